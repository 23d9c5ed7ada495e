// The chat and server-text family: nearby talk, guild, private and system lines, the offline
// notice of a private target, the server's message box, the help and tip feeds, the activity
// bulletin and the board marks of the map.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Process.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/ActivityBulletinMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Win32.h"
#include "protocol/ChatLines.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "quests/AssTipMgr.h"
#include "quests/ImportHelpMgr.h"
#include "ui/AutoTip.h"
#include "ui/MainWin.h"
#include "ui/richtext/SimpleBuilder.h"
#include "world/MapArray.h"

using namespace protocol;

namespace {

constexpr int kLongestTalk = 40899;
constexpr int kLongestText = 40960;
constexpr int kShortestHelp = 13;
constexpr int kLongestHelp = 32768;
constexpr int kHeadOnly = 1;
constexpr int kLoudspeakerCopy = 3;
constexpr UINT kNewPrivateNotice = WM_USER + 59;
constexpr std::size_t kOfflineTextBytes = 80;
constexpr int kOfflineLeaveWord = 799;
constexpr int kOfflineNotice = 798;
constexpr int kAssTipSystemNotice = 1;
constexpr DWORD kHelpColour = 251;
constexpr int kTipsOpened = 1312;
constexpr int kImportHelpCue = 16;
constexpr int kHeldFromTrade = 5;
constexpr char kTradeReconfirm[] = "对方再次要求你确认交易，按下[交易]键确认";

BYTE LowByte(WORD word) { return static_cast<BYTE>(word & 0xFF); }
BYTE HighByte(WORD word) { return static_cast<BYTE>(word >> 8); }

// How a system kind is shown: the line type, the extra value and whether byte +0 marks the
// speaker.
struct SystemKind {
  int type;
  int extra;
  bool marked;
};

// Maps the kind from header field +10 to its line style. Kinds without a row, such as 8, fall back
// to type 12, the same style as kind 0.
SystemKind KindOfSystemLine(int kind) {
  switch (kind) {
    case 0: return {12, 0, false};
    case 1: return {4, 0, false};
    case 2: return {10, 0, false};
    case 3:
    case 4: return {11, 0, false};
    case 5: return {15, 0, false};
    case 6: return {15, 1, true};
    case 7: return {4, 0, false};
    case 0x100: return {8, 0, true};
    case 0x200: return {2, 0, false};
    case 0x800: return {4, 1, false};
    default: break;
  }
  // The five announcement kinds map in order onto types 16 to 20: 0x1003 gives 16 + 2 = 18.
  if (kind >= 0x1001 && kind <= 0x1005) return {16 + kind - 0x1001, 0, false};
  return {12, 0, false};
}

// Kind 2's "number/text": the number (digits only, else 0) and the text after the '/'.
int SplitNumberedText(std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return 0;
  const std::string number = text.substr(0, slash);
  text.erase(0, slash + 1);
  // At most nine digits pass, so the largest number is 999999999, which fits an int and keeps
  // std::stoi from throwing.
  const bool digits = !number.empty() && number.size() < 10 &&
                      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::stoi(number) : 0;
}

// The emote sentence of a system line is the client's own mark-up: "#D" and "#Y" are allowed
// for this one line.
void PushSystemLine(protocol::ChatLine line) {
  TRACE_SCOPE("PushSystemLine");
  // The buffer is sized up front because AnalyseCommand writes into raw memory. The text is taken
  // back through c_str(), which ends it at the first NUL instead of keeping the padding.
  std::string rewritten(CEmoteMgr::kSentenceBytes, '\0');
  const bool emote = g_pClientData->m_emoteMgr.AnalyseCommand(line.text.c_str(), rewritten.data(), rewritten.size());
  if (emote) line.text = rewritten.c_str();
  // The switch is a static shared by all users of the builder, so it is set just before the push
  // and cleared right after it. An early return placed between the two would leave the codes
  // allowed for later lines.
  CSimpleBuilder2::s_bAllowExtCodes = emote;
  PushChatLine(line);
  CSimpleBuilder2::s_bAllowExtCodes = false;
}

// The partner asks again to confirm: a good the pointer holds from the trade window goes back
// to the first free of the held-back trade slots (with none free it stays held).
void TakeTradeReconfirm(const std::string& text) {
  TRACE_SCOPE("TakeTradeReconfirm");
  // The request is recognised by its exact wording, so a change to the server's sentence has to be
  // made in the constant too.
  if (text != kTradeReconfirm || g_pGameData == nullptr) return;
  g_pGameData->m_bTradeReconfirm = true;
  if (g_pMainWnd == nullptr) return;
  const DropGoodFrom& held = g_pMainWnd->GetDropGoodFrom();
  if (held.nSourceKind != kHeldFromTrade || held.good.IsEmpty()) return;
  // The pointer is emptied only when a slot took the good; clearing it regardless would lose the
  // good from view.
  if (g_pGameData->m_tradeData.HoldBack(held.good)) g_pMainWnd->SetDropGoodFrom(DropGoodFrom{});
}

}  // namespace

// Nearby talk goes one of two ways, chosen by the low byte of +8: 1 shows it over the speaker's
// head and ends there, any other value makes a chat line of type 0. An oversized message is
// dropped here, whereas the private and system handlers stop on one.
void CChatFamily::MSG_Message_Talk(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Message_Talk");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || length > kLongestTalk || g_pClientData == nullptr) return;
  const std::string text = BodyText(msg, length);
  const DWORD speaker = static_cast<DWORD>(header.value);
  if (LowByte(header.at8) == kHeadOnly) {
    g_pClientData->m_talkMgr.AddHeadTalk(speaker, text.c_str(), GamePalette(LowByte(header.at6)),
                                         HighByte(header.at10), LowByte(header.at10));
    return;
  }
  // The high byte of +8 is the speaker mark, so an at8 of 0x0200 means a normal chat line with
  // mark 2.
  protocol::ChatLine line{0, WithSpeakerMark(HighByte(header.at8), text), header.at6};
  line.speaker = speaker;
  line.extra = HighByte(header.at10);
  // Counted after marking: a five-byte text with mark 1 or 2 has a length of 8.
  line.length = static_cast<int>(line.text.size());
  PushChatLine(line);
}

void CChatFamily::MSG_Message_Guild(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Message_Guild");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || length > kLongestText || g_pClientData == nullptr) return;
  PushChatLine(protocol::ChatLine{1, BodyText(msg, length), header.at6});
}

// Shows the line, remembers the sender for later replies and then notifies the main window. The
// unmarked text is kept beside the marked one because the name has to be parsed without the mark
// bytes in front.
void CChatFamily::MSG_Message_Private(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Message_Private");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  if (length > kLongestText) StopOnBadNetworkData();
  if (g_pClientData == nullptr) return;
  const std::string text = BodyText(msg, length);
  const BYTE mark = HighByte(header.at8);
  // Mark 3 adds a line of type 15 and does not replace the private line. The code goes on below,
  // where WithSpeakerMark leaves a text with mark 3 unchanged.
  if (mark == kLoudspeakerCopy) {
    protocol::ChatLine copy{15, text, header.at6};
    copy.length = static_cast<int>(text.size());
    PushChatLine(copy);
  }
  protocol::ChatLine line{3, WithSpeakerMark(mark, text), header.at6};
  line.length = static_cast<int>(line.text.size());
  PushChatLine(line);
  // The sender is the field the server puts first, before any mark-up of the text.
  if (g_pSelfData != nullptr) {
    if (const char* sender = g_pClientData->m_talkMgr.ParseTalkName(text.c_str(), 3)) {
      g_pSelfData->m_nameHistories[0].PushName(sender, 0, 0, 0);
    }
  }
  // SendMessageA returns only after the window has handled the notice, so the line and the name
  // history must be complete before this call.
  if (g_hMainWnd) SendMessageA(g_hMainWnd, kNewPrivateNotice, 0, 0);
}

// The kind in +10 decides the style, where the colour comes from and which side effects follow the
// push. The side effects work on the plain text, not on the marked or emote version that is shown.
void CChatFamily::MSG_Message_System(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Message_System");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  if (length > kLongestText) StopOnBadNetworkData();
  if (g_pClientData == nullptr) return;
  const int kind = header.at10;
  const SystemKind shown = KindOfSystemLine(kind);
  std::string text = BodyText(msg, length);
  // Kind 0 carries its colour in +8, all other kinds in +6.
  protocol::ChatLine line{shown.type, {}, kind != 0 ? header.at6 : header.at8};
  line.extra = shown.extra;
  // Bit 0x1000 marks the announcement kinds; they get markup 0, the rest 1.
  line.markup = (kind & 0x1000) == 0 ? 1 : 0;
  // This has to run before the text is copied into the line, as it strips the number and the '/'
  // from it.
  if (kind == 2) line.extra = SplitNumberedText(text);
  line.text = shown.marked ? WithSpeakerMark(static_cast<BYTE>(header.value & 0xFF), text) : text;
  PushSystemLine(line);
  if (kind == 0) TakeTradeReconfirm(text);
  if (kind == 7) g_AutoTip.AddSystemTip(text.c_str());
  if (kind == 0x800) SetWeatherType(11);
}

void CChatFamily::MSG_Chat_Not_Online(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Chat_Not_Online");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || g_pGameData == nullptr) return;
  const std::string body = BodyText(msg, length);
  const std::size_t slash = body.find('/');
  COtherSimpleData& simple = g_pGameData->m_simpleData;
  // The body is "name/text". Without a '/' the whole body becomes the name and the text is empty.
  simple.m_strOfflineName = body.substr(0, slash);
  const std::string text = slash == std::string::npos ? std::string() : body.substr(slash + 1);
  // GBK characters can take two bytes, so the cut comes from GbkFitLength and not from a plain 80,
  // which could split one.
  simple.m_strOfflineText = text.substr(0, GbkFitLength(text, kOfflineTextBytes));
  simple.m_bOfflineSent = false;
  // The name, text and sent flag are stored first, so whatever this message opens finds the new
  // values.
  RootWndMsg(simple.m_bOfflineLeaveWord ? kOfflineLeaveWord : kOfflineNotice);
}

void CChatFamily::MSG_Messagebox_Tip(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Messagebox_Tip");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  g_MsgBoxMgr.PushMsg(ServerBoxRequest(header, BodyText(msg, length)));
}

// Needs at least 13 bytes, the 12 of the header and one of text. The same text goes to the tip
// list and, as a type 4 line, to the chat.
void CChatFamily::MSG_System_Dynamic_Help(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_System_Dynamic_Help");
  if (msg == nullptr || length < kShortestHelp || length > kLongestHelp || g_pClientData == nullptr) return;
  const std::string text = BodyText(msg, length);
  // Taken before the push, which may itself raise the count; the window message below is meant for
  // the first tip in an empty list.
  const int tipsBefore = static_cast<int>(g_AssTipMgr.GetCount());
  g_AssTipMgr.PushAssTip(kAssTipSystemNotice, text.c_str());
  protocol::ChatLine line{4, text, kHelpColour};
  line.length = static_cast<int>(text.size());
  PushChatLine(line);
  if (tipsBefore == 0) RootWndMsg(kTipsOpened, 9);
}

void CChatFamily::MSG_Import_help_info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Import_help_info");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // In an arena state the help is dropped whole, without the sound. Without an own character it is
  // let through.
  if (const CCharacter* own = OwnCharacter(); own != nullptr && IsArenaState(own->m_record.pkState)) return;
  if (g_pClientData != nullptr && g_pClientData->m_importHelpMgr.AddImportHelp(header.at6, header.at8, header.at10)) {
    RootWndMsg(kCmdImportHelpQ, header.at10);
  }
  // The cue does not depend on the entry being added: it also plays when AddImportHelp returns
  // false.
  PlayInterfaceSound(kImportHelpCue);
}

void CChatFamily::MSG_AutoTip(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_AutoTip");
  const std::string_view body = Body(msg, length);
  // The body is passed on as bytes with a size, in the form that CAutoTip's PushTipHead and
  // PushTipSeg build, not as a plain string.
  if (!body.empty()) g_AutoTip.AddTip(body.data(), body.size());
}

void CChatFamily::MSG_ActivityBulletin(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ActivityBulletin");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string text = BodyText(msg, length);
  g_ActivityBulletinMgr.PushActivity(text.c_str(), GamePalette(LowByte(header.at6)), static_cast<int>(header.at8),
                                     static_cast<int>(header.at10));
}

void CChatFamily::MSG_Black_Board_Appear(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Black_Board_Appear");
  MsgHeader header;
  CMapArray* registry = MapRegistry();
  if (!ReadHeader(msg, length, header) || registry == nullptr) return;
  // Field +10 selects the operation on the bucket at +6 and +8: 1 stores the value, 2 switches
  // flag 0 on for any non-zero value and off for zero. Other numbers change nothing.
  if (header.at10 == 1) registry->SetBucketValue(header.at6, header.at8, static_cast<DWORD>(header.value));
  if (header.at10 == 2) registry->SetBucketFlag(header.at6, header.at8, 0, header.value != 0);
}

namespace {

// Pairs message ids with their handlers. The ids are the server's numbers and must not be
// renumbered to suit the table.
const CGameControl::MsgHandlerEntry kChatHandlers[] = {
    {40, &CGameControl::MSG_Message_Talk},
    {104, &CGameControl::MSG_Message_Guild},
    {103, &CGameControl::MSG_Message_Private},
    {100, &CGameControl::MSG_Message_System},
    {39, &CGameControl::MSG_Chat_Not_Online},
    {2810, &CGameControl::MSG_Messagebox_Tip},
    {24660, &CGameControl::MSG_System_Dynamic_Help},
    {1537, &CGameControl::MSG_Import_help_info},
    {885, &CGameControl::MSG_AutoTip},
    {276, &CGameControl::MSG_ActivityBulletin},
    {187, &CGameControl::MSG_Black_Board_Appear},
};
const CGameControl::CMsgFamily kChatFamily(kChatHandlers);

}  // namespace
