// The NPC dialogue windows. CNpcWndQ shows the talk menu of the NPC the player talks to: the
// portrait, the dialogue rows six a page with page buttons, or a picture that takes clicks.
// CNpcWndQ2, its companion, shows every option row (the part after "$$") once the last page
// is shown. Both read the talk record of the game data every frame and keep no copy of it; a
// link is clicked when the button went down on it and came up inside it, and its command goes
// to the NPC. While the own character delivers mail, the dialogue jumps to its last page and
// the companion answers with its first link by themselves, one second after opening.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gamedata/ExchangeMenu.h"
#include "ui/WindowS.h"

class CCtrlButtonS;

namespace npcwnd {

// Where a pressed link lies this frame: its rectangle (window coordinates), row and column.
struct HitArea {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  int row = 0;
  int column = 0;
};

// The longest command a click sends.
constexpr std::size_t kMaxCommandBytes = 1023;
constexpr int kLineHeight = 16;

// Where the pointer was pressed and where it is, for drawing a row of segments.
struct RowPointer {
  bool held = false;
  int pressX = 0;
  int pressY = 0;
  int mouseX = -1;
  int mouseY = -1;
};
// Draws a row's segments side by side from (x, y) with `gap` pixels after each, in the window's
// text, link, hovered-link and pressed-link colours; a link pressed this frame records its hit
// area.
void DrawRow(CControl& window, const MenuRow& row, int rowIndex, int x, int y, int gap, const RowPointer& pointer,
             std::vector<HitArea>& hits);
// Records the hit area of the row's link under a press at (pressX, pressY), with the row laid out
// as DrawRow lays it out: for a release that came before any frame drew the press.
void HitRow(const MenuRow& row, int rowIndex, int x, int y, int gap, int pressX, int pressY,
            std::vector<HitArea>& hits);
// Shows and enables the next-page button while rows follow the page from the first row, and the
// previous-page button while the first row is not 0; true while rows follow.
bool ShowPageButtons(CCtrlButtonS* next, CCtrlButtonS* previous, int firstRow, int rowsPerPage);
// The hit area under a release point (strictly inside), or null.
const HitArea* HitAt(const std::vector<HitArea>& hits, int x, int y);
// Sends a link's command to the NPC of the talk menu.
void SendToNpc(const std::string& command);
// Whether the mail walk runs towards the NPC of this talk title.
bool MailWalkFor(const std::string& title);

}  // namespace npcwnd

class CNpcWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CNpcWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kRowsPerPage = 6;
  static constexpr int kTextX = 196;
  static constexpr int kTextY = 60;
  static constexpr int kPortraitX = 10;
  static constexpr int kPortraitY = 18;
  static constexpr int kCloseAimKey = 47;
  static constexpr DWORD kClickMs = 1500;
  static constexpr int kClickDrift = 5;
  static constexpr int kPictureMargin = 30;

  void OnCreate() override;
  void Reset();
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;

  int GetFirstRow() const { return m_nFirstRow; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  const std::vector<npcwnd::HitArea>& GetHitAreas() const { return m_hitAreas; }

 private:
  void DrawRows();
  bool ClickLink(int x, int y);
  // Whether a release at (x, y) lands on the link that was pressed.
  bool PressedLinkAt(int x, int y);
  // The rows the page shows, with their index and line.
  void ForEachShownRow(const std::function<void(const MenuRow& row, int index, int y)>& visit) const;
  void ClickPicture(int x, int y);

  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  int m_nFirstRow = 0;
  int m_nPressWndX = 0;
  int m_nPressWndY = 0;
  DWORD m_dwPressTick = 0;
  int m_nPressX = 0;
  int m_nPressY = 0;
  BYTE m_bPressed = 0;
  std::vector<npcwnd::HitArea> m_hitAreas;
  DWORD m_dwAutoScrollTick = 0;
};

class CNpcWndQ2 : public CCtrlWindowS {
  DECLARE_TAGCLASS(CNpcWndQ2);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kTextX = 35;
  static constexpr int kTextY = 31;
  static constexpr int kSegmentGap = 8;
  static constexpr DWORD kAnswerDelayMs = 1000;

  CNpcWndQ2();
  ~CNpcWndQ2() override;
  // Whether a companion exists; whether the dialogue has called one that has not opened yet.
  static bool IsOpen();
  static bool IsCalled() { return s_bCalled; }
  static void SetCalled(bool called) { s_bCalled = called; }

  void OnCreate() override;
  void Reset();
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

  const std::vector<npcwnd::HitArea>& GetHitAreas() const { return m_hitAreas; }

 private:
  void AutoAnswer();
  void DrawRows();
  // Visits the option rows with the y of each.
  void ForEachRow(const std::function<void(const MenuRow& row, int index, int y)>& visit) const;
  // Sends an option command to the NPC, empties the option rows and closes the companion (at
  // the next frame while it is drawing).
  void Answer(const std::string& command, bool drawing);

  static bool s_bCalled;

  int m_nPressX = 0;
  int m_nPressY = 0;
  int m_nMouseX = -1;
  int m_nMouseY = -1;
  std::vector<npcwnd::HitArea> m_hitAreas;
  DWORD m_dwAnswerTick = 0;
};
