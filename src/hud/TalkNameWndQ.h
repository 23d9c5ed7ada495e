// The pop-up list of names for private chat: page 0 the recent partners, page 1 the block list.
// Picking a recent name makes it the private-chat target; a right click blocks a recent name,
// or restores or deletes a blocked one. Every change of the block list goes to the server.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScroll;
class CNameHistory;

class CTalkNameWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTalkNameWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kRows = 10;
  static constexpr int kRowHeight = 14;
  static constexpr int kTop = 23;
  static constexpr int kCapacity = 50;
  static constexpr int kCmdList = 833;
  static constexpr int kCmdBlock = 1309;
  static constexpr int kCmdTarget = 2055;
  enum Page : int { kRecent = 0, kBlocked = 1 };

  CTalkNameWndQ();
  ~CTalkNameWndQ() override;

  // The pop-up takes no keyboard focus: the chat line keeps it (Enter, Escape and the arrows
  // reach the pop-up through the root), also while the pointer works the pop-up's rows, page
  // button and scroll bar.
  bool SetFocus() override { return true; }
  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void SendName();
  int GetHovered() const { return m_nHovered; }
  int GetFirstRow() const { return m_nFirstRow; }
  CCtrlButtonS* GetPageButton() const { return m_pPageButton; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }

  static CNameHistory* RecentList();
  static CNameHistory* BlockList();

 private:
  void ChangeLists(int action, int index);
  void RefreshScroll();

  int m_nHovered = -1;
  int m_nFirstRow = 0;
  CCtrlButtonS* m_pPageButton = nullptr;
  CNameHistory* m_pList = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
};
