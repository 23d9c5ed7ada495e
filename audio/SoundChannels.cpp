/*
 * Starts sounds on the grouped channels or on the single numbered channel, and scales each by the
 * volume setting and by the gain stored for its channel. The gain must be stored before
 * ApplyVolume, which reads it.
 */
#include "SoundChannels.h"

#include <SDL_mixer.h>

void SoundChannels::Open() { Mix_GroupChannels(kFirstSoundChannel, kChannelCount - 1, kSoundGroup); }

void SoundChannels::SetOn(bool on) {
  on_ = on;
  if (on_) return;
  // The numbered channel is outside the group, so it needs its own stop.
  Mix_HaltGroup(kSoundGroup);
  StopNumbered();
}

void SoundChannels::SetVolume(int percent) {
  volume_ = percent;
  for (int channel = kNumberedChannel; channel < kChannelCount; ++channel) ApplyVolume(channel);
}

// At volume 50 a gain of 0.75 gives 48 on the mixer's scale.
void SoundChannels::ApplyVolume(int channel) { Mix_Volume(channel, on_ ? MixerVolume(volume_, gains_[channel]) : 0); }

void SoundChannels::Play(Mix_Chunk* chunk, const Placement& placement, int fadeInMs, int times) {
  if (chunk == nullptr || !Audible()) return;
  int channel = Mix_GroupAvailable(kSoundGroup);
  if (channel < 0) {
    channel = Mix_GroupOldest(kSoundGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  // The channel is idle: its level and side are set before it starts, so that no part of the
  // sound is mixed at the level of the sound before.
  gains_[channel] = placement.gain;
  ApplyVolume(channel);
  Mix_SetPanning(channel, placement.left, placement.right);
  // The mixer counts repeats after the first playing: times 3 becomes 2 loops, and times 1 becomes
  // 0.
  const int loops = times > 1 ? times - 1 : 0;
  if (fadeInMs > 0) {
    Mix_FadeInChannel(channel, chunk, loops, fadeInMs);
  } else {
    Mix_PlayChannel(channel, chunk, loops);
  }
}

bool SoundChannels::PlayNumbered(Mix_Chunk* chunk) {
  if (chunk == nullptr || !Audible()) return false;
  StopNumbered();
  gains_[kNumberedChannel] = 1.0f;
  ApplyVolume(kNumberedChannel);
  return Mix_PlayChannel(kNumberedChannel, chunk, 0) == kNumberedChannel;
}

void SoundChannels::StopNumbered() { Mix_HaltChannel(kNumberedChannel); }
