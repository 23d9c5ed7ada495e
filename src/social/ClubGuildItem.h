// The guild club of the social panel. Its status follows the own guild every frame (0 no
// guild, 1 member, 2 leader) and chooses the header buttons; opening builds the guild tree
// and the guild-functions button (and, for the leader, the group button). The header buttons,
// the tree's menus and the confirmation boxes end in guild requests (883 with a sub-code),
// the participation switch (1019), a party invitation or a friend request.
#pragma once

#include <map>
#include <string>

#include "platform/Types.h"
#include "ui/CtrlClubItem.h"

class CFolderGuildQ;
class CNameRowsFolder;
struct FolderPick;

// A line of a context menu: command, parameter, target and text.
struct ClubMenuLine {
  int command;
  int value;
  void* target;
  const char* text;
};
// Publishes a menu of lines and asks the root window to open it at the mouse.
void PopClubMenu(const ClubMenuLine* lines, int count, CControl* owner);

class CClubGuildItem : public CCtrlSingleItem {
  DECLARE_TAGCLASS(CClubGuildItem);

 public:
  enum Status : int { kNoGuild = 0, kMember = 1, kLeader = 2 };
  enum Command : int {
    kGuildChanged = 3585,
    kLeaveConfirmed = 3587,
    kMoveToGroup = 3588,
    kCreateGroup = 3589,
    kRenameGroup = 3590,
    kDeleteGroup = 3591,
    kGroupCaptionMenu = 3592,
    kMemberMenu = 3593,
    kFriendlyMenu = 3594,
    kHostileMenu = 3595,
    kApplicantMenu = 3596,
    kAddFriendly = 3597,
    kEndFriendly = 3598,
    kAddHostile = 3599,
    kEndHostile = 3600,
    kAcceptApplicant = 3601,
    kRefuseApplicant = 3602,
    kReadReason = 3603,
    kEditNotice = 3604,
    kRemovedFromGuild = 3605,
    kBefriendMember = 3606,
    kInviteMember = 3607,
    kExpelMember = 3608,
    kSwitchParticipation = 3614,
  };
  static constexpr int kFunctionsButton = 778;
  static constexpr int kGroupButton = 794;
  static constexpr int kFunctionsWindow = 4447;

  explicit CClubGuildItem(int kind = kTagKind);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnOpenItem() override;

  void ClearChilds();
  void UpdateButton();
  // The status of the own guild now (0, 1 or 2).
  static int CurrentStatus();

  CFolderGuildQ* GetGuildFolder() const { return m_pGuildFolder; }
  CCtrlButtonS* GetFunctionsButton() const { return m_pFunctions; }
  CCtrlButtonS* GetGroupButton() const { return m_pGroup; }
  const std::map<BYTE, std::string>& GetGroupMenu() const { return m_groupMenu; }

 private:
  bool OnClicked(LPARAM sender);
  bool OnCommand(int code, WPARAM first, LPARAM second);
  void OnLeaveButton();
  void RebuildTree();
  void PopGroupMenu();
  void SendGuild(WORD subCode, WORD second, WORD third, const std::string& body);
  // The tree's current pick of a kind when it still names a row; false otherwise.
  bool TakePick(int kind, FolderPick& pick) const;
  void ClearPick();
  // The caption button a command names, when it is still part of this item.
  CControl* CaptionOf(LPARAM second) const;

  CFolderGuildQ* m_pGuildFolder = nullptr;
  CCtrlButtonS* m_pFunctions = nullptr;
  CCtrlButtonS* m_pGroup = nullptr;
  std::map<BYTE, std::string> m_groupMenu;
};
