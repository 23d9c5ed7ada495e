// A collapsible club item: a container that is closed (its head only) or open (its body with a
// scroll bar on the right and a list tree below a clipping view). Closing discards the body;
// every opening builds it again through OnOpenItem, so an open item always shows fresh data.
// The social panel's circles and the hands-free settings lists derive from it.
#pragma once

#include "ui/ControlContainer.h"

class CCtrlFolderR;
class CCtrlScroll;

class CCtrlClubItem : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlClubItem);

 public:
  // The kind of an item made by its tag name.
  static constexpr int kTagKind = 6;
  static constexpr int kScrollWidth = 20;
  static constexpr int kViewInset = 10;
  static constexpr int kViewTop = 5;

  explicit CCtrlClubItem(int kind = kTagKind);
  ~CCtrlClubItem() override;

  using CControl::Create;
  // Creates the item as a container at (0, 0) under the parent; OpenItem gives it its size.
  virtual bool Create(CControl* parent);
  // Called at the end of every OpenItem: an open item builds its body here.
  virtual void OnOpenItem() {}
  // Opens (true) or closes the item; a closed item keeps no body.
  void OpenItem(bool open);
  bool IsItemOpen() const { return m_bOpen; }
  int GetKind() const { return m_nKind; }

  // The body below a top line, the item's width wide and down to its bottom: the scroll bar at
  // the right, the clipping view inset by 10 on the left and the right of the bar, 5 below the
  // top line and above the bottom, and the root folder "Root" at the view's corner, scrolling
  // with the bar.
  void SetRoot(int top);
  CCtrlFolderR* GetRoot() const { return m_pRoot; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CControl* GetView() const { return m_pView; }

 private:
  void RemoveBody();

  static constexpr int kClosedWidth = 188;
  static constexpr int kClosedHeight = 35;
  static constexpr int kOpenWidth = 188;
  static constexpr int kOpenHeight = 321;

  int m_nKind;
  bool m_bOpen = false;
  CCtrlScroll* m_pScroll = nullptr;
  CControl* m_pView = nullptr;
  CCtrlFolderR* m_pRoot = nullptr;
};
