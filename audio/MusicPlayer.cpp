/*
 * Keeps the track that is wanted apart from the one that is playing: the setters record a wish,
 * and Apply brings the mixer in line with it unless the music is held.
 */
#include "MusicPlayer.h"

#include <SDL_mixer.h>

#include "MixerLayout.h"

void MusicPlayer::Want(Mix_Chunk* track, int fadeMs) {
  wanted_ = track;
  fadeMs_ = fadeMs;
  Apply();
}

void MusicPlayer::SetOn(bool on) {
  on_ = on;
  Apply();
}

void MusicPlayer::SetVolume(int percent) {
  volume_ = percent;
  if (playing_ != nullptr) Mix_Volume(channel_, Level());
}

void MusicPlayer::SetHeld(bool held) {
  held_ = held;
  Apply();
}

int MusicPlayer::Level() const { return MixerVolume(volume_); }

void MusicPlayer::Apply() {
  Mix_Chunk* next = on_ ? wanted_ : nullptr;
  // Asking again for the playing track ends here, so it goes on without a restart.
  if (held_ || next == playing_) return;
  if (playing_ != nullptr) {
    if (cut_) {
      Mix_HaltChannel(channel_);
    } else {
      Mix_FadeOutChannel(channel_, fadeMs_);
    }
  }
  playing_ = next;
  if (next == nullptr) return;
  // Swapping channels leaves the old one free to finish its fade-out.
  channel_ = channel_ == kMusicChannelA ? kMusicChannelB : kMusicChannelA;
  // The other channel may still be fading out a track before the last one.
  Mix_HaltChannel(channel_);
  Mix_Volume(channel_, Level());
  if (cut_) {
    Mix_PlayChannel(channel_, next, -1);
  } else {
    Mix_FadeInChannel(channel_, next, -1, fadeMs_);
  }
}
