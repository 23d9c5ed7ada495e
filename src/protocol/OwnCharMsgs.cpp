// The own character driven by the server: the replies to its walk, run, attack and magic
// requests and their refusals, the record, experience and level updates, the auto-fight
// contract and the list of timed entries.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/WorldMsgHelpers.h"
#include "social/KeboVorel.h"
#include "ui/MainWin.h"
#include "world/ActionQueue.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MapArray.h"
#include "world/MailWalker.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/WalkerWatch.h"

using namespace protocol;

namespace {

// Applies the server's answers and updates to the player's own character. A request leaves the
// character waiting; MSG_Player_Action or MSG_Player_Action_Fail ends that wait, the first by
// spreading hits over actions, skill stage and waiting shows, the second by undoing the use or
// repairing the position. The other handlers write the record, experience, level, timed entries
// and auto-fight state, and tell the talk log, shows, messenger or windows what changed. The
// handlers that touch the character give up when OwnCharacter returns null.
constexpr int kLineSystem = 11;
constexpr DWORD kColourSystem = 223;
constexpr int kCmdMonitorRedraw = 3101;
constexpr int kNearRepair = 10;
constexpr int kSkillSwordToggleBit = 7;
constexpr DWORD kConfirmedUse = 2;  // the last use's flag for a cast the server confirmed
constexpr float kBarSweepDefault = 0.05f;
constexpr int kBarSweepWidth = 114;

// The own character's skill reply and refusal fields.
struct ReplyFields {
  int phase;
  int skill;
  WORD first;
  WORD second;
  std::int32_t target = 0;
  DWORD parameter = 0;
};

// Where the hits of a second-phase reply go: with the player idle, the first queued move step
// of parameter 3 or 4; else the current action unless it is a hurt, whose place the saved
// action takes.
STargetData** SecondPhaseHolder(CCharacter& self) {
  if (self.m_action.kind == kActIdle) {
    for (SNextAction* entry = self.m_pQueueHead; entry != nullptr; entry = entry->next) {
      // The result is the address of a field inside the queue entry, so it must be used before the
      // queue changes; GiveHits does so at once.
      if ((entry->flags & kActFlagServer) != 0 && (entry->detail == 3 || entry->detail == 4)) return &entry->hitChain;
    }
    // A null holder is a valid answer: GiveHits then applies the hits directly, without attaching
    // them to an action.
    return nullptr;
  }
  if (self.m_action.kind != kActHurt) return &self.m_action.hitChain;
  return self.m_nActionSaved != 0 ? &self.m_savedAction.hitChain : nullptr;
}

// Skills 12-14: the timed show whose two durations the parameter gives.
void StartTimedSkillShow(const ReplyFields& reply) {
  MagicShowFields fields;
  // The high half of the parameter gives the first duration, the low half the second. For
  // 0x00050009 they are 5 * 1000 + 800 = 5800 and (9 + 1) * 1000 = 10000; in the second the high
  // half drops out in the cast to WORD. The speed is then 5800 * 0.025 = 145 times the frame
  // factor.
  fields.durations[0] = static_cast<WORD>((reply.parameter >> 16) * 1000 + 800);
  fields.durations[1] = static_cast<WORD>((reply.parameter + 1) * 1000);
  fields.totalFrames = fields.durations[0] + fields.durations[1];
  fields.frameCount = 56;
  fields.speed = static_cast<int>(GetFrameFactor() * fields.durations[0] * 0.025);
  const CCharacter* self = OwnCharacter();
  ShowOn(reply.skill == 14 ? 514 : 516, self != nullptr ? self->m_record.id : 0, fields,
         static_cast<DWORD>(reply.target));
}

// The own skill stage, which waits for the reply to start, is told the reply: the destination
// (+8, +10) and the final tile that the parameter packs; a stage under way only takes the hits
// of the current action.
void TellOwnStage(CCharacter& self, const ReplyFields& reply) {
  // The cast gives null when there is no stage or one of another type, and the reply is then not
  // passed on.
  if (auto* stage = dynamic_cast<CMagicStageAttack*>(self.GetStage()))
    stage->Start(self.m_record.id, reply.first, reply.second, reply.parameter);
}

// With a holder, the chain is first offered to that action, and ApplyTargetData then works on
// whatever hits points to afterwards; with none it gets the full chain.
void GiveHits(STargetData*& hits, STargetData** holder) {
  if (hits == nullptr) return;
  if (holder != nullptr) TakeTargetChain(*holder, hits);
  ApplyTargetData(hits);
}

}  // namespace

void COwnCharFamily::MSG_Player_Attribute(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Attribute");
  CCharacter* self = OwnCharacter();
  if (self == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return;
  const std::string_view body = Body(msg, length);
  // The record goes in first, so that the service refresh and the mail walker's label run with the
  // new data in place.
  self->SetRecord(reinterpret_cast<const BYTE*>(body.data()), body.size());
  g_KeboVorel.RefreshService(GetTickCount());
  GetMailWalker().SetLabel(SelfName().c_str());
}

void COwnCharFamily::MSG_Player_Experience_Up(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Experience_Up");
  MsgHeader header;
  CCharacter* self = OwnCharacter();
  if (self == nullptr || !ReadHeader(msg, length, header)) return;
  self->SetExp(static_cast<DWORD>(header.value));
  char line[64];
  // The gain is a 32-bit number at byte 6, lying across the header fields at6 and at8, while
  // header.value carries the new total. With at6 = 0x86A0 and at8 = 1 the line shows 100000.
  std::snprintf(line, sizeof line, "%d经验值增加", ReadI32(msg, length, 6));
  PushTalkLine(line, kLineSystem, kColourSystem);
}

void COwnCharFamily::MSG_Player_Level_Up(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Level_Up");
  MsgHeader header;
  CCharacter* self = OwnCharacter();
  if (self == nullptr || !ReadHeader(msg, length, header)) return;
  const DWORD id = static_cast<DWORD>(header.value);
  const DWORD selfId = self->m_record.id;
  // An id of 0 counts as the own character. For another character the handler just plays show 350,
  // if the map registry knows the id, and leaves the own level and statistics alone.
  if (id != 0 && id != selfId) {
    const CMapArray* registry = MapRegistry();
    if (registry != nullptr && registry->GetCharacter(id) != nullptr) ShowOn(350, id);
    return;
  }
  const int level = header.at6;
  if (level > self->m_record.level) {
    PushTalkLine("你升级了", kLineSystem, kColourSystem, 1);
    ShowOn(350, selfId);
    int variant = 0;
    // The variant depends on the class only when the message names the own id; with an id of 0 it
    // stays 0.
    if (id == selfId) variant = self->m_record.classId == 0 ? 7 : self->m_record.classId == 1 ? 25 : 31;
    ShowOn(353, selfId,
           GlowFields(static_cast<DWORD>(ReadI32(msg, length, 12)), static_cast<DWORD>(ReadI32(msg, length, 16)),
                      ReadU16(msg, length, 20), variant));
    // A missing entry or a frame duration of 0 sweeps at the default rate.
    const EffectRecord* sweepEffect = GetMagicShowControl().GetEffectEntry(517);
    const int duration = sweepEffect != nullptr ? static_cast<int>(sweepEffect->duration) : 0;
    // The rate is the share of the sweep done per step. A duration of 40 at a frame factor of 1
    // gives 0.025, so the widths become 0.025 * 114 = 2.85 and an at8 of 200 gives a speed of 5.
    const float rate = duration > 0 ? 1.0f / static_cast<float>(duration * GetFrameFactor()) : kBarSweepDefault;
    MagicShowFields sweep;
    sweep.widths[0] = sweep.widths[1] = rate * kBarSweepWidth;
    sweep.speeds[0] = rate * header.at8;
    sweep.speeds[1] = rate * header.at10;
    sweep.startValues[0] = self->m_record.hp;
    sweep.startValues[1] = self->m_record.mp;
    ShowOn(517, selfId, sweep);
  }
  // The level, the share and the assistant's new hour follow every level message, a repeated
  // one included: only the greeting and the glow need a rise.
  self->SetLevel(static_cast<BYTE>(level));
  if (level == 20 || level == 40 || level >= 60) {
    char text[96];
    // The level is split into tens and units, each behind a literal backslash and 0: level 45 is
    // written as \04\05.
    std::snprintf(text, sizeof text, "%s升到\\0%d\\0%d级了！", SelfName().c_str(), level / 10, level % 10);
    g_KeboVorel.KEBO_shareHappiness(1, 2, text);
  }
  GetAutoPlay().ResetStatistics();
}

void COwnCharFamily::MSG_Player_Action(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Action");
  MsgHeader header;
  CCharacter* self = OwnCharacter();
  if (self == nullptr || !ReadHeader(msg, length, header)) return;
  // Undoes the wait that NoteRequest set when the request went out. It comes before the phase is
  // looked at, so a reply of an unhandled phase still frees the character.
  self->SetWaitReply(0);
  self->SetMoveMode(1);
  // The low byte of at6 is the phase and the high byte the skill: 0x0902 means phase 2 of skill 9.
  ReplyFields reply{header.at6 & 0xFF, header.at6 >> 8, header.at8, header.at10};
  reply.target = ReadI32(msg, length, 12);
  reply.parameter = static_cast<DWORD>(ReadI32(msg, length, 16));
  // A parameter with a non-zero high half can change the skill. This has to come before ParseHits,
  // which takes the skill, and before the branches that compare it.
  if (reply.parameter > 0xFFFF) reply.skill = ReplySkillVariant(reply.skill, static_cast<WORD>(reply.parameter >> 16));
  STargetData* hits = length > 20 ? ParseHits(msg, length, 20, self->m_record.id, reply.skill) : nullptr;
  if (reply.phase == 1) {
    self->m_dwSkillTarget = static_cast<DWORD>(reply.target);
    // The hits are attached before TellOwnStage because a stage already under way takes them from
    // the current action. During a hurt action there is no holder, so they are applied at once.
    GiveHits(hits, self->m_action.kind != kActHurt ? &self->m_action.hitChain : nullptr);
    TellOwnStage(*self, reply);
    if (reply.skill != 0) {
      GetMagicShowControl().SetLastUseFlags(reply.skill, kConfirmedUse);
      AwaitingShowAnswer answer;
      answer.target = static_cast<DWORD>(reply.target);
      AnswerAwaitingShow(reply.skill, answer);
    }
    return;
  }
  if (reply.phase == 2) {
    GetMagicShowControl().SetLastUseFlags(reply.skill, kConfirmedUse);
    // These cases need neither a stage nor a waiting show, so the hits are applied directly and
    // the handler ends.
    if (reply.skill == 100 || (reply.skill == 9 && self->HasSkillBit(kSkillSwordToggleBit))) {
      ApplyTargetData(hits);
      return;
    }
    GiveHits(hits, SecondPhaseHolder(*self));
    TellOwnStage(*self, reply);
    AwaitingShowAnswer answer;
    answer.target = static_cast<DWORD>(reply.target);
    // Skill 8 passes the parameter on as the show's value and skill 11 marks its ending; for other
    // skills the answer carries the target and leaves the parameter unused.
    answer.setValue = reply.skill == 8;
    answer.value = reply.parameter;
    answer.markEnding = reply.skill == 11;
    AnswerAwaitingShow(reply.skill, answer);
    if (reply.skill >= 12 && reply.skill <= 14) StartTimedSkillShow(reply);
    return;
  }
  // Any phase other than 1 or 2 still delivers its hits, but touches no stage or show.
  ApplyTargetData(hits);
}

void COwnCharFamily::MSG_Player_Action_Fail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Action_Fail");
  MsgHeader header;
  CCharacter* self = OwnCharacter();
  if (self == nullptr || !ReadHeader(msg, length, header)) return;
  self->SetWaitReply(0);
  self->SetMoveMode(0);
  const int kind = header.at6 & 0xFF;
  const int skill = header.at6 >> 8;
  const int x = header.at8;
  const int y = header.at10;
  if (kind == 2) EndAwaitingShows();
  // The use recorded for the refused skill is taken back; skill 0 stands for no skill and has
  // nothing to restore.
  if ((kind == 1 || kind == 2) && skill != 0) GetMagicShowControl().RestoreLastMagicUse(skill);
  if (kind == 3 || kind == 4) {
    // The queue is flushed before the tiles are compared. On the server's tile, the character is
    // put to rest there. Fewer than 10 tiles off on both axes it walks over: from (100, 100), a
    // refusal naming (109, 100) gives a walk, (110, 100) a jump. A non-zero flush result also
    // rules out the walk. The jump needs a loaded grid and an unblocked tile; otherwise the
    // character stays where it is.
    const bool death = self->FlushActions(0) != 0;
    if (x == self->GetTileX() && y == self->GetTileY()) {
      self->SetPixelOffset(0, 0);
      self->m_action.Start(nullptr, 0, 1, 0);
      self->GetPendingCommand().Clear();
    } else if (!death && std::abs(x - self->GetTileX()) < kNearRepair && std::abs(y - self->GetTileY()) < kNearRepair) {
      SNextAction walk = ServerWalk(x, y, 5);
      self->PushSNextAction(&walk, 0);
    } else if (g_pMapCellGrid != nullptr && !g_pMapCellGrid->IsBlocked(x, y)) {
      self->SetTile(x, y);
      self->SetPixelOffset(0, 0);
    }
    GetWalkerWatch().CheckPosition(MapNumber(), x, y);
  }
  // Stamped for every kind of refusal, including those that neither restore a skill nor repair a
  // position.
  self->SetRefusalTick(GetTickCount());
}

void COwnCharFamily::MSG_AutoFight_State(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_AutoFight_State");
  MsgHeader header;
  if (g_pSelfData == nullptr || !ReadHeader(msg, length, header)) return;
  CSelfHelper& helper = g_pSelfData->m_helper;
  CSelfHelper::AutoFight& fight = helper.m_autoFight;
  // Cases that break redraw the monitor; those that return do not. States 1 and 2 come from the
  // server's codes 2 and 1 or 5, and code 3 changes the value alone.
  switch (header.at6) {
    case 0:
      if (const std::string text = BodyText(msg, length); !text.empty()) Alert(text.c_str());
      return;
    case 1:
      fight.state = 2;
      helper.SetAutoFightValue(header.value);
      fight.forcedOffline = true;
      fight.expiryWarned = false;
      return;
    case 2:
      fight.state = 1;
      helper.SetAutoFightValue(header.value);
      break;
    case 3:
      helper.SetAutoFightValue(header.value);
      return;
    case 4:
      fight.state = 0;
      helper.SetAutoFightValue(0);
      // The state and value are already cleared when auto play is stopped. forcedOffline is set by
      // code 1 and is not reset here.
      if (fight.forcedOffline) {
        GetAutoPlay().StopWithReason(1, 5);
        return;
      }
      break;
    case 5:
      fight.state = 2;
      break;
    default:
      return;
  }
  RootWndMsg(kCmdMonitorRedraw, 0, 1);
}

void COwnCharFamily::MSG_Player_ExtList(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_ExtList");
  CCharacter* self = OwnCharacter();
  if (self == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return;
  // Whole 4-byte entries only: a partial entry at the end is not read.
  const std::string_view body = Body(msg, length);
  // The division rounds down: a 10-byte body passes on 10 / 4 * 4 = 8 bytes, and an empty body
  // passes on a size of 0.
  self->SetBuffList(reinterpret_cast<const BYTE*>(body.data()), body.size() / sizeof(BuffEntry) * sizeof(BuffEntry));
}

namespace {

const CGameControl::MsgHandlerEntry kOwnCharHandlers[] = {
    {44, &CGameControl::MSG_Player_Experience_Up}, {45, &CGameControl::MSG_Player_Level_Up},
    {52, &CGameControl::MSG_Player_Attribute},     {416, &CGameControl::MSG_Player_Action},
    {418, &CGameControl::MSG_Player_Action_Fail},  {1107, &CGameControl::MSG_AutoFight_State},
    {1441, &CGameControl::MSG_Player_ExtList},
};
// Constructed during static initialization from the table above, which is what ties the ids to the
// handlers; a new message needs a row there.
const CGameControl::CMsgFamily kOwnCharFamily(kOwnCharHandlers);

}  // namespace
