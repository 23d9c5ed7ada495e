/*
 * Shows ten rows of a name list at a time and turns mouse, keys and menu commands into a chat
 * target or a list change. OnCreate picks the list by page. m_nFirstRow is the list index of the
 * top row and m_nHovered a row counted from it, so SendName and the right-click menu add the two
 * to find the entry. Menu choices reach ChangeLists through Msg as kCmdBlock. The lists belong to
 * g_pSelfData; the window only points at them.
 */
#include "hud/TalkNameWndQ.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/KeyState.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/NameHistory.h"
#include "hud/HudMenu.h"
#include "hud/HudRoot.h"
#include "net/GameControl.h"
#include "social/KeboVorel.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CTalkNameWndQ, CCtrlWindowS)
WindowClassState CTalkNameWndQ::s_classState{5, -25, 86, true, 0, 0};

namespace {

constexpr int kPageButtons[2] = {340, 341};
constexpr int kScrollTrack = 338;
constexpr int kMessengerMark = 3150;
constexpr DWORD kHoverBar = 0x80FFFFFF;
constexpr int kMaxTargetBytes = 256;

}  // namespace

CTalkNameWndQ::CTalkNameWndQ() {
  m_nPageCount = 2;
  m_bSkinIgnoresPage = 1;
}

CTalkNameWndQ::~CTalkNameWndQ() { RootWndMsg(kNtPopupMenu, 0, 0); }

// Null without own character data, which is why users of m_pList check it first.
CNameHistory* CTalkNameWndQ::RecentList() { return g_pSelfData != nullptr ? &g_pSelfData->m_nameHistories[0] : nullptr; }
CNameHistory* CTalkNameWndQ::BlockList() { return g_pSelfData != nullptr ? &g_pSelfData->m_blockList : nullptr; }

void CTalkNameWndQ::OnCreate() {
  TRACE_SCOPE("CTalkNameWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // The page button turns the pages: a press on a name picks it on either half.
  ClearPageAreas();
  m_pList = m_nCurPage == kBlocked ? BlockList() : RecentList();
  m_pPageButton = new CCtrlButtonS;
  AddControl(m_pPageButton, -1);
  m_pPageButton->Create(this, 0, 0, kPageButtons[m_nCurPage == kBlocked ? 1 : 0], 1);
  // Moved only after Create, because the bottom right corner is worked out from the button's own
  // size.
  m_pPageButton->Move(m_nWidth - m_pPageButton->m_nWidth, m_nHeight - m_pPageButton->m_nHeight);
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_rcCreated.right - 20, 20, 20, m_rcCreated.bottom - 40, kScrollTrack);
  m_pScroll->m_bFocusToParent = 1;
  const int count = m_pList != nullptr ? m_pList->GetCount() : 0;
  m_pScroll->SetRange(count - kRows);
  // The view opens at the end of the list: 14 names give first row 4 and show indexes 4 to 13,
  // while 6 names give 0 and show them all.
  m_nFirstRow = std::max(0, count - kRows);
  m_pScroll->SetPos(m_nFirstRow);
  m_nHovered = count - 1;
}

void CTalkNameWndQ::OnDraw() {
  TRACE_SCOPE("CTalkNameWndQ::OnDraw");
  if (m_pList == nullptr) return;
  const int count = m_pList->GetCount();
  char title[32];
  std::snprintf(title, sizeof title, "%d/%d人", count, kCapacity);
  DrawString(5, 6, title, GamePalette(CTextColor::GetColorIndex(0)), 0, 0, 0, 1);
  // Bits 16 to 23 of the colour value serve as the palette index here.
  const DWORD nameColour = GamePalette(static_cast<BYTE>(CTextColor::GetTextColor(6).dwColor >> 16));
  const int last = std::min(count, m_nFirstRow + kRows);
  for (int index = m_nFirstRow, row = 0; index < last; ++index, ++row) {
    // Row 3 is drawn at 23 + 14 * 3 = 65, whatever index it shows.
    const int y = kTop + kRowHeight * row;
    // The bar takes screen coordinates, hence the window's position is added, and it ends 21
    // pixels before the right edge to stay clear of the scroll bar.
    if (row == m_nHovered) tk::FillRect(kHoverBar, m_nScreenX + 5, m_nScreenY + y, m_nScreenX + m_nWidth - 21,
                                        m_nScreenY + y + kRowHeight);
    const char* name = m_pList->GetName(index);
    const DWORD colour = (m_pList->GetFlags(index) & CNameHistory::kKeepFlag) != 0 ? GamePalette(31) : nameColour;
    DrawString(5, y, name, colour, 0, 0, 0, 1);
    if (m_pList->GetUIN(index) != 0)
      DrawTextureByNum(STRLEN(name, 1) + 9, y, kMessengerMark, tk::kInterfacePackage, 0xFFFFFFFF);
  }
}

bool CTalkNameWndQ::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CTalkNameWndQ::OnMouseMove");
  m_nHovered = -1;
  // The test against kTop must come before the division, which rounds towards zero: y = 15 would
  // give -8 / 14 = 0 and mark the first row from within the title. With y = 50 the row is 27 / 14
  // = 1.
  if (x > 5 && x < m_nWidth - 5 && m_pList != nullptr && y >= kTop) {
    const int row = (y - kTop) / kRowHeight;
    if (row < m_pList->GetCount()) m_nHovered = row;
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CTalkNameWndQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CTalkNameWndQ::OnLeftButtonUp");
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  // A click on the block list chooses no target, but kCmdList still goes to the root on both
  // pages.
  if (m_nCurPage == kRecent) SendName();
  RootWndMsg(kCmdList, 0, 0);
  return handled;
}

bool CTalkNameWndQ::OnKeyDown(int high, WPARAM first) {
  TRACE_SCOPE("CTalkNameWndQ::OnKeyDown");
  // With a modifier key held, or without a list, the base window gets the key.
  if (IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU) || m_pList == nullptr)
    return CCtrlWindowS::OnKeyDown(high, first);
  switch (first) {
    case VK_RETURN:
      SendName();
      RootWndMsg(kCmdList, 0, 0);
      return true;
    case VK_ESCAPE:
      RootWndMsg(kCmdList, 0, 0);
      return false;
    case VK_UP:
      m_nHovered = std::max(0, m_nHovered - 1);
      return true;
    case VK_DOWN:
      // On an empty list this gives -1 and the up key gives 0; SendName refuses both, as no row is
      // shown.
      m_nHovered = std::min(m_pList->GetCount() - 1, m_nHovered + 1);
      return true;
    default:
      return CCtrlWindowS::OnKeyDown(high, first);
  }
}

bool CTalkNameWndQ::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CTalkNameWndQ::OnRightButtonUp");
  const bool handled = CCtrlWindowS::OnRightButtonUp(x, y);
  if (m_pList == nullptr || m_nHovered < 0 || m_nHovered >= m_pList->GetCount()) return handled;
  const int index = m_nFirstRow + m_nHovered;
  // The list index, not the visible row, travels in the item's pointer value; no object stands
  // behind it, so it must not be dereferenced. Msg reads it back as a number.
  void* object = reinterpret_cast<void*>(static_cast<LPARAM>(index));
  std::vector<MenuItem> items;
  if (m_nCurPage == kRecent) {
    // Only a recent name with no UIN and no flags can be blocked; for others the menu is opened
    // with no items.
    if (m_pList->GetUIN(index) == 0 && m_pList->GetFlags(index) == 0)
      items.push_back(HudMenuItem(kCmdBlock, 0, object, "入黑名单"));
  } else {
    items.push_back(HudMenuItem(kCmdBlock, 1, object, "恢复"));
    items.push_back(HudMenuItem(kCmdBlock, 2, object, "删除"));
  }
  OpenHudMenu(items, 0);
  return handled;
}

bool CTalkNameWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTalkNameWndQ::Msg");
  if (code == kNtClicked && m_pPageButton != nullptr && ParamCtrl(second) == m_pPageButton) {
    SwitchToPage((m_nCurPage + 1) % 2);
    return true;
  }
  if (code == kNtScrollPos && m_pScroll != nullptr && ParamCtrl(second) == m_pScroll) {
    m_nFirstRow = static_cast<int>(first);
    return true;
  }
  if (code == kCmdBlock) {
    ChangeLists(static_cast<int>(first), static_cast<int>(second));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Action 0 moves a recent name to the block list, 1 moves a blocked name back, and 2 only deletes
// it. The index refers to the list the name leaves and is checked again here, because the list may
// have changed since the menu opened.
void CTalkNameWndQ::ChangeLists(int action, int index) {
  TRACE_SCOPE("CTalkNameWndQ::ChangeLists");
  CNameHistory* recent = RecentList();
  CNameHistory* blocked = BlockList();
  if (recent == nullptr || blocked == nullptr) return;
  bool changed = false;
  if (action == 0 && index >= 0 && index < recent->GetCount()) {
    // The name is copied first, so that it does not depend on an entry about to be removed.
    const std::string name = recent->GetName(index);
    changed = blocked->PushName(name.c_str(), 0, 0, 0);
    recent->RemoveName(name.c_str());
  } else if ((action == 1 || action == 2) && index >= 0 && index < blocked->GetCount()) {
    const std::string name = blocked->GetName(index);
    if (action == 1) recent->PushName(name.c_str(), 0, 0, 0);
    changed = blocked->RemoveName(name.c_str());
  } else {
    return;
  }
  RefreshScroll();
  if (changed && g_pGameControl != nullptr) g_pGameControl->SEND_Block_List();
}

// Steps the view back one row, since an entry has gone: with 15 names and first row 5, removing
// one gives range 4 and first row 4. At the top it stays at 0.
void CTalkNameWndQ::RefreshScroll() {
  const int count = m_pList != nullptr ? m_pList->GetCount() : 0;
  if (m_pScroll != nullptr) m_pScroll->SetRange(count - kRows);
  m_nFirstRow = std::max(0, m_nFirstRow - 1);
}

void CTalkNameWndQ::SendName() {
  TRACE_SCOPE("CTalkNameWndQ::SendName");
  if (m_pList == nullptr || g_pClientData == nullptr) return;
  const int shown = std::min(m_pList->GetCount(), kRows);
  if (m_nHovered < 0 || m_nHovered >= shown) return;
  const int index = m_nFirstRow + m_nHovered;
  const char* name = m_pList->GetName(index);
  if (name == nullptr) return;
  // The target is cut to what GbkFitLength allows within 256 bytes.
  const std::string target(name, GbkFitLength(name, kMaxTargetBytes));
  // A refused name ends the work here, so neither the whisper target nor the root hears of it.
  if (!g_pClientData->m_talkMgr.SetPrivateName(target.c_str())) return;
  const unsigned long long messenger = m_pList->GetUIN(index);
  if (messenger != 0) g_KeboVorel.SetWhisperTarget(messenger);
  RootWndMsg(kCmdTarget, messenger != 0 ? 1 : 0, 0);
}
