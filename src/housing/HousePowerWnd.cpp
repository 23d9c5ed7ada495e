/*
 * Runs the house's energy window, whose four pages share one frame: UpdateTab swaps the skin and
 * shows only the controls listed for the open page in m_pageControls. Energy figures are read from
 * House() at each draw, so only the gauge's tip and the crystal's slot wait for a message. The
 * crystal comes from the bag scan in g_HouseMiscMgr, which OnDraw repeats, and the goods to
 * exchange lie in the shared g_ClientGoodBufMgr, set up in OnCreate and freed with the window.
 * OnCreate must come before drawing, since the gauge and crystal controls are used there
 * unchecked.
 */
#include "housing/HousePowerWnd.h"

#include <algorithm>
#include <iterator>

#include "core/Colours.h"
#include "core/Trace.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseText.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CHousePowerWnd, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CHousePowerWnd, 215)

using feature::IsClick;

namespace {

constexpr int kExchangeSlots = 2;
constexpr DWORD kBlinkPeriod = 200;
constexpr BYTE kBlinkAlpha = 127;
constexpr int kFirstResourceStdMode = 351;
constexpr int kStages = 10;
// Page skins and tab button types; the exchange and gate pages have no tab of their own.
constexpr int kPowerPageSkins[CHousePowerWnd::kPages] = {225, 215, 218, 226};
constexpr int kPowerTabTypes[] = {629, 672};
constexpr int kPowerTabX = 34;
constexpr int kPowerTabY = 261;
constexpr int kTabStep = 33;
constexpr int kPageHeight = 212;
// What the pages draw.
constexpr int kSolarCard = 14;
constexpr int kCrystalCard = 13;
constexpr int kSolarPicture = 7338;
constexpr int kCrystalPicture = 2077;
constexpr int kGateEmpty = 7305;
constexpr int kGateFull = 7306;
constexpr POINT kGatePicture{48, 397};
struct PowerBox {
  int x;
  int y;
  int width;
  int height;
};
constexpr PowerBox kExchangeBar{35, 414, 120, 10};
constexpr PowerBox kGaugeBox{34, 36, 122, 213};
constexpr const char* kNoCrystal = "您还没有能源水晶";

}  // namespace

// Stage 0 is empty, 10 is full, and 1 to 9 are bands of unequal width. For example, 3500 of 30000
// lies between 3000 and 7000, the fourth band, so the stage is 4.
int EnergyGaugeStage(DWORD energy, DWORD capacity) {
  static constexpr DWORD kBounds[] = {1, 500, 1000, 3000, 7000, 11000, 15000, 20000, 25000};
  constexpr int kBands = static_cast<int>(std::size(kBounds));
  // Tested before the capacity, so a house with no energy and no capacity shows as empty rather
  // than full.
  if (energy == 0) return 0;
  if (energy >= capacity) return kStages;
  for (int band = 0; band < kBands; ++band) {
    // The last band has no fixed end and runs up to the capacity: 26000 of 30000 is stage 9.
    const DWORD upper = band + 1 < kBands ? kBounds[band + 1] : capacity;
    if (kBounds[band] <= energy && energy < upper) return band + 1;
  }
  return 0;
}

DWORD ExchangeBarColour(DWORD left, DWORD maximum) {
  // Avoids a division by zero; without a maximum the bar counts as used up.
  if (maximum == 0) return kRed;
  const double share = static_cast<double>(left) / static_cast<double>(maximum);
  // The bounds belong to the better colour: 50 of 1000 is red, 100 is already yellow, and 500 is
  // already green.
  return share < 0.1 ? kRed : share < 0.5 ? kYellow : kGreen;
}

int DarkEnergyRows(DWORD dark, DWORD needed, int pictureHeight) {
  if (needed == 0 || pictureHeight <= 0) return 0;
  // More dark energy than needed counts as exactly enough, so the result never exceeds the
  // picture's height. With 300 of 400 and a height of 80, 60 rows are filled; fractions are cut
  // off.
  const double share = std::clamp(static_cast<double>(dark) / static_cast<double>(needed), 0.0, 1.0);
  return static_cast<int>(share * pictureHeight);
}

CHousePowerWnd::CHousePowerWnd() {
  m_nWndIndex = kPower;
  m_energy.AddFrame(kEnergyFx);
  m_energy.SetMode(1);  // loops
}

// The exchange buffer outlives the window, so goods still lying in its slots have to be released
// here.
CHousePowerWnd::~CHousePowerWnd() { g_ClientGoodBufMgr.FreeBuf(); }

void CHousePowerWnd::OnCreate() {
  TRACE_SCOPE("CHousePowerWnd::OnCreate");
  SetAutoTitle("补充能源");
  CHouseWndBase::OnCreate();
  // The slots are set up before the exchange icons below are bound to them by index.
  g_ClientGoodBufMgr.InitBuf(kExchangeSlots, true);
  m_pGauge = new CControl;
  AddControl(m_pGauge, -1);
  m_pGauge->Create(this, kGaugeBox.x, kGaugeBox.y, kGaugeBox.width, kGaugeBox.height, kStyleNoBack, kWhite, nullptr);
  // Both buttons start at the same place; ArrangeTabButtons, reached through UpdateTab below,
  // spreads them out.
  for (std::size_t i = 0; i < std::size(kPowerTabTypes); ++i)
    m_tabs[i] = CCtrlButtonS::AddTo(this, kPowerTabX, kPowerTabY, kPowerTabTypes[i]);
  // The whole bag, as the scan walks it, so that a good in its last slots is found too.
  m_pCrystal = new CCtrlGoodIcon;
  AddControl(m_pCrystal, -1);
  // The scan's slot is -1 when the bag holds no match.
  m_pCrystal->Create(this, 40, 436, CCtrlGoodIcon::kPackWholeBag, g_HouseMiscMgr.GetCrystalScan().chosen);
  // This icon isn't listed in m_pageControls, so UpdateTab never shows it. It serves as a holder:
  // Charge takes the good from it, and DrawPage uses its position and count while painting the
  // crystal itself.
  m_pCrystal->SetShow(false);
  m_pCrystal->SetEnable(false);
  m_pCharge = CCtrlButtonS::AddTo(this, 52, 496, 641);
  m_pageControls[kCrystalPage] = {m_pCharge};
  for (int i = 0; i < kExchangeSlots; ++i) {
    auto* icon = new CCtrlGoodIcon;
    AddControl(icon, -1);
    icon->Create(this, 44 + 60 * i, 340, CCtrlGoodIcon::kPackGoodBuf, i);
    m_exchangeIcons[static_cast<std::size_t>(i)] = icon;
    m_pageControls[kExchangePage].push_back(icon);
  }
  m_pExchange = CCtrlButtonS::AddTo(this, 52, 440, 642);
  m_pageControls[kExchangePage].push_back(m_pExchange);
  m_pGate = CCtrlButtonS::AddTo(this, 52, 500, 643);
  m_pageControls[kGatePage] = {m_pGate};
  // Needs the tab buttons and the page lists filled above, as it hides the controls of the pages
  // that aren't open.
  UpdateTab();
  UpdatePowerTips();
}

void CHousePowerWnd::SetTab(int page) {
  TRACE_SCOPE("CHousePowerWnd::SetTab");
  // Clicking the tab of the open page does nothing, so its running effect isn't cleared.
  if (page < 0 || page >= kPages || page == m_nPage) return;
  m_nPage = page;
  UpdateTab();
}

void CHousePowerWnd::UpdateTab() {
  TRACE_SCOPE("CHousePowerWnd::UpdateTab");
  // Effects belonging to the page being left must not go on over the new one.
  ClearMainFx();
  ChangeType(kPowerPageSkins[m_nPage]);
  ArrangeTabButtons();
  for (int page = 0; page < kPages; ++page) {
    for (CControl* control : m_pageControls[static_cast<std::size_t>(page)]) {
      control->SetShow(page == m_nPage);
      // Hidden controls are disabled too, because pages place buttons on top of each other: charge
      // is created at 52, 496 and the gate at 52, 500.
      control->SetEnable(page == m_nPage);
    }
  }
}

// The page opens under its own tab: the tabs after it stand below the page.
void CHousePowerWnd::ArrangeTabButtons() {
  int y = kPowerTabY;
  for (int page = 0; page < kPages; ++page) {
    if (CCtrlButtonS* tab = m_tabs[static_cast<std::size_t>(page)]) tab->Move(kPowerTabX, y);
    // With page 0 open, the second tab moves to 261 + 33 + 212 = 506; with page 1 open, it stays
    // at 261 + 33 = 294. The step is added even for pages without a tab button.
    y += kTabStep + (page == m_nPage ? kPageHeight : 0);
  }
}

void CHousePowerWnd::UpdatePowerTips() {
  if (m_pGauge != nullptr) m_pGauge->SetTips(Fmt("当前能源: %u", House().energy).c_str());
}

// Maps an effect kind to its picture sequences. Only kind 0 depends on many, and it has no second
// effect; kinds other than 0 to 2 are left to the base class.
void CHousePowerWnd::GetFxIds(HouseFxEntry& entry, bool many, int kind) {
  switch (kind) {
    case 0:
      entry.mainFx = many ? 3764 : 3765;
      entry.secondFx = 0;
      break;
    case 1:
      entry.mainFx = 3767;
      entry.secondFx = 3766;
      break;
    case 2:
      entry.mainFx = 3773;
      entry.secondFx = 3772;
      break;
    default:
      CHouseWndBase::GetFxIds(entry, many, kind);
      break;
  }
}

void CHousePowerWnd::Charge() {
  TRACE_SCOPE("CHousePowerWnd::Charge");
  const CGoodRecord* crystal = m_pCrystal != nullptr ? m_pCrystal->GetGood() : nullptr;
  // Id 0 stands for a missing icon and a missing good alike, so one test covers both.
  const DWORD id = crystal != nullptr ? crystal->Wire().id : 0;
  if (id == 0) {
    PopAlert(kNoCrystal);
    return;
  }
  // The request names the good by its id, not by its bag slot.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kChargeRequest, &id, sizeof id);
}

// The server takes the first good of the exchange slots; a good that is no resource is refused
// by it, which the player hears at once. The slots give their goods back in any case.
void CHousePowerWnd::DoExchange() {
  TRACE_SCOPE("CHousePowerWnd::DoExchange");
  if (House().exchangeLeft == 0) {
    PopAlert("您已经没有可兑换的剩余能源了");
    return;
  }
  if (g_ClientGoodBufMgr.GetCount() == 0) {
    PopAlert("请先放入要兑换的物品");
    return;
  }
  std::vector<DWORD> ids;
  bool otherGoods = false;
  // Points at the shared slots, so the ids are copied out before FreeBuf runs at the end.
  const CGoodRecord* slots = g_ClientGoodBufMgr.GetBuf();
  for (int i = 0; i < kExchangeSlots; ++i) {
    if (slots[i].IsEmpty()) continue;
    ids.push_back(slots[i].Wire().id);
    // Remembers whether either slot holds a good with a StdMode below 351. The request still goes
    // out; the flag only adds the notice afterwards.
    otherGoods = otherGoods || slots[i].Wire().StdMode < kFirstResourceStdMode;
  }
  if (!ids.empty() && g_pGameControl != nullptr)
    g_pGameControl->SEND_HouseOper(kExchangeRequest, ids.data(), sizeof ids.front());
  if (otherGoods) PopAlert("非资源类道具将无法兑换能源");
  g_ClientGoodBufMgr.FreeBuf();
}

void CHousePowerWnd::DoOpenMystGate() {
  TRACE_SCOPE("CHousePowerWnd::DoOpenMystGate");
  // Dark energy equal to the gate's requirement already counts as enough.
  if (House().darkEnergy < House().gateEnergy)
    PopAlert("黑暗能源水晶的能量不足以开启神秘之门，神奇家具在消耗能源的同时将会增加黑暗能量");
  else
    PopAlert("暂未开放");
}

bool CHousePowerWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHousePowerWnd::Msg");
  if (code == kId && first == kCmdCrystalScan) {
    // A new scan may have chosen another slot or none, so the holder icon is pointed at the
    // current result.
    if (m_pCrystal != nullptr) m_pCrystal->SetIndex(g_HouseMiscMgr.GetCrystalScan().chosen);
    return true;
  }
  if (code == kId && first == kCmdEnergy) {
    UpdatePowerTips();
    return true;
  }
  if (code == kId && (first == kCmdSolar || first == kCmdSwitch)) return true;  // no solar or switch button here
  for (int page = 0; page < kPages; ++page) {
    if (!IsClick(code, second, m_tabs[static_cast<std::size_t>(page)])) continue;
    SetTab(page);
    return true;
  }
  if (IsClick(code, second, m_pCharge)) {
    Charge();
    return true;
  }
  if (IsClick(code, second, m_pExchange)) {
    DoExchange();
    return true;
  }
  if (IsClick(code, second, m_pGate)) {
    DoOpenMystGate();
    return true;
  }
  return CHouseWndBase::Msg(code, first, second);
}

int CHousePowerWnd::GetGaugeStage() const { return EnergyGaugeStage(House().energy, House().energyMax); }

void CHousePowerWnd::DrawGauge() {
  // The stages are eleven consecutive pictures, from kGaugeFirst for empty to kGaugeFirst + 10 for
  // full.
  const int picture = kGaugeFirst + GetGaugeStage();
  if (ITexture* texture = tk::GetTex(tk::kInterfacePackage, picture))
    m_pGauge->ReSize(texture->GetWidth(), texture->GetHeight());
  DrawTextureByNum(m_pGauge->m_nX, m_pGauge->m_nY, picture, tk::kInterfacePackage, kWhite);
}

void CHousePowerWnd::DrawEnergyFlow() {
  if (House().energy != 0 && House().powerSwitch != 0) {
    m_energy.Resume();
    m_energy.Draw(m_nScreenX - 32, m_nScreenY + 14);
  } else if (!m_energy.IsPaused()) {
    // This call flips the state, so it is made only while the animation runs; without the test, an
    // idle house would switch it on and off with each draw.
    m_energy.TogglePause();
  }
}

void CHousePowerWnd::DrawCardText(int card, int y) {
  if (const CCardHelper* help = g_SeriesContentMgr.GetCard(card))
    DrawHouseText(m_nScreenX + 40, m_nScreenY + y, help->m_text.c_str(), kWhite, 112, 100, 0);
}

void CHousePowerWnd::DrawPage() {
  switch (m_nPage) {
    case kSolarPage:
      DrawCardText(kSolarCard, 295);
      DrawTextureByNum(29, 365, kSolarPicture, tk::kInterfacePackage, kWhite);
      break;
    case kCrystalPage: {
      DrawCardText(kCrystalCard, 328);
      const CCtrlGoodIcon& icon = *m_pCrystal;
      DrawTextureByNum(icon.m_nX + 5, icon.m_nY + 5, kCrystalPicture, kItemPackage, kWhite);
      const CGoodRecord* good = m_pCrystal->GetGood();
      // Without a crystal in the bag the page shows 0.
      const int count = good != nullptr && good->IsGoods() ? good->Wire().count : 0;
      DrawStringAlign(icon.m_nX + 75 - 30, icon.m_nY + 33, 60, Fmt("%d", count).c_str(), 1, kWhite, 0, 0,
                      0, 0);
      break;
    }
    case kExchangePage: {
      const DWORD colour = FadeMasked(ExchangeBarColour(House().exchangeLeft, House().exchangeMax));
      CSelfHelper::DrawValueByNum(this, kExchangeBar.x, kExchangeBar.y, kExchangeBar.width, kExchangeBar.height, colour,
                                  House().exchangeMax, House().exchangeLeft);
      break;
    }
    case kGatePage: {
      DrawTextureByNum(kGatePicture.x, kGatePicture.y, kGateEmpty, tk::kInterfacePackage, kWhite);
      // A house without a gate requirement shows only the empty gate.
      ITexture* full = House().gateEnergy != 0 ? tk::GetTex(tk::kInterfacePackage, kGateFull) : nullptr;
      if (full == nullptr) break;
      const int height = full->GetImageHeight();
      const int rows = DarkEnergyRows(House().darkEnergy, House().gateEnergy, height);
      if (rows <= 0) break;
      // The gate fills from the bottom: only the lowest rows of the full picture are copied, and
      // they are drawn lower by the part left out. For a height of 80 and 60 rows, the source runs
      // from 20 to 80 and is drawn 20 pixels down.
      const RECT source{0, height - rows, full->GetImageWidth(), height};
      tk::DrawTextureZoom(m_nScreenX + kGatePicture.x, m_nScreenY + kGatePicture.y + height - rows, full, 1.0f, 1.0f,
                          kWhite, &source);
      break;
    }
    default:
      break;
  }
}

void CHousePowerWnd::OnDraw() {
  TRACE_SCOPE("CHousePowerWnd::OnDraw");
  CHouseWndBase::OnDraw();
  // Walking the bag is limited to one frame in kRescanFrames; between scans the last result
  // stands.
  if (GetFrameCount() % CHouseMiscMgr::kRescanFrames == 0) g_HouseMiscMgr.UpdatePowerScan();
  DrawGauge();
  if (GetFxQueue().empty()) DrawEnergyFlow();  // a server effect plays over the flow
  DrawPage();
  BlinkExchangeIcons();
}

void CHousePowerWnd::BlinkExchangeIcons() {
  const bool playing = !GetFxQueue().empty();
  // In the first 100 ms of each 200 ms period this gives 1, in the second 0, so the two icons take
  // turns at full opacity.
  const int opaque = ((GetTickCount() % kBlinkPeriod >= kBlinkPeriod / 2 ? 1 : 0) + 1) % 2;
  for (int i = 0; i < kExchangeSlots; ++i) {
    if (CCtrlGoodIcon* icon = m_exchangeIcons[static_cast<std::size_t>(i)])
      icon->m_byPictureAlpha = !playing || i == opaque ? 0xFF : kBlinkAlpha;
  }
}
