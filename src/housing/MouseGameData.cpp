/*
 * Keeps the state of the mouse game that CMouseGameWnd plays out. StartGame sets the points,
 * SetExchange stores a result and raises arrived, and ResetRound clears the round but keeps the
 * points. Bodies are checked before anything is stored.
 */
#include "housing/MouseGameData.h"

#include <cstring>

#include "core/Trace.h"
#include "platform/Time.h"

CMouseGameData g_MouseGameData;

namespace {

// The row is the player's piece, the column the mouse's: [0][1] is -1, so piece 1 beats piece 0.
constexpr int kOutcomes[3][3] = {{0, -1, 1}, {1, 0, -1}, {-1, 1, 0}};
constexpr int kTauntChance = 5;
constexpr const char kPlayerAhead[] = "好厉害，如果你赢了我，那我就把木板\n还给你免费帮你升级！";
constexpr const char kMouseAhead[] = "哼哼，果然赢不了我吧？你还是老老实实\n给我一些能源快速升级家具吧！";

// index counts DWORDs, not bytes; callers check the length first. memcpy allows an unaligned body.
DWORD Read(const char* body, std::size_t index) {
  DWORD value = 0;
  std::memcpy(&value, body + index * sizeof value, sizeof value);
  return value;
}

bool IsPiece(DWORD choice) { return choice < CMouseGameData::kPieces; }

}  // namespace

int CMouseGameData::Outcome(int playerChoice, int mouseChoice) {
  if (playerChoice < 0 || playerChoice >= kPieces || mouseChoice < 0 || mouseChoice >= kPieces) return 0;
  return kOutcomes[playerChoice][mouseChoice];
}

void CMouseGameData::StartGame(const char* body, std::size_t length) {
  TRACE_SCOPE("CMouseGameData::StartGame");
  if (body == nullptr || length < 2 * sizeof(DWORD)) return;
  playerStart = playerPoints = Read(body, 0);
  mouseStart = mousePoints = Read(body, 1);
  taunt = nullptr;
  tauntTime = 0;
}

void CMouseGameData::SetExchange(const char* body, std::size_t length) {
  TRACE_SCOPE("CMouseGameData::SetExchange");
  if (body == nullptr || length < 4 * sizeof(DWORD)) return;
  const DWORD player = Read(body, 2);
  const DWORD mouse = Read(body, 3);
  if (!IsPiece(player) || !IsPiece(mouse)) return;
  playerPoints = Read(body, 0);
  mousePoints = Read(body, 1);
  playerChoice = static_cast<int>(player);
  mouseChoice = static_cast<int>(mouse);
  taunt = nullptr;
  tauntTime = 0;
  RollTaunt();
  // The window waits for this flag before it starts the walk.
  arrived = 1;
}

void CMouseGameData::RollTaunt() {
  TRACE_SCOPE("CMouseGameData::RollTaunt");
  if (Rand() % kTauntChance != 0) return;
  const int outcome = Outcome(playerChoice % kPieces, mouseChoice % kPieces);
  // A draw, or a loser left with 0 points, brings no remark.
  if (outcome == -1 && playerPoints != 0)
    taunt = kPlayerAhead;
  else if (outcome == 1 && mousePoints != 0)
    taunt = kMouseAhead;
  if (taunt != nullptr) tauntTime = GetTickCount();
}

void CMouseGameData::ResetRound() {
  playerChoice = -1;
  mouseChoice = -1;
  arrived = 0;
  taunt = nullptr;
  tauntTime = 0;
}
