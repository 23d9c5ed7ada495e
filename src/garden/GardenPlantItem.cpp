/*
 * Draws one plant in several card forms, chosen by a kind number. SetItemType has to run first,
 * since it sizes the card, sets its buttons and fixes the kind that SetSeedInfo and the drawing
 * branch on. A setter then copies table and list records into the members and passes its outcome
 * to Finish. OnDraw works from those copies, apart from the estimate level, which it reads from
 * g_GardenMgr. SetShop and SetSeedInfo also decide m_bDetails, and when it is false the shop
 * drawing hides the plant's values behind question marks. Clicks go on to the parent, the market
 * control or a garden request.
 */
#include "garden/GardenPlantItem.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "quests/NewbieGuide.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenPlantItem, CControlContainer)

namespace {

constexpr int kSeedRequest = 30;
constexpr int kSeedRankId = 4465;
constexpr int kSeedRankClick = 7;
constexpr int kMarketOpen = 1;
constexpr int kMarketFocus = 6;
constexpr int kMarketPage = 7;
constexpr int kMarketData = 8;
constexpr int kLargeFont = 2;
// Shared cap of the icon rows and the estimate marks: a larger value still draws five whole icons.
constexpr int kMaxIcons = 5;
constexpr int kBadgeFirst = 46;
constexpr int kBadgeLast = 50;

struct KindSize {
  int width;
  int height;
};
constexpr KindSize kLargeCard{380, 140};
constexpr KindSize kSmallCell{50, 50};
// The two tips cards normally take the size of their background picture; these sizes serve when
// the texture is missing or reports no width.
constexpr KindSize kSeedTipsCard{380, 170};
constexpr KindSize kResearchTipsCard{383, 141};

}  // namespace

// All four buttons are made whatever the kind, because the kind can change later; UpdateButton
// picks the ones that show.
void CGardenPlantItem::OnCreate() {
  TRACE_SCOPE("CGardenPlantItem::OnCreate");
  AddButton(292, 108, &m_pBuy, 843, true, true, "");
  AddButton(40, 108, &m_pPresent, 837, true, true, "");
  AddButton(150, 108, &m_pSale, 836, true, true, "");
  AddButton(260, 108, &m_pSaleAll, 835, true, true, "");
  m_dwStyle = 0x1004;
}

// The order matters. The kind is stored before UpdateWnd and UpdateButton, which both branch on
// it, and the card is shown before UpdateWnd, which hides the two seed information kinds again
// until their setter succeeds. A kind outside 1 to 8, such as 0 or 9, becomes kHidden and skips
// sizing and buttons.
void CGardenPlantItem::SetItemType(WORD index, int kind) {
  TRACE_SCOPE("CGardenPlantItem::SetItemType");
  m_wIndex = index;
  if (kind >= kSeed && kind <= kResearchTips) {
    m_nKind = kind;
    SetShow(true);
    SetEnable(true);
    UpdateWnd();
    UpdateButton();
  } else {
    m_nKind = kHidden;
    SetShow(false);
    SetEnable(false);
  }
  if (m_nKind == kShop && m_wIndex == 0 && m_pBuy != nullptr) m_pBuy->m_nGardenGuideAim = kBuyGuideAim;
}

void CGardenPlantItem::SetBackground() {
  TRACE_SCOPE("CGardenPlantItem::SetBackground");
  // The old texture is deleted before the kind is tested, so a repeated SetItemType replaces the
  // picture instead of leaking the former one.
  tk::DeleteTexture(m_pBackTex);
  const int number = m_nKind == kSeedTips ? 20108 : m_nKind == kResearchTips ? 20114 : 0;
  if (number == 0) return;
  m_pBackTex = tk::NewTexture();
  if (m_pBackTex != nullptr) tk::LoadTexture(m_pBackTex, kInterfacePackage, number);
}

void CGardenPlantItem::UpdateWnd() {
  TRACE_SCOPE("CGardenPlantItem::UpdateWnd");
  // Has to come first: the two tips cases below measure the texture loaded here.
  SetBackground();
  const auto backSize = [this](KindSize fallback) {
    // A texture object can exist without a usable picture. Taking its width of 0 would collapse
    // the card, so the fallback applies then too.
    if (m_pBackTex != nullptr && m_pBackTex->GetWidth() > 0) return KindSize{m_pBackTex->GetWidth(), m_pBackTex->GetHeight()};
    return fallback;
  };
  switch (m_nKind) {
    case kSeed:
    case kSeedRank:
      ReSize(kSmallCell.width, kSmallCell.height);
      // This is the centre of the icon inside the 50 by 50 cell, not its corner; the two cell
      // drawings subtract half the picture size.
      m_nIconX = 22;
      m_nIconY = 20;
      break;
    case kFruit:
    case kShop:
      ReSize(kLargeCard.width, kLargeCard.height);
      break;
    case kSeedInfoShown:
    case kSeedInfoOwn:
      // The seed information cards draw the shop card's rows: they take its size, hidden until
      // their setter fills them.
      ReSize(kLargeCard.width, kLargeCard.height);
      SetShow(false);
      SetEnable(false);
      break;
    case kSeedTips: {
      const KindSize size = backSize(kSeedTipsCard);
      ReSize(size.width, size.height);
      break;
    }
    case kResearchTips: {
      const KindSize size = backSize(kResearchTipsCard);
      ReSize(size.width, size.height);
      break;
    }
    default:
      break;
  }
}

void CGardenPlantItem::SetButton(CCtrlButtonS* button, bool on) {
  if (button == nullptr) return;
  button->SetEnable(on);
  button->SetShow(on);
}

// Decides by kind alone and so turns Buy on for any shop card. SetShop narrows that by garden
// level afterwards, which is why it must follow SetItemType and not precede it.
void CGardenPlantItem::UpdateButton() {
  TRACE_SCOPE("CGardenPlantItem::UpdateButton");
  for (CCtrlButtonS* button : {m_pBuy, m_pPresent, m_pSale, m_pSaleAll}) SetButton(button, false);
  SetButton(m_pBuy, m_nKind == kShop);
  for (CCtrlButtonS* button : {m_pPresent, m_pSale, m_pSaleAll}) SetButton(button, m_nKind == kFruit);
}

bool CGardenPlantItem::Finish(bool ok) {
  SetShow(ok);
  SetEnable(ok);
  return ok;
}

// The steps depend on each other: the level record is looked up by the value of the list entry
// just fetched. Id 0 fails before any lookup. A failure halfway can leave m_plant already
// replaced, so callers hide the card with Finish(false).
bool CGardenPlantItem::TakePlantAndLevel(WORD plantId, bool fromOwnList) {
  if (plantId == 0 || !g_XmlGardenMgr.GetPlant(plantId, m_plant)) return false;
  const bool listed = fromOwnList ? g_GardenMgr.GetOwnSeedListEntry(plantId, m_seedList)
                                  : g_GardenMgr.GetSeedListEntry(plantId, m_seedList);
  return listed && g_XmlGardenMgr.GetLevel(m_seedList.value, m_level);
}

bool CGardenPlantItem::SetSeed(WORD seedId) {
  TRACE_SCOPE("CGardenPlantItem::SetSeed");
  const bool ok = seedId != 0 && g_XmlGardenMgr.GetPlant(seedId, m_plant) &&
                  g_GardenMgr.GetOwnSeedListEntry(seedId, m_seedList) &&
                  g_GardenMgr.GetSeedStoreEntry(seedId, m_seed);
  // A cell reused for another seed must not keep the old entry, or OnClick could still open the
  // estimate for it.
  if (!ok) m_seed = GardenSeedEntry{};
  return Finish(ok);
}

bool CGardenPlantItem::SetFruit(const GardenFruitEntry& fruit) {
  TRACE_SCOPE("CGardenPlantItem::SetFruit");
  const bool ok = fruit.plantId != 0 && g_XmlGardenMgr.GetPlant(fruit.plantId, m_plant) &&
                  g_GardenMgr.GetSeedListEntry(fruit.plantId, m_seedList);
  // The card keeps its own copy of the entry, so the address that DoPresent and DoSale hand out
  // points into this card and not at the caller's data.
  m_fruit = ok ? fruit : GardenFruitEntry{};
  return Finish(ok);
}

bool CGardenPlantItem::SetShop(WORD plantId) {
  TRACE_SCOPE("CGardenPlantItem::SetShop");
  if (!TakePlantAndLevel(plantId, true)) return Finish(false);
  m_bDetails = g_GardenMgr.m_ownInfo.level >= m_plant.m_needGardenLevel;
  // A plant that needs level 10 in a garden of level 9 gives false here: the card stays visible
  // with its values hidden, but Buy, which UpdateButton had turned on, goes off again.
  SetButton(m_pBuy, m_bDetails);
  return Finish(true);
}

bool CGardenPlantItem::SetSeedInfo(WORD plantId) {
  TRACE_SCOPE("CGardenPlantItem::SetSeedInfo");
  // The kind picks the list and the garden info together, so the level test uses the info that
  // belongs to the list the entry came from.
  const bool shown = m_nKind == kSeedInfoShown;
  if (!TakePlantAndLevel(plantId, !shown)) return Finish(false);
  const GardenInfo& info = shown ? g_GardenMgr.m_shownInfo : g_GardenMgr.m_ownInfo;
  m_bDetails = info.level >= m_plant.m_needGardenLevel;
  return Finish(true);
}

// The caller supplies the entry, so no list is searched. m_level stays untouched, as the rank cell
// draws just the icon and the entry's value.
bool CGardenPlantItem::SetSeedRank(const GardenSeedListEntry& entry) {
  TRACE_SCOPE("CGardenPlantItem::SetSeedRank");
  const bool ok = entry.plantId != 0 && g_XmlGardenMgr.GetPlant(entry.plantId, m_plant);
  if (ok) m_seedList = entry;
  return Finish(ok);
}

bool CGardenPlantItem::SetSeedTips(WORD plantId) {
  TRACE_SCOPE("CGardenPlantItem::SetSeedTips");
  if (!TakePlantAndLevel(plantId, true)) return Finish(false);
  // Sent once the lookups have succeeded, and again on each successful call, so this setter
  // belongs in a hover change and not in a per-frame path.
  GardenRequest(kSeedRequest, plantId);
  return Finish(true);
}

bool CGardenPlantItem::SetSeedResearchTips(WORD plantId) {
  TRACE_SCOPE("CGardenPlantItem::SetSeedResearchTips");
  return Finish(TakePlantAndLevel(plantId, true));
}

bool CGardenPlantItem::OnMouseMove(int x, int y) {
  CControlContainer::OnMouseMove(x, y);
  return m_nKind != kSeedTips;
}

// The kind's own action comes first and the base class gets the click in either case. A seed cell
// without an entry does nothing of its own.
bool CGardenPlantItem::OnClick(int index) {
  TRACE_SCOPE("CGardenPlantItem::OnClick");
  if (m_nKind == kSeed && m_seed.seedId != 0) {
    QueueGardenWnd(kTypeEstimate, m_seed.seedId);
    OnGardenNewbie();
  } else if (m_nKind == kSeedRank && m_pParent != nullptr) {
    m_pParent->Msg(kSeedRankId, kSeedRankClick, 0);
  }
  return CControlContainer::OnClick(index);
}

void CGardenPlantItem::OnGardenNewbie() {
  if (AnalyseGardenGuideNewbieAim()) g_GardenGuide.NextStep();
}

bool CGardenPlantItem::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenPlantItem::Msg");
  // The test of second keeps a message without a sender from matching a button pointer that is
  // still null.
  if (code == kNtClicked && second != 0) {
    const CControl* sender = ParamCtrl(second);
    if (sender == m_pBuy) {
      // The parent hears of the click before the market opens, with this card as the sender in
      // place of the button, so it can tell which card was used.
      if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, 0, CtrlParam(this));
      DoBuy();
      return true;
    }
    if (sender == m_pPresent) return DoPresent(), true;
    if (sender == m_pSale) return DoSale(), true;
    if (sender == m_pSaleAll) return DoSaleAll(), true;
  }
  return CControlContainer::Msg(code, first, second);
}

// Opens the market, then sets page and data, and sends the focus message last through
// PushFrameMsg. A negative page leaves the page message out. What data holds depends on the
// caller: DoBuy passes a plant id, DoPresent and DoSale an address, so page and data have to be
// changed together with the receiver.
void CGardenPlantItem::OpenMarket(int page, LPARAM data) {
  if (g_pControl == nullptr) return;
  g_pControl->Msg(kMarketId, kMarketOpen, 0);
  if (page >= 0) g_pControl->Msg(kMarketId, kMarketPage, page);
  g_pControl->Msg(kMarketId, kMarketData, data);
  PushFrameMsg(kMarketId, kMarketFocus, 0, nullptr);
}

void CGardenPlantItem::DoBuy() {
  TRACE_SCOPE("CGardenPlantItem::DoBuy");
  OpenMarket(2, GetPlantId());
  const CGuideStep* step = g_GardenGuide.GetCurStep();
  // Card 0 carries the guide aim on its buy button, set in SetItemType; this branch advances the
  // guide for the other cards.
  if (m_wIndex != 0 && step != nullptr && step->key == kBuyGuideAim) g_GardenGuide.NextStep();
}

void CGardenPlantItem::DoPresent() {
  TRACE_SCOPE("CGardenPlantItem::DoPresent");
  // The address refers to this card's member, so it is good only while the card exists, and a
  // later SetFruit changes what it points to.
  OpenMarket(1, reinterpret_cast<LPARAM>(&m_fruit));
}

void CGardenPlantItem::DoSale() {
  TRACE_SCOPE("CGardenPlantItem::DoSale");
  OpenMarket(-1, reinterpret_cast<LPARAM>(&m_fruit));
}

void CGardenPlantItem::DoSaleAll() {
  TRACE_SCOPE("CGardenPlantItem::DoSaleAll");
  // The sale is requested before the store list, so that the list asked for can reflect it.
  // m_fruit isn't changed here: the card shows the old count until SetFruit runs again.
  GardenRequest(kSellFruit, m_fruit.plantId, 0, static_cast<std::int32_t>(m_fruit.count));
  GardenRequest(kFruitStore);
}

// ---- Drawing ----

void CGardenPlantItem::OnDraw() {
  TRACE_SCOPE("CGardenPlantItem::OnDraw");
  if (!tk::HasRenderer()) return;
  // Shop and seed information cards share one drawing with the required-level line; the seed tips
  // card swaps that line for the estimate row, and the research card has neither.
  switch (m_nKind) {
    case kSeed:
      DrawItemSeed();
      break;
    case kSeedRank:
      DrawItemSeedRank();
      break;
    case kFruit:
      DrawItemFruit();
      break;
    case kShop:
      DrawItemShop(true, false);
      break;
    case kSeedInfoShown:
    case kSeedInfoOwn:
      DrawItemShop(true, false);
      break;
    case kSeedTips:
      DrawItemShop(false, true);
      break;
    case kResearchTips:
      DrawItemShop(false, false);
      break;
    default:
      break;
  }
}

void CGardenPlantItem::DrawItemSeed() {
  int width = 0;
  int height = 0;
  PictureSize(kGardenPackage, m_plant.GetIconTex(), width, height);
  // Centres the icon whatever its size: a picture 40 wide and 36 high starts at 22 - 20 = 2 and 20
  // - 18 = 2.
  DrawImm(*this, m_nIconX - width / 2, m_nIconY - height / 2, kGardenPackage, m_plant.GetIconTex());
  DrawString(4, 4, Fmt("%d", m_seed.count).c_str(), kYellow, 0, 0, 0, kSmallFont);
}

void CGardenPlantItem::DrawItemSeedRank() {
  int width = 0;
  int height = 0;
  PictureSize(kGardenPackage, m_plant.GetIconTex(), width, height);
  DrawImm(*this, m_nIconX - width / 2, m_nIconY - height / 2, kGardenPackage, m_plant.GetIconTex());
  const std::string level = Fmt("LV%d", m_seedList.value);
  // Makes x 45 the right edge of the text: a level 20 pixels wide starts at 25, and longer ones
  // grow to the left inside the cell.
  DrawString(45 - STRLEN(level.c_str(), kSmallFont), 34, level.c_str(), kYellow, 0, 0, 0, kSmallFont);
}

// For example, 7 gives three full icons and a half one, 11 gives five and a half, and 12 is
// clamped to five with no half. A negative odd value gives nothing, because the half also requires
// a value above 0.
CGardenPlantItem::IconRun CGardenPlantItem::HalfIcons(int halves) {
  return IconRun{std::clamp(halves / 2, 0, kMaxIcons), halves > 0 && halves % 2 != 0};
}

// The tests go from strongest to weakest: hidden details win over the kind, a fruit card takes the
// frame of level 0, a special plant has one fixed frame, and the rest follow the level.
int CGardenPlantItem::FrameTex() const {
  if (!m_bDetails) return 7820;
  if (m_nKind == kFruit) return CGardenMgr::GetFruitPileTex(0);
  return IsSpecial() ? 7825 : CGardenMgr::GetFruitPileTex(m_seedList.value);
}

// Covers levels 46 to 50, both included. Fruit cards and special plants are left out, just as
// FrameTex ignores the level for them.
bool CGardenPlantItem::ShowsBadge() const {
  return m_bDetails && m_nKind != kFruit && !IsSpecial() && m_seedList.value >= kBadgeFirst &&
         m_seedList.value <= kBadgeLast;
}

// Painted from back to front: the frame, the plant or its placeholder, then the badge on top.
void CGardenPlantItem::DrawPlantPic() {
  DrawImm(*this, 4, 4, kInterfacePackage, FrameTex());
  if (m_bDetails)
    DrawImm(*this, 4, 4, kGardenPackage, m_plant.m_tex);
  else
    DrawImm(*this, 5, 5, kInterfacePackage, 7819);
  if (ShowsBadge()) DrawImm(*this, 65, 2, kInterfacePackage, 7818);
}

void CGardenPlantItem::DrawTitles() {
  DrawString(130, 7, "基本信息", kYellow, 0, 0, 0, kLargeFont);
  DrawString(275, 7, m_nKind == kFruit ? "特殊事件" : "生长条件", kYellow, 0, 0, 0, kLargeFont);
}

std::string CGardenPlantItem::Unknown(const std::string& value) const { return m_bDetails ? value : "???"; }

void CGardenPlantItem::DrawRow(int x, int y, const char* label, const std::string& value, DWORD colour) {
  // A null label means a row with a value only, which then starts at x itself.
  const int labelWidth = label != nullptr ? STRLEN(label, kSmallFont) : 0;
  if (label != nullptr) DrawString(x, y, label, colour, 0, 0, 0, kSmallFont);
  // The limit is the card's right edge, not the next column: at x 230 with a 60 pixel label on a
  // 380 wide card, the value gets 90 pixels.
  const std::string cut = CutToWidth(value, m_nWidth - x - labelWidth, kSmallFont);
  DrawString(x + labelWidth, y, cut.c_str(), colour, 0, 0, 0, kSmallFont);
}

void CGardenPlantItem::DrawIconRow(int x, int y, const char* label, int halves, int full, int half) {
  DrawString(x, y, label, kWhite, 0, 0, 0, kSmallFont);
  int left = x + STRLEN(label, kSmallFont);
  const IconRun run = HalfIcons(halves);
  int width = 0;
  int height = 0;
  PictureSize(kInterfacePackage, full, width, height);
  for (int i = 0; i < run.full; ++i, left += width) DrawImm(*this, left, y - 4, kInterfacePackage, full);
  // left now stands just past the last full icon, or right after the label when there was none.
  if (run.half) DrawImm(*this, left, y - 4, kInterfacePackage, half);
}

// Here the value counts whole icons, unlike in DrawIconRow: 3 draws three, 9 draws five, and zero
// or less draws none.
void CGardenPlantItem::DrawCountRow(int x, int y, const char* label, int count, int icon) {
  DrawString(x, y, label, kWhite, 0, 0, 0, kSmallFont);
  int left = x + STRLEN(label, kSmallFont);
  int width = 0;
  int height = 0;
  PictureSize(kInterfacePackage, icon, width, height);
  for (int i = 0; i < std::min(count, kMaxIcons); ++i, left += width) DrawImm(*this, left, y - 4, kInterfacePackage, icon);
}

void CGardenPlantItem::DrawItemFruit() {
  DrawPlantPic();
  DrawTitles();
  DrawRow(93, 28, "植物名称：", m_plant.m_name.empty() ? "???" : m_plant.m_name, kWhite);
  DrawRow(93, 48, "生长周期：", Fmt("%d小时", m_plant.m_growthCycle), kWhite);
  DrawRow(93, 68, "库存数量：", Fmt("%u个", m_fruit.count), kWhite);
  DrawRow(93, 88, "市场售价：", IsSpecial() ? "未知" : Fmt("%d财富", m_plant.m_salePrice), kWhite);
}

void CGardenPlantItem::DrawGeneGuardPic() { DrawImm(*this, 307, 35, kInterfacePackage, 7924); }

// Two conditions steer most rows. Without m_bDetails a value turns into question marks through
// Unknown; a special plant shows several of its values as unknown text, while its growth time
// stays readable.
void CGardenPlantItem::DrawItemShop(bool needRow, bool estimateRow) {
  const bool special = IsSpecial();
  DrawPlantPic();
  DrawTitles();
  if (needRow && !m_bDetails) DrawRow(15, 115, nullptr, Fmt("花园需要升级到%d级", m_plant.m_needGardenLevel), kRed);
  if (m_bDetails) {
    if (special)
      DrawRow(14, 90, "等级：", "未知", kWhite);
    else
      DrawRow(20, 90, "等级：", Fmt("%d", m_seedList.value), kWhite);
  }
  DrawRow(93, 28, "植物名称：", m_bDetails && !m_plant.m_name.empty() ? m_plant.m_name : "???", kWhite);
  DrawRow(93, 48, "生长周期：", Unknown(Fmt("%d小时", m_plant.m_growthCycle)), kWhite);
  // For a special plant the same yield field is printed as a percentage instead of a number of
  // pieces.
  if (special && m_bDetails)
    DrawRow(93, 68, "基础产量：", Fmt("%d%%", m_plant.m_baseYield), kYellow);
  else
    DrawRow(93, 68, "基础产量：", Unknown(Fmt("%d个", m_plant.m_baseYield)), kWhite);
  DrawRow(93, 88, "市场售价：", Unknown(special ? "未知" : Fmt("%d财富", m_plant.m_salePrice)), kWhite);
  DrawRow(230, 28, "温度：", Unknown(special ? "未知" : Fmt("%d℃", m_plant.m_temperature)), kWhite);
  if (!m_bDetails || special) {
    // One string serves both reasons for being here: Unknown turns it into question marks for
    // hidden details and passes it through for a special plant.
    const std::string value = Unknown("未知");
    DrawRow(230, 48, "光照：", value, kWhite);
    DrawRow(230, 68, "湿度：", value, kWhite);
    DrawRow(230, 88, "娇贵：", value, kWhite);
  } else {
    DrawIconRow(230, 48, "光照：", m_plant.m_light, 7928, 7927);
    DrawIconRow(230, 68, "湿度：", m_plant.m_humidity, 7930, 7929);
    DrawCountRow(230, 88, "娇贵：", m_plant.m_adaptability, 7932);
  }
  if (m_bDetails) {
    if (special)
      DrawRow(15, 117, nullptr, Fmt("收获时变为一种%d小时作物，其等级效果保留", m_plant.m_growthCycle), kGreen);
    else if (m_seedList.value != 0)
      DrawRow(15, 117, "等级加成：", Fmt("%d%%几率%d倍产量", m_level.m_probability, m_level.m_multiple), kGreen);
    const int guard = m_level.GetGuardTime(m_plant);
    if (!special && guard > 0) DrawRow(180, 117, "保护时间：", Fmt("%d分钟", guard), kGreen);
  }
  if (special) DrawGeneGuardPic();
  // The rows below are for the seed tips card. They start as low as y 139, which the 140 high shop
  // card has no room for.
  if (!estimateRow) return;
  if (!m_bDetails) {
    DrawString(15, 139, "???", kGreen, 0, 0, 0, kSmallFont);
  } else if (special) {
    DrawRow(15, 139, "产量预估：", "未知", kGreen);
  } else {
    // Level 0 prints no bonus row above, so the estimate moves up by 10 pixels.
    const int y = m_seedList.value == 0 ? 129 : 139;
    DrawString(15, y, "产量预估：", kGreen, 0, 0, 0, kSmallFont);
    int left = 15 + STRLEN("产量预估：", kSmallFont);
    int width = 0;
    int height = 0;
    PictureSize(kInterfacePackage, 7933, width, height);
    const int marks = std::min<int>(g_GardenMgr.m_wEstimateLevel, kMaxIcons);
    for (int i = 0; i < marks; ++i, left += width) DrawImm(*this, left, y - 8, kInterfacePackage, 7933);
  }
}
