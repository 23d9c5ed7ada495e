// The friends club of the social panel: one folder per master-apprentice circle and per friend
// circle, named rows with presence colours (and, while the messenger bridge is loaded, its
// presence marks), and the friend operations: add by picking a name, delete, move to another
// circle, rename or delete a circle, whisper and the friend's menu. A friend the messenger
// knows (a messenger id) is handed to the bridge; every other friend goes to the game server.
#pragma once

#include <string>

#include "social/ClubFolders.h"
#include "ui/CtrlClubItem.h"

class CNameBase;

class CFolderFriendQ : public CNameRowsFolder {
  DECLARE_TAGCLASS(CFolderFriendQ);

 public:
  static constexpr int kRowCommand = 3623;
  static constexpr int kMarksCommand = 3626;
  static constexpr int kCaptionCommand = 3622;
  static constexpr int kMessengerRowHeight = 18;
  static constexpr int kPresenceIcon = 3148;
  static constexpr int kOnlineIcon = 3152;
  static constexpr int kPresenceX = 110;
  static constexpr int kOnlineX = 128;

  CFolderFriendQ();
  // The circle of the folder's name.
  virtual CNameBase* FindTeam(const char* name) const;
  void OnFolderCreated() override;
  void OnOpenFolder() override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  int RowCount() const override;
  std::string RowText(int row) const override;
  DWORD RowFlags(int row) const;

 protected:
  int PickKind() const override { return 4; }
  DWORD RowColour(int row) const override;
  void RowIds(int row, DWORD ids[2]) const override;
  int RowWidth(const std::string& text) const override;
  void DrawRowExtras(int row, int y) override;

  BYTE m_bMarks = 1;
};

class CFolderMasterQ : public CFolderFriendQ {
  DECLARE_TAGCLASS(CFolderMasterQ);

 public:
  CFolderMasterQ();
  CNameBase* FindTeam(const char* name) const override;
  // The friend folder's messenger whisper is not the master rows': they whisper as any name.
  bool OnLeftButtonDClick(int x, int y) override { return CNameRowsFolder::OnLeftButtonDClick(x, y); }
};

class CClubFriendItem : public CCtrlSingleItem {
  DECLARE_TAGCLASS(CClubFriendItem);

 public:
  enum Command : int {
    kRefresh = 3616,
    kDeleteConfirmed = 3617,
    kDeleteCircle = 3619,
    kRenameCircle = 3620,
    kMoveToCircle = 3621,
    kCircleMenu = 3622,
    kRowMenu = 3623,
    kMarksMenu = 3626,
    kMessengerChoice = 3628,
  };

  explicit CClubFriendItem(int kind = kTagKind);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);

  void OnCreate() override;
  void OnOpenItem() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void UpdateFriend();
  void PopContextMenu();
  // Whether the messenger bridge takes the friend operations (its library is loaded).
  static bool MessengerActive();

 private:
  bool OnCommand(int code, WPARAM first, LPARAM second);
  void OnDeleteButton();
  // The tree's kind-4 pick while it still names a row.
  bool TakePick(FolderPick& pick) const;
  void ClearPick();
  // The circle folder whose caption button a command names.
  CFolderFriendQ* CircleOf(LPARAM caption) const;
  void MoveToCircle(int index);
};
