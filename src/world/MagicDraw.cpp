// The drawing of texture shows, and the scripted displays that a stage selects by its draw kind:
// popping hit numbers, counting bars, posture bars, notice lines with the coin fountain, the
// miss word and the darkened screen; also the hit-number writer the actor code uses.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "world/GameWnd.h"
#include "world/MagicDraw.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"

namespace {

constexpr int kHighPriority = 1;
constexpr DWORD kFixedFile = 6;
constexpr DWORD kDigitFile = 3;
// The character code is added to this, not the digit's value: '0' (48) gives image 3111 and '9'
// gives 3120.
constexpr int kEffectDigitBase = 3063;
constexpr DWORD kMinusImage = 8003;
constexpr DWORD kPlusImage = 8004;
constexpr int kProgressEffect = 3522;
constexpr int kNoticeEffect = 3515;
constexpr int kCoinKind = 500;
// The most one coin carries. It fits in 16 bits, which matters because PoppingNumber prints only
// the low word of dir.
constexpr int kCoinPiece = 50000;

// File in the high word, image in the low one: file 3, image 3111 gives 0x00030C27. The mask keeps
// a large image number from changing the file.
DWORD Key(DWORD file, DWORD image) { return (file << 16) | (image & 0xFFFF); }
DWORD EffectKey(const EffectRecord& effect, int image) {
  return Key(effect.file + 80u, static_cast<DWORD>(effect.base + image));
}
// White with the given opacity. The clamp matters because a curve evaluated outside its length
// leaves 0 to 255, and the shift would then corrupt the value.
DWORD Alpha(int alpha) { return (static_cast<DWORD>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFF; }

// Asks for the textures at low priority and ignores the results; the aim is to have them ready for
// later frames. A reversed range or one spanning more than 4096 keys is dropped whole.
void RequestRange(DWORD first, DWORD last) {
  if (g_pTexManage == nullptr || last < first || last - first > 4096) return;
  for (DWORD key = first; key <= last; ++key) g_pTexManage->GetTex2(kWorldTexPool, key, 0, kLowPriority);
}

// Widening first gives the lowest int a magnitude too; the sign is left to the caller.
std::string Digits(int value) { return std::to_string(std::abs(static_cast<long long>(value))); }

const EffectRecord* StageEffect(const magic_show_t& show) {
  return show.node != nullptr ? GetMagicShowControl().GetEffectEntry(static_cast<int>(show.node->effect)) : nullptr;
}

}  // namespace

// Grows from scale 0.6, transparent, to full size and opaque while rising 40 pixels: t 5 of 10
// gives scale 0.8, alpha 127, dy -20. Callers subtract 40 from y for the phase that follows, so
// that the glyph does not jump back.
MagicCurve GrowCurve(float t, float length) {
  if (length <= 0.0f) return {1.0f, 255, 0.0f};
  return {1.0f - (length - t) * 0.4f / length, static_cast<int>(255 + (t - length) * 255 / length), t * -40.0f / length};
}

// The swing starts near 12 pixels and shrinks to 0 at t = length; fabs turns each half wave into a
// separate bounce on the same side. At t 1 of 10 the cosine is 1, so dy is 9 * 12 / 10 = 10.8.
MagicCurve BounceCurve(float t, float length, int halfWaves) {
  if (length <= 0.0f) return {1.0f, 255, 0.0f};
  const double wave = std::cos((t - 1) * halfWaves * std::numbers::pi / length) * (length - t) * 12.0 / length;
  return {1.0f, 255, static_cast<float>(std::fabs(wave))};
}

// Swells to scale 1.5 and rises 90 pixels while alpha falls from 255 to 0. A zero length gives the
// end state, so nothing flashes up.
MagicCurve FadeCurve(float t, float length) {
  if (length <= 0.0f) return {1.5f, 0, -90.0f};
  return {1.0f + t * 0.5f / length, static_cast<int>(255 - t * 255 / length), t * -90.0f / length};
}

// Defaults to kind 2, a plain zoom. first and last name the image itself, so a missing texture
// requests just that one; callers with a set of images widen the range. Null when NewTexShow
// supplies nothing.
tex_show_t* MakeTexShow(int x, int y, DWORD image, int blend, DWORD colour) {
  tex_show_t* tex = NewTexShow();
  if (tex == nullptr) return nullptr;
  tex->kind = 2;
  tex->x = x;
  tex->y = y;
  tex->clipW = 256;
  tex->clipTop = 32;
  tex->image = image;
  tex->first = tex->last = image;
  tex->blend = blend;
  tex->scale = 1.0f;
  tex->colour = colour;
  return tex;
}

tex_show_t* MakeEffectGlyph(int x, int y, int offset, int count, float scale, DWORD colour, const EffectRecord& effect) {
  tex_show_t* tex = MakeTexShow(x, y, EffectKey(effect, offset), effect.blend, colour);
  if (tex == nullptr) return nullptr;
  tex->scale = scale;
  // The range spans the whole set, so one missing glyph makes DrawTexShow request its neighbours
  // as well.
  tex->first = EffectKey(effect, 0);
  tex->last = EffectKey(effect, count);
  return tex;
}

tex_show_t* CopyTexShow(const tex_show_t* tex) {
  if (tex == nullptr) return nullptr;
  tex_show_t* copy = NewTexShow();
  if (copy == nullptr) return nullptr;
  *copy = *tex;
  // The copied link would otherwise tie the new entry to the rest of the source's list.
  copy->next = nullptr;
  return copy;
}

// ---- Drawing ----------------------------------------------------------------------------------

void DrawTexShow(tex_show_t* list) {
  TRACE_SCOPE("DrawTexShow");
  if (g_pGraphic == nullptr) return;
  for (tex_show_t* tex = list; tex != nullptr; tex = tex->next) {
    // Here image holds a number to print as text, not a texture key, so this must come before the
    // texture lookup.
    if (tex->kind == 11) {
      if (g_pFontCache != nullptr)
        g_pFontCache->DrawTextA(tex->x, tex->y, std::to_string(tex->image).c_str(), tex->colour, 0, 0, 0, 0);
      continue;
    }
    if (tex->kind >= 10) continue;
    ITexture* texture = g_pTexManage != nullptr ? g_pTexManage->GetTex2(kWorldTexPool, tex->image, 0, kHighPriority) : nullptr;
    // An entry whose texture is not there is left out of this frame, and its range is requested
    // for later ones.
    if (texture == nullptr) {
      RequestRange(tex->first, tex->last);
      continue;
    }
    g_pGraphic->SetDrawMode(tex->blend);
    const float scale = tex->scale;
    switch (tex->kind) {
      case 1:
        g_pGraphic->DrawTextureStrip(tex->x, tex->y, texture, tex->clipW, tex->clipTop, tex->colour);
        break;
      case 2:
        g_pGraphic->DrawTextureZoom(tex->x, tex->y, texture, scale, scale, tex->colour, nullptr);
        break;
      // Shifts by half the size lost, so the centre stays put: at scale 0.5 a texture 100 wide
      // moves 25 pixels right.
      case 3:
        g_pGraphic->DrawTextureZoom(static_cast<int>(tex->x + (1.0f - scale) * texture->GetWidth() / 2),
                                    static_cast<int>(tex->y + (1.0f - scale) * texture->GetHeight() / 2), texture,
                                    scale, scale, tex->colour, nullptr);
        break;
      default: {
        int x = tex->x;
        // A negative scale flips horizontally only, hence fabs for the height. x moves by twice
        // the distance from the texture's offset to column 128, or 512 when its right edge passes
        // 511: offset 100 and width 50 give 2 * (128 - 100) = 56.
        if (scale < 0.0f) {
          const int half = texture->GetOffsetX() + texture->GetWidth() > 511 ? 512 : 128;
          x += 2 * (half - texture->GetOffsetX());
        }
        g_pGraphic->DrawTextureZoom(x, tex->y, texture, scale, std::fabs(scale), tex->colour, nullptr);
        break;
      }
    }
  }
  g_pGraphic->SetDrawMode(0);
}

// ---- Numbers ----------------------------------------------------------------------------------

int CGameWnd::EffectDigital(int x, int y, int value, DWORD colour, bool withSign) {
  TRACE_SCOPE("CGameWnd::EffectDigital");
  const std::string text = Digits(value);
  int start = x;
  if (withSign) {
    // Zero counts as positive and gets the plus image.
    PushTexShow(m_pTopList, MakeTexShow(x - 14, y, Key(kFixedFile, value >= 0 ? kPlusImage : kMinusImage), 0, colour));
    start = x + 6;
  }
  // Digits are 16 apart, so 8 less per extra digit keeps the number centred on x + 32, or x + 38
  // with a sign. Without a sign, 42 starts at x + 16 and the function returns 48, the offset just
  // past its last digit.
  start += 8 + (3 - static_cast<int>(text.size())) * 8;
  for (const char c : text) {
    PushTexShow(m_pTopList,
                MakeTexShow(start, y, Key(kDigitFile, static_cast<DWORD>(kEffectDigitBase + c)), 0, colour));
    start += 16;
  }
  return start - x;
}

namespace {

// Digits of a stage's own effect (digit d is image d + 1), `gap` pixels apart from x.
void PushEffectNumber(CGameWnd& view, magic_show_t& show, const EffectRecord& effect, const std::string& text,
                      float x, float y, float gap, float scale, DWORD colour) {
  for (const char c : text) {
    // The text may hold decimal digits only, since the character picks the image by its distance
    // from '0'.
    tex_show_t* tex = MakeEffectGlyph(static_cast<int>(x), static_cast<int>(y), 1 + (c - '0'), 10, scale, colour, effect);
    view.PushTexStore(&show, tex, 0);
    x += gap;
  }
}

// A clipped bar image of an effect.
void PushBar(CGameWnd& view, const EffectRecord& effect, int image, int x, int y, int width) {
  if (tex_show_t* tex = MakeTexShow(x, y, EffectKey(effect, image), effect.blend, kWhite)) {
    // Kind 1 draws a strip clipped to clipW; a negative width becomes an empty bar.
    tex->kind = 1;
    tex->clipW = std::max(width, 0);
    tex->clipTop = 0;
    PushTexShow(view.TopList(), tex);
  }
}

void PushNumberText(CGameWnd& view, int x, int y, int value) {
  if (tex_show_t* tex = MakeTexShow(x, y, static_cast<DWORD>(value), 0, kWhite)) {
    // Kind 11 makes DrawTexShow print the image field as a number, so the value travels there.
    tex->kind = 11;
    PushTexShow(view.TopList(), tex);
  }
}

// Draw kinds 1 and 9: a popping number of the stage's digits.
bool PoppingNumber(CGameWnd& view, magic_show_t& show, const EffectRecord& effect, int kind, int sx, int sy) {
  // A show that is not locked draws nothing, and the false result passes on through DrawMagicKind.
  if (show.locked != 1) return false;
  // dir packs two things: the low word is the number and a nonzero high word holds it still.
  // 0x0001002A shows a motionless 42.
  const std::string text = std::to_string(show.dir & 0xFFFF);
  const bool still = (static_cast<DWORD>(show.dir) >> 16) != 0;
  const float t = static_cast<float>(show.ticks);
  const float d = static_cast<float>(show.duration);
  const int digits = static_cast<int>(text.size());
  float x = static_cast<float>(sx - 64);
  float y = static_cast<float>(sy - 192) + show.y;
  if (kind == 1) {
    x += 60.0f - 10.0f * digits;
    int alpha = 255;
    if (!still) {
      constexpr double kAngle = 1.3508849;
      const double u = 20.0 * t;
      // A thrown path: vy sets the sideways speed and vx the upward one, while the squared term
      // pulls the number back down. With vx 0 it turns after about 32 ticks, some 143 pixels up.
      x += static_cast<float>(u * std::cos(kAngle) * (show.vy + 45.2) * 0.01);
      y += static_cast<float>(-0.01 * ((show.vx + 45.2) * u * std::sin(kAngle) - u * u * 0.068 / 2));
      // Opaque for the first half, then fading: tick 30 of 40 gives 10 * 255 / 20 = 127.
      if (t > d / 2 && d > 0) alpha = static_cast<int>((d - t) * 255 / (d / 2));
    }
    PushEffectNumber(view, show, effect, text, x, y, 20.0f, 1.0f, Alpha(alpha));
    return true;
  }
  MagicCurve curve{1.0f, 255, 0.0f};
  if (!still) {
    // Growing takes 10% of the duration, bouncing 50% and fading the last 40%: for 100 ticks the
    // changes fall at 10 and 60.
    const float p = d * 0.1f, q = d * 0.5f;
    if (t < p) {
      curve = GrowCurve(t, p);
    } else {
      y -= 40.0f;
      curve = t < p + q ? BounceCurve(t - p, q, 5) : FadeCurve(t - p - q, d * 0.4f);
    }
  }
  // The spacing scales with the glyphs, and half the total is taken off x, so the number swells
  // about its centre.
  const float gap = 20.0f * curve.scale;
  x += 60.0f - gap * digits / 2;
  PushEffectNumber(view, show, effect, text, x, y + curve.dy, gap, curve.scale, Alpha(curve.alpha));
  return true;
}

// Draw kinds 7 and 10: the miss word on its board.
void MissWord(CGameWnd& view, magic_show_t& show, const EffectRecord& effect, bool large, int sx, int sy) {
  // Advance widths at scale 1 for the four letters, 91 in total for the large set and 79 for the
  // small. The last two letters share image 3; image 4 is the board.
  static constexpr int kLarge[4] = {32, 15, 22, 22};
  static constexpr int kSmall[4] = {26, 13, 20, 20};
  static constexpr int kImages[4] = {1, 2, 3, 3};
  const int* widths = large ? kLarge : kSmall;
  const float t = static_cast<float>(show.ticks);
  const float d = static_cast<float>(show.duration);
  const float p = d * 0.1f, q = d * 0.5f, r = d * 0.4f;
  const float baseY = static_cast<float>(sy - 192) + show.y;

  // EffectMissHitMiss: the first glyph with its curve.
  MagicCurve curve;
  float y = baseY;
  if (t <= p) {
    curve = GrowCurve(t, p);
  } else {
    y -= 40.0f;
    curve = t <= p + q ? BounceCurve(t - p, q, 5) : FadeCurve(t - p - q, r);
  }
  int scaled[4];
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    // The large set rounds to the nearest pixel and the small one truncates: 22 * 0.8 = 17.6
    // becomes 18 in the large set.
    scaled[i] = static_cast<int>(widths[i] * curve.scale + (large ? 0.5f : 0.0f));
    sum += scaled[i];
  }
  tex_show_t* first = MakeEffectGlyph(sx - sum / 2, static_cast<int>(y + curve.dy), kImages[0], 4, curve.scale,
                                      Alpha(curve.alpha), effect);
  if (first == nullptr) return;
  int x = first->x;
  // The entry is handed to the store here but is still read below, as the pattern for the other
  // three letters.
  view.PushTexStore(&show, first, 0);
  for (int i = 1; i < 4; ++i) {
    // Each letter starts where the scaled width of the one before it ends.
    x += scaled[i - 1];
    tex_show_t* glyph = CopyTexShow(first);
    if (glyph == nullptr) break;
    glyph->x = x;
    glyph->image = EffectKey(effect, kImages[i]);
    view.PushTexStore(&show, glyph, 0);
  }

  // EffectMissHitBkBoard: the board below it.
  const float p2 = 4.0f * p, q2 = q - 3.0f * p;
  MagicCurve board{1.0f, 255, 0.0f};
  const float boardY = baseY - 26.0f;
  if (t <= p2) board = BounceCurve(t, p2, 6);
  else if (t > p2 + q2) board = FadeCurve(t - p2 - q2, r);
  const int boardWidth = static_cast<int>((large ? 120 : 98) * board.scale);
  tex_show_t* tex = MakeEffectGlyph(sx - boardWidth / 2, static_cast<int>(boardY + board.dy), 4, 4, board.scale,
                                    Alpha(board.alpha), effect);
  view.PushTexStore(&show, tex, 0);
}

}  // namespace

// ---- Notice lines and the coin fountain -------------------------------------------------------

bool EffectLine(CGameWnd& view, int x, int y, int line, const magic_show_t& show, DWORD image, int value, int dx,
                int dy, bool withSign) {
  const int from = line * show.locked;
  if (show.ticks < from || show.ticks > from + show.value) return false;
  PushTexShow(view.TopList(), MakeTexShow(x, y, image, 0, kWhite));
  view.EffectDigital(x + dx, y + dy, value, kWhite, withSign);
  return true;
}

namespace {

void CoinFountain(magic_show_t& show) {
  magic_ref_count_t& ref = *show.ref;
  // values holds two 32-bit amounts as low and high words: the total in 0 and 1, what is still to
  // be thrown in 2 and 3.
  const DWORD total = ref.values[0] | (static_cast<DWORD>(ref.values[1]) << 16);
  DWORD remaining = ref.values[2] | (static_cast<DWORD>(ref.values[3]) << 16);
  // Rounded up and at least 1, so the division below is defined. A total of 120000 over 90 ticks
  // makes 3 pieces, thrown at ticks 1, 31 and 61 as 50000, 50000 and 20000.
  const int pieces = static_cast<int>(std::max<DWORD>(1, (total + kCoinPiece - 1) / kCoinPiece));
  const int period = show.duration / pieces;
  if (period <= 1 || show.ticks % period != 1 || remaining == 0) return;
  const DWORD number = std::min<DWORD>(remaining, kCoinPiece);
  if (magic_show_t* coin = CreateMagicOnView(kCoinKind, 0, ref.caster, ref.caster)) {
    // These are the fields PoppingNumber reads: the amount leaves the high word of dir zero, so
    // the number flies, and locked must be 1 for it to be drawn.
    coin->dir = static_cast<int32_t>(number);
    coin->locked = 1;
    coin->vy = static_cast<float>(Rand() % 60 - 60);
    coin->vx = static_cast<float>(Rand() % 25 - 25);
  }
  // The amount is taken off even if no coin could be made, and written back to the shared ref so
  // the next throw continues from there.
  remaining -= number;
  ref.values[2] = static_cast<WORD>(remaining);
  ref.values[3] = static_cast<WORD>(remaining >> 16);
}

void NoticeLines(CGameWnd& view, magic_show_t& show, int x, int y) {
  y -= show.ticks * 2 / EffectFactor();
  const magic_ref_count_t& ref = *show.ref;
  // The stored words are read as signed, so 0xFFFB means -5.
  const int value1 = static_cast<int16_t>(ref.values[0]);
  const int value2 = static_cast<int16_t>(ref.values[1]);
  switch (show.param2) {
    case 394:
      EffectLine(view, x + 64, y, 0, show, Key(kFixedFile, 8001), value2, 118, 0, true);
      // A negative first value suppresses this second line.
      if (value1 >= 0) EffectLine(view, x + 64, y + 32, 1, show, Key(kFixedFile, 8005), value1, 118, 0, false);
      return;
    case 395:
      EffectLine(view, x + 64, y, 0, show, Key(kFixedFile, 8006), value1, 128, 0, true);
      return;
    case 398:
      // Here the first value picks the image, counted from 8007, and only the second is printed.
      EffectLine(view, x + 64, y, 0, show, Key(kFixedFile, 8007u + static_cast<DWORD>(value1)), value2, 118, 0, true);
      return;
    case 396:
      CoinFountain(show);
      return;
    default:
      break;
  }
  int line = 0;
  for (int i = 0; i < 5; ++i) {
    if (((show.param1 >> i) & 1) == 0) continue;
    const int from = line * show.locked;
    const int end = from + show.value;
    const int lineY = y + line * 32;
    ++line;
    if (show.ticks < from || show.ticks > end) continue;
    const EffectRecord* icon = GetMagicShowControl().GetEffectEntry(kNoticeEffect + i);
    // Fades over the last 15 ticks: 14 left gives alpha 238, 0 left gives 0.
    const DWORD colour = end - show.ticks < 15 ? Alpha((end - show.ticks) * 17) : kWhite;
    if (icon != nullptr && icon->frames > 0) {
      // Spreads the icon's frames over the line's life. The last tick would give a frame one past
      // the end, which the min below holds back.
      const int frame = show.value > 0 ? icon->frames * (show.ticks - from) / show.value : 0;
      PushTexShow(view.TopList(), MakeEffectGlyph(x, lineY, 1 + std::min(frame, icon->frames - 1), icon->frames, 1.0f,
                                                  colour, *icon));
    }
    view.EffectDigital(x + 48, lineY + 20, static_cast<int16_t>(ref.values[i]), colour, false);
  }
}

}  // namespace

// ---- Black screen and the draw kinds ----------------------------------------------------------

bool CGameWnd::EffectBlackScreen(magic_show_t* show) {
  TRACE_SCOPE("CGameWnd::EffectBlackScreen");
  // One darkening is enough however many shows ask for it, as several layers would add up. The
  // flag is set before the effect lookup, so a show without an effect uses up the turn too.
  if (m_bBlackScreen) return true;
  m_bBlackScreen = true;
  const EffectRecord* effect = StageEffect(*show);
  if (effect == nullptr || show->frames == 0) return true;
  const int frame = show->frame % show->frames;
  // Alpha 0x66 is 102 of 255, about 40% opacity.
  tex_show_t* first = MakeTexShow(0, 0, EffectKey(*effect, 1 + frame), effect->blend, 0x66FFFFFF);
  if (first == nullptr) return true;
  first->last = first->image + static_cast<DWORD>(show->frames - frame);
  if (show->ticks == 1) RequestRange(EffectKey(*effect, 1), EffectKey(*effect, show->frames));
  PushTexShow(m_pTopList, first);
  // With the first tile at the origin this makes a grid of 4 by 3, covering 1024 by 768 pixels;
  // tile 5 lies at (256, 256).
  for (int tile = 1; tile < 12; ++tile) {
    tex_show_t* copy = CopyTexShow(first);
    if (copy == nullptr) break;
    copy->x = (tile % 4) * 256;
    copy->y = (tile / 4) * 256;
    PushTexShow(m_pTopList, copy);
  }
  return true;
}

bool CGameWnd::DrawMagicKind(int kind, magic_show_t* show, int sx, int sy) {
  TRACE_SCOPE("CGameWnd::DrawMagicKind");
  const EffectRecord* effect = StageEffect(*show);
  // Without an effect nothing is drawn, and only the popping numbers report that as false.
  if (effect == nullptr) return kind != 1 && kind != 9;
  const int i = sx - 64;
  const int j = sx - 124;
  const int t = show->ticks;
  const int d = show->duration;
  const int frames = show->frames;
  // Guards the division for a stage without frames.
  const int frame = frames > 0 ? show->frame % frames : 0;
  const EffectRecord* progress = GetMagicShowControl().GetEffectEntry(kProgressEffect);
  const auto postureBar = [&](int width, bool currentFrame) {
    PushTexShow(m_pTopList, MakeTexShow(j, sy - 160, EffectKey(*effect, 1 + (currentFrame ? frame : 0)), effect->blend, kWhite));
    if (progress != nullptr) PushBar(*this, *progress, 1, j, sy - 160, width);
  };
  switch (kind) {
    case 1:
    case 9:
      return PoppingNumber(*this, *show, *effect, kind, sx, sy);
    case 2: {
      if (t == 1) RequestRange(EffectKey(*effect, 1), EffectKey(*effect, 3));
      // Both counters are straight lines in time, starting at blasted and value on tick 1 and
      // changing by vx and vy per tick. x and y serve here as the bars' growth per tick, not as a
      // position.
      const int first = static_cast<int>((t - 1) * show->vx) + show->blasted;
      const int second = static_cast<int>((t - 1) * show->vy) + show->value;
      const int digits = static_cast<int>(Digits(first).size());
      PushNumberText(*this, i - 4 * digits + 65, sy + 4, first);
      PushTexShow(m_pTopList, MakeTexShow(i, sy, EffectKey(*effect, 1), effect->blend, kWhite));
      PushBar(*this, *effect, 2, i, sy, static_cast<int>((t - 1) * show->x));
      PushNumberText(*this, i - 4 * digits + 65, sy + 30, second);
      PushTexShow(m_pTopList, MakeTexShow(i, sy + 26, EffectKey(*effect, 1), effect->blend, kWhite));
      PushBar(*this, *effect, 3, i, sy + 26, static_cast<int>((t - 1) * show->y));
      return true;
    }
    case 3:
      // frames doubles as the full bar width: 120 frames at tick 30 of 60 give 60 pixels. Kind 5
      // runs the same bar down instead.
      postureBar(d > 0 ? frames * t / d : 0, false);
      return true;
    case 4:
      NoticeLines(*this, *show, j, sy - 128);
      return true;
    case 5:
      postureBar(d > 0 ? (d - t) * frames / d : 0, true);
      return true;
    case 6:
      // Blinks a full bar, four ticks shown and four hidden.
      if ((t / 4) % 2 == 0) postureBar(frames, true);
      return true;
    case 7:
    case 10:
      MissWord(*this, *show, *effect, kind == 7, sx, sy);
      return true;
    case 8:
      return EffectBlackScreen(show);
    default:
      return true;
  }
}
