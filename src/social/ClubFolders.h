// The folders of the social panel's trees. A name-rows folder draws one row of text per entry
// of its data below its caption, only inside the tree's view, and picks the row under a
// pressed button as the tree's pick (of the folder's pick kind). The guild tree: the summary
// folder (no caption) with the friendly and hostile guilds, the applicants and one folder per
// guild group; the scripted diplomacy, message, announcement, participation and help folders;
// and the party folder. Every folder reads the data each frame, so it shows what the models
// hold now.
#pragma once

#include <cstdint>
#include <string>

#include "ui/CtrlFolderR.h"

// What a tree folder tells the root window when it opens (the folder's tab in the first word).
inline constexpr int kFolderOpened = 3613;

class CNameRowsFolder : public CCtrlFolderR {
 public:
  static constexpr int kNoPick = -1;
  // The caption button's types (closed, then open). Not 252: the open caption would be type
  // 253, the guild header's "create a group" button.
  static constexpr int kCaptionSkin = 1832;
  static constexpr int kScriptCaptionSkin = 139;

  FolderHeadExtent GetHeadExtent() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;

  // The row at a folder-relative height, or -1.
  int RowAt(int y) const;
  virtual int RowCount() const = 0;
  virtual std::string RowText(int row) const = 0;
  // Whether the tree's pick still names a row of this folder as it now stands: a pick whose
  // row went or changed its text is stale.
  bool IsPickCurrent(const FolderPick& pick) const;
  // Picks a row as a pressed button over it does.
  void PickRow(int row);

 protected:
  // The pick kind of the rows; kNoPick for rows that cannot be picked.
  virtual int PickKind() const = 0;
  virtual DWORD RowColour(int row) const;
  virtual void RowIds(int, DWORD ids[2]) const { ids[0] = ids[1] = 0; }
  // Drawn after a row's text (the friend rows' marks).
  virtual void DrawRowExtras(int, int) {}
  // Measures a row's width (the default: six pixels a byte).
  virtual int RowWidth(const std::string& text) const;
  bool RowsShown() const;
  int RowsTop() const;
  bool IsPickedRow(int row) const;
};

// The summary of the own guild and, below it, the guild's tree.
class CFolderGuildQ : public CNameRowsFolder {
  DECLARE_TAGCLASS(CFolderGuildQ);

 public:
  void OnFolderCreated() override { InitGuild(); }
  void OnOpenFolder() override;
  void InitGuild();
  int RowCount() const override;
  std::string RowText(int row) const override;

 protected:
  int PickKind() const override { return kNoPick; }
};

// The members of one guild group (the folder's text).
class CFolderTeamQ : public CNameRowsFolder {
  DECLARE_TAGCLASS(CFolderTeamQ);

 public:
  CFolderTeamQ();
  void OnFolderCreated() override;
  int RowCount() const override;
  std::string RowText(int row) const override;

 protected:
  int PickKind() const override { return 0; }
  DWORD RowColour(int row) const override;
};

// The friendly (kind 1) or hostile (kind 2) guilds.
class CFolderAllyQ : public CNameRowsFolder {
  DECLARE_TAGCLASS(CFolderAllyQ);

 public:
  explicit CFolderAllyQ(int kind = 1) : m_nKind(kind) {}
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t kind);
  void OnFolderCreated() override;
  int RowCount() const override;
  std::string RowText(int row) const override;
  int GetKind() const { return m_nKind; }

 protected:
  int PickKind() const override { return m_nKind; }

 private:
  int m_nKind;
};

// The applicants of the own guild.
class CFolderProposerQ : public CNameRowsFolder {
  DECLARE_TAGCLASS(CFolderProposerQ);

 public:
  CFolderProposerQ();
  int RowCount() const override;
  std::string RowText(int row) const override;

 protected:
  int PickKind() const override { return m_nPickKind; }

 private:
  int m_nPickKind = 7;
};

// Scripted folders: the two relation folders; the leader's announcement entry; the
// announcement caption; the participation switch; the help entry.
class CFolderGDiplomacyQ : public CCtrlFolderR {
  DECLARE_TAGCLASS(CFolderGDiplomacyQ);

 public:
  void OnFolderCreated() override;
  void OnOpenFolder() override;
};

class CFolderGMessageQ : public CCtrlFolderR {
  DECLARE_TAGCLASS(CFolderGMessageQ);

 public:
  void OnFolderCreated() override;
  void OnOpenFolder() override;
};

class CFolderGMsgEditQ : public CCtrlFolderR {
  DECLARE_TAGCLASS(CFolderGMsgEditQ);

 public:
  void OnFolderCreated() override;
};

class CFolderEnableQ : public CCtrlFolderR {
  DECLARE_TAGCLASS(CFolderEnableQ);

 public:
  void OnFolderCreated() override;
  void OnDraw() override;
};

class CFolderElf : public CCtrlFolderR {
  DECLARE_TAGCLASS(CFolderElf);

 public:
  void OnOpenFolder() override;
};

// The members of the own party.
class CFolderGroupQ : public CNameRowsFolder {
  DECLARE_TAGCLASS(CFolderGroupQ);

 public:
  void OnOpenFolder() override;
  int RowCount() const override;
  std::string RowText(int row) const override;
  // The colour of a member's state: 1 text type 5, 2 text type 8, any other text type 6.
  static DWORD ParseColor(int state);

 protected:
  int PickKind() const override { return 5; }
  DWORD RowColour(int row) const override;
};

// Creates a folder under a parent folder with a caption; silently opened when asked. False
// (and the folder deleted) when it could not be created.
bool AddClubFolder(CCtrlFolderR* parent, CCtrlFolderR* folder, const char* caption, int skin, bool open);
