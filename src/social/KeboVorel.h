// The messenger bridge's voice talk as the game windows call it. The messenger library is
// loaded at run time; until its bridge installs the library's voice entries, the bridge is
// absent and every call does nothing (no peer, nothing switched).
#pragma once

#include <functional>
#include <string>

class CKeboVorel {
 public:
  struct VoiceEntries {
    std::function<void(bool on)> setEnableMic;
    std::function<void(int volume)> setAudioVolume;
    std::function<void(const char* peer, int reason)> stopInviteTalk;
    std::function<std::string()> talkPeer;
  };
  // Installs the library's entries (an empty record: the library went away).
  static void SetVoiceEntries(VoiceEntries entries);

  static void KEBO_setEnableMic(bool on);
  static void KEBO_setAudioVolume(int volume);
  static void KEBO_stopInviteTalk(const char* peer, int reason);
  // The peer of the current voice talk; empty when none.
  static std::string GetTalkPeer();
};
