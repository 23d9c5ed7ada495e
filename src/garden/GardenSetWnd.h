// The garden set-up: page 0 the two steal-card preferences, page 1 the four leave words that
// friends see, page 2 the garden background. A tab click asks the garden window to re-create
// the window on the new page; OK applies the page and closes it.
#pragma once

#include <string>

#include "ui/WindowSAuto.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;

class CGardenSetWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenSetWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 292;
  static constexpr int kLeaveWords = 4;
  static constexpr int kLeaveWordBytes = 52;
  static constexpr int kSetupTextsCmd = 3130;
  enum Page : int { kStealCards = 0, kWords = 1, kBackground = 2 };
  // The background page's choice edit, and the well picture behind it (the skin serves all
  // three pages, so the page draws its well itself).
  static constexpr RECT kBgChoice{109, 160, 109 + 145, 160 + 20};
  static constexpr POINT kBgWellAt{106, 158};
  static constexpr int kBgWell = 7960;
  // What the opener hands over: the page.
  struct Param {
    DWORD page = 0;
  };

  CGardenSetWnd();

  void SetParam(LPARAM param) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void OnOK();
  void SetLeaveWords();
  void GetLeaveWords();
  void OnPopBg();
  void OnSetBg(int choice);

  int GetPage() const { return m_nPage; }
  WORD GetChosenBackground() const { return m_wChosenBg; }
  CCtrlEdit* GetEdit(int i) const { return m_pEdits[i]; }
  CCtrlButtonS* GetCheck(int i) const { return m_pChecks[i]; }
  CChoiceEdit* GetBgChoice() const { return m_pBgChoice; }
  CCtrlButtonS* GetPopBg() const { return m_pPopBg; }
  CCtrlButtonS* GetOk() const { return m_pOk; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }

  // The tip of a background with that many seconds of validity left.
  static std::string BackgroundTip(int seconds, const std::string& tip);

 private:
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlEdit* m_pEdits[kLeaveWords] = {};
  CCtrlButtonS* m_pChecks[2] = {};
  CCtrlButtonS* m_pPopBg = nullptr;
  CChoiceEdit* m_pBgChoice = nullptr;
  int m_nPage = kStealCards;
  Param m_param;
  WORD m_wChosenBg = 0;
};
