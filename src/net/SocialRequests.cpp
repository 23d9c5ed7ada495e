// The requests of the guild, team, friend, partner and quest windows. Names and texts go out
// without their terminator; a name of blanks only sends nothing.
#include <cstring>
#include <string>
#include <string_view>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"

namespace {

constexpr WORD kChatPath = 3030;
constexpr std::size_t kLongestTeamName = 255;

// An empty text counts as blank too, because nothing other than a space is found in it. Only the
// plain space is skipped, so a tab makes a text non-blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

int SendName(CGameControl& control, WORD id, const char* name) {
  // Null becomes the empty text and is then refused as blank. A name that passes is sent
  // unchanged, including any leading or trailing spaces.
  const std::string_view text = TextOrEmpty(name);
  if (IsBlank(text)) return -1;
  return control.SendRequest(RequestHeader(id), text.data(), text.size());
}

// The game-only names of a history ('/' after each but the history's last entry).
std::string NameList(const CNameHistory& history, DWORD skippedFlags) {
  std::string body;
  bool written = false;
  for (int i = 0; i < history.GetCount(); ++i) {
    // An entry is left out when its UIN is not 0 or when it carries one of the skipped flags. A
    // mask of 0 switches the flag test off.
    if (history.GetUIN(i) != 0 || (history.GetFlags(i) & skippedFlags) != 0) continue;
    body += history.GetName(i);
    written = true;
    // The separator depends on the place in the history, not on whether another name follows. With
    // the entries A, B and a skipped third one the body is "A/B/"; with A and B alone it is "A/B".
    if (i != history.GetCount() - 1) body += '/';
  }
  return written ? body : std::string();
}

}  // namespace

// ---- Guilds ----

int CGuildFamily::SEND_Guild(const MsgHeader& caller, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Guild");
  // Starts from a fresh header, so the caller's id and +0 value are ignored and only the three
  // words from +6 on are taken over.
  MsgHeader header = RequestHeader(kGuildMsgId);
  header.at6 = caller.at6;
  header.at8 = caller.at8;
  header.at10 = caller.at10;
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CGuildFamily::SEND_Guild_Look_Member_List() {
  TRACE_SCOPE("CGameControl::SEND_Guild_Look_Member_List");
  return Control().SendRequest(RequestHeader(1037));
}

int CGuildFamily::SEND_Guild_Add_Member(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Guild_Add_Member");
  return SendName(Control(), 1038, name);
}

int CGuildFamily::SEND_Guild_Delete_Member(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Guild_Delete_Member");
  return SendName(Control(), 1039, name);
}

int CGuildFamily::SEND_Guild_Batch_Add_Member(const char* names, int value) {
  TRACE_SCOPE("CGameControl::SEND_Guild_Batch_Add_Member");
  const std::string_view text = TextOrEmpty(names);
  if (IsBlank(text)) return -1;
  MsgHeader header = RequestHeader(2064);
  // Only the low byte of the value is kept: 0x0102 is sent as 2. The names stay one text and are
  // not split or checked one by one.
  header.at6 = static_cast<WORD>(value & 0xFF);
  return Control().SendRequest(header, text.data(), text.size());
}

int CGuildFamily::SEND_Guild_Detect(int value, const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Guild_Detect");
  const std::string_view text = TextOrEmpty(name);
  if (IsBlank(text)) return -1;
  MsgHeader header = RequestHeader(2320);
  // Here the value lies at +10 with 16 bits, not at +6 with 8 bits as in the batch request.
  header.at10 = static_cast<WORD>(value);
  return Control().SendRequest(header, text.data(), text.size());
}

int CGuildFamily::SEND_Guild_Ally(const char* text) {
  TRACE_SCOPE("CGameControl::SEND_Guild_Ally");
  const std::string_view body = TextOrEmpty(text);
  // Only an empty text is refused; one made of blanks is sent, unlike a name that goes through
  // SendName.
  if (body.empty()) return -1;
  return Control().SendRequest(RequestHeader(kChatPath), body.data(), body.size());
}

int CGuildFamily::SEND_ASSNRANK_Info(int page) {
  TRACE_SCOPE("CGameControl::SEND_ASSNRANK_Info");
  MsgHeader header = RequestHeader(1305);
  header.at6 = static_cast<WORD>(page);
  return Control().SendRequest(header);
}

// ---- Teams ----

int CTeamFamily::SEND_Group_Create(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Group_Create");
  return SendName(Control(), 1020, name);
}

int CTeamFamily::SEND_Group_Add(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Group_Add");
  return SendName(Control(), 1021, name);
}

int CTeamFamily::SEND_Group_Delete(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Group_Delete");
  // The null test has to come first, since strnlen reads through the pointer. Looking at no more
  // than 256 bytes is enough to tell 255, which passes, from anything longer. SendName then
  // refuses a blank name.
  if (name == nullptr || strnlen(name, kLongestTeamName + 1) > kLongestTeamName) return -1;
  return SendName(Control(), 1022, name);
}

int CTeamFamily::SEND_Group_Open_Team(int open, int value) {
  TRACE_SCOPE("CGameControl::SEND_Group_Open_Team");
  MsgHeader header = RequestHeader(1019);
  // Any nonzero value becomes 1, so the word holds only 0 or 1.
  header.at6 = open != 0 ? 1 : 0;
  // The value goes into the upper half of the word: 3 becomes 0x0300, which on a little-endian
  // machine leaves byte +10 at 0 and puts 3 at +11.
  header.at10 = static_cast<WORD>((value & 0xFF) << 8);
  return Control().SendRequest(header);
}

// ---- Friends, name cards, partners ----

int CFriendFamily::SEND_Update_Self_NameCard() {
  TRACE_SCOPE("CGameControl::SEND_Update_Self_NameCard");
  // Without the own character's data the request still goes out, with an empty body.
  const std::string body = g_pSelfData != nullptr ? g_pSelfData->m_nameCard.WriteWire() : std::string();
  return Control().SendRequest(RequestHeader(64), body.data(), body.size());
}

int CFriendFamily::SEND_Add_Friend(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Add_Friend");
  return SendName(Control(), 66, name);
}

int CFriendFamily::SEND_Del_Friend(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Del_Friend");
  const std::string_view text = TextOrEmpty(name);
  // Only an empty name is refused, so an entry whose name consists of blanks can still be named in
  // a delete request.
  if (text.empty()) return -1;
  return Control().SendRequest(RequestHeader(67), text.data(), text.size());
}

int CFriendFamily::SEND_Chat_List() {
  TRACE_SCOPE("CGameControl::SEND_Chat_List");
  if (g_pSelfData == nullptr) return -1;
  CNameHistory& history = g_pSelfData->m_nameHistories[0];
  // The list must be built before Clear, because the history is held by reference and not copied.
  // Clear also runs when no name qualifies and the method returns -1.
  const std::string body = NameList(history, CNameHistory::kKeepFlag);
  history.Clear();
  if (body.empty()) return -1;
  return Control().SendRequest(RequestHeader(75), body.data(), body.size());
}

int CFriendFamily::SEND_Block_List() {
  TRACE_SCOPE("CGameControl::SEND_Block_List");
  if (g_pSelfData == nullptr) return -1;
  // The mask 0 means that flags exclude nobody; only entries with a nonzero UIN are left out. The
  // block list is not cleared, so a later call can send it again.
  const std::string body = NameList(g_pSelfData->m_blockList, 0);
  if (body.empty()) return -1;
  return Control().SendRequest(RequestHeader(76), body.data(), body.size());
}

int CFriendFamily::SEND_Query_Record(std::int32_t a, int b, int c, int d) {
  TRACE_SCOPE("CGameControl::SEND_Query_Record");
  MsgHeader header = RequestHeader(1093, a);
  header.at6 = static_cast<WORD>(b);
  header.at8 = static_cast<WORD>(c);
  header.at10 = static_cast<WORD>(d);
  return Control().SendRequest(header);
}

int CFriendFamily::SEND_Lover_Function(std::int32_t a, const DWORD* head, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Lover_Function");
  MsgHeader header = RequestHeader(1095, a);
  // A head that is given must hold two DWORDs. The first is split over +6 and +8, so 0x00050002
  // gives 2 and 5; of the second only the low 16 bits are sent, at +10. Without a head the three
  // words stay 0.
  if (head != nullptr) {
    header.at6 = static_cast<WORD>(head[0] & 0xFFFF);
    header.at8 = static_cast<WORD>(head[0] >> 16);
    header.at10 = static_cast<WORD>(head[1]);
  }
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CFriendFamily::SEND_TreeOperation(std::int32_t a, DWORD b, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_TreeOperation");
  MsgHeader header = RequestHeader(1098, a);
  // Low half first, so on a little-endian machine bytes 6 to 9 hold b as one 32-bit value.
  header.at6 = static_cast<WORD>(b & 0xFFFF);
  header.at8 = static_cast<WORD>(b >> 16);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CFriendFamily::SEND_Master_QueryInfo(const void* data, std::size_t length, std::int32_t a, int b, int c) {
  TRACE_SCOPE("CGameControl::SEND_Master_QueryInfo");
  MsgHeader header = RequestHeader(2016, a);
  header.at6 = static_cast<WORD>(b);
  header.at8 = static_cast<WORD>(c);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CFriendFamily::SEND_Master_SendQuery(const char* text, DWORD value) {
  TRACE_SCOPE("CGameControl::SEND_Master_SendQuery");
  const std::string_view body = TextOrEmpty(text);
  if (body.empty()) return -1;
  MsgHeader header = RequestHeader(2018);
  // Both halves are needed to restore the value: 70000 is 0x11170, sent as 4464 at +6 and 1 at +8.
  header.at6 = static_cast<WORD>(value & 0xFFFF);
  header.at8 = static_cast<WORD>(value >> 16);
  return Control().SendRequest(header, body.data(), body.size());
}

int CFriendFamily::SEND_Gift_Receiver(int kind, const char* text1, const char* text2) {
  TRACE_SCOPE("CGameControl::SEND_Gift_Receiver");
  MsgHeader header = RequestHeader(1430);
  header.at6 = static_cast<WORD>(kind & 0xFF);
  std::string body;
  // Only kind 1 carries texts. For another kind both pointers are ignored and the body is empty,
  // but the request is still sent.
  if (kind == 1) {
    body = TextOrEmpty(text1);
    // The zero byte is written only when a second text follows, so its presence tells the two
    // forms apart. "Ann" and "Bob" make 7 bytes; "Ann" alone makes 3, with no terminator.
    // SendRequest gets the size explicitly because of the zero inside.
    if (!TextOrEmpty(text2).empty()) {
      body += '\0';
      body += TextOrEmpty(text2);
    }
  }
  return Control().SendRequest(header, body.data(), body.size());
}

// ---- Quests ----

int CQuestFamily::SEND_Query_Mission(int a, int b, bool flag, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_Query_Mission");
  MsgHeader header = RequestHeader(272, flag ? 1 : 0);
  // The words lie in the opposite order of the parameters: b at +8 and a at +10. The flag takes
  // +0, and +6 stays 0.
  header.at8 = static_cast<WORD>(b);
  header.at10 = static_cast<WORD>(a);
  const std::string_view body = TextOrEmpty(text);
  return Control().SendRequest(header, body.data(), body.size());
}

int CQuestFamily::SEND_Querry_Mission_List(int a, int b, int c, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_Querry_Mission_List");
  MsgHeader header = RequestHeader(273);
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>(b);
  // The third value is limited to 8 bits although it fills a word, so byte +11 is 0 on a
  // little-endian machine.
  header.at10 = static_cast<WORD>(c & 0xFF);
  const std::string_view body = TextOrEmpty(text);
  // A null or empty text does not stop the query; the header then goes out with an empty body.
  return Control().SendRequest(header, body.data(), body.size());
}
