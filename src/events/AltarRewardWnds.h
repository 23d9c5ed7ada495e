// The altar reward of the volcano island: the reward window (4425) ranks the party by EXP,
// shows the chooser and ten wizard's bags; the chooser has 30 seconds to pick an unopened bag
// (or the client picks one at random), the lucky-clover window (4426) asks whether to open it
// with a clover, and three seconds later the choice goes to the server (request 840).
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"
#include "world/ShowPlayer.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;
class CVolcanoIslandMgr;

// The random bag: from start = rand() % 10 the tries start, start + 1, + 3, + 6 ... (modulo
// 10); the first try whose bag is unopened wins. When all ten hit opened bags the first
// unopened bag is taken; 0 when every bag is open.
int PickRandomBag(const CVolcanoIslandMgr& island, int start);

class CAltarGetRewardWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CAltarGetRewardWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4425;
  static constexpr int kRows = 10;
  static constexpr DWORD kChoiceTime = 30000;
  static constexpr DWORD kCountTime = 3000;

  CAltarGetRewardWnd();
  ~CAltarGetRewardWnd() override;

  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // The bag (1-10) whose rectangle holds the window point, 0 for none.
  static int BagAt(int x, int y);
  bool IsPickingEnabled() const { return m_bPicking; }
  bool IsPicked() const { return m_bPicked; }

 private:
  bool OwnIsChooser() const;
  void DrawChoiceCountDown();
  void DrawBagCountDown();
  void DrawRanking();
  void DrawRewards();

  CShowPlayer m_avatar;
  LooksRecord m_looks{};
  CFrameAnim m_anims[2];
  std::string m_strCaptured;
  DWORD m_dwOpened;
  DWORD m_dwTimeOut = kChoiceTime;
  int m_nLastSecond[2] = {-1, -1};
  bool m_bPicking = false;
  bool m_bPicked = false;
  bool m_bAnimating = false;
  bool m_bClosing = false;
  CCtrlTemplateIcon* m_pIcons[3] = {};
};

class CUseLuckyWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CUseLuckyWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4426;
  static constexpr int kClover = 2398;

  CUseLuckyWnd();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pPlain = nullptr;
  const std::string& GetNote() const { return m_strNote; }

 private:
  std::string m_strMain;
  std::string m_strNote;
  DWORD m_dwOpened;
};
