// The team family: the member list of the own team (36-byte records, the leader first), the
// refusals of forming and editing a team, and the team-room lists.
#include <cstring>
#include <string_view>

#include "core/Trace.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/SocialHelpers.h"
#include "social/KeboVorel.h"
#include "social/TeamRooms.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

// These are values of the header's value field. Any other number, 1 included, is handled as an
// update of the members sent.
enum TeamOperation { kDissolve = 0, kAddMember = 2, kRemoveMember = 3 };
enum TeamRoomList { kJoinedRoom = 0, kRoomList = 3 };
constexpr int kJoinedRoomWnd = 922;
constexpr int kTeamRoomWnd = 921;

// Reasons without a row, such as -1, get the general text that the handler passes along.
constexpr ReasonText kCompanyFail[] = {
    {-2, "被组队人不存在！"}, {-4, "被组队人不允许组队！"}, {-3, "被组队人已经加入其他队伍！"}};
constexpr ReasonText kAddFail[] = {
    {-1, "你不是队长，不能添加成员！"},
    {-2, "被加入人不存在！"},
    {-4, "被加入人不允许组队！"},
    {-3, "重复加入或被加入人已经加入别的队伍！"},
};
constexpr ReasonText kDeleteMemberFail[] = {{-2, "被删除的人不存在！"}, {-1, "你不是队长，不能删除队员！"}};

// The names of the team list, which the panel's team count reads.
void CopyTeamNames(CGameData& data) {
  // The names are rebuilt from the whole list and keep its order, so this has to run after the
  // list has changed.
  std::vector<std::string>& names = data.m_simpleData.m_teamMemberNames;
  names.clear();
  for (const TeamMemberRecord& member : data.m_teamList.Members()) names.emplace_back(TeamMemberName(member));
}

// Applies one record of a member message. The caller runs it once for each record, so the side
// effects of an add are repeated for each member added.
void ApplyMember(CTeamList& team, int operation, const TeamMemberRecord& record) {
  switch (operation) {
    case kAddMember:
      team.Add(record);
      // The rebuild follows the Add, so the new member is already in the team list when it runs.
      g_VolcanoTeamAdcMgr.RebuildMembers();
      if (record.role != 0) g_KeboVorel.KEBO_joinGroup();
      break;
    case kRemoveMember: team.Remove(record); break;
    default: team.Update(record); break;
  }
}

}  // namespace

// One operation from the header applies to all records in the body. A dissolve ignores the body
// and empties the list; any other operation goes through ApplyMember record by record. Both paths
// end by copying the names.
void CTeamFamily::MSG_Group_Member_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Group_Member_Info");
  MsgHeader header;
  if (g_pGameData == nullptr || !ReadHeader(msg, length, header)) return;
  CTeamList& team = g_pGameData->m_teamList;
  if (header.value == kDissolve) {
    g_VolcanoTeamAdcMgr.ClearMembers();
    team.Clear();
    g_KeboVorel.KEBO_leaveGroup();
  } else {
    // Whole records only: a part record at the end is not read.
    const std::string_view body = Body(msg, length);
    // With 36-byte records and an 80-byte body, the records at 0 and 36 are read; at 72 the end
    // would be 108, so the loop stops.
    for (std::size_t at = 0; at + sizeof(TeamMemberRecord) <= body.size(); at += sizeof(TeamMemberRecord)) {
      TeamMemberRecord record;
      // The copy is needed because a record in the message buffer need not be aligned for its
      // type.
      std::memcpy(&record, body.data() + at, sizeof record);
      ApplyMember(team, header.value, record);
    }
  }
  // This runs after a dissolve too, which leaves the name list empty.
  CopyTeamNames(*g_pGameData);
}

void CTeamFamily::MSG_Group_Company_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Group_Company_Failed");
  // A message too short for a header gives reason 0, which has no row, so the general text is
  // shown.
  AlertReason(ReasonOf(msg, length), kCompanyFail, "组队失败！");
}

void CTeamFamily::MSG_Group_Member_Add_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Group_Member_Add_Failed");
  // With null as the fallback, a reason outside the table shows no alert.
  AlertReason(ReasonOf(msg, length), kAddFail, nullptr);
}

void CTeamFamily::MSG_Group_Member_Delete_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Group_Member_Delete_Failed");
  AlertReason(ReasonOf(msg, length), kDeleteMemberFail, nullptr);
}

void CTeamFamily::MSG_TeamRoom_Oper(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_TeamRoom_Oper");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  if (header.at6 == kJoinedRoom) {
    // An empty body passes null to the manager and 0 to the window; otherwise the window gets 1.
    // The data is parsed first, so the window can read the new members. List numbers other than
    // the two named here are ignored.
    g_TeamMemberMgr.ParseData(body.empty() ? nullptr : body.data(), body.size());
    RootWndMsg(kJoinedRoomWnd, body.empty() ? 0 : 1);
  } else if (header.at6 == kRoomList) {
    g_TeamRoomMgr.ReplaceData(body.data(), body.size());
    RootWndMsg(kTeamRoomWnd, 1);
  }
}

namespace {

const CGameControl::MsgHandlerEntry kTeamHandlers[] = {
    {667, &CGameControl::MSG_Group_Member_Info},
    {661, &CGameControl::MSG_Group_Company_Failed},
    {664, &CGameControl::MSG_Group_Member_Add_Failed},
    {665, &CGameControl::MSG_Group_Member_Delete_Failed},
    {1044, &CGameControl::MSG_TeamRoom_Oper},
};
const CGameControl::CMsgFamily kTeamFamily(kTeamHandlers);

}  // namespace
