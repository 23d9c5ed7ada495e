// The lover recruiting list: players the server lists as a text reply, five a page, fetched
// further as the player pages on (at most 21 pages), with proposing to and befriending the
// selected player.
#pragma once

#include "core/RecvDataList.h"
#include "ui/WindowS.h"

class CCtrlButtonS;

class CRecruitLoverWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CRecruitLoverWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 839;
  static constexpr int kReply = 3080;
  static constexpr int kPageSize = 5;
  static constexpr int kLastPage = 20;

  CRecruitLoverWndQ();
  void OnCreate() override;
  void OnClickCloseButton() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  // A reply message (header and text) of that length.
  void TakeReply(const char* msg, std::size_t length);
  void PrevPage();
  void NextPage();
  void Propose();
  void Befriend();
  // The row under a window-relative point, -1 for none.
  static int RowAtPoint(int x, int y);
  // The profession text of a code.
  static const char* JobText(const char* code);

  const CRecvDataList& GetRecords() const { return m_records; }
  int GetSelected() const { return m_nSelected; }

 private:
  // The selected row's name on this page; empty when none.
  std::string SelectedName() const;

  CRecvDataList m_records;
  std::int32_t m_nLastObject = 0;
  WORD m_wLastParam = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pPropose = nullptr;
  CCtrlButtonS* m_pBefriend = nullptr;
  int m_nSelected = -1;
};
