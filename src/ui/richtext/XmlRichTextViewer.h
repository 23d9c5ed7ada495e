// A rich-text viewer that owns its document: an XML text document (CXmlTextContext) made when
// the viewer is created, replaced in whole by SetText, which shows the new text from its top.
#pragma once

#include <memory>

#include "ui/richtext/RichTextViewer.h"

class CXmlTextContext;

class CXmlRichTextViewer : public CRichTextViewer {
  DECLARE_TAGCLASS(CXmlRichTextViewer);

 public:
  CXmlRichTextViewer();
  ~CXmlRichTextViewer() override;

  void OnCreate() override;
  // Nothing before the viewer is created.
  void SetText(const char* xml) override;
  CXmlTextContext* GetXmlDoc() const { return m_pXmlDoc.get(); }

 private:
  std::unique_ptr<CXmlTextContext> m_pXmlDoc;
};
