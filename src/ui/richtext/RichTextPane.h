// A rich text shown in a window: a text context that owns the text and a viewer child that
// shows it. The pane detaches the viewer before the context goes.
#pragma once

#include <memory>

class CControlContainer;
class CRichTextViewer;
class CTextContext;

class CRichTextPane {
 public:
  CRichTextPane();
  ~CRichTextPane();
  CRichTextPane(const CRichTextPane&) = delete;
  CRichTextPane& operator=(const CRichTextPane&) = delete;

  // Adds the viewer to `parent` at (x, y), width x height, showing the context.
  void Create(CControlContainer* parent, int x, int y, int width, int height);
  // Appends a plain message text (rich-text markup).
  void Push(const char* text);

  CTextContext& GetContext() { return *m_pContext; }
  CRichTextViewer* GetViewer() const { return m_pViewer; }

 private:
  std::unique_ptr<CTextContext> m_pContext;
  CRichTextViewer* m_pViewer = nullptr;
};
