// The mixer's channels: two for the music (a change of track fades from one to the other),
// one for the sound played by number, and the rest, tagged as one group, for every other sound.
#pragma once

inline constexpr int kMusicChannelA = 0;
inline constexpr int kMusicChannelB = 1;
inline constexpr int kNumberedChannel = 2;
inline constexpr int kFirstSoundChannel = 3;
inline constexpr int kChannelCount = 32;
inline constexpr int kSoundGroup = 1;

// The output: CD quality halved, the rate of the engine's sound files, so that they are mixed
// without a change of rate.
inline constexpr int kOutputRate = 22050;
inline constexpr int kOutputChannels = 2;
inline constexpr int kOutputFrames = 1024;

// A volume of 0-100 (the settings' scale) on the mixer's scale of 0-128.
inline int MixerVolume(int percent, float gain = 1.0f) {
  return static_cast<int>(static_cast<float>(percent) * 128.0f / 100.0f * gain + 0.5f);
}
