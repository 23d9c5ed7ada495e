/*
 * Shows the tree shared with one partner and turns clicks on it into tree operations. NextPartner
 * chooses the slot, from which ShownTree looks the tree up anew at each use, so no pointer to it
 * is kept between calls. The page picks the set of action areas that drawing, tips and presses
 * share. A press stores the action, the release sends it and starts a timer, and DrawResult shows
 * the answer until the time is up. The window draws in a fixed order: log panel, controls, title,
 * tree, actions, result.
 */
#include "social/LoveTreeWnd.h"

#include <algorithm>
#include <span>
#include <cstdio>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "social/LoveTreeStockWnd.h"
#include "social/LoverData.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CLoveTreeWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CLoveTreeWnd, 0)

namespace {

constexpr SIZE kTreeWndSize{330, 380};
constexpr int kLogMargin = 4;  // the dark panel round the log view
constexpr DWORD kDarkPanel = 0xA0000000;
constexpr int kStockCommand = 862;
constexpr int kConsignCommand = 863;
constexpr int kWater = 5;
constexpr int kFertilise = 6;
constexpr int kInsects = 7;
constexpr int kHarvest = 8;
constexpr int kGaugeTexture = 2626;
constexpr int kWitheredTexture = 4917;
constexpr int kTreeTextures = 4910;
constexpr int kWeatherTextures = 4920;
constexpr int kActionTextures = 4950;  // water, fertiliser, insecticide, harvest
constexpr int kPreloads[][2] = {{4910, 4917}, {4920, 4929}, {4950, 4954}};

// One tending action on a page. A press tests rect with its edges included, while the tip test
// leaves the edges out: water on the love page takes presses at x 212 to 252 and shows its tip at
// x 213 to 253.
struct Area {
  int action;
  RECT rect;  // where a press picks the action, bounds included
  RECT tip;   // where the pointer shows the action's tip, bounds excluded
  POINT icon;
  POINT stock;  // where the own stock is drawn; x < 0: none
};
constexpr Area kLoveAreas[] = {
    {kWater, {212, 161, 252, 201}, {212, 160, 254, 202}, {212, 160}, {248, 190}},
    {kInsects, {212, 208, 252, 248}, {212, 207, 254, 249}, {212, 207}, {248, 237}},
    {kFertilise, {274, 208, 314, 248}, {270, 207, 312, 249}, {271, 207}, {306, 237}},
    {kHarvest, {274, 161, 314, 201}, {270, 160, 312, 202}, {270, 160}, {-1, 0}},
};
constexpr Area kFriendshipAreas[] = {
    {kWater, {241, 161, 281, 201}, {241, 160, 283, 202}, {241, 160}, {277, 190}},
    {kInsects, {212, 208, 252, 248}, {212, 207, 254, 249}, {211, 207}, {247, 237}},
    {kFertilise, {274, 208, 314, 248}, {272, 207, 314, 249}, {272, 207}, {308, 237}},
};

std::span<const Area> AreasOf(int page) {
  // Any page but the love page gets the friendship set, which has no harvest. The span views
  // constant arrays, so it stays valid after the return.
  if (page == CLoveTreeWnd::kLovePage) return kLoveAreas;
  return kFriendshipAreas;
}

bool Inside(const RECT& rect, int x, int y) { return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom; }

int ActionTexture(int action) {
  switch (action) {
    case kWater: return kActionTextures;
    case kFertilise: return kActionTextures + 1;
    case kInsects: return kActionTextures + 2;
    default: return kActionTextures + 3;
  }
}

int StockOf(const LoverFields& own, int action) {
  switch (action) {
    case kWater: return own.water;
    case kFertilise: return own.fertiliser;
    // Also reached for the harvest, when DrawActions builds its tip; that tip has no %d, so the
    // number goes unused.
    default: return own.insecticide;
  }
}

const char* TipOf(int action) {
  switch (action) {
    case kWater: return "浇水，您当前的水量%d";
    case kFertilise: return "施肥，您当前的肥料%d";
    case kInsects: return "除虫，您当前的除虫剂%d";
    default: return "采摘你们的爱情果实";
  }
}

}  // namespace

// The member initialisers have run by now, so the CloseLog inside NextPartner finds a null log
// view and does nothing harmful before OnCreate.
CLoveTreeWnd::CLoveTreeWnd() { m_nPage = NextPartner(); }

void CLoveTreeWnd::OnCreate() {
  TRACE_SCOPE("CLoveTreeWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kTreeWndSize.cx, kTreeWndSize.cy);
  SetCloseButton(297, 14, 1);
  for (const auto& range : kPreloads) {
    for (int number = range[0]; number <= range[1]; ++number) tk::GetTex(kInterfacePackage, number);
  }
  m_pLogButton = CCtrlButtonS::AddTo(this, 259, 259, 436);
  m_pNextButton = CCtrlButtonS::AddTo(this, 25, 347, 437);
  m_pSupplies = CCtrlButtonS::AddTo(this, 132, 347, 438);
  m_pGardener = CCtrlButtonS::AddTo(this, 238, 347, 439);
}

int CLoveTreeWnd::NextPartner() {
  TRACE_SCOPE("CLoveTreeWnd::NextPartner");
  CloseLog();
  for (int step = 0; step < CLoverDataMgr::kPartnerSlots; ++step) {
    // Steps before it tests and wraps from the last slot to 1, so the current slot is tried last:
    // a sole partner is found again, and without a record in any slot the number ends where it
    // began.
    m_nSlot = m_nSlot % CLoverDataMgr::kPartnerSlots + 1;
    if (g_LoverDataMgr.FindLoverData(g_LoverDataMgr.GetName(m_nSlot)) != nullptr) break;
  }
  const CLoveTreeData* tree = g_LoverDataMgr.GetTree(m_nSlot);
  // Publishes the shown tree in the own record for code outside this window; 0 stands for no tree.
  if (LoverFields* own = OwnLoverFields()) own->treeId = tree != nullptr ? tree->Fields().treeId : 0;
  return tree != nullptr && tree->Fields().stage == CLoveTreeData::kLoveStage ? kLovePage : kFriendshipPage;
}

CLoveTreeData* CLoveTreeWnd::ShownTree() const { return g_LoverDataMgr.GetTree(m_nSlot); }

int CLoveTreeWnd::GaugeSteps(int value, int maximum) {
  if (maximum <= 0 || value <= 0) return 0;
  // Widened before the product so that it cannot overflow. 50 of 120 gives 600 / 120 = 5 steps, 5
  // of 120 gives 0, and a value above the maximum stops at 12.
  return std::min(kGaugeSteps, static_cast<int>(static_cast<long long>(value) * kGaugeSteps / maximum));
}

std::string CLoveTreeWnd::WaterText(const CLoveTreeData& tree) {
  const LoveTreeFields& fields = tree.Fields();
  char text[64];
  if (fields.water == 0) return "树宝宝已经枯萎";
  const int missing = static_cast<int>(fields.capacity) - fields.water;
  if (fields.capacity > 0 && fields.water < fields.capacity) {
    // Below 15 percent the text adds the warning: 14 of 100 warns with 86 missing, 15 of 100 does
    // not.
    const bool dying = static_cast<double>(fields.water) / fields.capacity < 0.15;
    std::snprintf(text, sizeof text, dying ? "缺水%d点，将要枯萎" : "缺水%d点", missing);
    return text;
  }
  if (fields.overWater == 0) return "旱涝度正常";
  // The excess counts as mild while it is under half the capacity: with a capacity of 100, 49
  // shows the number and 50 falls through to the flooded text.
  if (fields.overWater * 2 < fields.capacity) {
    std::snprintf(text, sizeof text, "过度浇水%d点", fields.overWater);
    return text;
  }
  return "水淹严重，成长缓慢";
}

int CLoveTreeWnd::ActionArea(int x, int y) const {
  for (const Area& area : AreasOf(m_nPage)) {
    if (Inside(area.rect, x, y)) return area.action;
  }
  return -1;
}

bool CLoveTreeWnd::OnLeftButtonDown(int x, int y) {
  // Only remembers the area; the operation goes out on release. Until then DrawActions shifts the
  // icon by a pixel.
  m_nPressed = ActionArea(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CLoveTreeWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CLoveTreeWnd::OnLeftButtonUp");
  const CLoveTreeData* tree = ShownTree();
  if (m_nPressed >= 0 && tree != nullptr) {
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_TreeOperation(static_cast<std::int32_t>(tree->Fields().treeId), static_cast<DWORD>(m_nPressed),
                                         nullptr, 0);
    m_nPressed = -1;
    // Starts the span in which DrawResult shows the tree's result text; the text itself is field
    // 21 of the tree message.
    m_bResultShown = true;
    m_dwActionTime = GetTickCount();
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CLoveTreeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLoveTreeWnd::Msg");
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender == nullptr) return CCtrlWindowS::Msg(code, first, second);
  if (sender == m_pLogButton) {
    ToggleLog();
  } else if (sender == m_pNextButton) {
    m_nPage = NextPartner();
  } else if (sender == m_pSupplies) {
    RootWndMsg(kStockCommand, 0, 0);
  } else if (sender == m_pGardener) {
    RootWndMsg(kConsignCommand, 0, 0);
  } else {
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

void CLoveTreeWnd::ToggleLog() {
  if (m_pLog != nullptr) {
    CloseLog();
    return;
  }
  const CLoveTreeData* tree = ShownTree();
  m_pLog = new CCtrlMultiEdit(2048, 30, 20, false);
  m_pLog->SetTightLines(true);
  AddControl(m_pLog, -1);
  // Placed beyond the window's right edge, which is why ReachesTo has to extend the pointer area
  // by the panel.
  m_pLog->Create(this, 0, m_nWidth + 10, 100, 180, m_nHeight - 110);
  const char* log = tree != nullptr ? tree->Fields().disasterLog : "";
  m_pLog->SetText(log[0] != '\0' ? log : "没有相关灾害记录");
}

void CLoveTreeWnd::CloseLog() {
  if (m_pLog != nullptr) RemoveControlVar(m_pLog);
  // A null m_pLog means closed: ToggleLog, ReachesTo and Draw test it before use.
  m_pLog = nullptr;
}

void CLoveTreeWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

bool CLoveTreeWnd::DrawTitle(const CLoveTreeData* tree) {
  const std::string own = LoginCharName();
  const std::string partner = g_LoverDataMgr.GetName(m_nSlot);
  const bool hasPartner = g_LoverDataMgr.FindLoverData(partner) != nullptr;
  std::string lead;
  const char* name = "友谊之林";
  if (hasPartner) {
    lead = partner + "和" + own + "的";
    if (tree == nullptr) {
      name = "友谊之树";
    } else if (tree->Fields().water == 0) {
      name = "枯萎之树";
    } else if (m_nPage == kLovePage) {
      name = "爱情之树";
    } else {
      const char* stage = CLoveTreeData::StageName(tree->Fields().stage);
      name = stage[0] != '\0' ? stage : "友谊之树";
    }
  } else {
    lead = own + " 的";
  }
  // Counts 6 pixels a byte. A lead of 12 bytes and a name of 8 are 120 wide, so the title starts
  // at 166 - 60 = 106 and the name at 106 + 72 = 178.
  const int width = 6 * static_cast<int>(lead.size() + std::string(name).size());
  const int left = 166 - width / 2;
  DrawWndText(*this, left, 22, lead.c_str(), kWhite);
  DrawWndText(*this, left + 6 * static_cast<int>(lead.size()), 22, name, kGreen);
  if (tree == nullptr) return true;
  const bool love = tree->Fields().stage == CLoveTreeData::kLoveStage;
  // A tree message can move the stage to or from 6 while the window is open. The page follows here
  // and the rest of the frame is skipped, as the title was already drawn for the old page.
  if (love != (m_nPage == kLovePage)) {
    m_nPage = love ? kLovePage : kFriendshipPage;
    return false;
  }
  return true;
}

void CLoveTreeWnd::DrawTree(const CLoveTreeData& tree) {
  const LoveTreeFields& fields = tree.Fields();
  const LoverFields* own = OwnLoverFields();
  const int gauges[3][2] = {{fields.water, fields.capacity},
                            {fields.gaugeB, fields.gaugeBLimit},
                            {fields.gaugeC, fields.gaugeCLimit}};
  const int textRows[3] = {50, 88, 124};
  const int barRows[3] = {71, 108, 145};
  for (int row = 0; row < 3; ++row) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", gauges[row][0], gauges[row][1]);
    DrawWndText(*this, 258, textRows[row], text, kWhite);
    for (int step = 0; step < GaugeSteps(gauges[row][0], gauges[row][1]); ++step)
      DrawTextureByNum(208 + 9 * step, barRows[row], kGaugeTexture, kInterfacePackage, kWhite);
  }
  // Values outside their tables draw no picture and no text.
  const std::uint32_t weather = own != nullptr ? own->weather : CLoveTreeData::kDisasters;
  if (weather < CLoveTreeData::kDisasters) {
    DrawTextureByNum(24, 50, kWeatherTextures + static_cast<int>(weather), kInterfacePackage, kWhite);
    DrawWndText(*this, 115, 261, CLoveTreeData::WeatherText(weather), kWhite);
  }
  // Drawn after the weather at the same place, so the tree lies on top. Withering wins over the
  // stage; otherwise stage 3 takes picture 4913.
  if (fields.water == 0) {
    DrawTextureByNum(24, 50, kWitheredTexture, kInterfacePackage, kWhite);
  } else if (fields.stage <= CLoveTreeData::kLoveStage) {
    DrawTextureByNum(24, 50, kTreeTextures + static_cast<int>(fields.stage), kInterfacePackage, kWhite);
  }
  DrawWndText(*this, 115, 293, CLoveTreeData::DamageText(fields.disaster), kWhite);
  DrawWndText(*this, 115, 326, fields.status, kWhite);
  DrawWndText(*this, 30, 60, WaterText(tree).c_str(), kWhite);
}

void CLoveTreeWnd::DrawActions() {
  const LoverFields* own = OwnLoverFields();
  // Relative to the window, as the areas are; -1 lies outside each tip area.
  const int pointerX = g_pControl != nullptr ? g_pControl->m_nPointerX - m_nScreenX : -1;
  const int pointerY = g_pControl != nullptr ? g_pControl->m_nPointerY - m_nScreenY : -1;
  for (const Area& area : AreasOf(m_nPage)) {
    const int shift = m_nPressed == area.action ? 1 : 0;
    DrawTextureByNum(area.icon.x + shift, area.icon.y + shift, ActionTexture(area.action), kInterfacePackage, kWhite);
    if (own != nullptr && area.stock.x >= 0)
      DrawWndText(*this, area.stock.x, area.stock.y, std::to_string(StockOf(*own, area.action)).c_str(), kWhite);
    const RECT& tipArea = area.tip;
    if (pointerX > tipArea.left && pointerX < tipArea.right && pointerY > tipArea.top && pointerY < tipArea.bottom) {
      char tip[64];
      std::snprintf(tip, sizeof tip, TipOf(area.action), own != nullptr ? StockOf(*own, area.action) : 0);
      SetTips(tip);
    }
  }
}

void CLoveTreeWnd::DrawResult(CLoveTreeData& tree) {
  if (!m_bResultShown) return;
  // Unsigned subtraction stays right when the tick count wraps.
  const DWORD elapsed = GetTickCount() - m_dwActionTime;
  if (elapsed >= kResultShownMs) {
    m_bResultShown = false;
    // Emptied so that the next action does not start with the old answer.
    tree.Fields().result[0] = '\0';
    return;
  }
  DrawWndText(*this, 30, 222, tree.Fields().result, kWhite);
  // Grows from 0 to 119 pixels over the 3000 ms; at 1500 it is 60.
  const int width = static_cast<int>(120 * elapsed / kResultShownMs);
  tk::FillRect(kWhite, m_nScreenX + 30, m_nScreenY + 238, m_nScreenX + 30 + width, m_nScreenY + 239);
}

// Needs an open log view: both callers test m_pLog first.
RECT CLoveTreeWnd::LogPanel() const {
  return RECT{m_pLog->m_nX - kLogMargin, m_pLog->m_nY - kLogMargin, m_pLog->m_nX + m_pLog->m_nWidth + kLogMargin,
              m_pLog->m_nY + m_pLog->m_nHeight + kLogMargin};
}

bool CLoveTreeWnd::ReachesTo(int x, int y) {
  if (m_pLog == nullptr) return false;
  const RECT panel = LogPanel();
  return x >= panel.left && x < panel.right && y >= panel.top && y < panel.bottom;
}

void CLoveTreeWnd::Draw() {
  TRACE_SCOPE("CLoveTreeWnd::Draw");
  SetTips(nullptr);
  // The panel goes down before the base class draws, or it would cover the log text.
  if (m_pLog != nullptr) {
    const RECT panel = LogPanel();
    tk::FillRect(kDarkPanel, m_nScreenX + panel.left, m_nScreenY + panel.top, m_nScreenX + panel.right,
                 m_nScreenY + panel.bottom);
  }
  CCtrlWindowS::Draw();
  CLoveTreeData* tree = ShownTree();
  if (!DrawTitle(tree)) return;
  LoverFields* own = OwnLoverFields();
  if (own == nullptr) return;
  if (tree == nullptr) {
    own->treeId = 0;
    return;
  }
  DrawTree(*tree);
  DrawActions();
  DrawResult(*tree);
}
