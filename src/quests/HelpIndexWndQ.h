// The small help index: a registered window that nothing in the game opens on its own. In the
// index mode it lists help topics at the left edge, one of which opens the help browser; in the
// notice mode it shows the shared text in a read-only box with a scroll bar and one entry that
// stops the tutorial from coming back. Entries light up under the pointer when they carry a
// command, and a click strictly inside one sends its command to the root window.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlMultiEdit;
class CCtrlScroll;

struct HelpIndexEntry {
  std::string text;
  int command = 0;  // 0: a topic without a command
  int param1 = 0;
  int param2 = 0;
  int left = 0;
  int top = 0;
  int right = 0;   // left + 6 pixels a byte
  int bottom = 0;  // top + 12
};

class CHelpIndexWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CHelpIndexWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 38;
  enum Mode : int { kIndexMode = 1, kNoticeMode = 2 };
  static constexpr DWORD kPressedColour = 0xFFFF0000;
  static constexpr DWORD kHoverColour = 0xFFFF00FF;
  static constexpr DWORD kTextColour = 0xFFFFFFFF;

  // The mode the window builds its entries for; set before it is created.
  void SetMode(int mode) { m_nMode = mode; }
  int GetMode() const { return m_nMode; }

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  void NewContent(const char* text, int command, int param1, int param2, int x, int y);
  // Sends the command of the entry that holds the window point strictly inside; false when no
  // entry with a command does.
  bool ClickContent(int x, int y);
  // The colour an entry is drawn in for the current pointer and button.
  DWORD EntryColour(const HelpIndexEntry& entry) const;

  const std::vector<HelpIndexEntry>& GetEntries() const { return m_entries; }
  CCtrlMultiEdit* GetTextBox() const { return m_pText; }
  CCtrlScroll* GetScrollBar() const { return m_pScroll; }

 private:
  void CreateNoticeText();

  int m_nMode = kIndexMode;
  std::vector<HelpIndexEntry> m_entries;
  int m_nPointerX = -1;
  int m_nPointerY = -1;
  bool m_bPressed = false;
  CCtrlMultiEdit* m_pText = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
};
