// Chat lines, server texts and the server's message box: the game-control object's request builders
// (SEND_...) and message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CChatFamily : public CGameControlFamily<CChatFamily> {
 public:
  // Every chat line goes out as request 3030, at most 10,000 bytes of text.
  static constexpr WORD kChatLineId = 3030;
  static constexpr int kMaxChatLineBytes = 10000;
  static constexpr WORD kMessageboxReplyId = 2014;
  static constexpr std::size_t kMaxMessageboxReply = 500;
  // The answer to a server-owned message box: the reply id in the header's value field and the
  // answer text as body while it is shorter than 500 bytes; a longer text or none sends the id
  // alone.
  int SEND_Messagebox_Reply(int replyId, const char* text);
  static std::string_view MessageboxReplyBody(const char* text);
  // 3030 with +6 = 100: a chat line for the channel its prefix names. Refused for a length
  // outside 0-10,000, without game data, for a text of blanks only, and for a '\' line that
  // names no emote (the chat says so); line ends go out as blanks, link data unchanged.
  int SEND_Message_Send(const char* text, int length);
  // 3030 with a zero header: a private line ("/" name message), at least 2 bytes and not only
  // blanks; it is echoed into the own chat and its target becomes the last private partner.
  int SEND_Message_Private(const char* text, int length);

  void MSG_Message_Talk(const char* msg, int length);
  void MSG_Message_Guild(const char* msg, int length);
  void MSG_Message_Private(const char* msg, int length);
  void MSG_Message_System(const char* msg, int length);
  void MSG_Chat_Not_Online(const char* msg, int length);
  void MSG_Messagebox_Tip(const char* msg, int length);
  void MSG_System_Dynamic_Help(const char* msg, int length);
  void MSG_Import_help_info(const char* msg, int length);
  void MSG_AutoTip(const char* msg, int length);
  void MSG_ActivityBulletin(const char* msg, int length);
  void MSG_Black_Board_Appear(const char* msg, int length);

 private:
  static bool IsBlankLine(std::string_view text);
  // A line of the player's own into the chat (the talk manager must exist).
  static void PushOwnLine(int type, const std::string& text, DWORD colour);
  // The own chat's copy of a private line that is being sent.
  void EchoPrivateLine(const std::string& body);
};
