// The engine behind the audio interface: it opens the sound output when initialised, turns the
// client's calls into sounds and music on the mixer, and closes the output when released.
// Until it is initialised, after it is released, or when no output could be opened, every
// call does nothing. The client calls it from one thread.
#pragma once

#include <memory>
#include <string>

#include "MusicPlayer.h"
#include "SoundChannels.h"
#include "SoundLibrary.h"

class AudioEngine {
 public:
  AudioEngine() = default;
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Opens the output; the files lie below basePath's "data" folder (see SoundLibrary.h).
  void Initialise(const char* basePath);
  void Release();
  // 0 sound on (0 or 1), 1 sound volume, 2 music on, 3 music volume (0-100); other indexes
  // are ignored.
  void SetSetting(int index, int value);
  void PlaySound(int group, int sound);
  // A sound of a kind at a source tile, heard at the listener's tile (Placement.h).
  void PlayPositioned(int kind, int sound, int listenerX, int sourceX, int listenerY, int sourceY);
  void StopMapMusic();
  void StopNumbered();
  bool PlayNumber(int number);
  void PauseAll();
  void ResumeAll();
  // 0: a change of music fades; other values: it cuts over at once.
  void MusicSwitch(int value);
  void PlayMapMusic(const char* mapName);
  // The music file that replaces the map's music; null or empty clears it.
  void SetMusicOverride(const char* file);
  // The music of a file in place of the map's, faded over fadeMs; the same file again goes on.
  void PlayMusic(const char* file, int fadeMs);
  // Plays a sound file once (or `times` times), faded in over fadeInMs.
  void PlayFile(const char* file, int fadeInMs, int times);

 private:
  bool Playing() const { return library_ != nullptr && !paused_; }
  void FollowMap();

  std::unique_ptr<SoundLibrary> library_;  // while the output is open
  SoundChannels sounds_;
  MusicPlayer music_;
  bool paused_ = false;
  bool mapMusic_ = false;  // a map's music was asked for and not stopped since
  std::string mapName_;
  std::string override_;
};
