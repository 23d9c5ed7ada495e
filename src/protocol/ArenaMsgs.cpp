// The arenas: the arena and challenge lists (taken only while the own arena flag, status bit 8,
// is on), the arena board and the arena information handed to its window. The lists go to the
// arena manager's readers by sub-code; the windows are refreshed by their commands.
#include <string>

#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "events/PkBoardMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "net/GameControl.h"
#include "protocol/ArenaLink.h"
#include "protocol/ArenaWindows.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/SideMsgHelpers.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/SelfHelper.h"

using namespace protocol;

namespace {

constexpr int kOwnArenaStatusBit = 8;
constexpr int kCmdScoreRank = 885;
constexpr int kCmdArenaBoard = 890;
constexpr int kCmdArenaBoardMisc = 1332;
// 804 and 882 are the numbers that ArenaLink.cpp calls kCmdShortcutBarWnd and kCmdExtraBar.
// EnterArena and LeaveArena work on the same two windows, so a changed number must change in both
// files.
constexpr int kCmdArenaLeave = 804;
constexpr int kCmdArenaEnter = 882;
constexpr int kCmdArenaInfo = 3082;
constexpr int kBoardCleared = 133;
// Two bits, 0x400000 and 0x200000; the second is kStateCommentBit. Clearing this mask in
// LeaveArena therefore also clears the bit that ArenaResult tests for kind 2.
constexpr DWORD kStateArenaOut = 0x600000;
constexpr DWORD kStateCommentBit = 0x200000;

// The list message's fields: sub-code (signed byte +6), d (byte +7), e (signed word +8), f (+10).
struct ArenaListHeader {
  int subCode;
  int d;
  int e;
  int f;
};

// Also false while there is no own-character block, so both list handlers drop their message then.
bool OwnArenaFlagOn() { return g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(kOwnArenaStatusBit); }

// The casts restore the signs: a sub-code byte of 0xFF becomes -1 and falls to the default case,
// and a word of 0xFFFF at +8 becomes e = -1.
ArenaListHeader ListHeader(const MsgHeader& header) {
  return {static_cast<signed char>(HeaderByte(header, 6)), HeaderByte(header, 7),
          static_cast<std::int16_t>(header.at8), header.at10};
}

// The order changes here: e is passed as the NPC number, d as the option flags and f as the extra
// value.
void ReadList(PkList list, std::string_view body, int mode, const ArenaListHeader& h) {
  ReadPkList(list, body.data(), body.size(), mode, h.e, h.d, h.f);
}

void CloseArenaWindows() {
  for (const int id : {kCmdSingleArena, kCmdWatchList, kCmdGroupArena, kCmdChallenge, kCmdMelee}) RootWndMsg(id, 0, 0);
}

// The player's arena ends: the revive, the windows, the challenge data, window 804's reopening,
// the drug result slot and the skill cool-downs.
void LeaveArena() {
  if (g_pSelfData != nullptr) {
    CCharacter& self = g_pSelfData->m_character;
    // A character without this state is not revived, but the rest of the clean-up below still
    // runs.
    if (self.HasState(kStateArenaOut)) {
      self.SetDead(0);
      self.m_record.state &= ~kStateArenaOut;
    }
  }
  CloseArenaWindows();
  if (CPKMgr* manager = arena::PkManager()) manager->ClearCharllengeData();
  // EnterArena stored this value. A page number of 0 or more is sent back to window 804 with 2,
  // and kNoShortcutBar sends 0 instead. The slot is then set to kNothingSaved, so the same page is
  // not restored from it again.
  const int saved = CPKMgr::s_nSavedPage;
  if (saved >= 0) RootWndMsg(kCmdArenaLeave, 2, saved);
  if (saved == CPKMgr::kNoShortcutBar) RootWndMsg(kCmdArenaLeave, 0, 0);
  CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
  RootWndMsg(kCmdArenaEnter, 2, 0);
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.SetResultSlot(0, 0);
  GetMagicShowControl().Reset();
}

// The match result of case 9: the effect of d, then the server's comment when the arena kind
// asks for it.
void ArenaResult(std::string_view body, const ArenaListHeader& h) {
  if (g_pSelfData == nullptr) return;
  const CCharacter& self = g_pSelfData->m_character;
  const int pkState = self.m_record.pkState;
  if (!CPKMgr::IsArenaState(pkState)) return;
  // The effect comes before the filters below, so it plays even when no comment is shown.
  PlayPkResultMagic(h.d);
  // Read before this message's comment goes to the manager, so the kind is the one stored earlier
  // and not the d of this message.
  const int kind = g_pSelfData->m_pkMgr.m_comment.m_byOptionFlags;
  // State 20 never shows a comment. Result 2 shows one just for kinds 7 and 2, and kind 2 needs
  // kStateCommentBit as well. So d = 2 with kind 1 stops here, d = 2 with kind 7 goes on, and d =
  // 0 with kind 1 goes on too.
  if (pkState == 20 || (h.d == 2 && kind != 7 && kind != 2)) return;
  if (kind == 2 && !self.HasState(kStateCommentBit)) return;
  RootWndMsg(kCmdChallenge, 0, 0);
  // The mode of 1 has no effect, since ReadPkList passes none to the comment reader. The window is
  // closed before this read and opened after it, so it opens on the new text.
  ReadList(PkList::kServerComment, body, 1, h);
  RootWndMsg(kCmdChallenge, 5, 0);
}

}  // namespace

void CArenaFamily::MSG_ArenaList(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ArenaList");
  MsgHeader header;
  if (!OwnArenaFlagOn() || !ReadHeader(msg, length, header)) return;
  const ArenaListHeader h = ListHeader(header);
  const std::string_view body = Body(msg, length);
  switch (h.subCode) {
    case 1:
    case 13:
      RootWndMsg(kCmdGroupArena, 0, 0);
      RootWndMsg(kCmdWatchList, 0, 0);
      ReadList(PkList::kSingle, body, 0, h);
      // Both sub-codes read the same list and differ just in the value sent to the window: 4 for
      // 13, and 1 for 1. The list is read first so that the window finds the new data.
      RootWndMsg(kCmdSingleArena, h.subCode == 13 ? 4 : 1, 0);
      break;
    case 2:
      RootWndMsg(kCmdSingleArena, 0, 0);
      RootWndMsg(kCmdWatchList, 0, 0);
      ReadList(PkList::kGroup, body, 0, h);
      RootWndMsg(kCmdGroupArena, 1, 0);
      break;
    case 3:
      // This is the group reader in mode 1, yet it is the single arena window that is told, with
      // 2.
      ReadList(PkList::kGroup, body, 1, h);
      RootWndMsg(kCmdSingleArena, 2, 0);
      break;
    case 4:
      RootWndMsg(kCmdSingleArena, 0, 0);
      RootWndMsg(kCmdGroupArena, 0, 0);
      RootWndMsg(kCmdWatchList, 1, 0);
      break;
    case 6:
      ReadList(PkList::kMelee, body, 2, h);
      RootWndMsg(kCmdMelee, 1, 0);
      break;
    case 7:
      RootWndMsg(kCmdSingleArena, 0, 0);
      RootWndMsg(kCmdWatchList, 0, 0);
      ReadList(PkList::kMatch, body, 2, h);
      RootWndMsg(kCmdGroupArena, 2, 0);
      break;
    case 8:
      ReadList(PkList::kChallenger, body, 2, h);
      // An empty body still enters the arena through the read above; only this window stays shut.
      // The command must follow the read, because EnterArena closes the same window.
      if (!body.empty()) RootWndMsg(kCmdChallenge, 4, 0);
      break;
    case 9:
      ArenaResult(body, h);
      break;
    case 10:
      LeaveArena();
      break;
    case 11:
      ReadList(PkList::kScore, body, 2, h);
      break;
    case 12:
      ReadList(PkList::kScoreRank, body, 2, h);
      RootWndMsg(kCmdScoreRank, 1, 0);
      break;
    default:
      break;
  }
}

void CArenaFamily::MSG_ChallengeList(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ChallengeList");
  MsgHeader header;
  if (!OwnArenaFlagOn() || !ReadHeader(msg, length, header)) return;
  const ArenaListHeader h = ListHeader(header);
  const std::string_view body = Body(msg, length);
  switch (h.subCode) {
    case 1:
    case 13:
      ReadList(PkList::kChallenger, body, 1, h);
      // The sub-code is kept because 1 and 13 send the window the same command. It is set after
      // the read and before the window is told.
      if (CPKMgr* manager = arena::PkManager()) manager->m_challenger.m_bySubKind = static_cast<BYTE>(h.subCode);
      RootWndMsg(kCmdChallenge, 1, 0);
      break;
    case 2:
      ReadList(PkList::kChallenger, body, 0, h);
      RootWndMsg(kCmdChallenge, 2, 0);
      break;
    case 5:
      // Mode 2 enters the arena just as sub-code 8 of MSG_ArenaList does, but the window is then
      // opened with 3, whatever the body holds.
      ReadList(PkList::kChallenger, body, 2, h);
      RootWndMsg(kCmdChallenge, 3, 0);
      break;
    default:
      break;
  }
}

void CArenaFamily::MSG_ArenaBoardInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ArenaBoardInfo");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // The value 133 empties the board and sends a board operation with no data. Any other value goes
  // to ParseData along with the body. Both ways end in the same two window commands.
  if (header.value == kBoardCleared) {
    GetPkBoardMgr().Clear();
    SEND_PkBoardOper(0, nullptr, 0);
  } else {
    GetPkBoardMgr().ParseData(static_cast<int>(header.value), body.data(), body.size());
  }
  RootWndMsg(kCmdArenaBoard, 3, 0);
  RootWndMsg(kCmdArenaBoardMisc, 0, 0);
}

void CArenaFamily::MSG_RECV_Arena_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_Arena_Info");
  if (length < 12) return;
  // The window gets the whole message, header included, with its length. The pointer is to the
  // message buffer itself, so it is good only as long as that buffer.
  RootWndMsg(kCmdArenaInfo, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
}

namespace {

// Pairs message numbers with handlers. The methods are defined in CArenaFamily and named through
// CGameControl, which inherits them.
const CGameControl::MsgHandlerEntry kArenaHandlers[] = {
    {278, &CGameControl::MSG_ArenaList},
    {280, &CGameControl::MSG_ChallengeList},
    {1122, &CGameControl::MSG_ArenaBoardInfo},
    {1303, &CGameControl::MSG_RECV_Arena_Info},
};
// No other code here uses this object; constructing it at program start is what hands the table
// over.
const CGameControl::CMsgFamily kArenaFamily(kArenaHandlers);

}  // namespace
