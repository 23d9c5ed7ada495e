// The server's small forms: the NPC message box and its function codes, the common dialog,
// the return result of an NPC service, the mark and picture-identification forms, the time
// count and the common list.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/ScratchText.h"
#include "core/Trace.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "housing/FurUpgrade.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "protocol/ExchangeHelpers.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "social/FestivalForms.h"
#include "social/PlayerSearchMgr.h"
#include "social/ServerLists.h"
#include "trade/YuanBaoMgr.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

constexpr int kNpcBoxAnswer = 1571;
constexpr std::size_t kPlayerSearchBytes = 200;

// The NPC message box's text, kept until the next one: windows that take a pointer to it
// read it after the handler returns.
std::array<char, CGameControl::kMaxNpcMsgbox>& NpcBoxText() {
  static std::array<char, CGameControl::kMaxNpcMsgbox> text{};
  return text;
}

void NpcEditBox(const char* prompt, DWORD extraFlags, int limit) {
  tagMsgBoxInfo box;
  box.nOkCmd = kNpcBoxAnswer;
  box.dwFlags = kMsgBoxCancel | kMsgBoxInput | extraFlags;
  box.nInputLimit = limit;
  box.strText = prompt;
  g_MsgBoxMgr.PushMsg(box);
}

// The function codes that only give one window command: (command, word, long); a word or
// long of -1 stands for the parameter p.
struct NpcBoxCommand {
  int code;
  int command;
  int word;
  int lParam;
};
constexpr int kP = -1;
constexpr NpcBoxCommand kNpcBoxCommands[] = {
    {3, 789, 1, 0},   {4, 789, 5, 0},   {5, 881, 1, 0},   {6, 831, 2, 0},   {8, 834, 0, 0},
    {9, 883, 1, 0},   {32, 883, 1, 0},  {10, 835, 1, 0},  {11, 838, 0, 1},  {14, 834, 2, 0},
    {15, 834, 3, 0},  {16, 834, 4, 0},  {17, 834, 5, 0},  {18, 843, 1, 0},  {19, 851, 1, 0},
    {20, 854, 1, 0},  {21, 856, 1, 0},  {23, 859, 0, 0},  {25, 834, 6, 0},  {26, 867, kP, 0},
    {29, 874, 1, 0},  {30, 854, 2, 0},  {31, 874, 1, 1},  {33, 884, 1, 0},  {34, 890, 1, 0},
    {101, 898, 1, 0}, {102, 907, 1, kP}, {104, 912, 1, kP}, {107, 4402, 1, 0}, {109, 867, 2, 0},
    {110, 4470, 2, 0},
};

int WithP(int value, int p) { return value == kP ? p : value; }

// The codes with more than one command or with data of their own.
void RunNpcBoxCode(int code, int p, const char* body, int bodyLength) {
  const auto* bytes = reinterpret_cast<const BYTE*>(body);
  switch (code) {
    case 1:
      NpcEditBox(body, kMsgBoxDigits, 0);
      break;
    case 2:
      NpcEditBox(body, p != 0 ? DWORD{kMsgBoxInputLimit} : 0u, p);
      break;
    case 7:
      NpcEditBox("请输入金蛋的序列号", kMsgBoxInputLimit, 40);
      break;
    case 12:
    case 27:
      GetYuanBaoMgr().SetMode(code == 27 ? 1 : 0);
      RootWndMsg(841, 1);
      break;
    case 13:
    case 28: {
      // The voucher list starts over in the mode before its window opens.
      const int mode = code == 28 ? 1 : 0;
      CYuanBaoMgr& vouchers = GetYuanBaoMgr();
      vouchers.Clear();
      vouchers.SetMode(mode);
      vouchers.InitProto(mode);
      RootWndMsg(842, 1);
      break;
    }
    case 24:
      RootWndMsg(800, 1);
      CopyToScratch(body, static_cast<std::size_t>(bodyLength));
      RootWndMsg(800, 3, 5);
      break;
    case 36: {
      // The score window reads seven values: a shorter body gives 0 for the missing ones.
      BYTE scores[28] = {};
      if (body != nullptr && bodyLength > 0)
        std::memcpy(scores, body, std::min<std::size_t>(sizeof scores, static_cast<std::size_t>(bodyLength)));
      RootWndMsg(894, 2);
      RootWndMsg(894, 3, reinterpret_cast<LPARAM>(scores));
      break;
    }
    case 100:
      g_PlayerSearchMgr.SetMeritRanking(bytes, std::min(static_cast<std::size_t>(bodyLength), kPlayerSearchBytes));
      RootWndMsg(899, 1);
      break;
    case 103:
      RootWndMsg(903, 1, reinterpret_cast<LPARAM>(CopyToScratch(body, static_cast<std::size_t>(bodyLength))));
      break;
    case 105:
    case 106:
      RootWndMsg(code == 105 ? 4398 : 4397, 0);
      g_GiftMgr.Clear();
      g_GiftMgr.ParseData(body, static_cast<std::size_t>(bodyLength));
      RootWndMsg(code == 105 ? 4397 : 4398, 1);
      break;
    case 108:
      if (g_FurUpgradeState.HasFengShui())
        RootWndMsg(4403, 1);
      else
        Alert("这个家具还没有风水属性呢，你可以通过家具升级来增加风水属性");
      break;
    default:
      if (code == 35 || (code >= 37 && code <= 65)) {
        RootWndMsg(893, static_cast<WPARAM>(p), code);
        if (code == 57) RootWndMsg(2061, 1);
      }
      break;
  }
}

}  // namespace

void CNpcBoxFamily::MSG_Npc_Msgbox(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Npc_Msgbox");
  if (length < 12 || length > kMaxNpcMsgbox) return;
  const int code = static_cast<BYTE>(msg[6]);
  const int p = static_cast<BYTE>(msg[7]);
  const int bodyLength = length - 12;
  if (code == 22) {
    // The input window takes its prompt from the message itself, by its exact length, while
    // the command runs.
    RootWndMsg(860, static_cast<WPARAM>(bodyLength), reinterpret_cast<LPARAM>(msg + 12));
    return;
  }
  char* body = NpcBoxText().data();
  std::memcpy(body, msg + 12, static_cast<std::size_t>(bodyLength));
  body[bodyLength] = 0;
  for (const NpcBoxCommand& row : kNpcBoxCommands) {
    if (row.code != code) continue;
    RootWndMsg(row.command, static_cast<WPARAM>(WithP(row.word, p)), WithP(row.lParam, p));
    return;
  }
  RunNpcBoxCode(code, p, body, bodyLength);
}

void CNpcBoxFamily::MSG_Return_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Return_Result");
  if (length < 12) return;
  const int kind = static_cast<BYTE>(msg[0]);
  const bool withText = static_cast<BYTE>(msg[6]) == 255;
  // The text is shown from a terminated copy: the message need not end in a zero.
  const std::string text = BodyText(msg, length);
  if (withText && length > 12) Alert(text.c_str());
  if (kind != 1) return;
  if (!withText) {
    TalkRecord().m_slot.SetId(0);
    return;
  }
  ReturnSlotItem();
}

void CNpcBoxFamily::MSG_RECV_Request_Mark(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_Request_Mark");
  MsgHeader header;
  // The body length travels in 16 bits: a longer body could not be read whole.
  if (!ReadHeader(msg, length, header) || length - 12 > 0xFFFF) return;
  const DWORD word = (static_cast<DWORD>(header.value) & 0xFFFF) << 16 | static_cast<DWORD>(length - 12);
  RootWndMsg(858, word, reinterpret_cast<LPARAM>(msg));
}

void CNpcBoxFamily::MSG_RECV_Image_Check(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_Image_Check");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  if (header.at6 == 3) {
    RootWndMsg(3081, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
    RootWndMsg(849, 0);
  } else {
    RootWndMsg(849, 1);
    RootWndMsg(3081, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
  }
}

void CNpcBoxFamily::MSG_RECV_Time_Count(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_Time_Count");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  RootWndMsg(3104, static_cast<WPARAM>(static_cast<DWORD>(header.value) * 1000u), header.at6);
}

void CNpcBoxFamily::MSG_Common_List(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Common_List");
  if (length < 12) return;
  g_CommonListMgr.ParseData(msg + 12, static_cast<std::size_t>(length - 12));
  RootWndMsg(916, 1);
}

namespace {

const CGameControl::MsgHandlerEntry kNpcBoxHandlers[] = {
    {4627, &CGameControl::MSG_Npc_Msgbox},
    {38288, &CGameControl::MSG_Return_Result},    {1099, &CGameControl::MSG_RECV_Request_Mark},
    {1302, &CGameControl::MSG_RECV_Image_Check},  {1121, &CGameControl::MSG_RECV_Time_Count},
    {1424, &CGameControl::MSG_Common_List},
};
const CGameControl::CMsgFamily kNpcBoxFamily(kNpcBoxHandlers);

}  // namespace
