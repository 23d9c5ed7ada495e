// The love-tree services (command 863): page 0 offers pruning, the gardener and cutting the
// tree down; page 1 hires or dismisses the gardener for a number of days, with the contract's
// terms and its fee at the forestry index. All act on the tree the love-tree window selected.
#pragma once

#include "social/TextLinks.h"
#include "ui/WindowS.h"

class CCtrlEdit;

class CLoveTreeConsignWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLoveTreeConsignWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 863;
  static constexpr int kCutDownConfirmed = 3091;
  enum LinkKind { kPrune = 1, kGardenerPage = 2, kCutDown = 3, kConsign = 4, kCancelConsign = 5 };

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // Acts as a click on a link of that kind.
  void OnLink(int kind);
  int GetPage() const { return m_nPage; }
  CCtrlEdit* GetDaysEdit() const { return m_pDays; }
  const CVTextLink& GetLinks() const { return m_links; }
  // The fee of a contract of that many days, truncated; 0 for a forestry index that is not a
  // finite number of 0 or more.
  static long long Fee(int days, float forestry);

 private:
  void BuildPage(int page);
  void SendOperation(int operation, const void* body, std::size_t length);
  void DrawTerms();

  int m_nPage = 0;
  CCtrlEdit* m_pDays = nullptr;
  CVTextLink m_links;
};
