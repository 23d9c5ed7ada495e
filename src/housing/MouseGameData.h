// The neighbour mouse's game as the server reports it: both sides' points at the start and
// after the last exchange, the pieces the two sides used, whether an exchange waits to be
// played, and the mouse's current remark.
#pragma once

#include <cstddef>

#include "platform/Types.h"

class CMouseGameData {
 public:
  static constexpr int kPieces = 3;
  static constexpr int kLosingPoints = 10;

  // Who wins an exchange: 1 the player's piece, -1 the mouse's, 0 a draw.
  static int Outcome(int playerChoice, int mouseChoice);

  // {u32 player points, u32 mouse points}; a shorter body changes no points.
  void StartGame(const char* body, std::size_t length);
  // {u32 player points, u32 mouse points, u32 player choice, u32 mouse choice}. A body shorter
  // than that, or a choice that names no piece, is dropped: nothing is stored and no exchange
  // is announced.
  void SetExchange(const char* body, std::size_t length);
  // One chance in five of a remark that fits the last exchange.
  void RollTaunt();
  // Between exchanges: no choices, nothing arrived, no remark.
  void ResetRound();

  DWORD playerStart = 0;
  DWORD mouseStart = 0;
  DWORD playerPoints = 0;
  DWORD mousePoints = 0;
  int playerChoice = -1;
  int mouseChoice = -1;
  BYTE arrived = 0;
  const char* taunt = nullptr;
  DWORD tauntTime = 0;
};

extern CMouseGameData g_MouseGameData;
