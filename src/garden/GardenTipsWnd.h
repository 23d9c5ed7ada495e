// The panel beside a land plot while the pointer rests on its soil: how to open a closed
// plot; otherwise the crop (growth, time to the next stage and to harvest, yield, guard time)
// and the land (water, level, experience, needs, growth), or a running land upgrade on an
// empty plot. Each plot control owns one and draws it from the garden window's top layer, so
// that the panel lies above every plot. The panel draws from its own copies, refreshed by
// SetHoverLand.
#pragma once

#include <string>
#include <vector>

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "ui/ControlContainer.h"

class CLandItem;

class CGardenTipsWnd : public CControlContainer {
  DECLARE_TAGCLASS(CGardenTipsWnd);

 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 170;
  static constexpr DWORD kBackColour = 0x80150800;

  struct Line {
    std::string text;
    DWORD colour = 0;
    bool centred = false;
  };

  void OnCreate() override;
  void Draw() override;

  // The hovered soil, or null when the hover ends.
  void SetHoverLand(CLandItem* soil);
  // The lines the panel shows for its copies.
  std::vector<Line> BuildLines() const;
  int GetPlot() const { return m_nPlot; }

 private:
  void DrawUnKaiFa(std::vector<Line>& lines) const;
  void DrawTips(std::vector<Line>& lines) const;
  void DrawLevelUpLand(std::vector<Line>& lines) const;
  void DrawWithoutPlant(std::vector<Line>& lines) const;
  void DrawPlant(std::vector<Line>& lines) const;
  void DrawLand(std::vector<Line>& lines) const;
  int LandState() const { return m_land.state & 0x3; }

  int m_nPlot = -1;
  BYTE m_bOpenable = 0;
  int m_nPanelWidth = kWidth;
  int m_nPanelHeight = kHeight;
  GardenLandRecord m_land{};
  bool m_bHasCrop = false;
  GardenCropRecord m_crop{};
  CPlantItem m_plant;
  GardenSeedListEntry m_seedList{};
  CLevel m_level;
};
