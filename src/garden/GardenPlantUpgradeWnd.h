// The plant upgrade panel the research window lays over the garden: plant entries sliding into
// place (five, sixteen or three by the research mode), the gene fragments, the price of the
// hovered plant's next seed level and a hover card. A click on an entry asks the server to
// raise that plant's level (above level 41 only after a confirmation); the answer plays a
// success or failure animation, a tip tells the outcome and the panel hands control back.
#pragma once

#include <vector>

#include "garden/GardenOverlayAnim.h"
#include "garden/XmlGardenMgr.h"
#include "ui/ControlContainer.h"

class CCtrlButtonS;
class CGardenPlantItem;

class CGardenUpgradePlantItem : public CControl {
 public:
  static constexpr int kWidth = 82;
  static constexpr int kHeight = 102;

  explicit CGardenUpgradePlantItem(int index) : m_nIndex(index) {}

  bool OnMouseMove(int, int) override { return true; }
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

  void SetPlant(WORD plantId);
  bool HasPlant() const { return m_plant.m_id != 0; }
  const CPlantItem& GetPlant() const { return m_plant; }
  int GetIndex() const { return m_nIndex; }

  // The entry under the pointer, -1 when none.
  static int s_nHover;

 private:
  int m_nIndex = 0;
  CPlantItem m_plant;
};

class CGardenPlantUpgradeWnd : public CControlContainer {
 public:
  static constexpr int kFlyFrames = 50;
  static constexpr int kLingerTicks = 100;
  static constexpr int kConfirmLevel = 41;
  static constexpr int kTopLevel = 50;
  static constexpr int kMaxPriceLevel = 51;

  CGardenPlantUpgradeWnd();
  ~CGardenPlantUpgradeWnd() override;

  void OnCreate() override;
  bool OnMouseMove(int, int) override { return true; }
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseLeaveChild(CControl* child, CControl* newHover) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  void RequestUpgrade(WORD plantId);

  // The research mode of the garden state's research result.
  static int GetMode();
  // Gene fragments needed to raise a plant from a seed level; the previous price above 51.
  static WORD GetUpgradePrice(int level, WORD previous);
  // The shown fragment count one frame closer to the target.
  static int StepFragments(int shown, int target, int change);

  const std::vector<CGardenUpgradePlantItem*>& GetEntries() const { return m_entries; }
  CCtrlButtonS* GetCloseButton() const { return m_pClose; }
  WORD GetPrice() const { return m_wPrice; }
  int GetShownFragments() const { return m_nShown; }
  int GetTargetFragments() const { return m_nTarget; }
  CGardenOverlayAnim& GetSuccess() { return m_success; }
  CGardenOverlayAnim& GetFailure() { return m_failure; }

 private:
  void AddEntry(int index, int x, int y, WORD plantId);
  void OnEntryClick(CGardenUpgradePlantItem& entry);
  void OnResult();
  void DrawFragments();
  void DrawAnimations();
  void SlideEntries();
  void HandBack();

  CGardenOverlayAnim m_success;
  CGardenOverlayAnim m_failure;
  CGardenPlantItem* m_pCard = nullptr;
  std::vector<CGardenUpgradePlantItem*> m_entries;
  CCtrlButtonS* m_pClose = nullptr;
  WORD m_wPrice = 0;
  int m_nFly = 0;
  int m_nShown = 0;
  int m_nTarget = 0;
};
