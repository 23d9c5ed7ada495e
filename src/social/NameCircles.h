// Look-ups over the messenger circles (the first circle list of the client data block) and
// the adding of a member to a circle by name. Every look-up answers null or -1 when the data
// blocks do not exist yet.
#pragma once

#include "platform/Types.h"

class CNameBase;
class CNameGroup;
struct NameMember;

inline constexpr char kFriendCircle[] = "好友圈";
inline constexpr char kGameCircle[] = "游戏圈";

// Whether a circle's or a member's name is missing or empty.
inline bool IsEmptyName(const char* name) { return name == nullptr || name[0] == '\0'; }
// The messenger circles; null before the data blocks exist.
CNameGroup* MessengerCircles();
// The caption of a circle in the friend panels.
const char* GetCircleCaption(const char* circle);

// The first circle (in list order; only the circle of that name when one is given) in which
// the member is found, and its index.
CNameBase* IM_FindName(const char* first, const char* second, DWORD idLow, DWORD idHigh, int* index,
                       const char* circle);
CNameBase* IM_FindName2(const char* second, int* index, const char* circle);
NameMember* IM_FindMember(const char* first, const char* second, DWORD idLow, DWORD idHigh, const char* circle);
// The first name of the member with that second name; null for a null or empty name.
const char* IM_FindNameByName2(const char* second);
// Whether a character name stands in the given circle; never for a null or empty name.
bool IM_InCircle(const char* second, const char* circle);
// Adds (or, in "游戏圈" with a non-zero id, removes) a member, creating the circle; the circle,
// or null when it is missing or became empty.
CNameBase* NB_AddMember(const char* first, const char* second, DWORD idLow, DWORD idHigh, DWORD flags,
                        const char* circle);
