// Messages that only pass data between the server and components outside the client's own
// logic: the messenger bridge (while it runs), the overlay framework of the air haven, the
// hardware security token; and the plain notice box.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/OVKMgr.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/SideMsgHelpers.h"
#include "social/KeboVorel.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

// Turns server messages into calls on the messenger bridge, the overlay manager, the game data and
// the main window, keeping no state of its own. The table at the end ties message ids to the
// handlers; some receivers get the whole message, others just the part behind the 12-byte header.
// Two messages lead towards an answer: the state query is answered at once through
// SEND_Kebo_State, while a token challenge of kind 1 first asks the player through an edit box.
constexpr int kKeboDataOffset = 30;
constexpr int kKeboKindOffset = 28;
constexpr int kKeboImKind = 1;
constexpr int kCmdNoticeBox = 900;
constexpr int kBoxSendWord = 1606;
constexpr int kBoxTokenAnswer = 1627;
constexpr int kTokenInputLimit = 8;
constexpr std::size_t kMaxChallengeText = 255;

// The token challenge of kind 1: the code (up to its first zero; none in an empty body) in the
// prompt, answered through an edit box.
void AskTokenAnswer(std::string_view body) {
  // Without a zero, find gives npos and substr takes the whole body; a body of "AB", a zero and
  // "CD" gives "AB".
  const std::string code(body.substr(0, body.find('\0')));
  if (code.size() > kMaxChallenge) return;
  char text[kMaxChallengeText + 1];
  std::snprintf(text, sizeof text, "请在令匣中输入括号内的挑战码(%s)\n并提交相关结果", code.c_str());
  // snprintf cuts by bytes, which can leave half of a two-byte character at the end, so the
  // terminator is set again at the length GbkFitLength returns.
  text[GbkFitLength(text, kMaxChallengeText)] = 0;
  g_MsgBoxMgr.PopEditBox(text, kBoxSendWord, kBoxTokenAnswer, nullptr, false, kTokenInputLimit, 0, 0, nullptr);
}

}  // namespace

void CMessengerFamily::MSG_Kebo_State_Query(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Kebo_State_Query");
  // While the messenger is not loaded the server gets no answer at all, not a report of "nothing
  // installed". The reply goes out under the query's own id, 2827.
  if (length < 12 || msg == nullptr || !g_KeboVorel.IsLoaded()) return;
  SEND_Kebo_State();
}

void CMessengerFamily::MSG_Kebo_Msg(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Kebo_Msg");
  if (length < kKeboDataOffset || msg == nullptr) return;
  if (BodyValue<WORD>(msg, kKeboKindOffset) != kKeboImKind) return;
  // The kind word fills bytes 28 and 29, so the data starts at 30; a message of exactly 30 bytes
  // passes the length check and hands over a size of 0.
  g_KeboVorel.IM_MSG(msg + kKeboDataOffset, static_cast<std::size_t>(length - kKeboDataOffset));
}

void CMessengerFamily::MSG_Kebo_ShareHappiness(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Kebo_ShareHappiness");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  std::string text(Body(msg, length));
  // The last body byte is overwritten, not appended to: a 5-byte body yields at most 4 characters.
  if (!text.empty()) text.back() = 0;
  g_KeboVorel.KEBO_shareHappiness(1, static_cast<int>(header.at6), text.c_str());
}

void CMessengerFamily::MSG_Kebo_TalkTarget(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Kebo_TalkTarget");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string text = BodyText(msg, length);
  // A message with no body is reported as a null text, which the receiver can tell apart from an
  // empty string.
  g_KeboVorel.OnTalkTargetReply(static_cast<int>(header.at6), length > 12 ? text.c_str() : nullptr, 0);
}

void CMessengerFamily::MSG_AirHaven(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_AirHaven");
  COVKMgr::GetSingleton()->RecvForGame(msg, length);
}

void CMessengerFamily::MSG_AirHavenNpcBuilding(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_AirHavenNpcBuilding");
  if (length < 12 || g_pGameData == nullptr) return;
  g_pGameData->SetAirHavenNpcBuilding(reinterpret_cast<const BYTE*>(msg), static_cast<std::size_t>(length));
}

void CMessengerFamily::MSG_Token_Challenge(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Token_Challenge");
  if (length < 12) return;
  const std::string_view body = Body(msg, length);
  switch (static_cast<BYTE>(msg[1])) {
    case 0:
      // The pointer leads into the message itself, not to a copy. An empty body gives the word 0,
      // the same word SEND_Token_Answer sends to close the window.
      RootWndMsg(kCmdTokenWnd, body.size(), reinterpret_cast<LPARAM>(body.data()));
      break;
    case 1:
      AskTokenAnswer(body);
      break;
    default:
      break;
  }
}

void CMessengerFamily::MSG_Notice_Box(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Notice_Box");
  if (length < 12) return;
  const std::string_view body = Body(msg, length);
  const char* text = CopyToScratch(body.data(), body.size());
  if (text != nullptr) RootWndMsg(kCmdNoticeBox, reinterpret_cast<WPARAM>(text), 0);
}

namespace {

const CGameControl::MsgHandlerEntry kMessengerHandlers[] = {
    {871, &CGameControl::MSG_AirHaven},
    {897, &CGameControl::MSG_Token_Challenge},
    {1280, &CGameControl::MSG_Kebo_TalkTarget},
    {1434, &CGameControl::MSG_AirHavenNpcBuilding},
    {2570, &CGameControl::MSG_Kebo_Msg},
    {2811, &CGameControl::MSG_Kebo_ShareHappiness},
    {2813, &CGameControl::MSG_Notice_Box},
    {2827, &CGameControl::MSG_Kebo_State_Query},
};
// Built during static initialization from the table above it; a handler without a row there is not
// tied to an id here.
const CGameControl::CMsgFamily kMessengerFamily(kMessengerHandlers);

}  // namespace
