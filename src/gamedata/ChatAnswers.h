// What the chat managers answer the rich text while it builds and follows chat lines: the
// speaker's name of a line, the channel mark of a kind, the private-chat name a click on a name
// sets, what the external channels stored about the line being added and their display flags.
// The managers fill the slots when they are made and empty them when they go; the rich text
// reads them. A slot that is not set answers "nothing there" (no speaker, no mark).
#pragma once

#include <string>

#include "core/Hook.h"
#include "platform/Types.h"

// The chat line that is being added: what the chat manager stored about it before it pushes it.
struct RichChatLineInfo {
  DWORD status = 0;      // messenger status of the speaker
  int relay = 0;         // the line came through the messenger relay
  bool noStatusMark = false;
};

struct ChatAnswerHooks {
  Hook<std::string(const char* text, int kind)> parseTalkName{"chat.parseTalkName"};  // empty: no speaker
  Hook<int(int kind)> getChannelMark{"chat.getChannelMark"};                            // picture of package 3
  Hook<bool(const std::string& name)> setPrivateName{"chat.setPrivateName"};
  Hook<RichChatLineInfo()> currentLine{"chat.currentLine"};
  Hook<DWORD()> chatOptions{"chat.chatOptions"};  // bit 0: time stamps on private lines
};

// The one set of answers of the process.
ChatAnswerHooks& ChatAnswers();
