// The arena NPC's windows. One family on the framed window: the base draws the arena master's
// portrait, a line of NPC words, a scrolled list of rows and an optional response timer; the
// members choose their list, their buttons and their requests. The list windows browse
// singles, squads, matches, contest rooms and fights to watch; the challenge windows answer a
// challenge when they close, whatever closed them; the score windows show both sides' scores
// and the score ranking. The root window opens them by command id (869-873, 884, 885).
#pragma once

#include <string>

#include "gamedata/PKMgr.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScroll;

class CPKBaseWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPKBaseWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kWordsBytes = 256;
  static constexpr DWORD kDefaultTimer = 30000;

  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // Fills the NPC words from the selected row.
  virtual void SetNpcWords() {}
  virtual int GetNpcNumber() const { return 0; }
  // Re-counts the list and sets the scroll range.
  virtual void Update();

  const char* GetNpcWords() const { return m_szNpcWords; }
  int GetSelected() const { return m_nSelected; }
  int GetRowCount() const { return m_nRowCount; }
  int GetFirstShown() const;
  // Where the first row of the list starts in the window, and the rows' height.
  POINT GetListOrigin() const { return m_listOrigin; }
  int GetRowHeight() const { return m_nRowHeight; }
  bool TimerRunning() const { return m_dwTimerStart != 0; }

 protected:
  struct Rect {
    int x;
    int y;
    int width;
    int height;
  };

  // The number of rows the list shows and the root command that closes the window.
  virtual int CountRows() const { return 0; }
  // What names the entry of a row (its player, squad or room), which the choice follows when
  // the list is sorted or refreshed; empty where rows have no name.
  virtual std::string RowKey(int) const { return {}; }
  // The chosen entry left the list: words that described it go.
  virtual void OnChoiceLost() {}
  // Chooses a row (-1: none) and remembers its entry.
  void Choose(int index);
  // Finds the chosen entry's row again after a sort or a refresh, or clears the choice with
  // its words.
  void FindChoice();
  virtual int CloseCommand() const { return 0; }
  virtual void DrawRows() {}
  // Writes the words from a format, cut on a character boundary to fit their 256 bytes.
  void FormatWords(const char* format, ...);
  void StartTimer(DWORD length);
  // Closes the window at the next frame as its close button would.
  void CloseLater();
  void CreateScroll(int x, int y, int width, int height);
  // Draws a text centred on x.
  void DrawCentred(int x, int y, const char* text, DWORD colour);
  DWORD NormalColour() const { return m_dwTextColors[0]; }
  DWORD HighlightColour() const { return m_dwTextColors[1]; }
  // Keeps the window's place for the next opening of its class. Every member's destructor calls
  // it; the first to run, the window's own class, stores the place, unless the window places
  // itself.
  void KeepPlace();
  void PlacesItself() { m_bPlaceKept = true; }

  Rect m_timerBar{24, 360, 295, 4};
  DWORD m_dwTimerStart = 0;
  DWORD m_dwTimerLength = kDefaultTimer;
  char m_szNpcWords[kWordsBytes] = {};
  CCtrlScroll* m_pScroll = nullptr;
  int m_nSelected = -1;
  std::string m_strChosen;
  int m_nRowCount = 0;
  int m_nVisibleRows = 7;
  POINT m_listOrigin{24, 97};
  int m_nListWidth = 295;
  int m_nRowHeight = 38;
  Rect m_wordsBox{103, 17, 236, 42};
  bool m_bClosing = false;

 private:
  bool m_bPlaceKept = false;
};

// Singles (mode 1), singles with their stakes (4), one squad's members (2) and, in the
// challenge slot, a challenging squad's members (3).
class CSingleArenaWndS : public CPKBaseWndS {
  DECLARE_TAGCLASS(CSingleArenaWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);
  explicit CSingleArenaWndS(int mode = 1) : m_nMode(mode) {}
  ~CSingleArenaWndS() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void SetNpcWords() override;
  int GetNpcNumber() const override;

  virtual const CArenaBlock::CSingleData* GetItem(int index) const;
  virtual void SortElem(int key);
  virtual void CreateSortButtons(int y, bool stake);

  int GetMode() const { return m_nMode; }
  bool IsAccepted() const { return m_bAccepted; }

 protected:
  // The answer a challenge window sends once, when it is destroyed; its sub-code and body are
  // taken when the window opens, so that a later challenge's data cannot change them.
  struct Answer {
    bool armed = false;
    int subCode = 0;
    int flag = -1;  // -1: whether the player accepted
    std::string body;
  };

  int CountRows() const override;
  int CloseCommand() const override { return m_nMode == 3 ? 871 : 869; }
  std::string RowKey(int index) const override;
  void OnChoiceLost() override;
  void DrawRows() override;
  const CArenaBlock* ShownBlock() const;
  // Draws one entry row: portrait, name and second line, level, job and difficulty.
  void DrawEntry(const CArenaBlock::CSingleData& record, int x, int y, bool selected, int selectTexture);
  // The summary line of a squad: member count and average level.
  void DrawSquadLine(int x, int y, int members, int averageLevel);
  // Challenges the selected entry or squad; false when nothing valid is selected.
  bool SendForSelected(int subCode, int flag, const CStreamBlockBase& block);
  void Arm(int subCode, int flag, const std::string& body);
  static CPKMgr* Manager();

  int m_nMode;
  bool m_bAccepted = false;
  Answer m_answer;
  CCtrlButtonS* m_pDefaultOrder = nullptr;
  CCtrlButtonS* m_pChallenge = nullptr;
  CCtrlButtonS* m_pAccept = nullptr;
  CCtrlButtonS* m_pMembers = nullptr;
  CCtrlButtonS* m_pJoinA = nullptr;
  CCtrlButtonS* m_pJoinB = nullptr;
  CCtrlButtonS* m_pSortButtons[5] = {};
};

// Squads (mode 1) and matches (mode 2).
class CGroupArenaWndS : public CSingleArenaWndS {
  DECLARE_TAGCLASS(CGroupArenaWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);
  explicit CGroupArenaWndS(int mode = 1);
  ~CGroupArenaWndS() override { KeepPlace(); }

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void SetNpcWords() override;
  int GetNpcNumber() const override;
  const CArenaBlock::CSingleData* GetItem(int index) const override;
  void SortElem(int key) override;
  // Switches the window to a mode and rebuilds its buttons.
  void SetMode(int mode);

 protected:
  int CountRows() const override;
  int CloseCommand() const override { return 870; }
  void DrawRows() override;

 private:
  void CreateButtons();
  void RemoveButtons();
  const CGroupArena::CGroupData* GetSquad(int index) const;
};

// The fights to watch: pairs of entries of the observe block.
class CArenaOberveListWnd : public CSingleArenaWndS {
  DECLARE_TAGCLASS(CArenaOberveListWnd);
  DECLARE_WINDOWS_STATE();

 public:
  CArenaOberveListWnd();
  ~CArenaOberveListWnd() override { KeepPlace(); }
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  int GetNpcNumber() const override;
  const CArenaBlock::CSingleData* GetItem(int index) const override;

  int GetTab() const { return m_nTab; }

 protected:
  int CountRows() const override;
  int CloseCommand() const override { return 872; }
  std::string RowKey(int index) const override;
  void DrawRows() override;

 private:
  int ListSize() const;
  const CGroupArena::CGroupData* GetSquad(int index) const;
  int m_nTab = 1;
  CCtrlButtonS* m_pTabs[3] = {};
  CCtrlButtonS* m_pWatch = nullptr;
};

// Contest rooms.
class CMeleeArenaWndS : public CPKBaseWndS {
  DECLARE_TAGCLASS(CMeleeArenaWndS);
  DECLARE_WINDOWS_STATE();

 public:
  ~CMeleeArenaWndS() override { KeepPlace(); }
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  int GetNpcNumber() const override;

 protected:
  int CountRows() const override;
  int CloseCommand() const override { return 873; }
  std::string RowKey(int index) const override;
  void DrawRows() override;

 private:
  CCtrlButtonS* m_pJoinA = nullptr;
  CCtrlButtonS* m_pJoinB = nullptr;
  CCtrlButtonS* m_pSortPlayers = nullptr;
  CCtrlButtonS* m_pSortState = nullptr;
};

// A single player's challenge: accepted or refused when it closes (refused after 30 s).
class CSingleChallengeWndS : public CSingleArenaWndS {
  DECLARE_TAGCLASS(CSingleChallengeWndS);
  DECLARE_WINDOWS_STATE();

 public:
  CSingleChallengeWndS();
  ~CSingleChallengeWndS() override { KeepPlace(); }
  void OnCreate() override;
  void SetNpcWords() override;
  int GetNpcNumber() const override;
  const CArenaBlock::CSingleData* GetItem(int index) const override;

 protected:
  int CountRows() const override;
  int CloseCommand() const override { return 871; }
};

// The banner of a fight's two sides (15 s); it answers that it was seen when it closes.
class CMatchChallengeWnds : public CSingleArenaWndS {
  DECLARE_TAGCLASS(CMatchChallengeWnds);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr DWORD kSlideMs = 300;
  static constexpr DWORD kBounceMs = 100;

  CMatchChallengeWnds();
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  // The banner is twice as wide as its skin: the right half, the challenger's, wears the skin
  // once more.
  void OnDraw() override;
  int GetNpcNumber() const override { return 0; }
  const CArenaBlock::CSingleData* GetItem(int index) const override;

  // The banner's sideways offset at a time since it opened (0 once it has settled).
  static int SlideOffset(DWORD elapsed, int width);

 protected:
  int CountRows() const override;
  int CloseCommand() const override { return 871; }
  void DrawRows() override {}  // the banner draws its two sides itself
  // The animations at the banner's two sides, a frame every 40 ms since it settled.
  void DrawSideAnimations(DWORD settled);
  DWORD m_dwOpened = 0;
  CCtrlButtonS* m_pBannerClose = nullptr;
  bool m_bHideClose = false;
};

// The same banner on entering the arena (5.5 s); it starts the own character's count-down and
// posts the HUD's timed notice once.
class CArenaEnterWnds : public CMatchChallengeWnds {
  DECLARE_TAGCLASS(CArenaEnterWnds);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr DWORD kLength = 5500;
  static constexpr DWORD kNoticeBefore = 2000;

  CArenaEnterWnds();
  void OnCreate() override;
  void OnDraw() override;

  bool NoticePosted() const { return m_bNoticePosted; }

 private:
  bool m_bNoticePosted = false;
};

// After a result: another challenge? Closing it forgets the comment.
class CArenaLeaveWnds : public CSingleArenaWndS {
  DECLARE_TAGCLASS(CArenaLeaveWnds);
  DECLARE_WINDOWS_STATE();

 public:
  CArenaLeaveWnds() : CSingleArenaWndS(5) {}
  ~CArenaLeaveWnds() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  int GetNpcNumber() const override;

 protected:
  int CountRows() const override { return 0; }
  int CloseCommand() const override { return 871; }

 private:
  CCtrlButtonS* m_pAgain = nullptr;
};

// Both sides' squads and members with their scores.
class CPKScoreWnd : public CPKBaseWndS {
  DECLARE_TAGCLASS(CPKScoreWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kLines = 10;

  ~CPKScoreWnd() override { KeepPlace(); }

  void OnCreate() override;
  int GetNpcNumber() const override;
  void OnDraw() override;

  // The number of lines: per side a header and one line per member.
  static int LineCount(const CPkScore& score);

 protected:
  int CountRows() const override;
  int CloseCommand() const override { return 884; }

 private:
  void DrawSideHeader(int side, const CPkScore& score);
  void DrawLine(int line, int y, const CPkScore& score);
};

// The score ranking, ten entries a page.
class CPKScoreRankWnd : public CPKBaseWndS {
  DECLARE_TAGCLASS(CPKScoreRankWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kPageRows = 10;

  ~CPKScoreRankWnd() override { KeepPlace(); }

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  int GetNpcNumber() const override;
  void OnDraw() override;
  void Update() override;

  int GetPage() const { return m_nPage; }
  int GetPageCount() const;
  CCtrlButtonS* GetPrevious() const { return m_pPrevious; }
  CCtrlButtonS* GetNext() const { return m_pNext; }

 protected:
  int CountRows() const override;
  int CloseCommand() const override { return 885; }

 private:
  int m_nPage = 0;
  CCtrlButtonS* m_pPrevious = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};

