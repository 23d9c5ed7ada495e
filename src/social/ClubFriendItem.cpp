/*
 * Builds the tree of master and friend circles and turns what the player does in it into requests.
 * Opening the item fills the tree through UpdateFriend; its folders keep just a circle's name and
 * look the circle up again for each row query, so there is no copied list to keep in step.
 * Buttons, captions and menus come back as codes through Msg and OnCommand. The operations share
 * one state, the tree's current pick, which TakePick must check before use. The work then goes to
 * the messenger bridge when that is loaded, otherwise to the game server.
 */
#include "social/ClubFriendItem.h"

#include <cstdio>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/NameGroup.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "social/ClubFolders.h"
#include "social/ClubGuildItem.h"
#include "social/KeboVorel.h"
#include "social/NameCircles.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CFolderFriendQ, CCtrlFolderR)
IMPLEMENT_TAGCLASS(CFolderMasterQ, CFolderFriendQ)
IMPLEMENT_TAGCLASS_PARAM(CClubFriendItem, CCtrlSingleItem)

namespace {

constexpr int kWhisper = 2055;
// Result codes for the two circle boxes. They lie outside the item's own Command values, so
// OnCommand returns false for them.
enum CircleBox : int { kDeleteCircleBox = 1593, kRenameCircleBox = 1594 };
constexpr int kFriendCircles = 0;
constexpr int kMasterCircles = 1;
constexpr int kFriendPick = 4;
// Either of the two low flag bits gives a row the present colour. The top bit is separate and
// affects just the second mark.
constexpr DWORD kPresenceBits = 0x3;
constexpr DWORD kOnlineBit = 0x80000000u;
constexpr int kMarkPointerKind = -6;
constexpr int kMarkIconSize = 16;

// Null while the client data does not exist, so callers test the result before using it.
CNameGroup* Circles(int which) { return g_pClientData != nullptr ? &g_pClientData->m_nameGroups[which] : nullptr; }

// A null group, a null name and an unknown name all give null, which the folders treat as an empty
// circle.
CNameBase* FindCircle(int which, const char* name) {
  CNameGroup* circles = Circles(which);
  return circles != nullptr && name != nullptr ? circles->FindTeam(name) : nullptr;
}

// Adds the circle folders of one list under the root.
void AddCircleFolders(CCtrlFolderR* root, int which, bool open, const char* tip) {
  CNameGroup* circles = Circles(which);
  if (circles == nullptr) return;
  for (int i = 0; i < circles->GetTeamCount(); ++i) {
    const std::string& name = circles->GetTeam(i)->GetName();
    // The name is the folder's key for finding its circle, so a circle without one gets no folder.
    if (name.empty()) continue;
    CFolderFriendQ* folder = which == kMasterCircles ? new CFolderMasterQ() : new CFolderFriendQ();
    // A failed AddClubFolder has already deleted the folder, so the pointer must not be touched
    // after this.
    if (!AddClubFolder(root, folder, name.c_str(), CNameRowsFolder::kCaptionSkin, open)) continue;
    if (CCtrlButtonS* caption = folder->GetSwitch()) {
      // Changes what the button shows. Row lookups go by the folder's own m_strText, not by this
      // shown caption.
      caption->SetText(GetCircleCaption(name.c_str()));
      caption->SetTips(tip);
    }
  }
}

}  // namespace

// ---- Circle folders ------------------------------------------------------------------------------

CFolderFriendQ::CFolderFriendQ() {
  // These command numbers equal the item's kRowMenu and kMarksMenu (3623 and 3626), and
  // kCaptionCommand equals kCircleMenu (3622). The two sets must change together or the menus stop
  // opening.
  SetRightClickCommand(kRowCommand);
  SetClickCommand(0, kMarksCommand, 0, 0);
  // The height is chosen once, at construction. A bridge that loads later changes it when the tree
  // is next rebuilt.
  if (CClubFriendItem::MessengerActive()) SetRowHeight(kMessengerRowHeight);
}

// The row methods reach their data through this virtual call, so the master folder switches lists
// by overriding it alone.
CNameBase* CFolderFriendQ::FindTeam(const char* name) const { return FindCircle(kFriendCircles, name); }

void CFolderFriendQ::OnFolderCreated() {
  CCtrlButtonS* caption = GetSwitch();
  if (caption == nullptr) return;
  caption->m_bRightClick = 1;
  // The caption button travels as the command's parameter, and CircleOf finds the folder again
  // from it.
  caption->SetFunc(1, kCaptionCommand, 1, CtrlParam(caption));
}

void CFolderFriendQ::OnOpenFolder() { RootWndMsg(kFolderOpened, 3, CtrlParam(this)); }

// A circle that was renamed or removed since the folder was built is not found, and the folder
// then shows no rows.
int CFolderFriendQ::RowCount() const {
  const CNameBase* circle = FindTeam(m_strText.c_str());
  return circle != nullptr ? circle->GetMemberCount() : 0;
}

std::string CFolderFriendQ::RowText(int row) const {
  const CNameBase* circle = FindTeam(m_strText.c_str());
  // The row may come from a pick or a draw made against older data, so it is checked against the
  // current member count. A null display name also becomes an empty text.
  const char* name = circle != nullptr && row >= 0 && row < circle->GetMemberCount() ? circle->GetDisplayName(row) : nullptr;
  return name != nullptr ? name : "";
}

DWORD CFolderFriendQ::RowFlags(int row) const {
  const CNameBase* circle = FindTeam(m_strText.c_str());
  return circle != nullptr && row >= 0 && row < circle->GetMemberCount() ? circle->GetMemberFlags(row) : 0;
}

// Flags 0x80000001 masked with 0x3 give 1 and text type 0; 0x80000000 gives 0 and text type 8. The
// online bit by itself therefore does not change the colour.
DWORD CFolderFriendQ::RowColour(int row) const { return TextTypeColour((RowFlags(row) & kPresenceBits) != 0 ? 0 : 8); }

// Two zero words stand for no id. The double click tests for exactly that when it chooses the
// whisper's first parameter.
void CFolderFriendQ::RowIds(int row, DWORD ids[2]) const {
  const CNameBase* circle = FindTeam(m_strText.c_str());
  const NameMember* member = circle != nullptr ? circle->GetMember(row) : nullptr;
  ids[0] = member != nullptr ? member->idLow : 0;
  ids[1] = member != nullptr ? member->idHigh : 0;
}

int CFolderFriendQ::RowWidth(const std::string& text) const { return STRLEN(text.c_str(), 1); }

// The marks need both a friend folder and a loaded bridge. Since the hot spot is set during
// drawing, it follows the picked row as the row moves.
void CFolderFriendQ::DrawRowExtras(int row, int y) {
  if (m_bMarks == 0 || !CClubFriendItem::MessengerActive()) return;
  const DWORD flags = RowFlags(row);
  const bool presence = (flags & 0x2) != 0;
  const bool online = (flags & kOnlineBit) != 0;
  // Bit 1 decides whether the mark is drawn and bit 0 which icon: flags 2 give 3148 + 2 + 0 =
  // 3150, flags 3 give 3151. Flags 1 colour the row but draw no mark.
  if (presence) DrawTextureByNum(kIndent + kPresenceX, y, kPresenceIcon + 2 + static_cast<int>(flags & 1), 3, 0xFFFFFFFF);
  if (online) DrawTextureByNum(kIndent + kOnlineX, y, kOnlineIcon, 3, 0xFFFFFFFF);
  // The marks of the picked row are its hot spot.
  if (IsPickedRow(row) && (presence || online))
    SetClickRect(RECT{kIndent + kPresenceX, y, kIndent + kOnlineX + kMarkIconSize, y + GetRowHeight()});
}

bool CFolderFriendQ::OnMouseMove(int x, int y) {
  // The messenger identity of a row is shown only in friend folders while the bridge is active.
  if (m_bMarks == 0 || !CClubFriendItem::MessengerActive()) return CNameRowsFolder::OnMouseMove(x, y);
  const int row = RowAt(y);
  const CNameBase* circle = FindTeam(m_strText.c_str());
  const NameMember* member = circle != nullptr && row >= 0 ? circle->GetMember(row) : nullptr;
  // Needs flag bit 0, not the bit that draws the presence mark. Other rows keep the ordinary
  // pointer and leave the helper's identity unchanged.
  if (member != nullptr && (member->flags & 1) != 0) {
    if (m_pRootWnd != nullptr) m_pRootWnd->SetCursorKind(kMarkPointerKind, this);
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.SetUid(member->second.c_str(), member->idLow, member->idHigh);
  }
  return CNameRowsFolder::OnMouseMove(x, y);
}

bool CFolderFriendQ::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CFolderFriendQ::OnLeftButtonDClick");
  const FolderPick pick = GetCurPick();
  // The pick belongs to the whole tree, so it can lie in another folder or be of another kind.
  // Those cases, and a bridge that is not loaded, take the plain double click.
  if (!CClubFriendItem::MessengerActive() || pick.folder != this || pick.kind != kFriendPick || g_pClientData == nullptr)
    return CNameRowsFolder::OnLeftButtonDClick(x, y);
  // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // Words {2, 1} become 0x100000002.
  g_KeboVorel.SetWhisperTarget(static_cast<std::uint64_t>(pick.words[1]) << 32 | pick.words[0]);
  // The whisper opens only if the talk manager takes the name. Its first parameter is 1 for a
  // friend with an id and 0 without; the double click counts as handled either way.
  if (g_pClientData->m_talkMgr.SetPrivateName(pick.text.c_str()))
    RootWndMsg(kWhisper, pick.words[0] != 0 || pick.words[1] != 0 ? 1 : 0, 0);
  return true;
}

// Master rows have no marks and no row menu; a double click whispers as on any picked name.
CFolderMasterQ::CFolderMasterQ() {
  // The friend constructor has already run and set up marks and the row menu, so both are switched
  // off afterwards.
  m_bMarks = 0;
  SetRightClickCommand(0);
}

CNameBase* CFolderMasterQ::FindTeam(const char* name) const { return FindCircle(kMasterCircles, name); }

// ---- The friends item ----------------------------------------------------------------------------

CClubFriendItem::CClubFriendItem(int kind) : CCtrlSingleItem(kind) { SetListLayout(); }

CCtrlBaseTag* CClubFriendItem::CreateWithParam(std::uintptr_t kind) {
  return new (std::nothrow) CClubFriendItem(static_cast<int>(kind));
}

bool CClubFriendItem::MessengerActive() { return g_KeboVorel.IsLoaded(); }

void CClubFriendItem::OnCreate() {
  TRACE_SCOPE("CClubFriendItem::OnCreate");
  if (MessengerActive()) g_KeboVorel.CheckInstall(false, true);
  SetMainBT(0, 250, 32, "点击选中人物名添加好友");
  SetMainBT(1, 251, 32, "删除好友");
  SetMainBT(2, 255, 6, "开关允许交友");
}

// The base call changes the open state, so the test after it sees the new one: the tree is built
// on opening and not on closing.
void CClubFriendItem::OnOpenItem() {
  CCtrlSingleItem::OnOpenItem();
  if (IsItemOpen()) UpdateFriend();
}

void CClubFriendItem::UpdateFriend() {
  TRACE_SCOPE("CClubFriendItem::UpdateFriend");
  // PopClubMenu sends this message with 1; the 0 here comes before SetRoot because circle menu
  // lines point at caption buttons of the tree being replaced.
  RootWndMsg(kNtPopupMenu, 0, 0);
  SetRoot(GetShortBand());
  if (GetRoot() == nullptr) return;
  AddCircleFolders(GetRoot(), kMasterCircles, false, "点一下可查看师徒名单");
  // Friend circles start open while the bridge is loaded; master circles, added above them, start
  // closed.
  AddCircleFolders(GetRoot(), kFriendCircles, MessengerActive(), "点一下可查看好友名单");
}

void CClubFriendItem::PopContextMenu() {
  TRACE_SCOPE("CClubFriendItem::PopContextMenu");
  CNameGroup* circles = Circles(kFriendCircles);
  if (circles == nullptr) return;
  std::vector<ClubMenuLine> lines;
  // The target pointer carries the circle's index, not an object. MoveToCircle gets it back as a
  // number and must not see it dereferenced.
  for (int i = 0; i < circles->GetTeamCount(); ++i)
    lines.push_back({kMoveToCircle, 1, reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)),
                     circles->GetTeam(i)->GetName().c_str()});
  CCtrlButtonS* remove = GetMainBT(1);
  // This line repeats the delete button's own click, so Msg handles both in one place. It is left
  // out while the button is disabled.
  if (remove != nullptr && remove->m_bEnable != 0) lines.push_back({kNtClicked, 0, remove, "删除"});
  PopClubMenu(lines.data(), static_cast<int>(lines.size()), this);
}

// The tree keeps its pick while the data below it changes, so kind, folder type and row are all
// checked again. The output is overwritten even when the result is false.
bool CClubFriendItem::TakePick(FolderPick& pick) const {
  if (GetRoot() == nullptr) return false;
  pick = GetRoot()->GetCurPick();
  const auto* folder = dynamic_cast<const CNameRowsFolder*>(pick.folder);
  return pick.kind == kFriendPick && folder != nullptr && folder->IsPickCurrent(pick);
}

void CClubFriendItem::ClearPick() {
  if (GetRoot() != nullptr) GetRoot()->SetCurPick(nullptr, -1, -1, nullptr, nullptr);
}

// The parameter is searched for among the item's descendants instead of being cast to a pointer,
// so a button lost in a rebuild gives null. A master folder also qualifies, as it derives from the
// friend folder.
CFolderFriendQ* CClubFriendItem::CircleOf(LPARAM caption) const {
  CControl* button = FindDescendant(caption);
  return button != nullptr ? dynamic_cast<CFolderFriendQ*>(button->m_pParent) : nullptr;
}

void CClubFriendItem::OnDeleteButton() {
  TRACE_SCOPE("CClubFriendItem::OnDeleteButton");
  FolderPick pick;
  if (!TakePick(pick)) return;
  // The bridge does its own prompting. On the game server's route the box answers with
  // kDeleteConfirmed, which takes the pick anew.
  if (MessengerActive()) {
    g_KeboVorel.PromptDelFriend();
    return;
  }
  char text[128];
  std::snprintf(text, sizeof text, "你真的要从好友中删除%s吗？", pick.text.c_str());
  g_MsgBoxMgr.PopSimpleComfirm(text, kDeleteConfirmed, 0, nullptr, false, 4, 5);
}

void CClubFriendItem::MoveToCircle(int index) {
  TRACE_SCOPE("CClubFriendItem::MoveToCircle");
  FolderPick pick;
  CNameGroup* circles = Circles(kFriendCircles);
  // The index was set when the menu was built and the list may have shrunk since, so it is checked
  // against the present count.
  if (!TakePick(pick) || circles == nullptr || index < 0 || index >= circles->GetTeamCount()) return;
  const std::string& target = circles->GetTeam(index)->GetName();
  const auto* folder = static_cast<const CCtrlFolderR*>(pick.folder);
  if (MessengerActive()) {
    g_KeboVorel.ContextMenu();
  } else if (g_pGameControl != nullptr && folder->GetText() != nullptr) {
    // Sends the friend, the circle he is in and the circle he goes to, in that order.
    g_pGameControl->SEND_ReTeam_Friend(pick.text.c_str(), folder->GetText(), target.c_str());
  }
  ClearPick();
}

// The two buttons are matched by their control before the command codes are tried. A click on
// button 2 is not matched and reaches the base class.
bool CClubFriendItem::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClubFriendItem::Msg");
  if (code == kNtClicked && second == CtrlParam(GetMainBT(0))) {
    if (MessengerActive()) g_KeboVorel.CheckInstall(true, false);
    RootWndMsg(kCmdNameList, 0, 2);
    return true;
  }
  if (code == kNtClicked && second == CtrlParam(GetMainBT(1))) {
    OnDeleteButton();
    return true;
  }
  if (OnCommand(code, first, second)) return true;
  return CCtrlSingleItem::Msg(code, first, second);
}

bool CClubFriendItem::OnCommand(int code, WPARAM, LPARAM second) {
  FolderPick pick;
  switch (code) {
    // A closed item has no tree to refresh; opening it builds a fresh one.
    case kRefresh:
      if (IsItemOpen()) UpdateFriend();
      return true;
    case kDeleteConfirmed:
      // The list can change while the box is open, so a pick that went stale drops the request.
      if (!TakePick(pick)) return true;
      if (!MessengerActive() && g_pGameControl != nullptr) g_pGameControl->SEND_Del_Friend(pick.text.c_str());
      ClearPick();
      return true;
    case kDeleteCircle:
    case kRenameCircle: {
      // The box and the request both name the circle by its shown caption: the answer carries
      // the caption button.
      CControl* caption = CircleOf(second) != nullptr ? FindDescendant(second) : nullptr;
      if (caption == nullptr || caption->GetText() == nullptr) return true;
      char text[160];
      if (code == kDeleteCircle) {
        std::snprintf(text, sizeof text, "你真的要删除%s吗？", caption->GetText());
        g_MsgBoxMgr.PopSimpleComfirm(text, kDeleteCircleBox, 0, caption, false, 4, 5);
      } else {
        std::snprintf(text, sizeof text, "你要将%s改为...", caption->GetText());
        g_MsgBoxMgr.PopEditBox(text, kRenameCircleBox, 0, caption, false, 0, 0, 0, nullptr);
      }
      return true;
    }
    case kMoveToCircle: MoveToCircle(static_cast<int>(second)); return true;
    case kCircleMenu: {
      // Circles are edited through this menu only without the bridge, and only from a circle
      // folder's caption.
      if (MessengerActive() || CircleOf(second) == nullptr) return true;
      void* caption = FindDescendant(second);
      const ClubMenuLine lines[] = {{kRenameCircle, 1, caption, "修改小组名"}, {kDeleteCircle, 1, caption, "删除小组"}};
      PopClubMenu(lines, 2, this);
      return true;
    }
    case kRowMenu:
    case kMarksMenu:
      // Row and marks share one answer: the bridge's menu when it is loaded, the game's own menu
      // otherwise.
      if (!TakePick(pick)) return true;
      if (MessengerActive()) {
        g_KeboVorel.ContextMenu();
      } else {
        PopContextMenu();
      }
      return true;
    case kMessengerChoice:
      if (TakePick(pick)) g_KeboVorel.ContextMenu();
      return true;
    default: return false;
  }
}
