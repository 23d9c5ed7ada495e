// The texts that name a character's calling on the character screens: the class name of a
// class id, else the job name of the figure kind.
#pragma once

#include "platform/Types.h"

// "战士", "法师", "猎人", "牧师" for class ids 1-4; for class 0 or one without a name, the job
// name of (figure kind mod 10): 0 "猎奇士", 1 "幻灵师", 9 "初心者", the others empty.
const char* GetClassText(DWORD classId, DWORD figureKind);
