// The chat pane of the game screen: seven channel tabs over the lines of the chat manager's
// current view. It keeps no lines itself: lines, views, selection, unread marks and options
// live in CTalkMgr. The pane switches and mutes tabs, scrolls, collapses to one line, is
// resized by dragging its top bar, selects text and copies it (Ctrl+C), and turns a click on
// a speaker's name into a private message to that speaker.
#pragma once

#include <cstdint>
#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CTalkMgr;
class CTalkMsg;
struct TalkLine;

class CMessageWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMessageWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kTabCount = 7;
  static constexpr int kNoAnimation = 7;
  static constexpr int kSkinNarrow = 85;  // the 800-wide screen
  static constexpr int kSkinWide = 84;
  static constexpr int kCmdMenu = 822;
  static constexpr int kCmdSelectTab = 1310;
  static constexpr int kCmdPanelTab = 2052;
  static constexpr int kCmdWhisper = 2055;
  static constexpr int kTopLimit = 20;

  // The variant of an 800-wide screen is the registry's default.
  explicit CMessageWndS(bool narrow = true);
  ~CMessageWndS() override;
  // Built by the root with the screen width (0: the 800-wide variant).
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t screenWidth);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  void OnDraw() override;
  void Draw() override;

  void UpdateScroll();
  // Copies the selection of the current view; false when there is nothing to copy.
  bool CopyToClipboard();
  // The text CopyToClipboard puts on the clipboard (empty when nothing is selected).
  std::string SelectedText() const;

  int GetCurrentTab() const { return m_nCurTab; }
  int GetVisibleLines() const { return m_nVisibleLines; }
  int GetViewHeight() const { return m_nViewHeight; }
  int GetFirstLine() const { return m_nFirstLine; }
  int GetHoveredLine() const { return m_nHoveredLine; }
  int GetAnimatedTab() const { return m_nAnimatedTab; }
  int GetTopBarHeight() const { return m_nTopBarHeight; }
  bool IsResizing() const { return m_bResizing != 0; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlButtonS* GetMenuButton() const { return m_pMenuButton; }
  // The left edge of tab i in window coordinates.
  int TabLeft(int tab) const { return m_nTabsX + tab * m_nTabPitch; }
  // The top of the line slot i (0 the slot under the top bar) in window coordinates.
  int SlotTop(int slot) const { return m_nTopBarHeight + slot * m_nLineHeight; }

 private:
  struct Pick {
    int line = -1;
    int byte = -1;
    int pixel = 0;
  };

  CTalkMsg* View() const;
  const TalkLine* Line(int index) const;
  void SelectTab(int tab);
  void ToggleMute(int tab);
  void OpenMenu();
  // In the top bar between the tabs and the menu button: the strip that resizes the pane.
  bool InResizeStrip(int x, int y) const;
  void ResizeTo(int y);
  void PlaceAtHome();
  Pick PickLine(int x, bool snap) const;
  void NameClick();
  int ShownLine(int slot, int count) const;
  void DrawTrack();
  void DrawChannelIcon(int type, int centreX, int textY, int clipTop);
  void DrawLine(const TalkLine& line, int index, int slotBottom);
  void DrawTabPictures();

  CCtrlRadioGroup* m_pTabs = nullptr;
  ITexture* m_pTrack[3] = {};
  int m_nViewHeight = 72;
  int m_nVisibleLines = 4;
  int m_nFirstLine = 0;
  int m_nLineHeight = 18;
  int m_nCurTab = 0;
  CCtrlButtonS* m_pMenuButton = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nTabsX;
  int m_nTabsY;
  int m_nTabPitch = 60;
  int m_nTopBarHeight = 30;
  int m_nTextMargin = 12;
  int m_nHomeX;
  int m_nBottomMargin;
  BYTE m_bResizing = 0;
  BYTE m_bNarrow;
  int m_nLastCount = 0;
  int m_nHoveredLine = -1;
  int m_nIconColumn = 16;
  ITexture* m_pTabPictures[6] = {};
  int m_nAnimatedTab = kNoAnimation;
  DWORD m_dwAnimationTick = 0;
  BYTE m_bSelecting = 0;
  BYTE m_bClicked = 0;
  int m_nPressX = 0;
  int m_nPressY = 0;
};
