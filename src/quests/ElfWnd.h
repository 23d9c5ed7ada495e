// The help elf's question window (command 918): the player's question line, the help
// service's answer as an XML rich text, and the page state the help service's jobs move
// through (0 ask, 4 and 5 answers, 6 the opening page, 7-10 waiting), and the player's own
// figure standing at its lower right. Opening it asks the service for its opening page;
// without the service it stays on the waiting page.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CXmlRichTextViewer;

class CElfWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CElfWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 918;
  static constexpr int kWaitingPage = 10;
  static constexpr int kMaxQuestion = 128;
  static constexpr const char* kPlaceholder = "<请在这里输入要查询的内容>";

  CElfWnd();
  ~CElfWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void UpdatePage();

  int GetPage() const { return m_nPage; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CXmlRichTextViewer* GetViewer() const { return m_pViewer; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetTopButton() const { return m_pTop; }
  CCtrlButtonS* GetHistoryButton() const { return m_pHistory; }
  CCtrlButtonS* GetRadio(int index) const { return m_pRadio[index]; }
  CCtrlButtonS* GetShowElf() const { return m_pShowElf; }
  // Where the figure's feet stand in the window.
  static constexpr POINT kFigureFeet{356, 300};

  static int s_nFrameCounter;

 private:
  void DrawPlayer();

  int m_nPage = 0;
  int m_nFrame = 0;
  CCtrlButtonS* m_pRadio[2] = {};
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pTop = nullptr;
  CCtrlButtonS* m_pHistory = nullptr;
  CCtrlButtonS* m_pCorner = nullptr;
  CCtrlButtonS* m_pShowElf = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CXmlRichTextViewer* m_pViewer = nullptr;
};
