/*
 * Offers the buttons that suit the house picked on the map and turns a press into a request
 * through g_pGameControl. The picked house id is read afresh from g_HomeDetailMgr at each step,
 * with 0 meaning no house, so choosing, placing and pressing follow the current selection.
 */
#include "housing/HomeEntryWnd.h"

#include "core/Trace.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseHelpers.h"
#include "items/FeatureWndHelpers.h"
#include "net/GameControl.h"
#include "world/ArcPoints.h"

IMPLEMENT_TAGCLASS(CHomeEntryWnd, CRingMenuWnd)
IMPLEMENT_WINDOWS_STATE(CHomeEntryWnd, 0)

namespace {

constexpr int kSubEnter = 0;
constexpr int kSubRecord = 3;
constexpr int kHomeCentreShiftX = 16;

// A button's enum value is its position here, so the rows must keep the order of Button; kSettings
// holds row 2 although ChooseButtons does not offer it.
const CRingMenuWnd::ButtonDesc kHomeButtons[CHomeEntryWnd::kButtonCount] = {
    {595, "进入小屋", "进入小屋"},
    {597, "详细信息", "详细信息"},
    {596, "设置小屋", "设置小屋"},
    {639, "收回小屋", "收回小屋"},
};

DWORD SelectedHouse() { return g_HomeDetailMgr.GetEntryHouseId(); }

void SendWithHouse(int subCode, DWORD house) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(subCode, &house, sizeof house);
}

}  // namespace

const CRingMenuWnd::ButtonDesc* CHomeEntryWnd::Buttons() const { return kHomeButtons; }

std::vector<int> CHomeEntryWnd::ChooseButtons() {
  const DWORD house = SelectedHouse();
  // Tested before ownership, so that an own house id of 0 could not match an empty selection.
  if (house == 0) return {};
  if (house == housing::OwnHouseId()) return {kEnter, kDetails, kTakeBack};
  return {kEnter};
}

POINT CHomeEntryWnd::Centre() {
  POINT centre = GetObjectScreenPos(SelectedHouse());
  centre.x += kHomeCentreShiftX;
  return centre;
}

void CHomeEntryWnd::OnTool() {
  TRACE_SCOPE("CHomeEntryWnd::OnTool");
  const DWORD house = SelectedHouse();
  if (house != 0) SendWithHouse(kSubRecord, house);
}

void CHomeEntryWnd::OnTakeBack() {
  TRACE_SCOPE("CHomeEntryWnd::OnTakeBack");
  if (SelectedHouse() == 0 || g_pGameControl == nullptr) return;
  // Taking back goes out as a spell with the player's own id; the selected house only decides
  // whether it is sent.
  g_pGameControl->SEND_Player_Attack_Magic(static_cast<std::int32_t>(feature::OwnId()), 0, 0, housing::kHouseSpell);
}

void CHomeEntryWnd::OnButton(int index) {
  TRACE_SCOPE("CHomeEntryWnd::OnButton");
  switch (index) {
    case kEnter: SendWithHouse(kSubEnter, SelectedHouse()); break;
    case kDetails: OnTool(); break;
    case kTakeBack: OnTakeBack(); break;
    default: break;
  }
}
