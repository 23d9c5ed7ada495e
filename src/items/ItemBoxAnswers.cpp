// The answers of the boxes that act on a good: dropping the good on the mouse once the player
// confirms it (furniture loses its effects on the ground), and putting an amount of money into
// a bag good.
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "net/GameControl.h"

namespace {

constexpr int kBoxDropFurniture = 1577;
constexpr int kBoxPutMoney = 1607;
// The kind of good the root window's own box drops.
constexpr DWORD kRootDropKind = 250;

// The good on the mouse goes to the ground; the mouse lets it go once the request is out (the
// pending move keeps it until the server answers). A refused request leaves it on the mouse.
void DropMouseGood() {
  TRACE_SCOPE("DropMouseGood");
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  if (mouse.state == 0 || g_pGameControl == nullptr) return;
  if (g_pGameControl->SEND_Use_Item(&mouse.good, mouse.srcPack, mouse.srcSlot, CGameControl::kPackGround, 0, 0, 0,
                                    0) < 0)
    return;
  CCtrlGoodIcon::ClearMouse();
}

void DropConfirmed(CMainWnd&, const BoxAnswer&) { DropMouseGood(); }

void DropConfirmedByRoot(CMainWnd&, const BoxAnswer&) {
  if (CCtrlGoodIcon::Mouse().good.Wire().kind == kRootDropKind) DropMouseGood();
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

const EnteredBoxAnswer kAnswers[] = {
    {kBoxDropFurniture, BoxAnswerKind::kRootOk, DropConfirmedByRoot},
    {kBoxDropFurniture, BoxAnswerKind::kQueued, DropConfirmed},
    {kBoxPutMoney, BoxAnswerKind::kQueued, PutMoney},
};

}  // namespace
