// The channels of the sounds: their on switch and volume, and the level at which each playing
// sound was placed, so that a change of volume reaches the sounds that are playing.
#pragma once

#include "MixerLayout.h"
#include "Placement.h"

struct Mix_Chunk;

class SoundChannels {
 public:
  // Tags the sound channels as one group; call once the output is open.
  void Open();
  // Off stops every sound.
  void SetOn(bool on);
  void SetVolume(int percent);
  // Plays a sample on a free sound channel (or on the one that has played longest), faded in
  // over fadeInMs and played `times` times. Skipped while the sounds are off or silent.
  void Play(Mix_Chunk* chunk, const Placement& placement, int fadeInMs = 0, int times = 1);
  // The channel of the sound played by number: answers whether it started.
  bool PlayNumbered(Mix_Chunk* chunk);
  void StopNumbered();

 private:
  bool Audible() const { return on_ && volume_ > 0; }
  void ApplyVolume(int channel);

  bool on_ = true;
  int volume_ = 100;
  float gains_[kChannelCount] = {};
};
