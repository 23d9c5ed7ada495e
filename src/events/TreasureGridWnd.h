// The treasure grid window (4443): nine covered cells with their buttons and item icons, the
// last prizes beside them, the opening effects, and a new game three seconds after the end.
// The state lives in CTreasureGridMgr; the window asks for games and openings and shows them.
#pragma once

#include <array>
#include <vector>

#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCtrlGoodIcon;

struct GridEffect {
  int cell = -1;
  bool active = false;
  std::vector<CFrameAnim> anims;
};

class CTreasureGridWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CTreasureGridWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4443;
  static constexpr int kSkin = 410;
  static constexpr int kRestartKind = 1;
  static constexpr DWORD kRestartDelay = 3000;
  enum Operation : int { kStartGame = 0, kOpenCell = 1 };

  CTreasureGridWnd() = default;
  ~CTreasureGridWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnDrawTop() override;

  void InitGrid();
  void InitPrize();
  bool OnClickGrid(CControl* button);
  void OnResult(int subCode);
  void SetEffect(int flag);
  void UpdateBt();
  void AddDelay(int kind, DWORD milliseconds);
  void DelayProc();
  void OnDelayEnd();
  void InitNextStart();
  void ClearEffects();
  void DrawInfo();
  void DrawGridFront();
  void DrawEffect();

  static POINT CellPos(int cell) { return {30 + 49 * (cell % 3), 52 + 48 * (cell / 3)}; }
  bool IsEnded() const { return m_bEnded; }
  const std::vector<GridEffect>& GetEffects() const { return m_effects; }
  CCtrlButtonS* GetCellButton(int cell) const { return m_buttons[static_cast<std::size_t>(cell)]; }

 private:
  struct Delay {
    int kind = 0;
    DWORD due = 0;
  };
  static void Send(int operation);

  std::array<CCtrlButtonS*, 9> m_buttons{};
  std::array<CCtrlGoodIcon*, 9> m_icons{};
  std::array<CCtrlGoodIcon*, 8> m_prizes{};
  bool m_bEnded = false;
  std::vector<Delay> m_delays;
  std::vector<GridEffect> m_effects;
};
