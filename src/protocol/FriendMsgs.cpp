// The friend family: friend and relation lists, friend notices and errors, friend-group edits,
// name cards, the chat-name and block lists, leave words, records, the partner functions, the
// master search, engagement and wedding data, gifts and bless oil.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextFields.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "protocol/ChatLines.h"
#include "protocol/ExchangeHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/SocialHelpers.h"
#include "social/KeboVorel.h"
#include "social/LoverData.h"
#include "social/LoverPages.h"
#include "social/PlayerSearchMgr.h"
#include "social/ServerLists.h"
#include "social/VoteResult.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

// Turns incoming social messages into changes of the client's name groups, lists and managers, and
// into messages for its windows. A handler typically reads the header, lets one of its fields
// choose the case, then splits the body into '/'-ended fields or passes its bytes on. Friend
// groups and relation groups lie side by side in g_pClientData->m_nameGroups, while game friends
// are kept by g_KeboVorel, so several handlers first decide which of the two stores a name belongs
// to. Handlers that use g_pClientData or g_pSelfData do nothing while it is null.
constexpr int kFriendFolders = 791;
constexpr int kNameCardWnd = 829;
constexpr int kRecruitLoverWnd = 839;
constexpr int kRecordEvent = 3080;
constexpr int kMasterQueryEvent = 3092;
constexpr int kGiftReceiverWnd = 919;
constexpr int kBlessOilWnd = 4406;
constexpr int kLongestFriendEdit = 1035;
constexpr DWORD kFriendNoticeColour = 251;
constexpr int kGameFriendOnline = 5;
constexpr int kGameFriendOffline = 6;
// A relation member online: the low flag bit, which puts it first in the group order.
constexpr DWORD kRelationOnline = CNameBase::kMarked;
// The values are indexes into m_nameGroups and must keep to the order of that array.
enum NameGroups { kFriendGroups = 0, kRelationGroups = 1 };

// The texts of reasons 2 to 5, 9 and 10 need a player's name in front to make a sentence. A row
// added or changed here may need the same change in NamesPlayer.
constexpr ReasonText kFriendErrors[] = {
    {1, "很抱歉，你的好友数量已满，无法通过验证。"},
    {2, "不存在或不在线。"},
    {3, "超过其好友的规定数。"},
    {4, "拒绝了你的好友申请。"},
    {5, "已经是你的好友。"},
    {6, "添加好友出错。"},
    {7, "删除好友出错。"},
    {8, "对不起，您的级别不够，还不能添加好友。"},
    {9, "的级别不够，还不能成为您的好友。"},
    {10, "玩家暂时不能被添加为好友，添加失败。"},
};
// The errors whose text follows the name the body gives.
bool NamesPlayer(std::int32_t reason) { return (reason >= 2 && reason <= 5) || reason == 9 || reason == 10; }

// Reads g_pClientData without a test, so callers must have checked it for null.
CNameGroup& Groups(NameGroups which) { return g_pClientData->m_nameGroups[which]; }

// The group of that name, appended when missing.
CNameBase& TeamNamed(CNameGroup& groups, const std::string& name) {
  if (CNameBase* found = groups.FindTeam(name.c_str())) return *found;
  CNameBase& team = *groups.AddTeam();
  team.SetName(name.c_str());
  return team;
}

// Relation and friend groups hold character names as first names, in the group order.
void AddGroupMember(CNameBase& group, const std::string& name, DWORD flags) {
  group.AddMemberName(name.c_str(), nullptr, 0, 0, flags, CNameBase::kGroupOrder);
}
int FindGroupMember(const CNameBase& group, const std::string& name) {
  return group.FindMember(name.c_str(), nullptr, 0, 0);
}

// The '/'-ended names of a body, in order (at most `limit`).
std::vector<std::string> SlashNames(std::string_view body, std::size_t limit = SIZE_MAX) {
  // Reading ends at the limit or when the reader has no further field. A short body therefore
  // gives a shorter list, and callers that need a fixed number of names must check the size.
  std::vector<std::string> names;
  CSlashBodyReader reader(body);
  char name[kSlashFieldSize];
  while (names.size() < limit && reader.Text(name, sizeof name)) names.emplace_back(name);
  return names;
}

const char* RelationWord(int relation) {
  switch (relation) {
    case 1: return "师父";
    case 2: return "徒弟";
    case 3: return "伴侣";
    // Also serves relation 0, which MSG_Friend_Notice passes for game friends.
    default: return "好友";
  }
}

void PushFriendNotice(int relation, const std::string& name, bool online) {
  char text[256];
  // snprintf cuts the line to 255 bytes and a terminator, so a very long name can lose the end of
  // the sentence but not overrun the buffer.
  std::snprintf(text, sizeof text, "你的%s[%s]%s线了", RelationWord(relation), name.c_str(), online ? "上" : "下");
  protocol::ChatLine line{12, text, kFriendNoticeColour};
  line.flag = 1;
  PushChatLine(line);
}

// The first relation group holding the name, or null.
CNameBase* FindRelation(const std::string& name, int& member) {
  CNameGroup& relations = Groups(kRelationGroups);
  for (int i = 0; i < relations.GetTeamCount(); ++i) {
    // Overwritten for each group tried, so the index means something only when a group is
    // returned.
    member = FindGroupMember(*relations.GetTeam(i), name);
    if (member >= 0) return relations.GetTeam(i);
  }
  return nullptr;
}

// "YYYYMMDD" as "YYYY-MM-DD".
std::string LeaveWordDate(std::string date) {
  // The later dash goes in first so that it does not shift the earlier position: 20240131 becomes
  // 202401-31, then 2024-01-31. Five or six characters get one dash, four or fewer get none.
  if (date.size() > 6) date.insert(6, 1, '-');
  if (date.size() > 4) date.insert(4, 1, '-');
  return date;
}

const BYTE* BodyBytes(std::string_view body) { return reinterpret_cast<const BYTE*>(body.data()); }

}  // namespace

void CFriendFamily::MSG_Friend_List(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Friend_List");
  MsgHeader header;
  if (g_pClientData == nullptr || !ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // A zero low byte marks the list of game friends, with at8 as the upper limit of names to read;
  // other values mark the relation groups.
  if ((header.at6 & 0xFF) == 0) {
    const std::vector<std::string> names = SlashNames(body, header.at8);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The last argument is 1 for the final name alone, so a list of three passes 0, 0, 1. An
      // empty list makes no call at all.
      g_KeboVorel.AddGameFriend(names[i].c_str(), 0, i + 1 == names.size() ? 1 : 0);
    }
    return;
  }
  CNameGroup& relations = Groups(kRelationGroups);
  // The message replaces all relation groups, so old members must go before the new ones are read;
  // the friend groups stay as they are.
  relations.Clear();
  CSlashBodyReader reader(body);
  char field[kSlashFieldSize];
  int count = 0;
  // Each group is a name, a member count and that many names: "A/2/x/y/B/1/z/" gives A the members
  // x and y, and B the member z.
  while (reader.Text(field, sizeof field) && reader.Number(count)) {
    CNameBase& group = TeamNamed(relations, field);
    // The count is tested before the read; the other way round, the loop would swallow the next
    // group's name. The field buffer can be reused because the group already has its name. Members
    // start with flags 0, so they are not marked online.
    for (int i = 0; i < count && reader.Text(field, sizeof field); ++i) AddGroupMember(group, field, 0);
  }
  RootWndMsg(kFriendFolders);
}

void CFriendFamily::MSG_Add_Friend_Success(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Add_Friend_Success");
  MsgHeader header;
  if (g_pClientData == nullptr || !ReadHeader(msg, length, header)) return;
  const std::vector<std::string> fields = SlashNames(Body(msg, length), 2);
  if ((header.at6 & 0xFF) == 0) {
    if (!fields.empty()) g_KeboVorel.AddGameFriend(fields[0].c_str(), 5, 1);
    return;
  }
  // A relation needs both the group and the member name; with fewer fields nothing changes.
  if (fields.size() < 2) return;
  // The new member is marked online at once, without waiting for a notice.
  AddGroupMember(TeamNamed(Groups(kRelationGroups), fields[0]), fields[1], kRelationOnline);
  RootWndMsg(kFriendFolders);
}

void CFriendFamily::MSG_Del_Friend_Success(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Del_Friend_Success");
  const std::string name = BodyText(msg, length);
  g_KeboVorel.OnDelGameFriend(name.c_str(), 1);
}

void CFriendFamily::MSG_Friend_Error(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Friend_Error");
  const std::int32_t reason = ReasonOf(msg, length);
  // Zero and negative reasons raise no alert.
  if (reason <= 0) return;
  // The name is read only for reasons whose text continues it; for the others an empty prefix
  // leaves the table text as it is.
  const std::string name = NamesPlayer(reason) ? BodyText(msg, length) : std::string();
  for (const ReasonText& entry : kFriendErrors) {
    if (entry.reason == reason) return Alert((name + entry.text).c_str());
  }
  Alert("");
}

void CFriendFamily::MSG_Friend_Notice(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Friend_Notice");
  MsgHeader header;
  if (g_pClientData == nullptr || !ReadHeader(msg, length, header)) return;
  const int state = header.value & 0xFF;
  const int relation = header.at6 & 0xFF;
  // States 1 and 3 mean online, and states 0 and 1 also write a chat line. State 3 thus marks a
  // friend online silently, and state 2 marks one offline silently.
  const bool online = state == 1 || state == 3;
  const bool told = state == 0 || state == 1;
  const std::string name = BodyText(msg, length);
  if (relation != 0) {
    int member = -1;
    CNameBase* group = FindRelation(name, member);
    // A name in no relation group gets neither a flag nor a chat line.
    if (group == nullptr) return;
    const DWORD flags = group->GetMemberFlags(member);
    // Only the online bit changes; the member's other flags are kept.
    group->SetMemberFlags(member, online ? flags | kRelationOnline : flags & ~kRelationOnline);
    if (told) PushFriendNotice(relation, name, online);
    return;
  }
  const bool changed = g_KeboVorel.ChangeGameFriendStatus(name.c_str(), online ? kGameFriendOnline : kGameFriendOffline);
  // A game friend is announced only if the status really changed, while a relation is announced
  // whenever the state asks for it.
  if (changed && told) PushFriendNotice(0, name, online);
}

void CFriendFamily::MSG_Friend_Edit(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Friend_Edit");
  MsgHeader header;
  if (g_pClientData == nullptr || !ReadHeader(msg, length, header) || length > kLongestFriendEdit) return;
  const std::vector<std::string> names = SlashNames(Body(msg, length), 2);
  if (names.empty()) return;
  CNameGroup& groups = Groups(kFriendGroups);
  switch (header.at8) {
    // Adding a group that exists changes nothing, since TeamNamed returns the one it finds.
    case 1: TeamNamed(groups, names[0]); break;
    case 2: groups.DelTeam(names[0].c_str()); break;
    case 3:
      // A rename needs both names and an existing group; otherwise it is passed over.
      if (CNameBase* group = groups.FindTeam(names[0].c_str()); group != nullptr && names.size() == 2) {
        group->SetName(names[1].c_str());
      }
      break;
    default: break;
  }
  // Sent after every operation, including one that found nothing to change.
  RootWndMsg(kFriendFolders);
}

void CFriendFamily::MSG_Friend_GroupChange(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Friend_GroupChange");
  MsgHeader header;
  if (g_pClientData == nullptr || !ReadHeader(msg, length, header) || header.at6 != 0) return;
  const std::vector<std::string> fields = SlashNames(Body(msg, length), 3);
  // The fields are the friend, the old group and the new group, and all three must be there before
  // anything is moved.
  if (fields.size() < 3) return;
  CNameGroup& groups = Groups(kFriendGroups);
  DWORD flags = 0;
  // The removed member's flags are kept for the new group, so an online friend stays marked online
  // after the move. If the old group is unknown, the flags stay 0.
  if (CNameBase* from = groups.FindTeam(fields[1].c_str())) flags = from->DelMemberName(fields[0].c_str(), nullptr, 0, 0);
  if (CNameBase* to = groups.FindTeam(fields[2].c_str())) AddGroupMember(*to, fields[0], flags);
}

void CFriendFamily::MSG_Friend_Detail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Friend_Detail");
  if (g_pClientData == nullptr || g_pSelfData == nullptr) return;
  CNameCard& card = g_pClientData->m_nameCard;
  card.ReadWire(Body(msg, length));
  // Field 0 of the card just read is compared with the player's own name: the own card opens the
  // window with 3, another player's with 1.
  RootWndMsg(kNameCardWnd, card.GetField(0) == SelfTextName() ? 3 : 1);
}

void CFriendFamily::MSG_Chat_List(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Chat_List");
  if (g_pSelfData == nullptr) return;
  for (const std::string& name : SlashNames(Body(msg, length))) {
    // Names enter history 0 in the order of the body.
    g_pSelfData->m_nameHistories[0].PushName(name.c_str(), 0, 0, 0);
  }
}

void CFriendFamily::MSG_Block_List(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Block_List");
  if (g_pSelfData == nullptr) return;
  for (const std::string& name : SlashNames(Body(msg, length))) g_pSelfData->m_blockList.PushName(name.c_str(), 0, 0, 0);
}

void CFriendFamily::MSG_Unread_Leave_Word(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Unread_Leave_Word");
  if (g_pGameData == nullptr) return;
  std::string body = BodyText(msg, length);
  LeaveWordRecord word;
  // Each call takes one field off the front of the body, so the order of these lines is the order
  // on the wire. What remains is the text, which may itself hold slashes: "A/20240131/x/yes/no"
  // leaves "yes/no".
  word.sender = ParseSubString(body, '/');
  word.date = LeaveWordDate(ParseSubString(body, '/'));
  word.third = ParseSubString(body, '/');
  word.text = body;
  g_pGameData->m_leaveWords.Add(std::move(word));
}

void CFriendFamily::MSG_Get_Record(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Get_Record");
  RootWndMsg(kRecruitLoverWnd, 1);
  // Passes the whole message, header included, without a copy. The pointer is good only as long as
  // the caller's buffer, so the receiver must not keep it.
  RootWndMsg(kRecordEvent, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
}

void CFriendFamily::MSG_Lover_Function(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Lover_Function");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // The header value chooses which manager gets the body; values without a case are dropped.
  switch (header.value) {
    case 0: lover::CRegistrationWait::TakeInitialData(BodyBytes(body), body.size()); break;
    case 1: g_LoverDataMgr.AddSearchData(1, BodyBytes(body), body.size()); break;
    case 3: g_PlayerSearchMgr.TakeSearchResult(BodyBytes(body), body.size()); break;
    default: break;
  }
}

void CFriendFamily::MSG_RECV_TreeData(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_TreeData");
  const std::string_view body = Body(msg, length);
  g_LoverDataMgr.InitialTreeData(BodyBytes(body), body.size());
}

void CFriendFamily::MSG_RECV_Master_QueryInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_RECV_Master_QueryInfo");
  // As with the record event, this is the caller's buffer and not a copy.
  RootWndMsg(kMasterQueryEvent, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
}

void CFriendFamily::MSG_Engage_Oper(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Engage_Oper");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  const std::string text = BodyText(msg, length);
  // Points into the local string, so it is valid only until this handler returns; an empty body is
  // passed as null.
  const auto textParam = reinterpret_cast<LPARAM>(text.empty() ? nullptr : text.c_str());
  switch (header.at6) {
    case 128: TalkRecord().m_goodsMenu.clear(); break;
    case 129: {
      CExchangeMenu& menu = TalkRecord();
      menu.SetNpcId(header.value);
      // Takes whole records only, so leftover bytes shorter than one record are ignored. Records
      // are added to the menu, and a long list can come in several messages after operation 128
      // has emptied it.
      for (std::size_t at = 0; at + CGoodRecord::kWireSize <= body.size(); at += CGoodRecord::kWireSize) {
        menu.m_goodsMenu.emplace_back().LoadWire(BodyBytes(body.substr(at)));
      }
      break;
    }
    case 130: RootWndMsg(781, 1, 3); break;
    case 256: g_WeddingListMgr.Clear(); break;
    case 257: g_WeddingListMgr.ParseData(body.data(), body.size()); break;
    case 258: RootWndMsg(913, 1, textParam); break;
    // Here the text travels in the WPARAM, unlike operation 258, which puts it in the LPARAM.
    case 512: RootWndMsg(820, static_cast<WPARAM>(textParam), 4); break;
    case 768:
      // Operation 768 starts a new vote and opens the window; 769 parses further data without
      // clearing, so the order of the messages matters.
      g_VoteMgr.Clear();
      g_VoteMgr.ParseData(BodyBytes(body), body.size());
      RootWndMsg(915, 1);
      break;
    case 769: g_VoteMgr.ParseData(BodyBytes(body), body.size()); break;
    case 770:
      g_VoteMgr.Clear();
      RootWndMsg(915, 0);
      break;
    // The body is not zero-terminated by this code, so its length goes along.
    case 771: g_VoteMgr.SetTitle(reinterpret_cast<const char*>(BodyBytes(body)), body.size()); break;
    default: break;
  }
}

void CFriendFamily::MSG_Gift_Receiver(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Gift_Receiver");
  RootWndMsg(kGiftReceiverWnd, 1);
}

void CFriendFamily::MSG_BlessOil(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_BlessOil");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // at8 forms the high half and at6 the low half: 1 and 2 give 0x00010002. The cast to DWORD comes
  // before the shift because a WORD of 0x8000 or more would overflow a signed int.
  RootWndMsg(kBlessOilWnd, 7, static_cast<LPARAM>(static_cast<DWORD>(header.at8) << 16 | header.at6));
}

namespace {

// The handlers are defined in CFriendFamily but named through CGameControl, which works because
// that class inherits them. A new handler needs the same signature and a row here.
const CGameControl::MsgHandlerEntry kFriendHandlers[] = {
    {449, &CGameControl::MSG_Friend_List},
    {450, &CGameControl::MSG_Add_Friend_Success},
    {451, &CGameControl::MSG_Del_Friend_Success},
    {452, &CGameControl::MSG_Friend_Error},
    {453, &CGameControl::MSG_Friend_Notice},
    {455, &CGameControl::MSG_Friend_Edit},
    {458, &CGameControl::MSG_Friend_GroupChange},
    {459, &CGameControl::MSG_Friend_Detail},
    {460, &CGameControl::MSG_Chat_List},
    {461, &CGameControl::MSG_Block_List},
    {38, &CGameControl::MSG_Unread_Leave_Word},
    {1094, &CGameControl::MSG_Get_Record},
    {1096, &CGameControl::MSG_Lover_Function},
    {1097, &CGameControl::MSG_RECV_TreeData},
    {2017, &CGameControl::MSG_RECV_Master_QueryInfo},
    {292, &CGameControl::MSG_Engage_Oper},
    {1429, &CGameControl::MSG_Gift_Receiver},
    {1732, &CGameControl::MSG_BlessOil},
};
// Takes the array as a whole, so adding a row above needs no count changed here.
const CGameControl::CMsgFamily kFriendFamily(kFriendHandlers);

}  // namespace
