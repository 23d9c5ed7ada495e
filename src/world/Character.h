// The player's own character: the 388-byte record the game server sends whole and then
// patches field by field, followed by the client's state of the figure (actions, tile and
// pixel offset, texture layers, magic case, head talk, timed buffs, request ticks). Exactly
// one, which the session wiring makes for the own-character data block, lives from start-up to
// exit. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/CharacterRecord.h"
#include "platform/Types.h"
#include "world/ActionQueue.h"

// One timed buff as the buff message lists it.
struct BuffEntry {
  BYTE index;
  BYTE value;
  WORD secondsLeft;
};
static_assert(sizeof(BuffEntry) == 4);

// The per-figure image cache of the figure compositor: what the last full draw of the figure
// showed, so that a figure whose new images are still loading keeps its previous look, and the
// highlight and see-through passes can draw it again.
struct FigureDrawArea {
  static constexpr int kLayers = 4;  // body, costume, back layer, weapon (others: body, equipment)
  DWORD keys[kLayers];
  int32_t frame;
  int32_t marks;
  float scale;
  int32_t direction;
  int32_t kind;
  int32_t kindCopy;
  int32_t castingPose;  // 1 while a cast pose is shown by an effect or a skill stage
};

class CCharacter {
 public:
  static constexpr std::size_t kRecordSize = sizeof(CharacterRecord);
  static constexpr int kTalkLines = 3;
  static constexpr int kTalkLineBytes = 42;
  static constexpr int kMagicHouseNotices = 3;

  CCharacter();
  ~CCharacter();
  CCharacter(const CCharacter&) = delete;
  CCharacter& operator=(const CCharacter&) = delete;

  // Record and state.
  void SetRecord(const BYTE* bytes, std::size_t length);
  void ApplyFieldPatch(const BYTE* bytes, std::size_t length);
  void SetStateRelay(DWORD state);
  void SetPendingState(DWORD state);
  DWORD GetPendingState() const { return m_dwPendingState; }
  void RestoreState();
  bool HasState(DWORD mask) const;
  void SetDead(int flag);
  bool IsDead() const { return m_nDead != 0; }
  bool TestStatusEx(int n) const;
  void ToggleStatusEx(int n);

  void SetLevel(BYTE level) { m_record.level = level; }
  void SetDirection(BYTE direction) { m_record.direction = direction; }
  void SetSex(BYTE sex) { m_record.sex = sex; }
  void SetExp(DWORD exp) { m_record.exp = exp; }
  void SetHP(WORD hp) { m_record.hp = hp; }
  void SetMaxHP(WORD hp) { m_record.hpMax = hp; }
  void SetValueByType(DWORD value, int type);
  // The amount SetValueByType sets for a type; 0 for any other type.
  DWORD GetValueByType(int type) const;
  DWORD GetMoney8() const { return m_dwMoney8; }
  DWORD GetMoney16() const { return m_dwMoney16; }

  // Text n 0-11 (10 and 11 are single bytes); null for other n.
  const char* GetTextField(int n) const;
  const char* GetShownText(int n) const;
  const char* GetShownName() const;

  // A coordinate of magnitude 1600 or more refuses the tile.
  void SetTile(int x, int y);
  int GetTileX() const { return m_nTileX; }
  int GetTileY() const { return m_nTileY; }
  void SetPixelOffset(int x, int y);
  int GetPixelX() const { return m_nPixelX; }
  int GetPixelY() const { return m_nPixelY; }

  void SetMoveMode(int word) { m_nConfirmed = word; }
  int GetMoveMode() const { return m_nConfirmed; }
  void SetWaitReply(int word);
  bool IsWaitingReply();
  void SetRefusalTick(DWORD tick) { m_dwRefusalTick = tick; }
  bool IsRefusalFresh() const;
  void SetVoiceTalking(int word);
  int GetVoiceTalking() const { return m_nVoiceTalking; }
  DWORD GetVoiceTick() const { return m_dwVoiceTick; }

  // Skill switches (n modulo 32).
  bool HasSkillBit(int n) const { return (m_dwSkillMask >> (n & 31)) & 1; }
  void SetSkillBit(int n) { m_dwSkillMask |= 1u << (n & 31); }
  void ClearSkillBit(int n) { m_dwSkillMask &= ~(1u << (n & 31)); }
  void ToggleSkillBit(int n) { m_dwSkillMask ^= 1u << (n & 31); }
  bool HasSwitch(DWORD bits) const { return (m_dwSwitchMask & bits) != 0; }
  void ToggleSwitch(DWORD bits) { m_dwSwitchMask ^= bits; }
  void GetSkillKeys(DWORD out[4]) const;
  void SetSkillKeys(const DWORD keys[4]);

  // Actions.
  int PushSNextAction(const SNextAction* action, int forced);
  int PopSNextAction(SNextAction* out);
  // Where the next action would come from: 4 the server queue, 3 a forced state, 2 a pending
  // own command, 1 the idle action that is due, 0 nothing.
  int GetActionSource() const;
  int FlushActions(int all);
  void DropQueuedActions(int dropAll);
  int SaveCurrentAction();
  int RestoreSavedAction();
  const SNextAction* GetQueueHead() const { return m_pQueueHead; }
  SNextAction& GetPendingCommand() { return m_pending; }
  const SNextAction& GetLastCommand() const { return m_lastCommand; }
  void SetIdleDue(DWORD tick) { m_dwIdleDue = tick; }

  // Layers and magic case.
  void PushTexFront(tex_show_t* record);
  void PushTexBack(tex_show_t* record);
  void ClrTexFront();
  void ClrTexBack();
  tex_show_t* GetTexFront() const { return m_pTexFront; }
  tex_show_t* GetTexBack() const { return m_pTexBack; }
  void SetMagicCase(CMagicStage* stage);
  void ClrMagicCase();
  CMagicStage* GetStage() const { return m_pMagicCase; }

  void SetTalk(int line, const char* text);
  const char* GetTalk(int line) const;
  DWORD GetTalkTick() const { return m_dwTalkTick; }

  void SetBuffList(const BYTE* bytes, std::size_t length);
  int GetBuffCount() const { return static_cast<int>(m_buffs.size()); }
  BuffEntry GetBuff(int i) const;

  int CheckMagicHouseOpen();
  int UseMagicHouse();

  void Reset(DWORD id);
  void Clear();

  CharacterRecord m_record{};
  int32_t m_nAfterImage = 0;
  int32_t m_nDead = 0;
  DWORD m_dwSkillMask = 0;
  SActionState m_action{};
  SActionState m_stepAction{};
  SActionState m_savedAction{};
  SNextAction* m_pQueueHead = nullptr;
  SNextAction* m_pQueueTail = nullptr;
  SNextAction m_pending{};
  SNextAction m_lastCommand{};
  int32_t m_nConfirmed = 0;
  int32_t m_nWaiting = 0;
  int32_t m_nActionSaved = 0;
  int32_t m_nTileX = -1000;
  int32_t m_nTileY = -1000;
  int32_t m_nPixelX = 0;
  int32_t m_nPixelY = 0;
  int32_t m_nPlateX = 0;
  int32_t m_nPlateY = 0;
  int32_t m_nFigureHeight = 0;
  DWORD m_skillKeys[4] = {};
  tex_show_t* m_pTexFront = nullptr;
  tex_show_t* m_pTexBack = nullptr;
  CMagicStage* m_pMagicCase = nullptr;
  DWORD m_dwPendingState = 0xFFFFFFFF;
  DWORD m_dwSwitchMask = 0;
  int32_t m_nVoiceTalking = 0;
  DWORD m_dwVoiceTick = 0;
  char m_talk[128] = {};
  FigureDrawArea m_drawArea{};
  DWORD m_dwWaitTick = 0;
  DWORD m_dwDrawFrames = 0;
  DWORD m_dwIdleDue = 0;
  DWORD m_dwTalkTick = 0;
  DWORD m_dwTalkColour = 0;
  int32_t m_nBubbleWidth = 0;
  int32_t m_nBubbleHeight = 0;
  DWORD m_dwTalkMute = 0;    // chat types the player muted (bits of TalkTypeBit)
  DWORD m_dwTalkUnread = 0;  // chat channels with unread lines (bits of TalkTypeBit)
  int32_t m_nFigureHidden = 0;
  DWORD m_dwHurtCount = 0;
  int32_t m_nBubbleStyle = 0;
  int32_t m_nBubbleTails = 0;
  int32_t m_nMoveLock = 0;  // nonzero: the own character takes no input
  // While set, the frame loop leaves the main input queued (entering the world).
  int32_t m_nInputHold = 0;
  // Set by a kick-out that asks for a restart after the log-out.
  int32_t m_nRestartAfterLogout = 0;
  int32_t m_nRequestKind = 0;
  DWORD m_dwRequestDue = 0;
  DWORD m_dwRefusalTick = 0;
  DWORD m_dwMagicRequestTick = 0;
  DWORD m_dwSkillTarget = 0;  // the target the last skill reply named
  DWORD m_dwMoney8 = 0;
  DWORD m_dwMoney16 = 0;
  int32_t m_nMagicHouseNotices = 0;
  // The weapon look of effects: on while non-zero, and the item whose look the casts take.
  int32_t m_nWeaponEffect = 0;
  WORD m_wWeaponEffectItem = 0;

 private:
  void ApplyPatchEntry(int offset, const BYTE* data, int length, struct PatchRefresh& refresh);
  void PlaceOnTile(int x, int y);

  std::vector<BuffEntry> m_buffs;
  char m_szSettingsName[32] = {};  // the name the hands-free settings were read for
};

// The text offsets shared by both records: texts 0-11.
inline constexpr int kTextFieldOffsets[12] = {16, 32, 46, 60, 76, 86, 104, 122, 144, 156, 154, 155};
// The shown texts of a masked or anonymous character.
inline constexpr char kMaskedName[] = "?蒙面人?";
inline constexpr char kAnonymousName[] = "猜猜我是谁";

// The own character, which the own-character block names.
CCharacter& GetSelfCharacter();
inline CharacterRecord& SelfRecord() { return GetSelfCharacter().m_record; }
// A figure's or an effect's sound at a tile (kind 2 figure sounds, 6 swing, 8 weapon), heard
// where the own character stands; nothing before the own-character block exists.
void PlaySoundAtTile(int kind, int sound, int x, int y, bool own);

// The root window's command that refreshes the panel's values of the own character.
inline constexpr int kCmdRefreshPanel = 3095;
