/*
 * Finds, adds and removes members in the messenger circles of the client data block. The look-ups
 * all end in IM_FindName, which walks the circles in order and yields a circle plus a member
 * index; the other look-ups narrow its keys or turn that pair into a member or a name.
 * NB_AddMember is the one function here that changes the circles, and it deletes a circle left
 * without members.
 */
#include "social/NameCircles.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/NameGroup.h"
#include "platform/Win32.h"

namespace {

constexpr int kMessengerCircleList = 0;
constexpr DWORD kAddBits = CNameBase::kMarked | CNameBase::kBusy;

}  // namespace

CNameGroup* MessengerCircles() {
  return g_pClientData != nullptr ? &g_pClientData->m_nameGroups[kMessengerCircleList] : nullptr;
}

const char* GetCircleCaption(const char* circle) {
  if (circle == nullptr) return "";
  if (std::strcmp(circle, kFriendCircle) == 0) return "语桥好友";
  if (std::strcmp(circle, kGameCircle) == 0) return "本服好友";
  return circle;
}

// A null or empty circle name searches all circles. The index is written only on a hit, so after a
// null result the caller's variable still has its old value.
CNameBase* IM_FindName(const char* first, const char* second, DWORD idLow, DWORD idHigh, int* index,
                       const char* circle) {
  TRACE_SCOPE("IM_FindName");
  CNameGroup* circles = MessengerCircles();
  if (circles == nullptr) return nullptr;
  for (int i = 0; i < circles->GetTeamCount(); ++i) {
    CNameBase* team = circles->GetTeam(i);
    if (!IsEmptyName(circle) && team->GetName() != circle) continue;
    const int at = team->FindMember(first, second, idLow, idHigh);
    if (at < 0) continue;
    if (index != nullptr) *index = at;
    return team;
  }
  return nullptr;
}

// The null first name and zero id leave the second name as the only key handed on.
CNameBase* IM_FindName2(const char* second, int* index, const char* circle) {
  TRACE_SCOPE("IM_FindName2");
  if (second == nullptr) return nullptr;
  return IM_FindName(nullptr, second, 0, 0, index, circle);
}

NameMember* IM_FindMember(const char* first, const char* second, DWORD idLow, DWORD idHigh, const char* circle) {
  TRACE_SCOPE("IM_FindMember");
  int index = -1;
  CNameBase* team = IM_FindName(first, second, idLow, idHigh, &index, circle);
  return team != nullptr ? team->GetMember(index) : nullptr;
}

const char* IM_FindNameByName2(const char* second) {
  TRACE_SCOPE("IM_FindNameByName2");
  if (IsEmptyName(second)) return nullptr;
  int index = -1;
  CNameBase* team = IM_FindName2(second, &index, nullptr);
  return team != nullptr ? team->GetMemberName(index) : nullptr;
}

bool IM_InCircle(const char* second, const char* circle) {
  TRACE_SCOPE("IM_InCircle");
  int index = -1;
  return !IsEmptyName(second) && IM_FindName2(second, &index, circle) != nullptr;
}

// Outside the game circle a member is simply added. Inside it, both bits of kAddBits add; failing
// that, a non-zero id removes, and without an id a non-empty second name adds.
CNameBase* NB_AddMember(const char* first, const char* second, DWORD idLow, DWORD idHigh, DWORD flags,
                        const char* circle) {
  TRACE_SCOPE("NB_AddMember");
  const bool noId = idLow == 0 && idHigh == 0;
  CNameGroup* circles = MessengerCircles();
  if (circles == nullptr || (noId && IsEmptyName(first) && IsEmptyName(second))) return nullptr;
  if (IsEmptyName(circle)) {
    OutputDebugStringA("NB_AddMember : groupName无效\n");
    circle = kFriendCircle;
  }
  std::string numbered;
  // The check above guarantees a non-zero id here, so its low half can stand in as the name: 12345
  // becomes "12345". The string is declared outside this block because first points into it until
  // the member is added.
  if (IsEmptyName(first) && IsEmptyName(second)) {
    numbered = std::to_string(idLow);
    first = numbered.c_str();
    OutputDebugStringA(("NB_AddMember :" + numbered + "角色名无效\n").c_str());
  }
  const bool gameCircle = std::strcmp(circle, kGameCircle) == 0;
  const bool bothBits = (flags & kAddBits) == kAddBits;
  CNameBase* team = circles->FindTeam(circle);
  if (team == nullptr) {
    // This combination means removal, and a circle that does not exist has nothing to remove, so
    // none is created.
    if (gameCircle && !noId && !bothBits) return nullptr;
    team = circles->InsetTeam(circle);
    if (gameCircle) team->SetRoleNameFlag(1);
  }
  if (bothBits || !gameCircle) {
    team->AddMemberName(first, second, idLow, idHigh, flags, CNameBase::kCircleOrder);
  } else if (!noId) {
    team->DelMemberName(first, nullptr, idLow, idHigh);
  } else if (!IsEmptyName(second)) {
    team->AddMemberName(first, second, idLow, idHigh, flags, CNameBase::kCircleOrder);
  }
  // This covers a circle emptied by the removal and one just created that no branch added to. The
  // team pointer must not be used after DelTeam.
  if (team->GetMemberCount() == 0) {
    circles->DelTeam(circle);
    return nullptr;
  }
  return team;
}
