// The bridge's part of the friend circles: the in-server friends' circle "游戏圈" that the
// server's friend messages maintain, and the removal of a circle member.
#include <cstring>

#include "core/Trace.h"
#include "gamedata/NameGroup.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "social/KeboVorel.h"
#include "social/NameCircles.h"
#include "ui/MainWin.h"

namespace {

constexpr int kFriendPanels = 791;
constexpr int kAddMode = 0;
constexpr int kCheckedAddMode = 2;

// The member of "游戏圈" with that character name, and the circle; null when none.
CNameBase* GameCircleMember(const char* name, int& index) {
  if (IsEmptyName(name)) return nullptr;
  return IM_FindName2(name, &index, kGameCircle);
}

void RefreshPanels(int refresh) {
  if (refresh != 0) RootWndMsg(kFriendPanels);
}

}  // namespace

// Adds the name to the circle unless it is there, then looks it up a second time to get the circle
// and index of the new member. Returns 0 for an empty name or when the second lookup still finds
// nothing.
int CKeboVorel::AddGameFriend(const char* name, int state, int refresh) {
  TRACE_SCOPE("CKeboVorel::AddGameFriend");
  if (IsEmptyName(name)) return 0;
  int index = -1;
  if (GameCircleMember(name, index) == nullptr) NB_AddMember(nullptr, name, 0, 0, 0, kGameCircle);
  CNameBase* circle = GameCircleMember(name, index);
  if (circle == nullptr) return 0;
  // The friend flag must be set before the status call, because FindGameFriend skips members
  // without it and the status would not be applied.
  circle->SetMemberFlags(index, circle->GetMemberFlags(index) | CNameBase::kGameFriend);
  return SetGameFriendStatus(name, state, refresh);
}

int CKeboVorel::SetGameFriendStatus(const char* name, int state, int refresh) {
  TRACE_SCOPE("CKeboVorel::SetGameFriendStatus");
  NameMember* member = FindGameFriend(name);
  if (member == nullptr) return 0;
  if (state == kOnlineState) {
    member->flags |= CNameBase::kOnline | CNameBase::kMarked;
  } else {
    member->flags &= ~CNameBase::kOnline;
    // Without a messenger id, going offline clears the marked and busy bits too; a member with an
    // id keeps both.
    if (member->Id() == 0) member->flags &= ~(CNameBase::kMarked | CNameBase::kBusy);
  }
  return UpdateGameFriend(name, refresh);
}

// True when the online state really changed: a friend already online who is reported online again
// gives false, and so does a name that is no in-server friend.
bool CKeboVorel::ChangeGameFriendStatus(const char* name, int state) {
  TRACE_SCOPE("CKeboVorel::ChangeGameFriendStatus");
  const NameMember* member = FindGameFriend(name);
  // Taken before the update, which rewrites the flags of this same member.
  const bool wasOnline = member != nullptr && (member->flags & CNameBase::kOnline) != 0;
  if (SetGameFriendStatus(name, state, 1) == 0) return false;
  return wasOnline != (state == kOnlineState);
}

int CKeboVorel::UpdateGameFriend(const char* name, int refresh) {
  TRACE_SCOPE("CKeboVorel::UpdateGameFriend");
  int index = -1;
  // The member is placed again after its flags have changed. A name outside the circle skips this
  // step, yet the panels are still refreshed and the result is 1.
  if (CNameBase* circle = GameCircleMember(name, index)) circle->ResortCircleMember(nullptr, name, 0, 0);
  RefreshPanels(refresh);
  return 1;
}

int CKeboVorel::OnDelGameFriend(const char* name, int refresh) {
  TRACE_SCOPE("CKeboVorel::OnDelGameFriend");
  int index = -1;
  CNameBase* circle = GameCircleMember(name, index);
  NameMember* member = circle != nullptr ? circle->GetMember(index) : nullptr;
  // Someone in the circle without the friend flag is left untouched; the deletion still reports
  // success.
  if (member == nullptr || (member->flags & CNameBase::kGameFriend) == 0) {
    RefreshPanels(refresh);
    return 1;
  }
  member->flags &= ~(CNameBase::kGameFriend | CNameBase::kOnline);
  // A member with a messenger id stays in the circle and just loses its in-server flags. One
  // without an id has nothing else to keep it there and is removed.
  if (member->Id() == 0) {
    RemoveCircleMember(nullptr, name, 0, 0, kGameCircle, refresh);
  } else {
    RefreshPanels(refresh);
  }
  return 1;
}

NameMember* CKeboVorel::FindGameFriend(const char* name) const {
  int index = -1;
  CNameBase* circle = GameCircleMember(name, index);
  NameMember* member = circle != nullptr ? circle->GetMember(index) : nullptr;
  return member != nullptr && (member->flags & CNameBase::kGameFriend) != 0 ? member : nullptr;
}

// Counts flagged members, so others in the same circle take no place under the limit that
// SEND_Add_Friend applies.
int CKeboVorel::CountGameFriends() const {
  CNameGroup* circles = MessengerCircles();
  const CNameBase* circle = circles != nullptr ? circles->FindTeam(kGameCircle) : nullptr;
  if (circle == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < circle->GetMemberCount(); ++i) {
    if ((circle->GetMemberFlags(i) & CNameBase::kGameFriend) != 0) ++count;
  }
  return count;
}

// Mode 2 first checks whether the name is a friend already, mode 0 skips that check, and other
// modes do nothing. The limit on friends holds for both.
void CKeboVorel::SEND_Add_Friend(const char* name, int mode) {
  TRACE_SCOPE("CKeboVorel::SEND_Add_Friend");
  if (name == nullptr || (mode != kAddMode && mode != kCheckedAddMode)) return;
  if (mode == kCheckedAddMode && FindGameFriend(name) != nullptr) {
    PromptIMMsg("%s 已经是您的本服好友!", name);
    return;
  }
  if (CountGameFriends() >= kMaxInServerFriends) {
    PromptIMMsg("亲昵好友人数已满，开启恒岳语桥可以获取更多服务。");
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Add_Friend(name);
}

int CKeboVorel::RemoveCircleMember(const char* first, const char* second, DWORD idLow, DWORD idHigh,
                                   const char* circle, int refresh) {
  TRACE_SCOPE("CKeboVorel::RemoveCircleMember");
  int index = -1;
  CNameBase* team = IM_FindName(first, second, idLow, idHigh, &index, circle);
  if (team == nullptr) return 0;
  team->RemoveAt(index);
  // A named circle that has just lost its last member is deleted too. The team pointer is not used
  // after this, since it may refer to the deleted circle.
  if (team->GetMemberCount() == 0 && !IsEmptyName(circle)) {
    if (CNameGroup* circles = MessengerCircles()) circles->DelTeam(circle);
  }
  RefreshPanels(refresh);
  return 1;
}
