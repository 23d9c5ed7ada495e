#include "mainwnd/MsgBoxAnswers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/FatalError.h"
#include "core/Process.h"
#include "core/ScratchText.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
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

using AnswerAction = void (*)(CMainWnd& root, const BoxAnswer& answer);

// One kind of answer of an entry: its action (null: the common action of the kind), and
// whether its action, or the rest of it, waits for the entry's subsystem.
struct Column {
  AnswerAction action = nullptr;
  bool waits = false;
};

struct AnswerEntry {
  int id;
  const char* subsystem;  // the subsystem that builds the waiting parts
  Column ok;
  Column input;
  Column queued;
};

void Nothing(CMainWnd&, const BoxAnswer&) {}

constexpr Column Do(AnswerAction action) { return Column{action, false}; }
constexpr Column Partly(AnswerAction action) { return Column{action, true}; }
constexpr Column Waits() { return Column{Nothing, true}; }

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

// The player asked not to be warned again before dropping goods.
void SwitchDropAlertOffIfTicked(CMainWnd& root, const BoxAnswer& answer) {
  if (!answer.checked) return;
  SetConfigString(ConfigKey::DropGoodAlert, kSettingNo);
  root.Msg(kDropAlertChanged, 0, 0);
}

// The amount of a gold move between the two stores the box was opened with.
void MoveGoldAmount(CMainWnd&, const BoxAnswer& answer) {
  if (g_pSelfData == nullptr) return;
  char* end = nullptr;
  const long long amount = std::strtoll(answer.input, &end, 10);
  if (end == answer.input || *end != '\0') {
    g_pSelfData->m_helper.CancelGoldMove(static_cast<int>(answer.word));
    return;
  }
  g_pSelfData->m_helper.SendGoldMove(static_cast<int>(answer.word), static_cast<int>(answer.param), amount);
}

void ConfirmBlessing(CMainWnd& root, const BoxAnswer& answer) {
  TRACE_SCOPE("ConfirmBlessing");
  root.SetBlessText(answer.input);
  if (answer.input[0] == '\0') return;
  root.Msg(kCmdMsgBoxOk, kMsgBoxQOkCancel, kBlessingConfirm);
  root.SetMsgText("您发送的这条祝福要收取10万金币做为费用，请确认!");
}

void StoreBlessing(CMainWnd& root, const BoxAnswer& answer) { root.SetBlessText(answer.input); }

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

// Subsystems that build the waiting answers.
constexpr const char* kLogin = "login";
constexpr const char* kWorld = "world";
constexpr const char* kItems = "items";
constexpr const char* kSocial = "social";
constexpr const char* kTrade = "trade";
constexpr const char* kEvents = "events";
constexpr const char* kQuests = "quests";
constexpr const char* kHud = "hud";

// Columns: the root box's OK, the root box's input, a queued box. {} is the common action:
// the OK and the input send the request id on to the root window (with the parameter, and
// the input with the parameter), a queued box does nothing.
constexpr AnswerEntry kAnswers[] = {
    // Waiting, in whole or in part, for the subsystem named; each traces its id once.
    {1556, kQuests, Waits(), {}, {}},  // submit the blessing to the NPC
    {1557, kLogin, {}, Waits(), Waits()},  // the account's password
    {1558, kWorld, {}, Do(Nothing), Do(MoveGoldAmount)},  // gold move
    {1559, kTrade, Waits(), {}, Waits()},  // NPC trade window
    {1567, kQuests, {}, Waits(), {}},  // NPC menu row with input
    {1571, kQuests, {}, Partly(StoreBlessing), Waits()},  // NPC box with input
    {1573, kQuests, {}, Partly(StoreBlessing), {}},  // NPC box with input
    {1576, kItems, Waits(), {}, Waits()},  // pet skill
    {1578, kItems, Partly(SwitchDropAlertOffIfTicked), {}, Partly(SwitchDropAlertOffIfTicked)},  // drop alert
    {1584, kQuests, Waits(), {}, {}},  // guild cancel through the NPC menu
    {1585, kQuests, Waits(), {}, {}},  // leave the guild through the NPC menu
    {1589, kTrade, Waits(), {}, Waits()},  // NPC exchange
    {1598, kSocial, Waits(), {}, Waits()},  // messenger invitation
    {1599, kSocial, {}, {}, Waits()},  // messenger invitation
    {1602, kWorld, Waits(), {}, Waits()},  // automatic use of marbles
    {1608, kWorld, Waits(), {}, Waits()},  // tutorial after entering
    {1609, kEvents, {}, {}, Waits()},  // PK score notice
    {1611, kSocial, Do(Nothing), {}, {}},  // board query
    {1618, kHud, {}, {}, Waits()},  // teleporter choosing again

    // Built.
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

struct EnteredAnswer {
  int id;
  BoxAnswerKind kind;
  BoxAnswerAction action;
};

std::vector<EnteredAnswer>& EnteredAnswers() {
  static std::vector<EnteredAnswer> entered;
  return entered;
}

BoxAnswerAction FindEnteredAnswer(int id, BoxAnswerKind kind) {
  for (const EnteredAnswer& entry : EnteredAnswers()) {
    if (entry.id == id && entry.kind == kind) return entry.action;
  }
  return nullptr;
}

const AnswerEntry* FindAnswer(int id) {
  const auto entry = std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                  [id](const AnswerEntry& e) { return e.id == id; });
  return entry != std::end(kAnswers) ? entry : nullptr;
}

Column ColumnOf(const AnswerEntry* entry, BoxAnswerKind kind) {
  if (!entry) return Column{};
  switch (kind) {
    case BoxAnswerKind::kRootOk: return entry->ok;
    case BoxAnswerKind::kRootInput: return entry->input;
    case BoxAnswerKind::kQueued: return entry->queued;
  }
  return Column{};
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

// An answer whose window or request is not part of the program yet says so once per run.
void NoteWaitingAnswer(int id, const char* subsystem) {
  static std::set<int> noted;
  if (noted.insert(id).second) DebugPrintf("CMainWnd::DealMsgBox: answer %d waits for the %s subsystem\n", id, subsystem);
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
  const std::string path = std::string(kBasePath) + "data/game.ini";
  GetPrivateProfileStringA("Config", key, "", address, kPageAddressBytes, path.c_str());
  if (address[0] != '\0') ShellExecuteA(nullptr, "open", "iexplore.exe", address, nullptr, SW_SHOWNORMAL);
}

EnteredBoxAnswer::EnteredBoxAnswer(int id, BoxAnswerKind kind, BoxAnswerAction action) {
  EnteredAnswers().push_back(EnteredAnswer{id, kind, action});
}

bool RunBoxAnswer(CMainWnd& root, BoxAnswerKind kind, const BoxAnswer& answer) {
  TRACE_SCOPE("RunBoxAnswer");
  if (const BoxAnswerAction action = FindEnteredAnswer(answer.id, kind)) {
    action(root, answer);
    return true;
  }
  const AnswerEntry* entry = FindAnswer(answer.id);
  const Column column = ColumnOf(entry, kind);
  if (column.action) {
    column.action(root, answer);
  } else {
    RunCommonAnswer(root, kind, answer);
  }
  if (column.waits) NoteWaitingAnswer(answer.id, entry->subsystem);
  return true;
}
