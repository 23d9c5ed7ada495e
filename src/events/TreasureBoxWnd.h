// The card game (4371): a mystery card opened with a key of its kind. The server sends a board
// of 19 entries; the card opens up to four times, each time the light runs round the ring and
// stops on the field showing entry k, the won entry leaves and the bottom row's entry flies up
// into its place. The settings window (4436) switches automatic opening; the ranking window
// (4437) shows yesterday's top openers and claims a top-three reward.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "events/BoxLight.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlTip;

// A tiled speech bubble pointing at a screen point; lines break at line breaks and every 63
// bytes (on character boundaries).
void DrawTipBubble(int x, int y, const char* text);

class CTreasureBoxWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CTreasureBoxWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4371;
  static constexpr int kSkin = 416;
  static constexpr int kPositions = 19;
  static constexpr int kOpenings = 4;
  static constexpr int kExpBarHit = 100;
  enum State : int { kWaiting = 0, kRequested = 1, kReady = 2, kRunning = 3, kResult = 4 };
  enum Operation : int { kOpenCard = 20, kReached = 21, kAskBoard = 23, kTakeOut = 24 };

  CTreasureBoxWnd();
  ~CTreasureBoxWnd() override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;

  void InitLayout();
  int HitTest(int x, int y) const;
  void RollTargets();
  void MakeBoardMap();
  void StartFirstOpen();
  bool OpenNext();
  bool StartCard();
  bool AutoContinue();
  bool BuyKeyPrompt(int x, int y);

  int GetState() const { return m_nState; }
  int GetOpened() const { return m_nOpened; }
  int GetTarget(int k) const { return m_targets[static_cast<std::size_t>(k)]; }
  int GetPlaced(int k) const { return m_placed[static_cast<std::size_t>(k)]; }
  int GetMapped(int position) const { return m_map[static_cast<std::size_t>(position)]; }
  POINT GetPosition(int position) const { return m_positions[static_cast<std::size_t>(position)]; }
  CCtrlButtonS* GetStartButton() const { return m_pStart; }
  CCtrlButtonS* GetAgainButton() const { return m_pAgain; }
  CCtrlButtonS* GetTakeOutButton() const { return m_pTakeOut; }
  CCtrlButtonS* GetSettingsButton() const { return m_pSettings; }
  static CBoxLight& Light() { return s_light; }

 private:
  static void Send(int operation, std::int32_t first, std::int32_t second);
  void CloseLater();
  void SendOpenCard(DWORD keyId);
  void CreateButtons();
  void RunLight(DWORD now);
  void ShowResult(DWORD now);
  void Fly(DWORD now);
  void DrawEntry(int entry, int x, int y, DWORD colour);
  void DrawExpBar();
  DWORD KeyId() const;

  std::array<POINT, kPositions> m_positions{};
  std::array<int, kPositions> m_map{};
  std::array<int, kOpenings> m_targets{};
  std::array<int, kOpenings> m_placed{};
  int m_nOpened = -1;
  int m_nState = kWaiting;
  int m_nTarget = -1;
  DWORD m_dwLightStart = 0;
  DWORD m_dwFocusTick = 0;
  DWORD m_dwCardStart = 0;
  bool m_bRequestSent = false;
  bool m_bKeyPresent = false;
  int m_nKeySlot = -1;
  bool m_bClosing = false;
  CFrameAnim m_result;
  CFrameAnim m_second;
  CCtrlTip* m_pTip = nullptr;
  CCtrlButtonS* m_pSettings = nullptr;
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pTakeOut = nullptr;
  CCtrlButtonS* m_pAgain = nullptr;
  POINT m_flying{};
  DWORD m_dwFlyStep = 0;

  static CBoxLight s_light;
  static std::deque<POINT> s_trail;
};

class CTreasureBoxSetWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CTreasureBoxSetWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4436;
  static constexpr int kSkin = 417;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  CCtrlButtonS* GetBox(int n) const { return n == 0 ? m_pOnce : m_pFour; }
  CCtrlButtonS* GetOk() const { return m_pOk; }

 private:
  void OnOk();

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pOnce = nullptr;
  CCtrlButtonS* m_pFour = nullptr;
};

// Yesterday's ranking: 40-byte records of the four kinds.
#pragma pack(push, 1)
struct TreasureBoxRankRecord {
  char name[32];
  std::uint32_t count;
  BYTE level;
  BYTE unused;
  WORD kind;
};
#pragma pack(pop)
static_assert(sizeof(TreasureBoxRankRecord) == 40, "a ranking record is 40 bytes");

class CTreasureBoxRecMgr {
 public:
  static constexpr int kTag = 29;
  virtual ~CTreasureBoxRecMgr() = default;
  void ReadData(const char* data, std::size_t length);
  void Clear() { m_records.clear(); }
  const std::vector<TreasureBoxRankRecord>& GetRecords() const { return m_records; }

 private:
  std::vector<TreasureBoxRankRecord> m_records;
};

extern CTreasureBoxRecMgr g_TreasureBoxRecMgr;

class CTreasureBoxRecWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CTreasureBoxRecWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4437;
  static constexpr int kSkin = 418;
  static constexpr int kMaxRecords = 50;

  CTreasureBoxRecWnd();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  int GetKind() const { return m_nKind; }
  // The buttons of the kinds 1-4.
  CCtrlButtonS* GetKindButton(int kind) const { return kind >= 1 && kind <= 4 ? m_kinds[static_cast<std::size_t>(kind - 1)] : nullptr; }
  CCtrlButtonS* GetClaimButton() const { return m_pClaim; }

 private:
  void Claim();

  std::array<CCtrlButtonS*, 4> m_kinds{};
  CCtrlButtonS* m_pClaim = nullptr;
  int m_nKind = 1;
};
