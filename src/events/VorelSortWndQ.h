// The competition ranking (window 850): a paged ranking of the server's timed competitions,
// fetched ten rows at a time on demand (request 1304), with a button that tells the player
// their own standing. Replies (1303) reach it as command 3082 with the whole message.
#pragma once

#include <array>
#include <memory>

#include "core/RecvDataList.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;

class CVorelSortWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CVorelSortWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kTabs = 4;
  static constexpr int kPageRows = 10;
  static constexpr int kReplyCommand = 3082;

  CVorelSortWndQ();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void OnTab(int tab);
  void OnNextPage();
  void OnPrevPage();
  void OnMyInfo();
  // Takes a reply message; replies for no tab 0-3 are ignored.
  void OnReply(const char* message, std::size_t length);
  // The standing of a row of a tab's list as an alert: signed up only, or score (level and
  // extra experience on the level tab) and rank.
  void ShowMyInfo(int tab, int row);

  int GetTab() const { return m_nTab; }
  const CRecvDataList& GetList(int tab) const { return *m_lists[static_cast<std::size_t>(tab)]; }

 private:
  void Request(int first, int last);

  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pPrevious = nullptr;
  CCtrlButtonS* m_pMyInfo = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nTab = 1;
  std::array<std::unique_ptr<CRecvDataList>, kTabs> m_lists;
};
