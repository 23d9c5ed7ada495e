/*
 * Turns server data into what the user interface takes: chat lines for the talk manager, texts
 * with a speaker mark, and a filled message box description. The two builders work on their
 * arguments and return the result by value, while PushChatLine reaches into the global client data
 * for the talk manager. A handler that needs a mark applies it first, takes the length from the
 * marked text and then pushes the line.
 */
#include "protocol/ChatLines.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"

namespace protocol {

namespace {

constexpr BYTE kMarkLead = 0xFF;
constexpr BYTE kMarkBase = 0x9A;
// Options of a server box: an edit field, a returned part after 0x0C, the newbie style and its
// picture, and flag 0x200, which the box keeps without a use of its own.
constexpr BYTE kOptionEdit = 0x01;
constexpr BYTE kOptionReturnedPart = 0x02;
constexpr BYTE kOptionNewbie = 0x04;
constexpr BYTE kOptionPicture = 0x08;
constexpr BYTE kOptionFlag200 = 0x10;
constexpr DWORD kBoxFlag200 = 0x200;
constexpr char kReturnedPartMark = 0x0C;

}  // namespace

void PushChatLine(const ChatLine& line) {
  TRACE_SCOPE("protocol::PushChatLine");
  if (g_pClientData == nullptr) return;
  tagTalkLineInfo info;
  info.type = line.type;
  // A borrowed pointer: it stays valid just as long as the caller's line does.
  info.text = line.text.c_str();
  info.colour = line.colour;
  info.speaker = line.speaker;
  info.extra = line.extra;
  info.flag = line.flag;
  info.noAnnounce = line.markup;
  info.length = line.length;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

std::string WithSpeakerMark(BYTE mark, std::string_view text) {
  if (mark != 1 && mark != 2) return std::string(text);
  std::string marked{static_cast<char>(kMarkLead), static_cast<char>(kMarkBase + mark), ' '};
  return marked.append(text);
}

tagMsgBoxInfo ServerBoxRequest(const MsgHeader& header, const std::string& body) {
  TRACE_SCOPE("protocol::ServerBoxRequest");
  const auto value = static_cast<DWORD>(header.value);
  const auto options = static_cast<BYTE>(header.at10 & 0xFF);
  // An at10 of 0x0503 splits into 5 seconds and options 0x03, an edit field with a returned part.
  const auto seconds = static_cast<BYTE>(header.at10 >> 8);
  tagMsgBoxInfo box;
  box.nOkCmd = static_cast<int>(value & 0xFFFF);
  box.nCancelCmd = header.at6;
  box.wPicture = static_cast<WORD>(value >> 16);
  box.wPictureMode = header.at8;
  box.dwFlags = kMsgBoxServer;
  // Equal ids leave no separate cancel answer, so the box gets no Cancel flag.
  if (box.nOkCmd != box.nCancelCmd) box.dwFlags |= kMsgBoxCancel;
  if (seconds != 0) {
    box.dwFlags |= kMsgBoxTimed;
    box.dwTimeout = seconds * 1000u;
  }
  if ((options & kOptionEdit) != 0) box.dwFlags |= kMsgBoxInput;
  if ((options & kOptionNewbie) != 0) {
    box.dwFlags |= kMsgBoxNewbie;
    if ((options & kOptionPicture) != 0) box.dwFlags |= kMsgBoxPicture;
  }
  if ((options & kOptionFlag200) != 0) box.dwFlags |= kBoxFlag200;
  box.strText = body;
  if ((options & kOptionReturnedPart) != 0) {
    // The first 0x0C cuts; without one the whole body is shown and no suffix is set.
    if (const std::size_t cut = body.find(kReturnedPartMark); cut != std::string::npos) {
      box.strText = body.substr(0, cut);
      box.strReplySuffix = body.substr(cut + 1);
    }
  }
  return box;
}

}  // namespace protocol
