// The guide fairy of the garden cell window: it flies along a queue of target points with a
// three-phase sprite animation (flying, landing, resting; 20 frames each), leaves a trail of
// twelve fading sparks while it moves, and shows a tip bubble while it is not flying. The
// owner calls DrawSelf once per frame; the sparks take their spread from Rand.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "platform/Types.h"

struct FairySpark {
  SHORT x = 0;
  SHORT y = 0;
  DWORD colour = 0xEEFFFFFF;
  int firstSprite = 0;
  int firstX = 0;
  int firstY = 0;
  int secondSprite = 0;
  int secondX = 0;
  int secondY = 0;
};

struct FairyPathStep {
  DWORD start = 0;
  DWORD duration = 0;
  int fromX = 0;
  int fromY = 0;
  int toX = 0;
  int toY = 0;
  float distanceX = 0.0f;
  float distanceY = 0.0f;
};

class CFairyTip {
 public:
  enum State : int { kResting = 0, kFlying = 1, kLanding = 2 };
  static constexpr int kFlyingSprites = 6340;
  static constexpr int kLandingSprites = 6360;
  static constexpr int kRestingSprites = 6380;
  static constexpr int kFrames = 20;
  static constexpr int kSparks = 12;
  static constexpr int kFirstSpark = 6336;
  static constexpr DWORD kSparkColour = 0xEEFFFFFF;
  static constexpr int kTipSkin = 2641;
  static constexpr int kTipLineLimit = 31;

  CFairyTip() { Reset(); }
  virtual ~CFairyTip() = default;

  void InitFairyPos(int x, int y, DWORD tipDuration);
  // Replaces the tip text and starts the tip.
  void SetInfo(const char* text);
  void SetInfo(const std::string& text) { SetInfo(text.c_str()); }
  void AddPath(int x, int y);
  // How long a tip shows from SetInfo on.
  void SetTipTime(DWORD ms) { m_dwTipDuration = ms; }
  DWORD GetTipTime() const { return m_dwTipDuration; }
  const std::string& GetTip() const { return m_strTip; }
  void DrawSelf(int originX, int originY);
  void Reset();
  // One animation step (also run by DrawSelf).
  void Update();
  void DrawSpark(int originX, int originY);
  // The tip bubble at (x, y): above the point, or below it when asked or when above would leave
  // the screen.
  static void DrawPopTips(int x, int y, const char* text, bool below, int skin);

  int GetState() const { return m_nState; }
  int GetSprite() const { return m_nSpriteBase + m_nFrame; }
  float GetX() const { return m_fX; }
  float GetY() const { return m_fY; }
  const std::deque<FairyPathStep>& GetPath() const { return m_path; }
  const std::array<FairySpark, kSparks>& GetSparks() const { return m_sparks; }

 private:
  bool Near(float x, float y, float targetX, float targetY) const;
  void StartFlying(bool resetFrame);
  static DWORD Duration(float dx, float dy);
  void BirthSpark();

  DWORD m_dwTipStart = 0;
  DWORD m_dwTipDuration = 0;
  int m_nSpread = 20;
  int m_nDrawCounter = 0;
  WORD m_wNewestSpark = 0;
  std::array<FairySpark, kSparks> m_sparks{};
  std::deque<FairyPathStep> m_path;
  int m_nState = kResting;
  int m_nSpriteBase = kFlyingSprites;
  int m_nFrame = 0;
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  float m_fToleranceX = 2.0f;
  float m_fToleranceY = 2.0f;
  std::string m_strTip;
};
