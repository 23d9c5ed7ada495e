// What the two package windows share: the gold, coupon, style and treasure-grid buttons and
// their clicks, the money and coupon balances, the grids of item icons that scroll by rows,
// and the treasure-grid bubble that advertises the game now and then or shows a result text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CControl;
class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlWindowS;

// The text of a treasure-grid result for the package windows (command 4360 or 4380 with 9):
// the message's text, read within `length` bytes up to its first NUL.
struct GridResultText {
  const char* text = nullptr;
  std::size_t length = 0;
};

// The treasure-grid bubble of one window.
class CTreasureGridPop {
 public:
  static constexpr std::size_t kMaxText = 511;
  static constexpr DWORD kShowTime = 20000;
  static constexpr int kMaxAdverts = 20;

  // At the end of building a window: asks the server for the grid state (1799, 3), then, unless
  // shown, advertised by this window class in this run or advertised 20 times in all
  // ("PackagePopCount"), shows the advertisement with a chance of one in ten.
  void UpdatePop(bool& classAdvertised);
  void ShowResult(const GridResultText* result);
  void Hide();
  // Draws the bubble pointing at the screen point; hides it 20 s after it appeared.
  void DrawPop(int x, int y);
  bool IsShown() const { return m_bShown; }
  const std::string& GetText() const { return m_strText; }

 private:
  void Show(std::string text);

  bool m_bShown = false;
  DWORD m_dwShowTick = 0;
  std::string m_strText;
};

class CPackWindowParts {
 public:
  struct Layout {
    int goldX, goldY;
    int couponX, couponY;
    int styleX, styleY, styleType;
    const char* styleTip;
    int treasureX, treasureY;
    int moneyRight, moneyY;
    int couponRight, couponTextY;
    int styleWord;  // wparam of the 1336 the style button sends
  };

  explicit CPackWindowParts(const Layout& layout) : m_layout(layout) {}

  // The four buttons, as children of the window.
  void CreateButtons(CCtrlWindowS* window);
  // A grid of icons of a pack, `rows` x `columns` from (x, y) stepping (dx, dy), showing the
  // slots from `first` on, row by row.
  static std::vector<CCtrlGoodIcon*> CreateGrid(CCtrlWindowS* window, int pack, int rows, int columns, int x, int y,
                                                int dx, int dy, int first);
  // Shows the slots from `first` on in a grid.
  static void ScrollGrid(const std::vector<CCtrlGoodIcon*>& grid, int first);
  // Rows to scroll over a pack of `slots` shown 4 rows of 6 at a time.
  static int ScrollRange(int slots) { return (slots + 5) / 6 - 4; }
  // At the first building of a window: the status-6 request while that status is not yet
  // set, then the bubble's decision (UpdatePop).
  void OnBuilt(bool& classAdvertised);
  // The hot-sale window opens and closes with the package window; closing cancels a started
  // gold move from the bag.
  void OnOpened();
  void OnClosing();
  // What both windows answer alike: the clicks of the four buttons, 1336 (passed to the root)
  // and (own id, 9, GridResultText*) (the bubble shows the text). True when handled.
  bool Msg(int ownId, int code, WPARAM first, LPARAM second);
  void DrawBalances(CCtrlWindowS* window) const;
  CTreasureGridPop& Pop() { return m_pop; }
  void ForgetControls();

  // A click of one of the four buttons (true when it was one of them).
  bool OnClick(CControl* sender);

  CCtrlButtonS* m_pGoldButton = nullptr;
  CCtrlButtonS* m_pCouponButton = nullptr;
  CCtrlButtonS* m_pStyleButton = nullptr;
  CCtrlButtonS* m_pTreasureButton = nullptr;

 private:
  Layout m_layout;
  CTreasureGridPop m_pop;
};

// The base of both package windows: the shared parts, the hot-sale window opening and closing
// with the window, the bubble drawn in the top layer at the window's anchor, and the commands
// both answer alike. Each window class keeps its own advertised-in-this-run flag.
class CPackWndBase : public CCtrlWindowSAuto {
 public:
  struct Anchor {
    int id;    // the window's on-demand id
    int popX;  // where the bubble points, from the window's corner
    int popY;
  };
  CPackWndBase(const CPackWindowParts::Layout& layout, Anchor anchor, bool& classAdvertised)
      : m_parts(layout), m_anchor(anchor), m_bClassAdvertised(classAdvertised) {}

  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDrawTop() override;
  void OnAfterOpen() override;
  void DoBeforeClose() override;

  void OnTreasureGrid();
  void UpdatePop();
  void DrawPop();
  CPackWindowParts& Parts() { return m_parts; }

 protected:
  // At the first building: the status request and the bubble's decision.
  void OnBuilt() { m_parts.OnBuilt(m_bClassAdvertised); }

  CPackWindowParts m_parts;

 private:
  Anchor m_anchor;
  bool& m_bClassAdvertised;
};
