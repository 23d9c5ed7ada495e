/*
 * Plays the rounds of the mouse game as a chain of states that moves on with the drawing. A click
 * on a piece sends the choice; once g_MouseGameData holds the answer, the two pieces walk to the
 * middle, fight, settle and pause. Then either a new round begins or, when a side has too few
 * points, an ending picture runs and the window closes. Pieces below kMouseFirst belong to the
 * player, the others to the mouse. Each draw updates the animation and pointer flags of the
 * pieces, and the states and clicks read those flags.
 */
#include "housing/MouseGameWnd.h"

#include <cmath>

#include "core/Trace.h"
#include "gamedata/CharInfo.h"
#include "housing/FurUpgrade.h"
#include "housing/HouseHelpers.h"
#include "housing/MouseGameData.h"
#include "gamedata/DataBlocks.h"
#include "items/WindowText.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/ActionQueue.h"
#include "world/FigureDraw.h"
#include "world/GameWnd.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CMouseGameWnd, CCtrlWindowSAuto)
WindowClassState CMouseGameWnd::s_classState{20, 0, 252, true, 0, 0};

namespace {

constexpr int kMonsterRows = 66;
constexpr BYTE kMonsterFigure = 1;
constexpr int kPlayerDirection = 4;
constexpr int kExchangeRequest = 55;
constexpr int kDecoration = 3926;
constexpr int kSideTexture = 7399;
constexpr int kBarWidth = 140;
constexpr int kValueBarHeight = 8;
// Pixels that a piece walks per draw.
constexpr float kStepLength = 2.0f;

// Positions are offsets from the window's corner. start and fight must differ, because ResetRound
// divides by the distance between them.
struct PieceSetup {
  int look;
  int direction;
  CMouseGameWnd::PointF start;
  CMouseGameWnd::PointF fight;
};
// The index is the piece number: the player's three on the left, then the mouse's three on the
// right with the same looks.
constexpr PieceSetup kSetup[CMouseGameWnd::kPieces] = {
    {106, 1, {15, 160}, {165, 85}},  {104, 1, {15, 75}, {160, 75}},  {109, 1, {15, -10}, {145, 75}},
    {106, 3, {342, 160}, {238, 85}}, {104, 3, {342, 75}, {243, 75}}, {109, 3, {342, -10}, {258, 75}},
};

CMouseGameData& Data() { return g_MouseGameData; }

// Passed or reached along one axis in the direction of travel (-step).
bool Passed(float position, float goal, float step) {
  // A step of 0 never counts as arrived, so an axis without movement cannot end a walk early.
  // Piece 1 starts and fights at y 75, so its x alone decides.
  return (step > 0 && position <= goal) || (step < 0 && position >= goal);
}

}  // namespace

// Turns a row of the action table into draws per frame and a frame count, with zeros in the row
// read as 1 for the divisor and the count. A value[4] of 6, a factor of 2 and a divisor of 4 give
// 3 draws per frame.
MonsterTiming MonsterActionTiming(int action) {
  const CharActionRow& row = GetActionRow(kMonsterRows + action);
  const int divisor = row.value[3] != 0 ? static_cast<int>(row.value[3]) : 1;
  MonsterTiming timing;
  timing.drawsPerFrame = static_cast<int>(row.value[4]) * GetFrameFactor() / divisor;
  timing.frames = row.value[2] != 0 ? static_cast<int>(row.value[2]) : 1;
  return timing;
}

// Asking for the running action changes nothing, so the states can call this at every draw without
// restarting the animation. A new action also clears lastFrame, or its end would seem reached at
// once.
void CDrawMonster::SetAction(int next) {
  if (next == action) return;
  action = next;
  frame = 0;
  tick = 0;
  lastFrame = false;
}

// lastFrame is set when the last frame comes up and stays set while that frame is shown; then the
// animation starts over. kHoldLastAction instead stays on its last frame with the flag set.
void CDrawMonster::Advance() {
  const MonsterTiming timing = MonsterActionTiming(action);
  if (++tick < timing.drawsPerFrame) return;
  tick = 0;
  if (frame + 1 < timing.frames) {
    ++frame;
  } else if (action == kHoldLastAction) {
    frame = timing.frames - 1;
  } else if (lastFrame) {
    frame = 0;
    lastFrame = false;
    return;
  }
  lastFrame = frame == timing.frames - 1;
}

void CDrawMonster::Draw(int x, int y, const POINT* pointer) {
  TRACE_SCOPE("CDrawMonster::Draw");
  Advance();
  LooksRecord looks{};
  looks.kind = kMonsterFigure;
  looks.body = static_cast<WORD>(look);
  FigureDrawParams params{};
  params.drawMode = kDrawFull;
  params.looks = &looks;
  params.light = 0xFFFFFFFF;
  params.direction = direction;
  params.kind = params.kindCopy = action;
  params.frame = frame;
  params.scale = 1.0f;
  params.pointer = pointer;
  CGameWnd::DrawLooks(x, y, &params);
  // DrawLooks reports the pointer hit in params.mouse, so pointerOver describes the latest draw.
  // Without a pointer it is false.
  pointerOver = pointer != nullptr && params.mouse >= kMouseOverFigure;
}

CMouseGameWnd::CMouseGameWnd() {
  // The bars have their own copies of the points, because the data takes the new points as soon as
  // the answer arrives while the fight is still to be shown.
  m_shownPlayer = Data().playerPoints;
  m_shownMouse = Data().mousePoints;
  ResetRound();
}

void CMouseGameWnd::OnCreate() {
  TRACE_SCOPE("CMouseGameWnd::OnCreate");
  SetAutoTitle("");
  CCtrlWindowSAuto::OnCreate();
  m_pExit = CCtrlButtonS::AddTo(this, 576, 4, 1, "退出");
  m_shownPlayer = Data().playerPoints;
  m_shownMouse = Data().mousePoints;
  if (m_decoration.LoadTex(kDecoration, tk::kInterfacePackage) != nullptr) m_decoration.Start(1, 1);
}

void CMouseGameWnd::ResetRound() {
  TRACE_SCOPE("CMouseGameWnd::ResetRound");
  Data().ResetRound();
  for (int i = 0; i < kPieces; ++i) {
    CDrawMonster& piece = m_pieces[static_cast<std::size_t>(i)];
    const PieceSetup& setup = kSetup[i];
    piece.look = setup.look;
    // RunState turns pieces during a fight, so the direction is restored along with the look.
    piece.direction = setup.direction;
    piece.SetAction(0);
    piece.active = i < kMouseFirst;
    m_pos[static_cast<std::size_t>(i)] = setup.start;
    m_fight[static_cast<std::size_t>(i)] = setup.fight;
    const float dx = setup.start.x - setup.fight.x;
    const float dy = setup.start.y - setup.fight.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The step points from the fight place back to the start and is scaled to 2 pixels; StepItem
    // subtracts it. Piece 0 has dx -150, dy 75 and length 167.7, so its step is about (-1.79,
    // 0.89) and the walk takes about 84 draws.
    m_step[static_cast<std::size_t>(i)] = PointF{kStepLength * dx / length, kStepLength * dy / length};
  }
  m_nFighter = -1;
  m_nOpponent = -1;
  m_nState = kWaitChoice;
}

bool CMouseGameWnd::StepItem(int i) {
  TRACE_SCOPE("CMouseGameWnd::StepItem");
  const auto index = static_cast<std::size_t>(i);
  CDrawMonster& piece = m_pieces[index];
  piece.SetAction(1);
  PointF& pos = m_pos[index];
  const PointF& goal = m_fight[index];
  const PointF& step = m_step[index];
  pos.x -= step.x;
  pos.y -= step.y;
  // Reaching the goal on one axis is enough; the piece is then put exactly on it. A further call
  // steps past and snaps back, so a piece that arrives first waits there for the other.
  const bool there = (pos.x == goal.x && pos.y == goal.y) || Passed(pos.x, goal.x, step.x) || Passed(pos.y, goal.y, step.y);
  if (there) pos = goal;
  return there;
}

bool CMouseGameWnd::PointerOver(int piece) const { return m_pieces[static_cast<std::size_t>(piece)].pointerOver; }

// Starts the pause after a fight. The bars take the new points only when one side has won.
void CMouseGameWnd::Settle(bool showPoints) {
  m_dwStateTime = GetTickCount();
  if (showPoints) {
    m_shownPlayer = Data().playerPoints;
    m_shownMouse = Data().mousePoints;
  }
  m_nState = kPause;
}

void CMouseGameWnd::FinishEnding() {
  ResetRound();
  if (Data().playerPoints < CMouseGameData::kLosingPoints || Data().mousePoints < CMouseGameData::kLosingPoints) {
    g_FurUpgradeState.OpenResult();
    // This runs inside the window's own OnDraw, so the closing goes through PushFrameMsg.
    PushFrameMsg(kId, 0, 0, nullptr);
  }
}

void CMouseGameWnd::RunState() {
  TRACE_SCOPE("CMouseGameWnd::RunState");
  // Both pointers are null until kWaitServer picks the pair. ResetRound clears the pair and the
  // state together, so the later states can rely on them.
  CDrawMonster* v = m_nFighter >= 0 ? &m_pieces[static_cast<std::size_t>(m_nFighter)] : nullptr;
  CDrawMonster* w = m_nOpponent >= 0 ? &m_pieces[static_cast<std::size_t>(m_nOpponent)] : nullptr;
  const int outcome = CMouseGameData::Outcome(Data().playerChoice, Data().mouseChoice);
  switch (m_nState) {
    case kWaitChoice:
      for (int i = 0; i < kPieces; ++i)
        if (m_pieces[static_cast<std::size_t>(i)].active) m_pieces[static_cast<std::size_t>(i)].SetAction(PointerOver(i) ? 3 : 0);
      break;
    case kWaitServer: {
      if (Data().arrived == 0) break;
      // The pair comes from the server's answer, not from the piece that was clicked.
      m_nFighter = Data().playerChoice;
      m_nOpponent = Data().mouseChoice + kMouseFirst;
      v = &m_pieces[static_cast<std::size_t>(m_nFighter)];
      w = &m_pieces[static_cast<std::size_t>(m_nOpponent)];
      if (m_nFighter == 2) v->direction = 3;
      if (m_nOpponent == 3) w->direction = 7;
      if (m_nOpponent == 5) w->direction = 5;
      v->SetAction(1);
      w->SetAction(1);
      m_nState = kWalk;
      break;
    }
    case kWalk: {
      // Both results are taken before the test; joined in one condition, the second piece would
      // stand still while the first walks.
      const bool fighterThere = StepItem(m_nFighter);
      const bool opponentThere = StepItem(m_nOpponent);
      if (!fighterThere || !opponentThere) break;
      // The loser plays action 5 and the winner 3; in a draw both play 3.
      v->SetAction(outcome == -1 ? 5 : 3);
      w->SetAction(outcome == 1 ? 5 : 3);
      v->direction = 1;
      w->direction = 3;
      m_nState = kExchange;
      break;
    }
    case kExchange:
      // The loser's animation leads: at its last frame it changes to the held action and the state
      // moves on, while the winner returns to rest when its own animation ends.
      if (outcome == -1) {
        if (v->lastFrame) {
          v->SetAction(CDrawMonster::kHoldLastAction);
          m_nState = kSettle;
        }
        if (w->lastFrame) w->SetAction(0);
      } else if (outcome == 0) {
        if (v->lastFrame) {
          v->SetAction(0);
          w->SetAction(0);
          m_nState = kSettle;
        }
      } else {
        if (v->lastFrame) v->SetAction(0);
        if (w->lastFrame) {
          w->SetAction(CDrawMonster::kHoldLastAction);
          m_nState = kSettle;
        }
      }
      break;
    case kSettle:
      // Here lastFrame belongs to the loser's held action, so the points change only once that has
      // played out.
      if (outcome == -1) {
        if (v->lastFrame) Settle(true);
        if (w->lastFrame) w->SetAction(0);
      } else if (outcome == 0) {
        Settle(false);
      } else {
        if (v->lastFrame) v->SetAction(0);
        if (w->lastFrame) Settle(true);
      }
      break;
    case kPause:
      if (GetTickCount() - m_dwStateTime <= kPauseMs) break;
      // The player is tested first, so if both sides are below the limit the player loses.
      if (Data().playerPoints < CMouseGameData::kLosingPoints)
        m_nEnding = kPlayerLoses;
      else if (Data().mousePoints < CMouseGameData::kLosingPoints)
        m_nEnding = kPlayerWins;
      else {
        ResetRound();
        break;
      }
      if (m_ending.LoadTex(m_nEnding, tk::kInterfacePackage) != nullptr) m_ending.Start(1, 1);
      m_nState = kEnding;
      break;
    case kEnding: {
      // A missing picture counts as played out: 4 passes the test below, so the game still ends.
      const int drawn = m_ending.GetTexture() != nullptr ? m_ending.Draw(m_nScreenX + 150, m_nScreenY + 90) : 4;
      if (drawn >= 2) FinishEnding();
      break;
    }
    default:
      break;
  }
}

void CMouseGameWnd::DrawPieces() {
  POINT pointer{};
  // Without a root window no pointer is tested, so no piece lights up or can be picked.
  const POINT* tested = nullptr;
  if (m_pRootWnd != nullptr) {
    pointer = {m_pRootWnd->m_nPointerX, m_pRootWnd->m_nPointerY};
    tested = &pointer;
  }
  for (int i = 0; i < kPieces; ++i) {
    const PointF& pos = m_pos[static_cast<std::size_t>(i)];
    m_pieces[static_cast<std::size_t>(i)].Draw(m_nScreenX + static_cast<int>(pos.x), m_nScreenY + static_cast<int>(pos.y),
                                               tested);
  }
}

void CMouseGameWnd::OnDraw() {
  TRACE_SCOPE("CMouseGameWnd::OnDraw");
  const DWORD colour = GetColor();
  DrawStringAlign(320 - 100, 12, 200, "小老鼠游戏", 1, colour, 0, 0, 0, 0);
  if (m_decoration.GetTexture() != nullptr) {
    // A result of 2 or more means the animation has run through, so it starts again. The second
    // copy takes the current frame and stays in step with the first.
    if (m_decoration.Draw(m_nScreenX + 440, m_nScreenY - 25) >= 2) m_decoration.Start(1, 1);
    m_decoration.DrawFrame(m_nScreenX - 88, m_nScreenY - 27, m_decoration.GetTexture()->GetCurFrame());
  }
  DrawTextureByNum(543, 54, kSideTexture, tk::kInterfacePackage, 0xFFFFFFFF);
  const DWORD barColour = colour & 0xFFFFFF00;
  CSelfHelper::DrawValueByNum(this, 100, 44, kBarWidth, kValueBarHeight, barColour, Data().playerStart, m_shownPlayer);
  CSelfHelper::DrawValueByNum(this, 396, 44, kBarWidth, kValueBarHeight, barColour, Data().mouseStart, m_shownMouse);
  DrawPieces();
  // Runs after DrawPieces, which sets the lastFrame and pointerOver flags that the states read.
  RunState();
  DrawPlayer();
}

void CMouseGameWnd::DrawPlayer() {
  if (g_pSelfData == nullptr) return;
  m_player.SetLooks(g_pSelfData->m_character.m_record.looks);
  m_player.SetSex(g_pSelfData->m_character.m_record.sex);
  m_player.SetDir(kPlayerDirection);
  m_player.Draw(m_nScreenX - 88, m_nScreenY - 18);
}

void CMouseGameWnd::Draw() {
  TRACE_SCOPE("CMouseGameWnd::Draw");
  CCtrlWindowSAuto::Draw();
  const CMouseGameData& data = Data();
  // The remark goes over the finished window until kTauntMs has passed or ResetRound clears it.
  if (data.taunt != nullptr && GetTickCount() - data.tauntTime < kTauntMs)
    DrawTalkBubble(m_nScreenX + 543, m_nScreenY, data.taunt);
}

bool CMouseGameWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CMouseGameWnd::OnLeftButtonUp");
  CCtrlWindowSAuto::OnLeftButtonUp(x, y);
  for (int i = 0; i < kPieces; ++i) {
    CDrawMonster& piece = m_pieces[static_cast<std::size_t>(i)];
    // The hit comes from the last draw, not from x and y. Pieces are active only from ResetRound
    // until a pick.
    if (!piece.active || !PointerOver(i)) continue;
    if (g_pGameControl != nullptr) {
      std::string body;
      Append(body, static_cast<DWORD>(i));
      Append(body, g_FurUpgradeState.TargetId());
      g_pGameControl->SEND_HouseOper(kExchangeRequest, body.data(), body.size());
    }
    // Turning off all the player's pieces keeps a second click from sending another request in the
    // same round.
    for (int k = 0; k < kMouseFirst; ++k) m_pieces[static_cast<std::size_t>(k)].active = false;
    piece.SetAction(3);
    m_nState = kWaitServer;
    break;
  }
  return true;
}

bool CMouseGameWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMouseGameWnd::Msg");
  if (code == kNtClicked && m_pExit != nullptr && second == CtrlParam(m_pExit)) {
    RootWndMsg(kId, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
