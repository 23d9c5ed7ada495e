// The garden rank tables in five tabs (wealth, picking, helping, visits, plants by kind). The
// tables belong to the garden state; the window asks for them when it is created, at most once
// every 30 seconds over all rank windows. A double-click on one of the first hundred rows
// visits that player's garden.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/WindowSAuto.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;

class CGardenRank : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenRank);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 300;
  static constexpr int kTabs = 5;
  static constexpr int kPlantTab = 4;
  static constexpr int kShownRows = 10;
  static constexpr int kVisitLimit = 100;
  static constexpr DWORD kRequestGapMs = 30000;
  static constexpr const char* kAllPlants = "所有植物";
  // The plant tab's choice edit, and the well picture behind it.
  static constexpr RECT kPlantChoice{267, 369, 267 + 175, 369 + 16};
  static constexpr POINT kPlantWellAt{264, 367};
  static constexpr int kPlantWell = 7959;

  // One rank entry as the window reads it; fields outside the entry read as 0 or empty.
  struct RankRow {
    int rank = 0;
    std::string name;
    std::string third;  // the plant name (plant tab)
    long long values[2] = {};
    std::string reward;
  };

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnWheel(SHORT delta) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void SelectTab();
  void FillPlantChoice();
  // Entries of the current tab, and the rows shown from the scroll position (the bar's range
  // follows the count).
  int GetCount() const;
  int GetShownRows();
  bool GetRow(int index, RankRow& row) const;
  // One entry of a tab's list; names and reward texts are read only within their fields and
  // the entry.
  static RankRow ReadRow(int tab, const BYTE* entry, std::size_t size);

  int GetTab() const { return m_nTab; }
  int GetHover() const { return m_nHover; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CChoiceEdit* GetPlantChoice() const { return m_pPlantChoice; }

  static DWORD s_dwLastRequest;
  static bool s_bRequested;

 private:
  std::string ChosenPlant() const;

  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CChoiceEdit* m_pPlantChoice = nullptr;
  CCtrlButtonS* m_pQuery = nullptr;
  int m_nTab = 0;
  int m_nHover = -1;
};
