// The fifteen land plots of the garden window. A plot (CGardenLandItem) draws its soil, crop,
// weeds, insects, labels and effects from copies of the garden state's records, carries the
// clickable soil picture (CLandItem, hit-tested on its opaque pixels), pops up its function
// buttons (CLandButtonS: open, level up, fertiliser, super fertiliser) and owns the land tips
// panel and a queue of result bubbles. Every action goes to the garden window as a command
// (4453 with a type); the plot sends no request itself.
#pragma once

#include <string>
#include <vector>

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "ui/ButtonS.h"
#include "ui/ControlContainer.h"
#include "ui/CtrlPopInfo.h"

class CGardenTipsWnd;
class ITexture;

// The soil picture of a plot.
class CLandItem : public CControl {
  DECLARE_TAGCLASS(CLandItem);

 public:
  static constexpr int kPulsePeriod = 2500;

  bool OnMouseMove(int, int) override { return true; }
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void OnDraw() override;

  // Takes the land record; in the own garden a closed plot among the first (garden level)
  // plots of its row becomes openable.
  void SetLand(const GardenLandRecord& land);
  const GardenLandRecord& GetLand() const { return m_land; }
  bool IsOpenable() const { return m_bOpenable != 0; }
  // The alpha of the pulse of an openable soil at a tick: 0 to 159 every 2.5 s.
  static BYTE PulseAlpha(DWORD tick);

 private:
  void OnRepondGardenNewbie();

  GardenLandRecord m_land{};
  BYTE m_bOpenable = 0;
};

// A function button of a plot; it tells its plot when the pointer enters and leaves it.
class CLandButtonS : public CCtrlButtonS {
  DECLARE_TAGCLASS(CLandButtonS);

 public:
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  int m_nFunc = 0;
};

class CGardenLandItem : public CControlContainer {
  DECLARE_TAGCLASS(CGardenLandItem);

 public:
  static constexpr int kSize = 200;
  static constexpr int kLandMsg = 4463;
  static constexpr DWORD kFlyMs = 100;
  static constexpr DWORD kShifeiMs = 1500;
  enum Func : int { kOpen = 849, kLevelUp = 850, kShifei = 851, kShifeiSuper = 1016 };

  explicit CGardenLandItem(WORD landId = 0) : m_wLandId(landId) {}
  ~CGardenLandItem() override;

  bool IsHover() override;
  bool IsInMask(int x, int y) override;
  void OnSetShow(bool shown) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void DrawControls() override;

  // Refreshes the copies and the soil from the garden state.
  void UpdateData();
  bool IsRipe() const;
  bool NeedsSowing() const;
  // The tips panel, drawn above every plot by the garden window.
  void DrawTips();
  void CleanPonInfo() { m_popInfo.ClearPop(); }
  void ClearFunc();

  // Position of plot n (1-15) in the garden window.
  static POINT PlotPosition(int landId);
  // The soil's picture variant for a water value and land state (3 keeps `previous`).
  static int WaterVariant(bool hasLand, int state, int water, int previous);
  WORD GetLandId() const { return m_wLandId; }
  int GetWaterVariant() const { return m_nWaterVariant; }
  CLandItem* GetSoil() const { return m_pSoil; }
  CGardenTipsWnd* GetTipsWnd() const { return m_pTips; }
  const CCtrlPopInfo& GetPopInfo() const { return m_popInfo; }
  // The function ids of the buttons that are up, in order.
  std::vector<int> GetFuncs() const;
  CLandButtonS* GetFuncButton(int func) const;
  bool IsShifeiFlying() const { return m_dwShifeiStart != 0; }
  // Whether the "可采摘" label shows over this plot.
  bool ShowsPickLabel() const;

  // The soil the pointer rests on in the garden window, or null.
  static CLandItem* s_pHoverSoil;

 private:
  struct FuncEntry {
    CLandButtonS* button = nullptr;
    int func = 0;
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
  };

  void UpdateLand();
  void OnClickLand();
  void OnClickFunc(CLandButtonS* button);
  void CreateFunc(int func, const char* caption);
  void ArrangeFunc();
  void FlyFunc();
  void FlyShifei();
  void DrawLayer(bool hover);
  void DrawLabel(int x, int y, const char* text);
  void OnSetPopInfo(const GardenWindowMsg* msg);
  void OnSetLandInfo(CLandItem* soil);
  void OnSetLandFuncInfo(CLandButtonS* button);
  void OnSetFlyShifei(const GardenWindowMsg* msg);
  void DoLandKaifa();
  void DoLandLevelUp();
  void DoLandShifei(const std::vector<int>& templates, int type, const char* missing);
  void Confirm(const std::string& text, int type);
  int LandState() const { return m_land.state & 0x3; }
  bool PlantKnown() const { return m_bHasCrop && m_bPlantFound; }

  WORD m_wLandId = 0;
  bool m_bHasLand = false;
  bool m_bHasCrop = false;
  bool m_bPlantFound = false;
  bool m_bLevelFound = false;
  GardenLandRecord m_land{};
  GardenCropRecord m_crop{};
  CPlantItem m_plant;
  CLevel m_level;
  int m_nWaterVariant = 0;
  POINT m_plantPos{};
  POINT m_genePos{};
  POINT m_pic498Pos{};
  POINT m_weedPos{};
  POINT m_bugPos{};
  POINT m_pic499Pos{};
  CLandItem* m_pSoil = nullptr;
  CGardenTipsWnd* m_pTips = nullptr;
  CCtrlPopInfo m_popInfo;
  std::vector<FuncEntry> m_funcs;
  bool m_bFlying = false;
  DWORD m_dwFlyStart = 0;
  DWORD m_dwShifeiStart = 0;
  WORD m_wShifeiNumber = 0;
};
