// The lower panel of the selection screen: create, recover, delete and quit. Its buttons
// start disabled (quit excepted) until the character list arrives.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;

class CCharPanelQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCharPanelQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 21;
  static constexpr int kFadeStep = 4;

  CCharPanelQ();
  ~CCharPanelQ() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnSetFocus() override {}
  void SetBtEnable(bool on);

  CCtrlButtonS* m_pCreateBtn = nullptr;
  CCtrlButtonS* m_pRecoverBtn = nullptr;
  CCtrlButtonS* m_pDeleteBtn = nullptr;
  CCtrlButtonS* m_pQuitBtn = nullptr;
};

// Enables or disables a control only when its state differs.
void SetEnableIfChanged(CControl* control, bool on);
