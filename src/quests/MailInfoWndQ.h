// The prize mailing form (root commands 883 and 834 word 1): the player puts an item that
// stands for a real-world prize into the prize slot and gives the postal details. OK checks the
// details, asks for a confirmation (box answer 3107) and then sends the prize id and the
// details as one NUL-separated text (request 1120). The prize item is out of its package while
// the form holds it and goes back when the form closes or another prize replaces it.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;

class CMailInfoWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMailInfoWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  // The box answer of the checks: word 0 after an alert, word 1 when the player confirmed.
  static constexpr int kCmdConfirm = 3107;
  static constexpr std::size_t kMaxAnswer = 1000;

  ~CMailInfoWndQ() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // Puts the good of the icon into the prize slot; the prize held so far goes back first.
  void SetAppendItem(CCtrlGoodIcon* icon);
  // The message of the last failing check, or null when the details pass.
  const char* CheckBlank() const;
  void OnOK();
  void OnCancel();
  std::string BuildAnswer() const;

  CCtrlEdit* GetName() const { return m_pName; }
  CCtrlEdit* GetMobile() const { return m_pMobile; }
  CCtrlEdit* GetPhone() const { return m_pPhone; }
  CCtrlEdit* GetEmail() const { return m_pEmail; }
  CCtrlEdit* GetPostcode() const { return m_pPostcode; }
  CCtrlMultiEdit* GetAddress() const { return m_pAddress; }
  CCtrlGoodIcon* GetPrizeSlot() const { return m_pPrize; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  void Submit();
  DWORD PrizeId() const;

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CCtrlEdit* m_pMobile = nullptr;
  CCtrlEdit* m_pPhone = nullptr;
  CCtrlEdit* m_pEmail = nullptr;
  CCtrlEdit* m_pPostcode = nullptr;
  CCtrlMultiEdit* m_pAddress = nullptr;
  CCtrlGoodIcon* m_pPrize = nullptr;
};
