// The character server's replies: the account's characters, creation, deletion and restore,
// the verification image of the choice, the other characters' ranking and the address of the
// game server.
#include <cstdio>
#include <cstring>

#include "core/TextFields.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolHelpers.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

constexpr std::size_t kLookBytes = sizeof(CharSlotRecord::looks);
// The ranking carries 8 raw bytes whatever the size of looks, so looks must never be smaller than
// 8. Bytes beyond these stay zero from the record's initialization.
constexpr std::size_t kRankingRawBytes = 8;
constexpr std::size_t kShortestGameAddress = 8;  // "a.b.c.d" has 7 characters
constexpr int kAnswerFocusCode = 2825;

// Copies a name field, cut on a character boundary to fit the record's name. With `played`,
// a leading '*' (the last played character) is dropped and reported.
bool ReadName(CSlashBodyReader& reader, char (&name)[16], bool* played = nullptr) {
  char field[kSlashFieldSize] = {};
  if (!reader.Text(field, sizeof field)) return false;
  const char* text = field;
  if (played != nullptr) {
    *played = field[0] == '*';
    if (*played) ++text;
  }
  const std::string_view view(text);
  std::memcpy(name, text, GbkFitLength(view, sizeof name - 1));
  return true;
}

// An empty name marks a slot as free. The other fields keep their old values, so check the name
// before using them.
void EmptyName(CharSlotRecord& record) { std::memset(record.name, 0, sizeof record.name); }

// Removes every live character named `name`: the later ones move up, the last slot empties,
// and a removed selected character moves the selection to slot 0.
void RemoveLiveCharacter(const char* name) {
  // There is no null check here; the caller must have made sure that the client data exists.
  CClientData& data = *g_pClientData;
  // The index moves on only past a slot that stays, because a removal brings the next record into
  // the same slot. With three slots A, B, A, removing A gives B, A, empty, then B, empty, empty.
  // Empty slots are skipped, which also ends the loop for an empty name.
  for (int i = 0; i < CClientData::kCharSlots;) {
    CharSlotRecord& slot = data.m_charList[i];
    if (slot.name[0] == '\0' || std::strncmp(slot.name, name, sizeof slot.name) != 0) {
      ++i;
      continue;
    }
    for (int j = i; j + 1 < CClientData::kCharSlots; ++j) data.m_charList[j] = data.m_charList[j + 1];
    // After the shift the last slot still holds a copy of its record, which would otherwise show
    // the character twice.
    std::memset(&data.m_charList[CClientData::kCharSlots - 1], 0, sizeof(CharSlotRecord));
    if (data.m_selChar == i) data.m_selChar = 0;
  }
}

// The verification image of the choice: as many bytes of the body as the word at +6 says of the body. A length beyond the body
// names bytes that never came and is ignored.
void ShowChoiceImage(const char* msg, int length, const MsgHeader& header) {
  const std::string_view body = Body(msg, length);
  if (header.at6 == 0 || header.at6 > body.size()) return;
  // The pointer leads into the message itself, so the image bytes last only as long as that
  // buffer.
  RootWndMsg(2823, header.at6, reinterpret_cast<LPARAM>(body.data()));
}

}  // namespace

void CCharServerFamily::MSG_Selchar_CharList(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Selchar_CharList");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || g_pClientData == nullptr) return;
  CClientData& data = *g_pClientData;
  // Slot 0 is the choice unless a name marked with '*' below sets another.
  data.m_selChar = 0;
  const std::string_view body = Body(msg, length);
  if (body.empty()) {
    for (CharSlotRecord& slot : data.m_charList) EmptyName(slot);
    RootWndMsg(2826);
    return;
  }
  BYTE jobs[3];
  // The class bytes sit in the header at +6 to +8, one per slot in list order, and not in the
  // slash-separated body. There are three of them, so kCharSlots must not exceed 3.
  std::memcpy(jobs, reinterpret_cast<const BYTE*>(msg) + 6, sizeof jobs);
  CSlashBodyReader reader(body);
  int filled = 0;
  for (; filled < CClientData::kCharSlots && !reader.AtEnd(); ++filled) {
    CharSlotRecord record{};
    int kind = 0;
    int level = 0;
    int sex = 0;
    bool played = false;
    // The reads run in the order of the fields and stop at the first failure. The record is local,
    // so a broken entry is dropped whole while the ones before it stay.
    if (!ReadName(reader, record.name, &played) || !reader.Number(kind) || !reader.Number(level) ||
        !reader.Raw(record.looks, kLookBytes) || !reader.Number(sex)) {
      break;
    }
    record.figureKind = static_cast<DWORD>(kind);
    record.level = static_cast<DWORD>(level);
    record.sex = static_cast<DWORD>(sex);
    record.classId = jobs[filled];
    // If several names carry the mark, the last one wins.
    if (played) data.m_selChar = static_cast<BYTE>(filled);
    data.m_charList[filled] = record;
  }
  // Slots beyond the received entries are freed, or characters of an earlier list would remain.
  // The window commands follow once the whole list is in place.
  for (int i = filled; i < CClientData::kCharSlots; ++i) EmptyName(data.m_charList[i]);
  RootWndMsg(1286);
  RootWndMsg(2827);
}

void CCharServerFamily::MSG_Character_Info(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Character_Info");
  RootWndMsg(2819);
  RootWndMsg(2817, 0);
  // The same request follows a successful restore. Neither handler changes a slot itself; the
  // slots are filled by MSG_Selchar_CharList.
  SEND_Selchar_SelectCharServer();
}

void CCharServerFamily::MSG_Create_Character_Fail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Create_Character_Fail");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Just the low byte counts, so 0x102 is read as reason 2. Reasons other than 0 and 2 are ignored
  // and leave open boxes alone.
  const BYTE reason = static_cast<BYTE>(header.value & 0xFF);
  if (reason != 0 && reason != 2) return;
  // The boxes must close before the alert, or the alert would be closed with them.
  CloseAllMsgBoxes();
  Alert(reason == 0 ? "创建角色失败！" : "创建角色失败：角色名已经存在！");
}

void CCharServerFamily::MSG_Valid_Char_Name(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Valid_Char_Name");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  static constexpr const char* kTexts[] = {"恭喜您，这个角色名未被使用！", "很遗憾，这个角色名已被使用！",
                                           "很遗憾，这个角色名不合法！"};
  // The value picks the text: 0 is a free name, 1 a taken one, 2 an invalid one. Here the whole
  // value counts, and anything outside 0 to 2 shows nothing.
  if (header.value >= 0 && header.value < static_cast<int>(std::size(kTexts))) Alert(kTexts[header.value]);
}

void CCharServerFamily::MSG_Deleted_Char_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Deleted_Char_Info");
  if (g_pClientData == nullptr) return;
  CClientData& data = *g_pClientData;
  data.m_selDeletedChar = 0;
  CSlashBodyReader reader(Body(msg, length));
  int filled = 0;
  for (; filled < CClientData::kDeletedSlots && !reader.AtEnd(); ++filled) {
    CharSlotRecord record{};
    int kind = 0;
    int unused = 0;
    int level = 0;
    int sex = 0;
    // The field order differs from the live list: there is an extra number after the kind, and a
    // text at the end in place of the looks. The extra number is not kept but must be read, or the
    // level would be taken from the wrong field.
    if (!ReadName(reader, record.name) || !reader.Number(kind) || !reader.Number(unused) ||
        !reader.Number(level) || !reader.Number(sex) || !reader.Text(record.text, sizeof record.text)) {
      break;
    }
    record.figureKind = static_cast<DWORD>(kind);
    record.level = static_cast<DWORD>(level);
    record.sex = static_cast<DWORD>(sex);
    data.m_deletedChars[filled] = record;
    // A character must not stand in both lists, so each one stored as deleted leaves the live
    // slots at once.
    RemoveLiveCharacter(record.name);
  }
  for (int i = filled; i < CClientData::kDeletedSlots; ++i) EmptyName(data.m_deletedChars[i]);
}

void CCharServerFamily::MSG_Restore_Char_Error(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Restore_Char_Error");
  Alert("已经有三个角色或者未知错误！");
}

void CCharServerFamily::MSG_Restore_Char_Ok(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Restore_Char_Ok");
  SEND_Selchar_SelectCharServer();
}

void CCharServerFamily::MSG_Serial_Num(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Serial_Num");
  MsgHeader header;
  if (ReadHeader(msg, length, header)) ShowChoiceImage(msg, length, header);
}

void CCharServerFamily::MSG_Serial_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Serial_Result");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  Alert("    您填写的验证码不正确，请重新选择角色并填写正确的验证码来开始游戏！", kAnswerFocusCode);
  // The same message can carry a new image for the next try; with a zero length at +6 just the
  // alert appears.
  ShowChoiceImage(msg, length, header);
}

void CCharServerFamily::MSG_Selchar_RunServer(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Selchar_RunServer");
  ServerAddress server;
  const bool parsed = ParseServerAddress(Body(msg, length), server, false);
  // Any address that parses is stored, before its length and port are checked. With port 0, for
  // example, it is stored but 2824 is not sent.
  if (parsed && g_pGameData != nullptr) {
    g_pGameData->SetGameServerIP(server.address.c_str());
    g_pGameData->SetGameServerPort(server.port);
  }
  if (parsed && server.address.size() >= kShortestGameAddress && server.port != 0) {
    RootWndMsg(2824);
  } else {
    // No game server to enter: the input that the start button paused comes back, or the
    // player could not even answer the alert.
    ReleaseInputHold();
    Alert("服务器暂未开放");
  }
}

void CCharServerFamily::MSG_CreateChar_Types(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_CreateChar_Types");
  MsgHeader header;
  if (ReadHeader(msg, length, header) && g_pClientData != nullptr) g_pClientData->m_wCreateCharMode = header.at6;
}

void CCharServerFamily::MSG_Otherchar_OrderInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Otherchar_OrderInfo");
  if (g_pClientData == nullptr) return;
  CSlashBodyReader reader(Body(msg, length));
  // Every pass either reads a full entry or breaks, and entries read before a broken one stay in
  // the list.
  while (!reader.AtEnd()) {
    CharSlotRecord record{};
    int kind = 0;
    int level = 0;
    int sex = 0;
    int job = 0;
    if (!ReadName(reader, record.name) || !reader.Number(kind) || !reader.Number(level) ||
        !reader.Raw(record.looks, kRankingRawBytes) || !reader.Number(sex) || !reader.Number(job)) {
      break;
    }
    record.figureKind = static_cast<DWORD>(kind);
    record.level = static_cast<DWORD>(level);
    record.sex = static_cast<DWORD>(sex);
    record.classId = static_cast<DWORD>(job);
    // Entries are added to the end and nothing is cleared here, so a second message extends the
    // list.
    g_pClientData->m_orderList.push_back(record);
  }
  RootWndMsg(4435, 1);
}

namespace {

// A new message of the character server needs a row here as well as its method; the numbers are
// the message codes that lead to the handlers.
const CGameControl::MsgHandlerEntry kCharServerHandlers[] = {
    {107, &CGameControl::MSG_Serial_Result},
    {131, &CGameControl::MSG_CreateChar_Types},
    {264, &CGameControl::MSG_Valid_Char_Name},
    {518, &CGameControl::MSG_Otherchar_OrderInfo},
    {519, &CGameControl::MSG_Serial_Num},
    {521, &CGameControl::MSG_Character_Info},
    {522, &CGameControl::MSG_Create_Character_Fail},
    {525, &CGameControl::MSG_Selchar_RunServer},
    {532, &CGameControl::MSG_Restore_Char_Error},
    {533, &CGameControl::MSG_Restore_Char_Ok},
    {534, &CGameControl::MSG_Deleted_Char_Info},
    {544, &CGameControl::MSG_Selchar_CharList},
};
const CGameControl::CMsgFamily kCharServerFamily(kCharServerHandlers);

}  // namespace
