#include "garden/GardenFriendWnd.h"

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "quests/NewbieGuide.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenFriendWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenFriendWnd, CGardenFriendWnd::kSkin)

int CGardenFriendWnd::s_nTab = 0;

namespace {

constexpr int kListRequests[3] = {11, 31, 32};
constexpr std::size_t kBufferBytes = 127;
constexpr BYTE kLoveLand = 0x2;
constexpr BYTE kRipe = 0x1;

}  // namespace

void CGardenFriendWnd::OnCreate() {
  TRACE_SCOPE("CGardenFriendWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_list.m_nFirst = 0;
  m_list.m_nHover = -1;
  if (m_pParent != nullptr) Move(m_pParent->m_nWidth - m_nWidth - 20, 41);
  SetCloseButton(m_nWidth - 16, 7, 455);
  AddButton(189, 30, &m_pVisit, 844, true, true, nullptr);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 4, 5, 846, 3, s_nTab, 65, false);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - 25, 58, 20, 215, kScrollSkin);
  ShowScroll(0);
  m_pEdit = new CCtrlEdit();
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kWhite, 0, 20, 33, 150, 14);
  m_pEdit->SetMaxLen(kNameBytes);
  m_pEdit->m_nGardenGuideAim = kGuideKey;
  SelectTab(s_nTab);
}

void CGardenFriendWnd::ShowScroll(int range) {
  if (m_pScroll == nullptr) return;
  m_pScroll->SetRange(range);
  m_pScroll->SetShow(range > 0);
  m_pScroll->SetEnable(range > 0);
}

void CGardenFriendWnd::SelectTab(int tab) {
  TRACE_SCOPE("CGardenFriendWnd::SelectTab");
  if (tab < 0 || tab > 2) return;
  s_nTab = tab;
  ShowScroll(0);
  m_list.m_nFirst = 0;
  m_list.m_nHover = -1;
  RequestList();
  ClearList();
}

void CGardenFriendWnd::RequestList() { GardenRequest(static_cast<WORD>(kListRequests[s_nTab])); }

void CGardenFriendWnd::ClearList() { g_GardenMgr.m_friends[s_nTab].clear(); }

int CGardenFriendWnd::Count() const { return static_cast<int>(g_GardenMgr.m_friends[s_nTab].size()); }

void CGardenFriendWnd::UpdateScroll() {
  ShowScroll(CVisitListView::ScrollRange(Count()));
  SyncScroll();
}

void CGardenFriendWnd::SyncScroll() {
  if (m_pScroll != nullptr) m_list.m_nFirst = m_pScroll->GetPos();
}

std::vector<CVisitListView::Row> CGardenFriendWnd::Rows() const {
  std::vector<CVisitListView::Row> rows;
  for (const GardenFriendEntry& entry : g_GardenMgr.m_friends[s_nTab]) {
    const char* marker = (entry.flags & kLoveLand) != 0 ? "（爱心地）" : (entry.flags & kRipe) != 0 ? "（已成熟）" : nullptr;
    rows.push_back({FieldName(reinterpret_cast<const BYTE*>(entry.name), sizeof entry.name), marker});
  }
  return rows;
}

void CGardenFriendWnd::OnDraw() { m_list.Draw(*this, Rows(), s_nTab); }

void CGardenFriendWnd::OnSetFocus() {
  if (m_pEdit != nullptr) m_pEdit->SetFocus();
}

bool CGardenFriendWnd::OnMouseMove(int x, int y) {
  m_list.m_nHover = m_list.HitRow(x, y, Count());
  SetTips(m_list.m_nHover >= 0 ? "双击可直接进入花园" : nullptr);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

void CGardenFriendWnd::Visit(const std::string& name) {
  GardenRequest(kViewGarden, 0, 0, 0, name);
  SendGardenWnd(kTypeVisitPending, 0);
  SendGardenWnd(kTypeCloseFriends, 0);
}

void CGardenFriendWnd::VisitByName() {
  TRACE_SCOPE("CGardenFriendWnd::VisitByName");
  const char* text = m_pEdit != nullptr ? m_pEdit->GetText() : nullptr;
  std::string name = text != nullptr ? text : "";
  name.resize(GbkFitLength(name, kBufferBytes));
  if (name.size() < kShortestName) {
    if (m_pEdit != nullptr) m_pEdit->SetFocus();
    OnGardenNewbie();
    return;
  }
  Visit(name);
}

bool CGardenFriendWnd::VisitSelected() {
  TRACE_SCOPE("CGardenFriendWnd::VisitSelected");
  const int index = m_list.HoveredIndex(Count());
  if (index < 0) return false;
  const GardenFriendEntry& entry = g_GardenMgr.m_friends[s_nTab][static_cast<std::size_t>(index)];
  Visit(FieldName(reinterpret_cast<const BYTE*>(entry.name), sizeof entry.name));
  return true;
}

void CGardenFriendWnd::OnGardenNewbie() {
  if (g_GardenGuide.GetCurStep() != nullptr && g_GardenGuide.GetKey() == kGuideKey) g_GardenGuide.NextStep();
}

bool CGardenFriendWnd::OnLeftButtonDClick(int x, int y) {
  return VisitSelected() || CCtrlWindowSAuto::OnLeftButtonDClick(x, y);
}

void CGardenFriendWnd::OnClickCloseButton() { TellParentClose(*this); }

bool CGardenFriendWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenFriendWnd::Msg");
  const CControl* sender = ParamCtrl(second);
  switch (code) {
    case kListArrived:
      UpdateScroll();
      break;
    case kEvWheel:
      if (m_pScroll != nullptr && m_pScroll->m_bShow != 0) {
        m_pScroll->OnWheel(static_cast<SHORT>(first & 0xFFFF));
        SyncScroll();
      }
      return true;
    case kNtClicked:
      if (sender != nullptr && sender == m_pVisit) {
        VisitByName();
        return true;
      }
      if (sender != nullptr && sender == m_pTabs) {
        SelectTab(m_pTabs->m_nSelected);
        return true;
      }
      break;
    case kNtEditEnter:
      VisitByName();
      return true;
    case kNtScrollPos:
      if (sender != nullptr && sender == m_pScroll) {
        SyncScroll();
        return true;
      }
      break;
    case kNtEditChanged:
      OnGardenNewbie();
      return true;
    default:
      break;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
