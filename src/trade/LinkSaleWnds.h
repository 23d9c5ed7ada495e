// The linked sale through the trade horn: the sale window (4440) takes one good, a price in
// gold and an advert text; the buy window (4441) shows an advertised good with its price and
// text and confirms the purchase, asking how many of a stack first. The linked-sale request
// reaches no server (it has no message id), so the windows only build its item lists.
#pragma once

#include <string>

#include "gamedata/GoodRecord.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;

// The item list of the sale (operation 0) and of a purchase (operation 2).
std::string LinkSaleOfferBody(DWORD goodId, DWORD price, const std::string& message);
std::string LinkSaleBuyBody(DWORD linkId, WORD count);
// How many of a stack one purchase may take: the stack, cut to what the gold pays for.
int LinkSaleMostCount(int stack, DWORD price, std::int64_t gold);

class CLinkeItemSaleWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CLinkeItemSaleWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 4440;
  CLinkeItemSaleWnd();
  ~CLinkeItemSaleWnd() override;
  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnOk();
  CCtrlEdit* GetPriceEdit() const { return m_pPrice; }
  CCtrlMultiEdit* GetMessageEdit() const { return m_pMessage; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  const std::string& GetSentBody() const { return m_strSent; }

 private:
  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlEdit* m_pPrice = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  std::string m_strSent;
};

class CLinkeItemBuyWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CLinkeItemBuyWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 4441;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnOk();
  CCtrlEdit* GetPriceEdit() const { return m_pPrice; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  CGoodRecord m_good;
  std::string m_strMessage;
  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlEdit* m_pPrice = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
