/*
 * Holds the garden state in one global object and answers lookups on it, joining the server's
 * records with plant definitions from g_XmlGardenMgr. Incoming data depends on order: SetOwnerName
 * decides whether the garden is the player's own, SetShownInfo uses that flag to update the own
 * summary too, and PartitionSeedList needs both the flag and the summaries. Lookups copy a record
 * out and leave the caller's variable untouched when nothing matches. Land textures have their own
 * load and release calls, and ResetGarden does not touch them.
 */
#include "garden/GardenMgr.h"

#include <algorithm>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "mainwnd/MainWnd.h"
#include "quests/NewbieGuide.h"
#include "ui/ToolkitRender.h"

CGardenMgr g_GardenMgr;

namespace {

void LeaveGarden() { g_GardenMgr.OutGame(); }
// Ties LeaveGarden to the LeaveGame stage with order value 40; the plain function is there to
// forward to the global object.
const DataStep kLeaveGarden{DataStage::LeaveGame, 40, LeaveGarden};

constexpr int kLandTexRows = 5;
constexpr int kLandTexColumns = 6;
constexpr WORD kLandStateMask = 0x3;
constexpr WORD kStealCardIndexes[] = {7439, 7585, 7592, 8087, 8088, 20237};

int LandState(const GardenLandRecord& land) { return land.state & kLandStateMask; }

template <typename Map, typename Record>
bool CopyFound(const Map& map, int key, Record& out) {
  const auto found = map.find(static_cast<WORD>(key));
  // The range test is needed because the cast above wraps: key 65537 would find plot 1. Testing
  // after the search is harmless, as the iterator is not read before this line.
  if (found == map.end() || key < 0 || key > 0xFFFF) return false;
  out = found->second;
  return true;
}

bool FirstSeedListEntry(const std::vector<GardenSeedListEntry>& list, WORD plantId, GardenSeedListEntry& out) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.plantId == plantId; });
  if (found == list.end()) return false;
  out = *found;
  return true;
}

// Searches from the back, so with duplicate plant ids this gives the last value while
// FirstSeedListEntry gives the first. A plant not in the list gives 0, the same as a stored value
// of 0.
int LastSeedListValue(const std::vector<GardenSeedListEntry>& list, WORD plantId) {
  const auto found = std::find_if(list.rbegin(), list.rend(), [&](const auto& e) { return e.plantId == plantId; });
  return found == list.rend() ? 0 : found->value;
}

}  // namespace

CGardenMgr::CGardenMgr() {
  ResetGarden();
  m_bStealCard = false;
  m_wEstimateLevel = 2;
}

void CGardenMgr::ResetGarden() {
  TRACE_SCOPE("CGardenMgr::ResetGarden");
  m_bOwnGarden = true;
  m_bSkinA = m_bSkinB = m_bSkinC = false;
  std::memset(m_ownerName, 0, sizeof m_ownerName);
  m_shownInfo = GardenInfo{};
  m_ownInfo = GardenInfo{};
  m_lands.clear();
  m_crops.clear();
  m_seedStore.clear();
  for (auto& list : m_friends) list.clear();
  m_tipTexts.clear();
  m_toolCardShop.clear();
  m_toolCardExchange.clear();
  m_seedList.clear();
  m_news.clear();
  m_tasks.clear();
}

void CGardenMgr::NotifyGardenWnd(int type, LPARAM param) {
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kGardenWnd, static_cast<WPARAM>(type), param);
}

void CGardenMgr::OutGame() {
  TRACE_SCOPE("CGardenMgr::OutGame");
  ResetGarden();
  g_GardenGuide.Clear();
}

// ---- Land textures -------------------------------------------------------------------------

void CGardenMgr::InitLandTex() {
  TRACE_SCOPE("CGardenMgr::InitLandTex");
  for (int set = 0; set < 2; ++set) {
    // Set 0 serves plots below kFirstLovePlot, set 1 the rest. Row 3, column 2 of set 0 gets
    // picture 101 + 30 + 2 = 133.
    const int base = set == 0 ? 101 : 151;
    for (int row = 0; row < kLandTexRows; ++row) {
      for (int column = 0; column < kLandTexColumns; ++column) {
        LandTex& entry = m_landTex[set][static_cast<std::size_t>(row * kLandTexColumns + column)];
        // Releases what an earlier call loaded, so calling this twice does not leak textures.
        tk::DeleteTexture(entry.texture);
        // Rows 0-2 have one picture for every land level, rows 3 and 4 one per level.
        entry.number = static_cast<WORD>(base + 10 * row + (row >= 3 ? column : 0));
        entry.texture = tk::NewTexture();
        if (entry.texture != nullptr) tk::LoadTexture(entry.texture, garden::kGardenPackage, entry.number);
      }
    }
  }
}

void CGardenMgr::ClearLandTex() {
  TRACE_SCOPE("CGardenMgr::ClearLandTex");
  for (auto& set : m_landTex) {
    for (LandTex& entry : set) {
      tk::DeleteTexture(entry.texture);
      // Nulling the entry makes GetLandTex return null afterwards instead of a dangling pointer.
      entry = LandTex{};
    }
  }
}

// The manager keeps ownership: the pointer is valid only until the next InitLandTex or
// ClearLandTex, so callers must not store it beyond that. The checks keep the index within the 30
// entries; row 4 with level 5 gives 4 * 6 + 5 = 29, the last one.
ITexture* CGardenMgr::GetLandTex(const GardenLandRecord& land, int row) const {
  if (land.plot > garden::kMaxPlot || land.level >= kLandTexColumns || row < 0 || row >= kLandTexRows) return nullptr;
  const int set = land.plot >= garden::kFirstLovePlot ? 1 : 0;
  return m_landTex[set][static_cast<std::size_t>(row * kLandTexColumns + land.level)].texture;
}

// ---- Lookups -------------------------------------------------------------------------------

bool CGardenMgr::GetLand(int plot, GardenLandRecord& out) const { return CopyFound(m_lands, plot, out); }
bool CGardenMgr::GetCrop(int plot, GardenCropRecord& out) const { return CopyFound(m_crops, plot, out); }

// A withered plot (state 2) counts as open too; a plot without a record does not.
bool CGardenMgr::IsLandOpen(int plot) const {
  GardenLandRecord land{};
  return GetLand(plot, land) && (LandState(land) == 1 || LandState(land) == 2);
}

// Only the two low bits are compared, so bugs and weeds do not disturb the result: state 0x0E
// masks to 2 and gives true.
bool CGardenMgr::IsLandPlough(int plot) const {
  GardenLandRecord land{};
  return GetLand(plot, land) && LandState(land) == 2;
}

bool CGardenMgr::IsLandWaterFull(int plot) const {
  GardenLandRecord land{};
  return GetLand(plot, land) && land.water == GardenLandRecord::kFullWater;
}

// False when the plot has no crop or the plant has no definition, so a false result does not prove
// that something is still growing.
bool CGardenMgr::IsPlantMature(int plot) const {
  TRACE_SCOPE("CGardenMgr::IsPlantMature");
  GardenCropRecord crop{};
  CPlantItem plant;
  return GetCrop(plot, crop) && g_XmlGardenMgr.GetPlant(crop.plantId, plant) &&
         plant.GetGrowthStage(crop.growSeconds) == CPlantItem::kRipeStage;
}

bool CGardenMgr::GetSeedStoreEntry(WORD seedId, GardenSeedEntry& out) const {
  const auto found =
      std::find_if(m_seedStore.begin(), m_seedStore.end(), [&](const auto& e) { return e.seedId == seedId; });
  if (found == m_seedStore.end()) return false;
  out = *found;
  return true;
}

bool CGardenMgr::GetSeedListEntry(WORD plantId, GardenSeedListEntry& out) const {
  return FirstSeedListEntry(m_seedList, plantId, out);
}
int CGardenMgr::GetSeedListValue(WORD plantId) const { return LastSeedListValue(m_seedList, plantId); }
bool CGardenMgr::GetOwnSeedListEntry(WORD plantId, GardenSeedListEntry& out) const {
  return FirstSeedListEntry(m_ownSeedList, plantId, out);
}
int CGardenMgr::GetOwnSeedListValue(WORD plantId) const { return LastSeedListValue(m_ownSeedList, plantId); }

// Measures against the player's own garden level, even while another player's garden is shown.
bool CGardenMgr::IsPlantLevelReached(WORD plantId) const {
  TRACE_SCOPE("CGardenMgr::IsPlantLevelReached");
  CPlantItem plant;
  return g_XmlGardenMgr.GetPlant(plantId, plant) && m_ownInfo.level >= plant.m_needGardenLevel;
}

bool CGardenMgr::HasStealCard() {
  TRACE_SCOPE("CGardenMgr::HasStealCard");
  if (g_pSelfData == nullptr) return false;
  for (const CGoodRecord& good : g_pSelfData->GetBag()) {
    if (good.IsEmpty() || !good.IsGoods()) continue;
    if (std::ranges::find(kStealCardIndexes, good.Wire().Index) != std::end(kStealCardIndexes)) return true;
  }
  return false;
}

// Upper bounds are inclusive: 10 gives 7821 and 11 gives 7822. Zero and negative values fall into
// the first step, and everything above 50 gets 7820, which lies below the other numbers.
int CGardenMgr::GetFruitPileTex(int value) {
  if (value <= 10) return 7821;
  if (value <= 20) return 7822;
  if (value <= 30) return 7823;
  if (value <= 40) return 7824;
  if (value <= 50) return 7825;
  return 7820;
}

void CGardenMgr::InitWeatherTimes() { SetWeatherTimes(platform::WallClockSeconds()); }

void CGardenMgr::SetWeatherTimes(std::int64_t t) {
  TRACE_SCOPE("CGardenMgr::SetWeatherTimes");
  m_weather[0].SetTime(t);
  m_weather[1].SetTime(CGardenWeather::NextBoundary(t));
  // Records 2 and 3 build on the start time of the record before them, so these calls must stay in
  // ascending order.
  m_weather[2].SetTime(m_weather[1].m_startTime + CGardenWeather::kPeriodSeconds);
  m_weather[3].SetTime(m_weather[2].m_startTime + CGardenWeather::kPeriodSeconds);
}

// ---- What the replies share ------------------------------------------------------------------

void CGardenMgr::SetOwnerName(const char* data, std::size_t length) {
  TRACE_SCOPE("CGardenMgr::SetOwnerName");
  // The name may fill its field without a terminator, so the scan stops at 15 bytes or the given
  // length, whichever is smaller.
  const std::string_view text(data, strnlen(data, std::min(length, kOwnerNameBytes - 1)));
  std::memset(m_ownerName, 0, sizeof m_ownerName);
  std::memcpy(m_ownerName, text.data(), GbkFitLength(text, kOwnerNameBytes - 1));
  // Stays false when there is no player data to compare with, so an unknown player never owns the
  // garden.
  m_bOwnGarden = false;
  if (g_pSelfData == nullptr) return;
  m_bOwnGarden = SelfName() == m_ownerName;
}

// Relies on m_bOwnGarden already matching this garden's owner; a stale flag would overwrite the
// own summary with a stranger's. Input shorter than the struct leaves the remaining fields at
// their old values, and longer input is cut.
void CGardenMgr::SetShownInfo(const char* data, std::size_t length) {
  const std::size_t used = std::min(length, sizeof(GardenInfo));
  std::memcpy(&m_shownInfo, data, used);
  if (m_bOwnGarden) std::memcpy(&m_ownInfo, data, used);
}

void CGardenMgr::PartitionSeedList(const char* data, std::size_t length) {
  TRACE_SCOPE("CGardenMgr::PartitionSeedList");
  std::vector<GardenSeedListEntry> first;
  std::vector<GardenSeedListEntry> second;
  // An incomplete entry at the end is dropped: 10 bytes yield two entries of 4.
  for (std::size_t at = 0; at + sizeof(GardenSeedListEntry) <= length; at += sizeof(GardenSeedListEntry)) {
    GardenSeedListEntry entry;
    std::memcpy(&entry, data + at, sizeof entry);
    if (entry.plantId == 0) continue;
    const int need = g_XmlGardenMgr.GetPlantNeedLevel(entry.plantId);
    // In the own garden reaching the level in either summary is enough. With both at level 3, a
    // plant needing 3 goes to the first group and one needing 4 to the second.
    const bool ownReached = m_bOwnGarden && m_ownInfo.level >= need;
    (ownReached || need <= m_shownInfo.level ? first : second).push_back(entry);
  }
  // Unstable on purpose: entries with equal keys keep no order.
  std::sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
  // Plants still out of reach are ordered by required level, lowest first, whereas the reachable
  // ones above go by value, highest first.
  std::sort(second.begin(), second.end(), [](const auto& a, const auto& b) {
    return g_XmlGardenMgr.GetPlantNeedLevel(a.plantId) < g_XmlGardenMgr.GetPlantNeedLevel(b.plantId);
  });
  m_seedList = std::move(first);
  m_seedList.insert(m_seedList.end(), second.begin(), second.end());
  // Visiting another garden leaves the player's own list as it was last received.
  if (m_bOwnGarden) m_ownSeedList = m_seedList;
}
