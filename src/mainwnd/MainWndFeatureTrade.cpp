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
      {776, WndStage::kInGame, "CTradeWndQ", {}, &CFeatureWndCommands::PlayerTrade},
      {780, WndStage::kInGame, "CNpcWndQ", {}, &CFeatureWndCommands::NpcDialogue},
      // Word 1 toggles the other player's pet; every other word rebuilds it.
      {783, WndStage::kInGame, "COtherPetWndQ", {kReopen, kToggle, kReopen, kReopen}},
      {836, WndStage::kInGame, "CMarketWnd", {}, &CFeatureWndCommands::Market},
      {837, WndStage::kInGame, "CMarketPopWnd", kCloseOrOpen},
      {841, WndStage::kInGame, "CYuanBaoBuyWnd", kCloseOrReopen},
      {842, WndStage::kInGame, "CYuanBaoSaleWnd", kCloseOrReopen},
      {843, WndStage::kInGame, "CShopCreateWndQ", kCloseOrOpen},
      {851, WndStage::kAny, "CSendItemWnd", wndshape::T},
      {865, WndStage::kAny, "CAutoCompositeWnd", {}, &CFeatureWndCommands::AutoComposite},
      {868, WndStage::kAny, "CAutoCompositeConfigWnd", {}, &CFeatureWndCommands::AutoCompositeConfig},
      {876, WndStage::kInGame, "CShoppingMallWnd", {}, &CFeatureWndCommands::ItemMall},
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

void CFeatureWndCommands::EndPlayerTrade() {
  if (!m_root.m_pTradeWnd) return;
  Send(776, 0, 0);
  if (g_pGameControl) g_pGameControl->SEND_Trade_End();
}

// A player trade ends the NPC conversation and the pet sale, closes the NPC trade and the
// mall, and opens the bag beside it.
void CFeatureWndCommands::PlayerTrade(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::PlayerTrade");
  CControl** trade = &m_root.m_pTradeWnd;
  if (wParam == 0) {
    m_root.RemoveStageWindow(trade);
    return;
  }
  if (*trade) return;
  if (IsOpen("CNpcWndQ")) Send(780, 0, reinterpret_cast<LPARAM>(&m_root));
  Send(781, 0, 0);
  Send(876, 0, 0);
  m_root.OpenFixedWnd("CTradeWndQ", trade, 0, true);
  Send(kCmdNewPackWnd, 1, 0);
}

// Closing the market addresses the current NPC again.
void CFeatureWndCommands::Market(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::Market");
  if (wParam != 0) {
    Open("CMarketWnd", true);
    return;
  }
  Close("CMarketWnd");
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Goin(FeatureWndServices().currentNpcId());
}

void CFeatureWndCommands::AutoComposite(WPARAM, LPARAM) {
  if (IsOpen("CAutoCompositeWnd")) {
    Close("CAutoCompositeWnd");
  } else if (!IsOpen("CAutoCompositeConfigWnd")) {
    Open("CAutoCompositeWnd", true);
  }
}

void CFeatureWndCommands::AutoCompositeConfig(WPARAM wParam, LPARAM) {
  if (wParam == 0) {
    Close("CAutoCompositeConfigWnd");
  } else if (!IsOpen("CAutoCompositeWnd")) {
    Open("CAutoCompositeConfigWnd", true);
  }
}

// The item mall: opening it ends a player trade; the mall gets the command after opening.
void CFeatureWndCommands::ItemMall(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::ItemMall");
  constexpr const char* kMall = "CShoppingMallWnd";
  if (wParam == 0 || (wParam == 2 && IsOpen(kMall))) {
    Close(kMall);
    return;
  }
  if (wParam == 1 || wParam == 2) {
    Open(kMall, true);
    EndPlayerTrade();
  }
  m_root.RunWndOp({Slot(kMall), kMall, 0}, kForward, 876, wParam, lParam);
}
