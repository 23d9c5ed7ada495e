// The help browser (command 800): a menu pane on the left and a page pane on the right, both
// page scripts of the game data. Pages come from files inside the data folder or, when their
// address holds "http", from the help server through the window's own fetcher. A click on a
// link loads a page into the page pane, opens a web address in the system browser through the
// safe shell, or runs the one fixed command link ("@1", the service centre). Opening a window
// or drawing never opens a browser or runs a command: only a click does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ScriptBox.h"
#include "ui/ScriptData.h"
#include "ui/WindowS.h"

class CCtrlScroll;
class CInternet;

// A link drawn under the pressed button, in window coordinates.
using ScriptLinkHit = ScriptLink;

class CHelpWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CHelpWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 37;
  static constexpr int kCmd = 800;
  // Command 800 with this word, before the window opens, gives it its help kind.
  static constexpr int kKindCommand = 2;
  static constexpr int kPageLines = 23;
  static constexpr int kMenuWidth = 114;
  static constexpr int kMenuLineHeight = 24;
  static constexpr int kPageWidth = 340;
  static constexpr int kPageLineHeight = 16;
  enum Pane : int { kMenuPane = 0, kPagePane = 1 };

  CHelpWndQ();
  ~CHelpWndQ() override;

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  // 0 the menu of the "Help" setting, 1 the restaurant help.
  virtual void SetHelpKind(int kind) { m_nHelpKind = kind; }

  // Opens the help window (or brings it forward) on a help file of the data folder.
  static void OpenFile(const char* path);
  // Makes an address the current page of a link kind and loads it at the next draw.
  void GoLink(int kind, const char* address);
  // Loads a page of the data folder into a pane (0 menu, 1 page); "@1" opens the service centre.
  void LocalGet(const char* address, int target);

  const std::vector<ScriptLinkHit>& GetLinkHits() const { return m_hits; }
  CCtrlScroll* GetScrollBar() const { return m_pScroll; }
  static const std::string& GetCurrentPage() { return s_strPage; }
  static int GetCurrentKind() { return s_nPageKind; }
  // Forgets the current page (a new session starts from the menu's first link).
  static void ResetPage();

 private:
  // Draws the lines of a script from `first`, at most `count` (0: all), and answers the lines
  // drawn.
  int DrawHelp(int pane, int x0, int y, const CScriptData& script, int first, int count);
  // Draws a picture run at (x, y); answers its width and its visible height.
  POINT DrawHelpPicture(DWORD reference, int x, int y, int& extra, const CScriptData& script);
  void DrawLink(int pane, const ScriptRun& run, int x, int y, const CScriptData& script, int& extra, int& width);
  // Loads the current page into the page pane: the draw-time load, which follows pages only.
  // Loads a page link into the page pane, opens a browser link, runs a command link; false for
  // any other kind.
  bool FollowLink(int kind, const std::string& target);
  void LoadCurrentPage();
  void Fetch(const char* address, int target);
  void SetScrollFromPage();

  DWORD m_linkColours[2][3] = {};
  bool m_bPressed = false;
  std::unique_ptr<CInternet> m_pInternet;
  std::vector<ScriptLinkHit> m_hits;
  int m_nPointerX = -1;
  int m_nPointerY = -1;
  bool m_bLoadRequest = true;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nHelpKind = 0;

  static std::string s_strPage;
  static int s_nPageKind;
  static int s_nScrollPos;
};
