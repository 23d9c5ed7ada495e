// The message-box answers that reach the guild, team and friend requests: leave words read,
// alliances, leaving a team, the name inputs, guild notices and requests, engagements and
// friend-group edits.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "net/GameControl.h"
#include "protocol/ExchangeHelpers.h"
#include "gamedata/ExchangeMenu.h"
#include "ui/Control.h"
#include "protocol/Wiring.h"
#include "social/TeamWndQ.h"

namespace {

enum GuildRequest : WORD { kGuildNotice = 104, kGuildAsk = 105, kGuildAskWithText = 106 };

bool HasInput(const BoxAnswer& answer) {
  return std::string_view(answer.input).find_first_not_of(' ') != std::string_view::npos;
}

// The text of the control that asked (the answer's long), or null without one. The control is
// looked up in the window tree first: the tree it stood in may have been rebuilt while the box
// waited for its answer.
const char* SenderText(const CMainWnd& root, const BoxAnswer& answer) {
  const CControl* sender = root.FindDescendant(answer.param);
  if (sender == nullptr) return nullptr;
  const char* text = sender->GetText();
  return text != nullptr ? text : "";
}

void SendGuild(WORD request, const std::string& body) {
  MsgHeader header{};
  header.at6 = request;
  g_pGameControl->SEND_Guild(header, body.data(), body.size());
}

void ClearLeaveWords(CMainWnd&, const BoxAnswer&) {
  if (g_pGameData != nullptr) g_pGameData->m_leaveWords.Clear();
}

void ProposeAlliance(CMainWnd&, const BoxAnswer&) { g_pGameControl->SEND_Guild_Ally("@联盟"); }

void EndAlliance(CMainWnd&, const BoxAnswer& answer) {
  if (HasInput(answer)) g_pGameControl->SEND_Guild_Ally((std::string("@取消联盟") + " " + answer.input).c_str());
}

// The member the leader asked to remove leaves the team: the box carries the question's ticket
// (the root box in its long, a queued box in its word). A member who left meanwhile removes
// nobody, and never the member who took that row since.
void LeaveTeamEntry(std::uintptr_t ticket) {
  TRACE_SCOPE("LeaveTeamEntry");
  const std::string name = CTeamWndQ::TakeKickAnswer(ticket);
  if (!name.empty()) g_pGameControl->SEND_Group_Delete(name.c_str());
}
void LeaveTeamRoot(CMainWnd&, const BoxAnswer& answer) { LeaveTeamEntry(static_cast<std::uintptr_t>(answer.param)); }
void LeaveTeamQueued(CMainWnd&, const BoxAnswer& answer) { LeaveTeamEntry(answer.word); }

void CreateTeam(CMainWnd&, const BoxAnswer& answer) { g_pGameControl->SEND_Group_Create(answer.input); }
void InviteIntoTeam(CMainWnd&, const BoxAnswer& answer) { g_pGameControl->SEND_Group_Add(answer.input); }
void GuildMemberOut(CMainWnd&, const BoxAnswer& answer) { g_pGameControl->SEND_Guild_Delete_Member(answer.input); }
void GuildMemberIn(CMainWnd&, const BoxAnswer& answer) { g_pGameControl->SEND_Guild_Add_Member(answer.input); }
void AddFriend(CMainWnd&, const BoxAnswer& answer) { g_pGameControl->SEND_Add_Friend(answer.input); }

void GuildNotice(CMainWnd&, const BoxAnswer& answer) {
  if (answer.input[0] != '\0') SendGuild(kGuildNotice, answer.input);
}

void GuildAskWithText(const CMainWnd& root, const BoxAnswer& answer, bool needsInput) {
  const char* sender = SenderText(root, answer);
  if (sender == nullptr || (needsInput && answer.input[0] == '\0')) return;
  SendGuild(kGuildAskWithText, std::string(sender) + '\0' + answer.input);
}
void GuildAskRoot(CMainWnd& root, const BoxAnswer& answer) { GuildAskWithText(root, answer, true); }
void GuildAskQueued(CMainWnd& root, const BoxAnswer& answer) { GuildAskWithText(root, answer, false); }

void GuildAsk(CMainWnd& root, const BoxAnswer& answer) {
  if (const char* sender = SenderText(root, answer)) SendGuild(kGuildAsk, sender);
}

void Engage(std::uintptr_t operation) {
  g_pGameControl->SEND_Engage_Oper(TalkNpc(), static_cast<int>(operation));
}
void EngageRoot(CMainWnd&, const BoxAnswer& answer) { Engage(static_cast<std::uintptr_t>(answer.param)); }
void EngageQueued(CMainWnd&, const BoxAnswer& answer) { Engage(answer.word); }

void DeleteFriendGroup(CMainWnd& root, const BoxAnswer& answer) {
  if (const char* sender = SenderText(root, answer)) g_pGameControl->SEND_Del_Frined_Team(sender);
}

void RenameFriendGroup(CMainWnd& root, const BoxAnswer& answer) {
  if (const char* sender = SenderText(root, answer)) g_pGameControl->SEND_Ren_Frined_Team(sender, answer.input);
}

// The answers that send a request need the game-control object.
template <BoxAnswerAction kAction>
void Sent(CMainWnd& root, const BoxAnswer& answer) {
  if (g_pGameControl != nullptr) kAction(root, answer);
}

using enum BoxAnswerKind;
constexpr BoxAnswerEntry kSocialAnswers[] = {
    {1540, kRootOk, ClearLeaveWords},
    {1542, kRootOk, Sent<ProposeAlliance>},
    {1553, kRootOk, Sent<LeaveTeamRoot>},
    {1553, kQueued, Sent<LeaveTeamQueued>},
    {1561, kRootInput, Sent<CreateTeam>},
    {1562, kRootInput, Sent<InviteIntoTeam>},
    {1563, kRootInput, Sent<GuildMemberOut>},
    {1564, kRootInput, Sent<GuildMemberIn>},
    {1565, kRootInput, Sent<EndAlliance>},
    {1569, kRootInput, Sent<AddFriend>},
    {1581, kRootInput, Sent<GuildNotice>},
    {1581, kQueued, Sent<GuildNotice>},
    {1586, kRootInput, Sent<GuildAskRoot>},
    {1586, kQueued, Sent<GuildAskQueued>},
    {1587, kRootOk, Sent<GuildAsk>},
    {1587, kQueued, Sent<GuildAsk>},
    {1590, kRootOk, Sent<EngageRoot>},
    {1590, kQueued, Sent<EngageQueued>},
    {1593, kRootOk, Sent<DeleteFriendGroup>},
    {1593, kQueued, Sent<DeleteFriendGroup>},
    {1594, kRootInput, Sent<RenameFriendGroup>},
    {1594, kQueued, Sent<RenameFriendGroup>},
};

}  // namespace

void InstallSocialAnswers() { EnterBoxAnswers(kSocialAnswers); }
