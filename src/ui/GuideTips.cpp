// Tutorial-guide aims and tip bubbles: each control compares its aim numbers with the
// current step of every guide while it is drawn; the innermost container around the aim
// draws the step's bubble once per frame; controls with an unlock number stay hidden and inert
// until the guide reaches it.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/ControlContainer.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

namespace {

// Where a guide's aim was found and whether its bubble has been drawn, one record per guide for
// all controls together. A coordinate of -1 means that no position is recorded. FindNewbieAims
// fills the record, DrawGuideBubbles uses it and sets drawn, and SetTipDone with false opens it
// for the next search.
struct GuideTipRecord {
  bool drawn = false;
  int x = -1;
  int y = -1;
  int placement = 0;
};

GuideTipRecord g_guideTips[kGuideCount];

constexpr int kGuideCellWidth = 36;
constexpr int kGuideCellHeight = 20;
constexpr int kBubbleFirst = 4460;
constexpr int kArrowUnderBubble = 4469;
constexpr int kArrowOverBubble = 4470;
constexpr size_t kMaxTipBytes = 255;
constexpr int kLineWidthBytes = 24;

// An aim of 0 on either side means none, so a control without an aim does not match a guide
// without one.
bool StepAim(int guide, int aim) {
  GuideStepRef step;
  return aim != 0 && GetGuideStep(guide, step) && step.aim != 0 && step.aim == aim;
}

// A control with unlock number 5 is masked while the step's aim is 1 to 4 and free from 5 on. With
// aim 0, or with no step, nothing is masked.
bool StepMasks(int guide, int unlock) {
  GuideStepRef step;
  return unlock != 0 && GetGuideStep(guide, step) && step.aim != 0 && step.aim < unlock;
}

void SetTipDone(int guide, bool done) {
  g_guideTips[guide].drawn = done;
  // Clearing also drops the position and the placement, so an aim has to be found afresh before a
  // bubble can be drawn again.
  if (!done) g_guideTips[guide] = GuideTipRecord{};
}

bool GetTipTarget(int guide, int& x, int& y) {
  x = g_guideTips[guide].x;
  y = g_guideTips[guide].y;
  return x != -1 && y != -1;
}

void DrawInterfaceTex(int x, int y, int number) {
  if (ITexture* texture = tk::GetTex(tk::kInterfacePackage, number)) tk::DrawTextureNL(x, y, texture, 0xFFFFFFFF);
}

// The nine-piece bubble of rows by columns cells with its top-left corner at (left, top).
void DrawBubbleCells(int left, int top, int rows, int columns) {
  for (int i = 0; i < rows; ++i) {
    // The first row or column is kind 0, the last is 2 and those between are 1, so an inner cell
    // is 4460 + 3 + 1 = 4464.
    const int rowKind = i == 0 ? 0 : (i == rows - 1 ? 2 : 1);
    for (int j = 0; j < columns; ++j) {
      const int columnKind = j == 0 ? 0 : (j == columns - 1 ? 2 : 1);
      DrawInterfaceTex(left + kGuideCellWidth * j, top + kGuideCellHeight * i, kBubbleFirst + 3 * rowKind + columnKind);
    }
  }
}

void DrawBlackText(int x, int y, const char* text) { tk::DrawText(x, y, text, 0xFF000000, 1, 0, 0, 0); }

// The 2- or 4-row bubble of the main and the house guide.
void DrawGuideBubble(const GuideTipRecord& record, int rows, const char* text) {
  const int w = STRLEN(text, 1);
  // A short text gives 138 / 36 = 3 columns; a width of 150 gives 192 / 36 = 5.
  const int columns = std::max(2, (w < 96 ? 138 : w + 42) / kGuideCellWidth);
  const int fontHeight = tk::FontHeight(1);
  int y0 = record.y;
  if ((record.placement & 2) == 0) y0 -= 20;
  // For an aim at y 50 with two rows and placement 0, y0 is 30 and top is -10, so the bubble turns
  // below: y0 returns to 50 and the cells begin at 70.
  const int top = y0 - kGuideCellHeight * rows;
  bool below = (record.placement & 2) != 0;
  if (top < 0) {
    y0 += 20;
    below = true;
  }
  const int ax = record.x;
  DrawBubbleCells(ax - kGuideCellWidth * columns / 2, below ? y0 + 20 : top, rows, columns);
  if (below) {
    DrawInterfaceTex(ax, y0 + 12 - 6, kArrowOverBubble);
    // Half the height of the cells is 10 per row, which centres the text vertically in the bubble.
    DrawBlackText(ax - w / 2, y0 + 10 * rows - fontHeight / 2 + 20, text);
  } else {
    DrawInterfaceTex(ax, y0 - 6, kArrowUnderBubble);
    DrawBlackText(ax - w / 2, y0 - fontHeight / 2 - 10 * rows, text);
  }
}

}  // namespace

bool CControl::AnalyseNewbieAim() { return StepAim(kGuideMain, m_nNewbieAim); }
bool CControl::AnalyseHomeGuideNewbieAim() { return StepAim(kGuideHouse, m_nHomeGuideAim); }
bool CControl::AnalyseGardenGuideNewbieAim() { return StepAim(kGuideGarden, m_nGardenGuideAim); }
bool CControl::AnalyseRestaurantGuideNewbieAim() { return StepAim(kGuideRestaurant, m_nRestaurantGuideAim); }

bool CControl::AnalyseUnclickedAim(int guide) const {
  // The order has to match the values of the guide constants, which index this array. The range
  // test has to stay ahead of the lookup.
  const int aims[kGuideCount] = {m_nNewbieAim, m_nHomeGuideAim, m_nGardenGuideAim, m_nRestaurantGuideAim};
  return guide >= 0 && guide < kGuideCount && StepAim(guide, aims[guide]) && !IsGuideStepClicked(guide);
}

void CControl::MarkClickedGuideStep() {
  TRACE_SCOPE("CControl::MarkClickedGuideStep");
  if (CControl::AnalyseNewbieAim()) {
    MarkGuideStepClicked(kGuideMain);
    return;
  }
  if (CControl::AnalyseHomeGuideNewbieAim()) {
    MarkGuideStepClicked(kGuideHouse);
    return;
  }
  const ToolkitServices& services = GetToolkitServices();
  for (int guide : {kGuideGarden, kGuideRestaurant}) {
    const bool aim = guide == kGuideGarden ? CControl::AnalyseGardenGuideNewbieAim()
                                           : CControl::AnalyseRestaurantGuideNewbieAim();
    // A second click on a step already marked must not ask for the next step again, so the mark is
    // tested first and set before the service runs.
    if (aim && !IsGuideStepClicked(guide)) {
      MarkGuideStepClicked(guide);
      if (services.nextGuideStep) services.nextGuideStep(guide);
      return;
    }
  }
}

void CControl::GetNewbieTipPos(POINT& point) {
  point.x = m_nScreenX + m_nWidth / 2;
  point.y = m_nScreenY + m_nHeight / 2;
}

void CControl::GetGardenNewbieTipPos(POINT& point) {
  GetNewbieTipPos(point);
  GuideStepRef step;
  if (!GetGuideStep(kGuideGarden, step)) return;
  // Step 9 uses a fixed offset from the control's corner; step 16 keeps the centre's x and changes
  // only y.
  if (step.aim == 9) {
    point.x = m_nScreenX + 500;
    point.y = m_nScreenY + 312;
  } else if (step.aim == 16) {
    point.y = m_nScreenY + 10;
  }
}

bool CControl::IsNewbieMasking() const { return StepMasks(kGuideMain, m_nNewbieUnlock); }
bool CControl::IsHomeGuideMasking() const { return StepMasks(kGuideHouse, m_nHomeGuideUnlock); }

void CControl::SetNewbieTipDone(bool done) { SetTipDone(kGuideMain, done); }
void CControl::SetHomeGuideTipDone(bool done) { SetTipDone(kGuideHouse, done); }
void CControl::SetGardenGuideTipDone(bool done) { SetTipDone(kGuideGarden, done); }
void CControl::SetRestaurantGuideTipDone(bool done) { SetTipDone(kGuideRestaurant, done); }
bool CControl::GetNewbieTipTarget(int& x, int& y) { return GetTipTarget(kGuideMain, x, y); }
bool CControl::GetHomeGuideTipTarget(int& x, int& y) { return GetTipTarget(kGuideHouse, x, y); }
bool CControl::GetGardenGuideTipTarget(int& x, int& y) { return GetTipTarget(kGuideGarden, x, y); }
bool CControl::GetRestaurantGuideTipTarget(int& x, int& y) { return GetTipTarget(kGuideRestaurant, x, y); }

void CControl::FindNewbieAims() {
  POINT point{};
  // The first matching guide wins, in the order main, house, garden, restaurant, so one call
  // records at most one aim. A guide whose bubble is already drawn is passed over; until then a
  // later control with the same aim replaces the position.
  if (!g_guideTips[kGuideMain].drawn && AnalyseNewbieAim()) {
    GetNewbieTipPos(point);
    g_guideTips[kGuideMain].placement = m_nNewbieTipPlace;
  } else if (!g_guideTips[kGuideHouse].drawn && AnalyseHomeGuideNewbieAim()) {
    GetNewbieTipPos(point);
    g_guideTips[kGuideHouse].placement = 0;
    g_guideTips[kGuideHouse].x = point.x;
    g_guideTips[kGuideHouse].y = point.y;
    return;
  } else if (!g_guideTips[kGuideGarden].drawn && AnalyseGardenGuideNewbieAim()) {
    GetGardenNewbieTipPos(point);
    g_guideTips[kGuideGarden].x = point.x;
    g_guideTips[kGuideGarden].y = point.y;
    return;
  } else if (!g_guideTips[kGuideRestaurant].drawn && AnalyseRestaurantGuideNewbieAim()) {
    g_guideTips[kGuideRestaurant].x = m_nScreenX + m_nWidth / 2;
    g_guideTips[kGuideRestaurant].y = m_nScreenY + m_nHeight / 2;
    return;
  } else {
    return;
  }
  g_guideTips[kGuideMain].x = point.x;
  g_guideTips[kGuideMain].y = point.y;
}

void CControl::DrawNewbieTips(const char* text) {
  const GuideTipRecord& record = g_guideTips[kGuideMain];
  if (record.x == -1 || record.y == -1) return;
  GuideStepRef step;
  const int rows = GetGuideStep(kGuideMain, step) && step.aim == 34 ? 4 : 2;
  DrawGuideBubble(record, rows, text);
}

void CControl::DrawHomeGuideTips(const char* text) {
  const GuideTipRecord& record = g_guideTips[kGuideHouse];
  if (record.x == -1 || record.y == -1) return;
  // The copy asks for a bubble above the aim whatever the record says, without changing the shared
  // record.
  GuideTipRecord unplaced = record;
  unplaced.placement = 0;
  DrawGuideBubble(unplaced, 2, text);
}

void CControl::DrawArrowTips(const char* text, DWORD placement, int ax, int ay) {
  const int w = STRLEN(text, 1);
  // Widths from 151 on keep to 192 / 36 = 5 columns and grow in height instead: 320 gives 470 /
  // 150 = 3 text lines and, with one row more, 4 rows.
  const int columns = std::max(2, (w < 72 ? 114 : (w < 151 ? w + 42 : 192)) / kGuideCellWidth);
  const int rows = std::max(2, (w < 151 ? 40 : ((w + 150) / 150) * 20 + 20) / 20);
  bool below = (placement & 2) != 0;
  int y0 = ay;
  // With 4 rows the offset is 100. An aim at y 200 puts the cells at 100; one at y 60 gives -40,
  // so y0 goes back to 60 and the cells begin at 80.
  if (!below) y0 -= kGuideCellHeight * rows + 20;
  if (y0 < 0) {
    below = true;
    y0 += kGuideCellHeight * rows + 20;
  }
  DrawBubbleCells(ax - kGuideCellWidth * columns / 2, below ? y0 + 20 : y0, rows, columns);
  DrawInterfaceTex(ax, below ? y0 + 6 : y0 + kGuideCellHeight * rows - 6, below ? kArrowOverBubble : kArrowUnderBubble);
  const int ty = y0 + (below ? 40 : 20) - tk::FontHeight(1) / 2;
  // There is one text line fewer than there are rows, which leaves half a row free above the first
  // line and below the last.
  for (int line = 0; line <= rows - 2; ++line) DrawNewBieLine(ax, ty, text, line, 20);
}

void CControl::DrawNewBieLine(int x, int y, const char* text, int line, int step) {
  if (text == nullptr || *text == '\0' || line < 0) return;
  // Lines of at most 24 bytes, never splitting a double-byte character.
  const size_t length = std::strlen(text);
  size_t start = 0;
  // The start is found by walking over the earlier lines: a line holds 23 bytes when a double-byte
  // character would cross the limit, so line * 24 could be wrong.
  for (int i = 0; i < line && start < length; ++i) start += GbkFitLength(std::string_view(text + start), kLineWidthBytes);
  if (start >= length) return;
  const std::string part(text + start, GbkFitLength(std::string_view(text + start), kLineWidthBytes));
  DrawBlackText(x - STRLEN(part.c_str(), 1) / 2, y + line * step, part.c_str());
}

void CControlContainer::DrawGuideBubbles() {
  GuideStepRef step;
  for (int guide = 0; guide < kGuideCount; ++guide) {
    GuideTipRecord& record = g_guideTips[guide];
    if (record.drawn || record.x == -1 || record.y == -1) continue;
    if (!GetGuideStep(guide, step) || step.tip == nullptr || *step.tip == '\0') continue;
    const std::string tip(step.tip, strnlen(step.tip, kMaxTipBytes));
    if (guide == kGuideMain) {
      DrawNewbieTips(tip.c_str());
    } else if (guide == kGuideHouse) {
      DrawHomeGuideTips(tip.c_str());
    } else {
      // The garden and restaurant guides take their placement from the step's flags, not from the
      // record; the bit of value 2 asks for below.
      DrawArrowTips(tip.c_str(), step.flags != nullptr ? *step.flags : 0, record.x, record.y);
    }
    record.drawn = true;
  }
}
