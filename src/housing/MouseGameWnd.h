// The neighbour mouse's game (4407): three pieces of the player against three of the mouse.
// The player clicks a piece, the server answers with the mouse's piece and both sides' points,
// the two pieces walk to the middle and fight; once a side has fallen below 10 points the
// ending plays and the upgrade result opens.
#pragma once

#include <array>

#include "platform/Types.h"
#include "render/TexAnimPlayer.h"
#include "ui/WindowSAuto.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;

// One animated figure of the game.
class CDrawMonster {
 public:
  static constexpr int kHoldLastAction = 6;

  void SetAction(int action);
  // Advances the animation by one draw and draws the monster figure of the look id with its
  // frame's corner at (x, y), noting whether the screen point `pointer` (none: null) lies on
  // the drawn picture.
  void Draw(int x, int y, const POINT* pointer);

 private:
  void Advance();

 public:
  int frame = 0;
  int tick = 0;
  int direction = 0;
  int action = 0;
  int look = 0;
  bool pointerOver = false;  // at the last draw
  bool active = false;
  bool lastFrame = false;
};

// Draws per frame of an action of the monster rows (a divisor of 0 counts as 1) and its frames.
struct MonsterTiming {
  int drawsPerFrame = 1;
  int frames = 1;
};
MonsterTiming MonsterActionTiming(int action);

class CMouseGameWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CMouseGameWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4407;
  static constexpr int kPieces = 6;
  static constexpr int kMouseFirst = 3;
  static constexpr DWORD kPauseMs = 500;
  static constexpr DWORD kTauntMs = 2000;
  static constexpr int kPlayerLoses = 3583;
  static constexpr int kPlayerWins = 3582;
  enum State : int { kWaitChoice = 0, kWaitServer, kWalk, kExchange, kSettle, kPause, kEnding };

  struct PointF {
    float x = 0;
    float y = 0;
  };

  CMouseGameWnd();
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void ResetRound();
  // One step of a piece toward its fight point; true once it stands there.
  bool StepItem(int piece);
  // The state machine of one draw.
  void RunState();

  int GetState() const { return m_nState; }
  const CDrawMonster& Piece(int i) const { return m_pieces[static_cast<std::size_t>(i)]; }
  const PointF& Position(int i) const { return m_pos[static_cast<std::size_t>(i)]; }
  DWORD ShownPlayer() const { return m_shownPlayer; }
  DWORD ShownMouse() const { return m_shownMouse; }
  int GetEnding() const { return m_nEnding; }
  CCtrlButtonS* GetExit() const { return m_pExit; }

 private:
  bool PointerOver(int piece) const;
  void DrawPieces();
  // The player's own figure, standing at the left.
  void DrawPlayer();
  void Settle(bool showPoints);
  void FinishEnding();

  CCtrlButtonS* m_pExit = nullptr;
  std::array<CDrawMonster, kPieces> m_pieces{};
  CDrawCharacter m_player;
  CTexAnimPlayer m_decoration;
  CTexAnimPlayer m_ending;
  std::array<PointF, kPieces> m_pos{};
  std::array<PointF, kPieces> m_fight{};
  std::array<PointF, kPieces> m_step{};
  int m_nState = kWaitChoice;
  int m_nFighter = -1;
  int m_nOpponent = -1;
  int m_nEnding = 0;
  DWORD m_shownPlayer = 0;
  DWORD m_shownMouse = 0;
  DWORD m_dwStateTime = 0;
};
