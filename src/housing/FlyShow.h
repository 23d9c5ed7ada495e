// One picture sequence of a moving effect: an effect record of the magic tables played at a
// point, once or in a loop, with the record's sound on its first tick. A piece's flight uses
// texture shows (package 81, drawn at the point moved by the record's offsets); the homing and
// straight flights use magic stages, drawn like the world's stages around the anchor of their
// 256-pixel frame.
#pragma once

struct EffectRecord;

class CFlyShow {
 public:
  enum class Look { kTexture, kStage };

  // Whether the magic tables hold the effect (a missing one is reported once by the tables).
  static bool Exists(int effect);

  // Starts the effect from its first frame; without a record the show stays idle.
  void Start(int effect, Look look, bool loop);
  void Stop() { m_effect = nullptr; }
  bool IsPlaying() const { return m_effect != nullptr; }
  // A single pass that has shown its last frame (it stays on it).
  bool HasPlayedThrough() const { return m_playedThrough; }
  // One tick, then the current frame at the screen point.
  void Play(int x, int y);

 private:
  int Frame() const;

  const EffectRecord* m_effect = nullptr;
  Look m_look = Look::kTexture;
  bool m_loop = false;
  bool m_playedThrough = false;
  bool m_sounded = false;
  int m_ticks = 0;
  int m_frameTime = 1;
};
