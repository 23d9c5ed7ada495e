// The script box: shows a page script (ui/ScriptData.h) with its coloured texts, pictures and
// links over the page's background picture, scrolls by lines, and follows links: a link loads
// another page from the data folder or over HTTP into one of four page targets, goes back to
// the previous page, opens the system browser on a web address, or runs one of three "@"
// commands. The first page comes from the game.ini setting "Help". Local pages are read only
// from inside the data folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ControlContainer.h"
#include "ui/LocalPage.h"
#include "ui/ScriptData.h"

class CCtrlScroll;
class CInternet;

// A link under the pressed button: kind, its rectangle in box pixels and its target text.
struct ScriptLink {
  int kind = 0;
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  std::string target;
};

class CCtrlScriptBox : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlScriptBox);

 public:
  static constexpr int kScrollReserve = 20;
  static constexpr int kDefaultLastY = 20479;
  static constexpr int kCharWidth = 6;
  static constexpr const char* kOpenError = kPageOpenError;

  CCtrlScriptBox();
  ~CCtrlScriptBox() override;

  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  using CControlContainer::Create;
  virtual bool Create(CControl* parent, int x, int y, int width, int height, CScriptData* script, int target);
  // Follows a link: answers 1.
  virtual int GetUrl(const ScriptLink& link);

  void URLGetInternet(const char* address, int target);
  void URLGetLocal(const char* path, int target);

  // Shows another script (null: an empty box) from its first line.
  void ShowScript(CScriptData* script);
  CScriptData* GetScript() const { return m_pScript; }
  int GetFirstLine() const { return m_nFirstLine; }
  int GetVisibleLines() const { return m_nVisibleLines; }
  const std::vector<ScriptLink>& GetLinks() const { return m_links; }
  std::size_t GetHistorySize() const { return m_history.size(); }
  CCtrlScroll* GetScrollBar() const { return m_pScroll; }
  // Lines start only above this y of the box, and pictures end a little below it.
  void SetLastY(int y) { m_nLastY = y; }

 private:
  // The page target a link loads into.
  int LinkTarget() const { return m_nTarget == 0 || m_nTarget == 1 ? 1 : m_nTarget; }
  void RunCommand(const char* path);
  void DrawRuns(int firstLine, int lines);
  void LayOut();

  DWORD m_dwLinkColor = 0;
  DWORD m_dwPressedLinkColor = 0;
  DWORD m_dwTextColor = 0;
  int m_nTarget = 0;
  CScriptData* m_pScript = nullptr;
  int m_nFirstLine = 0;
  int m_nVisibleLines = 10;
  int m_nLastY = kDefaultLastY;
  bool m_bPressed = false;
  int m_nPressY = -1;
  int m_nPressX = -1;
  std::vector<ScriptLink> m_links;
  std::unique_ptr<CInternet> m_pInternet;
  // A page shown before: the script the box showed and what that script held then. A link
  // loads its page into the script of its page target, which may be the one shown.
  struct ShownPage {
    CScriptData* script = nullptr;
    CScriptData page;
  };
  std::vector<ShownPage> m_history;
  CCtrlScroll* m_pScroll = nullptr;
};
