// The answers of the boxes that act on a good: dropping the good on the mouse once the player
// confirms it (furniture loses its effects on the ground), the drop alert, putting an amount
// of money into a bag good, and the confirmed cast of a pet skill.
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/GoodInFlight.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "net/GameControl.h"
#include "items/Wiring.h"

namespace {

constexpr int kBoxDropFurniture = 1577;
constexpr int kBoxDropAlert = 1578;
constexpr int kBoxPutMoney = 1607;
// The drop alert's word: 0 puts the dragged goods back, 1 drops the good on the mouse.
constexpr WPARAM kDropAlertReturn = 0;
constexpr WPARAM kDropAlertDrop = 1;
constexpr int kDraggedGoods = 0;
// The kind of good the root window's own box drops.
constexpr DWORD kRootDropKind = 250;

void DropConfirmed(CMainWnd&, const BoxAnswer&) { CGoodInFlight::DropMouseGood(); }

void DropConfirmedByRoot(CMainWnd&, const BoxAnswer&) {
  if (CCtrlGoodIcon::Mouse().good.Wire().kind == kRootDropKind) CGoodInFlight::DropMouseGood();
}

void DropAlertByRoot(CMainWnd& root, const BoxAnswer& answer) {
  SwitchDropAlertOffIfTicked(root, answer);
  CGoodInFlight::DropMouseGood();
}

void DropAlert(CMainWnd& root, const BoxAnswer& answer) {
  SwitchDropAlertOffIfTicked(root, answer);
  if (answer.word == kDropAlertReturn) CCtrlGoodIcon::ReturnItems(kDraggedGoods, 0);
  if (answer.word == kDropAlertDrop) CGoodInFlight::DropMouseGood();
}

// The pet skill button that asked for the confirmation casts its skill; a button that has
// left the window tree since gets nothing.
void CastConfirmedPetSkill(CMainWnd& root, const BoxAnswer& answer) {
  CControl* sender = root.FindDescendant(answer.param);
  if (sender != nullptr && sender->IsKindOf(TAGCLASS(CCtrlPetSkillBt))) static_cast<CCtrlPetSkillBt*>(sender)->SendSkill();
}

// The amount typed goes with the use of the bag good whose id the box was asked with. An
// amount that is not positive, or a good that left the bag, sends nothing.
void PutMoney(CMainWnd&, const BoxAnswer& answer) {
  TRACE_SCOPE("PutMoney");
  const DWORD id = static_cast<DWORD>(answer.word);
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  if (id == 0 || answer.number <= 0 || bag == nullptr || g_pGameControl == nullptr) return;
  for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++slot) {
    if (bag[slot].Wire().id != id) continue;
    g_pGameControl->SEND_Use_Item(&bag[slot], CCtrlGoodIcon::kPackWholeBag, slot, CGameControl::kPackUse, 0, 0,
                                  answer.number, 0);
    return;
  }
}

constexpr BoxAnswerEntry kItemBoxAnswers[] = {
    {kBoxDropFurniture, BoxAnswerKind::kRootOk, DropConfirmedByRoot},
    {kBoxDropFurniture, BoxAnswerKind::kQueued, DropConfirmed},
    {kBoxDropAlert, BoxAnswerKind::kRootOk, DropAlertByRoot},
    {kBoxDropAlert, BoxAnswerKind::kQueued, DropAlert},
    {kBoxPutMoney, BoxAnswerKind::kQueued, PutMoney},
    {CCtrlPetSkillBt::kConfirmAnswer, BoxAnswerKind::kRootOk, CastConfirmedPetSkill},
    {CCtrlPetSkillBt::kConfirmAnswer, BoxAnswerKind::kQueued, CastConfirmedPetSkill},
};

}  // namespace

void InstallItemBoxAnswers() { EnterBoxAnswers(kItemBoxAnswers); }
