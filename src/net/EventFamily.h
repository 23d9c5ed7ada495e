// Events, mini-games and guides: the game-control object's request builders (SEND_...) and message
// handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "net/MsgHeader.h"
#include "platform/Types.h"

class CEventFamily : public CGameControlFamily<CEventFamily> {
 public:
  int SEND_OperHundredGrid(int operation, int value);
  // The callers' headers: the id is written back into the caller's record, then sent.
  int SEND_WanrenDati(MsgHeader& header, const void* data, std::size_t length);
  int SEND_BlessBulletin(MsgHeader& header, const void* data, std::size_t length);
  int SEND_OPEN_TREASURE(MsgHeader& header, const void* data, std::size_t length);
  int SEND_ItemSearch(std::int32_t key, const void* data, std::size_t length);
  // 836 in two forms: {+0 a, +6 b, body i32 c, i32 d} and {+6 a, +8 b}.
  int SEND_TreasureBoxOper(std::int32_t a, int b, std::int32_t c, std::int32_t d);
  int SEND_PigPlayOper(int a, int b);
  int SEND_Query_Xmas_Bless(std::int32_t a, int b);
  int SEND_Volcano_Team(int kind, const char* text, std::size_t length);
  // 866: byte +10 the operation, +0 the value when not 0, body the data.
  int SEND_MagicCrystal(int operation, std::int32_t value, const void* data, std::size_t length);
  int SEND_MagicCrystal_Answer(int operation, const void* data, std::size_t length);
  int SEND_Progress_Step(int step, const void* data, std::size_t length);
  int SEND_Progress_Step2(int step, const void* data, std::size_t length);
  int SEND_Pet_ByeBye(int value);
  void MSG_HundredGridResult(const char* msg, int length);
  void MSG_GridResult(const char* msg, int length);
  void MSG_WanrenDati(const char* msg, int length);
  void MSG_ItemSearch(const char* msg, int length);
  void MSG_TreasureBox(const char* msg, int length);
  void MSG_CatchTreasure(const char* msg, int length);
  void MSG_OnlineAward(const char* msg, int length);
  void MSG_BlessBulletin(const char* msg, int length);
  void MSG_Xmas_Bless(const char* msg, int length);
  void MSG_AbsorbSoul(const char* msg, int length);
  void MSG_OpenTreasure(const char* msg, int length);
  void MSG_Volcano_Team(const char* msg, int length);
  void MSG_Volcano_Msg(const char* msg, int length);
  void MSG_Volcano_Property(const char* msg, int length);
  void MSG_MagicCrystal(const char* msg, int length);
  void MSG_Progress_Step(const char* msg, int length);
  void MSG_Progress_Step2(const char* msg, int length);

 private:
  // A step at +6, then the data.
  int SendStep(WORD id, int step, const void* data, std::size_t length);
};
