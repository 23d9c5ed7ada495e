/*
 * Creates its own XML document along with the control, shows it through the base viewer and
 * scrolls to the top on new text.
 */
#include "ui/richtext/XmlRichTextViewer.h"

#include "core/Trace.h"
#include "ui/richtext/XmlTextContext.h"

IMPLEMENT_TAGCLASS(CXmlRichTextViewer, CRichTextViewer)

CXmlRichTextViewer::CXmlRichTextViewer() = default;

CXmlRichTextViewer::~CXmlRichTextViewer() {
  if (m_pXmlDoc == nullptr) return;
  // Detached first because the document dies before the base class, which holds only a plain
  // pointer.
  SetDoc(nullptr);
  m_pXmlDoc->Clear();
}

void CXmlRichTextViewer::OnCreate() {
  TRACE_SCOPE("CXmlRichTextViewer::OnCreate");
  CRichTextViewer::OnCreate();
  m_pXmlDoc = std::make_unique<CXmlTextContext>();
  SetDoc(m_pXmlDoc.get());
}

void CXmlRichTextViewer::SetText(const char* xml) {
  TRACE_SCOPE("CXmlRichTextViewer::SetText");
  if (m_pXmlDoc == nullptr) return;
  m_pXmlDoc->SetText(xml);
  ScrollToTop();
}
