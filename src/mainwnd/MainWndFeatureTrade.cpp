// Window commands of the NPC, trade, shop, item and pet windows.
#include "core/Trace.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"

namespace {

using enum WndOp;
using Row = CFeatureWndCommands::Row;

constexpr WndShape kCloseOrReopen{kClose, kReopen, kReopen, kReopen};
constexpr WndShape kCloseOrOpen{kClose, kOpen, kOpen, kOpen};
constexpr WndShape kCloseOrFocus{kClose, kFocusOrOpen, kNothing, kNothing};

constexpr WPARAM kWordMinusOne = static_cast<WPARAM>(-1);

}  // namespace

std::span<const Row> CFeatureWndCommands::TradeRows() {
  static constexpr Row kRows[] = {
      {780, WndStage::kInGame, "CNpcWndQ", {}, &CFeatureWndCommands::NpcDialogue},
      {837, WndStage::kInGame, "CMarketPopWnd", kCloseOrOpen},
      {841, WndStage::kInGame, "CYuanBaoBuyWnd", kCloseOrReopen},
      {842, WndStage::kInGame, "CYuanBaoSaleWnd", kCloseOrReopen},
      {843, WndStage::kInGame, "CShopCreateWndQ", kCloseOrOpen},
      {851, WndStage::kAny, "CSendItemWnd", wndshape::T},
      {881, WndStage::kAny, "CPetRenameWnd", kCloseOrFocus},
      {889, WndStage::kInGame, "CSafePackInfoWnd", {kClose, kReopen, kNothing, kNothing}},
      {896, WndStage::kInGame, "CEmbeddedIEWnd", wndshape::O},
      {919, WndStage::kInGame, "CShoppingGiftWnd", wndshape::S},
  };
  return kRows;
}

// The NPC dialogue. Word 0 ends the whole conversation: the server hears "@exit" and every
// NPC-side window closes; word -1 closes the dialogue alone.
void CFeatureWndCommands::NpcDialogue(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::NpcDialogue");
  Send(834, 0, 1);
  Send(874, kWordMinusOne, 0);
  Close("CSendItemWnd");
  if (wParam != 0 && wParam != kWordMinusOne) {
    Open("CNpcWndQ", true);
    return;
  }
  if (IsOpen("CNpcWndQ")) {
    Send(789, 0, 0);
    Send(4470, 0, 0);
    Send(813, 0, 0);
    if (lParam == 1) Send(778, 1, 0);
    Close("CNpcWndQ");
    if (wParam == 0) {
      if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(FeatureWndServices().currentNpcId(), "@exit");
      FeatureWndServices().clearTalkTarget();
    }
  }
  if (wParam != 0) return;
  for (int id : {781, 782, 844, 848, 845, 846, 843}) Send(id, 0, 0);
}
