/*
 * Routes the client's calls to three helpers: the library turns numbers and names into loaded
 * samples, the sound channels play the sounds, and the music player keeps the looping track. A
 * non-null library_ doubles as the sign that the output is open, so the calls that reach the mixer
 * test it first. During a pause new sounds are dropped, while a change of music is remembered and
 * taken up on resume. The map's name and the override are stored apart, so the track can be chosen
 * again when either changes.
 */
#include "AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "MixerLayout.h"

namespace {

constexpr int kLongestFadeMs = 10000;
constexpr int kMostTimes = 100;

// Reads at most kLongestName bytes, so a text without a terminator in that length is not scanned
// further; null becomes an empty string.
std::string Text(const char* text) { return text != nullptr ? std::string(text, strnlen(text, SoundLibrary::kLongestName)) : std::string(); }

}  // namespace

AudioEngine::~AudioEngine() { Release(); }

void AudioEngine::Initialise(const char* basePath) {
  if (library_ != nullptr) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sonex: no sound: %s\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputFrames) != 0) {
    std::fprintf(stderr, "sonex: no sound output: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannelCount);
  Mix_ReserveChannels(kFirstSoundChannel);
  sounds_.Open();
  // Set last, because a non-null library_ tells the other methods that the mixer is open and its
  // channels are laid out.
  library_ = std::make_unique<SoundLibrary>(Text(basePath));
}

void AudioEngine::Release() {
  if (library_ == nullptr) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  library_.reset();
  sounds_ = SoundChannels();
  music_ = MusicPlayer();
  paused_ = mapMusic_ = false;
  mapName_.clear();
  override_.clear();
}

void AudioEngine::SetSetting(int index, int value) {
  if (library_ == nullptr) return;
  // Only the two volumes use the clamped value, so 150 becomes 100; the switches test the raw
  // value, and any nonzero number means on.
  const int percent = std::clamp(value, 0, 100);
  switch (index) {
    case 0:
      sounds_.SetOn(value != 0);
      break;
    case 1:
      sounds_.SetVolume(percent);
      break;
    case 2:
      music_.SetOn(value != 0);
      break;
    case 3:
      music_.SetVolume(percent);
      break;
    default:
      break;
  }
}

void AudioEngine::PlaySound(int group, int sound) {
  if (Playing()) sounds_.Play(library_->Numbered(group, sound), Placement{});
}

void AudioEngine::PlayPositioned(int kind, int sound, int listenerX, int sourceX, int listenerY, int sourceY) {
  if (!Playing()) return;
  // The coordinates arrive as x, x, y, y and are regrouped by tile here. A source 4 tiles to the
  // listener's right gives gain 0.75, left 159 and right 255.
  if (const auto placement = PlaceSound(listenerX, listenerY, sourceX, sourceY))
    sounds_.Play(library_->Numbered(kind, sound), *placement);
}

void AudioEngine::StopMapMusic() {
  if (library_ == nullptr) return;
  mapMusic_ = false;
  music_.Want(nullptr);
}

void AudioEngine::StopNumbered() {
  if (library_ != nullptr) sounds_.StopNumbered();
}

bool AudioEngine::PlayNumber(int number) { return Playing() && sounds_.PlayNumbered(library_->Numbered(0, number)); }

void AudioEngine::PauseAll() {
  if (library_ == nullptr || paused_) return;
  paused_ = true;
  Mix_Pause(-1);
  // Mix_Pause reaches only the channels playing now; holding the music also keeps a new track from
  // starting on an idle channel during the pause.
  music_.SetHeld(true);
}

void AudioEngine::ResumeAll() {
  if (library_ == nullptr || !paused_) return;
  paused_ = false;
  Mix_Resume(-1);
  music_.SetHeld(false);
}

void AudioEngine::MusicSwitch(int value) { music_.SetCut(value != 0); }

void AudioEngine::PlayMapMusic(const char* mapName) {
  if (library_ == nullptr) return;
  mapMusic_ = true;
  mapName_ = Text(mapName);
  FollowMap();
}

void AudioEngine::SetMusicOverride(const char* file) {
  if (library_ == nullptr) return;
  override_ = Text(file);
  // Without map music the override is only stored, and the next PlayMapMusic takes it up.
  if (mapMusic_) FollowMap();
}

void AudioEngine::FollowMap() {
  music_.Want(override_.empty() ? library_->MapMusic(mapName_.c_str()) : library_->MusicFile(override_.c_str()));
}

void AudioEngine::PlayMusic(const char* file, int fadeMs) {
  if (library_ == nullptr) return;
  mapMusic_ = false;
  const std::string name = Text(file);
  music_.Want(library_->MusicFile(name.c_str()), std::clamp(fadeMs, 0, kLongestFadeMs));
}

void AudioEngine::PlayFile(const char* file, int fadeInMs, int times) {
  if (!Playing()) return;
  const std::string name = Text(file);
  sounds_.Play(library_->SoundFile(name.c_str()), Placement{}, std::clamp(fadeInMs, 0, kLongestFadeMs),
               std::clamp(times, 1, kMostTimes));
}
