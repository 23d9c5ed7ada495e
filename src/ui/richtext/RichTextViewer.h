// The control that shows a rich-text document: a view 16 pixels narrower than itself with a
// vertical scroll bar along its right edge. It follows the end of a growing document unless the
// player scrolled back, turns presses, drags, clicks and right clicks into the document's
// selection and link operations, and copies the selection on Ctrl+C. The window that owns the
// document attaches it with SetDoc and keeps it; the viewer never deletes a document.
#pragma once

#include "ui/ControlContainer.h"
#include "ui/richtext/Block.h"

class CCtrlScroll;
class CTextContext;

class CRichTextViewer : public CControlContainer, public IRichTextViewer {
  DECLARE_TAGCLASS(CRichTextViewer);

 public:
  static constexpr int kScrollWidth = 16;
  // A press becomes a drag when the pointer moves more than this many pixels sideways (or at
  // all up or down).
  static constexpr int kDragSlack = 5;

  // Style 1 gives the scroll bar skin 115, any other style skin 338.
  explicit CRichTextViewer(int style = 0);
  ~CRichTextViewer() override;

  void OnReSize() override;
  void OnCreate() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void UpdateSize(int docHeight, int removedHeight) override;
  POINT GetViewerScreenPos() const override { return {m_nScreenX, m_nScreenY}; }
  void OnDocDestroyed(const CTextContext* document) override;

  void SetDoc(CTextContext* document);
  CTextContext* GetDoc() const { return m_pDoc; }
  bool CopyToClipboard();
  void SetScrollShow(bool show);
  void ScrollToTop();
  void SetScrollStep(int step);
  int GetDocHeight() const;
  CCtrlScroll* GetScroll() const { return m_pScroll; }

 private:
  bool HasPendingPress() const { return m_nPressX != -1 || m_nPressY != -1; }
  void ClearPress() { m_nPressX = m_nPressY = -1; }
  void ShowEnd();

  CTextContext* m_pDoc = nullptr;
  int m_nPressX = -1;
  int m_nPressY = -1;
  int m_nStyle = 0;
  CCtrlScroll* m_pScroll = nullptr;
};
