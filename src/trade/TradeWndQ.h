// The face-to-face trade window: the own offer (pack 11) and the partner's (pack 12) side by
// side, nine goods each, the gold each side puts in, both sides' lock and confirm marks, and
// the 45-second time line that ends an idle trade or one the partner confirmed while the own
// side only locked. Gold can only grow; goods and gold change only while the own side is
// unlocked. The server owns the trade: the window only asks and shows what it reports.
#pragma once

#include <cstdint>
#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;

class CTradeWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTradeWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 48;
  static constexpr int kCmdTradeWnd = 776;
  static constexpr int kCmdShowGold = 3074;
  static constexpr DWORD kTimeLine = 45000;
  static constexpr int kOfferSlots = 9;

  CTradeWndQ();
  ~CTradeWndQ() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickCloseButton() override;

  // The root arms the gold edit once the window is open: from then on leaving it offers gold.
  void SetStarted() { m_bStarted = true; }
  // Offers the gold typed into the edit of the index (0 gold).
  void OnPay(int index);
  // Draws the time line; true when it closed the window.
  bool DrawTimeLine();

  CCtrlButtonS* GetLockButton() const { return m_pLockBtn; }
  CCtrlButtonS* GetTradeButton() const { return m_pTradeBtn; }
  CCtrlButtonS* GetGoldButton() const { return m_pGoldBtn; }
  CCtrlEdit* GetGoldEdit() const { return m_pGoldEdit; }
  CCtrlGoodIcon* GetOwnIcon(int i) const { return i >= 0 && i < kOfferSlots ? m_pOwnIcons[i] : nullptr; }
  CCtrlGoodIcon* GetPartnerIcon(int i) const { return i >= 0 && i < kOfferSlots ? m_pPartnerIcons[i] : nullptr; }

  // The digits of a typed amount as a number; empty reads 0, more than 32 bits is refused.
  static bool ReadAmount(const char* text, std::uint32_t& amount);

 private:
  void ShowGold(std::int64_t amount, int index);
  void CloseTrade();
  void FollowStates();

  CCtrlButtonS* m_pLockBtn = nullptr;
  CCtrlButtonS* m_pTradeBtn = nullptr;
  CCtrlButtonS* m_pGoldBtn = nullptr;
  CCtrlEdit* m_pGoldEdit = nullptr;
  CCtrlGoodIcon* m_pOwnIcons[kOfferSlots] = {};
  CCtrlGoodIcon* m_pPartnerIcons[kOfferSlots] = {};
  bool m_bStarted = false;
  bool m_bClosing = false;
};
