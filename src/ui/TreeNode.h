// The nodes of the task-trace and activity-trace trees. They are plain objects, not controls:
// each lays itself out in rows of 18 pixels, draws itself through the renderer and the font
// cache, answers hit tests and reports clicks to its owner as flags. A node of row r is drawn
// with its top at y origin + (r - first visible row + 1) x 18; its hit box spans x + 1 to
// x + width and row x 18 + 1 to row x 18 + height. One node of all trees is the hover node and
// one the selected node; a node that goes clears either reference to it.
//
// A folder has a switch, a caption and children, which it lays out below its caption row,
// indented by the switch, while it is open. Its body text becomes one item per line; an item
// cuts its line into pieces at "<" and ">", and a piece in angle brackets is a task element
// ("Npc", "Monster", "Location" or "Text" with a "Name" and a "Color") that shows its name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class CTreeNode {
 public:
  static constexpr int kRowHeight = 18;
  // Activation flags: the tree's layout changed; an icon was pressed.
  static constexpr WORD kLayoutChanged = 1;
  static constexpr WORD kIconPressed = 2;
  static constexpr DWORD kHoverOutline = 0xFFFFFF00;

  CTreeNode() = default;
  CTreeNode(const CTreeNode&) = delete;
  CTreeNode& operator=(const CTreeNode&) = delete;
  virtual ~CTreeNode();

  virtual void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) = 0;
  virtual WORD Activate() { return 0; }
  virtual void OnHoverEnter(CTreeNode*) {}
  virtual void OnHoverLeave(CTreeNode*) {}
  virtual void OnSelect(CTreeNode*) {}
  virtual void OnUnselect(CTreeNode*) {}
  // The node at a tree point, or null; a plain node answers itself inside its hit box.
  virtual CTreeNode* HitTest(int x, int y);
  // The outline of the hover node (nothing for any other node).
  virtual void DrawHover(int xOrigin, int yOrigin, int firstRow);
  virtual void Layout(int x, int row);

  static void SetHover(CTreeNode* node);
  static void SetSelected(CTreeNode* node);
  static CTreeNode* GetHover();
  static CTreeNode* GetSelected();

  bool IsRowVisible(int firstRow, int rowCount) const { return firstRow <= m_nRow && m_nRow < firstRow + rowCount; }
  // The top of the node's row on the screen.
  int RowTop(int yOrigin, int firstRow) const { return yOrigin + (m_nRow - firstRow + 1) * kRowHeight; }
  bool IsInHitBox(int x, int y) const;

  int m_nX = 0;
  int m_nRow = 0;
  int m_nRows = 1;
  std::string m_strText;
  int m_nWidth = 0;
  int m_nHeight = kRowHeight;

 protected:
  // A package-3 icon centred in the node's box.
  void DrawIcon(int xOrigin, int yOrigin, int firstRow, int number) const;
};

// The open/close switch of a folder: 20 x 18, one row.
class CTreeSwitchNode : public CTreeNode {
 public:
  static constexpr int kWidth = 20;
  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
  WORD Activate() override;
  void Layout(int x, int row) override;

  BYTE m_bOpen = 1;
};

// A pressable icon: 20 x 18, one row.
class CTreeIconNode : public CTreeNode {
 public:
  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
  WORD Activate() override { return kIconPressed; }
  void Layout(int x, int row) override;
};

class CTreeTextNode : public CTreeNode {
 public:
  enum Kind : int { kPlain = 0, kCaption = 2, kNpc = 3, kMonster = 4, kLocation = 5 };

  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
  // NPC and monster links walk to their name.
  WORD Activate() override;
  void Layout(int x, int row) override;
  // A piece: plain text, or a task element in angle brackets (an empty piece changes nothing).
  void SetText(const std::string& piece);

  DWORD m_dwColour = 0xFFFFFFFF;
  int m_nFont = 1;
  BYTE m_bLink = 0;
  int m_nKind = kPlain;
};

// One line of a body: its pieces side by side on one row.
class CTextTreeItem : public CTreeNode {
 public:
  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
  CTreeNode* HitTest(int x, int y) override;
  void Layout(int x, int row) override;
  void SetText(const std::string& line);
  const std::vector<std::unique_ptr<CTreeTextNode>>& GetPieces() const { return m_pieces; }

 private:
  std::vector<std::unique_ptr<CTreeTextNode>> m_pieces;
};

class CTreeFolderNode : public CTreeNode {
 public:
  static constexpr DWORD kCaptionColour = 0xFF00FFFF;

  void Layout(int x, int row) override;
  CTreeNode* HitTest(int x, int y) override;
  // The body: one item per line (a final line feed ends the last line); the same text again
  // changes nothing. Hover and selection stay with the item at the same position.
  void SetText(const std::string& text);
  void SetTitleAndText(const std::string& caption, const std::string& text);
  // The caption in a colour of the caller's (for the trace panels' own folders).
  void SetCaption(const std::string& caption, DWORD colour);
  // Appends an owned child.
  CTreeNode* AddChild(std::unique_ptr<CTreeNode> child);
  void ClearChildren() { m_children.clear(); }
  bool IsOpen() const { return m_switch.m_bOpen != 0; }

  const CTreeSwitchNode& GetSwitch() const { return m_switch; }
  CTreeSwitchNode& GetSwitch() { return m_switch; }
  const CTreeTextNode& GetCaption() const { return m_caption; }
  const std::vector<std::unique_ptr<CTreeNode>>& GetChildren() const { return m_children; }
  std::vector<std::unique_ptr<CTreeNode>>& Children() { return m_children; }

 protected:
  void DrawFolder(int xOrigin, int yOrigin, int firstRow, int rowCount);

  CTreeSwitchNode m_switch;
  CTreeTextNode m_caption;
  std::vector<std::unique_ptr<CTreeNode>> m_children;
};

class CTreeFolder : public CTreeFolderNode {
 public:
  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
};

// A folder with a second caption right of the first.
class CTreeNoteFolder : public CTreeFolder {
 public:
  static constexpr int kNoteGap = 20;
  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
  CTreeNode* HitTest(int x, int y) override;
  void Layout(int x, int row) override;
  void SetTexts(const std::string& caption, const std::string& note, const std::string& text);
  const CTreeTextNode& GetNote() const { return m_note; }

 private:
  CTreeTextNode m_note;
};
