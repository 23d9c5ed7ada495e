// The garden news: the news texts of the garden state as rich-text lines, newest first. The
// window asks for the news when it is created and rebuilds its lines when news arrive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/WindowSAuto.h"

class CRichTextViewer;
class CTextContext;

class CGardenRecordWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenRecordWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 299;
  static constexpr int kNewsWndId = 4456;

  CGardenRecordWnd();
  ~CGardenRecordWnd() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void InitContent();
  void RequestRecord();
  void UpdateRecord();
  void CloseContent();

  // The texts shown, top first.
  const std::vector<std::string>& GetLines() const { return m_lines; }

 private:
  std::unique_ptr<CTextContext> m_pDoc;
  CRichTextViewer* m_pView = nullptr;
  std::vector<std::string> m_lines;
};
