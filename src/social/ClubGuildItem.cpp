/*
 * Keeps the guild item's buttons in line with the player's standing, builds the guild tree when
 * the item opens, and turns clicks and menu answers into guild messages. The standing is worked
 * out again on each draw and decides what a button means. A row is picked first; a button or menu
 * then asks for confirmation or comes back as a code through Msg and OnCommand, where TakePick
 * checks the pick again and SendGuild packs the request. The tree, the functions button and the
 * group button live only while the item is open, so their pointers must be dropped with them.
 */
#include "social/ClubGuildItem.h"

#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "social/ClubFolders.h"
#include "social/GuildMgr.h"
#include "social/KeboVorel.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/CtrlFolderR.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"

IMPLEMENT_TAGCLASS_PARAM(CClubGuildItem, CCtrlSingleItem)

namespace {

enum GroupBox : int { kCreateGroupBox = 1581, kRenameGroupBox = 1586, kDeleteGroupBox = 1587 };
// These go into the header's at6 field. kLeaveOrExpel serves two requests: an empty body leaves
// the guild, a name in the body expels that member.
enum SubCode : WORD {
  kAskGuild = 100,
  kAccept = 102,
  kLeaveOrExpel = 103,
  kMoveMember = 107,
  kRefuse = 110,
  kEndRelation = 123,
};
constexpr char kLeaderTitleShown[] = "<团长>";
constexpr int kConfirmOkButton = 4;
constexpr int kConfirmCancelButton = 5;

// The format must hold exactly one %s. A long name is cut to the buffer, which affects the
// question alone, since requests take the name from the pick.
void Confirm(const char* format, const std::string& name, int result, int word) {
  char text[160];
  std::snprintf(text, sizeof text, format, name.c_str());
  g_MsgBoxMgr.PopSimpleComfirm(text, result, word, nullptr, false, kConfirmOkButton, kConfirmCancelButton);
}

}  // namespace

// Fills the menu between BeginMenu and EndMenu before asking the root window to show it. Texts are
// copied into the entries, so a caller's array need only last until this returns.
void PopClubMenu(const ClubMenuLine* lines, int count, CControl* owner) {
  TRACE_SCOPE("PopClubMenu");
  g_MenuManager.BeginMenu();
  for (int i = 0; i < count; ++i) {
    MenuItem entry;
    entry.command = lines[i].command;
    entry.value = lines[i].value;
    entry.object = lines[i].target;
    std::strncpy(entry.text, lines[i].text, sizeof entry.text - 1);
    // A copy cut by length can end inside a two-byte GBK character; this trims the text to whole
    // characters.
    GbkTruncate(entry.text, static_cast<int>(sizeof entry.text - 1));
    g_MenuManager.AddItem(entry);
  }
  g_MenuManager.EndMenu();
  RootWndMsg(kNtPopupMenu, 1, CtrlParam(owner));
}

CClubGuildItem::CClubGuildItem(int kind) : CCtrlSingleItem(kind) { SetListLayout(); }

CCtrlBaseTag* CClubGuildItem::CreateWithParam(std::uintptr_t kind) {
  return new (std::nothrow) CClubGuildItem(static_cast<int>(kind));
}

// An empty text 5 means no guild, even if guild data is still held. With the text but no guild
// data the player counts as a member, not as a leader.
int CClubGuildItem::CurrentStatus() {
  if (OwnText(5).empty()) return kNoGuild;
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr && guild->IsHeader() ? kLeader : kMember;
}

void CClubGuildItem::OnCreate() {
  TRACE_SCOPE("CClubGuildItem::OnCreate");
  SetMainBT(0, 250, 32, "点击进入旅团列表");
  SetMainBT(1, 251, 32, "脱离旅团");
  SetMainBT(2, 259, 1, "开关允许旅团");
  SetMainBT(3, 253, 32, "建立新的旅团组");
  // The status must be set first, because the next line reads it back.
  SetStatus(CurrentStatus());
  SetOpenable(GetStatus() != kNoGuild);
}

void CClubGuildItem::OnDraw() {
  SetStatus(CurrentStatus());
  SetOpenable(GetStatus() != kNoGuild);
  // Indexed by status, so the entries must follow the order of the status values. The masks hold
  // one bit per button: 5 is bits 0 and 2, 2 is bit 1, and 11 is bits 0, 1 and 3.
  static constexpr int kMasks[] = {5, 2, 11};
  int mask = kMasks[GetStatus()];
  // A leader's closed item shows bit 2 alone; the leader's other buttons appear once it is open.
  if (GetStatus() == kLeader && !IsItemOpen()) mask = 4;
  UpdateButtonMask(mask);
}

void CClubGuildItem::OnOpenItem() {
  TRACE_SCOPE("CClubGuildItem::OnOpenItem");
  // The base call changes the open state, so the test below tells opening from closing.
  CCtrlSingleItem::OnOpenItem();
  if (!IsItemOpen()) {
    // Closing took the body with these.
    m_pGuildFolder = nullptr;
    m_pFunctions = nullptr;
    m_pGroup = nullptr;
    return;
  }
  const CGuildMgr* guild = OwnGuild();
  if (OwnText(5).empty() || guild == nullptr) return;
  // Without groups the guild data is requested, and the tree is still built at once from what is
  // held. A later kGuildChanged rebuilds it.
  if (guild->groups.empty()) SendGuild(kAskGuild, 0, 0, {});
  RebuildTree();
  // An earlier functions button is removed before its pointer is overwritten, so that two do not
  // stand in the same place.
  RemoveControlVar(m_pFunctions);
  const Band& band = GetBand(GetShortBand());
  m_pFunctions = new CCtrlButtonS;
  AddControl(m_pFunctions, -1);
  m_pFunctions->Create(this, band.x + 10, band.y + 5, kFunctionsButton, 1);
  UpdateButton();
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(11);
}

void CClubGuildItem::RebuildTree() {
  SetRoot(GetBodyBand());
  // SetRoot replaces the tree that owned the old folder, so the pointer is cleared before any
  // early return can leave it dangling.
  m_pGuildFolder = nullptr;
  if (GetRoot() == nullptr) return;
  auto* folder = new CFolderGuildQ();
  folder->SetSwitchless(true);
  // A created folder belongs to the tree; one that failed has no owner and is deleted here.
  if (folder->Create(GetRoot(), "", CNameRowsFolder::kCaptionSkin)) m_pGuildFolder = folder;
  else delete folder;
}

// Drops the tree but leaves the functions and group buttons, which are children of the item
// itself.
void CClubGuildItem::ClearChilds() {
  SetRoot(kNoBand);
  m_pGuildFolder = nullptr;
}

void CClubGuildItem::UpdateButton() {
  TRACE_SCOPE("CClubGuildItem::UpdateButton");
  // The old button goes before the checks, so a player who lost the leader's title is left without
  // one, and repeated calls do not pile buttons up.
  RemoveControlVar(m_pGroup);
  if (OwnText(5).empty() || OwnText(6) != kLeaderTitleShown) return;
  const Band& band = GetBand(GetShortBand());
  m_pGroup = new CCtrlButtonS;
  AddControl(m_pGroup, -1);
  m_pGroup->Create(this, band.x + 90, band.y + 5, kGroupButton, 1);
}

// The body goes out with its explicit length and may therefore contain a zero byte, as the move
// request does. Without a game connection the request is dropped silently.
void CClubGuildItem::SendGuild(WORD subCode, WORD second, WORD third, const std::string& body) {
  if (g_pGameControl == nullptr) return;
  MsgHeader header{};
  header.at6 = subCode;
  header.at8 = second;
  header.at10 = third;
  g_pGameControl->SEND_Guild(header, body.data(), body.size());
}

// Kind 0 is a guild member, 1 a friendly guild, 2 a hostile guild and 7 an applicant. The tree has
// a single pick, so at most one kind can match.
bool CClubGuildItem::TakePick(int kind, FolderPick& pick) const {
  if (GetRoot() == nullptr) return false;
  pick = GetRoot()->GetCurPick();
  const auto* folder = dynamic_cast<const CNameRowsFolder*>(pick.folder);
  return pick.kind == kind && folder != nullptr && folder->IsPickCurrent(pick);
}

void CClubGuildItem::ClearPick() {
  if (GetRoot() != nullptr) GetRoot()->SetCurPick(nullptr, -1, -1, nullptr, nullptr);
}

CControl* CClubGuildItem::CaptionOf(LPARAM second) const { return FindDescendant(second); }

void CClubGuildItem::OnLeaveButton() {
  TRACE_SCOPE("CClubGuildItem::OnLeaveButton");
  // The same button leaves the guild for a member, while for a leader it acts on whatever is
  // picked. A leader with no fitting pick gets no box.
  if (GetStatus() == kMember) {
    g_MsgBoxMgr.PopSimpleComfirm("你真的要退出旅团吗？", kLeaveConfirmed, 0, nullptr, false, kConfirmOkButton,
                                 kConfirmCancelButton);
    return;
  }
  if (GetStatus() != kLeader) return;
  FolderPick pick;
  if (TakePick(0, pick)) {
    Confirm("你真的要开除%s吗？", pick.text, kLeaveConfirmed, 0);
  } else if (TakePick(1, pick)) {
    Confirm("你真的要与%s终止外交关系吗？", pick.text, kEndFriendly, 1);
  } else if (TakePick(2, pick)) {
    Confirm("你真的要与%s终止外交关系吗？", pick.text, kEndHostile, 1);
  }
}

void CClubGuildItem::PopGroupMenu() {
  TRACE_SCOPE("CClubGuildItem::PopGroupMenu");
  const CGuildMgr* guild = OwnGuild();
  FolderPick pick;
  if (guild == nullptr || GetStatus() != kLeader || !TakePick(0, pick)) return;
  // The names are kept in the item because the menu's answer brings back just a position. They
  // must stay until kMoveToGroup arrives.
  m_groupMenu.clear();
  std::vector<ClubMenuLine> lines;
  for (const GuildGroup& group : guild->groups) {
    // The group named by the first title is not offered. The size test ends the list at 256 names,
    // since positions 0 to 255 are all a byte can tell apart.
    if (group.name == GuildTitleTable[0] || m_groupMenu.size() > 0xFF) continue;
    // Positions count the offered groups, not the guild's: with groups {first title, A, B}, A gets
    // 0 and B gets 1.
    const auto position = static_cast<BYTE>(m_groupMenu.size());
    m_groupMenu[position] = group.name;
    lines.push_back({kMoveToGroup, 1, reinterpret_cast<void*>(static_cast<std::uintptr_t>(position)),
                     m_groupMenu[position].c_str()});
  }
  PopClubMenu(lines.data(), static_cast<int>(lines.size()), this);
}

bool CClubGuildItem::OnClicked(LPARAM sender) {
  if (sender == CtrlParam(GetMainBT(0))) {
    // Without a guild this button opens the leader list; with one it opens the name list.
    if (GetStatus() == kNoGuild) {
      RootWndMsg(kCmdLeaderList, 3, 0);
    } else {
      RootWndMsg(kCmdNameList, 0, 1);
    }
  } else if (sender == CtrlParam(GetMainBT(1))) {
    OnLeaveButton();
  } else if (sender == CtrlParam(GetMainBT(3))) {
    RootWndMsg(kCreateGroup, 1, sender);
  } else if (m_pFunctions != nullptr && sender == CtrlParam(m_pFunctions)) {
    RootWndMsg(kFunctionsWindow, 2, 0);
  } else if (m_pGroup != nullptr && sender == CtrlParam(m_pGroup)) {
    PopGroupMenu();
  } else {
    return false;
  }
  return true;
}

// Clicks on the item's own buttons come first, then scroll notices are swallowed, then commands
// are tried. What is left goes to the base class.
bool CClubGuildItem::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClubGuildItem::Msg");
  if (code == kNtClicked && OnClicked(second)) return true;
  if (code == kNtScrollPos) return true;
  if (OnCommand(code, first, second)) return true;
  return CCtrlSingleItem::Msg(code, first, second);
}

bool CClubGuildItem::OnCommand(int code, WPARAM, LPARAM second) {
  FolderPick pick;
  const CGuildMgr* guild = OwnGuild();
  switch (code) {
    case kGuildChanged:
      // When the guild is gone, an open item is closed through its header. Otherwise the tree and
      // the group button are renewed, and a closed item waits until it is opened.
      if (OwnText(5).empty() && IsItemOpen()) {
        NotifyHeaderClick();
      } else if (IsItemOpen()) {
        ClearChilds();
        UpdateButton();
        RebuildTree();
      }
      return true;
    case kLeaveConfirmed:
      // Leaving and expelling share this code and are told apart by the status at the time of the
      // answer. The pick is checked again because it may have gone stale while the box was open.
      if (GetStatus() == kMember) {
        SendGuild(kLeaveOrExpel, 0, 0, {});
      } else if (GetStatus() == kLeader && TakePick(0, pick)) {
        SendGuild(kLeaveOrExpel, 0, 0, pick.text);
        ClearPick();
      }
      return true;
    case kMoveToGroup: {
      const auto found = m_groupMenu.find(static_cast<BYTE>(second));
      // The range test guards the byte cast in the lookup: 258 would wrap to 2 and name the wrong
      // group. The body is member, zero byte, group, so "Li" and "Red" make 2 + 1 + 3 = 6 bytes.
      if (TakePick(0, pick) && found != m_groupMenu.end() && second >= 0 && second <= 0xFF)
        SendGuild(kMoveMember, 0, 0, pick.text + '\0' + found->second);
      return true;
    }
    case kCreateGroup:
      g_MsgBoxMgr.PopEditBox("请输入你想创建的小组名：", kCreateGroupBox, 0, nullptr, false, 0, 0, 0, nullptr);
      return true;
    case kRenameGroup:
    case kDeleteGroup: {
      // The caption is looked up afresh, so a command for a folder removed by a rebuild does
      // nothing.
      CControl* caption = CaptionOf(second);
      if (caption == nullptr || caption->GetText() == nullptr) return true;
      char text[160];
      if (code == kRenameGroup) {
        std::snprintf(text, sizeof text, "你要将%s改为...", caption->GetText());
        g_MsgBoxMgr.PopEditBox(text, kRenameGroupBox, 0, caption, false, 0, 0, 0, nullptr);
      } else {
        std::snprintf(text, sizeof text, "你真的要删除%s吗？", caption->GetText());
        g_MsgBoxMgr.PopSimpleComfirm(text, kDeleteGroupBox, 0, caption, false, kConfirmOkButton, kConfirmCancelButton);
      }
      return true;
    }
    case kGroupCaptionMenu: {
      CControl* caption = CaptionOf(second);
      if (caption == nullptr) return true;
      // Each line carries the caption so that the answer can name its group; creating a group
      // ignores it.
      const ClubMenuLine lines[] = {{kRenameGroup, 1, caption, "修改小组名"},
                                    {kDeleteGroup, 1, caption, "删除小组"},
                                    {kCreateGroup, 1, caption, "添加小组"}};
      PopClubMenu(lines, 3, this);
      return true;
    }
    case kMemberMenu: {
      const ClubMenuLine lines[] = {
          {kBefriendMember, 1, nullptr, "加为好友"}, {kInviteMember, 2, nullptr, "邀请入队"}, {kExpelMember, 3, nullptr, "开除"}};
      // Expelling must stay the last line, because a count of 2 is what hides it from members. For
      // a member its confirmation code would mean leaving the guild.
      PopClubMenu(lines, GetStatus() == kLeader ? 3 : 2, this);
      return true;
    }
    case kFriendlyMenu:
    case kHostileMenu: {
      const ClubMenuLine line = code == kFriendlyMenu ? ClubMenuLine{kAddFriendly, 1, nullptr, "添加友好旅团"}
                                                      : ClubMenuLine{kAddHostile, 2, nullptr, "添加敌对旅团"};
      PopClubMenu(&line, 1, this);
      return true;
    }
    case kApplicantMenu: {
      const ClubMenuLine lines[] = {
          {kAcceptApplicant, 1, nullptr, "添加"}, {kRefuseApplicant, 2, nullptr, "删除"}, {kReadReason, 3, nullptr, "查阅申请理由"}};
      PopClubMenu(lines, 3, this);
      return true;
    }
    case kAddFriendly: RootWndMsg(kCmdLeaderList, 1, 0); return true;
    case kAddHostile: RootWndMsg(kCmdLeaderList, 2, 0); return true;
    case kEndFriendly:
    case kEndHostile: {
      const int kind = code == kEndFriendly ? 1 : 2;
      if (TakePick(kind, pick)) {
        // The relation is sent counted from zero: friendly kind 1 becomes 0, hostile kind 2
        // becomes 1. The pick is cleared as its row is expected to go.
        SendGuild(kEndRelation, static_cast<WORD>(kind - 1), 1, pick.text);
        ClearPick();
      }
      return true;
    }
    case kAcceptApplicant:
    case kRefuseApplicant:
      if (TakePick(7, pick)) SendGuild(code == kAcceptApplicant ? kAccept : kRefuse, 0, 0, pick.text);
      return true;
    case kReadReason:
      // The pick's index is used on the applicant list directly, so it is held against the list's
      // present size first.
      if (TakePick(7, pick) && guild != nullptr && pick.index < static_cast<int>(guild->proposers.size()))
        PopAlert(guild->proposers[static_cast<std::size_t>(pick.index)].reason.c_str());
      return true;
    case kEditNotice:
      // No announcement editor exists: the caption must not flip the participation switch.
      return true;
    // Asks the server for the opposite of the current setting: a nonzero value sends 0, zero sends
    // 1. The setting itself is not changed here.
    case kSwitchParticipation:
      if (g_pGameControl != nullptr && g_pGameData != nullptr)
        g_pGameControl->SEND_Group_Open_Team(g_pGameData->GetConfig().m_bGuildFunction != 0 ? 0 : 1, 2);
      return true;
    case kRemovedFromGuild:
      NotifyHeaderClick();
      RootWndMsg(kFunctionsWindow, 0, 0);
      return true;
    case kBefriendMember:
      if (TakePick(0, pick)) g_KeboVorel.SEND_Add_Friend(pick.text.c_str(), 0);
      return true;
    case kInviteMember:
      if (TakePick(0, pick) && g_pGameControl != nullptr) g_pGameControl->SEND_Group_Add(pick.text.c_str());
      return true;
    case kExpelMember:
      // Asks first; the answer arrives as kLeaveConfirmed, the same path the leader's button uses.
      if (TakePick(0, pick)) Confirm("你真的要开除%s吗？", pick.text, kLeaveConfirmed, 0);
      return true;
    default: return false;
  }
}
