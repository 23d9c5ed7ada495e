/*
 * Turns a typed chat line into one ChatSendAction and carries it out. PlanChatSend adds the
 * channel's prefix, limits line breaks and picks the kind of request, by first character before
 * emote words and adverts; PlanExtraMsgSend does without the prefix, the limit and the emote
 * words. Both leave the sending to CarryOutChatSend, which is where the game control, the main
 * window and the message box are used.
 */
#include "hud/ChatSend.h"

#include <algorithm>
#include <array>

#include "core/Process.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/TalkMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/FeedbackReport.h"
#include "net/GameControl.h"
#include "platform/Win32.h"
#include "social/KeboVorel.h"

namespace {

constexpr int kGuildAdminChannel = 4;
constexpr int kNoPrefixChannel = 12;
constexpr int kGuildAdminByte = 253;
constexpr int kLineBreaksKeptAsTyped = 3;
constexpr int kAdvertLevel = 20;
constexpr long long kAdvertMoney = 1000;

constexpr std::array<std::string_view, 10> kEmoteWords = {"大哭", "亲亲", "眼红", "吼叫", "郁闷",
                                                          "便便", "玫瑰", "元宝", "锤子", "玫瑰特"};

struct ClientCommand {
  std::string_view word;
  int windowMsg;
};
constexpr ClientCommand kClientCommands[] = {{"@fps", 1076}, {"@net", 1077}, {"@mem", 1079}, {"@perf", 1081}};
constexpr std::string_view kFeedbackCommand = "@TestCrack";
constexpr std::string_view kFeedbackText = "测试\r\n第一行\n第二行\n第三行";

// A missing talk manager and a missing prefix both give an empty view, so callers need only test
// empty().
std::string_view Prefix(const CTalkMgr* talk, int channel) {
  const char* prefix = talk ? talk->GetChannelPrefix(channel) : nullptr;
  return prefix ? std::string_view(prefix) : std::string_view();
}

bool HasExplicitPrefix(const ChatSendContext& context, std::string_view plain) {
  if (context.channel == kNoPrefixChannel) return false;
  // A line that begins with the prefix of another channel counts too, not just the current one's.
  // Empty prefixes are skipped because every string starts with an empty one.
  for (int channel = 1; channel <= 20; ++channel) {
    const std::string_view prefix = Prefix(context.talk, channel);
    if (!prefix.empty() && plain.starts_with(prefix)) return true;
  }
  return false;
}

// Where char is signed, these bytes would compare as negative without the cast.
bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE; }

}  // namespace

std::string ImplicitChatPrefix(const ChatSendContext& context, std::string_view plain, bool* toMessenger) {
  TRACE_SCOPE("ImplicitChatPrefix");
  if (plain.starts_with('@') || plain.starts_with('$') || HasExplicitPrefix(context, plain)) return {};
  const std::string_view prefix = Prefix(context.talk, context.channel);
  if (prefix.empty()) return {};
  switch (context.channel) {
    case kPrivateChannel: {
      if (context.partnerName.empty()) return {};
      // Either id is enough to choose the messenger prefix. The partner's name follows it, and the
      // blank ends the name before the typed text.
      const bool messenger = context.messengerIds[0] != 0 || context.messengerIds[1] != 0;
      if (toMessenger) *toMessenger = messenger;
      return std::string(messenger ? Prefix(context.talk, kMessengerChannel) : prefix) + context.partnerName + " ";
    }
    case kGuildAdminChannel:
      return context.characterByte7 == kGuildAdminByte ? std::string(prefix) : std::string();
    default:
      return std::string(prefix);
  }
}

std::string LimitLineBreaks(std::string_view text) {
  TRACE_SCOPE("LimitLineBreaks");
  std::string copy;
  copy.reserve(text.size());
  int found = 0;
  for (std::size_t i = 0; i < text.size();) {
    // In "##r" the "##" is one unit and the r plain text, so no break is counted. The second byte
    // of a character can itself look like a lead byte and would swallow a '#' after it if bytes
    // were taken singly.
    const std::size_t width = (text[i] == '#' || IsLeadByte(text[i])) && i + 1 < text.size() ? 2 : 1;
    const std::string_view unit = text.substr(i, width);
    i += width;
    // Drops only the code and keeps the text around it: of seven codes the first five stay.
    if (unit == "#r" && ++found > kMaxLineBreaks) continue;
    copy += unit;
  }
  return found > kLineBreaksKeptAsTyped ? copy : std::string(text);
}

// The lines whose first character decides alone: messenger and game private lines and the
// "@" commands (whole words); false for the others.
bool PlanByFirstCharacter(const std::string& text, ChatSendAction& action) {
  // Set before the switch, so the action holds the text even when false is returned;
  // PlanExtraMsgSend relies on that for "&" lines. The text must not be empty, as front() needs a
  // character.
  action.text = text;
  switch (text.front()) {
    case '$':
      action.kind = ChatSendKind::kMessenger;
      return true;
    case '/':
      action.kind = ChatSendKind::kPrivate;
      return true;
    case '@': {
      // Compared with the whole line: "@fps" matches, while "@fps 1" goes to the server.
      const auto command = std::ranges::find(kClientCommands, std::string_view(text), &ClientCommand::word);
      if (command != std::end(kClientCommands)) {
        action.kind = ChatSendKind::kWindowMsg;
        action.windowMsg = command->windowMsg;
      } else if (text == kFeedbackCommand) {
        action.kind = ChatSendKind::kFeedback;
        action.text = kFeedbackText;
      } else {
        action.kind = ChatSendKind::kServer;
      }
      return true;
    }
    default:
      return false;
  }
}

// An emote sentence in place of the text while they are on.
std::string WithEmoteSentence(std::string text, const ChatSendContext& context) {
  // Calling an empty std::function throws, so it is tested first. A null answer keeps the text.
  if (context.emoteSentences && context.parseSentence) {
    if (const char* sentence = context.parseSentence(text.c_str())) text = sentence;
  }
  return text;
}

ChatSendAction PlanChatSend(std::string_view tagged, std::string_view plain, const ChatSendContext& context) {
  TRACE_SCOPE("PlanChatSend");
  ChatSendAction action;
  std::string text = ImplicitChatPrefix(context, plain, &action.toMessenger) + std::string(tagged);
  text = LimitLineBreaks(text);
  if (text.empty() || PlanByFirstCharacter(text, action)) return action;
  // The prefix is already in front here, so an emote word matches only if none was added.
  if (std::ranges::find(kEmoteWords, std::string_view(text)) != kEmoteWords.end()) {
    action.kind = ChatSendKind::kServer;
    action.text = "~" + text;
    return action;
  }
  if (text.front() == '&' && context.advertAllowed) {
    action.kind = ChatSendKind::kAlert;
    // The alert stands only if a check fails: level 19 or money 999 is refused, while 20 and 1000
    // pass and the kind is set again below.
    if (context.level < kAdvertLevel) {
      action.text = "如果不足20级不能发布商业广告";
      return action;
    }
    if (context.money < kAdvertMoney) {
      action.text = "现金不足1000不能发布商业广告";
      return action;
    }
  }
  action.text = WithEmoteSentence(text, context);
  // Judged by the text before the emote step, not by the sentence that may have replaced it.
  action.kind = text.starts_with('&') && !context.advertAllowed ? ChatSendKind::kDropped : ChatSendKind::kServer;
  return action;
}

ChatSendAction PlanExtraMsgSend(std::string_view typed, const ChatSendContext& context) {
  TRACE_SCOPE("PlanExtraMsgSend");
  ChatSendAction action;
  const std::string text(typed);
  if (text.empty() || PlanByFirstCharacter(text, action)) return action;
  if (text.front() == '&') {
    action.kind = context.advertAllowed ? ChatSendKind::kServer : ChatSendKind::kDropped;
    return action;
  }
  action.text = WithEmoteSentence(text, context);
  action.kind = ChatSendKind::kServer;
  return action;
}

void CarryOutChatSend(const ChatSendAction& action) {
  TRACE_SCOPE("CarryOutChatSend");
  const int length = static_cast<int>(action.text.size());
  switch (action.kind) {
    // Both do nothing here; they differ for the caller, which keeps the edit on kNothing and
    // clears it on kDropped.
    case ChatSendKind::kNothing:
    case ChatSendKind::kDropped:
      break;
    case ChatSendKind::kAlert:
      g_MsgBoxMgr.PopSimpleAlert(action.text.c_str(), 0, 0, nullptr, false);
      break;
    case ChatSendKind::kServer:
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Message_Send(action.text.c_str(), length);
      break;
    case ChatSendKind::kPrivate:
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Message_Private(action.text.c_str(), length);
      break;
    // The messenger bridge tells the player that it cannot deliver the line.
    case ChatSendKind::kMessenger:
      g_KeboVorel.SEND_Message_Private(action.text.c_str(), length, 0);
      break;
    case ChatSendKind::kWindowMsg:
      // SendMessageA returns only after the window has handled the message.
      if (g_hMainWnd != nullptr) SendMessageA(g_hMainWnd, static_cast<UINT>(action.windowMsg), 0, 0);
      break;
    case ChatSendKind::kFeedback:
      SendFeedbackReport(action.text.c_str());
      break;
  }
}
