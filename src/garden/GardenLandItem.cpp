#include "garden/GardenLandItem.h"

#include <algorithm>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "garden/GardenTipsWnd.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "render/Texture.h"
#include "ui/AutoTip.h"
#include "ui/ToolkitRender.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CLandItem, CControl)
IMPLEMENT_TAGCLASS(CLandButtonS, CControl)
IMPLEMENT_TAGCLASS(CGardenLandItem, CControlContainer)

CLandItem* CGardenLandItem::s_pHoverSoil = nullptr;

namespace {

constexpr int kSoilInfo = 7;
constexpr int kFuncInfo = 8;
constexpr int kPopText = 6;
constexpr int kFlyShifei = 9;
constexpr int kGuideSoil = 10;
constexpr int kSoilGuideAim = 4;
constexpr DWORD kSoilStyle = 16388;
constexpr DWORD kHoverColour = 0x90909090;
constexpr DWORD kGeneHoverColour = 0x50505050;
// The function buttons stand 60 pixels apart; their captions, five characters (60 pixels) at
// the longest, go over two lines so that each stays under its own button.
constexpr int kFuncSpacing = 60;
constexpr int kFuncCaptionOffset = 43;
constexpr int kMaxLandLevel = 6;
constexpr int kLabelSegment = 32;
constexpr DWORD kShifeiTipLife = 150;
constexpr int kConfirmKind = kMsgBoxCancel;
const std::vector<int> kShifeiTemplates = {7437, 7583, 7584, 20157};
const std::vector<int> kSuperShifeiTemplates = {6763, 6813};

CGardenWnd* GardenWndOf(CControl* plot) {
  return plot->m_pParent != nullptr ? dynamic_cast<CGardenWnd*>(plot->m_pParent) : nullptr;
}

bool BagHolds(const std::vector<int>& templates) {
  if (g_pSelfData == nullptr) return false;
  for (const CGoodRecord& good : g_pSelfData->GetBag()) {
    if (good.IsEmpty() || !good.IsGoods()) continue;
    if (std::find(templates.begin(), templates.end(), good.Wire().Index) != templates.end()) return true;
  }
  return false;
}

}  // namespace

// ---- Soil ----

void CLandItem::SetLand(const GardenLandRecord& land) {
  TRACE_SCOPE("CLandItem::SetLand");
  m_land = land;
  m_bOpenable = 0;
  if (!g_GardenMgr.IsOwnGarden() || land.plot < 1 || land.plot > kMaxPlot) return;
  const int column = (land.plot - 1) % 5;
  if (column < g_GardenMgr.m_shownInfo.level && (land.state & 0x3) == 0) m_bOpenable = 1;
}

BYTE CLandItem::PulseAlpha(DWORD tick) { return static_cast<BYTE>((tick % kPulsePeriod) * 0.064); }

bool CLandItem::OnMouseEnter(int x, int y) {
  if (m_pParent != nullptr) m_pParent->Msg(CGardenLandItem::kLandMsg, kSoilInfo, CtrlParam(this));
  return CControl::OnMouseEnter(x, y);
}

bool CLandItem::OnMouseOut(int x, int y, CControl* newHover) {
  if (m_pParent != nullptr) m_pParent->Msg(CGardenLandItem::kLandMsg, kSoilInfo, 0);
  return CControl::OnMouseOut(x, y, newHover);
}

void CLandItem::OnRepondGardenNewbie() {
  const CGuideStep* step = g_GardenGuide.GetCurStep();
  if (step != nullptr && (step->key == kSoilGuideAim || step->key == kGuideSoil)) g_GardenGuide.NextStep();
}

bool CLandItem::OnClick(int index) {
  TRACE_SCOPE("CLandItem::OnClick");
  SendGardenWnd(kTypeLandClick, m_land.plot);
  OnRepondGardenNewbie();
  if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, 0, CtrlParam(this));
  return CControl::OnClick(index);
}

bool CLandItem::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CLandItem::OnRightButtonUp");
  SendGardenWnd(kTypeDropTool, 0);
  OnRepondGardenNewbie();
  return CControl::OnRightButtonUp(x, y);
}

void CLandItem::OnDraw() {
  if (m_pBackTex == nullptr) return;
  if (m_bOpenable != 0 && g_GardenMgr.IsOwnGarden())
    DrawTexture(0, 0, m_pBackTex, (static_cast<DWORD>(PulseAlpha(GetTickCount())) << 24) | 0xFFFFFF);
  if (CGardenLandItem::s_pHoverSoil == this) {
    tk::SetDrawMode(3);
    DrawTexture(0, 0, m_pBackTex, kHoverColour);
    tk::SetDrawMode(0);
  }
}

// ---- Function buttons ----

bool CLandButtonS::OnMouseEnter(int x, int y) {
  if (m_pParent != nullptr) m_pParent->Msg(CGardenLandItem::kLandMsg, kFuncInfo, CtrlParam(this));
  return CCtrlButtonS::OnMouseEnter(x, y);
}

bool CLandButtonS::OnMouseOut(int x, int y, CControl* newHover) {
  if (m_pParent != nullptr) m_pParent->Msg(CGardenLandItem::kLandMsg, kFuncInfo, 0);
  return CCtrlButtonS::OnMouseOut(x, y, newHover);
}

// ---- Plot ----

CGardenLandItem::~CGardenLandItem() {
  if (m_pSoil != nullptr && s_pHoverSoil == m_pSoil) s_pHoverSoil = nullptr;
}

POINT CGardenLandItem::PlotPosition(int landId) {
  const int a = landId - 1;
  return POINT{(a % 5) * 90 - (a / 5) * 86 + 210, (a % 5) * 48 + (a / 5) * 47 + 30};
}

int CGardenLandItem::WaterVariant(bool hasLand, int state, int water, int previous) {
  if (!hasLand || state == 0) return 0;
  if (state == 3) return previous;
  return water + 1 >= 5 ? 3 : water + 1;
}

void CGardenLandItem::OnCreate() {
  TRACE_SCOPE("CGardenLandItem::OnCreate");
  ReSize(kSize, kSize);
  const POINT at = PlotPosition(m_wLandId);
  Move(at.x, at.y);
  const int w = kSize;
  const int h = kSize;
  m_plantPos = {w / 2 - 70, h - 185};
  m_genePos = {w / 2 + 13, h - 183};
  m_pic498Pos = {w / 2 + 5, h - 180};
  m_weedPos = {w / 2 - 90, h - 98};
  m_bugPos = {w / 2 - 35, h - 60};
  m_pic499Pos = {w / 2 - 70, h - 160};
  m_pTips = new CGardenTipsWnd();
  AddControl(m_pTips, -1);
  m_pTips->Create(this, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
}

bool CGardenLandItem::IsHover() { return m_pSoil != nullptr && s_pHoverSoil == m_pSoil; }

bool CGardenLandItem::IsInMask(int x, int y) {
  if (m_pSoil != nullptr && m_pSoil->m_bShow != 0) {
    const int sx = x - m_pSoil->m_nX;
    const int sy = y - m_pSoil->m_nY;
    if (sx >= 0 && sy >= 0 && sx < m_pSoil->m_nWidth && sy < m_pSoil->m_nHeight && m_pSoil->IsInMask(sx, sy))
      return true;
  }
  for (const FuncEntry& entry : m_funcs) {
    const CControl* b = entry.button;
    if (x >= b->m_nX && y >= b->m_nY && x < b->m_nX + b->m_nWidth && y < b->m_nY + b->m_nHeight) return true;
  }
  return false;
}

void CGardenLandItem::UpdateData() {
  TRACE_SCOPE("CGardenLandItem::UpdateData");
  m_bHasLand = g_GardenMgr.GetLand(m_wLandId, m_land);
  if (!m_bHasLand) m_land = GardenLandRecord{};
  m_bHasCrop = g_GardenMgr.GetCrop(m_wLandId, m_crop);
  if (!m_bHasCrop) m_crop = GardenCropRecord{};
  m_bPlantFound = m_bHasCrop && g_XmlGardenMgr.GetPlant(m_crop.plantId, m_plant);
  m_bLevelFound = m_bHasCrop && g_XmlGardenMgr.GetLevel(
                                    static_cast<WORD>(g_GardenMgr.GetSeedListValue(m_crop.plantId)), m_level);
  m_nWaterVariant = WaterVariant(m_bHasLand, LandState(), m_land.water, m_nWaterVariant);
  UpdateLand();
  if (IsHover() && m_pTips != nullptr) m_pTips->SetHoverLand(m_pSoil);
}

void CGardenLandItem::OnSetShow(bool shown) {
  // A hidden plot is under no pointer.
  if (!shown) OnSetLandInfo(nullptr);
}

void CGardenLandItem::UpdateLand() {
  TRACE_SCOPE("CGardenLandItem::UpdateLand");
  if (m_pSoil == nullptr) {
    m_pSoil = new CLandItem();
    AddControl(m_pSoil, -1);
    m_pSoil->m_bTexHitTest = 1;
    m_pSoil->Create(this, 0, 0, 0, 0, kSoilStyle, 0xFFFFFFFF, nullptr);
    if (m_wLandId == 1) m_pSoil->m_nGardenGuideAim = kSoilGuideAim;
  }
  ITexture* soil = m_bHasLand ? g_GardenMgr.GetLandTex(m_land, m_nWaterVariant) : nullptr;
  int width = 0;
  int height = 0;
  if (soil != nullptr) {
    width = soil->GetWidth() + soil->GetOffsetX();
    height = soil->GetHeight() + soil->GetOffsetY();
  }
  m_pSoil->ReSize(width, height);
  m_pSoil->Move((kSize - width) / 2, kSize - height);
  m_pSoil->SetBack(0xFFFFFFFF, soil, 1);
  m_pSoil->SetShow(soil != nullptr);
  m_pSoil->SetLand(m_land);
  if (g_GardenMgr.IsOwnGarden()) return;
  ClearFunc();
  m_dwShifeiStart = 0;
}

bool CGardenLandItem::IsRipe() const {
  return m_bHasLand && LandState() != 0 && (m_land.state & GardenLandRecord::kLoveLand) == 0 &&
         PlantKnown() && m_plant.GetGrowthStage(m_crop.growSeconds) == CPlantItem::kRipeStage;
}

bool CGardenLandItem::NeedsSowing() const {
  return m_bHasLand && LandState() != 0 &&
         (m_land.state & (GardenLandRecord::kLoveLand | GardenLandRecord::kLevelingUp)) == 0 &&
         (LandState() == 2 || !m_bHasCrop);
}

bool CGardenLandItem::ShowsPickLabel() const {
  if (g_GardenMgr.IsOwnGarden() || !PlantKnown() || !m_bLevelFound) return false;
  if (m_plant.GetGrowthStage(m_crop.growSeconds) != CPlantItem::kRipeStage || (m_crop.flags & 0x1) != 0) return false;
  if (LandState() != 1 || (m_land.state & GardenLandRecord::kLoveLand) != 0) return false;
  const long long guard = m_level.GetGuardTime(m_plant);
  return guard <= 0 ||
         static_cast<long long>(m_crop.growSeconds) > static_cast<long long>(m_plant.m_growthCycle) * 3600 + guard * 60;
}

// ---- Messages ----

bool CGardenLandItem::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenLandItem::Msg");
  if (code == kNtClicked && second != 0) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pSoil) return OnClickLand(), true;
    for (const FuncEntry& entry : m_funcs) {
      if (entry.button == sender) return OnClickFunc(entry.button), true;
    }
  }
  if (code == kLandMsg) {
    switch (static_cast<int>(first)) {
      case kPopText: {
        const auto* msg = reinterpret_cast<const GardenWindowMsg*>(second);
        if (msg == nullptr || msg->value != m_wLandId) return false;
        OnSetPopInfo(msg);
        return true;
      }
      case kSoilInfo:
        OnSetLandInfo(reinterpret_cast<CLandItem*>(second));
        return true;
      case kFuncInfo:
        OnSetLandFuncInfo(reinterpret_cast<CLandButtonS*>(second));
        return true;
      case kFlyShifei: {
        const auto* msg = reinterpret_cast<const GardenWindowMsg*>(second);
        if (msg == nullptr || static_cast<DWORD>(msg->data) != m_wLandId) return false;
        OnSetFlyShifei(msg);
        return true;
      }
      case kGuideSoil:
        if (m_wLandId != 1 || m_pSoil == nullptr) return false;
        m_pSoil->m_nGardenGuideAim = kGuideSoil;
        return true;
      default:
        return false;
    }
  }
  return CControl::Msg(code, first, second);
}

void CGardenLandItem::OnSetPopInfo(const GardenWindowMsg* msg) {
  TRACE_SCOPE("CGardenLandItem::OnSetPopInfo");
  const auto* text = reinterpret_cast<const char*>(msg->data);
  if (text == nullptr) return;
  const std::string line(text, strnlen(text, msg->length));
  m_popInfo.PushBack(line.c_str(), m_nScreenX + 95, m_nScreenY + 120, 1, CCtrlPopInfo::kGardenSkin, kRed, 3000, 2,
                     34);
}

void CGardenLandItem::OnSetLandInfo(CLandItem* soil) {
  if (soil != nullptr && soil != m_pSoil) return;
  if (soil != nullptr)
    s_pHoverSoil = soil;
  else if (s_pHoverSoil == m_pSoil)
    s_pHoverSoil = nullptr;
  if (m_pTips != nullptr) m_pTips->SetHoverLand(soil);
}

void CGardenLandItem::OnSetLandFuncInfo(CLandButtonS* button) {
  if (m_pTips == nullptr) return;
  const bool keeps = button != nullptr && (button->m_nFunc == kOpen || button->m_nFunc == kLevelUp ||
                                           button->m_nFunc == kShifei);
  if (!keeps) m_pTips->SetHoverLand(nullptr);
}

void CGardenLandItem::OnSetFlyShifei(const GardenWindowMsg* msg) {
  if (g_GardenMgr.IsOwnGarden()) {
    m_dwShifeiStart = GetTickCount();
    if (m_dwShifeiStart == 0) m_dwShifeiStart = 1;
    m_wShifeiNumber = msg->length;
  } else {
    m_dwShifeiStart = 0;
  }
}

// ---- Function buttons ----

void CGardenLandItem::OnClickLand() {
  TRACE_SCOPE("CGardenLandItem::OnClickLand");
  if (!m_funcs.empty()) {
    ClearFunc();
    return;
  }
  CGardenWnd* garden = GardenWndOf(this);
  if (garden != nullptr) {
    garden->ClearLandFunc();
    if (garden->GetOper() != 0) return;
  }
  if (!m_bHasLand || !g_GardenMgr.IsOwnGarden()) return;
  const int gardenLevel = g_GardenMgr.m_shownInfo.level;
  if (m_pSoil != nullptr && m_pSoil->IsOpenable()) CreateFunc(kOpen, "开启\n土地");
  if ((LandState() == 1 || LandState() == 2) && m_land.level + 1 < kMaxLandLevel && m_land.level + 1 < gardenLevel &&
      (m_land.state & GardenLandRecord::kLevelingUp) == 0 && m_land.exp != 0 && m_land.exp == m_land.expNext)
    CreateFunc(kLevelUp, "土地\n升级");
  if (g_GardenMgr.HasCrop(m_wLandId) && LandState() == 1) {
    CreateFunc(kShifei, "使用\n农家肥");
    CreateFunc(kShifeiSuper, "超级\n农家肥");
  }
  if (m_funcs.empty()) return;
  ArrangeFunc();
}

void CGardenLandItem::CreateFunc(int func, const char* caption) {
  auto* button = new CLandButtonS();
  button->m_nFunc = func;
  AddControl(button, 0);
  button->CCtrlButtonS::Create(this, 0, 0, func, 1);
  button->m_nCaptionOffsetY = kFuncCaptionOffset;
  button->SetText(caption);
  const int x = (m_nWidth - button->m_nWidth) / 2;
  const int y = m_nHeight - button->m_nHeight;
  button->Move(x, y);
  m_funcs.push_back(FuncEntry{button, func, x, y, x, y});
}

void CGardenLandItem::ArrangeFunc() {
  const int n = static_cast<int>(m_funcs.size());
  for (int i = 0; i < n; ++i) {
    FuncEntry& entry = m_funcs[static_cast<std::size_t>(i)];
    entry.endX = i * kFuncSpacing + (m_nWidth - n * kFuncSpacing + kFuncSpacing) / 2 - entry.button->m_nWidth / 2;
    entry.endY = m_nHeight - 100;
  }
  m_bFlying = true;
  m_dwFlyStart = GetTickCount();
}

void CGardenLandItem::ClearFunc() {
  TRACE_SCOPE("CGardenLandItem::ClearFunc");
  std::vector<FuncEntry> funcs;
  funcs.swap(m_funcs);
  for (FuncEntry& entry : funcs) RemoveControlVar(entry.button);
  m_bFlying = false;
}

std::vector<int> CGardenLandItem::GetFuncs() const {
  std::vector<int> funcs;
  for (const FuncEntry& entry : m_funcs) funcs.push_back(entry.func);
  return funcs;
}

CLandButtonS* CGardenLandItem::GetFuncButton(int func) const {
  for (const FuncEntry& entry : m_funcs)
    if (entry.func == func) return entry.button;
  return nullptr;
}

void CGardenLandItem::OnClickFunc(CLandButtonS* button) {
  TRACE_SCOPE("CGardenLandItem::OnClickFunc");
  switch (button->m_nFunc) {
    case kOpen:
      DoLandKaifa();
      break;
    case kLevelUp:
      DoLandLevelUp();
      break;
    case kShifei:
      DoLandShifei(kShifeiTemplates, kTypeFertilise, "您的农家肥数量不足,请至商城购买吧");
      break;
    case kShifeiSuper:
      DoLandShifei(kSuperShifeiTemplates, kTypeSuperFertilise, "您的超级农家肥数量不足,请至商城购买吧");
      break;
    default:
      break;
  }
  ClearFunc();
}

void CGardenLandItem::Confirm(const std::string& text, int type) {
  tagMsgBoxInfo box;
  box.nOkCmd = kGardenWndId;
  box.nOkValue = type;
  box.pOkObject = reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_wLandId));
  box.dwFlags = kConfirmKind;
  box.strText = text.substr(0, 511);
  g_MsgBoxMgr.PushMsg(box);
}

void CGardenLandItem::DoLandKaifa() {
  const int price = g_XmlGardenMgr.GetKaiFaPrice(g_GardenMgr.m_shownInfo.level);
  Confirm(Fmt("开启本块土地需要%d点财富，确定开启吗？", price), kTypeOpenLand);
}

void CGardenLandItem::DoLandLevelUp() {
  if (g_GardenMgr.HasCrop(m_wLandId)) {
    g_MsgBoxMgr.PopSimpleAlert("当前土地上有农作物，不能进行升级", 0, 0, nullptr, false);
    return;
  }
  const int level = m_land.level + 1;
  Confirm(Fmt("                   土地升级\n                 LV%d --> LV%d\n     升级效果：农作物产量提升至%d%%\n"
              "     升级需要%d点财富，确定升级吗？",
              level, level + 1, g_XmlGardenMgr.GetLevelUpPlus(level), g_XmlGardenMgr.GetLevelUpPrice(level)),
          kTypeLandLevelUp);
}

void CGardenLandItem::DoLandShifei(const std::vector<int>& templates, int type, const char* missing) {
  if (BagHolds(templates)) {
    SendGardenWnd(type, m_wLandId);
    return;
  }
  std::vector<BYTE> tip;
  CAutoTip::PushTipHead(tip, kShifeiTipLife, 1, 0);
  CAutoTip::PushTipSeg(tip, missing, kGreen, 1, 1);
  g_AutoTip.AddTip(tip.data(), tip.size());
}

// ---- Drawing ----

void CGardenLandItem::DrawLayer(bool hover) {
  const DWORD colour = hover ? kHoverColour : 0xFFFFFFFF;
  if (LandState() == 2) {
    DrawImm(*this, m_pic499Pos.x, m_pic499Pos.y, kGardenPackage, 499, colour);
  } else if (hover ? PlantKnown() : (m_bHasCrop || m_bPlantFound)) {
    const DWORD s = m_crop.growSeconds;
    if (m_bPlantFound) DrawImm(*this, m_plantPos.x, m_plantPos.y, kGardenPackage, m_plant.GetCurTex(s), colour);
    if (m_bPlantFound && m_plant.m_type >= 1 && m_plant.m_type <= 3 && m_crop.geneChangeId != 0 &&
        m_plant.GetGrowthStage(s) >= 7 && LandState() == 1) {
      const DWORD gene = hover ? kGeneHoverColour : 0xFFFFFFFF;
      DrawImm(*this, m_pic498Pos.x, m_pic498Pos.y, kGardenPackage, 498, gene);
      DrawImm(*this, m_genePos.x, m_genePos.y, kGardenPackage,
              g_XmlGardenMgr.GetGeneChangePlantIcon(m_crop.geneChangeId), gene);
    }
  }
  if (LandState() == 1 || LandState() == 2) {
    if ((m_land.state & GardenLandRecord::kWeeds) != 0)
      DrawImm(*this, m_weedPos.x, m_weedPos.y, kGardenPackage, 1, colour);
    if ((m_land.state & GardenLandRecord::kBugs) != 0)
      DrawImm(*this, m_bugPos.x, m_bugPos.y, kGardenPackage, 2, colour);
  }
}

void CGardenLandItem::DrawLabel(int x, int y, const char* text) {
  if (text == nullptr || *text == '\0') return;
  const int c = STRLEN(text, 1);
  const int d = c >= kLabelSegment ? c / kLabelSegment + 1 : 2;
  const int x0 = x - (d / 2) * kLabelSegment - 16;
  for (int i = 0; i < d; ++i) {
    const int upper = i == 0 ? 2641 : i == d - 1 ? 2643 : 2642;
    const int lower = i == 0 ? 2647 : i == d - 1 ? 2649 : 2648;
    DrawImm(*this, x0 + i * kLabelSegment, y - 48, kInterfacePackage, upper);
    DrawImm(*this, x0 + i * kLabelSegment, y - 32, kInterfacePackage, lower);
  }
  DrawImm(*this, x - 16, y - 16, kInterfacePackage, 2650);
  DrawString(x0 + (d * kLabelSegment - c) / 2, y - 39, text, kRed, 0, 0, 0, 1);
}

void CGardenLandItem::FlyFunc() {
  if (m_funcs.empty()) return;
  const DWORD elapsed = GetTickCount() - m_dwFlyStart;
  const bool done = !m_bFlying || elapsed >= kFlyMs;
  for (const FuncEntry& entry : m_funcs) {
    if (done) {
      entry.button->Move(entry.endX, entry.endY);
      continue;
    }
    const double f = static_cast<double>(elapsed) / kFlyMs;
    entry.button->Move(entry.startX + static_cast<int>((entry.endX - entry.startX) * f),
                       entry.startY + static_cast<int>((entry.endY - entry.startY) * f));
  }
  if (done) m_bFlying = false;
}

void CGardenLandItem::FlyShifei() {
  if (m_dwShifeiStart == 0) return;
  const DWORD elapsed = GetTickCount() - m_dwShifeiStart;
  if (elapsed > kShifeiMs) {
    m_dwShifeiStart = 0;
    return;
  }
  const int dy = static_cast<int>(elapsed / 32);
  const auto alpha = static_cast<DWORD>((1 - elapsed * 0.00066666666) * 255);
  const DWORD colour = (alpha << 24) | 0xFFFFFF;
  DrawImm(*this, 55, 125 - dy, 5, 15329, colour);
  DrawImm(*this, 100, 135 - dy, 6, 8003, colour);
  DrawImm(*this, 125, 130 - dy, 81, 901 + m_wShifeiNumber, colour);
}

void CGardenLandItem::OnDraw() {
  if (!tk::HasRenderer()) return;
  DrawLayer(false);
  if (IsHover()) {
    tk::SetDrawMode(3);
    DrawLayer(true);
    tk::SetDrawMode(0);
  }
  if (ShowsPickLabel()) DrawLabel(110, 120, "可采摘");
  m_popInfo.DrawPop();
  FlyFunc();
  FlyShifei();
}

void CGardenLandItem::Draw() {
  if (m_bShow == 0) return;
  DrawControls();
}

void CGardenLandItem::DrawControls() {
  const auto isFunc = [this](const CControl* child) {
    return std::any_of(m_funcs.begin(), m_funcs.end(), [child](const FuncEntry& e) { return e.button == child; });
  };
  std::vector<CControl*> children;
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) children.push_back(child);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (!isFunc(*it) && *it != m_pTips) DrawControl(*it);
  OnDraw();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (isFunc(*it)) DrawControl(*it);
}

void CGardenLandItem::DrawTips() {
  if (m_pTips != nullptr && m_pTips->m_bShow != 0) DrawControl(m_pTips);
}
