// The message-box answers that drive the log-in sequence: entering the world, choosing and
// deleting a character, and logging out (or restarting after a kick-out that asks for it).
#include <cstring>

#include "core/Process.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/StaticData.h"
#include "login/LoginWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/Win32.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolHelpers.h"
#include "social/GuildMgr.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/MapCellGrid.h"
#include "protocol/Wiring.h"

using namespace protocol;

namespace {

constexpr DWORD kLoginFlagTutorial = 0x100;
constexpr int kAnswerTutorial = 1608;
constexpr int kCmdTutorialWnd = 817;
constexpr WPARAM kTutorialWndShow = 1;
constexpr int kCmdGuidePage = 2056;
constexpr WPARAM kGuidePageTutorial = 7;
constexpr int kRootBoxMinLevel = -1;
constexpr int kQueuedBoxMinLevel = 9;

// 1541: the player confirmed the entry notice. The root box and the queued boxes remember
// their start-up window apart; a queued box also needs the level above 9.
void EnterGame(bool& startWindowShown, int minLevel) {
  TRACE_SCOPE("EnterGame");
  BeginWorldEntry();
  OfferStartWindow(startWindowShown, minLevel);
  const CCharacter* self = OwnCharacter();
  if (self != nullptr && (self->m_record.optionFlags & kLoginFlagNoticesDone) != 0) {
    RootWndMsg(kAnswerTutorial);
  } else {
    QueueFrameMsg(1334);
  }
  EndWorldEntry();
}

// 1608: with the tutorial flag of the own character set, the tutorial window opens and the
// guide shows its tutorial page.
void OpenTutorial(CMainWnd&, const BoxAnswer&) {
  TRACE_SCOPE("OpenTutorial");
  const CCharacter* self = OwnCharacter();
  if (self == nullptr || (self->m_record.optionFlags & kLoginFlagTutorial) == 0) return;
  RootWndMsg(kCmdTutorialWnd, kTutorialWndShow);
  RootWndMsg(kCmdGuidePage, kGuidePageTutorial);
}

void EnterGameFromRootBox(CMainWnd&, const BoxAnswer&) {
  static bool s_bShown = false;
  EnterGame(s_bShown, kRootBoxMinLevel);
}

void EnterGameFromQueuedBox(CMainWnd&, const BoxAnswer&) {
  static bool s_bShown = false;
  EnterGame(s_bShown, kQueuedBoxMinLevel);
}

// 1543: enter the world with the selected character.
void SelectCharAnswer(CMainWnd&, const BoxAnswer&) {
  TRACE_SCOPE("SelectCharAnswer");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Selchar_SelectChar(nullptr);
  if (CCharacter* self = OwnCharacter()) self->m_nInputHold = 1;
}

// 1544: delete the selected character and ask for the restorable ones.
void DeleteCharAnswer(CMainWnd&, const BoxAnswer&) {
  TRACE_SCOPE("DeleteCharAnswer");
  if (g_pGameControl == nullptr || g_pClientData == nullptr) return;
  const CharSlotRecord& slot = g_pClientData->m_charList[g_pClientData->m_selChar % CClientData::kCharSlots];
  const std::string name(slot.name, strnlen(slot.name, sizeof slot.name));
  g_pGameControl->SEND_Delete_Character(name.c_str());
  g_pGameControl->SEND_Deleted_Char_Info();
}

// A kick-out asked for a restart after the log-out.
bool RestartRequested() {
  const CCharacter* self = OwnCharacter();
  return self != nullptr && self->m_nRestartAfterLogout != 0;
}

}  // namespace

// The root window's 1291 asks the same of the own data.
void InstallRestartTest() {
  RootKeyServices().restartRequested = &RestartRequested;
}

namespace {

// 1550: log out to the log-in screen, or end the program (starting it again when the server
// asked for a restart).
void LogoutAnswer(CMainWnd& root, const BoxAnswer&) {
  TRACE_SCOPE("LogoutAnswer");
  if (RestartRequested()) {
    RestartClient();
    return;
  }
  if (GetLoginWnd() != nullptr && GetLoginWnd()->GetUserLoginWnd() != nullptr) {
    QuitClient();
    return;
  }
  if (g_pGameData != nullptr) g_pGameData->m_simpleData.ClearTeamMemberNames();
  if (root.m_pGameWnd != nullptr && g_pGameControl != nullptr) {
    g_pGameControl->SEND_Out_Game(1);
    root.ReleaseDrop();
  } else {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ResetSessionData();
  }
  root.ClearChildControl();
  root.LeaveStage();
  root.Msg(kCmdStageLogin, 0, 0);
  if (g_pGameData != nullptr) g_pGameData->Clear();
  if (g_pMapCellGrid != nullptr) g_pMapCellGrid->FreeSmallMaps();
  if (g_pSelfData != nullptr) g_pSelfData->m_guildMgr.Clear();
}

using enum BoxAnswerKind;
constexpr BoxAnswerEntry kLoginAnswers[] = {
    {kAnswerEnterGame, kRootOk, EnterGameFromRootBox},   {kAnswerEnterGame, kQueued, EnterGameFromQueuedBox},
    {kAnswerSelectChar, kRootOk, SelectCharAnswer},      {kAnswerDeleteChar, kRootOk, DeleteCharAnswer},
    {kAnswerDeleteChar, kQueued, DeleteCharAnswer},      {kAnswerLogout, kRootOk, LogoutAnswer},
    {kAnswerLogout, kQueued, LogoutAnswer},              {kAnswerTutorial, kRootOk, OpenTutorial},
    {kAnswerTutorial, kQueued, OpenTutorial},
};

}  // namespace

void InstallLoginAnswers() { EnterBoxAnswers(kLoginAnswers); }
