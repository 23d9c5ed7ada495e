// The guild family: the generic guild message for the guild manager, creation, members,
// titles and alliances answered with alerts, the guild page and its teams, the guild list and
// the guild rank list.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/TextFields.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/SocialHelpers.h"
#include "social/GuildMgr.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

// Turns the server's guild replies into alerts, changes to the guild data and window messages.
// Plain results end in a text box, where a reason code picks its line from one of the tables
// below. The team and member replies edit the guild data inside the game data, while 883 goes
// whole to the own guild's manager. The guild list and the rank list are emptied and refilled from
// a single message. Handlers return quietly when the global block they need is null, and the table
// at the end ties message numbers to them.
constexpr int kGuildWindow = 789;
constexpr int kGuildPageShown = 788;
constexpr int kGuildPageEvent = 3585;
constexpr int kRankWindow = 4451;
constexpr int kRankWindowFill = 2;
constexpr int kRankItems = 5;

constexpr ReasonText kCreateFail[] = {
    {-6, "旅团已经存在！"}, {-5, "级别不够！"},     {-4, "旅团名称非法！"},
    {-3, "缺少必要物品！"}, {-2, "缺少创建费用！"}, {-1, "已加入旅团！"},
};
constexpr ReasonText kAddinFail[] = {
    {-4, "申请加入的会员已经时其他行会的成员了！"},
    {-3, "组成员达到上限！"},
    {-2, "申请加入的会员没有与会长面对面！"},
    {-1, "旅团成员达到上限！"},
};
constexpr ReasonText kDeleteFail[] = {{2, "不是本旅团成员！"}};
constexpr ReasonText kTitleFail[] = {
    {-7, "职位重复或出错！"},           {-6, "不能添加/删除成员！"},   {-5, "旅团会旗设定失败！"},
    {-4, "一个旅团只能有两个掌门人！"}, {-2, "掌门人位置是空的！"},
};
constexpr ReasonText kAlignFail[] = {
    {1, "联盟双方没有面对面"}, {2, "对方是敌对旅团"},           {3, "对方已经是联盟旅团"},
    {4, "对方没有允许联盟"},   {5, "联盟旅团个数已经达到上限"}, {6, "对方不是旅团团长"},
};

CGuildData* GuildData() { return g_pGameData != nullptr ? &g_pGameData->m_guildData : nullptr; }

// "first 0x0D second" of the team replies.
std::pair<std::string, std::string> TwoFields(const char* msg, int length) {
  // The first field is cut off the front of the text, so what is left in it afterwards is the
  // second field. The cut therefore has to come before the pair is built.
  std::string text = BodyText(msg, length);
  std::string first = ParseSubString(text, CGuildData::kFieldEnd);
  return {first, text};
}

// A text item of a rank row, cut to its field on a character boundary.
template <std::size_t N>
void CopyRankText(char (&field)[N], const TlvView& item) {
  const std::string_view text(item.data, strnlen(item.data, item.length));
  // The limit N - 1 keeps a byte for the closing zero. With a 5-byte field, one ASCII letter
  // followed by two double-byte characters has a limit of 4 and keeps 3 bytes, not half of the
  // last character.
  const std::size_t kept = GbkFitLength(text, N - 1);
  std::memcpy(field, text.data(), kept);
  field[kept] = '\0';
}

std::int32_t RankValue(const TlvView& item) {
  std::int32_t value = 0;
  // At most four bytes are copied over a zeroed value, so a shorter item fills the low bytes: 2C
  // 01 gives 300. A short item is not sign-extended: FF FF gives 65535.
  std::memcpy(&value, item.data, std::min<std::size_t>(item.length, sizeof value));
  return value;
}

}  // namespace

void CGuildFamily::MSG_Guild(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild");
  MsgHeader header;
  // The header is read only to turn away a message too short to hold one; the manager still gets
  // the whole message, header included.
  if (!ReadHeader(msg, length, header)) return;
  if (g_pSelfData != nullptr) g_pSelfData->m_guildMgr.ParseData(msg, length);
}

void CGuildFamily::MSG_Guild_Create_Success(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Create_Success");
  Alert("建立旅团成功！");
}

void CGuildFamily::MSG_Guild_Create_Fail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Create_Fail");
  AlertReason(ReasonOf(msg, length), kCreateFail, "未知错误！");
}

void CGuildFamily::MSG_Guild_Addin_Guild_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Addin_Guild_Failed");
  AlertReason(ReasonOf(msg, length), kAddinFail, "对方不允许加入旅团！");
}

void CGuildFamily::MSG_Guild_Delete_Member_Success(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Delete_Member_Success");
  // The reply itself is not read. Asking for the member list again lets the server's answer
  // replace the members instead of removing one here.
  SEND_Guild_Look_Member_List();
}

void CGuildFamily::MSG_Guild_Delete_Member_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Delete_Member_Failed");
  // Only the low byte counts as the reason: 258 & 0xFF is 2 and finds the table's single line. No
  // fallback text is supplied for other values.
  AlertReason(ReasonOf(msg, length) & 0xFF, kDeleteFail, nullptr);
}

void CGuildFamily::MSG_Guild_Member_Title_Edit_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Member_Title_Edit_Failed");
  const std::int32_t reason = ReasonOf(msg, length);
  // Reason 0 stays silent. Codes the table leaves out, such as -1 and -3, are covered by the
  // general text.
  if (reason != 0) AlertReason(reason, kTitleFail, "编辑封号失败！");
}

void CGuildFamily::MSG_Guild_Ally_Ok(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Ally_Ok");
  Alert("结盟成功。");
}

void CGuildFamily::MSG_Guild_Ally_Cancel(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Ally_Cancel");
  Alert("联盟取消。");
}

void CGuildFamily::MSG_Guild_Align_Failed(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Align_Failed");
  AlertReason(ReasonOf(msg, length), kAlignFail, "联盟失败！");
}

void CGuildFamily::MSG_Guild_Align_Cancel_Failed(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Align_Cancel_Failed");
  Alert("取消联盟失败！");
}

void CGuildFamily::MSG_Guild_War_Message(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_War_Message");
  Alert(BodyText(msg, length).c_str());
}

void CGuildFamily::MSG_Guild_MessageQ(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_MessageQ");
  CGuildData* guild = GuildData();
  if (guild == nullptr || length < static_cast<int>(sizeof(MsgHeader))) return;
  RootWndMsg(kGuildWindow);
  // Window 789 has been told by now, so a text that ReadInfo answers with -1 still sends that
  // message but neither of the two page messages.
  if (guild->ReadInfo(BodyText(msg, length)) == -1) return;
  RootWndMsg(kGuildPageShown);
  RootWndMsg(kGuildPageEvent, 1);
}

void CGuildFamily::MSG_Guild_Team_ListR(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Team_ListR");
  CGuildData* guild = GuildData();
  if (guild == nullptr) return;
  auto [team, members] = TwoFields(msg, length);
  // The pair is bound without const so that the member text can be moved out. The team name is a
  // separate string and stays valid beside it.
  guild->ReplaceMembers(team, ParseSubStrings(std::move(members), CGuildData::kItemEnd));
}

void CGuildFamily::MSG_Guild_Team_EditR(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Team_EditR");
  CGuildData* guild = GuildData();
  MsgHeader header;
  if (guild == nullptr || !ReadHeader(msg, length, header)) return;
  // The header value picks the edit: 1 adds the team named in the body, 2 removes it, 3 renames it
  // from the first field to the second. Other values change nothing.
  switch (header.value) {
    case 1: guild->AddTeam(BodyText(msg, length)); break;
    case 2: guild->RemoveTeam(BodyText(msg, length)); break;
    case 3: {
      const auto [oldName, newName] = TwoFields(msg, length);
      guild->RenameTeam(oldName, newName);
      break;
    }
    default: break;
  }
}

void CGuildFamily::MSG_Guild_Member_EditR(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_Member_EditR");
  CGuildData* guild = GuildData();
  MsgHeader header;
  // A header value of 1 ends here and moves no member.
  if (guild == nullptr || !ReadHeader(msg, length, header) || header.value == 1) return;
  const auto [team, member] = TwoFields(msg, length);
  guild->MoveMember(team, member);
}

void CGuildFamily::MSG_Guild_List(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Guild_List");
  MsgHeader header;
  if (g_pClientData == nullptr || !ReadHeader(msg, length, header)) return;
  CGuildListMgr& list = g_pClientData->m_guildListMgr;
  // Cleared only once the header has been read, so a message that is too short leaves the old list
  // standing.
  list.ClearData();
  CSlashBodyReader reader(Body(msg, length));
  int count = 0;
  char name[kSlashFieldSize];
  char leader[kSlashFieldSize];
  int number = 0;
  // The count is tested first, so a full list reads no further fields. An entry is taken only
  // after its name, leader and number have all been read; a body that ends after a leader adds
  // nothing for that last guild.
  while (count < CGuildListMgr::kEntries && reader.Text(name, sizeof name) && reader.Text(leader, sizeof leader) &&
         reader.Number(number)) {
    CGuildList* entry = list.GetEntry(count++);
    entry->SetName(name);
    entry->SetHeaderName(leader);
    entry->SetNumber(number);
  }
  list.SetCount(count);
  list.SetValues(header.at8, header.at10);
}

void CGuildFamily::MSG_RECV_ASSNRANK_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_ASSNRANK_Info");
  MsgHeader header;
  if (g_pGameData == nullptr || !ReadHeader(msg, length, header)) return;
  // The two halves form one 32-bit value that must be 1: at6 = 1 with at8 = 0 passes, while at6 =
  // 1 with at8 = 1 makes 65537 and leaves the old ranks alone.
  if ((static_cast<DWORD>(header.at8) << 16 | header.at6) != 1) return;
  std::vector<GuildRankEntry>& ranks = g_pGameData->m_guildRanks;
  ranks.clear();
  const std::string_view body = Body(msg, length);
  std::vector<TlvView> records;
  std::vector<TlvView> items;
  TlvSplitBuffer(body.data(), body.size(), records);
  for (const TlvView& record : records) {
    // Reading items[0] to items[4] needs five items. A record with four is skipped and the rest
    // still load; of a record with six, the sixth is ignored.
    if (TlvSplitBuffer(record.data, record.length, items) < kRankItems) continue;
    GuildRankEntry entry{};
    CopyRankText(entry.guildName, items[0]);
    CopyRankText(entry.leaderName, items[1]);
    entry.level = RankValue(items[2]);
    entry.members = RankValue(items[3]);
    entry.maximum = RankValue(items[4]);
    ranks.push_back(entry);
  }
  // Sent even when no record was usable, so the window can also show an emptied list.
  RootWndMsg(kRankWindow, kRankWindowFill);
}

namespace {

const CGameControl::MsgHandlerEntry kGuildHandlers[] = {
    {883, &CGameControl::MSG_Guild},
    {762, &CGameControl::MSG_Guild_Create_Success},
    {763, &CGameControl::MSG_Guild_Create_Fail},
    {758, &CGameControl::MSG_Guild_Addin_Guild_Failed},
    {759, &CGameControl::MSG_Guild_Delete_Member_Success},
    {760, &CGameControl::MSG_Guild_Delete_Member_Failed},
    {761, &CGameControl::MSG_Guild_Member_Title_Edit_Failed},
    {768, &CGameControl::MSG_Guild_Ally_Ok},
    {770, &CGameControl::MSG_Guild_Ally_Cancel},
    {769, &CGameControl::MSG_Guild_Align_Failed},
    {771, &CGameControl::MSG_Guild_Align_Cancel_Failed},
    {767, &CGameControl::MSG_Guild_War_Message},
    {753, &CGameControl::MSG_Guild_MessageQ},
    {756, &CGameControl::MSG_Guild_Team_ListR},
    {764, &CGameControl::MSG_Guild_Team_EditR},
    {717, &CGameControl::MSG_Guild_Member_EditR},
    {714, &CGameControl::MSG_Guild_List},
    {1305, &CGameControl::MSG_RECV_ASSNRANK_Info},
};
// Built from the table during static initialisation; its construction is the whole of its use in
// this namespace.
const CGameControl::CMsgFamily kGuildFamily(kGuildHandlers);

}  // namespace
