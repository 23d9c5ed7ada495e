// The neighbour mouse's game as the house messages drive it: records of {kind byte, length
// byte, body}; an even kind starts a game (54), an odd one reports an exchange (55), and every
// exchange that is taken is played out as the window does, between two rounds.
#include <cstddef>
#include <cstdint>

#include "housing/MouseGameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMouseGameData game;
  std::size_t at = 0;
  while (at + 2 <= size) {
    const bool start = (data[at] & 1) == 0;
    const std::size_t length = data[at + 1] < size - at - 2 ? data[at + 1] : size - at - 2;
    const char* body = reinterpret_cast<const char*>(data + at + 2);
    at += 2 + length;
    if (start) {
      game.StartGame(body, length);
      continue;
    }
    game.SetExchange(body, length);
    if (game.arrived == 0) continue;
    // An exchange that is announced names two existing pieces.
    if (game.playerChoice < 0 || game.playerChoice >= CMouseGameData::kPieces || game.mouseChoice < 0 ||
        game.mouseChoice >= CMouseGameData::kPieces)
      __builtin_trap();
    const int outcome = CMouseGameData::Outcome(game.playerChoice, game.mouseChoice);
    if (outcome < -1 || outcome > 1) __builtin_trap();
    game.ResetRound();
  }
  return 0;
}
