// What the restaurant hands the rest of the client at start-up: its three item packs to the
// item icons, its log-out step to the game-data reset, and the answers of the two edit boxes
// that rename an employee (1628) or the restaurant (1629).
#include <cstring>

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "items/CtrlGoodIcon.h"
#include "items/PackSource.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantServices.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantUi.h"

using restaurant_ui::Equip;

namespace {

constexpr std::size_t kMaxRestaurantName = 14;

PackSource Pack(CGoodRecord* (*head)(), int size) {
  PackSource source;
  source.head = head;
  source.size = [size] { return size; };
  return source;
}

// Box 1628: the new name of the employee the box was opened for (its word).
void RenameEmployee(CMainWnd&, const BoxAnswer& answer) {
  TRACE_SCOPE("RenameEmployee");
  if (answer.input == nullptr || answer.input[0] == '\0') return;
  RestaurantRequest(10, 5, 0, static_cast<std::int32_t>(answer.word), answer.input);
}

// Box 1629: the restaurant's new name, at most 14 bytes.
void RenameRestaurant(CMainWnd&, const BoxAnswer& answer) {
  TRACE_SCOPE("RenameRestaurant");
  if (answer.input == nullptr || answer.input[0] == '\0') return;
  if (std::strlen(answer.input) > kMaxRestaurantName) {
    g_MsgBoxMgr.PopSimpleAlert("餐厅名字太长!", 0, 0, nullptr, false);
    return;
  }
  RestaurantRequest(14, 0, 0, 0, answer.input);
}

constexpr BoxAnswerEntry kRenameAnswers[] = {
    {1628, BoxAnswerKind::kQueued, RenameEmployee},
    {1629, BoxAnswerKind::kQueued, RenameRestaurant},
};

// Leaving the game world: the restaurant state and the employees' equipment go.
void LeaveRestaurant() {
  g_RestaurantData.Clear();
  Equip().Clear();
}
const DataStep kLeaveRestaurant{DataStage::LeaveGame, 41, LeaveRestaurant};

}  // namespace

void InstallRestaurantServices() {
  TRACE_SCOPE("InstallRestaurantServices");
  EnterBoxAnswers(kRenameAnswers);
  CCtrlGoodIcon::SetPackSource(CCtrlGoodIcon::kPackRestaurantStore,
                               Pack([] { return Equip().GetCells(); }, CRestaurantEmloyeeEquipMgr::kCells));
  CCtrlGoodIcon::SetPackSource(CCtrlGoodIcon::kPackEmployeeEquip,
                               Pack([] { return Equip().GetEmployeeEquipHead(); },
                                    CRestaurantEmloyeeEquipMgr::kDecorationSlots));
  CCtrlGoodIcon::SetPackSource(CCtrlGoodIcon::kPackKitchenware,
                               Pack([] { return Equip().GetEmployeeChujuHead(); },
                                    CRestaurantEmloyeeEquipMgr::kKitchenwareSlots));
}
