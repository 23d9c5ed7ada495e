// Window commands of the NPC, trade and shop windows.
#include <algorithm>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "ui/WindowSAuto.h"

namespace {

using Row = CFeatureWndCommands::Row;

constexpr WndShape kCloseOrReopen{WndOp::kClose, WndOp::kReopen, WndOp::kReopen, WndOp::kReopen};
constexpr WndShape kCloseOrOpen{WndOp::kClose, WndOp::kOpen, WndOp::kOpen, WndOp::kOpen};

constexpr const char* kNpcWnd = "CNpcWndQ";
constexpr const char* kNpcWnd2 = "CNpcWndQ2";
// The two NPC trade classes share one slot, as do the two pet sale classes.
constexpr const char* kNpcTradeSlot = "npc trade";
constexpr const char* kPetSaleSlot = "pet sale";
constexpr const char* kShopItemSlot = "shop item";
constexpr const char* kMall = "CShoppingMallWnd";
constexpr const char* kWebMall = "CIEShoppingMallWnd";
constexpr int kNpcTradeQKind = 2;
constexpr std::uintptr_t kNpcTradeQParam = 10;

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

std::span<const Row> CFeatureWndCommands::TradeRows() {
  static constexpr Row kRows[] = {
      {776, WndStage::kInGame, "CTradeWndQ", {}, &CFeatureWndCommands::PlayerTrade},
      {780, WndStage::kInGame, kNpcWnd, {}, &CFeatureWndCommands::NpcDialogue},
      {781, WndStage::kInGame, kNpcTradeSlot, {}, &CFeatureWndCommands::NpcTradeByWord},
      {782, WndStage::kInGame, kNpcTradeSlot, {}, &CFeatureWndCommands::NpcTradeByLong},
      // Word 1 toggles the other player's pet; every other word rebuilds it.
      {783, WndStage::kInGame, "COtherPetWndQ", {WndOp::kReopen, WndOp::kToggle, WndOp::kReopen, WndOp::kReopen}},
      {784, WndStage::kInGame, kPetSaleSlot, {}, &CFeatureWndCommands::PetSale},
      {813, WndStage::kInGame, kNpcWnd2, {}, &CFeatureWndCommands::SecondNpcDialogue},
      {836, WndStage::kInGame, "CMarketWnd", {}, &CFeatureWndCommands::Market},
      {837, WndStage::kInGame, "CMarketPopWnd", {}, &CFeatureWndCommands::MarketPop},
      {841, WndStage::kInGame, "CYuanBaoBuyWnd", kCloseOrReopen},
      {842, WndStage::kInGame, "CYuanBaoSaleWnd", kCloseOrReopen},
      {843, WndStage::kInGame, "CShopCreateWndQ", kCloseOrOpen},
      {844, WndStage::kInGame, "CShopListWndQ", {}, &CFeatureWndCommands::ShopList},
      {845, WndStage::kInGame, "CShopBillWnd", {}, &CFeatureWndCommands::ShopBill},
      {846, WndStage::kInGame, kShopItemSlot, {}, &CFeatureWndCommands::ShopItem},
      {848, WndStage::kInGame, "CShopSaleCFMWnd", {}, &CFeatureWndCommands::ShopSaleConfirm},
      {851, WndStage::kAny, "CSendItemWnd", wndshape::T},
      {865, WndStage::kAny, "CAutoCompositeWnd", {}, &CFeatureWndCommands::AutoComposite},
      {868, WndStage::kAny, "CAutoCompositeConfigWnd", {}, &CFeatureWndCommands::AutoCompositeConfig},
      {876, WndStage::kInGame, kMall, {}, &CFeatureWndCommands::ItemMall},
      {896, WndStage::kInGame, "CEmbeddedIEWnd", wndshape::O},
      {897, WndStage::kInGame, kWebMall, {}, &CFeatureWndCommands::WebMall},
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
    if (CControl* window = Open(kNpcWnd, wndopening::kFocused)) FeatureWndCalls().npcReset(window);
    return;
  }
  if (IsOpen(kNpcWnd)) {
    Send(789, 0, 0);
    Send(4470, 0, 0);
    Send(813, 0, 0);
    if (lParam == 1) Send(778, 1, 0);
    Close(kNpcWnd);
    if (wParam == 0) {
      if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(static_cast<DWORD>(TalkNpc()), "@exit");
      TalkRecord().SetNpcId(0);
    }
  }
  if (wParam != 0) return;
  for (int id : {781, 782, 844, 848, 845, 846, 843}) Send(id, 0, 0);
}

// The second NPC dialogue hangs on the first and moves with it.
void CFeatureWndCommands::SecondNpcDialogue(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::SecondNpcDialogue");
  CControl** second = Slot(kNpcWnd2);
  if (wParam == 0 || *second) {
    Detach(*Slot(kNpcWnd), *second);
    Close(kNpcWnd2);
    return;
  }
  CControl* window = Construct(kNpcWnd2, 0);
  if (!window) return;
  if (!Place(second, window, wndopening::kOnTop)) return;
  Attach(*Slot(kNpcWnd), window, 0, 0);
  window->SetFocus();
  FeatureWndCalls().npc2Reset(window);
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
  if (IsOpen(kNpcWnd)) Send(780, 0, reinterpret_cast<LPARAM>(&m_root));
  if (IsOpen(kPetSaleSlot)) Send(784, 0, 0);
  Send(781, 0, 0);
  Send(876, 0, 0);
  if (CControl* window = m_root.OpenFixedWnd("CTradeWndQ", trade, 0, wndopening::kFocused)) FeatureWndCalls().tradeStarted(window);
  OpenCompanion(*trade, kCmdNewPackWnd, 1);
  PlaceBagBeside(*trade);
}

// The bag (or the pet window) that opens beside a trade takes the focus, but the trade the
// player asked for stays above it.
void CFeatureWndCommands::OpenCompanion(CControl* trade, int id, WPARAM wParam) {
  Send(id, wParam, 0);
  if (trade != nullptr && m_root.HasChild(trade)) m_root.BringToTop(trade);
}

// 781 closes on word 0 (and opens with a non-zero long when nothing was open); 782 closes
// on long 0.
void CFeatureWndCommands::NpcTradeByWord(WPARAM wParam, LPARAM lParam) { NpcTrade(781, wParam, lParam); }

void CFeatureWndCommands::NpcTradeByLong(WPARAM wParam, LPARAM lParam) { NpcTrade(782, wParam, lParam); }

void CFeatureWndCommands::CloseNpcTrade() {
  Detach(*Slot(kNpcWnd), *Slot(kNpcTradeSlot));
  Close(kNpcTradeSlot);
}

// The NPC trade window ends the pet service and the pet sale and the player trade; the bag
// (or, for the pet forms of 782, the pet window) opens beside it.
void CFeatureWndCommands::NpcTrade(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::NpcTrade");
  const bool closing = id == 781 ? wParam == 0 : lParam == 0;
  if (closing) {
    const bool wasOpen = IsOpen(kNpcTradeSlot);
    CloseNpcTrade();
    if (id != 781 || wasOpen || lParam == 0) return;
  }
  if (IsOpen(kNpcTradeSlot)) return;
  if (m_root.m_pPetMiscWnd) Send(796, 0, 0);
  Close(kPetSaleSlot);
  EndPlayerTrade();
  const bool quickForm = id == 782 || (static_cast<std::uintptr_t>(lParam) & 0xFFFF) == kNpcTradeQKind;
  const std::uintptr_t param = id == 782 ? static_cast<std::uintptr_t>(wParam)
                               : quickForm ? kNpcTradeQParam
                                           : static_cast<std::uintptr_t>(lParam);
  CControl* trade = OpenIn(Slot(kNpcTradeSlot), quickForm ? "CNpcTradeWndQ" : "CNpcTradeWndS", {param});
  if (id == 782 && (wParam == 4 || wParam == 8)) {
    OpenCompanion(trade, 797, 2);
  } else {
    OpenCompanion(trade, kCmdNewPackWnd, 1);
    PlaceBagBeside(trade);
  }
}

// The pet sale: word 1 sells to the NPC, any other word to another player.
void CFeatureWndCommands::PetSale(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::PetSale");
  Close(kPetSaleSlot);
  if (wParam == 0) return;
  if (m_root.m_pPetMiscWnd) Send(796, 0, 0);
  CloseNpcTrade();
  if (wParam == 1) {
    EndPlayerTrade();
    OpenIn(Slot(kPetSaleSlot), "COPetSaleWndS", {static_cast<std::uintptr_t>(lParam)});
    return;
  }
  const WndParamPair pair{wParam, lParam};
  OpenIn(Slot(kPetSaleSlot), "COtherPetSaleWndQ", {reinterpret_cast<std::uintptr_t>(&pair)});
}

// Closing an open market takes the player back to the dialogue of the NPC whose list it showed
// (0 when none is remembered); the window forgets that NPC as it goes, so it is read first.
// Closing the NPC windows when no market is open (a map change) addresses nobody.
void CFeatureWndCommands::Market(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::Market");
  if (wParam != 0) {
    Open("CMarketWnd", wndopening::kFocused);
    return;
  }
  if (!IsOpen("CMarketWnd")) return;
  const std::int32_t npc = TalkRecord().m_nMarketNpcId;
  Close("CMarketWnd");
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Goin(npc);
}

// The market's purchase window is made for the good given as the long; while one is open
// another purchase waits.
void CFeatureWndCommands::MarketPop(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::MarketPop");
  if (wParam == 0) {
    Close("CMarketPopWnd");
    return;
  }
  if (!IsOpen("CMarketPopWnd")) OpenIn(Slot("CMarketPopWnd"), "CMarketPopWnd", {static_cast<std::uintptr_t>(lParam)});
}

void CFeatureWndCommands::AutoComposite(WPARAM, LPARAM) {
  if (IsOpen("CAutoCompositeWnd")) {
    Close("CAutoCompositeWnd");
  } else if (!IsOpen("CAutoCompositeConfigWnd")) {
    Open("CAutoCompositeWnd", wndopening::kFocused);
  }
}

void CFeatureWndCommands::AutoCompositeConfig(WPARAM wParam, LPARAM) {
  if (wParam == 0) {
    Close("CAutoCompositeConfigWnd");
  } else if (!IsOpen("CAutoCompositeWnd")) {
    Open("CAutoCompositeConfigWnd", wndopening::kFocused);
  }
}

// The item mall: opening it ends a player trade; the mall gets the command after opening.
void CFeatureWndCommands::ItemMall(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::ItemMall");
  if (wParam == 0 || (wParam == 2 && IsOpen(kMall))) {
    Close(kMall);
    return;
  }
  if (wParam == 1 || wParam == 2) {
    Open(kMall, wndopening::kFocused);
    EndPlayerTrade();
  }
  Shape(kMall, WndOp::kForward, 876, wParam, lParam);
}

// The shop windows that take their command once open.
void CFeatureWndCommands::ShopList(WPARAM wParam, LPARAM lParam) { OpenThenForward("CShopListWndQ", 844, wParam, lParam); }

void CFeatureWndCommands::ShopBill(WPARAM wParam, LPARAM lParam) { OpenThenForward("CShopBillWnd", 845, wParam, lParam); }

void CFeatureWndCommands::ShopSaleConfirm(WPARAM wParam, LPARAM lParam) {
  OpenThenForward("CShopSaleCFMWnd", 848, wParam, lParam);
}

void CFeatureWndCommands::OpenThenForward(const char* className, int id, WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) {
    Close(className);
    return;
  }
  Open(className, wndopening::kFocused);
  Shape(className, WndOp::kForward, id, wParam, lParam);
}

// One shop item window at a time: the item list, the operation or the sale.
void CFeatureWndCommands::ShopItem(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::ShopItem");
  constexpr const char* kClasses[] = {"CShopItemWndQ", "CShopOperateWndQ", "CShopSaleWndQ"};
  Close(kShopItemSlot);
  if (wParam >= 1 && wParam <= 3) OpenIn(Slot(kShopItemSlot), kClasses[wParam - 1], {});
}

// The web item mall on the O shape hangs on the item mall while both are open.
void CFeatureWndCommands::WebMall(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::WebMall");
  const WndOp op = wndshape::O.For(wParam);
  CControl* mall = *Slot(kMall);
  if (op == WndOp::kClose || op == WndOp::kToggle) Detach(mall, *Slot(kWebMall));
  const bool wasOpen = IsOpen(kWebMall);
  Shape(kWebMall, op, 897, wParam, lParam);
  CControl* web = *Slot(kWebMall);
  if (web && !wasOpen && mall) Attach(mall, web, 0, 0);
}

// A bag that lies under the trade, itself or a window beside it, moves to the screen's edge on
// the side where the trade leaves more room, at the same height, and the windows beside it take
// their side again; the trade then moves away from that edge as far as the two need to stand
// clear, while it stays on the screen.
void CFeatureWndCommands::PlaceBagBeside(CControl* opened) {
  auto* trade = dynamic_cast<CCtrlWindowS*>(opened);
  CCtrlWindowSAuto* bag = *m_root.FindAutoWndSlot(CMainWnd::PackWndId(kCmdNewPackWnd));
  if (trade == nullptr || bag == nullptr) return;
  const RECT tradeRect{trade->m_nScreenX, trade->m_nScreenY, trade->m_nScreenX + trade->m_nWidth,
                       trade->m_nScreenY + trade->m_nHeight};
  if (!Overlap(bag->BesideGroupRect(), tradeRect)) return;
  const int screen = m_root.m_nWidth;
  const bool tradeOnTheLeft = 2 * trade->m_nScreenX + trade->m_nWidth <= screen;
  bag->MoveDelta((tradeOnTheLeft ? screen - bag->m_nWidth : 0) - bag->m_nScreenX, 0);
  const RECT group = bag->BesideGroupRect();
  int x = tradeOnTheLeft ? std::min<int>(trade->m_nScreenX, group.left - trade->m_nWidth)
                         : std::max<int>(trade->m_nScreenX, group.right);
  x = std::clamp(x, 0, std::max(0, screen - trade->m_nWidth));
  trade->MoveDelta(x - trade->m_nScreenX, 0);
}
