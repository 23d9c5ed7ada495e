/*
 * Gives the world message handlers their common steps: reading numbers and hits from a message,
 * telling the walkers of a move, and starting, answering, renewing or ending magic shows. A show
 * waiting for the server carries kMagicHold; AnswerAwaitingShow releases one, while
 * EndAwaitingShows marks all that wait for the own character as ending. The readers return 0 for a
 * field outside the message, so handlers need no length check of their own for them.
 */
#include "protocol/WorldMsgHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/TalkMgr.h"
#include "world/ActionQueue.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MailWalker.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MapCellGrid.h"

namespace protocol {

namespace {
constexpr int kHitEntryBytes = static_cast<int>(sizeof(STargetEntry));
}  // namespace

int MapNumber() { return g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapNumber() : 0; }

// Each walker gets the same map number and tile. The assistant comes last, and its route walker is
// left out of the direct step so that it does not take one move twice.
void TellWalkers(int x, int y) {
  TRACE_SCOPE("protocol::TellWalkers");
  const int map = MapNumber();
  GetMailWalker().Step(map, x, y, g_pMapCellGrid);
  // The assistant's own route walker hears of the move through the assistant below.
  CRouteWalker* view = g_pGameWnd != nullptr ? g_pGameWnd->GetWalker() : nullptr;
  if (view != nullptr && view != GetAutoPlay().GetRouteWalker()) view->Step(map, x, y, g_pMapCellGrid);
  GetAutoPlay().OnPlayerMoved(map, x, y, g_pMapCellGrid);
}

bool ShowOn(int effect, DWORD object, const MagicShowFields& fields, DWORD target) {
  return CreateMagicWithFields(effect, object, target, fields);
}

void AnswerAwaitingShow(int skill, const AwaitingShowAnswer& answer) {
  if (g_pSelfData == nullptr) return;
  const DWORD self = g_pSelfData->m_character.m_record.id;
  magic_show_t* show = GetMagicShowControl().FindShowByMask(skill, self, kMagicHold, nullptr);
  if (show == nullptr) return;
  magic_ref_count_t& ref = *show->ref;
  // Taking the hold bit away means the next search skips this show, so a further answer for the
  // same skill reaches the next one still waiting.
  ref.flags &= ~kMagicHold;
  ref.target = answer.target;
  // Without setValue the show keeps the value it had.
  if (answer.setValue) show->value = static_cast<std::int32_t>(answer.value);
  if (answer.markEnding) ref.flags |= kMagicEnding;
}

void EndAwaitingShows() {
  if (g_pSelfData == nullptr) return;
  const DWORD self = g_pSelfData->m_character.m_record.id;
  CMagicShowControl& control = GetMagicShowControl();
  // Ending a show leaves its hold bit set, so each search has to go on from the show just found;
  // starting from null again would find the same one for ever.
  for (magic_show_t* show = control.FindShowByMask(0, self, kMagicHold, nullptr); show != nullptr;
       show = control.FindShowByMask(0, self, kMagicHold, show))
    show->ref->flags |= kMagicEnding;
}

void RenewLastingShow(DWORD object, int effect, int first, int second) {
  TRACE_SCOPE("protocol::RenewLastingShow");
  CMagicShowControl& control = GetMagicShowControl();
  // A show on its way out, finishing its loop or ending at its next tick, is left to go and a
  // new one takes over; so the show renewed never carries either bit.
  constexpr DWORD kGoing = kMagicFinishLoop | kMagicEnding;
  magic_show_t* show = control.FindShowByMask(effect, object, kMagicOnRequest, nullptr);
  while (show != nullptr && (show->ref->flags & kGoing) != 0)
    show = control.FindShowByMask(effect, object, kMagicOnRequest, show);
  // Nothing fit to renew was found, so a new show is made with the object as its own target. That
  // can fail too, hence the second null check.
  if (show == nullptr) show = CreateMagicOnView(effect, kMagicOnRequest, object, object);
  if (show == nullptr) return;
  // The pair is stored twice, so 5 and 9 become 5, 9, 5, 9. Each number is cut to 16 bits: 65536
  // would become 0.
  const WORD counters[4] = {static_cast<WORD>(first), static_cast<WORD>(second), static_cast<WORD>(first),
                            static_cast<WORD>(second)};
  std::copy(std::begin(counters), std::end(counters), show->ref->values);
}

// Searches the own skill book by id; -1 means the skill is not in it.
int OwnSkillType(int skill) {
  const CMagicDataMgr& skills = GetMagicDataMgr();
  for (int i = 0; i < skills.GetCount(); ++i) {
    const MagicAbilityRecord& record = skills.GetEntry(i).record;
    if (record.id == skill) return record.kind;
  }
  return -1;
}

// With a frame factor of 2 the counters, fade and step double (150 to 300, 86 to 172, 16 to 32),
// while totalFrames stays at 300.
MagicShowFields GlowFields(DWORD first, DWORD second, DWORD third, int colourVariant) {
  const bool doubled = GetFrameFactor() == 2;
  MagicShowFields fields;
  fields.kind = 353;
  fields.values[0] = first;
  fields.values[1] = second;
  fields.values[2] = third;
  fields.totalFrames = 300;
  fields.counters[0] = fields.counters[1] = doubled ? 300 : 150;
  fields.fade = doubled ? 172 : 86;
  fields.step = doubled ? 32 : 16;
  fields.colourVariant = colourVariant;
  return fields;
}

void PushTalkLine(const char* text, int type, DWORD colour, int flag) {
  if (g_pClientData == nullptr) return;
  tagTalkLineInfo line;
  line.type = type;
  line.text = text;
  line.colour = colour;
  line.flag = flag;
  g_pClientData->m_talkMgr.PushLineMsg(line);
}

// A diagonal step counts as one, so the larger difference decides: from (2, 3) to (5, 10) the
// distance is 7.
int TileDistance(int x1, int y1, int x2, int y2) { return std::max(std::abs(x1 - x2), std::abs(y1 - y2)); }

// Picks the variant from the skill and the high word together; skills not listed come back
// unchanged.
int ReplySkillVariant(int skill, WORD highWord) {
  switch (skill) {
    case 2:
    case 72:
      switch (highWord) {
        case 2914:
          return 15;
        case 15120:
          return 16;
        case 34027:
          return 250;
        case 34046:
        case 34048:
          return 248;
        default:
          break;
      }
      // Skill 72 leaves here with 15, so the words 6745 and 6743 matter for skill 2 alone: there
      // they give 253 and 255, and any other word gives 2.
      if (skill == 72) return 15;
      return highWord == 6745 ? 253 : highWord == 6743 ? 255 : 2;
    case 50:
    case 65:
      switch (highWord) {
        case 6742:
          return 254;
        case 34026:
          return 251;
        case 34045:
        case 34047:
          return 249;
        case 6744:
          return 252;
        case 15119:
          // Skill 65 with this word falls through to its usual 40.
          if (skill == 50) return 41;
          break;
        default:
          break;
      }
      return skill == 50 ? 39 : 40;
    default:
      return skill;
  }
}

// Differs from ReplySkillVariant in its defaults: skill 2 with an unlisted word gives 15 here but
// 2 there.
int ActionSkillVariant(int skill, WORD highWord) {
  switch (skill) {
    case 2:
    case 72:
      return highWord == 15120 ? 16 : 15;
    case 50:
      return highWord == 15119 ? 41 : 39;
    case 65:
      return 40;
    default:
      return skill;
  }
}

STargetData* ParseHits(const char* msg, int length, int offset, DWORD attacker, int skill) {
  TRACE_SCOPE("protocol::ParseHits");
  STargetData* chain = nullptr;
  if (msg == nullptr || length <= offset) return chain;
  // Dividing and multiplying back rounds down to whole entries, so a part entry at the end is
  // never parsed.
  const int whole = (length - offset) / kHitEntryBytes * kHitEntryBytes;
  ParseTargetData(chain, reinterpret_cast<const BYTE*>(msg + offset), static_cast<std::size_t>(whole), attacker, skill);
  return chain;
}

// Subtracting the offset avoids an overflow in offset + 4. With 12 bytes, offset 8 is the last
// that fits and offset 9 gives 0, which looks the same as a zero that was sent.
std::int32_t ReadI32(const char* msg, int length, int offset) {
  std::int32_t value = 0;
  if (msg != nullptr && offset >= 0 && length - offset >= 4) std::memcpy(&value, msg + offset, 4);
  return value;
}

WORD ReadU16(const char* msg, int length, int offset) {
  WORD value = 0;
  if (msg != nullptr && offset >= 0 && length - offset >= 2) std::memcpy(&value, msg + offset, 2);
  return value;
}

BYTE ReadU8(const char* msg, int length, int offset) {
  return msg != nullptr && offset >= 0 && offset < length ? static_cast<BYTE>(msg[offset]) : 0;
}

}  // namespace protocol
