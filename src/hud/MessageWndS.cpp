/*
 * Shows the current tab's chat lines in slots of equal height and turns mouse, wheel and key input
 * into scrolling, selecting, muting and resizing. OnClickCloseButton and ResizeTo set the view
 * height and slot count, then size and place the window, and finish with UpdateScroll, which
 * derives the first line from the scroll bar. OnDraw records the line under the pointer in
 * m_nHoveredLine, and PickLine and NameClick read it, so mouse input acts on what the last draw
 * found. Lines and selection are fetched from the chat manager through View, which can be null.
 */
#include "hud/MessageWndS.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "core/ClipboardText.h"
#include "core/KeyState.h"
#include "core/ScratchText.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "gamedata/TalkServices.h"
#include "hud/HudRoot.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS_PARAM(CMessageWndS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMessageWndS, CMessageWndS::kSkinNarrow)

namespace {

constexpr int kTabButtonType = 329;
constexpr int kScrollType = 338;
constexpr int kMenuButtonType = 344;
constexpr int kTrackPictures[3] = {1517, 1518, 1519};
// Six pictures start here: 0 to 3 combine current or not with muted or not, 4 marks unread lines
// and 5 is the animation shown on muting.
constexpr int kTabPictureBase = 2620;
constexpr int kTypeIconBase = 2630;
constexpr int kLateIconBase = 2656;
constexpr int kAnimationPicture = 5;
constexpr int kUnreadPicture = 4;
constexpr DWORD kAnimationStepMs = 100;
constexpr int kNarrowColumns = 60;
constexpr int kWideColumns = 80;
constexpr DWORD kRuleDark = 0xFF412A0E;
constexpr DWORD kRuleLight = 0xC0FFFFFF;
constexpr DWORD kSelectionColour = 0x806080C0;
constexpr int kResizeCursor = 7;
// The x and y distances are added: a move of 2 and 1 is still a click, one of 2 and 2 is a drag.
constexpr int kClickSlack = 3;
constexpr int kIconByteWidth = 8;
constexpr int kAllMuteBits = 0xF;
constexpr int kTextFont = 1;
constexpr BYTE kIconLead = 0xFF;

// The mute bits of a tab; tab 0 stands for all four channels.
DWORD TabMuteBits(int tab) {
  // Tabs outside 0 to 4 have no bits, which makes ToggleMute do nothing for them.
  if (tab == 0) return kAllMuteBits;
  return tab >= 1 && tab <= 4 ? TalkTypeBit(tab) : 0;
}

// Returns a reference, so ToggleMute changes the character's own mask. Both callers test
// g_pSelfData before they come here.
DWORD& MuteMask() { return GetSelfCharacter().m_dwTalkMute; }

bool TabMuted(int tab) {
  const DWORD bits = TabMuteBits(tab);
  // All bits of the tab must be set. With three of the four channels muted, tab 0 still counts as
  // not muted, so a click on it mutes the fourth as well.
  return bits != 0 && g_pSelfData != nullptr && (MuteMask() & bits) == bits;
}

CTalkMgr* Talk() { return g_pClientData != nullptr ? &g_pClientData->m_talkMgr : nullptr; }

// Bytes of the character at p: an icon code and a two-byte character take two.
int CharBytes(const char* p) { return (static_cast<BYTE>(*p) >= 0x80 && p[1] != '\0') ? 2 : 1; }

// Width of one character's bytes as the pane measures it: half the font height a byte, 8
// pixels a byte of an icon code.
int CharPixels(const char* p, int bytes, int fontHeight) {
  return bytes * (static_cast<BYTE>(*p) == kIconLead ? kIconByteWidth : fontHeight / 2);
}

// A negative endByte measures the whole text. With a font height of 12, a one-byte character takes
// 6 pixels, a two-byte character 12 and an icon code 16. An endByte in the middle of a two-byte
// character still counts that character in full.
int TextPixels(const char* text, int endByte, int fontHeight) {
  int pixels = 0;
  for (int i = 0; text[i] != '\0' && (endByte < 0 || i < endByte);) {
    // A lead byte right before the terminator counts as one byte, so the step cannot jump over the
    // end of the text.
    const int bytes = CharBytes(text + i);
    pixels += CharPixels(text + i, bytes, fontHeight);
    i += bytes;
  }
  return pixels;
}

// The icons lie in two runs: type 9 gives 2639 and type 12 gives 2658. Any other type gives 0,
// which DrawChannelIcon takes as no icon.
int IconPicture(int type) {
  if (type >= 0 && type < 10) return kTypeIconBase + type;
  if (type >= 10 && type <= 13) return kLateIconBase + type - 10;
  return 0;
}

}  // namespace

CMessageWndS::CMessageWndS(bool narrow)
    : m_nTabsX(narrow ? 5 : 7),
      m_nTabsY(narrow ? 6 : 8),
      m_nHomeX(narrow ? 184 : 236),
      m_nBottomMargin(narrow ? 25 : 26),
      m_bNarrow(narrow ? 1 : 0) {
  TRACE_SCOPE("CMessageWndS::CMessageWndS");
  SetSkinBase(narrow ? kSkinNarrow : kSkinWide);
  if (CTalkMgr* talk = Talk()) talk->InitTalkCols(narrow ? kNarrowColumns : kWideColumns);
}

CMessageWndS::~CMessageWndS() {
  // The window owns the textures it made with NewTexture. The channel icons come from tk::GetTex
  // at each draw and are not released here.
  for (ITexture*& texture : m_pTrack) tk::DeleteTexture(texture);
  for (ITexture*& texture : m_pTabPictures) tk::DeleteTexture(texture);
}

CCtrlBaseTag* CMessageWndS::CreateWithParam(std::uintptr_t screenWidth) {
  // A failed allocation gives null instead of an exception, so the result can be null.
  return new (std::nothrow) CMessageWndS(screenWidth == 0 || screenWidth <= kNarrowScreenWidth);
}

void CMessageWndS::OnCreate() {
  TRACE_SCOPE("CMessageWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  m_bFixedPos = 1;
  for (int i = 0; i < 3; ++i) {
    // A texture that already exists is loaded again rather than replaced, so a second OnCreate
    // would not leak it.
    if (m_pTrack[i] == nullptr) m_pTrack[i] = tk::NewTexture();
    tk::LoadTexture(m_pTrack[i], tk::kInterfacePackage, kTrackPictures[i]);
  }
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, m_nTabsX, m_nTabsY, kTabButtonType, kTabCount, 0, m_nTabPitch, true);
  static const char* const kTips[] = {"发送公共消息，或在文字前添加  !", "和旅团成员聊天，或在文字前添加 !~",
                                      "和队员聊天，或在文字前添加 !!", "和私人聊天", "系统发布公告"};
  // Only the first five of the seven tabs have a tip.
  for (int tab = 0; tab < 5; ++tab) m_pTabs->SetRadioTips(kTips[tab], tab);
  if (TalkStatusOn(0)) m_pTabs->SetRadioTips("发送公共消息，或在文字前添加  !\n发送商业公告，在文字前添加 &", 0);
  m_nCurTab = 0;
  if (CTalkMgr* talk = Talk()) talk->SetCurChannel(0);
  // At this point the window is just the top bar. Its height must be taken before ReSize adds the
  // view, because all later sizes are computed from it.
  m_nTopBarHeight = m_nHeight;
  ReSize(m_nWidth, m_nTopBarHeight + m_nViewHeight);
  PlaceAtHome();
  m_pScroll = new CCtrlScroll(kScrollType);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - 27, m_nTopBarHeight, 16, m_nViewHeight, kScrollType);
  for (int i = 0; i < 6; ++i) {
    if (m_pTabPictures[i] == nullptr) m_pTabPictures[i] = tk::NewTexture();
    tk::LoadTexture(m_pTabPictures[i], tk::kInterfacePackage, kTabPictureBase + i);
  }
  m_pMenuButton = CCtrlButtonS::AddTo(this, m_nWidth - 22, m_nTopBarHeight - 18, kMenuButtonType);
}

void CMessageWndS::PlaceAtHome() {
  // The bottom edge stays fixed and the pane grows upward, so this must run after ReSize. On a
  // 600-high screen with the narrow margin of 25, a window 102 high gets its top at 473.
  MoveScreen(m_nHomeX, tk::ScreenHeight() - m_nBottomMargin - m_nHeight);
}

CTalkMsg* CMessageWndS::View() const {
  CTalkMgr* talk = Talk();
  return talk != nullptr ? talk->GetTalk(m_nCurTab) : nullptr;
}

const TalkLine* CMessageWndS::Line(int index) const {
  const CTalkMsg* view = View();
  return view != nullptr ? view->GetLine(index) : nullptr;
}

void CMessageWndS::UpdateScroll() {
  TRACE_SCOPE("CMessageWndS::UpdateScroll");
  const CTalkMsg* view = View();
  if (m_pScroll == nullptr || view == nullptr) return;
  // The range is the number of lines that do not fit: 30 lines in 4 slots give 26.
  const int range = view->GetCount() - m_nVisibleLines;
  if (range != m_pScroll->GetRange()) {
    // The position is read before SetRange and set again after it, so that a new range alone does
    // not move the view.
    const int position = m_pScroll->GetPos();
    m_pScroll->SetRange(range);
    m_pScroll->SetPos(position);
  }
  m_nFirstLine = std::max(0, m_pScroll->GetPos());
}

void CMessageWndS::SelectTab(int tab) {
  TRACE_SCOPE("CMessageWndS::SelectTab");
  // The number can come from a message, so it is checked before it is used as a tab.
  if (tab < 0 || tab >= kTabCount) return;
  m_nCurTab = tab;
  if (CTalkMgr* talk = Talk()) {
    talk->SetCurChannel(tab);
    talk->SetUnRead(tab, false);
  }
  if (m_pTabs != nullptr) m_pTabs->SetState(tab);
  // No real count is -1, so the next OnDraw calls UpdateScroll even when the new tab has as many
  // lines as the old one.
  m_nLastCount = -1;
  RootWndMsg(kCmdPanelTab, static_cast<WPARAM>(tab), 0);
}

void CMessageWndS::ToggleMute(int tab) {
  TRACE_SCOPE("CMessageWndS::ToggleMute");
  const DWORD bits = TabMuteBits(tab);
  if (bits == 0 || g_pSelfData == nullptr) return;
  if (TabMuted(tab)) {
    MuteMask() &= ~bits;
    // Unmuting plays no animation and stops one that is still running.
    m_nAnimatedTab = kNoAnimation;
    return;
  }
  MuteMask() |= bits;
  // From here DrawTabPictures advances the animation and resets m_nAnimatedTab after the last
  // frame.
  m_nAnimatedTab = tab;
  if (m_pTabPictures[kAnimationPicture] != nullptr) m_pTabPictures[kAnimationPicture]->SetFrame(1, 0);
  m_dwAnimationTick = GetTickCount();
}

void CMessageWndS::OpenMenu() {
  TRACE_SCOPE("CMessageWndS::OpenMenu");
  const CTalkMgr* talk = Talk();
  if (talk == nullptr || g_pControl == nullptr) return;
  // The second and third texts name what a click will change to, not the present setting.
  const char* texts[3] = {"清屏", talk->IsAutoSwitch() ? "手动频道更新" : "追踪频道更新",
                          talk->IsAddSysTime() ? "不显示私聊时间" : "显示私聊时间"};
  g_MenuManager.BeginMenu();
  for (int i = 0; i < 3; ++i) {
    MenuItem item;
    item.command = kCmdMenu;
    // These values, 1 to 3, are the ones the kCmdMenu case of Msg tells apart.
    item.value = i + 1;
    std::strncpy(item.text, texts[i], MenuItem::kTextSize - 1);
    g_MenuManager.AddItem(item);
  }
  g_MenuManager.EndMenu();
  RootWndMsg(kNtPopupMenu, 1, 0);
}

bool CMessageWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMessageWndS::Msg");
  CControl* sender = ParamCtrl(second);
  switch (code) {
    case kEvWheel:
      // The wheel step is the low word read as a signed number: 0xFF88 becomes -120.
      if (m_pScroll != nullptr) return m_pScroll->OnWheel(static_cast<SHORT>(first & 0xFFFF));
      return true;
    case kNtClicked:
      if (sender != nullptr && sender == m_pTabs) {
        const int tab = static_cast<int>(first);
        // The first click on a tab selects it, and a click on the tab already current mutes or
        // unmutes it.
        if (tab != m_nCurTab)
          Msg(kCmdSelectTab, first, 0);
        else
          ToggleMute(tab);
        return true;
      }
      if (sender != nullptr && sender == m_pMenuButton) {
        OpenMenu();
        return true;
      }
      break;
    case kNtScrollPos:
      if (sender != nullptr && sender == m_pScroll) {
        // While the pane is collapsed to one line the notice is accepted but does not move the
        // view.
        if (m_nVisibleLines != 1) m_nFirstLine = std::max(0, static_cast<int>(first));
        return true;
      }
      break;
    case kCmdMenu:
      if (CTalkMgr* talk = Talk()) {
        if (first == 1) talk->Clear(m_nCurTab == 0 || m_nCurTab == 6 ? 12 : m_nCurTab);
        if (first == 2) talk->SetAutoSwitch(!talk->IsAutoSwitch());
        if (first == 3) talk->SetAddSysTime(!talk->IsAddSysTime());
      }
      return true;
    case kCmdSelectTab:
      SelectTab(static_cast<int>(first));
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

bool CMessageWndS::OnKeyDown(int high, WPARAM first) {
  TRACE_SCOPE("CMessageWndS::OnKeyDown");
  if (m_pScroll == nullptr) return false;
  // Ctrl+C has to be tested before the check below, which turns away any key pressed with a
  // modifier.
  if (IsCtrlDown() && (first == 'C' || first == 'c')) {
    CopyToClipboard();
    return true;
  }
  if (IsShiftDown() || IsCtrlDown() || IsAltDown()) return false;
  switch (first) {
    case VK_PRIOR:
    case VK_UP:
      m_pScroll->GoDown();
      return true;
    case VK_NEXT:
    case VK_DOWN:
      m_pScroll->GoUp();
      return true;
    default:
      return (void)high, false;
  }
}

// The close button does not close the pane: the base handler is not called, and the view shrinks
// to one line. The slot count must be set before UpdateScroll, which computes the range from it,
// and the size before PlaceAtHome.
void CMessageWndS::OnClickCloseButton() {
  TRACE_SCOPE("CMessageWndS::OnClickCloseButton");
  m_nViewHeight = m_nLineHeight;
  m_nVisibleLines = 1;
  ReSize(m_nWidth, m_nTopBarHeight + m_nLineHeight);
  PlaceAtHome();
  if (m_pScroll != nullptr) m_pScroll->ReSize(m_pScroll->m_nWidth, m_nViewHeight);
  UpdateScroll();
}

bool CMessageWndS::InResizeStrip(int x, int y) const {
  if (y < 0 || y >= m_nTopBarHeight || m_pTabs == nullptr) return false;
  // Five pixels on each side are left out, so that a press just beside the tabs or the menu button
  // does not start a resize.
  const int left = m_pTabs->m_nX + m_pTabs->m_nWidth + 5;
  const int right = (m_pMenuButton != nullptr ? m_pMenuButton->m_nX : m_nWidth) - 5;
  return x >= left && x < right;
}

// Takes the wanted top edge in screen coordinates and keeps the bottom edge where it is. The
// lowest top still leaves room for one line, and kTopLimit wins if the two limits conflict.
void CMessageWndS::ResizeTo(int y) {
  TRACE_SCOPE("CMessageWndS::ResizeTo");
  const int screenHeight = tk::ScreenHeight();
  const int lowest = screenHeight - m_nBottomMargin - m_nTopBarHeight - m_nLineHeight;
  y = std::max(kTopLimit, std::min(y, lowest));
  m_nViewHeight = screenHeight - m_nTopBarHeight - y - m_nBottomMargin;
  // Rounded up, so a partly visible slot counts. A view height of 245 with lines of 18 gives 14
  // slots, the top one cut by the bar.
  m_nVisibleLines = (m_nViewHeight + m_nLineHeight - 1) / m_nLineHeight;
  ReSize(m_nWidth, m_nTopBarHeight + m_nViewHeight);
  MoveScreen(m_nHomeX, screenHeight - m_nBottomMargin - m_nHeight);
  if (m_pScroll != nullptr) m_pScroll->ReSize(m_pScroll->m_nWidth, m_nViewHeight);
  UpdateScroll();
}

// Slot s of the view (0 the slot under the top bar) shows line first + s. With fewer lines
// than slots the lines fill the slots from the top; otherwise from the bottom, so that the
// top slot may reach above the top bar.
int CMessageWndS::ShownLine(int slot, int count) const {
  if (count < m_nVisibleLines) return slot < count ? slot : -1;
  const int first = std::clamp(m_nFirstLine, 0, std::max(0, count - 1));
  const int line = first + slot;
  return line < count ? line : -1;
}

// Walks the hovered line to the character under x. With snap the result is that character's left
// edge, used for the start of a selection; without it the right edge, used for the end, so a drag
// to the right includes the character under the pointer. For "ab" at font height 12 and target 7,
// snap gives byte 1 at pixel 6, otherwise byte 2 at pixel 12.
CMessageWndS::Pick CMessageWndS::PickLine(int x, bool snap) const {
  Pick pick;
  const TalkLine* line = Line(m_nHoveredLine);
  if (line == nullptr || line->text == nullptr) return pick;
  pick.line = m_nHoveredLine;
  const int fontHeight = tk::FontHeight(kTextFont);
  const int target = x - m_nTextMargin - m_nIconColumn;
  int pixel = 0;
  for (int i = 0; line->text[i] != '\0';) {
    const int bytes = CharBytes(line->text + i);
    const int right = pixel + CharPixels(line->text + i, bytes, fontHeight);
    if (right > target) {
      pick.byte = snap ? i : i + bytes;
      pick.pixel = snap ? pixel : right;
      return pick;
    }
    pixel = right;
    i += bytes;
  }
  // Right of the text the line is set but byte stays -1. A press turns that into byte 0, and a
  // move ignores it.
  return pick;
}

bool CMessageWndS::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CMessageWndS::OnMouseMove");
  if (std::abs(x - m_nPressX) + std::abs(y - m_nPressY) > kClickSlack) m_bClicked = 0;
  if (m_bResizing != 0) {
    // Keeps the grabbed point of the bar under the pointer: with the window at 470, a press at 10
    // and the pointer now at -40, the new top is 420.
    ResizeTo(m_nScreenY + y - m_nPressY);
    return true;
  }
  if (m_bSelecting != 0 && m_pScroll != nullptr) {
    const Pick pick = PickLine(x, false);
    if (pick.line >= 0 && pick.byte >= 0)
      if (CTalkMgr* talk = Talk()) talk->SetSelEnd(m_nCurTab, pick.line, pick.byte, pick.pixel);
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CMessageWndS::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CMessageWndS::OnLeftButtonDown");
  m_nPressX = x;
  m_nPressY = y;
  // A press on the strip returns before the selection is cleared, so resizing keeps the selected
  // text.
  if (InResizeStrip(x, y)) {
    m_bResizing = 1;
    return CCtrlWindowS::OnLeftButtonDown(x, y);
  }
  m_bClicked = 1;
  if (CTalkMgr* talk = Talk()) {
    // Position -1 means no selection, which SelectedText and DrawLine both check for.
    talk->SetSelBegin(m_nCurTab, -1, -1, -1);
    talk->SetSelEnd(m_nCurTab, -1, -1, -1);
    const Pick pick = PickLine(x, true);
    if (pick.line >= 0) {
      talk->SetSelBegin(m_nCurTab, pick.line, std::max(0, pick.byte), pick.pixel);
      m_bSelecting = 1;
    }
  }
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CMessageWndS::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CMessageWndS::OnLeftButtonUp");
  m_bResizing = 0;
  m_nPressX = m_nPressY = 0;
  // A drag that selected text must not also open a private message. A press that stayed within the
  // slack still counts as a click, although it set m_bSelecting.
  if (m_bSelecting == 0 || m_bClicked != 0) NameClick();
  m_bSelecting = 0;
  m_bClicked = 0;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CMessageWndS::NameClick() {
  TRACE_SCOPE("CMessageWndS::NameClick");
  const TalkLine* line = Line(m_nHoveredLine);
  CTalkMgr* talk = Talk();
  // A continued row is the rest of a longer message, so only the row that starts the message
  // reacts. A click anywhere on that row's text counts, since m_nHoveredLine tells just the row.
  if (line == nullptr || line->continued != 0 || line->text == nullptr || talk == nullptr) return;
  if (talk->ParseTalkName(line->text, line->type) == nullptr) return;
  // Lines through the messenger carry its id; the messenger bridge is not part of the client,
  // so the private message goes through the game.
  RootWndMsg(kCmdWhisper, 0, 0);
}

std::string CMessageWndS::SelectedText() const {
  const CTalkMsg* view = View();
  if (view == nullptr) return {};
  TalkSelPos begin = view->GetSelBegin();
  TalkSelPos end = view->GetSelEnd();
  if (begin.line < 0 || end.line < 0 || begin.pos1 < 0 || end.pos1 < 0) return {};
  if (begin.line == end.line && begin.pos1 == end.pos1) return {};
  // Dragging upward or to the left leaves the end before the begin, so the two are put in text
  // order first.
  if (end.line < begin.line || (end.line == begin.line && end.pos1 < begin.pos1)) std::swap(begin, end);
  std::string text;
  for (int index = begin.line; index <= end.line; ++index) {
    const TalkLine* line = view->GetLine(index);
    if (line == nullptr || line->text == nullptr) break;
    // Wrapped rows of one message are joined without a break; a new line starts only where a new
    // message does.
    if (index != begin.line && line->continued == 0) text += "\r\n";
    const std::size_t length = std::strlen(line->text);
    // The positions are limited to the row's length, because a stored position may no longer fit
    // the row it points at.
    const std::size_t from = index == begin.line ? std::min<std::size_t>(begin.pos1, length) : 0;
    const std::size_t to = index == end.line ? std::min<std::size_t>(end.pos1, length) : length;
    if (to > from) text.append(line->text + from, to - from);
  }
  return text;
}

// The copy is gathered in the shared scratch buffer and cut on a character boundary when it
// would not fit.
bool CMessageWndS::CopyToClipboard() {
  TRACE_SCOPE("CMessageWndS::CopyToClipboard");
  const std::string text = SelectedText();
  char* scratch = GetScratchText();
  if (text.empty() || scratch == nullptr) return false;
  std::size_t length = 0;
  while (length < text.size()) {
    const int bytes = CharBytes(text.c_str() + length);
    // Stops while one byte is still free for the terminator, and steps by whole characters so that
    // a two-byte one is not split.
    if (length + bytes >= kScratchTextBytes) break;
    length += bytes;
  }
  std::memcpy(scratch, text.data(), length);
  scratch[length] = '\0';
  return CopyTextToClipboard(scratch, static_cast<int>(length));
}

void CMessageWndS::DrawTrack() {
  if (m_pScroll == nullptr || m_pTrack[0] == nullptr) return;
  const int centre = m_pScroll->m_nScreenX + m_pScroll->m_nWidth / 2;
  const int top = m_pScroll->m_nScreenY;
  const int bottom = top + m_pScroll->m_nHeight;
  const int topHeight = m_pTrack[0]->GetImageHeight();
  const int bottomHeight = m_pTrack[2]->GetImageHeight();
  tk::DrawTextureNL(centre - m_pTrack[0]->GetImageWidth() / 2, top, m_pTrack[0], 0xFFFFFFFF);
  tk::DrawTextureNL(centre - m_pTrack[2]->GetImageWidth() / 2, bottom - bottomHeight, m_pTrack[2], 0xFFFFFFFF);
  // The end pieces keep their size and the middle one is stretched between them: a bar 72 high
  // with ends of 10 leaves 52, so a middle piece 4 high is scaled by 13. On a short bar nothing is
  // left and it is skipped.
  const int middle = bottom - bottomHeight - (top + topHeight);
  if (middle > 0 && m_pTrack[1]->GetImageHeight() > 0) {
    tk::DrawTextureZoom(centre - m_pTrack[1]->GetImageWidth() / 2, top + topHeight, m_pTrack[1], 1.0f,
                        static_cast<float>(middle) / static_cast<float>(m_pTrack[1]->GetImageHeight()), 0xFFFFFFFF);
  }
}

// The channel icon of a message head, centred on centreX and on the text row at textY; rows
// above clipTop are cut off.
void CMessageWndS::DrawChannelIcon(int type, int centreX, int textY, int clipTop) {
  const int picture = IconPicture(type);
  ITexture* icon = picture != 0 ? tk::GetTex(tk::kInterfacePackage, picture) : nullptr;
  if (icon == nullptr) return;
  const int width = icon->GetImageWidth();
  const int height = icon->GetImageHeight();
  const int x = centreX - width / 2;
  const int y = textY + (tk::FontHeight(kTextFont) - height) / 2;
  if (y >= clipTop) {
    tk::DrawTextureNL(x, y, icon, 0xFFFFFFFF);
    return;
  }
  // With the icon's top at 95 and clipTop at 100, the first 5 rows are skipped and the rest is
  // drawn from 100 at its normal size.
  const int hidden = clipTop - y;
  if (hidden >= height) return;
  const RECT source{0, hidden, width, height};
  tk::DrawTextureZoom(x, clipTop, icon, 1.0f, 1.0f, 0xFFFFFFFF, &source);
}

void CMessageWndS::DrawLine(const TalkLine& line, int index, int slotBottom) {
  const int fontHeight = tk::FontHeight(kTextFont);
  // With a font height of 12 and a slot of 18, the text begins 4 pixels below the slot's top and
  // ends 2 above its bottom.
  const int textY = slotBottom - fontHeight - 4 + 2;
  // A slot reaching above the top bar shows the rows of its text and icon below the bar.
  const int barBottom = m_nScreenY + m_nTopBarHeight;
  const int hiddenRows = barBottom - textY;
  // A line whose text lies wholly behind the top bar is left out entirely, so it cannot become the
  // hovered line either.
  if (hiddenRows >= fontHeight) return;
  const int shownTop = std::max(barBottom, slotBottom - m_nLineHeight);
  const int textX = m_nScreenX + m_nTextMargin + m_nIconColumn;
  const int width = TextPixels(line.text, -1, fontHeight);
  // The view is not tested again, because OnDraw calls this only after it found one.
  const CTalkMsg* view = View();
  TalkSelPos begin = view->GetSelBegin();
  TalkSelPos end = view->GetSelEnd();
  if (end.line < begin.line || (end.line == begin.line && end.pos1 < begin.pos1)) std::swap(begin, end);
  if (begin.line >= 0 && end.line >= 0 && index >= begin.line && index <= end.line) {
    // Lines between the first and the last selected one are marked over their full width; the
    // pixels are measured again from the byte positions.
    const int from = index == begin.line ? TextPixels(line.text, begin.pos1, fontHeight) : 0;
    const int to = index == end.line ? TextPixels(line.text, end.pos1, fontHeight) : width;
    // Filled before the icon and text are drawn, so that they stay on top, and started at shownTop
    // so that it does not cover the top bar.
    if (to > from) tk::FillRect(kSelectionColour, textX + from, shownTop, textX + to, slotBottom);
  }
  if (line.continued == 0) DrawChannelIcon(line.type, textX - 8, textY, barBottom);
  if (hiddenRows > 0)
    tk::DrawTextPart(textX, barBottom, line.text, static_cast<DWORD>(line.colour), hiddenRows + 2, kTextFont);
  else
    tk::DrawText(textX, textY, line.text, static_cast<DWORD>(line.colour), kTextFont, 0, 0, 0);
  if (g_pControl == nullptr) return;
  const int px = g_pControl->m_nPointerX;
  const int py = g_pControl->m_nPointerY;
  // The slot's bottom row is excluded, so the pointer on the border between two slots belongs to
  // just one of them.
  if (px >= textX && px <= textX + width && py >= shownTop && py < slotBottom) m_nHoveredLine = index;
}

void CMessageWndS::OnDraw() {
  TRACE_SCOPE("CMessageWndS::OnDraw");
  DrawTrack();
  // Reset at each draw; DrawLine sets it again if the pointer is on a line's text.
  m_nHoveredLine = -1;
  const CTalkMsg* view = View();
  if (view == nullptr) return;
  const int count = view->GetCount();
  // New or removed lines are noticed by the count alone, which is why SelectTab spoils the stored
  // value.
  if (count != m_nLastCount) {
    UpdateScroll();
    m_nLastCount = count;
  }
  const bool fromTop = count < m_nVisibleLines;
  const int bottom = m_nScreenY + m_nHeight;
  for (int slot = 0; slot < m_nVisibleLines; ++slot) {
    const int index = ShownLine(slot, count);
    const TalkLine* line = index >= 0 ? view->GetLine(index) : nullptr;
    if (line == nullptr || line->text == nullptr) continue;
    // When the lines fill the pane, slots are counted up from the window's bottom. With 14 slots
    // in a view of 245, slot 0 ends 234 above the bottom, so 11 of its 18 pixels show below the
    // bar.
    const int slotBottom = fromTop ? m_nScreenY + SlotTop(slot + 1) : bottom - (m_nVisibleLines - 1 - slot) * m_nLineHeight;
    DrawLine(*line, index, slotBottom);
  }
}

void CMessageWndS::DrawTabPictures() {
  const DWORD now = GetTickCount();
  ITexture* animated = m_pTabPictures[kAnimationPicture];
  // The unsigned difference stays right when the tick count wraps around. At most one frame is
  // advanced per draw, so slow drawing makes the animation longer instead of skipping frames.
  if (m_nAnimatedTab != kNoAnimation && animated != nullptr && now - m_dwAnimationTick >= kAnimationStepMs) {
    m_dwAnimationTick = now;
    const int next = animated->GetCurFrame() + 1;
    if (next >= animated->GetFrameCount()) {
      // Cleared before the loop below, so the tab gets its ordinary picture back in the same draw.
      m_nAnimatedTab = kNoAnimation;
      animated->SetFrame(0, 0);
    } else {
      animated->SetFrame(0, next);
    }
  }
  const CTalkMgr* talk = Talk();
  for (int tab = 0; tab < kTabCount; ++tab) {
    int picture = kAnimationPicture;
    if (tab != m_nAnimatedTab) {
      // Unread lines outrank the other states. Otherwise a tab that is muted but not current gives
      // 1 + 2 = 3, and the current one, not muted, gives 0.
      picture = talk != nullptr && talk->IsUnRead(tab) ? kUnreadPicture
                                                       : (tab != m_nCurTab ? 1 : 0) + 2 * (TabMuted(tab) ? 1 : 0);
    }
    ITexture* texture = m_pTabPictures[picture];
    if (texture == nullptr) continue;
    // Pictures of different heights share one bottom edge, 21 pixels below the top of the tabs.
    tk::DrawTextureNL(m_nScreenX + TabLeft(tab) + 6, m_nScreenY + m_nTabsY + 21 - texture->GetImageHeight(), texture,
                      0xFFFFFFFF);
  }
}

void CMessageWndS::Draw() {
  TRACE_SCOPE("CMessageWndS::Draw");
  CCtrlWindowS::Draw();
  if (m_bShow == 0 || m_pTabs == nullptr) return;
  const int ruleY = m_nScreenY + m_nTabsY + m_pTabs->m_nHeight;
  const int left = m_nScreenX + m_nTabsX;
  const int tabLeft = m_nScreenX + TabLeft(m_nCurTab);
  CCtrlButtonS* current = m_pTabs->GetRadio(m_nCurTab);
  const int tabRight = tabLeft + (current != nullptr ? current->m_nWidth : m_nTabPitch);
  const int right = m_nScreenX + m_nWidth - 20;
  // A dark line with a light one under it runs below the tabs and is left open under the current
  // tab, so that tab seems joined to the text.
  for (const auto& [y, colour] : {std::pair{ruleY, kRuleDark}, std::pair{ruleY + 1, kRuleLight}}) {
    if (tabLeft > left) tk::DrawHLine(colour, 0, left, tabLeft, y);
    if (right > tabRight) tk::DrawHLine(colour, 0, tabRight, right, y);
  }
  if (CCtrlMainWin* root = g_pControl) {
    const int px = root->m_nPointerX - m_nScreenX;
    const int py = root->m_nPointerY - m_nScreenY;
    // The resize cursor stays during a drag even when the pointer leaves the strip, as long as
    // this window is the hovered one.
    if ((m_bResizing != 0 || InResizeStrip(px, py)) && root->m_pHoverWnd == this) root->SetCursorKind(kResizeCursor, this);
  }
  DrawTabPictures();
}
