// The collapsible folder of the toolkit's list trees. A root folder holds folders; each folder
// has an open/close switch button carrying its caption and holds rows (any controls) below it.
// The whole tree lays itself out every frame as it draws, grows to fit what is open, scrolls
// as one piece under the root's scroll bar within a view control, and keeps one picked entry
// for the whole tree. The friend, team, guild, message and hands-free lists derive from it and
// supply the rows, the head extent (what a folder shows in its head besides the switch) and
// the picking; a folder reports a left click in its click rectangle, a right click on its
// picked entry and a double click on a picked name to the root window.
#pragma once

#include <array>
#include <string>

#include "ui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlScroll;

// The entry picked in a tree: its folder, index and kind (-1 = none), two words and a text.
struct FolderPick {
  CControl* folder = nullptr;
  int index = 0;
  int kind = -1;
  DWORD words[2] = {};
  std::string text;
};

// What a folder shows in its head besides the switch: a and d add to the head's height, c is
// the head's width; b is the derived list's own.
struct FolderHeadExtent {
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
};

class CCtrlFolderR : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlFolderR);

 public:
  static constexpr int kIndent = 4;
  static constexpr int kRowHeight = 16;
  static constexpr int kSwitchStyle = 2;
  static constexpr int kPrivateTalkCommand = 2055;

  CCtrlFolderR();
  ~CCtrlFolderR() override;

  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  using CControlContainer::Create;
  // Switch skin 0 makes a root (its parent is the window that holds it); otherwise the parent
  // is a folder, whose tree the folder joins (at the end) and, unless switch-less, gets a switch button captioned with the caption.
  virtual bool Create(CControl* parent, const char* caption, int switchSkin);
  virtual FolderHeadExtent GetHeadExtent() { return {}; }
  virtual void OnOpenFolder() {}
  virtual void OnCloseFolder();
  virtual void OnFolderCreated() {}

  // Clicks the switch when its state differs from the wanted one.
  void SetOpen(bool open);
  bool IsOpen() const;
  void DisableSwitchSound();
  void EnableSwitchSound();
  FolderPick GetCurPick() const;
  // On the root: nothing changes when folder, index and kind are the current ones; the text
  // and the words are stored only when given.
  void SetCurPick(CControl* folder, int index, int kind, const char* text, const DWORD* words);

  void SetView(CControl* view) { m_pView = view; }
  CControl* GetView() const { return m_pView; }
  void SetScrollBar(CCtrlScroll* scroll) { m_pScroll = scroll; }
  void SetHomePos(int x, int y);
  void SetSwitchless(bool on) { m_bSwitchless = on ? 1 : 0; }
  void SetMargin(int margin) { m_nMargin = margin; }
  void SetRightClickCommand(int command) { m_nRightClickCommand = command; }
  void SetClickRect(const RECT& rect) { m_clickRect = rect; }
  // Index 0-2; any other index is ignored.
  void SetClickCommand(int index, int command, WPARAM first, LPARAM second);

  CCtrlFolderR* GetRootFolder() const { return m_pRoot; }
  CCtrlButtonS* GetSwitch() const { return m_pSwitch; }
  int GetLaidOutHeight() const { return m_nLaidOutHeight; }
  int GetScrollOffset() const { return m_nScrollOffset; }
  int GetRowHeight() const { return m_nRowHeight; }
  void SetRowHeight(int height) { m_nRowHeight = height; }
  // The five colours the list rows draw with (text types 0, 7, 8, 0 and 8 of the palette).
  static DWORD GetSharedColour(int index);

 private:
  struct ClickCommand {
    int command = 0;
    WPARAM first = 0;
    LPARAM second = 0;
  };

  bool IsRoot() const { return m_pRoot == this; }
  bool PickNamesThis() const;
  bool SwitchInView() const;
  void ScrollRoot();
  void SendToRoot(int command, WPARAM first, LPARAM second);

  CCtrlFolderR* m_pRoot = nullptr;
  CCtrlButtonS* m_pSwitch = nullptr;
  CControl* m_pView = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nIndent = kIndent;
  int m_nHomeX = 0;
  int m_nHomeY = 0;
  int m_nLaidOutHeight = 0;
  int m_nScrollOffset = 0;
  int m_nRowHeight = kRowHeight;
  FolderPick m_pick;
  int m_nRightClickCommand = 0;
  int m_nSavedSwitchSound = 0;
  BYTE m_bSwitchless = 0;
  int m_nMargin = 0;
  RECT m_clickRect{0, 0, 0, 0};
  std::array<ClickCommand, 3> m_clickCommands{};
};
