/*
 * Shows the house's recycle list through ten icons and a pager, and asks the server to put pieces
 * back into the bag. Turning a page only renumbers the icons, while a kCmdRemapped message
 * recounts the list first. A button press changes nothing in the list here: the ids go out through
 * SendBackToPackage, and the icons are renumbered at the next remap message.
 */
#include "housing/HouseRecycleWnd.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "housing/DoodadIcon.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"

IMPLEMENT_TAGCLASS(CHouseRecycleWnd, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CHouseRecycleWnd, 216)
IMPLEMENT_TAGCLASS(CHouseTemplateWnd, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CHouseTemplateWnd, 207)

using feature::IsClick;

namespace {

constexpr RECT kPickedPicture{34, 321, 158, 457};

}  // namespace

// The vector's storage is sent as it lies, so three ids make a payload of 12 bytes. An empty
// vector still sends the request, with a null pointer and length 0.
void SendBackToPackage(const std::vector<DWORD>& ids) {
  TRACE_SCOPE("SendBackToPackage");
  if (g_pGameControl == nullptr) return;
  g_pGameControl->SEND_HouseOper(CHouseRecycleWnd::kBackRequest, ids.empty() ? nullptr : ids.data(),
                                 ids.size() * sizeof(DWORD));
}

CHouseRecycleWnd::CHouseRecycleWnd() { m_nWndIndex = kRecycle; }

void CHouseRecycleWnd::OnCreate() {
  TRACE_SCOPE("CHouseRecycleWnd::OnCreate");
  SetAutoTitle("家具回收站");
  CHouseWndBase::OnCreate();
  for (int i = 0; i < kIcons; ++i) {
    auto* icon = new CRepairIcon;
    icon->m_nListType = CHouseMiscMgr::kRecycleList;
    AddControl(icon, -1);
    // Two columns, filled row by row: icon 7 stands at x 44 + 60 = 104 and y 34 + 46 * 3 = 172.
    icon->Create(this, 44 + 60 * (i % 2), 34 + 46 * (i / 2), CRepairIcon::kPack, i);
    m_icons[static_cast<std::size_t>(i)] = icon;
  }
  m_pPrev = CCtrlButtonS::AddTo(this, 32, 281, 97);
  m_pNext = CCtrlButtonS::AddTo(this, 122, 281, 98);
  m_pBack = CCtrlButtonS::AddTo(this, 47, 467, 631);
  m_pBackAll = CCtrlButtonS::AddTo(this, 47, 504, 632);
  Update();
}

void CHouseRecycleWnd::Renumber() {
  // Each icon is told the list entry that belongs to its place on the current page.
  for (int i = 0; i < kIcons; ++i) m_icons[static_cast<std::size_t>(i)]->SetIndex(m_pager.Entry(i));
}

void CHouseRecycleWnd::Update() {
  TRACE_SCOPE("CHouseRecycleWnd::Update");
  m_pager.Count(g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList));
  Renumber();
}

void CHouseRecycleWnd::OnBackToPkg() {
  TRACE_SCOPE("CHouseRecycleWnd::OnBackToPkg");
  if (GetPickId() == 0) {
    g_MsgBoxMgr.PopSimpleAlert("请先选择要回收的家居", 0, 0, nullptr, false);
    return;
  }
  SendBackToPackage({GetPickId()});
}

void CHouseRecycleWnd::OnBackToPkgAll() {
  TRACE_SCOPE("CHouseRecycleWnd::OnBackToPkgAll");
  std::vector<DWORD> ids;
  const int count = g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList);
  for (int i = 0; i < count; ++i) {
    const CGoodRecord* good = g_HouseMiscMgr.GetLocGood(CHouseMiscMgr::kRecycleList, i);
    // Empty entries and ids of 0 are left out, so fewer ids may be sent than the list counts.
    if (good != nullptr && good->Wire().id != 0) ids.push_back(good->Wire().id);
  }
  SendBackToPackage(ids);
}

bool CHouseRecycleWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHouseRecycleWnd::Msg");
  if (code == kId && first == kCmdRemapped) {
    Update();
    return true;
  }
  if (IsClick(code, second, m_pPrev)) {
    if (m_pager.Prev()) Renumber();
    return true;
  }
  if (IsClick(code, second, m_pNext)) {
    if (m_pager.Next()) Renumber();
    return true;
  }
  if (IsClick(code, second, m_pBack)) {
    OnBackToPkg();
    return true;
  }
  if (IsClick(code, second, m_pBackAll)) {
    OnBackToPkgAll();
    return true;
  }
  return CHouseWndBase::Msg(code, first, second);
}

void CHouseRecycleWnd::OnDraw() {
  TRACE_SCOPE("CHouseRecycleWnd::OnDraw");
  CHouseWndBase::OnDraw();
  if (m_pPrev != nullptr && m_pNext != nullptr) m_pager.DrawLabel(*this, *m_pPrev, *m_pNext, kWhite);
  if (GetPickId() == 0) return;
  // The rectangle is kept relative to the window: with the window at (100, 50) the picture fills
  // (134, 371) to (258, 507).
  const RECT area{m_nScreenX + kPickedPicture.left, m_nScreenY + kPickedPicture.top,
                  m_nScreenX + kPickedPicture.right, m_nScreenY + kPickedPicture.bottom};
  g_HouseScene.DrawHouseElementIcon(GetPickElementValue(), area, true);
}
