// The action machinery every character shares: the queued action SNextAction, the running
// action SActionState with its timing from the action table, the hit entry STargetData with
// the parsing and application of hit messages, and the texture-show layers. Queued actions,
// hit records and texture shows come from named fixed pools; an exhausted pool makes the
// operation do nothing. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Types.h"

class CFixedPool;
struct FigureDrawParams;
struct STargetData;

// Action kinds.
inline constexpr int32_t kActIdle = 0;
inline constexpr int32_t kActWalk = 1;
inline constexpr int32_t kActRun = 2;
inline constexpr int32_t kActAttack = 3;
inline constexpr int32_t kActMagic = 4;
inline constexpr int32_t kActHurt = 5;
inline constexpr int32_t kActDeath = 6;
inline constexpr int32_t kActFace = 7;
inline constexpr int32_t kActState8 = 8;
inline constexpr int32_t kActState11 = 11;
inline constexpr int32_t kActState12 = 12;
inline constexpr int32_t kActDance = 13;
inline constexpr int32_t kActState14 = 14;
inline constexpr int32_t kActPet17 = 17;
inline constexpr int32_t kActPet18 = 18;
inline constexpr int32_t kActPet19 = 19;
inline constexpr int32_t kActRouteStep = 20;
inline constexpr int32_t kActPlace = 21;

inline bool IsWalk(int kind) { return kind == kActWalk || kind == kActRun; }

// Action flags.
inline constexpr int32_t kActFlagServer = 2;     // server-driven: not interrupted by a hurt, lands on its target
inline constexpr int32_t kActFlagById = 4;       // target given by id
inline constexpr int32_t kActFlagThirdStart = 8;  // starts at a third of its frames

// State word bits the action machinery reads.
inline constexpr DWORD kStateDead = 0x600000;
inline constexpr DWORD kStatePosture = 0x1000;
inline constexpr DWORD kStateForce14 = 0x2000;
inline constexpr DWORD kStateForce11 = 0x40000;
inline constexpr DWORD kStateForce12 = 0x80000;
inline constexpr DWORD kStateForce8 = 0x1000000;
inline constexpr DWORD kStatePet17 = 0x10000;
inline constexpr DWORD kStatePet18 = 0x20000;
inline constexpr DWORD kStateLove = 0x80000000;

// Rows of the action table where each figure group starts.
inline constexpr int kRowsPlayer = 0;
inline constexpr int kRowsMonster = 66;
inline constexpr int kRowsPet = 88;
inline constexpr int kRowsNpc = 110;
inline constexpr int kRowsDoodad = 132;

struct SNextAction {
  int32_t kind;
  int32_t value;
  int32_t flags;
  DWORD targetId;
  int32_t targetX;
  int32_t targetY;
  int32_t direction;
  int32_t detail;   // step-engine detail; a death that must hold: the tick it began
  int32_t magicId;  // magic or attack code; 1 on a death: already dead
  int32_t extra[3];
  SNextAction* next;
  STargetData* hitChain;

  void Clear();
  // Takes the source's hit chain (freeing this one's), leaving the source without one.
  void TakeTargets(SNextAction& source);
  void FreeTargets();
};

// A server-driven walk step to a tile with a detail word.
SNextAction ServerWalk(int x, int y, int detail);
// A cast of a magic at a tile and a target (0 none); a cast from an item carries the good's id
// in its detail word (0 for a skill).
SNextAction MagicCast(int x, int y, DWORD target, int magic, int item);

SNextAction* NewSNextAction();
void FreeSNextAction(SNextAction* action);

// Queue helpers the character classes share. Append copies the action to the tail (1; 0 when
// the pool is empty). TakeQueueHead moves the head, hit chain included, to out and frees it.
// FreeActionQueue returns every entry with its chain (applied first when asked), keeping the
// first death as the only entry when asked.
int AppendAction(SNextAction*& head, SNextAction*& tail, const SNextAction& action);
void TakeQueueHead(SNextAction*& head, SNextAction*& tail, SNextAction& out);
void FreeActionQueue(SNextAction*& head, SNextAction*& tail, bool applyChains, bool keepFirstDeath);

struct SActionState {
  int32_t kind;
  int32_t value;
  int32_t flags;
  int32_t startDir;
  DWORD targetId;
  int32_t startX;
  int32_t startY;
  int32_t deltaX;  // pixels: 64 per tile across
  int32_t deltaY;  // pixels: 32 per tile down
  int32_t progress;
  int32_t base;
  int32_t frame;
  int32_t frameCount;
  int32_t detail;
  int32_t magicId;
  int32_t extra[3];
  STargetData* hitChain;
  // The animation frame whose sound has played in this action (-1: none yet).
  int32_t soundFrame = -1;

  // True once, as the animation stands on the frame a sound names: a frame lasts several world
  // frames at the doubled rate, and a held frame lasts until the hold ends.
  bool ReachesSoundFrame(int named) {
    if (progress != named || soundFrame == named) return false;
    soundFrame = named;
    return true;
  }

  // Begins an action for an actor class 0-4 (0 player, 1 monster, 2 NPC, 3 pet, 4 further
  // kind) at a speed (0 the table's animation frames, above 0 faster, below 0 slower); a
  // nonzero stepOverride replaces the row's step frames. Null starts idle.
  void Start(const SNextAction* action, int actorClass, int speed, int stepOverride);
  // The house-doodad form: rows from 132, kind unchanged, no death minimum, a held chain kept.
  void Set(const SNextAction* action, int speed, int stepOverride);
  void Clear();
  void FreeTargets();
  void TakeTargets(SNextAction& source);
};

// Moves the current action aside (only when nothing is saved; 1, else 0), and back.
int SaveActionState(SActionState& current, SActionState& saved, int32_t& savedFlag);
int RestoreActionState(SActionState& current, SActionState& saved, int32_t& savedFlag);

// One action-table row, or an empty row for an index outside the table.
struct CharActionRow;
const CharActionRow& GetActionRow(int row);
// The timing of a row of the action table as the interface figures play it: the frame time,
// the divisor and the frame count; false for a row outside the table.
bool GetActionTiming(int row, int& frameTime, int& divisor, int& frames);
// World frames per frame: 2 when the frame-rate setting is 2, else 1.
int GetFrameFactor();
// The frames of a pushed step over (dx, dy) tiles: the longer axis times 0.36 for a straight
// step (one axis unchanged) or 0.5 for a slanted one, times the step length; at least 1.
int GetStepFrames(int dx, int dy, int stepLength);
// Where a moving action stands after its current frame: the tile reached from its start tile
// and the pixel offset from that tile (frame + 1 of frameCount parts of the pixel delta, the
// tile changing half way across).
struct StepPlace {
  int x;
  int y;
  int offsetX;
  int offsetY;
};
StepPlace InterpolateStep(const SActionState& action);

#pragma pack(push, 1)
// One entry of a hit message as the server sends it.
struct STargetEntry {
  DWORD id;  // 0: an extra entry
  DWORD state;
  BYTE kind;   // 1 own HP update, 2 bar value, 4 bar value and value byte
  BYTE flags;  // bit 0 death, bit 1 base number effect, bit 2 extra effect 575
  WORD damage;
  WORD value;
  WORD value2;
};
#pragma pack(pop)
static_assert(sizeof(STargetEntry) == 16, "a hit entry is 16 bytes");

struct STargetData {
  STargetEntry entry;
  DWORD attackerId;
  BYTE magic;
  BYTE extraType;
  DWORD effectFlags;
  STargetData* next;
};

void FreeTargetData(STargetData* record);
void FreeTargetChain(STargetData*& holder);
void TakeTargetChain(STargetData*& holder, STargetData*& source);

// Builds a hit chain from 16-byte entries; a length that is not a multiple of 16 changes
// nothing.
void ParseTargetData(STargetData*& out, const BYTE* entries, std::size_t length, DWORD attacker, int magic);
// Applies every record of the chain and returns it to its pool; 1 when a chain was applied.
int ApplyTargetData(STargetData*& holder);
// Pushed slides: 12-byte entries {u32 id, u16 x, u16 y, 4 bytes}; count is cut to what the
// byte length holds.
void PushSlides(const BYTE* entries, std::size_t length, int keyX, int keyY);
// A face action of the number keys '0'-'9'.
void SelectFaceAction(char key);
// Whether the looks wear a complete dance suit (costume codes 121-128 with their back layer
// and weapon).
struct LooksRecord;
bool HasDanceSuit(const LooksRecord& looks);

// One image filed for drawing this frame.
struct tex_show_t {
  int32_t kind;  // 0 flip-capable zoom, 1 clipped, 2 zoom, 3 centre-scaled zoom, 11 number
  int32_t x;
  int32_t y;
  int32_t clipW;
  int32_t clipTop;
  DWORD image;
  int32_t blend;
  float scale;
  DWORD colour;
  DWORD first;
  DWORD last;
  tex_show_t* next;
};

tex_show_t* NewTexShow();
void PushTexShow(tex_show_t*& head, tex_show_t* record);
void ClrTexShowList(tex_show_t*& head);

// The stage object a character owns while a multi-step skill or effect stage runs on it.
// The effects complete the interface; the character only releases it.
class CMagicStage {
 public:
  virtual ~CMagicStage() = default;
  virtual const char* GetName() const { return "Magic Base Case"; }
  // Gives the actor back what the stage holds of it; called before the stage is freed.
  virtual void Release(void* actor) { (void)actor; }
  // One frame of the stage at a frame-rate factor; false once it is over (a stage without
  // steps of its own is over at once).
  virtual bool Deal(int factor) {
    (void)factor;
    return false;
  }
  // The figure drawing's hooks: before the parameters are used, to change them, and after
  // the figure was drawn at its origin.
  virtual void PreDraw(FigureDrawParams& params) { (void)params; }
  virtual void AdjustDraw(FigureDrawParams& params) { (void)params; }
  virtual void PostDraw(const FigureDrawParams& params, int x, int y) { (void)params, (void)x, (void)y; }
};

// A character's stage dealt for one frame: true when there is one and it says it is over.
inline bool IsStageOver(CMagicStage* stage, int factor) { return stage != nullptr && !stage->Deal(factor); }

// The pools, for the registry's clear and for tests.
CFixedPool& GetSNextActionPool();
CFixedPool& GetTargetDataPool();
CFixedPool& GetTexShowPool();
