// Arenas: the game-control object's request builders (SEND_...) and message handlers (MSG_...).
// CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CArenaFamily : public CGameControlFamily<CArenaFamily> {
 public:
  // 277, 279 and 281 go only while the own status bit 8 (the arena flag) is on.
  int SEND_PK_Status_Query(int a, int b, const void* data, std::size_t length);
  int SEND_QueryArena(int a, int b, int c, const void* data, std::size_t length);
  int SEND_AnswerChallenge(int a, int b, const void* data, std::size_t length);
  // 1123: +0 the operation, body the text (its text length for 0); no text: 12 bytes.
  int SEND_PkBoardOper(std::int32_t operation, const char* text, std::size_t length);
  // 1304: +0 a, +6 first, +8 last; only when first < last.
  int SEND_Arena_Info(std::int32_t a, int first, int last);
  void MSG_ArenaList(const char* msg, int length);
  void MSG_ChallengeList(const char* msg, int length);
  void MSG_ArenaBoardInfo(const char* msg, int length);
  void MSG_RECV_Arena_Info(const char* msg, int length);

 private:
  // The arena queries: only with the arena flag; bytes +6, +7 and the word +8.
  int SendArenaRequest(WORD id, int a, int b, int c, const void* data, std::size_t length);
};
