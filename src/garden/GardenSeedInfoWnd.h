// Two paged windows of six plant cards that the garden window opens as function windows: the
// plant status of a garden ("植物状态": the shown garden's seed list, kind 4, or the own one,
// kind 5, chosen by the opening parameter) and the nursery ("苗圃": the plants of the own
// seed list that can be bought, each card with its buy button).
#pragma once

#include "garden/GardenCardPages.h"
#include "ui/WindowSAuto.h"

class CGardenSeedInfoWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenSeedInfoWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kId = 4467;

  void SetParam(LPARAM param) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void UpdateSeedInfo();
  int GetListKind() const { return m_nListKind; }
  const CGardenCardPages& GetPages() const { return m_pages; }

 private:
  int Count() const;
  CGardenCardPages::FillCard Filler() const;
  int m_nListKind = 0;
  CGardenCardPages m_pages;
};

class CGardenShopWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenShopWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kId = 4455;
  static constexpr int kCloseGuideAim = 17;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void RequestShop();
  void UpdateShop();
  const CGardenCardPages& GetPages() const { return m_pages; }
  // The plants the nursery offers: own seed list entries of known plants that are not of
  // type 2 or 3, in list order.
  static std::vector<WORD> ShopPlants();

 private:
  CGardenCardPages m_pages;
};
