// The house detail window (4355): the shown house's name, owner and spouse, introduction,
// feng-shui and energy, decoration props and board state, laid out by the house-operation mode
// at its building; for a visitor the list of the house's magic functions. Its buttons enter the
// house, take the player's house back, open the board and lead to help texts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "housing/HouseWndBase.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlScroll;

class CHomeDetailWnd : public CHouseWndBase {
  DECLARE_TAGCLASS(CHomeDetailWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4355;
  static constexpr int kProps = 4;
  static constexpr int kFeatures = 5;
  static constexpr int kFeaturesShown = 4;
  enum Command : WPARAM {
    kHouseOutChanged = 9,
    kBoardChanged = 10,
    kRefreshBoard = 11,
    kTakeBack = 12,
    kRebuildFeatures = 13,
    kOwnerMenu = 14,
    kSpouseMenu = 15,
    kOpenBoard = 17,
    kFeatureIntro = 18,
    kMarryHelp = 19,
    kMoreFeatures = 20,
    kFengShuiHelp = 21,
    kEnergyHelp = 22,
  };

  struct PersonRow {
    std::string name;
    CCtrlButtonS* button = nullptr;
    int y = 0;
    BYTE female = 0;
    BYTE nameShown = 1;
  };
  struct Feature {
    int command = 0;
    int type = 0;
    int value = 0;
    CCtrlButtonS* button = nullptr;
  };

  CHomeDetailWnd();
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  using CHouseWndBase::OnClick;

  void CallBBS();
  void UpdateBBSStatus();
  void UpdateHouseRelaseState();
  void UpdateGF();
  void ArrangeGF();
  // The house spell (magic 102 on the player himself): takes the house back, or puts it out.
  void TakeBack();

  int GetMode() const { return m_nMode; }
  CCtrlButtonS* GetEnter() const { return m_pEnter; }
  CCtrlButtonS* GetTakeBackButton() const { return m_pTakeBack; }
  CCtrlButtonS* GetBoard() const { return m_pBoard; }
  CCtrlScroll* GetFeatureScroll() const { return m_pScroll; }
  const std::vector<Feature>& GetFeatures() const { return m_features; }
  const PersonRow& GetRow(int i) const { return m_rows[static_cast<std::size_t>(i)]; }
  CCtrlGoodIcon* GetProp(int i) const { return m_props[static_cast<std::size_t>(i)]; }
  const RECT& GetIntroRect() const { return m_intro; }
  bool HasHelpLinks() const { return m_bHelpLinks; }

 private:
  void CreateModeControls();
  void CreateProps(int y);
  void CreateHelpLinks();
  void CreateRows();
  void OpenPersonMenu(int row);
  void PersonMenuChoice(const std::string& name, int choice);
  void OpenMarryHelp();
  void HelpCardAlert(int card);
  void SendFeatureIntro(int index);
  bool OnClick(const CControl* sender);

  int m_nMode = 1;
  CCtrlButtonS* m_pEnter = nullptr;
  CCtrlButtonS* m_pTakeBack = nullptr;
  CCtrlButtonS* m_pBoard = nullptr;
  std::array<CCtrlGoodIcon*, kProps> m_props{};
  RECT m_intro{};
  DWORD m_dwCreated = 0;
  bool m_bHelpLinks = false;
  std::array<PersonRow, 2> m_rows;
  std::vector<Feature> m_features;
  CCtrlScroll* m_pScroll = nullptr;
};
