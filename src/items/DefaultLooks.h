// The looks a figure wears before it wears anything of its own: the body, weapon and costume
// codes by figure kind, job and sex, and the back layer with its colour variant. The
// character screens use them for characters that have never entered the world, and the
// previews for items that do not suit the own character.
#pragma once

#include "platform/Types.h"

// The default look codes of a figure kind, job and sex. Jobs 1-4 answer from their own table
// (sex taken modulo 2) and write all three codes; any other job answers by the figure kind:
// kinds 0, 1 and 9 write the first two codes for sex 0 and 1 (nothing for another sex) and
// leave the third alone. 1 when answered, 0 for any other kind.
int GetDefaultLooks(int kind, int job, int sex, BYTE& first, BYTE& second, BYTE& third);

// The default back layer and its colour variant by sex and figure kind (each taken modulo 2).
void GetDefaultBackLayer(int kind, int sex, BYTE& code, BYTE& variant);
