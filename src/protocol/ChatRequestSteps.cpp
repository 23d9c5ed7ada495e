// The private chat line: it goes out as request 3030, clears the messenger's whisper target and is
// echoed into the player's own chat at once.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "social/KeboVorel.h"

namespace {

constexpr int kPrivateNameType = 21;
constexpr int kPrivateEchoChannel = 7;
constexpr int kPrivateEchoType = 7;
constexpr DWORD kPrivateEchoColour = 0xFFEF;
// The same three bytes that WithSpeakerMark puts before a text with mark 1.
constexpr char kOwnSpeakerMark[] = "\xFF\x9B\x20";

}  // namespace

int CChatFamily::SEND_Message_Private(const char* text, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Private");
  // Two bytes are the least that can hold the prefix and one character of a name.
  if (text == nullptr || length < 2 || length > kMaxChatLineBytes) return -1;
  const std::string body(text, static_cast<std::size_t>(length));
  if (IsBlankLine(body)) return -1;
  g_KeboVorel.SetWhisperTarget(0);
  // The echo comes before the send and does not wait for its result; without player or client data
  // the line is still sent.
  if (g_pClientData != nullptr && g_pSelfData != nullptr) EchoPrivateLine(body);
  MsgHeader header{};
  header.id = kChatLineId;
  return Control().SendRequest(header, body.data(), body.size());
}

// "/name message" shows as "<own mark>own name => name: message" in the own chat.
void CChatFamily::EchoPrivateLine(const std::string& body) {
  TRACE_SCOPE("CGameControl::EchoPrivateLine");
  CTalkMgr& talk = g_pClientData->m_talkMgr;
  const std::string afterPrefix = body.substr(1);
  std::string echo = afterPrefix;
  if (const char* parsed = talk.ParseTalkName(afterPrefix.c_str(), kPrivateNameType)) {
    // Copied at once, so the name no longer depends on the parser's storage during the further
    // calls on talk.
    const std::string target = parsed;
    g_pSelfData->m_nameHistories[0].PushName(target.c_str(), 0, 0, 0);
    g_pSelfData->m_nameHistories[1].SetLastTarget(target.c_str(), 0, 0);
    const char* separator = talk.GetNameSeparator(kPrivateEchoChannel);
    const char* nameSeparator = talk.GetChannel(kPrivateNameType).separator;
    // With no separator or a single blank, the text after the prefix is echoed as typed.
    if (separator != nullptr && std::strcmp(separator, " ") != 0) {
      // For "Bob hi" and a one-byte separator this is 3 + 1 = 4, which leaves "hi". The std::min
      // below keeps substr from throwing when nothing follows the name.
      const std::size_t nameEnd = target.size() + (nameSeparator ? std::strlen(nameSeparator) : 0);
      echo = std::string(kOwnSpeakerMark) + SelfTextName() + " => " + target + separator +
             afterPrefix.substr(std::min(afterPrefix.size(), nameEnd));
    }
  }
  PushOwnLine(kPrivateEchoType, echo, kPrivateEchoColour);
}
