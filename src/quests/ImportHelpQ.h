// The important-help page: takes the first waiting imported help off the list and shows one of
// its pages in a script box, with a "next" button while an urgent help waits behind it; it
// stands beside the HUD window a help is about. The help alarm window is the HUD's child that
// carries the alarm buttons' logic. Root command 824 drives both.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScriptBox;
class CImportHelpMgr;

class CImportHelpQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CImportHelpQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 64;
  static constexpr int kCmd = 824;
  static constexpr int kNextButtonType = 602;

  ~CImportHelpQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // The open important-help window, null while none exists.
  static CImportHelpQ* GetOpen() { return s_pOpen; }
  CCtrlScriptBox* GetScriptBox() const { return m_pScriptBox; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }

 private:
  void PlaceBesideHud(int part1, int part2);
  void UpdateNextButton();

  int m_nNextKind = 0;
  CCtrlScriptBox* m_pScriptBox = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  static CImportHelpQ* s_pOpen;
};

// The help alarm: a child of the HUD made at start-up. Nothing in the client places alarm
// buttons on it; it takes the help alarm's command (824 with 1).
class CHelpAlarmWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CHelpAlarmWnd);
  DECLARE_WINDOWS_STATE();

 public:
  bool Msg(int code, WPARAM first, LPARAM second) override;
};

// The client data's imported help, or null without it.
CImportHelpMgr* ImportHelps();
