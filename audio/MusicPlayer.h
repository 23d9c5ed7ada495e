// The music: one track at a time, looping on one of the two music channels. A change of track
// fades the old one out while the new one fades in on the other channel (or cuts over at
// once while the switch says so); switching the music off fades it out. While held (the
// engine is paused) nothing starts or changes: the wanted track is taken up on release.
#pragma once

struct Mix_Chunk;

class MusicPlayer {
 public:
  static constexpr int kFadeMs = 1000;

  // The track that should play; null for none. A change fades over fadeMs.
  void Want(Mix_Chunk* track, int fadeMs = kFadeMs);
  void SetOn(bool on);
  void SetVolume(int percent);
  void SetCut(bool cut) { cut_ = cut; }
  void SetHeld(bool held);

 private:
  void Apply();
  int Level() const;

  Mix_Chunk* wanted_ = nullptr;
  Mix_Chunk* playing_ = nullptr;
  int channel_ = 0;
  int fadeMs_ = kFadeMs;
  bool on_ = true;
  bool cut_ = false;
  bool held_ = false;
  int volume_ = 100;
};
