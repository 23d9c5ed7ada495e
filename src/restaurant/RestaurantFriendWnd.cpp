/*
 * Shows one of three visit lists and sends the player to a restaurant chosen by double-click or
 * typed name. The entries live in the shared restaurant data: picking a tab requests its list, and
 * a notice from the root window then resizes the scroll range. Rows are rebuilt from that data for
 * each draw, and the scroll bar's position decides the first one shown. Pointer moves record the
 * hovered row, which the double-click depends on.
 */
#include "restaurant/RestaurantFriendWnd.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantFriendWnd, CRestaurantContainer)

int CRestaurantFriendWnd::s_nTab = 0;

namespace {

constexpr int kGuideKey = 21;
constexpr BYTE kDirtyFlag = 1;
// An entry starts with a name field of this many bytes; the byte right after it, index 16, is the
// dirty-dish flag.
constexpr std::size_t kFriendNameWidth = 16;
constexpr int kListNotice = 118;
constexpr int kListReply = 31;

}  // namespace

// The tab is static, so a reopened window starts on the list last chosen. The scroll bar begins
// with range 0 and is adjusted at the end from the entries already held, then again when the reply
// to the request arrives.
void CRestaurantFriendWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantFriendWnd::OnCreate");
  SetPageSkin(kSkin, 0);
  SetCloseButton(m_nWidth - 16, 7, 455);
  m_list.m_nFirst = 0;
  m_list.m_nHover = -1;
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 4, 5, 846, 3, s_nTab, 65, false);
  AddButton(189, 30, &m_pVisit, 844, true, true, nullptr);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - 25, 58, 20, 215, kScrollBarSkin);
  m_pScroll->SetRange(0);
  SetBotton(m_pScroll, false, false);
  m_pEdit = new CCtrlEdit();
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kWhite, 0, 20, 33, 150, 14);
  m_pEdit->SetMaxLen(kNameBytes);
  m_pEdit->m_nRestaurantGuideAim = kGuideKey;
  if (m_pParent != nullptr) Move(m_pParent->m_nWidth - m_nWidth - 10, m_pParent->m_nHeight - m_nHeight - 73);
  g_RestaurantData.RequestFriendList(s_nTab);
  UpdateScroll();
}

// Converts the wire entries to display rows; a null marker stands for a restaurant without dirty
// dishes.
std::vector<CVisitListView::Row> CRestaurantFriendWnd::Rows() const {
  std::vector<CVisitListView::Row> rows;
  for (const FriendRestaurantEntry& entry : g_RestaurantData.m_friends)
    rows.push_back({WireText(entry.data(), kFriendNameWidth), entry[kFriendNameWidth] == kDirtyFlag ? "（脏盘子）" : nullptr});
  return rows;
}

// Ignores anything outside tabs 0 to 2. Scroll and hover are reset before the request, so a
// position from the old list is not carried into the new one.
void CRestaurantFriendWnd::SelectTab(int tab) {
  TRACE_SCOPE("CRestaurantFriendWnd::SelectTab");
  if (tab < 0 || tab > 2) return;
  s_nTab = tab;
  if (m_pScroll != nullptr) {
    m_pScroll->SetRange(0);
    SetBotton(m_pScroll, false, false);
  }
  m_list.m_nFirst = 0;
  m_list.m_nHover = -1;
  g_RestaurantData.RequestFriendList(tab);
  UpdateScroll();
}

void CRestaurantFriendWnd::UpdateScroll() {
  const int range = CVisitListView::ScrollRange(static_cast<int>(g_RestaurantData.m_friends.size()));
  if (m_pScroll == nullptr) return;
  m_pScroll->SetRange(range);
  SetBotton(m_pScroll, range > 0, range > 0);
  // The new range may have changed the bar's position, so the first row is read back from it.
  SyncScroll();
}

void CRestaurantFriendWnd::SyncScroll() {
  if (m_pScroll != nullptr) m_list.m_nFirst = m_pScroll->GetPos();
}

void CRestaurantFriendWnd::OnSetFocus() {
  if (m_pEdit != nullptr) m_pEdit->SetFocus();
}

// Returns false and leaves the window open when no row is under the pointer.
bool CRestaurantFriendWnd::VisitSelected() {
  TRACE_SCOPE("CRestaurantFriendWnd::VisitSelected");
  const int index = m_list.HoveredIndex(static_cast<int>(g_RestaurantData.m_friends.size()));
  if (index < 0) return false;
  const std::string name = WireText(g_RestaurantData.m_friends[static_cast<std::size_t>(index)].data(), kFriendNameWidth);
  g_RestaurantData.SendVisit(name.c_str());
  OnCloseButton();
  return true;
}

// Length is counted in bytes: "abc" has 3 and puts the focus back in the edit, "abcd" has 4 and is
// sent. A missing edit counts as an empty name.
void CRestaurantFriendWnd::VisitByName() {
  TRACE_SCOPE("CRestaurantFriendWnd::VisitByName");
  const char* text = m_pEdit != nullptr ? m_pEdit->GetText() : nullptr;
  const std::string name = text != nullptr ? CutText(text, kNameBytes) : std::string();
  if (name.size() < kShortestName) {
    if (m_pEdit != nullptr) m_pEdit->SetFocus();
    return;
  }
  g_RestaurantData.SendVisit(name.c_str());
  OnCloseButton();
}

// Runs on each change of the edit. The key check keeps typing from advancing guide steps that
// belong to other controls.
void CRestaurantFriendWnd::OnRestaurantNewbie() {
  if (g_RestaurantGuide.GetCurStep() != nullptr && g_RestaurantGuide.GetKey() == kGuideKey) g_RestaurantGuide.NextStep();
}

// Called with every draw, so the tip follows the list even when its rows change under a resting
// pointer.
void CRestaurantFriendWnd::ShowLineTip() {
  const bool onRow = m_list.HoveredIndex(static_cast<int>(g_RestaurantData.m_friends.size())) >= 0;
  SetTips(onRow ? "双击可直接进入其餐厅" : nullptr);
}

bool CRestaurantFriendWnd::OnMouseMove(int x, int y) {
  // A negative hover means no row; VisitSelected works from this value, so it must be current
  // before a double-click.
  m_list.m_nHover = m_list.HitRow(x, y, static_cast<int>(g_RestaurantData.m_friends.size()));
  SetTips(m_list.m_nHover >= 0 ? "双击可直接进入餐厅" : nullptr);
  return CRestaurantContainer::OnMouseMove(x, y);
}

bool CRestaurantFriendWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantFriendWnd::Msg");
  CControl* sender = ParamCtrl(second);
  switch (code) {
    // The low word is taken as signed to keep the direction: 0xFF88 becomes -120.
    case kEvWheel:
      // Only a wheel turned on the scroll bar scrolls the list; elsewhere over the window it is
      // swallowed.
      if (m_pScroll != nullptr && m_pRootWnd != nullptr &&
          ControlAt(m_pRootWnd->m_nPointerX, m_pRootWnd->m_nPointerY) == m_pScroll)
        m_pScroll->OnWheel(static_cast<SHORT>(first & 0xFFFF));
      return true;
    case kEvLButtonDClick:
      // The result is not used: the base class receives the double-click whether or not a row was
      // hit.
      VisitSelected();
      break;
    case kNtClicked:
      if (sender != nullptr && sender == m_pTabs) {
        SelectTab(m_pTabs->m_nSelected);
        return true;
      }
      if (sender != nullptr && sender == m_pVisit) {
        VisitByName();
        return true;
      }
      break;
    case kNtEditEnter: VisitByName(); return true;
    case kNtScrollPos:
      if (sender != nullptr && sender == m_pScroll) {
        SyncScroll();
        return true;
      }
      break;
    case kNtEditChanged: OnRestaurantNewbie(); return true;
    case kRestaurantWndCmd:
      // Both numbers must match; other notices under this command go to the base class.
      if (first == kListNotice && second == kListReply) {
        UpdateScroll();
        return true;
      }
      break;
    default: break;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CRestaurantFriendWnd::OnDraw() {
  m_list.Draw(*this, Rows(), s_nTab);
  ShowLineTip();
}
