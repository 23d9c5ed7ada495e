// The base of the trace panels: a frameless window that shows a tree of trace lines a number
// of rows high (6 at first), with a scroll bar when the tree is longer; it keeps its right edge
// as the tree grows or shrinks, within its parent. Ctrl and the wheel change the number of
// rows; the pointer hovers and activates the tree's nodes, and the two top captions drag the
// window. The derived window names the tree and its own command; that command with 100 lays
// the window out again, and a click on an icon of the tree sends it to the root window one
// frame later.
#pragma once

#include "ui/WindowSAuto.h"

class CCtrlScroll;
class CTreeNode;

class CTraceWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CTraceWnd);

 public:
  static constexpr int kScrollSkin = 338;
  static constexpr int kScrollWidth = 20;
  static constexpr int kFirstVisibleRows = 6;
  static constexpr WPARAM kRelayout = 100;
  static constexpr char kTaskCaption[] = "任务追踪";
  static constexpr char kActivityCaption[] = "活动追踪";

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnWheel(SHORT delta) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  virtual CTreeNode* GetTraceTree() { return nullptr; }
  virtual int GetTraceCommand() { return 0; }

  void Layout();
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  int GetVisibleRows() const { return m_nVisibleRows; }

 private:
  // The first tree row shown below the caption row.
  int FirstVisibleRow() const;
  // The tree node under a window point: the caption row stays on top, the rows below scroll.
  CTreeNode* NodeAt(int x, int y);
  static bool IsDragCaption(const CTreeNode* node);
  void KeepInsideParent();

  CCtrlScroll* m_pScroll = nullptr;
  int m_nVisibleRows = kFirstVisibleRows;
};
