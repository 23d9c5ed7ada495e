/*
 * Implements three header items of the social panel. The party item reads the team list on every
 * draw, stores the resulting status and sets its buttons and leave tip from it; a later click acts
 * on that stored status. Its member folder is built once, at creation. The help item turns a click
 * into a request for the help elf or an alert, and the message board item is only a header that
 * cannot be opened.
 */
#include "social/ClubPartyItems.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TeamList.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "social/ClubFolders.h"
#include "social/ClubGuildItem.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/richtext/RichTextServices.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS_PARAM(CClubGroupItem, CClubGuildItem)
IMPLEMENT_TAGCLASS_PARAM(CElfItem, CCtrlSingleItem)
IMPLEMENT_TAGCLASS_PARAM(CClubMsgItem, CClubPartnerItem)

namespace {

constexpr int kPartyLockBit = 2;

template <typename Item>
CCtrlBaseTag* MakeOfKind(std::uintptr_t kind) {
  // Yields null when memory runs out instead of throwing, so the caller must test the result. Item
  // needs a constructor that takes the kind.
  return new (std::nothrow) Item(static_cast<int>(kind));
}

}  // namespace

// ---- Party ------------------------------------------------------------------------------------------

CCtrlBaseTag* CClubGroupItem::CreateWithParam(std::uintptr_t kind) { return MakeOfKind<CClubGroupItem>(kind); }

// Missing game data counts as no party. The leader mark alone is not enough: the marked member
// must also carry the own name, otherwise the result is plain member.
int CClubGroupItem::CurrentStatus() {
  if (g_pGameData == nullptr || g_pGameData->m_teamList.IsEmpty()) return kNoParty;
  const std::string own = OwnText(0);
  for (const TeamMemberRecord& member : g_pGameData->m_teamList.Members())
    if (member.role == 1 && TeamMemberName(member) == own) return kLeader;
  return kMember;
}

const char* CClubGroupItem::LeaveTip(int status) { return status == kLeader ? "解散队伍" : "离开队伍"; }

void CClubGroupItem::OnCreate() {
  TRACE_SCOPE("CClubGroupItem::OnCreate");
  SetMainBT(0, 250, 32, "点击选中人物名组队");
  // Only a leader is recorded here; a plain member gets the right status with the first OnDraw.
  SetStatus(CurrentStatus() == kLeader ? kLeader : kNoParty);
  SetMainBT(1, 251, 32, LeaveTip(GetStatus()));
  SetMainBT(2, 257, kPartyLockBit, "开关允许组队");
  SetRoot(GetShortBand());
  // Without a root there is nothing to hang the folder on, so m_pFolder stays null.
  if (GetRoot() == nullptr) return;
  auto* folder = new CFolderGroupQ();
  folder->SetSwitchless(true);
  // The folder is kept only if it was created; otherwise it is deleted here, so m_pFolder is null
  // or points to a created folder.
  if (folder->Create(GetRoot(), "", CNameRowsFolder::kCaptionSkin)) m_pFolder = folder;
  else delete folder;
}

void CClubGroupItem::OnDraw() {
  const int status = CurrentStatus();
  SetStatus(status);
  // Indexed by status, so the order must follow the enum: 5 without a party, 2 for a member, 3 for
  // a leader.
  static constexpr int kMasks[] = {5, 2, 3};
  UpdateButtonMask(kMasks[status]);
  // The tip follows the status: a member who became leader dismisses the party with it.
  if (CCtrlButtonS* leave = GetMainBT(1)) leave->SetTips(LeaveTip(status));
}

bool CClubGroupItem::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClubGroupItem::Msg");
  if (code == kNtClicked && second == CtrlParam(GetMainBT(0))) {
    RootWndMsg(kCmdNameList, 0, 3);
    return true;
  }
  if (code == kNtClicked && second == CtrlParam(GetMainBT(1))) {
    if (g_pGameControl == nullptr) return true;
    // A member's click sends two lock requests for the party bit, first 0 and then 1, while a
    // leader's sends a group deletion under the own name. Without a party the click is swallowed
    // and nothing is sent.
    if (GetStatus() == kMember) {
      g_pGameControl->SEND_Lock(0, kPartyLockBit);
      g_pGameControl->SEND_Lock(1, kPartyLockBit);
    } else if (GetStatus() == kLeader) {
      g_pGameControl->SEND_Group_Delete(OwnText(0).c_str());
    }
    return true;
  }
  return CCtrlSingleItem::Msg(code, first, second);
}

// ---- Help entry and message board ------------------------------------------------------------------

CElfItem::CElfItem(int kind) : CCtrlSingleItem(kind) {
  SetSkin(kSkin);
  SetListLayout();
  SetOpenable(false);
}

CCtrlBaseTag* CElfItem::CreateWithParam(std::uintptr_t kind) { return MakeOfKind<CElfItem>(kind); }

bool CElfItem::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CElfItem::OnLeftButtonUp");
  // The base handles the click first, and its result is returned whichever way the help request
  // goes.
  const bool handled = CCtrlSingleItem::OnLeftButtonUp(x, y);
  const auto& available = RichServices().helpServiceAvailable;
  // The hook may be unset, so it is tested before it is called; an unset hook counts as
  // unavailable and brings up the alert.
  if (available && available()) {
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kHelpElfCommand, 1, 0, nullptr);
  } else {
    PopAlert("zu帮助调整中,暂不开放");
  }
  return handled;
}

CClubMsgItem::CClubMsgItem(int kind) : CCtrlSingleItem(kind) {
  SetOpenable(false);
  SetTips("消息留言（未开放）");
}

CCtrlBaseTag* CClubMsgItem::CreateWithParam(std::uintptr_t kind) { return MakeOfKind<CClubMsgItem>(kind); }

// Replaces the base's opening step without calling it.
void CClubMsgItem::OnOpenItem() { AdjustMainBT(1); }

