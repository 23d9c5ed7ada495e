/*
 * Fills two windows of plant cards from the seed lists in g_GardenMgr. Each hands m_pages an entry
 * count and a callback that fills one card from an entry index. The same pair goes into Update
 * when the data changes and into OnClick when a control is clicked, so count and callback must
 * describe the same list. A kRedraw sent under the window's own kId refills the cards; messages
 * not handled here go on to the base class.
 */
#include "garden/GardenSeedInfoWnd.h"

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "ui/ButtonS.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenSeedInfoWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenSeedInfoWnd, 288)
IMPLEMENT_TAGCLASS(CGardenShopWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenShopWnd, 288)

namespace {

constexpr int kShopList = 15;

// The callback owns its plant list, because the vector it is built from is a local of the caller.
// A negative entry means a card without a plant and sets plant 0.
CGardenCardPages::FillCard ShopFiller(std::vector<WORD> plants) {
  return [plants = std::move(plants)](CGardenPlantItem& card, int entry) {
    card.SetShop(entry >= 0 ? plants[static_cast<std::size_t>(entry)] : 0);
  };
}

}  // namespace

// ---- Plant status ----

void CGardenSeedInfoWnd::SetParam(LPARAM param) {
  // Any other parameter leaves the kind as it was. The kind has to be set before OnCreate, which
  // passes it on to the cards.
  if (param == CGardenPlantItem::kSeedInfoShown || param == CGardenPlantItem::kSeedInfoOwn)
    m_nListKind = static_cast<int>(param);
}

void CGardenSeedInfoWnd::OnCreate() {
  TRACE_SCOPE("CGardenSeedInfoWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 32, 5, 1);
  m_pages.Create(*this, m_nListKind);
  UpdateSeedInfo();
  CentreIn(*this);
}

int CGardenSeedInfoWnd::Count() const {
  if (m_nListKind == CGardenPlantItem::kSeedInfoShown) return static_cast<int>(g_GardenMgr.m_seedList.size());
  if (m_nListKind == CGardenPlantItem::kSeedInfoOwn) return static_cast<int>(g_GardenMgr.m_ownSeedList.size());
  return 0;
}

// The callback refers to the manager's own vector, so it reads the list as it stands when called.
// An unset kind falls to the own list here, but Count gives 0 for it; the index is not checked
// against the size.
CGardenCardPages::FillCard CGardenSeedInfoWnd::Filler() const {
  const auto& list = m_nListKind == CGardenPlantItem::kSeedInfoShown ? g_GardenMgr.m_seedList : g_GardenMgr.m_ownSeedList;
  return [&list](CGardenPlantItem& card, int entry) {
    card.SetSeedInfo(entry >= 0 ? list[static_cast<std::size_t>(entry)].plantId : 0);
  };
}

void CGardenSeedInfoWnd::UpdateSeedInfo() {
  TRACE_SCOPE("CGardenSeedInfoWnd::UpdateSeedInfo");
  m_pages.Update(Count(), Filler());
}

bool CGardenSeedInfoWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenSeedInfoWnd::Msg");
  if (code == kNtClicked && second != 0 && m_pages.OnClick(ParamCtrl(second), Count(), Filler())) return true;
  if (code == kId && static_cast<int>(first) == kRedraw) {
    UpdateSeedInfo();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenSeedInfoWnd::OnClickCloseButton() { SendGardenWnd(kTypeSeedInfo, 0); }

void CGardenSeedInfoWnd::OnDraw() { m_pages.Draw(*this, "植物状态"); }

// ---- Nursery ----

void CGardenShopWnd::OnCreate() {
  TRACE_SCOPE("CGardenShopWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 32, 5, 1);
  if (m_pCloseBtn != nullptr) m_pCloseBtn->m_nGardenGuideAim = kCloseGuideAim;
  m_pages.Create(*this, CGardenPlantItem::kShop);
  RequestShop();
  UpdateShop();
  CentreIn(*this);
}

void CGardenShopWnd::RequestShop() { GardenRequest(kShopList); }

std::vector<WORD> CGardenShopWnd::ShopPlants() {
  std::vector<WORD> plants;
  for (const GardenSeedListEntry& entry : g_GardenMgr.m_ownSeedList) {
    CPlantItem plant;
    // GetPlant must succeed before m_type is read. Known plants of types 1, 2, 3 and 1 leave the
    // first and the fourth.
    if (g_XmlGardenMgr.GetPlant(entry.plantId, plant) && plant.m_type != 2 && plant.m_type != 3)
      plants.push_back(entry.plantId);
  }
  return plants;
}

void CGardenShopWnd::UpdateShop() {
  TRACE_SCOPE("CGardenShopWnd::UpdateShop");
  const std::vector<WORD> plants = ShopPlants();
  m_pages.Update(static_cast<int>(plants.size()), ShopFiller(plants));
}

bool CGardenShopWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenShopWnd::Msg");
  if (code == kNtClicked && second != 0) {
    // Built once per click, so that the count and the callback come from the same list.
    const std::vector<WORD> plants = ShopPlants();
    if (m_pages.OnClick(ParamCtrl(second), static_cast<int>(plants.size()), ShopFiller(plants))) return true;
  }
  if (code == kId && static_cast<int>(first) == kRedraw) {
    UpdateShop();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenShopWnd::OnClickCloseButton() {
  if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, 0, CtrlParam(this));
}

void CGardenShopWnd::OnDraw() { m_pages.Draw(*this, "苗圃"); }
