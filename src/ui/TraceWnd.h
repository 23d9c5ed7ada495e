// The base of the trace panels: a frameless window that shows a tree of trace lines a number
// of rows high (6 at first), with a scroll bar when the tree is longer. The derived window
// names the tree and its own command; that command with 100 lays the window out again.
#pragma once

#include "ui/WindowSAuto.h"

class CCtrlScroll;
class CTreeNode;

class CTraceWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CTraceWnd);

 public:
  static constexpr int kScrollSkin = 338;
  static constexpr int kScrollWidth = 20;
  static constexpr WPARAM kRelayout = 100;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  virtual CTreeNode* GetTraceTree() { return nullptr; }
  virtual int GetTraceCommand() { return 0; }

  void Layout();
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  int GetVisibleRows() const { return m_nVisibleRows; }

 private:
  CCtrlScroll* m_pScroll = nullptr;
  int m_nVisibleRows = 6;
};
