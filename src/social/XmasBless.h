// The Christmas blessing board: the blessings received page by page (ten a page; the server
// numbers its pages from 1) and the board that shows them with sender and receiver, scrolls
// the selected blessing's text, makes those addressed to the player blink and asks for the
// next page when the player pages past what is held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TagClass.h"
#include "ui/WindowS.h"

class CCtrlButtonS;

struct XmasBlessItem {
  static constexpr DWORD kHeld = 1;
  static constexpr DWORD kToMe = 2;
  std::uint32_t number = 0;
  DWORD flags = 0;
  std::string sender;
  std::string receiver;
  std::string text;
};

class CXmasBlessMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CXmasBlessMgr);

 public:
  static constexpr int kPageSize = 10;
  static constexpr std::size_t kRecordHead = 37;

  CXmasBlessMgr() { Clear(); }
  ~CXmasBlessMgr() override { Clear(); }

  // Appends the complete records of one page message (at most ten); a record cut by the end of
  // the body ends the reading.
  void AssignData(const char* body, std::size_t length, int totalPages, int page);
  // The next page: true while the page buttons stay enabled; false after asking the server.
  bool PageDown();
  // The previous page: true when it moved.
  bool PageUp();
  void Clear();

  const XmasBlessItem* GetItem(int index) const;
  int GetItemsOnPage() const { return m_nOnPage; }
  int GetFirst() const { return m_nFirst; }
  int GetCurPage() const { return m_nCurPage; }
  int GetTotalPages() const { return m_nTotalPages; }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsReceived() const { return m_bReceived; }
  int m_nSelected = -1;

 private:
  std::vector<XmasBlessItem> m_items;
  int m_nOnPage = 0;
  int m_nTotalPages = 0;
  int m_nCurPage = 0;
  int m_nFirst = 0;
  bool m_bReceived = false;
};

extern CXmasBlessMgr g_XmasBlessMgr;

class CXmasBlessWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CXmasBlessWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 879;

  ~CXmasBlessWnd() override;
  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void Draw() override;

  // Both page buttons on and the text scroll restarted.
  void Update();
  void EnablePage(bool enable);
  // The row of the page under a board-relative point, -1 for none.
  static int RowAtPoint(int x, int y);
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }

 private:
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  DWORD m_dwScrollStart = 0;
};
