// What the own-character, map and actor handlers share: the map number, telling the walkers
// where the player stands, shows on objects, chat lines, the skill variants a parameter word
// picks, and the hit entries of a message.
#pragma once

#include <cstddef>

#include "platform/Types.h"
#include "world/MagicView.h"

struct STargetData;

namespace protocol {

// The decimal value of the map grid's map name (0 without a grid).
int MapNumber();
// The walkers in their order (mail walker, the world view's walker, hands-free play) are told
// the map and the player's tile.
void TellWalkers(int x, int y);
// An effect on an object; false when no show was made.
bool ShowOn(int effect, DWORD object, const MagicShowFields& fields = {}, DWORD target = 0);
// The fields of the level-up glow (effect 353): three values, the run of 300 frames and its
// counters, fade and step at the frame rate, and a colour variant.
MagicShowFields GlowFields(DWORD first, DWORD second, DWORD third, int colourVariant);
// The own show that waits for a skill's reply (flag kMagicHold): the flag goes, the show takes
// the target and, when asked, a value or the end mark.
struct AwaitingShowAnswer {
  DWORD target = 0;
  bool setValue = false;
  DWORD value = 0;
  bool markEnding = false;
};
void AnswerAwaitingShow(int skill, const AwaitingShowAnswer& answer);
// Every own show still waiting for a reply ends (a refused cast).
void EndAwaitingShows();
// The lasting show of an effect on an object is renewed, or made when it is absent or on its way
// out (ending or finishing its loop); its four counters become first, second, first, second.
void RenewLastingShow(DWORD object, int effect, int first, int second);
// The type of the own skill of an id (its kind byte); -1 when the player has no such skill.
int OwnSkillType(int skill);
// A chat line of a type and palette colour, through the chat manager.
void PushTalkLine(const char* text, int type, DWORD colour, int flag = 0);
// Chebyshev distance of two tiles.
int TileDistance(int x1, int y1, int x2, int y2);

// The skill a reply of the own character's action (416) or another actor's action (417)
// stands for, from the skill byte and the high word of a parameter above 0xFFFF.
int ReplySkillVariant(int skill, WORD highWord);
int ActionSkillVariant(int skill, WORD highWord);

// The hit chain of the 16-byte entries from an offset of a message to its end (whole entries
// only); null when none.
STargetData* ParseHits(const char* msg, int length, int offset, DWORD attacker, int skill);

// Little-endian reads inside a message; 0 past its end.
std::int32_t ReadI32(const char* msg, int length, int offset);
WORD ReadU16(const char* msg, int length, int offset);
BYTE ReadU8(const char* msg, int length, int offset);

}  // namespace protocol
