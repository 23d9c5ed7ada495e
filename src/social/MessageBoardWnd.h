// The message boards' windows: reading or writing a board's title and message (command 911),
// the love board's explanation with its red-bean-cake count (910), and a house board shown as
// a web page (909), which opens without a page where the browser control is absent.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
class IWebPage;

class CMessageBoard : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMessageBoard);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 911;
  static constexpr std::size_t kTitleBytes = 40;
  static constexpr std::size_t kMessageBytes = 44;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // Texts longer than the edit's limit are not taken.
  void SetTitleText(const char* text);
  void SetContentText(const char* text);
  void OnOk();
  CCtrlMultiEdit* GetTitleEdit() const { return m_pTitle; }
  CCtrlMultiEdit* GetMessageEdit() const { return m_pMessage; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  CCtrlMultiEdit* m_pTitle = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};

class CMessageBoardExplainWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMessageBoardExplainWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 910;
  // Its background picture. Not 364: that is the health notice's, which every player meets.
  static constexpr int kBackground = 9993;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;

 private:
  CCtrlButtonS* m_pOk = nullptr;
};

class CIEBBSWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CIEBBSWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 909;
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 494;
  static constexpr int kToggleHeight = 32;
  static constexpr int kCloseX = 330;
  static constexpr int kCloseSide = 16;

  // The web board's life raises the process-wide browser-window-open flag.
  CIEBBSWnd();
  ~CIEBBSWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickCloseButton() override;

  static CIEBBSWnd* GetInstance();
  static int GetOpenings();
  // Places the page over the open window; nothing without one.
  static void UpdateWnd();
  // The page address: the base (game.ini "VorelBBS" when it is an http or https address, else
  // the built-in token page), the topic, the percent-encoded web token, 1234 and the topic type
  // (2 for the current house's board).
  static std::string HomePage(const std::string& base, std::int32_t topic, const std::string& token, bool house);
  CCtrlButtonS* GetToggle() const { return m_pToggle; }
  IWebPage* GetPage() const { return m_pPage; }

 private:
  bool m_bHouseBoard = false;
  CCtrlButtonS* m_pToggle = nullptr;
  IWebPage* m_pPage = nullptr;
};

// Set while the web board window exists: the program's close box then closes it first.
extern bool g_bWebBoardOpen;

// Whether the board id is the current house's.
bool IsHouseBoard(std::int32_t board);
