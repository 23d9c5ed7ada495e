// What the world's other classes and the message handlers call of the magic shows: creating a
// magic on the world view (plain, with a number, or with the fields of a server message), and
// the figure draw area of a character by id (its cast pose).
#pragma once

#include "platform/Types.h"

struct magic_show_t;
struct FigureDrawArea;

// The fields of a show that a server message sets on the show it creates; a field left 0 keeps
// what the effect table gives.
struct MagicShowFields {
  int kind = 0;
  DWORD values[3] = {};
  int totalFrames = 0;
  int counters[2] = {};
  int fade = 0;
  int step = 0;
  int colourVariant = 0;
  int raise = 0;  // pixels the show is drawn higher
  // The bar sweep of the level-up: widths, speeds and the values it starts from.
  float widths[2] = {};
  float speeds[2] = {};
  int startValues[2] = {};
  // Timed skills: two durations (ms), the frame count and the speed.
  int durations[2] = {};
  int frameCount = 0;
  int speed = 0;
};

// Creates a magic through the world view (nothing while there is none); the last show made.
magic_show_t* CreateMagicOnView(int kind, DWORD flags, DWORD caster, DWORD target);
// Creates a magic from one character to another: number is shown by number effects (and turns
// the shows drawn as arrows), raise lifts every show by that many pixels.
void CreateMagicWithNumber(int effect, DWORD fromId, DWORD toId, int number, int raise);
// Moves every show of the magic of show last onto tile (tileX, tileY) at the pixel (x, y) of
// its anchor.
void PlaceMagicOnTile(magic_show_t* last, int tileX, int tileY, float x, float y);
// Creates a magic on an object with the fields a server message sets; false when none was made.
bool CreateMagicWithFields(int effect, DWORD object, DWORD target, const MagicShowFields& fields);
// The draw area of the own character or of a map character; null for an unknown id.
FigureDrawArea* FindDrawArea(DWORD id);
// The kind a weapon look gives a magic kind of the own character (the kind itself when the
// item changes nothing).
int WeaponLookKind(int kind, int item);
