// Multi-step skills: a character performing one holds a stage object (its magic case) that
// moves it through sub-stages one after another: a cast pose, a blinking after-image trail, a
// dash across tiles, a jump in an arc, and the attack that creates the skill's magic and lands
// its hits. CreateStage makes the stage of a skill kind; the frame deals it once per tick and
// the figure drawing lets it change and add to the figure. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Types.h"
#include "world/ActionQueue.h"

class CMagicStageAttack;

// The own character or a map character, by id.
struct StageActor {
  class CCharacter* own = nullptr;
  class CSimpleCharacter* node = nullptr;

  static StageActor Find(DWORD id);
  explicit operator bool() const { return own != nullptr || node != nullptr; }
  DWORD Id() const;
  SActionState& Action();
  int TileX() const;
  int TileY() const;
  int Direction() const;
  void Face(int direction);
  int ClassId() const;
  int Kind() const;
  int32_t& CastingPose();
  // Puts the actor on a tile with a pixel offset (the registry follows a map character).
  void Place(int x, int y, int px, int py);
};

// One step of a stage.
class CSubStage {
 public:
  virtual ~CSubStage() = default;
  // Takes over the stage's action state for this step; false (with a message) for a step of
  // length 0.
  virtual bool Init(CMagicStageAttack& stage, StageActor& actor);
  // One tick; false once the step is over.
  virtual bool Deal(CMagicStageAttack& stage, StageActor& actor);
  virtual void AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params);
  virtual void PreDraw(CMagicStageAttack& stage, FigureDrawParams& params) { (void)stage, (void)params; }
  virtual void PostDraw(CMagicStageAttack& stage, const FigureDrawParams& params, int x, int y) {
    (void)stage, (void)params, (void)x, (void)y;
  }

  BYTE started = 0;
  int32_t length = 0;  // ticks
  WORD actionKind = 0;
  WORD actionFlag = 0;
  WORD effect = 0;
  WORD magic = 0;
  BYTE magicCreated = 0;
  int startX = 0, startY = 0, endX = 0, endY = 0;
  int32_t ticks = 0;
  int32_t stepLength = 1;  // blink: ticks per step
};

class CStagePose : public CSubStage {
 public:
  bool Deal(CMagicStageAttack& stage, StageActor& actor) override;
  void AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params) override;
};

class CStageBlink : public CSubStage {
 public:
  bool Deal(CMagicStageAttack& stage, StageActor& actor) override;
  void PostDraw(CMagicStageAttack& stage, const FigureDrawParams& params, int x, int y) override;
};

class CStageDash : public CSubStage {
 public:
  bool Deal(CMagicStageAttack& stage, StageActor& actor) override;
  void AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params) override;
  void PostDraw(CMagicStageAttack& stage, const FigureDrawParams& params, int x, int y) override;
};

class CStageJump : public CStageDash {
 public:
  bool Deal(CMagicStageAttack& stage, StageActor& actor) override;
  void AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params) override;
  void PostDraw(CMagicStageAttack& stage, const FigureDrawParams& params, int x, int y) override;

 private:
  WORD m_wSavedFlags = 0;
};

class CStageAttack : public CSubStage {
 public:
  bool Deal(CMagicStageAttack& stage, StageActor& actor) override;
  void AdjustDraw(CMagicStageAttack& stage, FigureDrawParams& params) override;
  void PostDraw(CMagicStageAttack& stage, const FigureDrawParams& params, int x, int y) override;
};

class CMagicStageAttack : public CMagicStage {
 public:
  static constexpr int kMaxSubStages = 12;
  static constexpr int kRange = 1000;

  CMagicStageAttack(DWORD actor, const char* name, bool moves);
  ~CMagicStageAttack() override;

  const char* GetName() const override { return m_szName; }
  bool Start(DWORD actor, int x, int y, DWORD finalTile);
  bool Init(DWORD actor);
  bool Finish(DWORD actor);
  void Arm();
  bool IsStarted() const { return m_byStarted != 0; }
  bool Deal(int factor) override;
  void AdjustDraw(FigureDrawParams& params) override;
  void PostDraw(const FigureDrawParams& params, int x, int y) override;
  int GetStateWord() const { return m_captured.kind; }
  const SActionState& GetAction() const { return m_action; }
  SActionState& Action() { return m_action; }
  int GetLength() const { return m_nTotal; }
  virtual bool Prepare(StageActor& actor) = 0;

  // What the sub-stages read.
  int Factor() const { return m_nFactor; }
  DWORD ActorId() const { return m_dwActor; }
  DWORD TargetId() const { return m_captured.targetId; }
  STargetData*& CapturedHits() { return m_captured.hitChain; }
  int Progress() const { return m_nProgress; }
  int StartX() const { return m_nStartX; }
  int StartY() const { return m_nStartY; }
  int DestX() const { return m_nDestX; }
  int DestY() const { return m_nDestY; }
  int FinalX() const { return m_nFinalX; }
  int FinalY() const { return m_nFinalY; }
  int Current() const { return m_nCurrent; }
  int SubCount() const { return static_cast<int>(m_subs.size()); }

 protected:
  CSubStage& Add(std::unique_ptr<CSubStage> sub);
  int TableLength(StageActor& actor, int action) const;
  int StepLength(StageActor& actor) const;
  int WalkFrames(StageActor& actor, int fromX, int fromY, int toX, int toY) const;
  // Called when the last sub-stage is over.
  virtual void OnOver() {}

 private:
  char m_szName[32] = {};
  BYTE m_byStarted = 0;
  BYTE m_byMoves = 0;
  DWORD m_dwActor = 0;
  int32_t m_nTotal = 0;
  int32_t m_nFactor = 1;
  SActionState m_captured{};
  SActionState m_action{};
  int32_t m_nElapsed = 0;
  int32_t m_nProgress = 0;
  int32_t m_nCurrent = 0;
  std::vector<std::unique_ptr<CSubStage>> m_subs;
  int m_nStartX = 0, m_nStartY = 0;
  int m_nDestX = 0, m_nDestY = 0;
  int m_nFinalX = 0, m_nFinalY = 0;
  bool m_bHasFinal = false;
};

// The stage of a skill kind (52, 63-68, 101, 580) on an actor; null for other kinds or when the
// stage cannot begin.
CMagicStageAttack* CreateStage(DWORD actor, int kind);
// Creates the stage of a skill kind on an actor and starts it toward a tile, where it ends; the
// actor keeps it as its magic case (nothing when the stage cannot begin or the actor is gone).
void StartStageToward(DWORD actor, int kind, int toX, int toY);
