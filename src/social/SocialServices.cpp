// What the messenger bridge, the partner model and the team rooms hand the rest of the
// client at start-up: the answers of the messenger's
// question box (1598 OK, 1599 Cancel or time-out), the chat's messenger and partner look-ups,
// the HUD-free reset steps and the team-room entry that the member window's kick reads.
#include <string>

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "social/KeboVorel.h"
#include "social/LoveAdWnd.h"
#include "social/LoverData.h"
#include "social/MessageBoardWnd.h"
#include "social/NameCircles.h"
#include "social/SocialServices.h"
#include "social/TeamRooms.h"
#include "ui/richtext/RichTextServices.h"

namespace {

void InstallTeamRoomEntry() {
  FeatureWndServices().teamRoomEntry = [](std::size_t index, std::string* name) {
    const tagTeamRoomEntry* room = g_TeamMemberMgr.First();
    if (room == nullptr || index >= room->members.size()) return false;
    if (name != nullptr) *name = room->members[index].name;
    return true;
  };
}

// The board window's title and message texts, filled from the board answer; the love board's
// fan takes its board before it is created.
void InstallBoardSlots() {
  FeatureWndCalls().loveAdSetBoardInfo = [](CControl*, LPARAM record) {
    CLoveAdWnd::SetBoardInfo(reinterpret_cast<const BbsInfoRecord*>(record));
  };
  FeatureWndCalls().boardSetTitleText = [](CControl* window, const char* text) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CMessageBoard))) static_cast<CMessageBoard*>(window)->SetTitleText(text);
  };
  FeatureWndCalls().boardSetContentText = [](CControl* window, const char* text) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CMessageBoard)))
      static_cast<CMessageBoard*>(window)->SetContentText(text);
  };
}

void InstallChatLookups() {
  RichTextHooks& rich = RichServices();
  rich.findMessengerMember = [](const std::string& name, int first, int second) {
    return IM_FindMember(nullptr, name.c_str(), static_cast<DWORD>(first), static_cast<DWORD>(second), nullptr) != nullptr;
  };
  // The client offers no messenger menu entries; the name keeps its own menu.
  rich.messengerContextMenu = [](const std::string&, int, int, int, IRichTextViewer*) { g_KeboVorel.ContextMenu(); };
  rich.findLover = [](const std::string& name) { return g_LoverDataMgr.FindLover(name.c_str()) != nullptr; };
  // A clicked speaker's two values are his messenger id, the target of the next whisper.
  rich.setClickedNameValues = [](int first, int second) {
    g_KeboVorel.SetWhisperTarget(static_cast<std::uint64_t>(static_cast<DWORD>(second)) << 32 | static_cast<DWORD>(first));
  };
}

// The messenger's question box carries its request's serial number as its word (the root
// box as its parameter).
void AcceptMessengerRequest(const BoxAnswer& answer, DWORD request) {
  g_KeboVorel.IM_AnswerBox(CKeboVorel::kAccepted, answer.checked ? CKeboVorel::kRemember : CKeboVorel::kDontRemember,
                           request);
}
void AnswerMessengerOk(CMainWnd&, const BoxAnswer& answer) { AcceptMessengerRequest(answer, static_cast<DWORD>(answer.word)); }
void AnswerMessengerRootOk(CMainWnd&, const BoxAnswer& answer) {
  AcceptMessengerRequest(answer, static_cast<DWORD>(answer.param));
}
void AnswerMessengerCancel(CMainWnd&, const BoxAnswer& answer) {
  g_KeboVorel.IM_AnswerBox(CKeboVorel::kRefused, answer.checked ? CKeboVorel::kRemember : CKeboVorel::kDontRemember,
                           static_cast<DWORD>(answer.word));
}
constexpr BoxAnswerEntry kMessengerAnswers[] = {
    {CKeboVorel::kBoxOk, BoxAnswerKind::kQueued, AnswerMessengerOk},
    {CKeboVorel::kBoxOk, BoxAnswerKind::kRootOk, AnswerMessengerRootOk},
    {CKeboVorel::kBoxCancel, BoxAnswerKind::kQueued, AnswerMessengerCancel},
};

// Log-out: the messenger stops (the library stays loaded for the next entry) and the partner
// model empties; loading the static data empties it too.
void ResetMessenger() { g_KeboVorel.StopService(g_KeboVorel.GetGroupName().c_str()); }
void ClearPartners() {
  g_LoverDataMgr.Clear();
  g_TeamRoomMgr.Clear();
  g_TeamMemberMgr.Clear();
}
const DataStep kResetMessenger{DataStage::Reset, 80, ResetMessenger};
const DataStep kResetPartners{DataStage::Reset, 67, ClearPartners};
const DataStep kStartupPartners{DataStage::Startup, 244, ClearPartners};

}  // namespace

void InstallSocialServices() {
  EnterBoxAnswers(kMessengerAnswers);
  TRACE_SCOPE("InstallSocialServices");
  InstallTeamRoomEntry();
  InstallBoardSlots();
  InstallChatLookups();
}
