// The material market's windows: the list (836) shows the page of goods six rows at a time,
// pages and searches; the purchase window (837) asks how many of one good to buy and sends
// the purchase when the player has the money.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlScroll;
class CGoodRecord;

class CMarketWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMarketWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 836;
  static constexpr int kCmdRefresh = 1316;
  static constexpr int kRows = 6;
  static constexpr int kMarketPack = 23;
  static constexpr int kSkin = 110;
  // Button types of the paging row: narrow enough for the row's places (previous at x 25, next
  // at 50, go-to-page at 145 beside the buy button at 180).
  static constexpr int kPrevPageType = 614;
  static constexpr int kNextPageType = 616;
  static constexpr int kGoPageType = 623;

  CMarketWnd();
  ~CMarketWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void UpdatePage();
  // Asks for a page; -1 the page typed into the page edit (0 when empty).
  void GoPage(int page);
  void Search(int index);
  const CGoodRecord* GetSelected() const { return m_pSelected; }
  CCtrlGoodIcon* GetIcon(int row) const { return row >= 0 && row < kRows ? m_pIcons[row] : nullptr; }
  CCtrlEdit* GetSearchEdit(int i) const { return i == 0 || i == 1 ? m_pSearch[i] : nullptr; }
  CCtrlEdit* GetPageEdit() const { return m_pPageEdit; }
  CCtrlButtonS* GetCloseButton() const { return m_pClose; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }

 private:
  void ShowFrom(int first);
  CCtrlGoodIcon* m_pIcons[kRows] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlEdit* m_pSearch[2] = {};
  CCtrlButtonS* m_pSearchBtn[2] = {};
  CCtrlEdit* m_pPageEdit = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pGo = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  const CGoodRecord* m_pSelected = nullptr;
  int m_nFirst = 0;
};

class CMarketPopWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMarketPopWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmd = 837;
  // A skin of its own: 111 is the activity form's.
  static constexpr int kSkin = 381;

  explicit CMarketPopWnd(const CGoodRecord* good = nullptr);
  // Made by the root for the good of the market page given as the parameter.
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t good);
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // The typed count clamped to 1 to the good's largest count, written back when it changed.
  int ClampCount();
  void Confirm();
  CCtrlEdit* GetCountEdit() const { return m_pCount; }

 private:
  const CGoodRecord* m_pGood = nullptr;
  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlEdit* m_pCount = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
};
