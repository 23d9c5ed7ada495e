/*
 * Builds, sizes and draws the floating description box. A typical builder clears the old lines,
 * fills either the one plain text or the list of coloured lines, and then gives the box its
 * default back and frame. SetText and AddText both set m_bMultiLine, so the one called last
 * decides what Draw paints. Measuring and drawing share font 1, the inset and the line gap and
 * must be changed together.
 */
#include "items/CtrlTip.h"

#include <algorithm>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/Input.h"
#include "render/GraphicD3Dn.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CCtrlTip, CControl)

namespace {

constexpr BYTE kTipPalette[8] = {26, 255, 249, 70, 26, 255, 250, 249};
constexpr BYTE kDefaultBackPalette = 50;
constexpr DWORD kDefaultBackMask = 0x80ffffff;  // the alpha halved: 0x80150800
constexpr BYTE kCreateBackPalette = 230;
constexpr BYTE kCreateFramePalette = 234;
constexpr BYTE kControlTipYellow = 251;
constexpr int kActionCount = 27;

// Replaces only the alpha byte: 0xff112233 with alpha 0x88 becomes 0x88112233.
DWORD Translucent(DWORD colour, DWORD alpha) { return (colour & 0x00ffffff) | (alpha << 24); }

}  // namespace

CCtrlTip::CCtrlTip(bool followMouse) {
  TRACE_SCOPE("CCtrlTip::CCtrlTip");
  m_nKind = kKind;
  SetFont(1, tk::FontHeight(1));
  m_nFrameWidth = 1;
  m_dwFrameColor = 0xffffffff;
  m_bFollowMouse = followMouse ? 1 : 0;
  // White holds until OnCreate reads the palette, so TipColour has a defined answer before that.
  std::fill(std::begin(m_colours), std::end(m_colours), 0xffffffff);
}

CCtrlTip::~CCtrlTip() = default;

// With explicitBack 0 the passed colour and texture are ignored, which is why ShowDefaultBox can
// hand in 0 and null.
void CCtrlTip::SetBack(DWORD backColor, ITexture* backTexture, int explicitBack) {
  TRACE_SCOPE("CCtrlTip::SetBack");
  if (explicitBack != 0) {
    CControl::SetBack(backColor, backTexture);
    return;
  }
  // Half dark: what lies under the box shows through it. A tip that would stand over a window's
  // text is placed clear of it instead (the control's tip-above flag).
  CControl::SetBack(GetPaletteColor(kDefaultBackPalette) & kDefaultBackMask, nullptr);
}

void CCtrlTip::SetFrame(int width, DWORD colour, bool explicitFrame) {
  TRACE_SCOPE("CCtrlTip::SetFrame");
  if (explicitFrame) {
    CControl::SetFrame(width, colour);
    return;
  }
  CControl::SetFrame(1, Translucent(GetLiveShade(0), 0x8c));
}

void CCtrlTip::OnCreate() {
  TRACE_SCOPE("CCtrlTip::OnCreate");
  for (int i = 0; i < 8; ++i) m_colours[i] = GetPaletteColor(kTipPalette[i]);
  // The explicit flags matter in these two calls: without them the default back and frame would
  // replace the colours given here.
  SetBack(Translucent(GetPaletteColor(kCreateBackPalette), 0x88), nullptr, 1);
  SetFrame(1, Translucent(GetPaletteColor(kCreateFramePalette), 0x88), true);
  SetColorIndex(255);
}

bool CCtrlTip::Create(CControl* parent) {
  TRACE_SCOPE("CCtrlTip::Create");
  SetShow(false);
  // The size of 1 by 1 is only a start; OnAutoSize or ResizeToLines sets the real one once there
  // is text.
  return CControl::Create(parent, 0, 0, 1, 1, kStyle, 0, nullptr);
}

bool CCtrlTip::Msg(int, WPARAM, LPARAM) { return false; }

// Each pass cuts one line off the front of rest and always consumes a byte or a break, so the loop
// ends. OnAutoSize and DrawTextPlain both call this, which keeps the measured rows equal to the
// drawn ones.
std::vector<std::string> CCtrlTip::SplitPlain(const char* text) {
  std::vector<std::string> lines;
  if (text == nullptr) return lines;
  // Half the font height is taken as the width of a cell: height 12 gives 6 * 42 = 252 pixels. The
  // division comes first, so height 13 gives 252 as well.
  const int widest = tk::FontHeight(1) / 2 * kWidthCells;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t brk = rest.find('\n');
    const std::string_view upToBreak = rest.substr(0, brk);
    // A line holds at most 63 bytes, never ends inside a double-byte character and wraps where
    // it would grow wider than the box; a wrap never leaves a comma or a stop to begin the next
    // line, but takes the character before it along.
    std::size_t take = GbkFitLength(upToBreak, kLineBytes);
    bool wrapped = false;
    while (take > 1 && STRLEN(std::string(upToBreak.substr(0, take)).c_str(), 1) > widest) {
      take = GbkFitLength(upToBreak, take - 1);
      wrapped = true;
    }
    if (wrapped && StartsWithClosingMark(upToBreak.substr(take))) {
      // Gives up one more character so that it leads the next line together with the mark. If
      // nothing would remain on this line, the cut stays where it was.
      const std::size_t before = GbkFitLength(upToBreak, take - 1);
      if (before > 0) take = before;
    }
    // When no character fits, one byte is taken anyway, or rest would never shrink. An empty
    // stretch before a break keeps a cut of 0 and yields an empty line.
    const std::size_t cut = take == 0 ? std::min<std::size_t>(upToBreak.size(), 1) : take;
    lines.emplace_back(upToBreak.substr(0, cut));
    // A full line leaves the break to start the next (empty) line.
    if (cut == upToBreak.size() && upToBreak.size() < static_cast<std::size_t>(kLineBytes) &&
        brk != std::string_view::npos) {
      // Text and break go together: "ab\ncd" gives "ab" and "cd", and a break at the very end adds
      // no empty line.
      rest.remove_prefix(brk + 1);
    } else {
      rest.remove_prefix(cut);
    }
  }
  return lines;
}

// Sizes the plain text only; coloured lines are sized by ResizeToLines as they are added. An empty
// text leaves the size as it was.
void CCtrlTip::OnAutoSize() {
  TRACE_SCOPE("CCtrlTip::OnAutoSize");
  if (m_bMultiLine != 0 || m_strText.empty()) return;
  const int lineHeight = tk::FontHeight(1);
  const std::vector<std::string> lines = SplitPlain(m_strText.c_str());
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, STRLEN(line.c_str(), 1));
  textWidth = std::min(textWidth, lineHeight / 2 * kWidthCells);
  const int count = static_cast<int>(lines.size());
  // The last line has no gap below it. Three lines at font height 12 with a frame of 1 (inset 4)
  // are 3 * 15 - 3 + 8 = 50 pixels high.
  ReSize(textWidth + 2 * Inset(), count * (lineHeight + kLineGap) - kLineGap + 2 * Inset());
}

void CCtrlTip::SetText(const char* text, bool outline, bool centred) {
  TRACE_SCOPE("CCtrlTip::SetText");
  m_bOutline = outline ? 1 : 0;
  m_bCentred = centred ? 1 : 0;
  // Cleared before the text is handed on, because OnAutoSize does nothing while this is set.
  m_bMultiLine = 0;
  CControl::SetText(text);
}

void CCtrlTip::AddText(const char* text, DWORD colour, int centred, int outline) {
  TRACE_SCOPE("CCtrlTip::AddText");
  if (text == nullptr || *text == '\0') return;
  // The first line makes a tip visible that its builder has hidden, even if that builder never
  // reaches ShowDefaultBox.
  SetShow(true);
  m_bMultiLine = 1;
  // Colour 0 stands for the second tip colour, so it cannot be used to ask for transparent black.
  m_lines.push_back({text, colour == 0 ? TipColour(2) : colour, static_cast<BYTE>(centred != 0),
                     static_cast<BYTE>(outline != 0)});
  ResizeToLines();
}

// Estimates the width from bytes instead of measuring: the longest line counts half a font height
// per byte, so 20 bytes at height 12 take 120 pixels. Coloured lines are not wrapped, however long
// they are.
void CCtrlTip::ResizeToLines() {
  const unsigned lineHeight = static_cast<unsigned>(tk::FontHeight(1));
  std::size_t longest = 0;
  for (const TipLine& line : m_lines) longest = std::max(longest, line.text.size());
  const int textWidth = static_cast<int>(longest * lineHeight / 2);
  const int count = static_cast<int>(m_lines.size());
  ReSize(textWidth + 2 * Inset(), count * (static_cast<int>(lineHeight) + kLineGap) - kLineGap + 2 * Inset());
}

void CCtrlTip::ResetLayout() { std::fill(std::begin(m_layoutBits), std::end(m_layoutBits), 0u); }

// The layout bits go with the lines because they describe the same item. m_bMultiLine and the
// plain text stay until the next SetText or AddText.
void CCtrlTip::ClearLines() {
  m_lines.clear();
  ResetLayout();
}

void CCtrlTip::SetLayoutBit(int row, int attribute) {
  if (row < 0 || row > 1 || attribute < 0 || attribute > kStatusNameCount) return;
  // Row 0 holds permanent attributes, row 1 timed ones; a row has ten words with 16 bits used in
  // each. Row 1, attribute 50 lands in word 10 + 3 = 13, bit 2.
  m_layoutBits[row * 10 + attribute / 16] |= 1u << (attribute % 16);
}

bool CCtrlTip::HasLayoutBit(int row, int attribute) const {
  if (row < 0 || row > 1 || attribute < 0 || attribute > kStatusNameCount) return false;
  return (m_layoutBits[row * 10 + attribute / 16] & (1u << (attribute % 16))) != 0;
}

void CCtrlTip::Draw() {
  TRACE_SCOPE("CCtrlTip::Draw");
  if (m_bShow == 0) return;
  if (m_bFollowMouse != 0 && m_pRootWnd != nullptr) {
    // The main root's pointer is its input queue's; another root's (the pop-out chat window's)
    // is the last one its events brought.
    const bool mainQueue = g_pMainInput != nullptr && m_pRootWnd == g_pControl;
    const int mouseX = mainQueue ? g_pMainInput->m_nMouseX : m_pRootWnd->m_nPointerX;
    const int mouseY = mainQueue ? g_pMainInput->m_nMouseY : m_pRootWnd->m_nPointerY;
    const bool ownPointer = g_pGraphic != nullptr && g_pGraphic->IsOwnCursor();
    // The frame closes on the column and the row just past the size: the box as drawn stays
    // on the screen.
    const int width = m_nWidth + kFrameClosing;
    const int height = m_nHeight + kFrameClosing;
    int x = mouseX + (ownPointer ? 20 : 10);
    int y = mouseY + 20;
    // Above the pointer only if the whole box fits there; otherwise it stays below. With the
    // pointer at 100 and a height of 60 the top is 20.
    if (m_bAbovePointer != 0 && mouseY - 20 - height >= 0) y = mouseY - 20 - height;
    // Pushes the box back inside: at x 700 with width 120 in a root of 800 it moves to 680. A box
    // larger than the root starts at 0, so its beginning stays readable.
    if (x + width > m_pRootWnd->m_nWidth) x = std::max(0, m_pRootWnd->m_nWidth - width);
    if (y + height > m_pRootWnd->m_nHeight) y = std::max(0, m_pRootWnd->m_nHeight - height);
    const int parentX = m_pParent != nullptr ? m_pParent->m_nScreenX : 0;
    const int parentY = m_pParent != nullptr ? m_pParent->m_nScreenY : 0;
    // The position so far is in root coordinates, while Move expects one relative to the parent.
    Move(x - parentX, y - parentY);
  }
  DrawBackground();
  const int x = m_nScreenX + Inset();
  const int y = m_nScreenY + Inset();
  if (m_bMultiLine != 0) {
    DrawTextMulti(x, y);
  } else {
    DrawTextPlain(x, y, GetColor(), m_bOutline != 0);
  }
}

void CCtrlTip::DrawTextMulti(int x, int y) {
  TRACE_SCOPE("CCtrlTip::DrawTextMulti");
  const int step = tk::FontHeight(1) + kLineGap;
  for (const TipLine& line : m_lines) {
    // Centres between the two insets: width 128, inset 4 and a text of 60 pixels leave (128 - 8 -
    // 60) / 2 = 30 on the left.
    const int left = line.centred != 0 ? x + (m_nWidth - 2 * Inset() - STRLEN(line.text.c_str(), 1)) / 2
                                       : x + Inset();
    tk::DrawText(left, y, line.text.c_str(), line.colour, m_nFont, 0, 0, line.outline);
    y += step;
  }
}

void CCtrlTip::DrawTextPlain(int x, int y, DWORD colour, bool outline) {
  TRACE_SCOPE("CCtrlTip::DrawTextA");
  const int step = tk::FontHeight(1) + kLineGap;
  int row = 0;
  for (const std::string& line : SplitPlain(m_strText.c_str())) {
    int left = x + m_nFrameWidth;
    if (m_bCentred != 0) {
      const unsigned room = static_cast<unsigned>(m_nWidth - 2 * Inset() - STRLEN(line.c_str(), 1));
      left = x + static_cast<int>(room / 2);
    }
    tk::DrawText(left, y + row * step, line.c_str(), colour, m_nFont, 0, 0, outline ? 1 : 0);
    ++row;
  }
}

// ---- Plain builders ---------------------------------------------------------------------

void CCtrlTip::Begin() {
  ClearLines();
  SetShow(false);
  m_bFollowMouse = 1;
  m_bAbovePointer = 0;
}

void CCtrlTip::ShowDefaultBox() {
  SetBack(0, nullptr, 0);
  SetFrame(0, 0, false);
  SetShow(true);
}

void CCtrlTip::ShowPlainYellow(const char* text) {
  SetText(text, false, false);
  SetColorIndex(kControlTipYellow);
  ShowDefaultBox();
}

void CCtrlTip::DumpControl(const char* text) {
  TRACE_SCOPE("CCtrlTip::DumpControl");
  // Hidden first, so that a null text leaves no box on the screen; the old text itself is kept.
  SetShow(false);
  if (text == nullptr) {
    m_nContentKind = kNothing;
    return;
  }
  Begin();
  m_nContentKind = kControl;
  SetText(text, false, true);
  SetColorIndex(kControlTipYellow);
  ShowDefaultBox();
  m_bCentred = 0;  // control tips are drawn left-aligned
}

void CCtrlTip::DumpValueTips() {
  TRACE_SCOPE("CCtrlTip::DumpValueTips");
  Begin();
  // Begin has already hidden the tip, so each early return here and in the next two builders
  // leaves it hidden.
  if (g_pSelfData == nullptr) return;
  const std::string& text = g_pSelfData->m_helper.GetTipText();
  if (text.empty()) return;
  ShowPlainYellow(text.c_str());
}

void CCtrlTip::DumpCtrlAction(int index) {
  TRACE_SCOPE("CCtrlTip::DumpCtrlAction");
  Begin();
  if (index < 0 || index >= kActionCount || g_pGameData == nullptr) return;
  const auto& actions = g_pGameData->m_simpleData.GetEmotions();
  // The table may hold fewer entries than kActionCount, so its own size is tested as well.
  if (static_cast<std::size_t>(index) >= actions.size() || actions[static_cast<std::size_t>(index)].name.empty()) return;
  ShowPlainYellow(actions[static_cast<std::size_t>(index)].name.c_str());
}

void CCtrlTip::DumpUidName() {
  TRACE_SCOPE("CCtrlTip::DumpUidName");
  Begin();
  if (g_pSelfData == nullptr) return;
  const std::string& text = g_pSelfData->m_helper.GetHoverName();
  if (text.empty()) return;
  AddText(text.c_str(), kWhite, 1, 0);
  ShowDefaultBox();
}

void CCtrlTip::DumpGameNameStatus() {
  TRACE_SCOPE("CCtrlTip::DumpGameNameStatus");
  // Unlike Begin, this leaves the tip shown or hidden as it was.
  ClearLines();
  m_bFollowMouse = 1;
  // The game-name store has no status texts: nothing more to show.
}

void CCtrlTip::DumpDropGood(DWORD id) {
  TRACE_SCOPE("CCtrlTip::DumpDropGood");
  const CSimpleGoodNode* good = g_pClientData != nullptr ? g_pClientData->m_mapArray.GetGood(id) : nullptr;
  if (good == nullptr) {
    m_nContentKind = kNothing;
    return;
  }
  Begin();
  m_nContentKind = kGroundItems;
  m_dwSubject = id;
  // Walks on from the good that was found and lists those lying on the same tile, one line each in
  // the good's own colour.
  for (const CSimpleGoodNode* node = good; node != nullptr; node = node->m_pNext) {
    if (node->m_nTileX != good->m_nTileX || node->m_nTileY != good->m_nTileY) continue;
    // One zeroed byte more than the field, so a name that fills all its bytes is still terminated.
    char name[CSimpleGoodNode::kNameBytes + 1] = {};
    std::memcpy(name, node->m_szName, CSimpleGoodNode::kNameBytes);
    AddText(name, node->m_dwColour, 1, 0);
  }
  ShowDefaultBox();
}

void CCtrlTip::AddLinesOf(const std::string& text, DWORD colour) {
  std::size_t start = 0;
  // The test includes the end of the text, so a last piece without a break is handled too. Empty
  // pieces are passed on but AddText drops them: "a\r\n\r\nb" gives just "a" and "b".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    AddText(line.c_str(), colour, 1, 0);
    start = end + 1;
  }
}
