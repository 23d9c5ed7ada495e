// Every character on the map other than the own one (players, monsters, NPCs, pets and the
// further figure kind): the 220-byte server record followed by the same action machinery as
// the own character, a texture layer pair, a magic case, head talk and a timed scale. Nodes
// come from the "CSimpleCharacterNode" pool and are kept by the actor registry (CMapArray).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/CharacterRecord.h"
#include "platform/Types.h"
#include "world/ActionQueue.h"
#include "world/Character.h"

// Flag word bits.
inline constexpr WORD kSimpleFlagLunge = 0x1;
inline constexpr WORD kSimpleFlagPlate = 0x2;
inline constexpr WORD kSimpleFlagBoss = 0x4;
inline constexpr WORD kSimpleFlagNoBlock = 0x8;
inline constexpr WORD kSimpleFlagNoHpBar = 0x20;
inline constexpr WORD kSimpleFlagMasked = 0x40;
inline constexpr WORD kSimpleFlagAnonymous = 0x80;
inline constexpr WORD kSimpleFlagRestaurant = 0x100;

// State word bits.
inline constexpr DWORD kStateHoldFrame = 0x8;
inline constexpr DWORD kStateCarrier = 0x10000;
inline constexpr DWORD kStatePassenger = 0x20000;
inline constexpr DWORD kStatePetStall = 0x80000;

// Node kinds (the low four bits of the looks' first byte).
inline constexpr int kNodePlayer = 0;
inline constexpr int kNodeMonster = 1;
inline constexpr int kNodeNpc = 2;
inline constexpr int kNodePet = 3;
inline constexpr int kNodeFurther = 4;

class CSimpleCharacter {
 public:
  static constexpr std::size_t kRecordSize = sizeof(SimpleCharacterRecord);

  void SetRecord(const BYTE* bytes, std::size_t length);
  void ApplyFieldPatch(const BYTE* bytes, std::size_t length);
  void SetId(DWORD id) { m_record.id = id; }
  DWORD GetId() const { return m_record.id; }
  int GetKind() const { return m_record.looks.FigureKind(); }
  void SetDead(int flag);
  void SetTile(int x, int y);
  void SetPosition(int x, int y);
  void SetBarValue(WORD value) { m_record.barValue = value; }
  bool HasState(DWORD mask) const;
  void SetPendingState(DWORD state) { m_dwPendingState = state; }
  void RestoreState();
  bool HasStatusEx(int n) const;
  const char* GetTextField(int n) const;
  const char* GetShownText(int n) const;
  const char* GetShownName() const;
  // The name field as a text (the field need not end in a zero).
  std::string GetName() const;
  void SetLastAttacker(DWORD id, DWORD tick);
  DWORD GetLastAttacker() const { return m_dwLastAttacker; }
  void SetVoiceTalking(int word);
  int GetVoiceTalking() const { return m_nVoiceTalking; }
  void StartShowEffect(int from, int to, DWORD start, DWORD duration);
  void UpdateScale(DWORD now);
  float GetScale();
  int GetFramePeriod() const { return m_nFramePeriod; }
  void SetFramePeriod(int period) { m_nFramePeriod = period; }
  void SetTalk(int line, const char* text);
  const char* GetTalk(int line) const;
  // The value of the board the character holds up (the board message's).
  DWORD m_dwBoardValue = 0;

  int PushSNextAction(const SNextAction* action, int forced);
  int PopSNextAction(SNextAction* out);
  int SaveCurrentAction();
  int RestoreSavedAction();
  void FinishAction();
  void FreeQueue();

  void PushTexFront(tex_show_t* record);
  void PushTexBack(tex_show_t* record);
  void ClrTexFront();
  void ClrTexBack();
  tex_show_t* GetTexFront() const { return m_pTexFront; }
  tex_show_t* GetTexBack() const { return m_pTexBack; }
  void SetMagicCase(CMagicStage* stage);
  void ClrMagicCase();
  CMagicStage* GetMagicCase() const { return m_pMagicCase; }

  // Gives back everything the node holds (hit chains applied, queue, case, layers).
  void Release();

  SimpleCharacterRecord m_record;
  int32_t m_nTileX;
  int32_t m_nTileY;
  int32_t m_nPixelX;
  int32_t m_nPixelY;
  int32_t m_nPlateX;
  int32_t m_nPlateY;
  int32_t m_nFigureHeight;
  SActionState m_action;
  SActionState m_stepAction;
  SActionState m_savedAction;
  SNextAction* m_pQueueHead;
  SNextAction* m_pQueueTail;
  tex_show_t* m_pTexFront;
  tex_show_t* m_pTexBack;
  CMagicStage* m_pMagicCase;
  DWORD m_dwPendingState;
  int32_t m_nVoiceTalking;
  DWORD m_dwVoiceTick;
  DWORD m_dwLastAttacker;
  DWORD m_dwLastAttackTick;
  WORD m_wScaleFrom;
  WORD m_wScaleTo;
  DWORD m_dwScaleStart;
  DWORD m_dwScaleDuration;
  int32_t m_nFramePeriod;
  int32_t m_nActionSaved;
  char m_talk[128];
  FigureDrawArea m_drawArea;
  DWORD m_dwDrawFrames;
  DWORD m_dwArrivalTick;
  DWORD m_dwTalkTick;
  DWORD m_dwTalkColour;
  int32_t m_nBubbleWidth;
  int32_t m_nBubbleHeight;
  int32_t m_nBacklog;
  int32_t m_nFigureHidden;
  DWORD m_dwHurtCount;
  int32_t m_nBubbleStyle;
  int32_t m_nBubbleTails;
  DWORD m_dwNpcTalkDue;
  int32_t m_nAfterImage;
  int32_t m_nLoveEffect;

  // Registry chain links.
  CSimpleCharacter* m_pNext;
  CSimpleCharacter* m_pPrev;

 private:
  void KeepDeathBits();
  void MoveTo(int x, int y);
};

// A node from the pool, initialised; null when the pool is exhausted.
CSimpleCharacter* NewSimpleCharacter();
// Releases the node and returns it to the pool.
void FreeSimpleCharacter(CSimpleCharacter* node);
CFixedPool& GetSimpleCharacterPool();
