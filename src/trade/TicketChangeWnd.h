// The prize-ticket exchange window (auto window 4381): the player puts a ticket into the slot,
// the window asks the server which prizes it buys, shows up to twelve of them, and sends the
// exchange for the picked one. The ticket waits in the client good buffer while it lies in
// the slot and goes back to its pack when the window closes.
#pragma once

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlTemplateIcon;

class CTicketChangeWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CTicketChangeWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 232;
  static constexpr int kPrizeIcons = 12;
  static constexpr int kTicketPut = 6;
  static constexpr int kShowPrizes = 7;
  static constexpr int kTicketBack = 8;

  CTicketChangeWnd();
  ~CTicketChangeWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // Takes the buffered good's id as the ticket; with ask, asks for its prizes and gives the
  // ticket back to its pack (the answer puts it in again).
  void UpdateTicketId(bool ask);
  void UpdateItem();
  void OnOk();

  DWORD GetTicketId() const { return m_dwTicketId; }
  WORD GetSelected() const { return m_wSelected; }
  CCtrlTemplateIcon* GetPrizeIcon(int i) const { return i >= 0 && i < kPrizeIcons ? m_pPrizes[i] : nullptr; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void SelectPrize(CControl* icon);
  void FollowTicket();

  DWORD m_dwTicketId = 0;
  WORD m_wSelected = 0;
  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlTemplateIcon* m_pPrizes[kPrizeIcons] = {};
};
