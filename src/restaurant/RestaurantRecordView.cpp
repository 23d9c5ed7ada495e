/*
 * Shows a list of texts as paragraphs of a rich-text viewer; SetLines works before Create as well,
 * since it writes to the document alone.
 */
#include "restaurant/RestaurantRecordView.h"

#include "core/Trace.h"
#include "ui/richtext/RichParagraph.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

CRestaurantRecordView::CRestaurantRecordView() : m_pDoc(std::make_unique<CTextContext>()) {}

CRestaurantRecordView::~CRestaurantRecordView() {
  // The page holds the viewer, so it may outlive this object and must let go of the document
  // before m_pDoc frees it.
  if (m_pViewer != nullptr) m_pViewer->SetDoc(nullptr);
}

void CRestaurantRecordView::Create(CControlContainer* page, int x, int y, int width, int height) {
  TRACE_SCOPE("CRestaurantRecordView::Create");
  // A second call does nothing.
  if (page == nullptr || m_pViewer != nullptr) return;
  m_pViewer = new CRichTextViewer();
  page->AddControl(m_pViewer, -1);
  m_pViewer->Create(page, x, y, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pViewer->SetDoc(m_pDoc.get());
  m_pViewer->SetScrollStep(kScrollStep);
}

void CRestaurantRecordView::SetLines(const std::vector<std::string>& lines) {
  TRACE_SCOPE("CRestaurantRecordView::SetLines");
  m_pDoc->Clear();
  m_texts = lines.empty() ? std::vector<std::string>{"当前没有记录"} : lines;
  for (const std::string& text : m_texts) m_pDoc->PushMsg(kPlainMsgKind, text.c_str(), 255, 0, nullptr, -1, 1);
}
