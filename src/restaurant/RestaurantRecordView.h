// A rich-text view of record lines in a restaurant page: the view and its document, laid out
// at a rectangle of the page, refilled with a list of lines ("当前没有记录" for none).
#pragma once

#include <memory>
#include <string>
#include <vector>

class CControlContainer;
class CRichTextViewer;
class CTextContext;

class CRestaurantRecordView {
 public:
  static constexpr int kScrollStep = 16;

  CRestaurantRecordView();
  ~CRestaurantRecordView();
  CRestaurantRecordView(const CRestaurantRecordView&) = delete;
  CRestaurantRecordView& operator=(const CRestaurantRecordView&) = delete;

  // Adds the view to the page; the document is attached to it.
  void Create(CControlContainer* page, int x, int y, int width, int height);
  void SetLines(const std::vector<std::string>& lines);
  // The texts last pushed as paragraphs, in order.
  const std::vector<std::string>& GetTexts() const { return m_texts; }
  CRichTextViewer* GetViewer() const { return m_pViewer; }

 private:
  std::unique_ptr<CTextContext> m_pDoc;
  CRichTextViewer* m_pViewer = nullptr;
  std::vector<std::string> m_texts;
};
