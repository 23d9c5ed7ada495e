// Moving effects: short-lived pictures that fly between a piece of furniture and the house edit
// window (kinds 0 and 1, with texture shows), along homing paths toward a point of the screen
// (kinds 2 and 3, the absorbed souls) or straight across the screen (kind 4, the volcano's
// crystal), with magic stages. One program-wide list holds them; the root window's frame moves
// and draws them once, after the windows, and deletes at most one finished effect a frame.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "housing/FlyShow.h"

class CFlyEffect {
 public:
  static constexpr float kMaxSpeed = 30.0f;
  static constexpr int kKinds = 5;
  static constexpr int kShowSlots = 5;

  // Whether the magic tables hold all the shows or stages of a kind 0-4 (a missing one is
  // reported once by the tables).
  static bool HasShows(int kind);

  // Kind 0-4 from a start to an end point (world pixels for kinds 0 and 1, the start of kinds 2
  // and 3; screen pixels for the end of kinds 1-3 and both points of kind 4).
  CFlyEffect(int kind, int startX, int startY, int endX, int endY, int picture);

  // One frame with the view origin (cell x0, y0 at the screen point ox, oy): move, then draw.
  void Tick(int x0, int y0, int ox, int oy);
  bool IsFinished() const { return m_finished; }
  int GetKind() const { return m_kind; }
  int GetPhase() const { return m_phase; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  int GetPicture() const { return m_picture; }

 private:
  // Where a world point lands on the screen this frame, and back.
  struct View {
    int x0, y0, ox, oy;
    float ScreenX(float x) const { return x - static_cast<float>(x0 * 64 - ox); }
    float ScreenY(float y) const { return y - static_cast<float>(y0 * 32 - oy); }
    float WorldX(float x) const { return x + static_cast<float>(x0 * 64 - ox); }
    float WorldY(float y) const { return y + static_cast<float>(y0 * 32 - oy); }
  };

  void TickPiece(const View& view);
  void TickStages(const View& view);
  // The texture shows of kinds 0 and 1 by number 1-5, the stages of kinds 2-4 by phase.
  void StartShow(int number, bool loop);
  void StartStage(int phase, bool loop);
  // Phase 2 with the texture shows of these numbers.
  void SwitchShows(std::initializer_list<int> numbers, bool loop);
  void PlayShows(float x, float y, const View& view);
  void DrawPicture(const View& view) const;
  // The velocity toward a point at the current speed.
  void Aim(float targetX, float targetY);
  void Accelerate() { m_speed = m_speed + m_accel < kMaxSpeed ? m_speed + m_accel : kMaxSpeed; }
  // One step; true once past the target (on both axes, or on either), which it then stands on.
  bool MoveOn(float targetX, float targetY, bool eitherAxis);
  // Passed the point on both axes (an axis without velocity when it stands on it).
  bool HasArrived(float targetX, float targetY) const;
  // Passed it on either axis.
  bool HasPassed(float targetX, float targetY) const;

  int m_kind;
  int m_phase = 0;
  bool m_finished = false;
  float m_x;
  float m_y;
  float m_endX;
  float m_endY;
  float m_vx = 0;
  float m_vy = 0;
  float m_speed;
  float m_accel;
  int m_picture;
  CFlyShow m_shows[kShowSlots];
  int m_repeat = 0;
};

class CFlyEffectList {
 public:
  // Appends an effect of a kind at the start point (the end point comes first); a kind outside
  // 0-4 or one whose shows the tables lack adds nothing (one trace line).
  void AddFlyEffect(int endX, int endY, int startX, int startY, int kind, int picture);
  void Tick(int x0, int y0, int ox, int oy);
  // The frame step: every effect moves and is drawn once at the house scene's view origin.
  void MoveAndDraw();
  std::size_t Count() const { return m_effects.size(); }
  const CFlyEffect* At(std::size_t index) const { return index < m_effects.size() ? m_effects[index].get() : nullptr; }
  void Clear() { m_effects.clear(); }
  // The screen point the house edit window registers each frame (its position + (96, 128)).
  void SetEditWndPoint(int x, int y) {
    m_editX = x;
    m_editY = y;
  }
  // The fly effect of a piece (mode 0 toward it, 1 away from it); false without such a piece.
  bool DoodadFly(unsigned id, int mode, int x0, int y0, int ox, int oy);
  // The same, seen from the house scene's view origin.
  bool DoodadFlyInSceneView(unsigned id, int mode);

 private:
  std::vector<std::unique_ptr<CFlyEffect>> m_effects;
  int m_editX = 0;
  int m_editY = 0;
};

extern CFlyEffectList g_FlyEffectList;

// Hands the root window's frame the list's frame step.
void InstallFlyEffectFrame();
