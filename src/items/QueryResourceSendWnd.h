// The item services of one slot (package 24): the player puts an item in, perhaps types a
// text, and confirms. The service is fixed when the window is built: a recipe query by item
// or by name, repair, curse removal, renaming equipment, a congratulation gift to the current
// NPC, and the confirmations of an item-mall purchase, a gift purchase and a quick purchase.
// One service window is open at a time; each kind is opened and closed by its root command.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class CGoodRecord;

class CQueryResourceSendWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CQueryResourceSendWnd);
  DECLARE_WINDOWS_STATE();

 public:
  enum Kind : int {
    kQuery = 0,
    kRepair = 1,
    kUncurse = 2,
    kRename = 3,
    kGift = 4,
    kBuyCart = 5,
    kGiftCart = 6,
    kQuickBuy = 7,
  };
  static constexpr int kKinds = 8;
  // The root command of each kind: it opens the window and the window closes itself with it.
  static constexpr int kCommands[kKinds] = {838, 886, 901, 902, 903, 917, 917, 917};
  static constexpr int kRenameAnswer = 3115;
  static constexpr int kPackSlot = 24;
  static constexpr int kPackCart = 13;
  // How long kinds 1 to 4 keep the input focus after they open.
  static constexpr DWORD kFocusHoldMs = 200;

  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);
  explicit CQueryResourceSendWnd(int kind = kQuery);

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // The root's value for the window: for kinds 1 to 3 the service item the player used.
  void SetParam(LPARAM param) { m_dwParam = static_cast<DWORD>(param); }
  // The item in the slot goes back where it came from; the cart's copy is only removed.
  void ReturnItem();

  void OnOK();
  void OnEx();
  void OnQuickBuy();
  void CheckGiftAndSend();

  int GetKind() const { return m_nKind; }
  DWORD GetParam() const { return m_dwParam; }
  bool IsConfirmed() const { return m_bConfirmed; }
  bool HasTicket() const { return m_bTicket; }
  // The price the confirmation shows (kinds 5 to 7): the cart's total, coupon taken off.
  DWORD GetShownPrice() const;
  CCtrlGoodIcon* GetSlot() const { return m_pSlot; }
  CCtrlEdit* GetInput() const { return m_pInput; }
  CCtrlEdit* GetWords() const { return m_pWords; }
  CCtrlMultiEdit* GetGreeting() const { return m_pGreeting; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  CCtrlButtonS* GetExButton() const { return m_pEx; }
  static DWORD GetNpcId() { return s_dwNpcId; }

 private:
  bool IsCartKind() const { return m_nKind >= kBuyCart; }
  const CGoodRecord& SlotGood() const;
  CCtrlEdit* AddInput(int y, int width, int maxLength, const char* tip);
  void ShowCartCopy();
  void FindTicket();
  void SendGift();
  void OnRenameAnswer();
  // False (with the alert, and the window closed) when the player lacks the point coupons.
  bool CheckCoupons();
  void DrawTitle();
  void DrawCartGood();
  void DrawBoxed(int x, int y, int width, int height, const char* text);

  static DWORD s_dwNpcId;

  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlEdit* m_pInput = nullptr;
  CCtrlEdit* m_pWords = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pEx = nullptr;
  int m_nKind = kQuery;
  DWORD m_dwCreateTime = 0;
  DWORD m_dwParam = 0;
  CCtrlMultiEdit* m_pGreeting = nullptr;
  bool m_bConfirmed = false;
  bool m_bTicket = false;
  DWORD m_dwCartPrice = 0;
  std::string m_strTicketName;
};
