// The restaurant rank page: five tabs (funds, fame, chef fame, dishes by dish, dishes washed)
// of at most 100 rows, ten at a time, with the selected player's portrait and rank words under
// the list; a double-click visits that player's restaurant. The lists are asked for at most
// once every 30 seconds. Its child page sets the player's own rank words.
#pragma once

#include <string>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantData.h"

class CCtrlButtonS;
class CCtrlEdit;
class CChoiceEdit;
class CCtrlRadioGroup;
class CCtrlScroll;

class CRestaurantRankWordsWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantRankWordsWnd);

 public:
  static constexpr int kWordsBytes = 56;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
};

class CRestaurantRankWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantRankWnd);

 public:
  static constexpr int kTabs = 5;
  static constexpr int kMaxRows = 100;
  static constexpr int kShownRows = 10;
  static constexpr DWORD kRequestGapMs = 30000;

  CRestaurantRankWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnWheel(SHORT delta) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void InitDishChoice();
  void FillDishChoice();
  int GetRankCount() const;
  int GetShownRows();
  std::string GetRankName(int index) const;
  void ToggleRankWords();
  // The rank words window closing goes through ToggleRankWords.
  void OnCloseChildControl(CControl* child) override;

  // The list of the current tab (null when there is none).
  const std::vector<RankEntry>* CurrentList() const;
  int GetHoverRow() const { return m_nHover; }
  int GetSelectedRow() const { return m_nSelected; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CRestaurantRankWordsWnd* GetWordsWnd() const { return m_pWords; }
  CCtrlButtonS* GetWordsButton() const { return m_pWordsButton; }
  CChoiceEdit* GetDishChoice() const { return m_pDishChoice; }
  CCtrlButtonS* GetQueryButton() const { return m_pQuery; }
  CCtrlButtonS* GetChampionButton() const { return m_pChampion; }

  static int s_nTab;
  static DWORD s_dwLastRequest;
  static BYTE s_bRequested;

 private:
  void SelectTab(int tab);
  void DrawRow(int row, const RankEntry& entry, int place);
  void DrawSelected();

  CCtrlRadioGroup* m_pTabs = nullptr;
  int m_nHover = -1;
  int m_nSelected = -1;
  CChoiceEdit* m_pDishChoice = nullptr;
  CCtrlButtonS* m_pQuery = nullptr;
  CCtrlButtonS* m_pChampion = nullptr;
  CCtrlButtonS* m_pWordsButton = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CRestaurantRankWordsWnd* m_pWords = nullptr;
};
