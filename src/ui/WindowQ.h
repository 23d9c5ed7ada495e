// Paged window Q: a skinned, draggable window with pages. Each page has four skin textures
// (full body, full overlay, folded body, folded overlay); clicking inside a page's area
// switches to it and rebuilds the page's children; a switch button folds the window to its
// alternative skin and back, and a close button reports a close.
#pragma once

#include <vector>

#include "ui/ControlContainer.h"

class CCtrlButton;

// The step of a window that the player drags by (dx, dy), cut so that the window keeps its title
// band on the screen: its top band whole, and the middle of its width, where the title stands.
// A window that already stands further out is not pulled in, only kept from going further. Every
// kind of window takes its drag steps through it.
POINT CaptionKeptDelta(const CControl& window, int dx, int dy);

class CCtrlWindowQ : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlWindowQ);

 public:
  static constexpr int kStateFull = 1;
  static constexpr int kStateFolded = 2;

  CCtrlWindowQ();
  ~CCtrlWindowQ() override;

  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  virtual void SetSwitchButton(int x, int y, int texture);
  virtual void SetCloseButton(int x, int y, int texture);
  virtual void RemoveBodyChildControl();
  virtual void SwitchToPage(int page);
  virtual int PointInPage(int x, int y);
  using CControl::Create;
  virtual bool Create(CControl* parent, int x, int y, int firstTexture, int pageCount, int firstPage);
  virtual void OnClickSwitchButton();
  virtual void OnClickCloseButton() {}

  void SetPageArea(int page, int left, int top, int right, int bottom);
  // Every page area emptied: a press in the window turns no page (its tabs or buttons do).
  void ClearPageAreas();
  ITexture* PageTexture(int page, int which) const;

  int m_nLastPointerX = 0;
  int m_nLastPointerY = 0;
  BYTE m_bDragging = 0;
  int m_nState = kStateFull;
  int m_nPageCount = 0;
  int m_nCurPage = -1;
  std::vector<ITexture*> m_pageTextures;
  std::vector<RECT> m_pageAreas;
  CCtrlButton* m_pSwitchButton = nullptr;
  CCtrlButton* m_pCloseButton = nullptr;

 protected:
  // Equal parts of the width over the full height, one per page.
  void MakePageAreas(int width, int height);
  // Follows the pointer of the input queue; moves the window while `dragging` holds.
  void FollowPointer(bool dragging);
  // Whether a removable body child (anything but the window's own buttons).
  virtual bool IsBodyChild(const CControl* child) const;
  void RemoveBodyChildren();

 private:
  void ResizeToPageSkin();
};
