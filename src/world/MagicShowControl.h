// The running effects of the scene. Every visual effect is data of the magic description file
// "magicfile.mag": magic records (one per magic kind, each with a tree of stages) and effect
// records (one per animated image sequence). A created magic is one reference record shared by
// its running stages (shows); each show ticks once per frame in the world view, files the image
// it shows this frame and, when it ends, starts its child stages. This object holds the tables,
// the running-show list with its pools, the status and aura keys that tie character states to
// lasting shows, the record of the own character's last cast and the request stamps. It lives
// for the whole run; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "world/ActionQueue.h"

#pragma pack(push, 1)
// One animated image sequence, identical on disk and in memory.
struct EffectRecord {
  WORD id;
  WORD base;      // image number of the first frame minus 1
  WORD frames;    // images per direction
  WORD duration;  // ticks of one pass
  int16_t dx;
  int16_t dy;
  BYTE reserved[16];
  BYTE directions;  // below 2 one; 2-14 eight stored as five; above 14 sixteen stored as nine
  BYTE stride;      // image stride between directions
  BYTE file;        // resource file number minus 80
  BYTE blend;
};
#pragma pack(pop)
static_assert(sizeof(EffectRecord) == 32, "an effect record is 32 bytes");

// A stage of a magic's tree: its siblings start with it, its children when it ends.
struct StageNode {
  DWORD effect;
  DWORD flags;
  StageNode* parent;
  StageNode* sibling;
  StageNode* child;
};

struct MagicRecord {
  DWORD kind;
  DWORD flags;
  char name[16];
  StageNode* root;  // an empty node; the first-level stages are its children
  DWORD stateIndex;   // A: state bit 1-31 this magic shows
  DWORD statusIndex;  // B: status bit 1-31 shown as a lasting show
  DWORD auraIndex;    // C: aura byte (low byte, with flag bit 0)
  DWORD fourth;
};

// Magic record flags.
inline constexpr DWORD kMagicAuraValid = 0x1;
inline constexpr DWORD kMagicCastPose = 0x1000000;
inline constexpr DWORD kMagicOnRequest = 0x8000000;

// Stage flags.
inline constexpr DWORD kStageRows = 0x1;
inline constexpr DWORD kStageFront = 0x2;
inline constexpr DWORD kStageBack = 0x4;
inline constexpr DWORD kStageTop = 0x8;
inline constexpr DWORD kStageFixed = 0x10;
inline constexpr DWORD kStageOnCaster = 0x20;
inline constexpr DWORD kStageOnTarget = 0x40;
inline constexpr DWORD kStageFlies = 0x80;
inline constexpr DWORD kStageLoops = 0x100;
inline constexpr DWORD kStageEndsAtTarget = 0x200;
inline constexpr DWORD kStageFliesOn = 0x400;
inline constexpr DWORD kStageHitsEachPass = 0x1000;
inline constexpr DWORD kStageHitsAtEnd = 0x2000;
inline constexpr DWORD kStageSoundEachPass = 0x4000;
inline constexpr DWORD kStageCentreFlip = 0x8000;
inline constexpr DWORD kStageOneChild = 0x1000000;
inline constexpr DWORD kStageSoundSex0 = 0x2000000;
inline constexpr DWORD kStageSoundSex1 = 0x4000000;
inline int StageDrawKind(DWORD flags) { return static_cast<int>((flags >> 16) & 0xFF); }

// Magic state bits (in magic_ref_count_t::flags): ending ends every show of the magic at its
// next tick; hold keeps the last frame while the own character waits for the server's reply;
// finish-loop lets a looping show play its current pass to the end and stop there.
inline constexpr DWORD kMagicEnding = 0x10000000;
inline constexpr DWORD kMagicHold = 0x20000000;
inline constexpr DWORD kMagicFinishLoop = 0x40000000;
// Creation flags.
inline constexpr DWORD kCreateAura = 0x1;
inline constexpr DWORD kCreateFromLoop = 0x100;

// One created magic, shared by its shows.
struct magic_ref_count_t {
  DWORD flags;
  DWORD serial;
  WORD shows;
  WORD marked;
  WORD kind;
  WORD flagsLow;
  DWORD caster;
  DWORD target;
  WORD targetX;
  WORD targetY;
  WORD casterX;
  WORD casterY;
  STargetData* hits;
  WORD values[5];
};

// One running stage of a magic.
struct magic_show_t {
  StageNode* node;
  magic_ref_count_t* ref;
  float x;
  float y;
  float vx;
  float vy;
  int32_t ticks;
  WORD frame;
  WORD frames;
  WORD duration;
  WORD param1;
  WORD param2;
  int32_t blasted;
  int32_t value;
  int32_t dir;
  int32_t locked;
  int32_t sound;
  magic_show_t* prev;
  magic_show_t* next;
};

class CFixedPool;

// The images of an effect record: image file, first image, direction count, stride and blend
// mode.
struct EffectImages {
  int file;
  int base;
  int directions;
  int stride;
  int blend;
};

class CMagicShowControl {
 public:
  static constexpr int kKeyTableA = 32;
  static constexpr int kKeyTableB = 32;
  static constexpr int kKeyTableC = 256;
  static constexpr int kStamps = 22;
  // Bounds of the description file: ids and kinds fit the 16-bit counts, and the stage trees
  // are limited in depth and in nodes.
  static constexpr DWORD kMaxId = 65535;
  static constexpr int kMaxTreeDepth = 64;
  static constexpr std::size_t kMaxNodes = 1u << 20;
  static constexpr std::size_t kMaxFileSize = 64u << 20;

  CMagicShowControl();
  ~CMagicShowControl();
  CMagicShowControl(const CMagicShowControl&) = delete;
  CMagicShowControl& operator=(const CMagicShowControl&) = delete;

  // Description file. ReadDescFile answers the bytes read, 0 on any failure (the tables are
  // then empty); LoadDescFile also fills the key tables and answers the magic count.
  int ReadDescFile(const char* path);
  int LoadDescFile(const char* path);
  // The same reading over bytes in memory (name is used in the messages).
  int ReadDescBuffer(const BYTE* data, std::size_t size, const char* name);
  int LoadDescBuffer(const BYTE* data, std::size_t size, const char* name);
  // Lookups answer null outside the tables; a kind or id other than 0 that the tables lack is
  // reported once, by one line, until the tables are read again.
  const MagicRecord* GetMagic(int kind) const;
  int GetMagicParam(int kind) const;
  const EffectRecord* GetEffectEntry(int id) const;
  const EffectRecord* GetEffectEntry(int id, int& count) const;
  int GetStateMagic(DWORD mask) const;
  const EffectRecord* GetFirstEffect(int kind) const;
  // The images of a kind's first effect as the figure drawing reads them (the image file
  // counted from the effect packages); false when the record is missing.
  bool GetEffectImages(int kind, EffectImages& out) const;
  int GetMagicCount() const { return m_wMagicCount; }
  int GetEffectCount() const { return m_wEffectCount; }
  WORD GetKeyA(int i) const { return i >= 0 && i < kKeyTableA ? m_keysA[i] : 0; }
  WORD GetKeyB(int i) const { return i >= 0 && i < kKeyTableB ? m_keysB[i] : 0; }
  WORD GetKeyC(int i) const { return i >= 0 && i < kKeyTableC ? m_keysC[i] : 0; }

  // Show list.
  magic_show_t* GetRunning() const { return m_pRunning; }
  magic_show_t* NewShow();
  void RemoveShow(magic_show_t* show);
  magic_show_t* FindShowByKey(DWORD caster, magic_show_t* after) const;
  magic_show_t* FindShow(int kind, DWORD caster, DWORD target, magic_show_t* after) const;
  magic_show_t* FindShowByMask(int kind, DWORD caster, DWORD mask, magic_show_t* after) const;
  magic_show_t* FindShowByNodeFlag(int kind, DWORD target, DWORD nodeMask, magic_show_t* after) const;
  magic_show_t* FindShowByKeys(DWORD caster, int x, int y, magic_show_t* after) const;
  static void SetShowFlags(magic_show_t* show, DWORD bits);
  static void ClearShowFlags(magic_show_t* show, DWORD bits);
  // Sets the bits on every show of a kind from a caster to a target; answers whether there was one.
  bool SetShowFlagsOf(int kind, DWORD caster, DWORD target, DWORD bits);
  static void AttachTargets(magic_show_t* show, STargetData* chain);
  void ReleaseShowTargets();
  void ClearShows();
  int GetShowCount() const;

  // Magic references.
  magic_ref_count_t* NewMagicRef();
  void FreeMagicRef(magic_ref_count_t* ref);

  // Ending: counts the show's magic down (the last show releases it with the kind's clean-up)
  // and returns the show to its pool.
  void FinishMagic(magic_show_t* show);

  // Status and aura shows.
  void SetStatusShow(DWORD character, int kind, bool on);
  void SyncStatusShows(DWORD character, DWORD mask);
  void EndShowsOf(DWORD character, DWORD mask);
  void ShowAura(DWORD character, magic_show_t* show, int auraByte);
  void RefreshAura(DWORD character);

  // The own character's casts and the request stamps.
  struct Use {
    DWORD kind;
    DWORD tick;
    DWORD flags;
  };
  void OnMagicUse(int kind);
  void SetLastUseFlags(int kind, DWORD bits);
  bool GetLastUse(DWORD& kind, DWORD& tick) const;
  // The confirmed tick of a kind's last use; false when it has none.
  bool GetConfirmedUse(DWORD kind, DWORD& tick) const;
  void RestoreLastMagicUse(int kind);
  int StampUse(int index);
  int GetStamp(int index) const;
  void Reset();
  const Use& GetCurrentUse() const { return m_current; }
  const Use& GetPreviousUse() const { return m_previous; }

  // Kind 365's turn counter (one for the client).
  int NextTurn() { return m_nTurnCounter++; }

 private:
  bool ParseDesc(const BYTE* data, std::size_t size, const char* name, std::size_t& counted);
  void BuildIndexes();
  void FillKeyTables();
  void ClearKeyTables();
  void ClearTables();
  StageNode* NewNode(StageNode* parent);
  static void ReportMissing(const char* what, int id, std::set<int>& reported);

  magic_show_t* m_pRunning = nullptr;
  WORD m_wMagicCount = 0;
  WORD m_wEffectCount = 0;
  std::vector<MagicRecord*> m_magics;
  std::vector<const EffectRecord*> m_effects;
  WORD m_keysA[kKeyTableA] = {};
  WORD m_keysB[kKeyTableB] = {};
  WORD m_keysC[kKeyTableC] = {};
  std::vector<EffectRecord> m_effectRecords;
  std::vector<MagicRecord> m_magicRecords;
  std::vector<std::unique_ptr<StageNode>> m_nodes;
  mutable std::set<int> m_missingMagics;
  mutable std::set<int> m_missingEffects;
  Use m_previous{};
  Use m_current{};
  std::vector<Use> m_confirmed;
  int32_t m_nLastStamp = 0;
  DWORD m_stamps[kStamps] = {};
  int m_nTurnCounter = 0;
};

// The one instance of the process.
CMagicShowControl& GetMagicShowControl();
// Where the data folder lies: the description file is "<root>data/magicfile.mag".
inline constexpr const char* kMagicDescRoot = "../";

// The pools of shows and magic references.
CFixedPool& GetMagicShowPool();
CFixedPool& GetMagicRefPool();

// The stages a magic starts with: its first-level stages, or with creation flag 0x100 the first
// looping stage (children before siblings) and its later siblings, when there is one.
StageNode* StartingStages(StageNode* first, DWORD flags);

// Classification of magic kinds.
bool IsSpecialMagicKind(int kind);
bool IsGroundMagicKind(int kind);
bool IsFrontMagicKind(int kind);
bool IsMagicKind12To14(int kind);
bool IsStageMagicKind(int kind);
bool IsFightableKind(int kind);
bool IsArenaMagic(int type, int kind);
// The charge skill: cast, it becomes a chase of its target; shown, it runs its stage.
inline constexpr int kMagicCharge = 63;
// The glow a class adds on the caster for some of its skills, 0 for none: class 0 casting 64
// under the arena rules (definition flag 1), class 1 casting 70 to 72.
int ClassCastGlow(int classId, int magic);

// The texture-show list drawn (the records stay with the list's owner).
void DrawTexShow(tex_show_t* list);
// An animated effect of the effect records at a point, its frame from the frame counter, drawn
// at a scale around the point.
void DrawEffectFrame(int effect, int x, int y, DWORD frameCounter, float scale);

// The frame-rate factor of effects (2 at the doubled frame rate).
int EffectFactor();
