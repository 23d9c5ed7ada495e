// The decisions of the send step of the bottom panel and of the external chat window's input: a
// typed line, the current channel and what the own player is allowed, turned into one request
// (or an alert, a window message, or nothing). Planning is apart from carrying the decision
// out, so that every case can be tried without a server.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Types.h"

class CTalkMgr;

// The channels the send step treats apart, and the own player's status flags it is given.
inline constexpr int kPrivateChannel = 3;
inline constexpr int kMessengerChannel = 13;
inline constexpr int kAdvertStatus = 0;
inline constexpr int kEmoteSentenceStatus = 2;

struct ChatSendContext {
  int channel = 12;              // the panel's current channel
  const CTalkMgr* talk = nullptr;  // the channel prefixes
  std::string partnerName;       // the remembered private partner
  DWORD messengerIds[2] = {};    // the partner's messenger ids
  int characterByte7 = 0;        // byte 7 of the own character record
  bool advertAllowed = false;    // status flag 0
  bool emoteSentences = false;   // status flag 2
  int level = 0;
  long long money = 0;
  // An emote sentence for the text, or null to keep it.
  std::function<const char*(const char* text)> parseSentence;
};

enum class ChatSendKind {
  kNothing,      // nothing sent, the edit stays
  kDropped,      // nothing sent, the edit is cleared
  kAlert,        // an alert (text) instead of sending; the edit is cleared
  kServer,       // SEND_Message_Send
  kPrivate,      // SEND_Message_Private ("/" lines)
  kMessenger,    // messenger private line ("$" lines; through the game server while absent)
  kWindowMsg,    // a window message to the main window (the on-screen overlays)
  kFeedback,     // the fixed test text through the feedback upload
};

struct ChatSendAction {
  ChatSendKind kind = ChatSendKind::kNothing;
  std::string text;
  int windowMsg = 0;
  bool toMessenger = false;  // the private prefix of the messenger channel was used
};

// The prefix the current channel adds in front of a typed line; empty when none.
std::string ImplicitChatPrefix(const ChatSendContext& context, std::string_view plain, bool* toMessenger);
// The text with at most five line-break codes "#r" kept when it held more than three;
// escaped "##" pairs and two-byte characters are stepped over whole.
std::string LimitLineBreaks(std::string_view text);
// The whole send step for the tagged and the plain form of a typed line.
ChatSendAction PlanChatSend(std::string_view tagged, std::string_view plain, const ChatSendContext& context);
// The send step of the external chat window's own input: no channel prefix, "&" lines only
// while adverts are allowed, emote sentences while they are on (the context's channel, partner
// and money are not read).
ChatSendAction PlanExtraMsgSend(std::string_view text, const ChatSendContext& context);
// Carries a decision out: the request, the alert, the window message or the feedback upload.
void CarryOutChatSend(const ChatSendAction& action);
