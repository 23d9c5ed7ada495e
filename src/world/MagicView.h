// What the world's other classes and the message handlers call of the magic shows: creating a
// magic on the world view, and the figure draw area of a character by id (its cast pose).
#pragma once

#include "platform/Types.h"

struct magic_show_t;
struct FigureDrawArea;

// Creates a magic through the world view (nothing while there is none); the last show made.
magic_show_t* CreateMagicOnView(int kind, DWORD flags, DWORD caster, DWORD target);
// The draw area of the own character or of a map character; null for an unknown id.
FigureDrawArea* FindDrawArea(DWORD id);
// The kind a weapon look gives a magic kind of the own character (the kind itself when the
// item changes nothing).
int WeaponLookKind(int kind, int item);
