// Windows in which the player collects or picks other players' names and sends one request
// with them: the invitation list (guild, friendship, party or engagement: players clicked in
// the world or typed), the wedding guest list, and the pickers of a player standing near the
// own character (trade, a guild's leader, a challenge target, or no action).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CCtrlLockButtonS;
class CSimpleCharacter;

// One row of the lists: a character of the current map.
struct NameListEntry {
  static constexpr std::size_t kNameBytes = 16;
  DWORD id = 0;
  char name[kNameBytes] = {};  // NUL-terminated; a name of 16 bytes or more stays empty
  DWORD status = 0;

  static NameListEntry Of(DWORD id, const std::string& name, DWORD status);
};

// Whether a character may be listed: it exists, is a player and is not masked.
bool IsListablePlayer(const CSimpleCharacter* character);
// The names joined with a separator; empty names are left out.
std::string JoinNames(const std::vector<std::string>& names, const std::string& separator);

class CNameListWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CNameListWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  enum Kind : int { kGuild = 1, kFriend = 2, kTeam = 3, kEngage = 4 };
  static constexpr int kCommand = 820;
  static constexpr int kClose = 5;
  static constexpr int kUnlimited = -1;
  static constexpr int kRowsShown = 10;
  static constexpr int kRowPitch = 16;
  static constexpr int kRowWidth = 125;
  static constexpr int kRowHeight = 12;
  static constexpr POINT kListTop{38, 116};

  explicit CNameListWndQ(int kind = 0);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // The capacity of a kind: 10, 10, 9, unlimited, else 1.
  static int Capacity(int kind);
  // Adds a character of the map by id; false when it was refused.
  bool AddCharacter(DWORD id);
  void DeleteSelected();
  void Select(int row);
  // Sends the kind's request with every name and closes.
  void Confirm();
  // The kind's request with a joined body; nothing for an empty one.
  void SendString(const std::string& body) const;
  void Query_Ilo() const;

  int GetKind() const { return m_nKind; }
  int GetSelected() const { return m_nSelected; }
  const std::vector<NameListEntry>& GetEntries() const { return m_entries; }
  CCtrlButtonS* GetConfirmButton() const { return m_pConfirm; }
  CCtrlButtonS* GetDeleteButton() const { return m_pDelete; }
  CCtrlButtonS* GetMessengerButton() const { return m_pMessenger; }
  CCtrlEdit* GetNameEdit() const { return m_pEdit; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }

 private:
  void UpdateMessengerButton();

  int m_nKind;
  std::vector<NameListEntry> m_entries;
  int m_nSelected = -1;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pDelete = nullptr;
  CCtrlButtonS* m_pMessenger = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
};

class CTypeinNameWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTypeinNameWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 912;
  static constexpr int kGuests = 10;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // An edit's text changed: a text another edit shows empties it; else its name takes it.
  void OnEditChanged(int row);
  // Sends the non-empty names, NUL between them, to the dialogue's NPC and closes.
  void Confirm();
  const std::array<std::string, kGuests>& GetNames() const { return m_names; }
  CCtrlEdit* GetEdit(int row) const { return m_edits[static_cast<std::size_t>(row)]; }
  CCtrlButtonS* GetConfirmButton() const { return m_pConfirm; }

 private:
  std::array<std::string, kGuests> m_names;
  std::array<CCtrlEdit*, kGuests> m_edits{};
  int m_nFirst = 0;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
};

// The nearby-player picker; its action is a trade request.
class CNameListWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CNameListWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 6;
  static constexpr int kLineHeight = 16;

  explicit CNameListWndS(int mode = 0);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);

  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  virtual bool IsSelectable() const;
  virtual bool IsValidName(const CSimpleCharacter* character) const;
  virtual void OnOk();

  // The listed row at a window point, or -1.
  int RowAt(int x, int y) const;
  void Query_Ilo() const;
  const std::vector<NameListEntry>& GetEntries() const { return m_entries; }
  DWORD GetSelectedId() const { return m_dwSelected; }
  void SelectRow(int row);
  CCtrlButtonS* GetConfirmButton() const { return m_pConfirm; }
  CCtrlButtonS* GetMessengerButton() const { return m_pMessenger; }
  CCtrlLockButtonS* GetLockButton() const { return m_pLock; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  int GetMode() const { return m_nMode; }

 protected:
  struct Layout {
    RECT list;
    POINT close;
    POINT switchButton;  // x < 0: none
    POINT confirm;
    POINT scroll;
    int scrollHeight;
    bool lockAndMessenger;
  };
  virtual const Layout& GetLayout() const;
  virtual int CloseCommand() const { return 828; }
  // The selected character of the map, or null.
  CSimpleCharacter* SelectedCharacter() const;
  void CloseSelf() const;

  int m_nMode;

 private:
  void FillNearby();
  void UpdateMessengerButton();
  int VisibleRows() const;

  std::vector<NameListEntry> m_entries;
  DWORD m_dwSelected = 0;
  int m_nFirst = 0;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlLockButtonS* m_pLock = nullptr;
  CCtrlButtonS* m_pMessenger = nullptr;
};

// The picker of a guild's leader: relation proposals (modes 1, 2) and a join request (3).
class CLeaderListWnd : public CNameListWndS {
  DECLARE_TAGCLASS(CLeaderListWnd);
  DECLARE_WINDOWS_STATE();

 public:
  explicit CLeaderListWnd(int mode = 0) : CNameListWndS(mode) {}
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);
  void OnCreate() override;
  bool IsSelectable() const override { return true; }
  bool IsValidName(const CSimpleCharacter* character) const override;
  void OnOk() override;

 protected:
  const Layout& GetLayout() const override;
  int CloseCommand() const override { return 830; }
};

// The picker of a challenge target.
class CMiscSelPlyWnd : public CNameListWndS {
  DECLARE_TAGCLASS(CMiscSelPlyWnd);
  DECLARE_WINDOWS_STATE();

 public:
  explicit CMiscSelPlyWnd(int mode = 0) : CNameListWndS(mode) {}
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);
  void OnDraw() override;
  bool IsSelectable() const override { return true; }
  void OnOk() override;

 protected:
  const Layout& GetLayout() const override;
  int CloseCommand() const override { return 907; }
};

// The nearby list without an action.
class CSelServerNameWnd : public CNameListWndS {
  DECLARE_TAGCLASS(CSelServerNameWnd);
  DECLARE_WINDOWS_STATE();

 public:
  explicit CSelServerNameWnd(int mode = 0) : CNameListWndS(mode) {}
  bool IsSelectable() const override { return true; }
  void OnOk() override {}
};
