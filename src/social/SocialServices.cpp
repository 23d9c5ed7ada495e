// What the messenger bridge, the partner model and the team rooms hand the rest of the
// client at start-up: the slots of the message handlers, the answers of the messenger's
// question box (1598 OK, 1599 Cancel or time-out), the chat's messenger and partner look-ups,
// the HUD-free reset steps and the team-room entry that the member window's kick reads.
#include <string>

#include "core/Trace.h"
#include "gamedata/NameGroup.h"
#include "gamedata/StaticData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "protocol/ProtocolServices.h"
#include "social/KeboVorel.h"
#include "social/LoveAdWnd.h"
#include "social/LoverData.h"
#include "social/LoverPages.h"
#include "social/MessageBoardWnd.h"
#include "social/NameCircles.h"
#include "social/SocialServices.h"
#include "social/TeamRooms.h"
#include "social/TeamWndQ.h"
#include "world/WorldServices.h"
#include "ui/richtext/RichTextServices.h"

namespace {

// The own character's and other players' tiles as the world reports them, and the party role
// of a player's name from the game data's team list.
void InstallPositionSlots() {
  WorldServices& world = GetWorldServices();
  world.getTeamMemberRole = [](const char* name) { return g_KeboVorel.GetTeamMemberRole(name); };
  world.keboMoveto = [](const char* map, const char* mapFile, int x, int y) { g_KeboVorel.KEBO_moveto(map, mapFile, x, y); };
  world.keboOtherMoveto = [](const char* name, const char* map, const char* mapFile, int x, int y) {
    g_KeboVorel.KEBO_otherMoveto(name, map, mapFile, x, y);
  };
}

void InstallMessengerSlots(ProtocolServices& protocol) {
  protocol.keboRunning = [] { return g_KeboVorel.IsLoaded(); };
  protocol.keboGetInstalled = [] { return g_KeboVorel.GetInstalled(); };
  protocol.keboImMsg = [](const char* data, std::size_t length) { g_KeboVorel.IM_MSG(data, length); };
  protocol.keboTalkTargetReply = [](int type, const char* name) { g_KeboVorel.OnTalkTargetReply(type, name, 0); };
  protocol.keboSomeOneAppear = [](const char*, const char*, const char*, int, int) { g_KeboVorel.KEBO_someOneAppear(); };
  protocol.keboShareHappiness = [](int kind, int subKind, const char* text) {
    g_KeboVorel.KEBO_shareHappiness(kind, subKind, text);
  };
  protocol.keboRequestRoleDetail = [] { g_KeboVorel.RequestRoleDetail_CB(); };
  protocol.keboJoinGroup = [](const char*, int) { g_KeboVorel.KEBO_joinGroup(); };
  protocol.keboLeaveGroup = [](int) { g_KeboVorel.KEBO_leaveGroup(); };
  protocol.keboAddGameFriend = [](const char* name, int state, int last) { g_KeboVorel.AddGameFriend(name, state, last); };
  protocol.keboSetGameFriendStatus = [](const char* name, int state) {
    const NameMember* member = g_KeboVorel.FindGameFriend(name);
    const bool wasOnline = member != nullptr && (member->flags & CNameBase::kOnline) != 0;
    if (g_KeboVorel.SetGameFriendStatus(name, state, 1) == 0) return false;
    return wasOnline != (state == CKeboVorel::kOnlineState);
  };
  protocol.keboDelGameFriend = [](const char* name) { g_KeboVorel.OnDelGameFriend(name, 1); };
  protocol.keboLoggedIn = [] { return g_KeboVorel.IsLoggedIn(); };
  protocol.keboClearPrivateMarkers = [] { g_KeboVorel.SetWhisperTarget(0); };
}

void InstallPartnerAndTeamSlots(ProtocolServices& protocol) {
  // An answer of function 0 also confirms a profile the dating centre submitted.
  protocol.loverInitialData = [](const BYTE* data, std::size_t length) {
    g_LoverDataMgr.InitialData(data, length);
    lover::CRegistrationWait::OnAnswer();
  };
  protocol.loverAddSearchData = [](const BYTE* data, std::size_t length) { g_LoverDataMgr.AddSearchData(1, data, length); };
  protocol.loverInitialTreeData = [](const BYTE* data, std::size_t length) { g_LoverDataMgr.InitialTreeData(data, length); };
  protocol.teamMemberParse = [](const char* text, std::size_t length) { g_TeamMemberMgr.ParseData(text, length); };
  protocol.teamRoomParse = [](const char* text, std::size_t length) {
    g_TeamRoomMgr.Clear();
    g_TeamRoomMgr.ParseData(text, length);
  };
  protocol.volcanoMemberScreenPos = [](const char* name, int& x, int& y) {
    return CTeamWndQ::GetMemberScreenPos(name, x, y);
  };
  FeatureWndServices().teamRoomEntry = [](std::size_t index, std::string* name) {
    const tagTeamRoomEntry* room = g_TeamMemberMgr.First();
    if (room == nullptr || index >= room->members.size()) return false;
    if (name != nullptr) *name = room->members[index].name;
    return true;
  };
}

// What the own-character helper's name menus ask of the messenger: its own state, and whether
// a character name is one of its contacts or stands in a given circle.
void InstallContactLookups() {
  WorldServices& world = GetWorldServices();
  world.keboOwnOnline = [] { return g_KeboVorel.IsLoggedIn(); };
  world.keboIsContact = [](const char* name) { return IM_FindNameByName2(name) != nullptr; };
  world.keboInGroup = [](const char* name, const char* group) {
    int index = -1;
    return name != nullptr && *name != '\0' && IM_FindName2(name, &index, group) != nullptr;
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

const bool kSocialServices = (InstallSocialServices(), true);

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
const EnteredBoxAnswer kMessengerOk{CKeboVorel::kBoxOk, BoxAnswerKind::kQueued, AnswerMessengerOk};
const EnteredBoxAnswer kMessengerRootOk{CKeboVorel::kBoxOk, BoxAnswerKind::kRootOk, AnswerMessengerRootOk};
const EnteredBoxAnswer kMessengerCancel{CKeboVorel::kBoxCancel, BoxAnswerKind::kQueued, AnswerMessengerCancel};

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
  TRACE_SCOPE("InstallSocialServices");
  ProtocolServices& protocol = GetProtocolServices();
  InstallMessengerSlots(protocol);
  InstallMessengerLinkSlots();
  InstallPositionSlots();
  InstallPartnerAndTeamSlots(protocol);
  InstallBoardSlots();
  InstallContactLookups();
  InstallChatLookups();
}
