// Finding a guild and the guild rankings: the public guild list window (fixed window 831,
// "加入旅团"), page by page with an apply button and two leader buttons; the application window
// (4452) that sends the reason; the guild level ranking (4451) and the own guild's magic-core
// contribution ranking (4450), two scrolled tables.
#pragma once

#include <string>
#include <vector>

#include "ui/TableDrawer.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
class CCtrlScroll;
struct GuildCoreEntry;

// A row of the list window's own copy of every page; level -1 marks a page not yet arrived.
struct GuildListViewRow {
  std::string name;
  std::string leaderName;
  int members = 0;
  int maxMembers = 0;
  int level = -1;
};

class CGuildEditWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CGuildEditWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 831;
  static constexpr int kSkin = 395;
  static constexpr int kRows = 10;
  static constexpr int kListX = 35;
  static constexpr int kListY = 63;
  static constexpr int kRowHeight = 26;
  static constexpr int kListWidth = 265;
  static constexpr int kPageArrived = 3118;
  static constexpr char kLeaderTitle[] = "<团长>";

  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  const std::vector<GuildListViewRow>& GetRowsSeen() const { return m_rowsSeen; }
  int GetPageCount() const { return m_nPageCount; }
  int GetViewPage() const { return m_nViewPage; }
  int GetRowsShown() const { return m_nRowsShown; }
  int GetSelectedRow() const { return m_nSelectedRow; }
  CCtrlButtonS* GetActionButton(int i) const { return m_pActions[i]; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }

 private:
  void ApplyRights();
  void OnPageArrived();
  void Turn(int step);
  void OnAction(int index);
  static void RequestPage(int page);

  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pActions[3] = {};
  std::vector<GuildListViewRow> m_rowsSeen;
  int m_nSelectedRow = -1;
  int m_nPageCount = 0;
  int m_nUpdates = 0;
  int m_nViewPage = 0;
  int m_nRowsShown = 0;
};

class CGuildInputWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGuildInputWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4452;
  static constexpr int kSkin = 396;
  static constexpr int kSetTarget = 3129;
  static constexpr int kReasonBytes = 40;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  const std::string& GetTarget() const { return m_strTarget; }
  CCtrlMultiEdit* GetReasonEdit() const { return m_pReason; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void OnOk();

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlMultiEdit* m_pReason = nullptr;
  std::string m_strTarget;
};

// A ranking table with its scroll bar: the scroll position is the first row shown, the wheel
// moves the bar, and the range follows the number of rows. The hovered and selected rows are
// those of shown, filled rows; a selection moves with the scrolling and is cleared once it
// leaves the shown rows.
class CRankTableWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS_ABSTRACT(CRankTableWnd);

 public:
  static constexpr int kVisibleRows = 10;

  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnWheel(SHORT delta) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  CCtrlScroll* GetScroll() const { return m_pScroll; }
  const CTableDrawer& GetTable() const { return m_table; }
  int GetSelectedRow() const { return m_nSelRow; }

 protected:
  struct Layout {
    RECT table;
    float rowHeight;
    std::vector<int> columns;
    RECT scroll;  // left, top, width, height
  };
  void BuildTable(const Layout& layout);
  // Rows now, range set from them.
  void UpdateRows(int rows);
  // The cells of a shown row, centred in their columns.
  void DrawRow(int shownRow, const std::vector<std::string>& cells);
  virtual bool WheelAllowed() { return true; }

  CCtrlScroll* m_pScroll = nullptr;
  CTableDrawer m_table;
  int m_nHoverRow = -1;
  int m_nSelRow = -1;

 private:
  // The shown row under a point within the table's columns, or -1.
  int ShownRowAt(int x, int y);
};

class CAssnRankWnd : public CRankTableWnd {
  DECLARE_TAGCLASS(CAssnRankWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4451;
  static constexpr int kSkin = 397;

  void OnCreate() override;
  void OnDraw() override;

  // The cells of ranking row `row` (from 0): rank, guild, leader, level, members/maximum.
  static std::vector<std::string> CellsOf(int row);
};

class CCoreRankWnd : public CRankTableWnd {
  DECLARE_TAGCLASS(CCoreRankWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4450;
  static constexpr int kSkin = 398;

  void OnCreate() override;
  void OnDraw() override;

  // The cells of a contribution entry: name, this week's and the accumulated count.
  static std::vector<std::string> CellsOf(const GuildCoreEntry& entry);

 protected:
  // The wheel scrolls only while the pointer is over a row.
  bool WheelAllowed() override { return m_nHoverRow >= 0; }
};
