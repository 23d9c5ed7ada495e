// The centred notice with a text and an OK button (command 900, which toggles it). OK calls
// the notice's callback when it has one and closes the notice. Once any notice has been drawn
// for more than a second in a run, its draws release the own character's input hold (set
// while the greeting notice is shown).
#pragma once

#include "mainwnd/MainWnd.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

class CHealthNoticeWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CHealthNoticeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kWidth = 404;
  static constexpr int kHeight = 428;
  static constexpr DWORD kHoldReleaseMs = 1000;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // The text goes into the text box; the callback record (may be null) is copied.
  void SetWndData(const char* text, const HealthNoticeCallback* callback);
  const HealthNoticeCallback& GetCallback() const { return m_callback; }
  CCtrlButtonS* GetOkButton() const { return m_pOkButton; }
  CCtrlMultiEdit* GetTextBox() const { return m_pTextBox; }
  // Forgets the first draw's time (a new run).
  static void ResetFirstDraw();

 private:
  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlMultiEdit* m_pTextBox = nullptr;
  HealthNoticeCallback m_callback;
};
