// Moving effects: short-lived pictures that fly between a piece of furniture and the house edit
// window (kinds 0 and 1) or along homing and straight paths (kinds 2-4). The list ticks once a
// frame from the house scene's drag update and deletes at most one finished effect a frame.
#pragma once

#include <memory>
#include <vector>

class CFlyEffect {
 public:
  static constexpr float kMaxSpeed = 30.0f;
  static constexpr int kShowFrames = 8;  // frames of one pass of a show

  // Kind 0-4 from a start to an end point (world pixels for kinds 0 and 1, screen pixels for
  // the end of kinds 2-4 and both points of kind 4).
  CFlyEffect(int kind, int startX, int startY, int endX, int endY, int picture);

  // One frame with the view origin (cell x0, y0 at the top left, pixel offset ox, oy).
  void Tick(int x0, int y0, int ox, int oy);
  bool IsFinished() const { return m_finished; }
  int GetKind() const { return m_kind; }
  int GetPhase() const { return m_phase; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  int GetPicture() const { return m_picture; }

 private:
  // A show pass: true once it has run kShowFrames frames.
  struct ShowPass {
    int frames = 0;
    bool Advance() { return ++frames >= kShowFrames; }
  };
  void MoveStraight();
  void Home(float targetX, float targetY);
  void Draw(int x0, int y0, int ox, int oy) const;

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
  int m_repeat = 0;
  ShowPass m_show;
};

class CFlyEffectList {
 public:
  void AddFlyEffect(int endX, int endY, int startX, int startY, int kind, int picture);
  void Tick(int x0, int y0, int ox, int oy);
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
