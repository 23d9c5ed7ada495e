/*
 * Lets the player pick a plant, requests its upgrade and plays out the result. The mode in the
 * research reply decides which entries OnCreate builds, how SlideEntries spreads them and when the
 * panel hands itself back. A click leads to a request at once or through a message box, whose
 * answer returns through Msg. The upgrade reply arrives there too and starts one of two
 * animations. Draw moves everything on, from the fragment count to the sliding entries, so all
 * timing is in drawn frames.
 */
#include "garden/GardenPlantUpgradeWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

using namespace garden;

// Index of the entry under the pointer, shared by all entries, with -1 for none; the panel's Draw
// places the highlight by it.
int CGardenUpgradePlantItem::s_nHover = -1;

namespace {

constexpr int kUpgradeRequest = 39;
constexpr int kResearchArrived = 34;
constexpr int kConfirmed = 35;
constexpr int kCancelled = 36;
constexpr int kAllPlantsMode = 7;
constexpr int kFiveMode = 6;
constexpr int kThreeLevelMode = 3;
constexpr int kSuccessPicture = 7956;
constexpr int kFailurePicture = 7957;
constexpr int kRowGap = 102;
constexpr int kFirstRowX = 574;

// Indexed by the plant's present level: level 0 costs 20 and level 10 costs 38. The last two
// listed prices are 0, which DrawFragments treats as no price to check.
constexpr WORD kPrices[CGardenPlantUpgradeWnd::kMaxPriceLevel + 1] = {
    20,  21,  22,  23,  24,  25,  27,  29,   32,   35,   38,  41,  44,  47,  50,  53,  56,  59,
    63,  68,  73,  78,  83,  88,  94,  100, 107,  114,  121,  129, 137, 146, 155, 164, 173, 183,
    193, 204, 215, 226, 238, 250, 282, 342, 445,  624,  946,  1553, 3120, 6754, 0,   0};


// The reply is packed without padding: the plant id at byte 0, the outcome at byte 2, the level at
// byte 3 and the signed fragment change at byte 5. An ordinary struct laid over it would not line
// up.
WORD LvlupPlant() { return ResultField<WORD>(g_GardenMgr.m_plantLvlup, 0); }
int LvlupOutcome() { return g_GardenMgr.m_plantLvlup[2]; }
int LvlupLevel() { return ResultField<WORD>(g_GardenMgr.m_plantLvlup, 3); }
int LvlupChange() { return ResultField<std::int32_t>(g_GardenMgr.m_plantLvlup, 5); }
// The plant ids the research offers, from byte 6.
WORD OfferedPlant(int i) { return ResultField<WORD>(g_GardenMgr.m_research, 6 + 2 * static_cast<std::size_t>(i)); }

}  // namespace

// ---- entries ----

void CGardenUpgradePlantItem::SetPlant(WORD plantId) {
  TRACE_SCOPE("CGardenUpgradePlantItem::SetPlant");
  // Cleared first, so a plant that isn't reached leaves the entry empty instead of keeping an
  // earlier one.
  m_plant = CPlantItem{};
  if (g_GardenMgr.IsPlantLevelReached(plantId)) g_XmlGardenMgr.GetPlant(plantId, m_plant);
}

void CGardenUpgradePlantItem::Draw() {
  TRACE_SCOPE("CGardenUpgradePlantItem::Draw");
  std::string text = "未获得";
  if (HasPlant()) {
    // Read again on each draw and not stored, so frame and text follow the list as soon as an
    // upgrade changes it.
    const int level = g_GardenMgr.GetOwnSeedListValue(static_cast<WORD>(m_plant.m_id));
    DrawImm(*this, 0, 0, kInterfacePackage, CGardenMgr::GetFruitPileTex(level));
    DrawImm(*this, 0, 0, kGardenPackage, m_plant.m_tex);
    text = Fmt("等级 %d", level);
  } else {
    DrawImm(*this, 0, 0, kInterfacePackage, 7836);
    DrawImm(*this, 0, 0, kInterfacePackage, 7819);
  }
  DrawStringAlign(0, m_nHeight - 16, kWidth, text.c_str(), 1, kWhite, 0, 0, 0, 1);
}

bool CGardenUpgradePlantItem::OnMouseEnter(int x, int y) {
  // Set for an empty entry as well, which therefore gets the highlight but no tip.
  s_nHover = m_nIndex;
  if (HasPlant()) {
    g_MultiLineTip.Reset();
    g_MultiLineTip.AddLine(6, m_plant.m_name, 1, 1, 0);
    g_MultiLineTip.AddLine(4, "单击选择此植物升级", 1, 1, 0);
  }
  return CControl::OnMouseEnter(x, y);
}

bool CGardenUpgradePlantItem::OnMouseOut(int x, int y, CControl* newHover) {
  s_nHover = -1;
  return CControl::OnMouseOut(x, y, newHover);
}

bool CGardenUpgradePlantItem::OnLeftButtonUp(int x, int y) {
  const bool answer = CControl::OnLeftButtonUp(x, y);
  // An entry without a plant stays silent, so OnEntryClick can count on a plant being there.
  if (HasPlant() && m_pParent != nullptr) m_pParent->Msg(kNtClicked, 0, CtrlParam(this));
  return answer;
}

// ---- panel ----

CGardenPlantUpgradeWnd::CGardenPlantUpgradeWnd() = default;

// The hover index is static and outlives the panel; without this a new panel could start with an
// old highlight.
CGardenPlantUpgradeWnd::~CGardenPlantUpgradeWnd() { CGardenUpgradePlantItem::s_nHover = -1; }

int CGardenPlantUpgradeWnd::GetMode() { return ResultField<WORD>(g_GardenMgr.m_research, 0); }

// A level outside the table, such as -1, returns the price passed in, so the display keeps its
// last value.
WORD CGardenPlantUpgradeWnd::GetUpgradePrice(int level, WORD previous) {
  return level >= 0 && level <= kMaxPriceLevel ? kPrices[level] : previous;
}

// Climbs by 1 a call, so 100 reaches 104 in four calls. Going down from 500 to 400 with a change
// of -100 takes steps of 4, hence 25 calls. A change of -10 would divide to 0, and the minimum of
// 1 keeps the count moving.
int CGardenPlantUpgradeWnd::StepFragments(int shown, int target, int change) {
  if (shown < target) return shown + 1;
  // Above the target the display comes down by a 25th of the change, at least 1, and stops on
  // the target whatever the sign of the change.
  if (shown > target) return std::max(target, shown - std::max(1, std::abs(change) / 25));
  return shown;
}

void CGardenPlantUpgradeWnd::AddEntry(int index, int x, int y, WORD plantId) {
  auto* entry = new CGardenUpgradePlantItem(index);
  AddControl(entry, -1);
  entry->Create(this, x, y, CGardenUpgradePlantItem::kWidth, CGardenUpgradePlantItem::kHeight, kStyleNoBack, 0, nullptr);
  entry->SetPlant(plantId);
  // Entries are added in index order, so an index is also the position in this vector. Draw
  // depends on that when it turns the hover index into an entry.
  m_entries.push_back(entry);
}

void CGardenPlantUpgradeWnd::OnCreate() {
  TRACE_SCOPE("CGardenPlantUpgradeWnd::OnCreate");
  m_success.Load(kSuccessPicture);
  m_failure.Load(kFailurePicture);
  const int mode = GetMode();
  // Entries start stacked and SlideEntries spreads them: five at x 0, three at x 82, and in the
  // all-plants mode plants 1 to 8 at 574, the place of the last column, with 9 to 16 at 0 in the
  // row below.
  if (mode == kFiveMode) {
    for (int i = 0; i < 5; ++i) AddEntry(i, 0, 0, OfferedPlant(i));
  } else if (mode == kAllPlantsMode) {
    const int y = (m_nHeight - 2 * kRowGap) / 2;
    for (int i = 0; i < 8; ++i) AddEntry(i, kFirstRowX, y, static_cast<WORD>(i + 1));
    for (int i = 0; i < 8; ++i) AddEntry(8 + i, 0, y + kRowGap, static_cast<WORD>(9 + i));
    AddButton(m_nWidth - 93, 0, &m_pClose, 882, true, true, nullptr);
  } else {
    for (int i = 0; i < 3; ++i) AddEntry(i, 82, 0, OfferedPlant(i));
  }
  m_pCard = new CGardenPlantItem();
  AddControl(m_pCard, -1);
  m_pCard->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
  // The card was created with size 0 and gets its size here, so this must precede the centring
  // below. It also shows the card, so the hiding has to come after it.
  m_pCard->SetItemType(0, CGardenPlantItem::kResearchTips);
  const int top = m_entries.empty() ? m_nHeight + 5 : m_entries.back()->m_nY + 107;
  m_pCard->Move((m_nWidth - m_pCard->m_nWidth) / 2, top);
  m_pCard->SetShow(false);
  m_pCard->SetEnable(false);
  // Both start equal, so the count stands still until a result moves the target.
  m_nShown = m_nTarget = static_cast<int>(g_GardenMgr.m_ownInfo.geneFragments);
}

bool CGardenPlantUpgradeWnd::OnMouseEnterChild(CControl* child) {
  if (child == nullptr || child == m_pCard || m_pCard == nullptr) return true;
  m_pCard->SetShow(true);
  auto* entry = dynamic_cast<CGardenUpgradePlantItem*>(child);
  // The close button and an empty entry both give 0. The card's setter rejects that id, so the
  // card hides and the price drops to 0.
  const WORD plant = entry != nullptr && entry->HasPlant() ? static_cast<WORD>(entry->GetPlant().m_id) : 0;
  if (!m_pCard->SetSeedResearchTips(plant)) m_pCard->SetShow(false);
  m_wPrice = plant == 0 ? 0 : GetUpgradePrice(g_GardenMgr.GetOwnSeedListValue(plant), m_wPrice);
  return true;
}

bool CGardenPlantUpgradeWnd::OnMouseLeaveChild(CControl* child, CControl*) {
  // m_wPrice is left alone, so the last price stays on display until another child is entered.
  if (child != m_pCard && m_pCard != nullptr) m_pCard->SetShow(false);
  return true;
}

bool CGardenPlantUpgradeWnd::OnMouseOut(int x, int y, CControl* newHover) {
  if (m_pCard != nullptr) {
    m_pCard->SetShow(false);
    m_pCard->SetEnable(false);
  }
  return CControlContainer::OnMouseOut(x, y, newHover);
}

// Passes the panel's own pointer to the garden window and frees nothing itself.
void CGardenPlantUpgradeWnd::HandBack() { PushFrameMsg(kGardenWndId, kPanelDone, CtrlParam(this), nullptr); }

void CGardenPlantUpgradeWnd::OnEntryClick(CGardenUpgradePlantItem& entry) {
  TRACE_SCOPE("CGardenPlantUpgradeWnd::OnEntryClick");
  const int overrun = m_success.GetOverrun();
  // The overrun is 0 while the success animation plays and then counts up, so clicks are dropped
  // until it has lingered long enough; -1, when idle, lets them through.
  if (overrun >= 0 && overrun < kLingerTicks) return;
  const CPlantItem& plant = entry.GetPlant();
  const int level = g_GardenMgr.GetOwnSeedListValue(static_cast<WORD>(plant.m_id));
  const int mode = GetMode();
  // Confirmation is left for the other modes at a level above kConfirmLevel. The box text spells a
  // level out, so it has to be kept in step with that constant.
  if (mode == kThreeLevelMode || mode == kAllPlantsMode || level <= kConfirmLevel) {
    RequestUpgrade(static_cast<WORD>(plant.m_id));
    return;
  }
  tagMsgBoxInfo box;
  box.nOkCmd = kGardenWndId;
  box.nOkValue = kConfirmed;
  // The plant id travels in the pointer field and returns as the second parameter of kConfirmed,
  // where Msg casts it back. It isn't an address and must not be dereferenced.
  box.pOkObject = reinterpret_cast<void*>(static_cast<std::uintptr_t>(plant.m_id));
  box.nCancelCmd = kGardenWndId;
  box.nCancelValue = kCancelled;
  box.dwFlags = kMsgBoxCancel;
  box.strText = Fmt("你的[%s]将进行升级，由于你的[%s]等级高于41级，升级失败有可能降低等级，确认升级吗？", plant.m_name.c_str(),
                    plant.m_name.c_str());
  g_MsgBoxMgr.PushMsg(box);
}

void CGardenPlantUpgradeWnd::RequestUpgrade(WORD plantId) {
  GardenRequest(kUpgradeRequest, plantId, static_cast<WORD>(GetMode()));
}

// Outcome 1 counts as success, 0 and 2 as failure; another value starts no animation but still
// moves the fragment count.
void CGardenPlantUpgradeWnd::OnResult() {
  const int outcome = LvlupOutcome();
  if (outcome == 1) m_success.Start(1, kTicksPerFrame);
  if (outcome == 0 || outcome == 2) m_failure.Start(1, kTicksPerFrame);
  m_nFly = kFlyFrames;
  // The change is added to the target, so handling one reply twice would count it twice.
  m_nTarget += LvlupChange();
}

bool CGardenPlantUpgradeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenPlantUpgradeWnd::Msg");
  // With kConfirmed the second parameter is a plant id, so sender may be used only under
  // kNtClicked.
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pClose) {
      HandBack();
      return true;
    }
    if (auto* entry = dynamic_cast<CGardenUpgradePlantItem*>(sender); entry != nullptr && HasChild(entry)) {
      OnEntryClick(*entry);
      return true;
    }
  }
  if (code == kGardenWndId) {
    switch (static_cast<int>(first)) {
      case kResearchArrived: m_nFly = kFlyFrames; return true;
      case kConfirmed: RequestUpgrade(static_cast<WORD>(second)); return true;
      case kCancelled: return true;
      case kLvlupArrived: OnResult(); return true;
      default: break;
    }
  }
  return CControlContainer::Msg(code, first, second);
}

void CGardenPlantUpgradeWnd::DrawFragments() {
  const int x0 = (m_nWidth - 200) / 2;
  DrawImm(*this, x0, 0, kInterfacePackage, 7988);
  DrawStringAlign(x0, 33, 200, Fmt("当前碎片：%d", m_nShown).c_str(), 1, kGreen, 0, 0, 0, 1);
  if (m_nFly > 0) {
    // The change floats upwards by a pixel every two frames: ten frames after the start it is
    // drawn at y 28 instead of 33.
    DrawString(x0 + 180, 33 - (kFlyFrames - m_nFly) / 2, Fmt("%d", LvlupChange()).c_str(), kGreen, 0, 0, 0, 1);
    --m_nFly;
  }
  // Compares with the target and not the moving display, so the warning doesn't wait for the count
  // to run down. A price of 0 means nothing to check.
  const bool short_ = m_wPrice != 0 && m_nTarget < m_wPrice;
  if (short_) DrawStringAlign(x0, 87, 200, "基因碎片不足", 1, kRed, 0, 0, 0, 1);
  DrawStringAlign(x0, 60, 200, Fmt("升级消耗：%d", m_wPrice).c_str(), 1, short_ ? kRed : kGreen, 0, 0, 0, 1);
  m_nShown = StepFragments(m_nShown, m_nTarget, LvlupChange());
}

void CGardenPlantUpgradeWnd::DrawAnimations() {
  // The animations are placed from the parent's parent, which Draw also shades, and fall back to
  // the panel's own corner without it.
  const CControl* garden = m_pParent != nullptr ? m_pParent->m_pParent : nullptr;
  const int x = garden != nullptr ? garden->m_nScreenX : m_nScreenX;
  const int y = garden != nullptr ? garden->m_nScreenY : m_nScreenY;
  const std::string name = g_XmlGardenMgr.GetPlantName(LvlupPlant());
  const int level = LvlupLevel();
  if (m_success.IsRunning()) {
    const int overrun = m_success.Step(x, y);
    // The count is 1 on a single frame, so the tip is raised once for each run.
    if (overrun == 1) {
      // The reply holds the new level and the old one is worked out from it: a new level of 13
      // reads as 10 to 13 in the three-level mode and as 12 to 13 otherwise.
      if (level == kTopLevel)
        FloatTip({Fmt("恭喜你,你的[%s]等级提升到顶级了！", name.c_str())}, kGreen);
      else
        FloatTip({Fmt("恭喜你,你的[%s]等级提升了", name.c_str()),
                  Fmt("LV %d → LV %d", GetMode() == kThreeLevelMode ? level - 3 : level - 1, level)},
                 kGreen);
    }
    if (overrun >= kLingerTicks) {
      m_success.Reset();
      // In the all-plants mode a success leaves the panel open for another choice; the other modes
      // end here.
      if (GetMode() == kAllPlantsMode && m_pClose != nullptr)
        m_pClose->SetEnable(true);
      else
        HandBack();
    }
  }
  if (m_failure.IsRunning()) {
    const int overrun = m_failure.Step(x, y);
    if (overrun == 1) {
      // OnResult starts this animation for 0 and 2 alone, so the other branch means a level lost:
      // a reported level of 41 reads as 42 to 41.
      if (LvlupOutcome() == 0)
        FloatTip({"很遗憾，本次升级没有成功"}, kGreen);
      else
        FloatTip({Fmt("很遗憾,你的[%s]等级下降了", name.c_str()), Fmt("LV %d → LV %d", level + 1, level)}, kGreen);
      if (GetMode() != kAllPlantsMode) HandBack();
    }
    if (overrun >= kLingerTicks) {
      m_failure.Reset();
      HandBack();
    }
  }
}

void CGardenPlantUpgradeWnd::SlideEntries() {
  const int mode = GetMode();
  const auto slide = [](CGardenUpgradePlantItem* entry, int x) {
    if (x != entry->m_nX) entry->Move(x, entry->m_nY);
  };
  if (mode != kFiveMode && mode != kAllPlantsMode) {
    // The first entry reaching 0 ends the slide. From 82 in steps of 3 both outer entries arrive
    // on the 28th frame, at 0 and 164, while the middle one stays put.
    if (m_entries.size() < 3 || m_entries[0]->m_nX < 1) return;
    slide(m_entries[0], std::max(0, m_entries[0]->m_nX - 3));
    slide(m_entries[2], std::min(164, m_entries[2]->m_nX + 3));
    return;
  }
  for (CGardenUpgradePlantItem* entry : m_entries) {
    const int index = entry->GetIndex();
    const int column = mode == kFiveMode ? index : index % 8;
    // The step is a 25th of the distance, so near and far entries arrive almost together: column 7
    // of the lower row covers 574 at 22 a frame in 27 frames, column 1 covers 82 at 3 in 28. The
    // clamp to the target stops the last step from overshooting.
    const int target = 82 * column;
    if (mode == kAllPlantsMode && index < 8)
      slide(entry, std::max(target, entry->m_nX - std::max(1, (kFirstRowX - target) / 25)));
    else if (column >= 1)
      slide(entry, std::min(target, entry->m_nX + std::max(1, target / 25)));
  }
}

void CGardenPlantUpgradeWnd::Draw() {
  TRACE_SCOPE("CGardenPlantUpgradeWnd::Draw");
  if (const CControl* garden = m_pParent != nullptr ? m_pParent->m_pParent : nullptr)
    tk::FillRect(kShade, garden->m_nScreenX, garden->m_nScreenY, garden->m_nScreenX + garden->m_nWidth,
                 garden->m_nScreenY + garden->m_nHeight);
  if (GetMode() == kAllPlantsMode)
    DrawFragments();
  else
    DrawStringAlign(0, -40, m_nWidth, "请选择一个植物进行升级", 1, kYellow, 0, 0, 0, 1);
  // The order is the stacking: shade below the controls, highlight above them, animation on top.
  // SlideEntries comes last, because moving the entries earlier would put the highlight a step
  // away from where its entry was drawn.
  DrawControls();
  const int hover = CGardenUpgradePlantItem::s_nHover;
  if (hover >= 0 && hover < static_cast<int>(m_entries.size())) {
    const CGardenUpgradePlantItem* entry = m_entries[static_cast<std::size_t>(hover)];
    DrawImm(*this, entry->m_nX - 11, entry->m_nY - 10, kInterfacePackage, 7986);
  }
  DrawAnimations();
  SlideEntries();
}
