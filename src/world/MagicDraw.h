// Building blocks of the scripted magic displays: the animation curves of numbers and words,
// texture-show records of fixed images and of an effect's images, and a notice line.
#pragma once

#include "platform/Types.h"
#include "world/ActionQueue.h"

struct EffectRecord;
struct magic_show_t;
class CGameWnd;

// Scale, alpha and vertical move at tick t of a phase of the given length.
struct MagicCurve {
  float scale = 1.0f;
  int alpha = 255;
  float dy = 0.0f;
};
MagicCurve GrowCurve(float t, float length);
MagicCurve BounceCurve(float t, float length, int halfWaves);
MagicCurve FadeCurve(float t, float length);

// A zoom show (kind 2) of one image; null when the pool is empty.
tex_show_t* MakeTexShow(int x, int y, DWORD image, int blend, DWORD colour);
// A zoom show of image base + offset of an effect, requesting base..base + count while it loads.
tex_show_t* MakeEffectGlyph(int x, int y, int offset, int count, float scale, DWORD colour, const EffectRecord& effect);
// A copy without a successor.
tex_show_t* CopyTexShow(const tex_show_t* tex);
// One notice line: shown while line x period <= ticks <= line x period + length (the show's
// locked word and parameter value); the image at (x, y), the number at (x + dx, y + dy).
bool EffectLine(CGameWnd& view, int x, int y, int line, const magic_show_t& show, DWORD image, int value, int dx,
                int dy, bool withSign);
