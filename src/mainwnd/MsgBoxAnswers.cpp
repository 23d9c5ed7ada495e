#include "mainwnd/MsgBoxAnswers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/FatalError.h"
#include "core/Process.h"
#include "core/ScratchText.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "platform/Win32.h"
#include "render/GraphicD3Dn.h"
#include "ui/CtrlLifetime.h"
#include "ui/MsgBoxQ.h"

namespace {

// One kind of answer of an entry: its action (null: the common action of the kind), or the
// mark that the entry's owner enters its action (EnterBoxAnswers).
struct AnswerColumn {
  BoxAnswerAction action = nullptr;
  bool entered = false;
};

struct AnswerEntry {
  int id;
  const char* owner;  // the subsystem that enters the entry's marked answers
  AnswerColumn ok;
  AnswerColumn input;
  AnswerColumn queued;
};

void Nothing(CMainWnd&, const BoxAnswer&) {}

constexpr AnswerColumn Do(BoxAnswerAction action) { return AnswerColumn{action, false}; }
constexpr AnswerColumn Entered() { return AnswerColumn{nullptr, true}; }

// ---- Actions -------------------------------------------------------------------------------

constexpr int kBlessingConfirm = 1556;
constexpr int kDropAlertChanged = 1320;
constexpr int kSenderNumber = 1326;
constexpr int kSenderText = 1321;
constexpr int kPigPlayWnd = 4388;
// The on-demand operation that hands the pig-play window the player's "again": a new turn.
constexpr int kPigPlayNewTurn = 4;
// Pages of the operator's site, deployment settings of "game.ini" (read as written: web
// addresses are case-sensitive).
constexpr const char* kAccountPageKey = "AccountPageURL";
constexpr const char* kNewbieGuidePageKey = "NewbieGuideURL";
constexpr DWORD kPageAddressBytes = 512;

template <int kCommand, int kWord = 0>
void SendCommand(CMainWnd& root, const BoxAnswer&) {
  root.Msg(kCommand, kWord, 0);
}

// Quitting destroys the game's main window; its shutdown follows.
void Quit(CMainWnd&, const BoxAnswer&) {
  if (g_hMainWnd) PostMessageA(g_hMainWnd, WM_DESTROY, 0, 0);
}

// The Alt+Q confirmation.
void MinimiseAndQuit(CMainWnd&, const BoxAnswer&) { LeaveProgram(); }

// A display setting chosen in the settings dialog that differs from the one in use is written
// and taken over; true when it changed.
template <typename Field>
bool StoreChoice(const char* key, Field chosen, Field& inUse, const char* onValue, const char* offValue) {
  if (chosen == inUse) return false;
  inUse = chosen;
  SetConfigString(key, chosen != 0 ? onValue : offValue);
  return true;
}

// The display modes of the settings dialog: a new screen mode (and, answered from a queued
// box, a new full-screen choice) needs a restart, so the game quits.
void StoreDisplayModes(CMainWnd& root, const BoxAnswer& answer, bool withFullScreen) {
  TRACE_SCOPE("StoreDisplayModes");
  if (!g_pGameData) return;
  const CConfigData& chosen = g_pGameData->GetEditConfig();
  CConfigData& inUse = g_pGameData->GetConfig();
  StoreChoice(ConfigKey::GraphicMode, chosen.m_bGraphicSet, inUse.m_bGraphicSet, "D3DF", "DD");
  bool restart = StoreChoice(ConfigKey::ScreenMode, chosen.m_b1024, inUse.m_b1024, "1024", "800");
  StoreChoice(ConfigKey::ColorDepth, chosen.m_n32BitColor, inUse.m_n32BitColor, "32", "16");
  StoreChoice(ConfigKey::VSync, chosen.m_bVSync, inUse.m_bVSync, kSettingYes, kSettingNo);
  if (withFullScreen) {
    restart |= StoreChoice(ConfigKey::FullScreen, chosen.m_bWindowed, inUse.m_bWindowed, kSettingNo, kSettingYes);
  }
  if (restart) Quit(root, answer);
}
void StoreRootDisplayModes(CMainWnd& root, const BoxAnswer& answer) { StoreDisplayModes(root, answer, false); }
void StoreQueuedDisplayModes(CMainWnd& root, const BoxAnswer& answer) { StoreDisplayModes(root, answer, true); }

void ConfirmBlessing(CMainWnd& root, const BoxAnswer& answer) {
  TRACE_SCOPE("ConfirmBlessing");
  root.SetBlessText(answer.input);
  if (answer.input[0] == '\0') return;
  root.Msg(kCmdMsgBoxOk, kMsgBoxQOkCancel, kBlessingConfirm);
  root.SetMsgText("您发送的这条祝福要收取10万金币做为费用，请确认!");
}

void SendScratchText(CMainWnd& root, const BoxAnswer& answer) {
  TRACE_SCOPE("SendScratchText");
  if (char* scratch = GetScratchText()) {
    std::strncpy(scratch, answer.input, kScratchTextBytes - 1);
    scratch[kScratchTextBytes - 1] = '\0';
  }
  root.Msg(3618, 0, 0);
}

void SendParamTo3617(CMainWnd& root, const BoxAnswer& answer) { root.Msg(3617, static_cast<WPARAM>(answer.param), 0); }

void SendSender(CMainWnd& root, const BoxAnswer& answer) {
  root.Msg(kSenderText, static_cast<WPARAM>(answer.param), 0);
}
void SendSenderAndInput(CMainWnd& root, const BoxAnswer& answer) {
  root.Msg(kSenderText, static_cast<WPARAM>(answer.param), reinterpret_cast<LPARAM>(answer.input));
}
void SendWordAndInput(CMainWnd& root, const BoxAnswer& answer) {
  root.Msg(kSenderText, answer.word, reinterpret_cast<LPARAM>(answer.input));
}

// The sender is the control passed as the request's long; one that has left the tree since
// the box was asked for gets nothing.
void TellSenderNumber(CMainWnd& root, const BoxAnswer& answer) {
  TRACE_SCOPE("TellSenderNumber");
  if (CControl* sender = root.FindDescendant(answer.param)) {
    DeliverMsg(sender, kSenderNumber, static_cast<WPARAM>(answer.number), CtrlParam(&root));
  }
}
void TellSenderTypedNumber(CMainWnd& root, const BoxAnswer& answer) {
  if (answer.input[0] != '\0') TellSenderNumber(root, answer);
}

void SendInputAsWord(CMainWnd& root, const BoxAnswer& answer) {
  if (answer.word != 0) root.Msg(static_cast<int>(answer.word), reinterpret_cast<WPARAM>(answer.input), answer.param);
}

void SendWordAndNumber(CMainWnd& root, const BoxAnswer& answer) {
  root.Msg(3111, answer.word, static_cast<LPARAM>(answer.number));
}

void OpenTreasureBoxes(CMainWnd& root, const BoxAnswer&) {
  root.Msg(4371, 0, 0);
  root.Msg(4436, 0, 0);
}

void NewPigPlayTurn(CMainWnd& root, const BoxAnswer&) { root.Msg(kPigPlayWnd, kPigPlayNewTurn, 0); }

void OpenAccountPage(CMainWnd&, const BoxAnswer&) { OpenServicePage(kAccountPageKey); }
void OpenNewbieGuidePage(CMainWnd&, const BoxAnswer&) { OpenServicePage(kNewbieGuidePageKey); }

void QuitOnWord2(CMainWnd& root, const BoxAnswer& answer) {
  if (answer.word == 2) Quit(root, answer);
}

void FocusSelectChar(CMainWnd& root, const BoxAnswer&) {
  if (root.m_pSelectCharWnd && root.m_pSelectCharWnd->IsEnabled()) root.m_pSelectCharWnd->SetFocus();
}

// ---- The answer table ----------------------------------------------------------------------

// The subsystems that answer their own boxes.
constexpr const char* kLogin = "login";
constexpr const char* kWorld = "world";
constexpr const char* kItems = "items";
constexpr const char* kSocial = "social";
constexpr const char* kQuests = "quests";
constexpr const char* kProtocol = "protocol";
constexpr const char* kHud = "hud";

// Columns: the root box's OK, the root box's input, a queued box. {} is the common action:
// the OK and the input send the request id on to the root window (with the parameter, and
// the input with the parameter), a queued box does nothing. Entered() columns are answered by
// the row's owner.
AnswerEntry g_msgBoxAnswers[] = {
    // Answered by their owners.
    {1540, kProtocol, Entered(), {}, {}},  // clear the leave words
    {1541, kProtocol, Entered(), {}, Entered()},  // enter the game
    {1542, kProtocol, Entered(), {}, {}},  // propose an alliance
    {1543, kProtocol, Entered(), {}, {}},  // select the character
    {1544, kProtocol, Entered(), {}, Entered()},  // delete the character
    {1550, kProtocol, Entered(), {}, Entered()},  // log out
    {1553, kProtocol, Entered(), {}, Entered()},  // leave the team
    {1556, kProtocol, Entered(), {}, {}},  // submit the blessing to the NPC
    {1557, kLogin, {}, Entered(), Entered()},  // the account's password
    {1558, kWorld, {}, Do(Nothing), Entered()},  // gold move
    {1559, kQuests, Entered(), {}, Entered()},  // NPC trade window
    {1560, kProtocol, {}, Entered(), Entered()},  // gold into the trade
    {1561, kProtocol, {}, Entered(), {}},  // create a team
    {1562, kProtocol, {}, Entered(), {}},  // invite into the team
    {1563, kProtocol, {}, Entered(), {}},  // guild member out
    {1564, kProtocol, {}, Entered(), {}},  // guild member in
    {1565, kProtocol, {}, Entered(), {}},  // end the alliance
    {1567, kProtocol, {}, Entered(), {}},  // NPC menu row with input
    {1569, kProtocol, {}, Entered(), {}},  // add a friend
    {1571, kProtocol, {}, Entered(), Entered()},  // NPC box with input
    {1573, kProtocol, {}, Entered(), {}},  // NPC box with input
    {1576, kItems, Entered(), {}, Entered()},  // pet skill
    {1577, kItems, Entered(), {}, Entered()},  // drop furniture
    {1578, kItems, Entered(), {}, Entered()},  // drop alert
    {1581, kProtocol, {}, Entered(), Entered()},  // guild notice
    {1584, kProtocol, Entered(), {}, {}},  // guild cancel through the NPC menu
    {1585, kProtocol, Entered(), {}, {}},  // leave the guild through the NPC menu
    {1586, kProtocol, {}, Entered(), Entered()},  // guild question
    {1587, kProtocol, Entered(), {}, Entered()},  // guild question
    {1589, kProtocol, Entered(), {}, Entered()},  // NPC exchange
    {1590, kProtocol, Entered(), {}, Entered()},  // engagement
    {1593, kProtocol, Entered(), {}, Entered()},  // delete a friend group
    {1594, kProtocol, {}, Entered(), Entered()},  // rename a friend group
    {1598, kSocial, Entered(), {}, Entered()},  // messenger invitation
    {1599, kSocial, {}, {}, Entered()},  // messenger invitation
    {1602, kWorld, Entered(), {}, Entered()},  // automatic use of marbles
    {1607, kItems, {}, {}, Entered()},  // money into a bag good
    {1608, kProtocol, Entered(), {}, Entered()},  // tutorial after entering
    {1611, kProtocol, Do(Nothing), {}, Entered()},  // board query
    {1614, kHud, Entered(), {}, Entered()},  // follow the target
    {1616, kHud, Entered(), {}, Entered()},  // search around
    {1617, kHud, Entered(), {}, Entered()},  // targets found
    {1618, kHud, {}, {}, Entered()},  // teleporter choosing again
    {1619, kHud, {}, {}, Entered()},  // teleport alone
    {1623, kItems, {}, {}, Entered()},  // magic crystal dye
    {1627, kProtocol, {}, {}, Entered()},  // token
    {1628, "restaurant", {}, {}, Entered()},  // rename an employee
    {1629, "restaurant", {}, {}, Entered()},  // rename the restaurant
    {4378, kHud, {}, {}, Entered()},  // teleporter window
    {4385, kHud, {}, {}, Entered()},  // teleport alone or with the team

    // Answered here.
    {0, nullptr, Do(Nothing), Do(Nothing), {}},  // Cancel of the root box: it only closes
    {1290, nullptr, Do(SendCommand<1290>), {}, {}},
    {1545, nullptr, Do(SendCommand<2822>), {}, {}},
    {1546, nullptr, Do(SendCommand<2820>), {}, {}},
    {1547, nullptr, Do(Quit), {}, Do(Quit)},
    {1548, nullptr, Do(StoreRootDisplayModes), {}, Do(StoreQueuedDisplayModes)},
    {1549, nullptr, Do(MinimiseAndQuit), {}, Do(MinimiseAndQuit)},
    {1551, nullptr, Do(Nothing), {}, {}},
    {1552, nullptr, Do(SendCommand<790>), {}, {}},
    {1554, nullptr, Do(Nothing), {}, {}},
    {1555, nullptr, Do(Nothing), {}, {}},
    {1566, nullptr, Do(SendCommand<3598, 1>), {}, {}},
    {1570, nullptr, {}, Do(ConfirmBlessing), {}},
    {1574, nullptr, Do(SendCommand<3078>), {}, {}},
    {1575, nullptr, Do(SendCommand<1302>), {}, {}},
    {1579, nullptr, Do(SendCommand<3841>), {}, {}},
    {1582, nullptr, Do(Nothing), {}, {}},
    // The arena's no-score alert: it is told once, whatever the answer; score data reset it.
    {1609, nullptr, {}, {}, Do(Nothing)},
    {1583, nullptr, Do(SendCommand<3587>), {}, {}},
    {1591, nullptr, Do(SendParamTo3617), {}, {}},
    {1592, nullptr, {}, Do(SendScratchText), Do(SendScratchText)},
    {1595, nullptr, Do(SendCommand<1315>), {}, {}},
    {1600, nullptr, Do(SendSender), Do(SendSenderAndInput), Do(SendWordAndInput)},
    {1601, nullptr, {}, Do(TellSenderTypedNumber), Do(TellSenderNumber)},
    {1603, nullptr, Do(SendCommand<3101>), {}, {}},
    {1604, nullptr, Do(SendCommand<3101, 4>), {}, {}},
    {1605, nullptr, Do(SendCommand<876, 4>), {}, {}},
    {1606, nullptr, {}, {}, Do(SendInputAsWord)},
    {1610, nullptr, {}, {}, Do(SendWordAndNumber)},
    {1612, nullptr, Do(OpenTreasureBoxes), {}, Do(OpenTreasureBoxes)},
    {1613, nullptr, Do(Nothing), {}, {}},
    {1620, nullptr, {}, {}, Do(SendCommand<kPigPlayWnd>)},
    {1621, nullptr, {}, {}, Do(NewPigPlayTurn)},
    {1622, nullptr, {}, {}, Do(SendCommand<kPigPlayWnd>)},
    {1624, nullptr, {}, {}, Do(OpenAccountPage)},
    {1625, nullptr, {}, {}, Do(OpenNewbieGuidePage)},
    {1626, nullptr, {}, {}, Do(QuitOnWord2)},
    {2571, nullptr, Do(SendCommand<2571>), {}, {}},
    {2572, nullptr, Do(SendCommand<2572>), {}, {}},
    {2825, nullptr, Do(FocusSelectChar), {}, {}},
};

AnswerEntry* FindAnswer(int id) {
  const auto entry = std::find_if(std::begin(g_msgBoxAnswers), std::end(g_msgBoxAnswers),
                                  [id](const AnswerEntry& e) { return e.id == id; });
  return entry != std::end(g_msgBoxAnswers) ? entry : nullptr;
}

AnswerColumn* ColumnOf(AnswerEntry* entry, BoxAnswerKind kind) {
  if (!entry) return nullptr;
  switch (kind) {
    case BoxAnswerKind::kRootOk: return &entry->ok;
    case BoxAnswerKind::kRootInput: return &entry->input;
    case BoxAnswerKind::kQueued: return &entry->queued;
  }
  return nullptr;
}

void RunCommonAnswer(CMainWnd& root, BoxAnswerKind kind, const BoxAnswer& answer) {
  switch (kind) {
    case BoxAnswerKind::kRootOk:
      root.Msg(answer.id, static_cast<WPARAM>(answer.param), 0);
      break;
    case BoxAnswerKind::kRootInput:
      root.Msg(answer.id, reinterpret_cast<WPARAM>(answer.input), answer.param);
      break;
    case BoxAnswerKind::kQueued:
      break;
  }
}

const char* KindName(BoxAnswerKind kind) {
  switch (kind) {
    case BoxAnswerKind::kRootOk: return "root OK";
    case BoxAnswerKind::kRootInput: return "root input";
    case BoxAnswerKind::kQueued: return "queued";
  }
  return "";
}

std::string UnenteredLine(const AnswerEntry& entry, BoxAnswerKind kind) {
  return "answer " + std::to_string(entry.id) + " (" + KindName(kind) + ") of the " + entry.owner +
         " subsystem is not installed";
}

// An answer whose owner did not enter it says so once per run.
void NoteUnenteredAnswer(const AnswerEntry& entry, BoxAnswerKind kind) {
  static std::set<std::pair<int, BoxAnswerKind>> noted;
  if (noted.insert({entry.id, kind}).second) DebugPrintf("CMainWnd::DealMsgBox: %s\n", UnenteredLine(entry, kind).c_str());
}

}  // namespace

void LeaveProgram() {
  TRACE_SCOPE("LeaveProgram");
  if (g_hMainWnd) ShowWindow(g_hMainWnd, SW_MINIMIZE);
  if (g_hMainWnd) PostMessageA(g_hMainWnd, WM_DESTROY, 0, 0);
  if (g_pGraphic) g_pGraphic->SetSkipDraw(true);
}

// Opens a page of the operator's site in the browser; the system shell takes web addresses
// only, and a page that is not configured opens nothing.
void OpenServicePage(const char* key) {
  TRACE_SCOPE("OpenServicePage");
  char address[kPageAddressBytes] = {};
  std::string path = kBasePath;
  path += "data/game.ini";
  GetPrivateProfileStringA("Config", key, "", address, kPageAddressBytes, path.c_str());
  if (address[0] != '\0') ShellExecuteA(nullptr, "open", "iexplore.exe", address, nullptr, SW_SHOWNORMAL);
}

void EnterBoxAnswers(std::span<const BoxAnswerEntry> answers) {
  for (const BoxAnswerEntry& answer : answers) {
    AnswerColumn* column = ColumnOf(FindAnswer(answer.id), answer.kind);
    if (column == nullptr || !column->entered) {
      const std::string text = "answer " + std::to_string(answer.id) + " (" + KindName(answer.kind) +
                               ") is not left to a subsystem by the answer table";
      LogFatalError(text.c_str());
    }
    column->action = answer.action;
  }
}

bool RunBoxAnswer(CMainWnd& root, BoxAnswerKind kind, const BoxAnswer& answer) {
  TRACE_SCOPE("RunBoxAnswer");
  AnswerEntry* entry = FindAnswer(answer.id);
  const AnswerColumn* column = ColumnOf(entry, kind);
  if (column != nullptr && column->action != nullptr) {
    column->action(root, answer);
  } else if (column != nullptr && column->entered) {
    NoteUnenteredAnswer(*entry, kind);
  } else {
    RunCommonAnswer(root, kind, answer);
  }
  return true;
}

std::vector<std::string> UnenteredBoxAnswers() {
  std::vector<std::string> missing;
  for (AnswerEntry& entry : g_msgBoxAnswers) {
    for (BoxAnswerKind kind : {BoxAnswerKind::kRootOk, BoxAnswerKind::kRootInput, BoxAnswerKind::kQueued}) {
      const AnswerColumn* column = ColumnOf(&entry, kind);
      if (column->entered && column->action == nullptr) missing.push_back(UnenteredLine(entry, kind));
    }
  }
  return missing;
}

void SwitchDropAlertOffIfTicked(CMainWnd& root, const BoxAnswer& answer) {
  if (!answer.checked) return;
  SetConfigString(ConfigKey::DropGoodAlert, kSettingNo);
  root.Msg(kDropAlertChanged, 0, 0);
}
