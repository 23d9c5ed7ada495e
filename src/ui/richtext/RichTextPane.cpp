/*
 * Joins a text context, which receives the pushed text, to a viewer created as a child of the
 * given parent.
 */
#include "ui/richtext/RichTextPane.h"

#include "core/Trace.h"
#include "ui/richtext/RichParagraph.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

CRichTextPane::CRichTextPane() : m_pContext(std::make_unique<CTextContext>()) {}

CRichTextPane::~CRichTextPane() {
  // The context member is destroyed after this body, so the viewer has to let go of it first.
  if (m_pViewer != nullptr) m_pViewer->SetDoc(nullptr);
}

void CRichTextPane::Create(CControlContainer* parent, int x, int y, int width, int height) {
  TRACE_SCOPE("CRichTextPane::Create");
  m_pViewer = new CRichTextViewer();
  parent->AddControl(m_pViewer, -1);
  m_pViewer->Create(parent, x, y, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
  // This comes after the viewer's Create because SetDoc sizes the document's view from the
  // viewer's width and height.
  m_pViewer->SetDoc(m_pContext.get());
}

void CRichTextPane::Push(const char* text) {
  TRACE_SCOPE("CRichTextPane::Push");
  if (text != nullptr && *text != '\0') m_pContext->PushMsg(kPlainMsgKind, text, 255, 0, nullptr, -1, 1);
}
