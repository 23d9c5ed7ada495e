// The chat requests: a line for a channel and a private line. Both go out as request 3030; the
// private line is also echoed into the player's own chat at once.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "social/KeboVorel.h"

namespace {

constexpr WORD kChatRequestId = 3030;
constexpr WORD kChannelLineParam = 100;
constexpr int kMaxChatBytes = 10000;
constexpr int kPrivateNameType = 21;
constexpr int kPrivateEchoChannel = 7;
constexpr int kPrivateEchoType = 7;
constexpr DWORD kPrivateEchoColour = 0xFFEF;
constexpr int kEmoteNoticeType = 12;
constexpr DWORD kEmoteNoticeColour = 31;
constexpr char kUnknownEmote[] = "没有对应的名句指令";
constexpr char kOwnSpeakerMark[] = "\xFF\x9B\x20";

bool IsAllSpaces(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c == ' '; });
}

// The bytes of a link run that starts at `at` ("#I" or "#j", a length byte, that many bytes);
// 0 when none starts there.
std::size_t LinkRunLength(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || text[at] != '#' || (text[at + 1] != 'I' && text[at + 1] != 'j')) return 0;
  const std::size_t run = 3 + static_cast<BYTE>(text[at + 2]);
  return std::min(run, text.size() - at);
}

// Line ends become blanks; the data of item and sale links stays as it is.
std::string BlankLineEnds(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    if (const std::size_t run = LinkRunLength(out, i)) {
      i += run;
      continue;
    }
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
    ++i;
  }
  return out;
}

void PushOwnLine(int type, const std::string& text, DWORD colour) {
  tagTalkLineInfo info;
  info.type = type;
  info.text = text.c_str();
  info.colour = colour;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

}  // namespace

int CChatFamily::SEND_Message_Send(const char* text, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Send");
  if (text == nullptr || length < 0 || length > kMaxChatBytes || g_pGameData == nullptr) return -1;
  const std::string_view typed(text, static_cast<std::size_t>(length));
  if (IsAllSpaces(typed)) return -1;
  const std::string body = BlankLineEnds(typed);
  if (body.starts_with('\\') && g_pClientData != nullptr && !g_pClientData->m_emoteMgr.IsValid(body.c_str())) {
    PushOwnLine(kEmoteNoticeType, kUnknownEmote, kEmoteNoticeColour);
    return -1;
  }
  MsgHeader header{};
  header.id = kChatRequestId;
  header.at6 = kChannelLineParam;
  return Control().SendRequest(header, body.data(), body.size());
}

int CChatFamily::SEND_Message_Private(const char* text, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Private");
  if (text == nullptr || length < 2 || length > kMaxChatBytes) return -1;
  const std::string body(text, static_cast<std::size_t>(length));
  if (IsAllSpaces(body)) return -1;
  g_KeboVorel.SetWhisperTarget(0);
  if (g_pClientData != nullptr && g_pSelfData != nullptr) EchoPrivateLine(body);
  MsgHeader header{};
  header.id = kChatRequestId;
  return Control().SendRequest(header, body.data(), body.size());
}

// "/name message" shows as "<own mark>own name => name: message" in the own chat.
void CChatFamily::EchoPrivateLine(const std::string& body) {
  TRACE_SCOPE("CGameControl::EchoPrivateLine");
  CTalkMgr& talk = g_pClientData->m_talkMgr;
  const std::string afterPrefix = body.substr(1);
  std::string echo = afterPrefix;
  if (const char* parsed = talk.ParseTalkName(afterPrefix.c_str(), kPrivateNameType)) {
    const std::string target = parsed;
    g_pSelfData->m_nameHistories[0].PushName(target.c_str(), 0, 0, 0);
    g_pSelfData->m_nameHistories[1].SetLastTarget(target.c_str(), 0, 0);
    const char* separator = talk.GetNameSeparator(kPrivateEchoChannel);
    const char* nameSeparator = talk.GetChannel(kPrivateNameType).separator;
    if (separator != nullptr && std::strcmp(separator, " ") != 0) {
      const std::size_t nameEnd = target.size() + (nameSeparator ? std::strlen(nameSeparator) : 0);
      const CharacterTexts& own = g_pSelfData->m_character.m_record.texts;
      const std::string ownName(own.name, strnlen(own.name, sizeof own.name));
      echo = std::string(kOwnSpeakerMark) + ownName + " => " + target + separator +
             afterPrefix.substr(std::min(afterPrefix.size(), nameEnd));
    }
  }
  PushOwnLine(kPrivateEchoType, echo, kPrivateEchoColour);
}
