// The permanent in-game head-up display: a transparent window as large as the screen over the
// world view. It holds the feature buttons of the upper right and their menus, the target's
// health bar with the clock under it, the block of timed bonuses in the upper left with the
// auto-fight reminder, the timed buffs along the right edge, the revive-item counter, the
// nearby actors, the online-award count-down, and (drawn by the world view) the big centre
// count-down and the system hint lines. It owns the assistant tips' rotation and, while the
// help-elf switch is on, the assistant figure with its click, menu and drag.
#pragma once

#include <string>
#include <vector>

#include "hud/Assistant.h"
#include "hud/AutoFightHint.h"
#include "hud/SysHint.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CLoudSpeakerWnd;
class CSimpleCharacter;

class CMonitorWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMonitorWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kButtonSlots = 14;
  enum Button : int {
    kQuickPlay = 1,
    kMall = 6,
    kGuild = 7,
    kGarden = 8,
    kRestaurant = 9,
    kAirHaven = 10,
    kHundredGrid = 12,
    kTreasure = 13,
  };
  // Codes the HUD takes.
  enum Code : int {
    kCmdAssistant = 1312,
    kCmdNotice = 3076,
    kCmdBlessing = 3096,
    kCmdVisitRestaurant = 3097,
    kCmdVisitGarden = 3098,
    kCmdVisitAirHaven = 3099,
    kCmdQuickPlay = 3100,
    kCmdSwitch = 3101,
    kCmdCountDown = 3103,
    kCmdClock = 3104,
    kCmdContractOffline = 3106,
    kCmdGuideStep = 3117,
    kCmdGuildRanking = 3126,
    kCmdGuildFunctions = 3127,
    kCmdGuildEdit = 3128,
  };
  static constexpr DWORD kFreeAlarmPeriod = 1200000;
  static constexpr DWORD kWordsPeriod = 5000;
  static constexpr int kMaxNearby = 20;
  static constexpr int kBuffCount = 154;
  static constexpr std::size_t kAwardBytes = 128;

  CMonitorWndQ();
  ~CMonitorWndQ() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnDrawTop() override;
  void Draw() override;
  // Only the HUD's own controls take the pointer (all of it while the assistant figure is being
  // moved); elsewhere it passes to the world below.
  bool IsInMask(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  // The press and release fall through to the world view, but for the assistant figure, which
  // holds a right press so that its release opens the figure's menu.
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnRightButtonDClick(int, int) override { return false; }
  bool OnMiddleButtonDown(int, int) override { return false; }
  bool OnMiddleButtonUp(int, int) override { return false; }

  // Drawn by the world view after the world, every frame.
  void DrawTimeCount();
  void DrawDynaHint();

  void CallQuickPlayMenu();
  void CallTreasureMenu();
  void CallGuildMenu();
  void DoOpenHundredGrid();
  void DoOpenBag();
  void DoAirHaven();
  void DoGarden();
  void DoRestaurant();
  void SetOnlineAward(const DWORD values[3]);
  // Both display switches again from bits 0 and 1 of the own option flags: 2 when set, else 1.
  void TakeDisplaySwitches();
  int GetDisplaySwitch(int n) const { return n == 0 || n == 1 ? m_nDisplaySwitches[n] : 0; }
  // The garden hint: a value below 5 is kept, any other clears it (0).
  void SetGardenHint(DWORD value) { m_dwGardenHint = value < 5 ? value : 0; }
  DWORD GetGardenHint() const { return m_dwGardenHint; }
  void UpdateAssWords(bool refill);

  // The clock value shown now in milliseconds, or -1 when none.
  long long ClockValue() const;
  void DrawClock(int minutes, int seconds);
  void DrawHpBar(int x, int y);
  // The character whose bar is drawn; clears both targets when none qualifies.
  CSimpleCharacter* FindBarTarget();
  // The timer block's lines; answers the row mask.
  int DrawTimerBlock();
  void DrawBuffList();
  void DrawRebirthDrug();
  void DrawNearbyActors();
  void DrawOnlineAward();
  // The online-award text at a tick, empty while none is shown.
  std::string OnlineAwardText(DWORD now);

  CCtrlButtonS* GetButton(int index) const { return index >= 0 && index < kButtonSlots ? m_pButtons[index] : nullptr; }
  CSysHint& GetSysHint() { return m_sysHint; }
  CAssistant& GetAssistant() { return m_assistant; }
  CAutoFightHint& GetAutoFightHint() { return m_autoFightHint; }
  CLoudSpeakerWnd* GetLoudSpeaker() const { return m_pLoudSpeaker; }
  // The assistant figure: where it stands and the rectangle it was last drawn in (empty while
  // it is not drawn).
  POINT GetAssistantPos() const { return m_ptAssistant; }
  const RECT& GetAssistantRect() const { return m_rcAssistant; }
  bool IsDraggingAssistant() const { return m_bDragging != 0; }
  DWORD GetCountDownStart() const { return m_dwCountDownStart; }
  DWORD GetCountDownDuration() const { return m_dwCountDownDuration; }
  int GetFollowUp() const { return m_nFollowUp; }
  int GetLastAnnounced() const { return m_nLastAnnounced; }
  DWORD GetCountUpStart() const { return m_dwCountUpStart; }
  DWORD GetSmallCountDownStart() const { return m_dwSmallCountDownStart; }
  bool IsAwardActive() const { return m_bAwardActive != 0; }
  DWORD GetAwardNumber() const { return m_dwAwardNumber; }
  // The lines of the last timer block and buff list drawn, for the tests and the overlays.
  struct DrawnLine {
    int x = 0;
    int y = 0;
    std::string text;
    DWORD colour = 0;
  };
  const std::vector<DrawnLine>& GetTimerLines() const { return m_timerLines; }
  const std::vector<DrawnLine>& GetBuffLines() const { return m_buffLines; }
  const std::vector<DrawnLine>& GetNearbyLines() const { return m_nearbyLines; }

  // The current one while the game screen shows it (for the world view's draw pass).
  static CMonitorWndQ* s_pInstance;

 private:
  void CreateButtons();
  int ButtonIndex(const CControl* sender) const;
  void OnButton(int index);
  void QuickPlayCommand(int item);
  void Switch(int which, int value);
  void GuildFunctions();
  void ClockCommand(DWORD value, int operation);
  void UpdateButtonVisibility();
  void DrawTimerLine(int x, int y, const char* text, DWORD colour);
  // The assistant figure (MonitorAssistant.cpp).
  void DrawAssistant();
  bool AssistantShown() const;
  bool InAssistant(int x, int y) const;
  void AssistantCommand(int command);

  CSysHint m_sysHint;
  CAssistant m_assistant;
  CAutoFightHint m_autoFightHint;
  RECT m_rcAssistant{};
  DWORD m_dwAssistantFade = 0;
  POINT m_ptAssistant{};
  BYTE m_bDragging = 0;
  BYTE m_bAssistantHover = 0;
  DWORD m_dwWordsTick = 0;
  BYTE m_bWordsTimer = 1;
  DWORD m_dwFreeAlarmTick = 0;
  POINT m_ptBarAnchor{};
  DWORD m_dwCountDownStart = 0;
  DWORD m_dwCountDownDuration = 0;
  int m_nFollowUp = 0;
  int m_nLastAnnounced = -1;
  DWORD m_dwCountUpStart = 0;
  DWORD m_dwSmallCountDownStart = 0;
  DWORD m_dwSmallCountDownDuration = 0;
  CCtrlButtonS* m_pButtons[kButtonSlots] = {};
  CLoudSpeakerWnd* m_pLoudSpeaker = nullptr;
  BYTE m_bAwardActive = 0;
  DWORD m_dwAwardNumber = 0;
  DWORD m_dwAwardEnd = 0;
  std::vector<DrawnLine> m_timerLines;
  std::vector<DrawnLine> m_buffLines;
  std::vector<DrawnLine> m_nearbyLines;
  int m_nDisplaySwitches[2] = {1, 1};
  DWORD m_dwGardenHint = 0;
};
