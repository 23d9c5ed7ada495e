// Events, mini-games and guides: the hundred and treasure grids, the quiz, the item search, the
// treasure box and the pig games, the revive count-downs, the digit guessing, the online award,
// the blessings, the absorbed souls, the treasure opening, the volcano island, the magic
// crystals, the newbie guides' steps and the newbie prompt.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "events/HundredGridMgr.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "events/TreasureGridMgr.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "housing/FlyEffect.h"
#include "items/MagicCrystalWnd.h"
#include "items/PackWindowParts.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/ProtocolValues.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"
#include "protocol/SideMsgHelpers.h"
#include "quests/NewbieGuide.h"
#include "social/FestivalForms.h"
#include "social/TeamWndQ.h"
#include "social/XmasBless.h"
#include "ui/AutoTip.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

using namespace protocol;

namespace {

constexpr int kCmdCountDown = 4379;
constexpr int kCmdCountDownRelive = 4422;
constexpr LPARAM kCountDownSeconds = 20;
constexpr LPARAM kSoulBallParam = 0x34010A;
constexpr int kCmdSoulBallOpen = 4413;
constexpr int kCmdTreasureGrid = 4443;
constexpr int kCmdNewPack = 4360;
constexpr int kCmdCharPack = 4380;
constexpr int kCmdQuiz = 4472;
constexpr int kCmdQuizData = 3138;
constexpr int kCmdItemSearch = 3132;
constexpr int kCmdTreasureBox = 4371;
constexpr int kCmdPigPlay = 4388;
constexpr int kCmdPigPlayLR = 4401;
constexpr WPARAM kPigBetRefused = 8;
constexpr int kCmdGuessDigit = 4477;
constexpr int kCmdOnlineAward = 3076;
constexpr int kCmdBlessBulletin = 4476;
constexpr int kBlessBulletinDelay = 10;
constexpr int kCmdXmasBless = 879;
constexpr int kCmdTreasureOpen = 2321;
constexpr int kCmdVolcanoMsg = 4423;
constexpr int kCmdAltarReward = 4425;
constexpr int kCmdCrystalInfo = 4427;
constexpr int kCmdCrystalChange = 4428;
constexpr int kShortestVolcanoTeam = 13;
// The record's balance is compared with 500 while the alert names 5 points, so the two are counted
// in different units.
constexpr int kPointsForTreasureGrid = 500;
constexpr std::size_t kTopUpAddressLength = 255;
constexpr DWORD kTreasureTipColour = 0xFF00FF00;
constexpr DWORD kTreasureTipLife = 150;
// The screen points of the panel the flying effects fly to.
constexpr int kSoulPanelX = 200;
constexpr int kSoulPanelY = 21;
constexpr int kCrystalPanelX = 252;
constexpr int kCrystalPanelY = 37;

// The relive count-down's death kind of a sub-code, -1 for the others.
int DeathKind(int subCode) {
  switch (subCode) {
    case 3: return 0;
    case 4: return 1;
    case 7: return 2;
    case 10: return 3;
    default: return -1;
  }
}

// Spares a window that is already open a second opening message, which could disturb what it
// shows.
void OpenWhenClosed(int id) {
  if (!protocol::IsAutoWndOpen(id)) RootWndMsg(id, kOpOpen, 0);
}

// The treasure grid is closed: the reason, by the player's point balance. The top-up address
// is the installation's charge page.
void TreasureGridClosed() {
  const CCharacter* self = OwnCharacter();
  // A balance of exactly 500 counts as enough. Without an own character the balance is unknown and
  // the top-up text is shown.
  if (self != nullptr && self->m_record.couponPoints >= kPointsForTreasureGrid) {
    Alert("藏宝格游戏目前处于关闭状态，具体开放时间请您留意官方公告！");
  } else {
    const std::string address = GetGameConfigAddress(GameKey::VorelCharge, kTopUpAddressLength, 0, "");
    const std::string text = "您的点券余额不足5点点券，无法进行藏宝格游戏。请登陆" + address + "进行充值！";
    Alert(text.c_str());
  }
  // Sent whichever alert was shown, and the same message that sub-code 3 of MSG_GridResult sends
  // without one.
  RootWndMsg(kCmdTreasureGrid, 0, 0);
}

void ReadBoxData(std::string_view body) {
  // The body is a view into the message with no NUL of its own, so its size has to travel with it.
  g_TreasureBoxMgr.ReadData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
}

// The treasure box and the pig games by sub-code.
void TreasureBox(int subCode, std::string_view body) {
  CTreasureBoxMgr& box = g_TreasureBoxMgr;
  switch (subCode) {
    // Sub-codes 1 and 20 raise the data flag once the data has been read. Sub-codes 23 and 50
    // below read data the same way but leave the flag alone.
    case 1:
    case 20:
      ReadBoxData(body);
      box.m_byDataFlag = 1;
      break;
    case 2:
      RootWndMsg(kCmdTreasureBox, 0, 0);
      box.m_bCardChoice = false;
      break;
    case 3:
    case 4:
      // Sub-code 3 stores 1 and sub-code 4 stores 0 in the first slot; the second slot is set for
      // both.
      box.m_byResult[0] = subCode == 3 ? 1 : 0;
      box.m_byResult[1] = 1;
      break;
    case 5:
      Alert("你的钱数不够！");
      // Clears the first slot only; the second slot keeps its value, unlike after sub-codes 3 and
      // 4.
      box.m_byResult[0] = 0;
      // The refused bet: the number game waiting for it goes back to choosing.
      if (protocol::IsAutoWndOpen(kCmdPigPlay)) RootWndMsg(kCmdPigPlay, kPigBetRefused, 0);
      break;
    case 6:
      // The flag is set before the window is asked to open, so the window can already see it.
      // Sub-code 11 follows the same order for the left-right game.
      box.m_byPigPlay[0] = 1;
      OpenWhenClosed(kCmdPigPlay);
      break;
    case 7:
      // Unlike sub-code 6, this sends the opening message even when the window is already open,
      // and sets no flag.
      RootWndMsg(kCmdPigPlay, kOpOpen, 0);
      break;
    case 10:
      RootWndMsg(kCmdPigPlayLR, kOpOpen, 0);
      break;
    case 11:
      box.m_byLeftRight[0] = 1;
      OpenWhenClosed(kCmdPigPlayLR);
      break;
    case 12:
    case 13:
      box.m_byPigPlay[1] = subCode == 12 ? 1 : 0;
      box.m_byLeftRight[1] = 1;
      break;
    case 22:
      // Sub-code 22 goes to the separate record manager and leaves the box manager untouched.
      g_TreasureBoxRecMgr.ReadData(body.data(), body.size());
      break;
    case 23:
    case 50:
      ReadBoxData(body);
      break;
    default:
      break;
  }
}

// Sub-code 6 of the rebirth message: the crystal flies from the own figure to the panel.
void VolcanoMemberEffect() {
  const CCharacter* self = OwnCharacter();
  if (self == nullptr) return;
  int x = 0;
  int y = 0;
  // The lookup goes by the own name in text field 0. If it finds no position there is no starting
  // point, and the effect is left out. AddFlyEffect takes the target point first and the starting
  // point second.
  if (CTeamWndQ::GetMemberScreenPos(self->GetTextField(0), x, y))
    g_FlyEffectList.AddFlyEffect(kCrystalPanelX, kCrystalPanelY, x, y, 4, 0);
}

}  // namespace

// Field +6 is a sub-code that picks one action. Sub-codes 3, 4, 7 and 10 go through DeathKind, the
// others are compared directly, and an unknown one does nothing.
void CServerDialogFamily::MSG_RebirthDrug(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RebirthDrug");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  ProtocolServices& services = GetProtocolServices();
  const int subCode = header.at6;
  if (subCode == 0) {
    RootWndMsg(kCmdCountDown, kOpOpen, kCountDownSeconds);
  } else if (subCode == 1 || subCode == 2) {
    // Sub-code 1 passes true and sub-code 2 passes false.
    services.rebirthShowCounter(subCode == 1);
  } else if (const int kind = DeathKind(subCode); kind >= 0) {
    const std::string_view body = Body(msg, length);
    // The death kind and its text are stored before the count-down window opens, since the opening
    // message itself carries neither.
    services.setReliveDeath(kind, body.data(), body.size());
    RootWndMsg(kCmdCountDownRelive, kOpOpen, 0);
  } else if (subCode == 5) {
    RootWndMsg(kCmdCountDownRelive, 0, 0);
  } else if (subCode == 6) {
    VolcanoMemberEffect();
  } else if (subCode == 8) {
    RootWndMsg(kCmdSoulBallOpen, kOpOpen, kSoulBallParam);
  } else if (subCode == 9) {
    services.reliveSetFlag();
  }
}

void CServerDialogFamily::MSG_Newbie_Prompt(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Newbie_Prompt");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // Only the low byte of +6 is used: 0x0102 arrives as 2. The body goes over as a pointer and a
  // size.
  GetProtocolServices().newbiePromptSet(header.at6 & 0xFF, header.at8, header.at10, body.data(), body.size());
}

void CEventFamily::MSG_HundredGridResult(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_HundredGridResult");
  // The manager gets the whole message, header included, so its offsets count from the start of
  // the message and not of the body.
  g_HundredGridMgr.ParseMsg(msg, length);
}

// Sub-codes 2 to 4 are answers about the window itself, while every other value is grid data and
// goes whole to the manager.
void CEventFamily::MSG_GridResult(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_GridResult");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  switch (header.at6) {
    case 2:
      TreasureGridClosed();
      break;
    case 3:
      RootWndMsg(kCmdTreasureGrid, 0, 0);
      break;
    case 4: {
      // The package windows' bubble reads the text at body offset 3, up to its NUL, within the
      // message.
      constexpr std::size_t kTextAt = netproto::kMsgHeaderSize + 3;
      GridResultText result;
      // A message that ends before the text leaves the result as constructed, and the windows are
      // still told. Otherwise strnlen stops at the message end: five bytes after kTextAt give a
      // length of at most 5, even without a NUL.
      if (static_cast<std::size_t>(length) > kTextAt) {
        result.text = msg + kTextAt;
        result.length = strnlen(result.text, static_cast<std::size_t>(length) - kTextAt);
      }
      // The result is a local that points into the message, so a receiver must copy what it wants
      // to keep before this handler returns.
      RootWndMsg(kCmdNewPack, 9, reinterpret_cast<LPARAM>(&result));
      RootWndMsg(kCmdCharPack, 9, reinterpret_cast<LPARAM>(&result));
      break;
    }
    default:
      g_TreasureGridMgr.ParseData(msg, length);
      break;
  }
}

// Sub-code 0 opens the quiz, 5 closes it and the rest is data for an open window. The open state
// is read once at the start, and data that arrives while the window is closed is dropped.
void CEventFamily::MSG_WanrenDati(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_WanrenDati");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const bool open = protocol::IsAutoWndOpen(kCmdQuiz);
  if (header.at6 == 0) {
    // Packs two words into one parameter, +10 high and +8 low: 2 and 30 give 2 * 65536 + 30 =
    // 131102.
    if (!open) RootWndMsg(kCmdQuiz, kOpOpen, static_cast<LPARAM>(header.at10) * 65536 + header.at8);
  } else if (header.at6 == 5) {
    if (open) RootWndMsg(kCmdQuiz, 0, 0);
  } else if (open) {
    RootWndMsg(kCmdQuizData, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
  }
}

void CEventFamily::MSG_ItemSearch(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ItemSearch");
  // Twelve bytes are a full header. The raw message is handed on with its length, so the receiver
  // does its own reading.
  if (length < 12) return;
  RootWndMsg(kCmdItemSearch, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
}

void CEventFamily::MSG_TreasureBox(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_TreasureBox");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  TreasureBox(header.at6, Body(msg, length));
}

void CEventFamily::MSG_CatchTreasure(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_CatchTreasure");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  RootWndMsg(kCmdGuessDigit, 8, header.value);
}

void CEventFamily::MSG_OnlineAward(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_OnlineAward");
  if (length < 12) return;
  // Only the pointer travels, not the length, so the 12 bytes tested above are all that the
  // receiver may count on.
  RootWndMsg(kCmdOnlineAward, 4, reinterpret_cast<LPARAM>(msg));
}

void CEventFamily::MSG_BlessBulletin(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_BlessBulletin");
  if (g_pMainWnd == nullptr || g_pSelfData == nullptr) return;
  // The data is stored first; if SetBlessBulletin refuses it, no window is scheduled.
  if (!CBlessBulletinWnd::SetBlessBulletin(msg, length)) return;
  // The opening is queued in the own helper with a delay and not sent at once, which is why
  // g_pSelfData is needed above.
  g_pSelfData->m_helper.PushFrameMsg(kBlessBulletinDelay, kCmdBlessBulletin, kOpOpen, 0, nullptr);
}

void CEventFamily::MSG_Xmas_Bless(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Xmas_Bless");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Values 0 and 1 in +8 are always taken. From 2 on, the message counts only once the manager
  // reports that a blessing was received.
  if (header.at8 >= 2 && !g_XmasBlessMgr.IsReceived()) return;
  const std::string_view body = Body(msg, length);
  // Field +10 goes before +8 here, the reverse of their order in the header.
  g_XmasBlessMgr.AssignData(body.data(), body.size(), static_cast<int>(header.at10), static_cast<int>(header.at8));
  RootWndMsg(kCmdXmasBless, 1, 0);
}

void CEventFamily::MSG_AbsorbSoul(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_AbsorbSoul");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Tile steps of 64 by 32 pixels: fields 5 and 10 give the point 320, 320.
  const int x = header.at6 * 64;
  const int y = header.at8 * 32;
  // The soul leaves its tile for the panel on the screen.
  if (header.at10 == 1) g_FlyEffectList.AddFlyEffect(kSoulPanelX, kSoulPanelY, x, y, 3, 0);
  if (header.at10 == 2) g_FlyEffectList.AddFlyEffect(kCrystalPanelX, kCrystalPanelY, x, y, 2, 0);
}

void CEventFamily::MSG_OpenTreasure(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_OpenTreasure");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  switch (header.at6) {
    case 0: {
      // The tip is built in one byte buffer, head first and then the text segment, and the
      // finished bytes go to the same AddTip that MSG_AutoTip feeds.
      std::vector<BYTE> tip;
      CAutoTip::PushTipHead(tip, kTreasureTipLife, 1, 0);
      CAutoTip::PushTipSeg(tip, BodyText(msg, length).c_str(), kTreasureTipColour, 0, 0);
      g_AutoTip.AddTip(tip.data(), tip.size());
      // The same message as sub-code 2, so sub-code 0 is that step with a tip added.
      RootWndMsg(kCmdTreasureOpen, 1000, 0);
      break;
    }
    case 1:
      // Here the server picks the window's operation through +8, while the other cases send fixed
      // numbers.
      RootWndMsg(kCmdTreasureOpen, header.at8, header.value);
      break;
    case 2:
      RootWndMsg(kCmdTreasureOpen, 1000, 0);
      break;
    case 3:
      RootWndMsg(kCmdTreasureOpen, 2000, 0);
      break;
    default:
      // An unknown sub-code sends operation 0, the one used elsewhere in these handlers to close a
      // window.
      RootWndMsg(kCmdTreasureOpen, 0, 0);
      break;
  }
}

void CEventFamily::MSG_Volcano_Team(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Volcano_Team");
  MsgHeader header;
  // A team message needs at least one byte of text after the 12-byte header, so an empty list
  // never reaches UpdateTeam.
  if (length < kShortestVolcanoTeam || !ReadHeader(msg, length, header)) return;
  g_VolcanoTeamAdcMgr.UpdateTeam(BodyText(msg, length).c_str(), HeaderByte(header, 6), static_cast<int>(header.at8));
}

void CEventFamily::MSG_Volcano_Msg(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Volcano_Msg");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Three messages in a fixed order: open, then the text if there is one, then operation 9. The
  // window has to be open before it can take the text.
  RootWndMsg(kCmdVolcanoMsg, kOpOpen, header.at8);
  if (length > 12) {
    const std::string text = BodyText(msg, length);
    // The pointer leads to a local string that ends with this block, so the window must copy the
    // text while handling the message.
    RootWndMsg(kCmdVolcanoMsg, 8, reinterpret_cast<LPARAM>(text.c_str()));
  }
  RootWndMsg(kCmdVolcanoMsg, 9, header.at8);
}

void CEventFamily::MSG_Volcano_Property(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Volcano_Property");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // A value of 1 starts afresh: old properties are cleared before the new ones are parsed, and the
  // reward window opens after that. Other values are parsed on top of what the manager already
  // holds.
  if (header.at6 == 1) g_VolcanoIslandMgr.Reset();
  const std::string_view body = Body(msg, length);
  g_VolcanoIslandMgr.ParseProperty(body.data(), body.size());
  if (header.at6 == 1) OpenWhenClosed(kCmdAltarReward);
}

void CEventFamily::MSG_MagicCrystal(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_MagicCrystal");
  if (length < 12) return;
  // The attribute bytes +0 to +3 and +6 to +9, the op at +10, no gem: the window copies it
  // when it opens.
  CrystalParam record;
  std::memcpy(record.attributes, msg, 4);
  // The copy skips +4 and +5, which lie between the two attribute groups, so the eight attributes
  // end up side by side. The length test above covers these reads up to +10.
  std::memcpy(record.attributes + 4, msg + 6, 4);
  record.op = static_cast<BYTE>(msg[10]);
  const int kind = record.op;
  // Ops 1 and 2 share the information window and 3 uses the change window; any other op is
  // ignored. The record is a local, so its address is good only during the call.
  if (kind == 1 || kind == 2) RootWndMsg(kCmdCrystalInfo, kOpOpen, reinterpret_cast<LPARAM>(&record));
  if (kind == 3) RootWndMsg(kCmdCrystalChange, kOpOpen, reinterpret_cast<LPARAM>(&record));
}

void CEventFamily::MSG_Progress_Step(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Progress_Step");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Field +6 is the step. MSG_Progress_Step2 does the same for the home guide, and the two keep
  // separate steps.
  CMainGuide.SetStep(header.at6);
}

void CEventFamily::MSG_Progress_Step2(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Progress_Step2");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  g_HomeGuide.SetStep(header.at6);
}

namespace {

// Ties message ids to handlers. MSG_RebirthDrug and MSG_Newbie_Prompt are defined in
// CServerDialogFamily but have their rows here, so look in this table when changing their ids.
const CGameControl::MsgHandlerEntry kEventHandlers[] = {
    {256, &CGameControl::MSG_HundredGridResult},
    {401, &CGameControl::MSG_WanrenDati},
    {657, &CGameControl::MSG_OpenTreasure},
    {835, &CGameControl::MSG_Progress_Step},
    {837, &CGameControl::MSG_TreasureBox},
    {839, &CGameControl::MSG_Progress_Step2},
    {841, &CGameControl::MSG_RebirthDrug},
    {857, &CGameControl::MSG_Volcano_Team},
    {865, &CGameControl::MSG_Volcano_Msg},
    {867, &CGameControl::MSG_MagicCrystal},
    {873, &CGameControl::MSG_CatchTreasure},
    {887, &CGameControl::MSG_OnlineAward},
    {1109, &CGameControl::MSG_Xmas_Bless},
    {1430, &CGameControl::MSG_AbsorbSoul},
    {1716, &CGameControl::MSG_ItemSearch},
    {1744, &CGameControl::MSG_Volcano_Property},
    {1799, &CGameControl::MSG_GridResult},
    {2068, &CGameControl::MSG_BlessBulletin},
    {2814, &CGameControl::MSG_Newbie_Prompt},
};
const CGameControl::CMsgFamily kEventFamily(kEventHandlers);

}  // namespace
