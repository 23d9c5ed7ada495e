// The own-character helper's drawing: value bars and numbers of the own data and the pet,
// portraits, framed bars and the small digit pictures.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/HsvColor.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/ClientGoodBufMgr.h"
#include "login/JobNames.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/Control.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/PigState.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kBlockIconPackage = 4;
// Added to a length of 1-23, so pictures 301-323 are used and 300 itself is not.
constexpr int kDoubleBlockBase = 300;
constexpr int kFirstDoubleBlock = 1;
constexpr int kLastDoubleBlock = 23;
constexpr DWORD kEnergyMaximum = 100;
constexpr int kValueTipKind = -9;

// Bars of health and mana fade in hue, saturation and brightness as they empty.
constexpr float kHealthHue = -65.0f;
constexpr float kManaHue = 50.0f;
constexpr float kHealthSaturation = -0.23f;
constexpr float kManaSaturation = -0.44f;
constexpr float kGammaShift = -0.98f;

// The warning glow of a bar below a third: its two ends and the piece stretched between them.
constexpr int kGlowLeft = 3121;
constexpr int kGlowMiddle = 3122;
constexpr int kGlowRight = 3123;
constexpr int kGlowBlendMode = 3;
// Counted in phase steps, not in draws: DrawValue adds a small random step per draw, and the glow
// shows while phase / 16 is even, so phases 0-15 are lit and 16-31 dark.
constexpr int kGlowBlinkPeriod = 16;

// Ten numbers are set aside for each look, of which the expressions 0-5 use the first six: look 2
// with expression 3 is picture 3723.
constexpr int kHelperPortraitBase = 3700;
constexpr int kPortraitLooks = 10;
constexpr int kExpressionMax = 5;
constexpr int kLinearFilterMode = 20;
constexpr int kPointFilterMode = 21;

constexpr int kDesignationBase = 3939;
constexpr int kDesignationGrades = 7;

constexpr int kHelperNameFont = 1;

// The character code is added, not the digit: '0' (48) is picture 3900, '9' is 3909 and '-' (45)
// is 3897.
constexpr int kNewNumBase = 3852;
constexpr int kNewNumStep = 8;

constexpr DWORD kFrameBlack = 0xFF000000;
constexpr DWORD kFrameGrey = 0x80B0B0B0;
// ANDed with the fill colour, so it touches only the alpha: an opaque 0xFF becomes 0xD0 while red,
// green and blue stay as the caller gave them.
constexpr DWORD kFillAlphaMask = 0xD0FFFFFF;
constexpr DWORD kTopLight = 0xD0FFFFFF;

constexpr int kLevelBarFrame = 4342;
constexpr int kLevelBarGain = 4344;
constexpr int kLevelBarLoss = 4345;
constexpr int kLevelBarValue = 4346;
constexpr int kLevelBarEnd = 4347;
constexpr DWORD kGainColour = 0xFF00FCFF;
constexpr DWORD kLossColour = 0xFFFF6058;
constexpr DWORD kLevelColour = 0xFFFFFFFF;
constexpr int kLevelGap = 3;
constexpr int kLevelFont = 1;

int ScreenX(const CControl* control, int x) { return control != nullptr ? control->m_nScreenX + x : x; }
int ScreenY(const CControl* control, int y) { return control != nullptr ? control->m_nScreenY + y : y; }

// Falls back to the global root window when the control is null or has no root yet. The result can
// still be null, so callers test it before they read the pointer position.
CCtrlMainWin* RootOf(const CControl* control) {
  return control != nullptr && control->m_pRootWnd != nullptr ? control->m_pRootWnd : g_pControl;
}

void DrawTex(int screenX, int screenY, int number) {
  if (ITexture* texture = tk::GetTex(kInterfacePackage, number)) tk::DrawTextureNL(screenX, screenY, texture, 0xFFFFFFFF);
}

// The glow over a bar at a screen rectangle, in the additive mode.
void DrawGlow(int left, int top, int width, int height) {
  ITexture* ends[2] = {tk::GetTex(kInterfacePackage, kGlowLeft), tk::GetTex(kInterfacePackage, kGlowRight)};
  ITexture* middle = tk::GetTex(kInterfacePackage, kGlowMiddle);
  // The mode stays in force for later drawing, so it has to go back to 0 at the end, on the path
  // without pictures as well.
  tk::SetDrawMode(kGlowBlendMode);
  if (middle != nullptr && middle->GetWidth() > 0) {
    const float stretch = static_cast<float>(width) / static_cast<float>(middle->GetWidth());
    // Only the width is stretched; the picture keeps its height and is centred on the bar, so it
    // may reach above and below it.
    tk::DrawTextureZoom(left, top + (height - middle->GetHeight()) / 2, middle, stretch, 1.0f, 0xFFFFFFFF);
  }
  // The two ends lie outside the bar: the left one finishes where the bar begins and the right one
  // begins at left + width.
  if (ends[0] != nullptr) tk::DrawTextureNL(left - ends[0]->GetWidth(), top + (height - ends[0]->GetHeight()) / 2, ends[0], 0xFFFFFFFF);
  if (ends[1] != nullptr) tk::DrawTextureNL(left + width, top + (height - ends[1]->GetHeight()) / 2, ends[1], 0xFFFFFFFF);
  tk::SetDrawMode(0);
}

// A picture stretched across a width at a screen point (nothing for no width).
void DrawStretched(int number, int left, int top, int width) {
  ITexture* picture = tk::GetTex(kInterfacePackage, number);
  // The picture's width is the divisor of the stretch, so a zero width has to be turned away here.
  if (picture == nullptr || picture->GetWidth() <= 0 || width <= 0) return;
  tk::DrawTextureZoom(left, top, picture, static_cast<float>(width) / static_cast<float>(picture->GetWidth()), 1.0f,
                      0xFFFFFFFF);
}

// The pixels of a bar `width` wide that a score share of a level's span takes (held to the bar).
int SharePixels(int width, std::int64_t part, std::int64_t span) {
  // Without a span there is nothing to divide by: a positive part counts as a full bar, anything
  // else as an empty one. This also guarantees the ordered bounds that std::clamp needs below.
  if (span <= 0) return part > 0 ? width : 0;
  // The part is held to the span before multiplying, so the result stays within 0 and width. Part
  // 150 of span 500 on a bar of 200 gives 60 pixels.
  return static_cast<int>(std::clamp<std::int64_t>(part, 0, span) * width / span);
}

}  // namespace

CSelfHelper::ValueReading CSelfHelper::ReadValue(int kind) {
  TRACE_SCOPE("CSelfHelper::ReadValue");
  static constexpr const char* kLabels[] = {"体力:  ",         "魔力:  ",           "精力:  ",    "等级",
                                            "经验:  ",         "宠物的活力:  ",     "宠物的亲密度:  ", "宠物的等级",
                                            "成长度:  ",       "饱食度:  "};
  ValueReading reading;
  if (kind < kValueHP || kind > kValueSatiety) return reading;
  // The label is set before the data is looked up, so a reading with known false can still carry
  // one; callers must test known and not the label.
  reading.label = kLabels[kind];
  // Relies on vitality, intimacy and pet level being neighbours in ValueKind; a new kind put
  // between them would be read as a pet value.
  if (kind >= kValuePetVitality && kind <= kValuePetLevel) {
    const CGoodRecord* pet = FindCurPet();
    if (pet == nullptr) return reading;
    const GoodWire& wire = pet->Wire();
    if (kind == kValuePetVitality) {
      reading.value = wire.vitality;
      reading.maximum = wire.Need;
    } else if (kind == kValuePetIntimacy) {
      reading.value = wire.count;
      reading.maximum = wire.countMax;
    } else {
      // A level has no upper limit here, so it serves as its own maximum and a bar of it is full
      // for every level above 0.
      reading.value = wire.petLevel;
      reading.maximum = wire.petLevel;
    }
    reading.known = true;
    return reading;
  }
  // The companion pig's growth and satiety come from its own store.
  if (kind == kValueGrowth || kind == kValueSatiety) {
    const CPigState& pig = GetPigState();
    reading.value = kind == kValueGrowth ? pig.GetGrowth() : pig.GetValue();
    reading.maximum = static_cast<DWORD>(kind == kValueGrowth ? pig.GetGrowthNeeded(pig.GetLevel())
                                                                : pig.GetMaximum(pig.GetLevel()));
    // The numbers are read either way; whether they may be shown depends on the pig having a
    // record.
    reading.known = pig.HasRecord();
    return reading;
  }
  if (g_pSelfData == nullptr) return reading;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  switch (kind) {
    case kValueHP:
      reading.value = record.hp;
      reading.maximum = record.hpMax;
      break;
    case kValueMP:
      reading.value = record.mp;
      reading.maximum = record.mpMax;
      break;
    case kValueEnergy:
      reading.value = record.energy;
      reading.maximum = kEnergyMaximum;
      break;
    case kValueLevel:
      reading.value = record.level;
      reading.maximum = record.level;
      break;
    // Only experience can arrive here: the range check and the pet and pig branches above have
    // taken the other kinds.
    default:
      reading.value = record.exp;
      reading.maximum = record.expNext;
      break;
  }
  reading.known = true;
  return reading;
}

// The shifts grow in proportion to the missing share. A health bar that is half empty gets hue
// -32.5, saturation -0.115 and gamma -0.49; a mana bar gets +25, -0.22 and -0.49. Other kinds and
// a full bar return the colour untouched, without the trip through HSV.
DWORD CSelfHelper::ShiftBarColour(DWORD colour, int kind, float missing) {
  if (kind != kValueHP && kind != kValueMP) return colour;
  missing = std::clamp(missing, 0.0f, 1.0f);
  if (missing <= 0.0f) return colour;
  const bool health = kind == kValueHP;
  CHsvColor hsv;
  hsv.SetARGB(colour);
  // The shifts work on the HSV values, so they must stand between this conversion and HSVToRGB;
  // GetARGB reads the colour after the way back.
  hsv.RGBToHSV();
  hsv.AddHue((health ? kHealthHue : kManaHue) * missing);
  hsv.AddSaturation((health ? kHealthSaturation : kManaSaturation) * missing);
  hsv.ApplyGamma(kGammaShift * missing);
  hsv.HSVToRGB();
  return hsv.GetARGB();
}

void CSelfHelper::DrawValue(CControl* control, int x, int y, int width, int height, DWORD colour, int kind,
                            bool hover, int mode) {
  TRACE_SCOPE("CSelfHelper::DrawValue");
  // One reading serves the tip, the number and the bar, so they agree within a draw. An unknown
  // reading draws nothing and leaves the tip text alone.
  const ValueReading reading = ReadValue(kind);
  if (!reading.known) return;
  const int left = ScreenX(control, x);
  const int top = ScreenY(control, y);
  CCtrlMainWin* root = RootOf(control);
  if (hover && root != nullptr && CControl::PointInRect(root->m_nPointerX, root->m_nPointerY, left, top, width, height)) {
    char text[128];
    // The tip shows the raw reading, so a value above its maximum is visible here although the bar
    // below is held to full.
    std::snprintf(text, sizeof text, "%s%u/%u", reading.label, reading.value, reading.maximum);
    m_strTipText = text;
    root->SetCursorKind(kValueTipKind, nullptr);
  }
  const DWORD value = std::min(reading.value, reading.maximum);
  // A maximum of 0 gives share 0, which shows as "0%" or an empty bar instead of dividing by zero.
  const float share = reading.maximum != 0 ? static_cast<float>(value) / static_cast<float>(reading.maximum) : 0.0f;
  if (mode == kValuePercent) {
    char text[16];
    // The cast cuts the fraction off: 199 of 200 shows 99%, and 100% appears only when the bar is
    // really full.
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(share * 100.0f));
    if (control != nullptr) control->DrawStringAlign(x, y, width, text, 1, colour, 0, 0, 0, 1);
    return;
  }
  if (mode == kValueNumber) {
    DrawNewNum(control, x + width / 2, y, static_cast<int>(reading.value));
    return;
  }
  // Health 50 of 200 on a bar of 100 gives share 0.25 and 25 pixels, from left to left + 24, in
  // the colour for 0.75 missing.
  const int filled = static_cast<int>(static_cast<float>(width) * share);
  if (filled > 0) tk::FillRect(ShiftBarColour(colour, kind, 1.0f - share), left, top, left + filled - 1, top + height - 1);
  // Compares without division: with a maximum of 200, 66 glows (198 < 200) and 67 does not (201).
  // A value of 0 glows too, although no fill is drawn.
  if ((kind == kValueHP || kind == kValueMP) && reading.maximum != 0 && value * 3 < reading.maximum) {
    // The phase is a single member shared by the health and mana bars, so it runs faster when both
    // are low or a bar is drawn in several places.
    m_nGlowPhase += 1 + Rand() % 3;
    if (m_nGlowPhase / kGlowBlinkPeriod % 2 == 0) DrawGlow(left, top, width, height);
  }
}

void CSelfHelper::DrawDoubleBlock(int x, int y, int length) {
  TRACE_SCOPE("CSelfHelper::DrawDoubleBlock");
  const int held = std::clamp(length, kFirstDoubleBlock, kLastDoubleBlock);
  if (ITexture* picture = tk::GetTex(kBlockIconPackage, kDoubleBlockBase + held))
    tk::DrawTextureNL(x, y, picture, 0xFFFFFFFF);
}

void CSelfHelper::DrawValueByNum(CControl* control, int x, int y, int width, int height, DWORD colour,
                                 DWORD maximum, DWORD value) {
  TRACE_SCOPE("CSelfHelper::DrawValueByNum");
  // The two nested frames take two pixels on each side; below 4 the inner size would be negative.
  if (width < 4 || height < 4) return;
  const int left = ScreenX(control, x);
  const int top = ScreenY(control, y);
  tk::DrawRect(kFrameBlack, left, top, left + width - 1, top + height - 1, 1);
  tk::DrawRect(kFrameGrey, left + 1, top + 1, left + width - 2, top + height - 2, 1);
  const int inner = width - 4;
  // With width 104 the inner width is 100, and 30 of 120 fills 25 pixels. The product is formed in
  // 64 bits, because the inner width times a large DWORD would wrap in 32.
  const int filled = maximum == 0 ? 0
                     : value >= maximum
                         ? inner
                         : static_cast<int>(static_cast<unsigned long long>(inner) * value / maximum);
  if (filled <= 0) return;
  tk::FillRect(colour & kFillAlphaMask, left + 2, top + 2, left + 1 + filled, top + height - 3);
  // A light line over the top row of the fill, exactly as long as the fill.
  tk::DrawHLine(kTopLight, 0, left + 2, left + 1 + filled, top + 2);
}

void CSelfHelper::DrawLevelBar(CControl* control, int x, int y, int width, const DWORD values[5], int level) {
  TRACE_SCOPE("CSelfHelper::DrawLevelBar");
  if (values == nullptr || width <= 0) return;
  const int left = ScreenX(control, x);
  const int top = ScreenY(control, y);
  // The scores are widened to 64 bits before subtracting: a current score below the floor must
  // come out negative and be held to 0 pixels, where DWORD arithmetic would wrap to a huge value.
  const std::int64_t floor = values[kLevelFloor];
  const std::int64_t span = static_cast<std::int64_t>(values[kNextLevelScore]) - floor;
  const std::int64_t current = static_cast<std::int64_t>(values[kCurrentScore]) - floor;
  // The change travels in a DWORD but is signed: 0xFFFFFFCE means -50.
  const auto change = static_cast<std::int32_t>(values[kScoreChange]);
  DrawStretched(kLevelBarFrame, left, top, width);
  const int filled = SharePixels(width, current, span);
  DrawStretched(kLevelBarValue, left, top, filled);
  // The score before the change is current - change for both signs. With floor 1000, next level
  // 1500, current 1200 and width 200 the value fills 80 pixels. A change of +50 began at pixel 60,
  // so the gain covers 60-80 over the value; a change of -50 began at 100, so the loss covers
  // 80-100 beyond it.
  if (change > 0) {
    const int before = SharePixels(width, current - change, span);
    DrawStretched(kLevelBarGain, left + before, top, filled - before);
  } else if (change < 0) {
    const int before = SharePixels(width, current - change, span);
    DrawStretched(kLevelBarLoss, left + filled, top, before - filled);
  }
  ITexture* end = tk::GetTex(kInterfacePackage, kLevelBarEnd);
  // The mark's right edge meets the end of the filled part, so on a very short fill it reaches out
  // to the left of the bar.
  if (end != nullptr && filled > 0) tk::DrawTextureNL(left + filled - end->GetWidth(), top, end, 0xFFFFFFFF);
  ITexture* frame = tk::GetTex(kInterfacePackage, kLevelBarFrame);
  // Centres the font height on the frame picture; without the picture the height counts as 0 and
  // the text is centred on the bar's top edge.
  const int textTop = top + ((frame != nullptr ? frame->GetHeight() : 0) - tk::FontHeight(kLevelFont)) / 2;
  char text[16];
  std::snprintf(text, sizeof text, "%d", level);
  tk::DrawText(left - kLevelGap - STRLEN(text, kLevelFont), textTop, text, kLevelColour, kLevelFont, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", level + 1);
  int after = left + width + kLevelGap;
  tk::DrawText(after, textTop, text, kLevelColour, kLevelFont, 0, 0, 1);
  if (change == 0) return;
  // The buffer still holds the next level's number here; its width has to be measured before the
  // change overwrites the text.
  after += STRLEN(text, kLevelFont) + kLevelGap;
  // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32 bits.
  const long long magnitude = change > 0 ? static_cast<long long>(change) : -static_cast<long long>(change);
  std::snprintf(text, sizeof text, "%c%lld", change > 0 ? '+' : '-', magnitude);
  tk::DrawText(after, textTop, text, change > 0 ? kGainColour : kLossColour, kLevelFont, 0, 0, 1);
}

void CSelfHelper::DrawNewNum(CControl* control, int centreX, int y, int number) {
  TRACE_SCOPE("CSelfHelper::DrawNewNum");
  char digits[16];
  const int count = std::snprintf(digits, sizeof digits, "%d", number);
  // Half the total width is taken off the centre: 125 around x 100 starts at 88 and its digits
  // stand at 88, 96 and 104. A minus sign counts as a digit.
  const int start = ScreenX(control, centreX) - count * kNewNumStep / 2;
  for (int i = 0; i < count; ++i)
    DrawTex(start + i * kNewNumStep, ScreenY(control, y), kNewNumBase + static_cast<BYTE>(digits[i]));
}

int CSelfHelper::PortraitTexture(int look, int expression, int override) {
  // An override of 0 or 1 only ever raises the look: override 1 turns look 0 into 1 but leaves
  // look 5 alone. Other override values are ignored.
  if ((override == 0 || override == 1) && override >= look) look = override;
  // Looks from 8 up share two portraits by parity: 12 becomes 8 and 13 becomes 9. The clamp after
  // it then matters only for negative looks.
  if (look >= 8) look = 8 + look % 2;
  look = std::clamp(look, 0, kPortraitLooks - 1);
  return kHelperPortraitBase + 10 * look + std::clamp(expression, 0, kExpressionMax);
}

void CSelfHelper::DrawPortait(CControl* control, int x, int y, int width, int height, int look, int expression,
                              int override, float scale) {
  TRACE_SCOPE("CSelfHelper::DrawPortait");
  ITexture* texture = tk::GetTex(kInterfacePackage, PortraitTexture(look, expression, override));
  if (texture == nullptr || scale <= 0.0f) return;
  const int shownWidth = static_cast<int>(static_cast<float>(texture->GetWidth()) * scale);
  const int shownHeight = static_cast<int>(static_cast<float>(texture->GetHeight()) * scale);
  // Linear filtering is wanted only for the scaled portrait; the point mode is set again
  // afterwards because the mode would otherwise carry over to the next drawing.
  tk::SetDrawMode(kLinearFilterMode);
  // Centred with the scaled size, so a portrait larger than the box overhangs it evenly; nothing
  // clips it here.
  tk::DrawTextureZoom(ScreenX(control, x) + (width - shownWidth) / 2, ScreenY(control, y) + (height - shownHeight) / 2,
                      texture, scale, scale, 0xFFFFFFFF);
  tk::SetDrawMode(kPointFilterMode);
}

void CSelfHelper::DrawDesignation(CControl* control, int x, int y, int job, int sex, int grade) {
  TRACE_SCOPE("CSelfHelper::DrawDesignation");
  static const char* const kGradePrefixes[kDesignationGrades + 1] = {"", "赤", "橙", "黄", "绿", "青", "蓝", "紫"};
  static const char* const kTitleKinds[] = {"勋", "带", "星", "叶"};
  if (grade < 1 || grade > kDesignationGrades) return;
  // Each job takes two neighbouring figures, one per sex, and each figure has seven badges. Job 2,
  // sex 1, grade 3 is figure 5 and picture 3939 + 35 + 3 = 3977.
  const int figure = sex + 2 * job;
  ITexture* badge = tk::GetTex(kInterfacePackage, kDesignationBase + kDesignationGrades * figure + grade);
  if (badge == nullptr) return;
  const int width = badge->GetWidth();
  const int height = badge->GetHeight();
  const int left = ScreenX(control, x) - width / 2;
  const int top = ScreenY(control, y) - height / 2;
  tk::DrawTextureNL(left, top, badge, 0xFFFFFFFF);
  CCtrlMainWin* root = RootOf(control);
  if (root == nullptr || !CControl::PointInRect(root->m_nPointerX, root->m_nPointerY, left, top, width, height)) return;
  // The title joins the grade's prefix, one of four kinds that repeat every two jobs, and the
  // class name. Figure 5 with grade 3 gives "黄" and "带" before the class name.
  m_strTipText = std::string(kGradePrefixes[grade]) + kTitleKinds[figure % 4] + GetClassText(0, static_cast<DWORD>(job));
  root->SetCursorKind(kValueTipKind, nullptr);
}

DWORD CSelfHelper::DrawName(CControl* control, int x, int y, int width, const char* name, int textKind, DWORD status) {
  TRACE_SCOPE("CSelfHelper::DrawName");
  const char* text = name != nullptr ? name : "";
  std::vector<std::string> lines;
  // Without a width the list stays empty and nothing is drawn, but the status bits are still
  // worked out and returned.
  if (width > 0) ParseStringToMultiLine(text, width, kHelperNameFont, lines);
  // Only the first line of the split is drawn; the rest of the name is dropped. It is measured
  // again, so a first line that is still too wide is left out entirely.
  if (!lines.empty() && STRLEN(lines.front().c_str(), kHelperNameFont) <= width) {
    // Two settings are taken from the one colour word: bits 16-23 are the palette index and bit 0
    // is the outline flag.
    const DWORD look = CTextColor::GetTextColor(textKind).dwColor;
    tk::DrawText(ScreenX(control, x), ScreenY(control, y), lines.front().c_str(),
                 GetPaletteColor(static_cast<BYTE>(look >> 16)), kHelperNameFont, 0, 0, static_cast<BYTE>(look & 1));
  }
  return CSelfHelper::TranslateStatus(status, text);
}
