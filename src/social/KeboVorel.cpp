#include "social/KeboVorel.h"

#include <utility>

#include "core/Trace.h"

namespace {

CKeboVorel::VoiceEntries& Entries() {
  static CKeboVorel::VoiceEntries entries;
  return entries;
}

}  // namespace

void CKeboVorel::SetVoiceEntries(VoiceEntries entries) { Entries() = std::move(entries); }

void CKeboVorel::KEBO_setEnableMic(bool on) {
  TRACE_SCOPE("CKeboVorel::KEBO_setEnableMic");
  if (Entries().setEnableMic) Entries().setEnableMic(on);
}

void CKeboVorel::KEBO_setAudioVolume(int volume) {
  TRACE_SCOPE("CKeboVorel::KEBO_setAudioVolume");
  if (Entries().setAudioVolume) Entries().setAudioVolume(volume);
}

void CKeboVorel::KEBO_stopInviteTalk(const char* peer, int reason) {
  TRACE_SCOPE("CKeboVorel::KEBO_stopInviteTalk");
  if (Entries().stopInviteTalk && peer != nullptr) Entries().stopInviteTalk(peer, reason);
}

std::string CKeboVorel::GetTalkPeer() {
  TRACE_SCOPE("CKeboVorel::GetTalkPeer");
  return Entries().talkPeer ? Entries().talkPeer() : std::string();
}
