// The equipment enhancement windows. Each holds goods in item slots bound to a work pack, checks
// what was put in and sends one jewel request (4113) with a sub-code; the server decides and
// answers through the window's own command. The decoration window bores (6) or enchases (7)
// decorative clothing three seconds after the click; the degrade ticket lowers an equipment
// piece's level requirement (8); the top-attribute ball turns one attribute into a top one (5);
// the bless oil asks for a preview (3) and blesses (4), counting the new value up.
#pragma once

#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlScroll;
class CGoodRecord;

// The decoration a good calls for: 0 none, 1 bore, 2 enchase.
int GetDecoMode(const CGoodRecord* good);

class CDecoWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CDecoWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4442;
  static constexpr DWORD kWaitTime = 3000;
  static constexpr WPARAM kResult = 6;
  static constexpr int kResultEffect = 3979;

  CDecoWnd();
  ~CDecoWnd() override;
  void SetParam(LPARAM mode) override;
  void OnCreate() override;
  void DoBeforeClose() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // Whether the slot (0 clothing, 1 tool or gem) takes the good in the current mode; a
  // refusal tells why.
  static bool IsUsable(const CGoodRecord& good, int slot);
  static int GetMode() { return s_nDecoMode; }
  bool IsRunning() const { return m_bRunning; }
  bool IsResultShown() const { return m_bResultShown; }

  CCtrlGoodIcon* m_pClothes = nullptr;
  CCtrlGoodIcon* m_pTool = nullptr;
  CCtrlButtonS* m_pBore = nullptr;
  CCtrlButtonS* m_pEnchase = nullptr;

 private:
  void AdjustPos();
  void Start();
  void SendMsg();
  void Result();
  void DrawInfo();
  void DrawTimeLine();
  void DrawResultEffect();
  void EnableControls(bool enable);

  static int s_nDecoMode;
  bool m_bResultShown = false;
  bool m_bRunning = false;
  DWORD m_dwStartTick = 0;
  CFrameAnim m_result;
};

class CDegradeTicketWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CDegradeTicketWnd);
  DECLARE_WINDOWS_STATE();

 public:
  ~CDegradeTicketWnd() override;
  static constexpr int kId = 4475;
  static constexpr int kPack = 51;

  void SetParam(LPARAM ticket) override;
  void OnCreate() override;
  void DoBeforeClose() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  static const char* TitleOf(int shape);
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlGoodIcon* m_pSlot = nullptr;

 private:
  void OnOK();

  DWORD m_dwTicketId = 0;
  int m_nTicketShape = 0;
};

class CNonsuchBallWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CNonsuchBallWnd);
  DECLARE_WINDOWS_STATE();

 public:
  ~CNonsuchBallWnd() override;
  static constexpr int kId = 4438;
  static constexpr int kVisibleRows = 7;
  enum Command : WPARAM { kRefresh = 6, kBallLeft = 7 };

  void SetParam(LPARAM ballId) override;
  void OnCreate() override;
  void DoBeforeClose() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The highest equipment level a ball template upgrades, 0 for a template that is no ball.
  static int MaxLevelOf(int templateIndex);
  int GetMaxLevel() const { return m_nMaxLevel; }
  int GetAttrKind() const { return m_nAttrKind; }
  DWORD GetEquipId() const { return m_dwEquipId; }

  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlButtonS* m_pUpgrade = nullptr;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  void InitMaxLevel();
  void RefreshAttrList();
  void CheckBallLeft();
  void OnUpgrade();
  void HideUpgrade();

  int m_nAttrKind = 0;
  DWORD m_dwBallId = 0;
  DWORD m_dwEquipId = 0;
  int m_nMaxLevel = 0;
};

class CBlessOilWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CBlessOilWnd);
  DECLARE_WINDOWS_STATE();

 public:
  ~CBlessOilWnd() override;
  static constexpr int kId = 4406;
  enum Command : WPARAM { kRefresh = 6, kAnswer = 7 };

  void SetParam(LPARAM oilId) override;
  void OnCreate() override;
  void DoBeforeClose() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The counting animation: its length for a gain (in bless points) and the value (level times
  // 100 plus percent) shown after `elapsed` ms of it.
  static DWORD AnimLength(int gain) { return static_cast<DWORD>(gain) * 15 + 500; }
  static int ShownValue(int oldValue, int gain, DWORD elapsed);
  int GetOldValue() const { return m_nOldValue; }
  int GetNewLevel() const { return m_byNewLevel; }
  int GetNewPercent() const { return m_byNewPercent; }
  bool IsAnimating() const { return m_bAnimating; }

  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlButtonS* m_pBless = nullptr;

 private:
  void Refresh(bool send);
  void UpdateButton();
  void CheckReturn();
  void OnBless();
  void DrawLevels();

  DWORD m_dwOilId = 0;
  DWORD m_dwEquipId = 0;
  BYTE m_byNewLevel = 0;
  BYTE m_byNewPercent = 0;
  BYTE m_byReturn = 0;
  BYTE m_byFourth = 0;
  int m_nOldValue = 0;
  DWORD m_dwAnimStart = 0;
  bool m_bAnimating = false;
  bool m_bAnimRunning = false;
  bool m_bNoOil = false;
};
