// The strip of buttons in the lower right of the game screen: the quick-bar switch, the crawl
// ranking (with own status bit 5), the level help, the rankings and the help. The level-help
// button shows while an important help is due or a help script exists for the own level and
// class, and flashes while an important help is due.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;

class CLowerRightWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLowerRightWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  enum Command : int {
    kCmdQuickBar = 804,
    kCmdCrawlRanking = 850,
    kCmdImportHelp = 824,
    kCmdRanking = 4437,
    kCmdHelp = 800,
  };
  // The quick-bar switch's button type. Not 451: that is the type of the help button of every
  // window with help, whose looks are a question mark.
  static constexpr int kQuickBarSwitchType = 1830;
  // The level-help key.
  struct HelpKey {
    int kind = 0;
    int sub = 0;
  };

  CLowerRightWndQ();

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  bool OnLeftButtonDown(int, int) override { return false; }

  // The key of the own level and class when no important help is due.
  static HelpKey LevelHelpKey(int level, int classId);
  CCtrlButtonS* GetQuickBarButton() const { return m_pQuickBar; }
  CCtrlButtonS* GetCrawlButton() const { return m_pCrawl; }
  CCtrlButtonS* GetLevelHelpButton() const { return m_pLevelHelp; }
  CCtrlButtonS* GetRankingButton() const { return m_pRanking; }
  CCtrlButtonS* GetHelpButton() const { return m_pHelp; }
  int GetMode() const { return m_wMode; }
  HelpKey GetKey() const { return {m_wKind, m_wSubId}; }

 private:
  CCtrlButtonS* m_pQuickBar = nullptr;
  CCtrlButtonS* m_pRanking = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pLevelHelp = nullptr;
  CCtrlButtonS* m_pCrawl = nullptr;
  WORD m_wKind = 0;
  WORD m_wSubId = 0;
  WORD m_wMode = 0;
};
