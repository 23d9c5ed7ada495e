// The guide fairy of the front-end screens: it flies a path of points with eased speeds,
// turns and hovers through three 20-frame animations, trails a ring of sparks and, once it
// hovers at rest, shows a speech bubble with the hints of the current log-in step. One
// instance lives for the whole run; the backdrop scene creates, moves and draws it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Types.h"

class CFairy {
 public:
  enum State : int { kFlying = 1, kTurning = 2, kHovering = 4 };
  static constexpr int kFlyBase = 6340;
  static constexpr int kTurnBase = 6360;
  static constexpr int kHoverBase = 6380;
  static constexpr int kFramesPerAnimation = 20;
  static constexpr int kSparkCount = 12;
  static constexpr int kSparkPicture = 6336;
  static constexpr int kBubblePicture = 3125;
  // The bubble stands this far right of the fairy's picture (and kBubbleOffsetY below it).
  static constexpr int kBubbleOffsetX = 75;
  static constexpr int kBubbleOffsetY = -55;
  static constexpr DWORD kSparkColour = 0xEEFFFFFF;
  static constexpr int kLastStep = 9;

  struct PathPoint {
    int x = 0;
    int y = 0;
    float speedX = 0;
    float speedY = 0;
    int state = kFlying;
  };
  struct SparkPart {
    int picture = kSparkPicture;
    int offsetX = 0;
    int offsetY = 0;
  };
  struct Spark {
    SHORT x = 0;
    SHORT y = 0;
    DWORD colour = kSparkColour;
    SparkPart a;
    SparkPart b;
  };
  // What the bubble shows at a moment: the title (with its waiting dots), the line and its
  // colour.
  struct TalkText {
    std::string title;
    std::string line;
    DWORD colour = 0xFF000000;
  };
  // One character of a bubble line and where it goes, relative to the line's start.
  struct TalkGlyph {
    std::string text;
    int x = 0;
    int y = 0;
  };

  CFairy();

  void InitFairy();
  void AddPath(int x, int y, float speedX, float speedY, int state);
  void UpdateSelf();
  void WaitForCmd();
  void DrawSelf();
  void DrawSpark();
  void FairyTalk(int x, int y);

  // The hint row of a step (0-9): title and lines 1-3; null for other steps.
  static const char* const* HintRow(int step);
  // The bubble's texts at `now` for a step, moving the program-wide line rotation on.
  static TalkText ComposeTalk(int step, DWORD now);
  // Lays a line out character by character in a bubble `width` pixels wide.
  static std::vector<TalkGlyph> LayoutTalkLine(const std::string& line, int width);
  // Restarts the line rotation (a new run's state).
  static void ResetTalkRotation();

  bool IsFlying() const { return m_nState == kFlying; }
  bool IsPathEmpty() const { return m_path.empty(); }
  int GetState() const { return m_nState; }
  int GetPicture() const { return m_nBase + m_nFrame; }
  float GetX() const { return m_fPosX; }
  float GetY() const { return m_fPosY; }
  bool IsTalking() const { return m_bTalk != 0; }
  void SetStep(int step) { m_nStep = step; }
  int GetStep() const { return m_nStep; }
  void SetSpread(int spread) { m_nSpread = spread; }
  const Spark& GetSpark(int i) const { return m_sparks[i]; }

 private:
  float TimeStep() const { return m_bDoubleRate != 0 ? 0.5f : 1.0f; }
  void Accelerate();
  void AdvanceFrame() { m_nFrame = (m_nFrame + 1) % kFramesPerAnimation; }
  void TurnForward();
  void TurnBack();
  void Arrive();
  void StartTrailSpark();
  void StartIdleSpark();

  BYTE m_bTalk = 0;
  int m_nSpread = 20;
  float m_fAccX = 0;
  float m_fAccY = 0;
  float m_fVelX = 0;
  float m_fVelY = 0;
  float m_fPosX = 0;
  float m_fPosY = 0;
  int m_nBase = kFlyBase;
  int m_nFrame = 0;
  int m_nState = kFlying;
  int m_nWantState = kFlying;
  BYTE m_bDoubleRate = 0;
  int m_nUpdates = 0;
  int m_nStep = 0;
  std::deque<PathPoint> m_path;
  Spark m_sparks[kSparkCount];
  int m_nNewestSpark = 0;
};

// The one fairy of the run, made by the backdrop scene on first use.
extern CFairy* g_pFairy;
CFairy& GetFairy();
// Sets the fairy's hint step when the fairy exists.
void SetFairyStep(int step);
