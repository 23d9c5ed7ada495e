/*
 * Keeps a character's record, state word and actions, for the own character above all. Server data
 * comes in through SetRecord as a whole or ApplyFieldPatch in pieces, and both end by reapplying
 * the dead flag and raising interface refreshes. State changes may be held in a pending word until
 * RestoreState. Actions flow from the server queue, the state bits and the pending command through
 * PopSNextAction into the current action, and FlushActions settles them at once. Clear frees what
 * the character owns before Reset blanks the fields, so Reset alone is for an object that owns
 * nothing yet.
 */
#include "social/KeboVorel.h"
#include "world/Character.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/NpcTalkMgr.h"
#include "gamedata/StaticData.h"
#include "housing/HouseMiscMgr.h"
#include "items/ClothesMgr.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "ui/MainWin.h"
#include "world/CharacterParts.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/Wiring.h"
#include "world/XmlAutoPickMgr.h"

namespace {

constexpr char kSource[] = "Character";
// Exclusive bound on both axes: SetTile takes -1599 to 1599.
constexpr int kTileLimit = 1600;
constexpr DWORD kWaitLapseMs = 20000;
constexpr DWORD kRefusalFreshMs = 500;
// The classId for which the timed idle action is left out.
constexpr int kClassNoIdle = 9;

// Root window commands the record changes raise.
constexpr int kCmdPkState = 1332;
constexpr int kCmdRankOrLooks = 1328;
constexpr int kCmdPetChanged = 1306;
constexpr int kCmdCottage = 4355;

// The tent skill, cast in place of the magic house while the house is closed.
constexpr WORD kTentSkill = 100;

constexpr char kMagicHouseClosed[] =
    "    您尚未开启魔法小屋功能，暂时无法打开精灵家居图册。\r\n"
    "  待您的宠物升至15级时，您可以带着宠物到长乐城宠物技能专家可可尔多（574,492），他会将宠物进化并开启"
    "您的魔法小屋功能，到时您就能打开精灵家居土图册了。";
constexpr char kMagicHouseNotYet[] =
    "    您的魔法小屋功能尚未开启，目前只能使用帐篷技能。 \r\n"
    "   待您的宠物升至15级时，您可以带着宠物到长乐城宠物技能专家#R可可尔多（574,492）#n，他会将宠物进化并"
    "开启您的魔法小屋功能。到那时，您就能拥有自己的小屋了。";

void QueueNotice(const char* text) {
  tagMsgBoxInfo box;
  box.dwFlags = 0x280;
  box.strText = text;
  g_MsgBoxMgr.PushMsg(box);
}

const char* MapFileName() { return g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapName() : ""; }

// Hands over both the game data's map name and the grid's own name; either is an empty string
// while its source does not exist.
void TellMessengerTile(int x, int y) {
  const std::string mapName = g_pGameData != nullptr ? g_pGameData->GetMapName() : std::string();
  g_KeboVorel.KEBO_moveto(mapName.c_str(), MapFileName(), x, y);
}


// Log-out and the session reset: the own character, its targets and the map's registry empty.
void ClearWorldRecords() {
  // The map array is emptied last, after the own character and both target ids.
  TRACE_SCOPE("ClearWorldRecords");
  g_pSelfData->m_character.Clear();
  g_pSelfData->m_dwCurTargetId = 0;
  g_pSelfData->m_dwLockedTargetId = 0;
  g_pClientData->m_mapArray.Clear();
}

const DataStep kClearWorldRecords{DataStage::Reset, 10, ClearWorldRecords};

// The NPC idle talk's conditions read the own character's class, sex, level and money.
NpcTalkSubject OwnTalkSubject() {
  // An empty subject stands in while no own data exists, since the source is installed during
  // static initialisation, possibly before that data.
  if (g_pSelfData == nullptr) return {};
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  return {record.classId, record.sex, record.level, record.money};
}

const NpcTalkSubjectSource kPreviousTalkSubject = SetNpcTalkSubjectSource(OwnTalkSubject);

}  // namespace

// What a patch run changed, for the refresh after the walk.
struct PatchRefresh {
  // Set by the patch entries that need the marble review and panel refresh, so that many such
  // entries in one patch cause one refresh.
  bool refresh = false;
  bool levelChanged = false;
  bool classChanged = false;
  bool countChanged = false;
};

// Callers must make sure g_pSelfData exists; the pointer is dereferenced without a test.
CCharacter& GetSelfCharacter() { return g_pSelfData->m_character; }

// The own character's tile is passed along with the sound's tile, so the sound is placed relative
// to the player; without own data nothing plays.
void PlaySoundAtTile(int kind, int sound, int x, int y, bool own) {
  if (g_pSelfData == nullptr) return;
  const CCharacter& self = g_pSelfData->m_character;
  PlayFigureSound(kind, sound, self.GetTileX(), self.GetTileY(), x, y, own);
}

CCharacter::CCharacter() {
  TRACE_SCOPE("CCharacter::CCharacter");
  // Reset rather than Clear, because nothing is owned yet that could be freed.
  Reset(0);
}

CCharacter::~CCharacter() {
  TRACE_SCOPE("CCharacter::~CCharacter");
  Clear();
}

// Overwrites the record from its start. A short input leaves the remaining fields as they were,
// and bytes beyond kRecordSize are ignored.
void CCharacter::SetRecord(const BYTE* bytes, std::size_t length) {
  TRACE_SCOPE("CCharacter::SetRecord");
  if (bytes == nullptr) return;
  std::memcpy(&m_record, bytes, std::min(length, kRecordSize));
  // The copied state word may carry bits a dead character must not have, so the stored flag is
  // applied again.
  SetDead(m_nDead);
  // A state held back before this record is outdated by it and is dropped.
  m_dwPendingState = 0xFFFFFFFF;
  if (CSelfHelper* helper = OwnHelper()) helper->PopFreeAlarm();
  RootWndMsg(kCmdPkState);
  if (CSelfHelper* helper = OwnHelper()) helper->UpdateHoodleNum();
  RootWndMsg(kCmdRefreshPanel);
  for (int status = 0; status <= 5; ++status)
    if (CSelfHelper* helper = OwnHelper()) helper->StampTimedStatus(status);
  // One byte longer than the field and zeroed, so a name that fills the field still ends in a
  // terminator.
  char name[sizeof(m_record.characterName) + 1] = {};
  std::memcpy(name, m_record.characterName, sizeof(m_record.characterName));
  // The pick-up settings are reloaded when the name differs from the one they were loaded for, or
  // when none was loaded. Reset leaves that name alone, so the same character coming back does not
  // cause a reload.
  if (m_szSettingsName[0] == 0 || std::strncmp(m_szSettingsName, name, sizeof(m_szSettingsName)) != 0) {
    GetAutoPickMgr().ReloadConfig();
    std::memcpy(m_szSettingsName, name, sizeof(m_szSettingsName));
  }
  GetAutoPickMgr().SettleResetBit();
}

// Applies the entries one by one and gathers their common follow-up in PatchRefresh. The marble
// review therefore sees the record with all entries in place.
void CCharacter::ApplyFieldPatch(const BYTE* bytes, std::size_t length) {
  TRACE_SCOPE("CCharacter::ApplyFieldPatch");
  PatchRefresh refresh;
  WalkFieldPatch(bytes, length, kRecordSize, kSource, [&](const FieldPatchEntry& entry) {
    ApplyPatchEntry(entry.offset, entry.data, entry.length, refresh);
  });
  SetDead(m_nDead);
  if (!refresh.refresh) return;
  // A class change is reported just when the class after the whole patch is 1.
  if (CSelfHelper* helper = OwnHelper())
    helper->ReviewAutoMarble(refresh.levelChanged, refresh.classChanged && m_record.classId == 1, refresh.countChanged);
  RootWndMsg(kCmdRefreshPanel);
}

// Follow-up work is chosen by the offset at which an entry starts. Offsets 384, 385 and 8 have
// their own write paths; the others are copied first, so the helpers called below read the new
// values.
void CCharacter::ApplyPatchEntry(int offset, const BYTE* data, int length, PatchRefresh& refresh) {
  BYTE* record = reinterpret_cast<BYTE*>(&m_record);
  if (offset == 384 || offset == 385) {
    // These two offsets take one byte, whatever length the entry has.
    record[offset] = data[0];
    return;
  }
  if (offset == 8) {
    // A state entry shorter than the state word is skipped.
    if (length < 4) return;
    DWORD state = 0;
    std::memcpy(&state, data, 4);
    // The state word is not copied directly, because a state already pending may have to hold the
    // new one back.
    SetStateRelay(state);
    return;
  }
  // Read before the copy, so that an entry at 277 raises the alarm update on a change between zero
  // and non-zero, not when one non-zero value replaces another.
  const bool wasBusy = m_record.busyByte != 0;
  std::memcpy(record + offset, data, static_cast<std::size_t>(length));
  switch (offset) {
    case 277:
      if (wasBusy != (m_record.busyByte != 0)) {
        if (CSelfHelper* helper = OwnHelper()) helper->PopFreeAlarm();
      }
      break;
    case 280:
      RootWndMsg(kCmdRankOrLooks);
      break;
    case 352:
      RootWndMsg(kCmdRankOrLooks);
      g_ClothesMgr.RefreshOwnFigure();
      break;
    case 364:
      g_ClothesMgr.RefreshOwnFigure();
      break;
    case 297:
      RootWndMsg(kCmdPkState);
      refresh.refresh = true;
      break;
    case 6:
    case 15:
    case 298:
      if (CSelfHelper* helper = OwnHelper()) helper->UpdateHoodleNum();
      refresh.levelChanged |= offset == 6;
      refresh.classChanged |= offset == 15;
      refresh.countChanged |= offset == 298;
      refresh.refresh = true;
      break;
    case 304:
    case 308:
    case 320:
    case 332:
    case 336: {
      // Maps the field's offset to its status number, for example 320 to 3 and 336 to 5. Status 2
      // has no case here, while SetRecord stamps 0 to 5.
      const int status = offset == 304 ? 0 : offset == 308 ? 1 : offset == 320 ? 3 : offset == 332 ? 4 : 5;
      if (CSelfHelper* helper = OwnHelper()) helper->StampTimedStatus(status);
      break;
    }
    case 260:
      RootWndMsg(kCmdPetChanged);
      AskPetPactDates();
      break;
    case 324:
      g_HouseMiscMgr.UpdateWndOperPrivacy();
      RootWndMsg(kCmdCottage, 9);
      break;
    default:
      break;
  }
}

// Decides whether a new state takes effect now. With nothing pending, or with the posture bit set
// in the new state, it is written at once and the old pending word is gone. Otherwise the record
// keeps its state and the new one replaces the pending word, so RestoreState will apply the
// latest. A new state equal to the current one just cancels the pending word.
void CCharacter::SetStateRelay(DWORD state) {
  TRACE_SCOPE("CCharacter::SetStateRelay");
  const DWORD pending = m_dwPendingState;
  m_dwPendingState = 0xFFFFFFFF;
  if (pending == 0xFFFFFFFF) {
    m_record.state = state;
  } else if (state & kStatePosture) {
    m_record.state = state;
    DebugPrintf("%s(%d):PushStatusRelayOrNot!\n", kSource, __LINE__);
  } else if (state != m_record.state) {
    m_dwPendingState = state;
  }
}

// A state equal to the current one is ignored, and a word already pending then stays pending.
void CCharacter::SetPendingState(DWORD state) {
  if (state != m_record.state) m_dwPendingState = state;
}

void CCharacter::RestoreState() {
  // 0xFFFFFFFF marks that nothing is pending, here and in the other state methods.
  if (m_dwPendingState == 0xFFFFFFFF) return;
  m_record.state = m_dwPendingState;
  m_dwPendingState = 0xFFFFFFFF;
}

// A bit counts as soon as it is pending, even though the record does not show it yet.
bool CCharacter::HasState(DWORD mask) const {
  if (m_record.state & mask) return true;
  return m_dwPendingState != 0xFFFFFFFF && (m_dwPendingState & mask) != 0;
}

// A non-zero flag strips the state down to the dead bit. Zero just stores the flag: bits removed
// earlier do not come back.
void CCharacter::SetDead(int flag) {
  TRACE_SCOPE("CCharacter::SetDead");
  m_nDead = flag;
  if (flag == 0) return;
  // Must come before the mask, as the shows are ended with the state they ran under.
  GetMagicShowControl().EndShowsOf(m_record.id, m_record.state);
  m_record.state &= kStateDead;
  // The pending word is stripped too, or RestoreState would bring the removed bits back.
  if (m_dwPendingState != 0xFFFFFFFF) m_dwPendingState &= kStateDead;
}

// Statuses count from 1 across two masks: 1 to 31 are bits 0 to 30 of the first, 32 to 63 are bits
// 0 to 31 of the second. So 31 tests bit 30 of the first and 32 tests bit 0 of the second; from 64
// on the bit number wraps.
bool CCharacter::TestStatusEx(int n) const {
  if (n < 1) return false;
  if (n < 32) return (m_record.statusMask1 >> (n - 1)) & 1;
  return (m_record.statusMask2 >> ((n - 32) & 31)) & 1;
}

// Flips the bit instead of setting it, so a second call with the same number undoes the first. The
// numbering is that of TestStatusEx.
void CCharacter::ToggleStatusEx(int n) {
  if (n < 1) return;
  if (n < 32)
    m_record.statusMask1 ^= 1u << (n - 1);
  else
    m_record.statusMask2 ^= 1u << ((n - 32) & 31);
}

// Types 0 and 1 share one field, and unknown types are ignored. The values of types 8 and 16 live
// outside the record, so SetRecord leaves them untouched.
void CCharacter::SetValueByType(DWORD value, int type) {
  switch (type) {
    case 0:
    case 1:
      m_record.money = value;
      break;
    case 2:
      // Keeps the low 16 bits: 65537 is stored as 1.
      m_record.couponPoints = static_cast<WORD>(value);
      break;
    case 4:
      m_record.money4 = value;
      break;
    case 8:
      m_dwMoney8 = value;
      break;
    case 16:
      m_dwMoney16 = value;
      break;
    default:
      break;
  }
}

DWORD CCharacter::GetValueByType(int type) const {
  switch (type) {
    case 0:
    case 1:
      return m_record.money;
    case 2:
      return m_record.couponPoints;
    case 4:
      return m_record.money4;
    case 8:
      return m_dwMoney8;
    case 16:
      return m_dwMoney16;
    default:
      return 0;
  }
}

const char* CCharacter::GetTextField(int n) const { return TextFieldOf(&m_record, n); }

const char* CCharacter::GetShownText(int n) const {
  const char* field = GetTextField(n);
  // Just these five fields go through the masked and anonymous flags; the others are returned as
  // stored.
  if (n != 1 && n != 2 && n != 5 && n != 6 && n != 7) return field;
  return ShownText(m_record.statusMask2 & kFlagMasked, m_record.statusMask2 & kFlagAnonymous, field);
}

const char* CCharacter::GetShownName() const {
  return ShownName(m_record.statusMask2 & kFlagMasked, m_record.statusMask2 & kFlagAnonymous, m_record.characterName);
}

// A tile out of range is dropped as a whole, leaving the old position and telling the messenger
// nothing.
void CCharacter::SetTile(int x, int y) {
  TRACE_SCOPE("CCharacter::SetTile");
  if (std::abs(x) >= kTileLimit || std::abs(y) >= kTileLimit) return;
  m_nTileX = x;
  m_nTileY = y;
  TellMessengerTile(x, y);
}

void CCharacter::SetPixelOffset(int x, int y) {
  // One bad axis zeroes both: (30, 1024) becomes (0, 0).
  if (std::abs(x) > 1024 || std::abs(y) >= 1024) x = y = 0;
  m_nPixelX = x;
  m_nPixelY = y;
}

void CCharacter::SetWaitReply(int word) {
  m_nWaiting = word;
  // The lapse is timed from the last call with 1; other words keep the earlier tick.
  if (word == 1) m_dwWaitTick = GetTickCount();
}

bool CCharacter::IsWaitingReply() {
  // Not a pure query: a wait older than 20 seconds is cleared here, so a lost reply cannot block
  // the character for good. The unsigned difference stays right when the tick count wraps.
  if (m_nWaiting != 0 && GetTickCount() - m_dwWaitTick > kWaitLapseMs) m_nWaiting = 0;
  return m_nWaiting != 0;
}

bool CCharacter::IsRefusalFresh() const {
  // A tick of 0 means no refusal was noted.
  return m_dwRefusalTick != 0 && GetTickCount() - m_dwRefusalTick < kRefusalFreshMs;
}

void CCharacter::SetVoiceTalking(int word) {
  m_nVoiceTalking = word;
  if (word != 0) m_dwVoiceTick = GetTickCount();
}

void CCharacter::GetSkillKeys(DWORD out[4]) const { std::memcpy(out, m_skillKeys, sizeof(m_skillKeys)); }

void CCharacter::SetSkillKeys(const DWORD keys[4]) { std::memcpy(m_skillKeys, keys, sizeof(m_skillKeys)); }

// Queues an action, but thins out hurt reactions, which would otherwise interrupt play with every
// hit. A result of 0 covers both a dropped hurt and one that was started directly.
int CCharacter::PushSNextAction(const SNextAction* action, int forced) {
  TRACE_SCOPE("CCharacter::PushSNextAction");
  if (action == nullptr) return 0;
  if (action->kind == kActHurt) {
    if (HasState(kStateDead)) return 0;
    ++m_dwHurtCount;
    // Unforced, one hit in 16 gets through: hits 1 to 15 are dropped and the 16th goes on. Forced
    // hits advance the count as well.
    if (m_dwHurtCount % 16 != 0 && forced == 0) return 0;
    // A hurt is also dropped while another one plays or while actions are queued.
    if (m_action.kind == kActHurt || m_pQueueHead != nullptr) return 0;
    if (m_action.kind == kActMagic && m_action.value == 1) return 0;
    // The hurt may start at once over an action that has no magic case and does not come from the
    // server, provided that action could be saved for RestoreSavedAction. Otherwise it is queued.
    if (m_pMagicCase == nullptr && (m_action.flags & kActFlagServer) == 0 && SaveCurrentAction()) {
      m_action.Start(action, 0, 1, 0);
      return 0;
    }
  }
  return AppendAction(m_pQueueHead, m_pQueueTail, *action);
}

// Picks the next action by rank: server queue, then forcing state bits, then the pending command,
// then the timed idle. With a null out it just tells whether there is one and changes nothing.
int CCharacter::PopSNextAction(SNextAction* out) {
  TRACE_SCOPE("CCharacter::PopSNextAction");
  if (m_pQueueHead != nullptr) {
    if (out == nullptr) return 1;
    TakeQueueHead(m_pQueueHead, m_pQueueTail, *out);
    // Marks the action as the server's, which FlushActions and the hurt check rely on.
    out->flags |= kActFlagServer;
    return 1;
  }
  struct Forced {
    DWORD bit;
    int kind;
  };
  // Table order is the priority: with both the posture and the dead bit set, posture is chosen.
  // The bits are not cleared here, so the same action is given again for as long as its bit stays
  // set.
  static constexpr Forced kForced[] = {{kStatePosture, kActMagic}, {kStateForce8, kActState8},
                                       {kStateDead, kActDeath},    {kStateForce11, kActState11},
                                       {kStateForce12, kActState12}, {kStateForce14, kActState14}};
  for (const Forced& force : kForced) {
    if ((m_record.state & force.bit) == 0) continue;
    if (out == nullptr) return 1;
    out->Clear();
    out->kind = force.kind;
    if (force.bit == kStatePosture) out->value = 1;
    if (force.kind == kActDeath) out->magicId = 1;
    // A command waiting from before death or state 8 is discarded, so it does not run afterwards.
    if (force.kind == kActDeath || force.kind == kActState8) m_pending.Clear();
    return 1;
  }
  if (m_pending.kind == kActIdle) {
    const DWORD now = GetTickCount();
    // The signed difference compares correctly across a tick wrap; a due tick of 0 switches the
    // idle action off.
    if (m_record.classId != kClassNoIdle && m_dwIdleDue != 0 && static_cast<int32_t>(now - m_dwIdleDue) >= 0) {
      if (out == nullptr) return 1;
      out->Clear();
      out->kind = kActFace;
      m_dwIdleDue = now;
      return 1;
    }
    return 0;
  }
  // The command stays pending, not lost, until 500 ms after the refusal.
  if (IsRefusalFresh()) return 0;
  if (out == nullptr) return 1;
  *out = m_pending;
  // Copied before the clear below, so the last issued command stays known.
  m_lastCommand = m_pending;
  out->flags &= ~kActFlagServer;
  m_pending.Clear();
  return 1;
}

// Ranks the source from 4 for the queue down to 0 for none. Unlike PopSNextAction it does not
// count the posture and dead bits as forcing, nor does it look at a fresh refusal.
int CCharacter::GetActionSource() const {
  if (m_pQueueHead != nullptr) return 4;
  if ((m_record.state & (kStateForce14 | kStateForce11 | kStateForce12 | kStateForce8)) != 0) return 3;
  if (m_pending.kind != kActIdle) return 2;
  const DWORD now = GetTickCount();
  if (m_record.classId != kClassNoIdle && m_dwIdleDue != 0 && static_cast<int32_t>(now - m_dwIdleDue) >= 0) return 1;
  return 0;
}

void CCharacter::PlaceOnTile(int x, int y) {
  SetTile(x, y);
  m_nPixelX = m_nPixelY = 0;
}

// Brings the character at once to where its actions lead, applying their target data on the way.
// Returns 1 when a death is the current action or is queued.
int CCharacter::FlushActions(int all) {
  TRACE_SCOPE("CCharacter::FlushActions");
  int result = 0;
  if (m_action.kind == kActHurt) {
    // The hurt is settled first and the action beneath it restored, so that an interrupted walk is
    // seen by the check below.
    ApplyTargetData(m_action.hitChain);
    RestoreSavedAction();
  }
  if ((all != 0 || (m_action.flags & kActFlagServer) != 0) && IsWalk(m_action.kind)) {
    // A confirmed walk with no reply outstanding ends at its goal, at 64 by 32 pixels a tile:
    // start 100 with deltaX -128 gives 98. An unconfirmed one returns to its start.
    if (!IsWaitingReply() && m_nConfirmed == 1)
      SetTile(m_action.startX + m_action.deltaX / 64, m_action.startY + m_action.deltaY / 32);
    else
      SetTile(m_action.startX, m_action.startY);
    m_nPixelX = m_nPixelY = 0;
  }
  ApplyTargetData(m_action.hitChain);
  // A death stays the current action; anything else is replaced by an empty start.
  if (m_action.kind == kActDeath)
    result = 1;
  else
    m_action.Start(nullptr, 0, 1, 0);
  for (SNextAction* entry = m_pQueueHead; entry != nullptr; entry = entry->next) {
    // Walks are taken in queue order, so the last one decides the final tile.
    if (IsWalk(entry->kind)) PlaceOnTile(entry->targetX, entry->targetY);
    if (entry->kind == kActDeath) result = 1;
    ApplyTargetData(entry->hitChain);
  }
  // Comes after the loop, which still reads the entries and their hit chains.
  DropQueuedActions(0);
  return result;
}

void CCharacter::DropQueuedActions(int dropAll) {
  TRACE_SCOPE("CCharacter::DropQueuedActions");
  FreeActionQueue(m_pQueueHead, m_pQueueTail, false, dropAll == 0);
}

int CCharacter::SaveCurrentAction() { return SaveActionState(m_action, m_savedAction, m_nActionSaved); }

int CCharacter::RestoreSavedAction() { return RestoreActionState(m_action, m_savedAction, m_nActionSaved); }

void CCharacter::PushTexFront(tex_show_t* record) {
  TRACE_SCOPE("CCharacter::PushTexFront");
  PushTexShow(m_pTexFront, record);
}

void CCharacter::PushTexBack(tex_show_t* record) {
  TRACE_SCOPE("CCharacter::PushTexBack");
  PushTexShow(m_pTexBack, record);
}

void CCharacter::ClrTexFront() {
  TRACE_SCOPE("CCharacter::ClrTexFront");
  ClrTexShowList(m_pTexFront);
}

void CCharacter::ClrTexBack() {
  TRACE_SCOPE("CCharacter::ClrTexBack");
  ClrTexShowList(m_pTexBack);
}

// Takes ownership of the stage. Setting the one already held does nothing, since clearing first
// would delete the very stage being stored.
void CCharacter::SetMagicCase(CMagicStage* stage) {
  TRACE_SCOPE("CCharacter::SetMagicCase");
  if (stage == m_pMagicCase) return;
  ClrMagicCase();
  m_pMagicCase = stage;
}

void CCharacter::ClrMagicCase() {
  TRACE_SCOPE("CCharacter::ClrMagicCase");
  CMagicStage* stage = m_pMagicCase;
  // Emptied before Release, so code that reaches this character during the release finds no case.
  m_pMagicCase = nullptr;
  if (stage == nullptr) return;
  stage->Release(this);
  delete stage;
}

void CCharacter::SetTalk(int line, const char* text) {
  TRACE_SCOPE("CCharacter::SetTalk");
  WriteTalkLine(m_talk, m_dwTalkTick, line, text, m_record.id);
}

const char* CCharacter::GetTalk(int line) const {
  if (line < 0 || line >= kTalkLines) return "";
  return m_talk + line * kTalkLineBytes;
}

// Replaces the list; null leaves it empty. A partial entry at the end of the bytes is ignored.
void CCharacter::SetBuffList(const BYTE* bytes, std::size_t length) {
  TRACE_SCOPE("CCharacter::SetBuffList");
  std::vector<BuffEntry>().swap(m_buffs);
  if (bytes == nullptr) return;
  m_buffs.resize(length / sizeof(BuffEntry));
  if (!m_buffs.empty()) std::memcpy(m_buffs.data(), bytes, m_buffs.size() * sizeof(BuffEntry));
}

BuffEntry CCharacter::GetBuff(int i) const {
  if (m_buffs.empty()) return BuffEntry{};
  const int count = static_cast<int>(m_buffs.size());
  // An index out of range wraps in both directions: of 3 buffs, -1 gives the last and 4 the
  // second.
  return m_buffs[static_cast<std::size_t>(((i % count) + count) % count)];
}

int CCharacter::CheckMagicHouseOpen() {
  TRACE_SCOPE("CCharacter::CheckMagicHouseOpen");
  if (m_record.statusMask2 & kFlagMagicHouse) return 1;
  QueueNotice(kMagicHouseClosed);
  return 0;
}

// Returns 1 when the house is open. Otherwise it returns 0, even when the tent skill was fired
// instead.
int CCharacter::UseMagicHouse() {
  TRACE_SCOPE("CCharacter::UseMagicHouse");
  if (m_record.statusMask2 & kFlagMagicHouse) return 1;
  // The notice is shown a limited number of times until the next Reset; the tent is tried
  // regardless.
  if (m_nMagicHouseNotices < kMagicHouseNotices) {
    ++m_nMagicHouseNotices;
    QueueNotice(kMagicHouseNotYet);
  }
  if (GetMagicDataMgr().Find(kTentSkill, 1) != nullptr && g_pGameWnd != nullptr) {
    const WORD request = kTentSkill;
    g_pGameWnd->FireMagic(&request);
  }
  return 0;
}

// Sets the pointers to null without freeing them, so anything owned must be released before; Clear
// does that. The after-image value survives.
void CCharacter::Reset(DWORD id) {
  TRACE_SCOPE("CCharacter::Reset");
  const int32_t afterImage = m_nAfterImage;
  std::vector<BuffEntry>().swap(m_buffs);
  m_record = CharacterRecord{};
  m_nDead = 0;
  m_dwSkillMask = 0;
  m_action = SActionState{};
  m_stepAction = SActionState{};
  m_savedAction = SActionState{};
  m_pQueueHead = m_pQueueTail = nullptr;
  m_pending.Clear();
  m_lastCommand.Clear();
  m_nConfirmed = m_nWaiting = m_nActionSaved = 0;
  m_nPixelX = m_nPixelY = m_nPlateX = m_nPlateY = m_nFigureHeight = 0;
  std::memset(m_skillKeys, 0, sizeof(m_skillKeys));
  m_pTexFront = m_pTexBack = nullptr;
  m_pMagicCase = nullptr;
  m_dwSwitchMask = 0;
  m_nVoiceTalking = 0;
  m_dwVoiceTick = 0;
  std::memset(m_talk, 0, sizeof(m_talk));
  m_drawArea = FigureDrawArea{};
  m_dwWaitTick = m_dwDrawFrames = m_dwIdleDue = m_dwTalkTick = m_dwTalkColour = 0;
  m_nBubbleWidth = m_nBubbleHeight = m_nFigureHidden = 0;
  m_dwHurtCount = 0;
  m_nBubbleStyle = m_nBubbleTails = m_nMoveLock = m_nInputHold = m_nRequestKind = 0;
  m_dwRequestDue = m_dwRefusalTick = m_dwMagicRequestTick = m_dwSkillTarget = 0;
  m_dwMoney8 = m_dwMoney16 = 0;
  m_nMagicHouseNotices = 0;
  m_nAfterImage = afterImage;
  // Follows the blanking of the record, which would wipe the id.
  m_record.id = id;
  // Written directly, so the messenger is not told of this placeholder tile.
  m_nTileX = m_nTileY = -1000;
  m_dwPendingState = 0xFFFFFFFF;
}

// The magic case goes first, while the record is still intact for its Release. Each of the three
// action states has a hit chain of its own to free, and Reset then drops the dead pointers.
void CCharacter::Clear() {
  TRACE_SCOPE("CCharacter::Clear");
  ClrMagicCase();
  FreeActionQueue(m_pQueueHead, m_pQueueTail, false, false);
  ClrTexFront();
  ClrTexBack();
  FreeTargetChain(m_action.hitChain);
  FreeTargetChain(m_stepAction.hitChain);
  FreeTargetChain(m_savedAction.hitChain);
  Reset(0);
}

// The bag totals that the item records count are the own character's values.
void InstallOwnValueHook() {
  GoodRefresh().setOwnValue = [](DWORD value, int type) {
    // Tested at each call, so the hook may be installed before the own data exists.
    if (g_pSelfData != nullptr) g_pSelfData->m_character.SetValueByType(value, type);
  };
}
