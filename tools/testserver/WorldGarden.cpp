// garden.world: the player's own garden. Asking for it (the garden button) sends the whole
// garden: its plots, what grows on them and the seeds it knows; the seed store is sent when
// asked. A seed sown on a free plot leaves the store and starts a plant, which grows one stage
// each time its seconds pass on the garden clock and is sent again at every stage; a ripe
// plant harvested leaves the plot and its goods land in the bag. Seeds bought in the market
// are paid from the garden's wealth and join the store; the nursery lists the plants the garden
// grows. The weather and its forecasts are sent when asked, and a seed's details (the yield
// estimate shown before sowing) with the plant's estimate. Other gardens are not kept.
//   garden level=N wealth=N                         the garden's level (1-6) and wealth
//   plot id=N                                       an open plot (1-10)
//   seed plant=N count=N                            seeds of a plant in the store
//   plant id=N hours=N price=N stages=N seconds=N item=N count=N [estimate=0-5]
//                                                   a plant: its growing time and the wealth a
//                                                   seed costs as the client's garden table
//                                                   gives them, the stages the world grows it
//                                                   in, each `seconds` long, the goods a
//                                                   harvest gives and the yield-estimate level
//                                                   its seed's details give (0 when not given)
//   weather kind=0-6 light=N humidity=N temperature=N
//                                                   the weather now, then the forecasts of the
//                                                   next three periods (four lines); light and
//                                                   humidity in half icons, temperature in ℃
//   crop plot=N plant=N [stage=N]                   a plant already standing on a plot
#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <set>

#include "WorldBeehive.h"
#include "WorldFamilies.h"
#include "garden/GardenMgr.h"

namespace testserver {

namespace {

constexpr WORD kGardenMsg = 884;
// Requests (the code in the first parameter).
constexpr WORD kBuySeeds = 1;
constexpr WORD kViewGarden = 4;
constexpr WORD kSow = 6;
constexpr WORD kReap = 13;
constexpr WORD kNurseryList = 15;
constexpr WORD kSeedStore = 16;
constexpr WORD kAskWeather = 29;
constexpr WORD kSeedDetails = 30;
// Replies.
constexpr WORD kWholeGarden = 501;
constexpr WORD kRefresh = 1;  // the whole garden again, without opening its window
constexpr WORD kPlotUpdate = 502;
constexpr WORD kSeedsBought = 503;
constexpr WORD kNurserySeeds = 504;
constexpr WORD kSeedStoreList = 505;
constexpr WORD kReaped = 507;
constexpr WORD kWeatherReport = 521;
constexpr WORD kEstimateLevel = 522;
constexpr int kMostEstimate = 5;
constexpr std::size_t kWeatherRecords = 4;  // now and three forecasts
// Items of the replies.
constexpr WORD kItemLands = 5;
constexpr WORD kItemInfo = 7;
constexpr WORD kItemCrops = 8;
constexpr WORD kItemOwner = 11;
constexpr WORD kItemLand = 12;
constexpr WORD kItemCrop = 13;
constexpr WORD kItemPlotText = 15;
constexpr WORD kItemCropGone = 21;
constexpr WORD kItemSeedList = 24;
constexpr int kLastPlot = 10;  // the plots after it are the love plots friends sow
constexpr BYTE kWatered = 3;
constexpr WORD kLandOpen = 1;
constexpr char kBagFull[] = "包裹已满，收获不下";

#pragma pack(push, 1)
struct Weather {
  WORD kind;
  WORD light;
  WORD humidity;
  std::int16_t temperature;
};
#pragma pack(pop)
static_assert(sizeof(Weather) == 8, "a weather entry is 8 bytes");

struct Plant {
  WORD id = 0;
  int hours = 0;
  long price = 0;
  int stages = 0;
  int seconds = 0;
  long item = 0;
  int count = 0;
  int estimate = 0;  // the yield-estimate level
};

struct Crop {
  const Plant* plant = nullptr;
  int stage = 0;
  WorldClock::time_point due;  // when the next stage begins
};

class CGardenFamily : public IWorldFamily {
 public:
  explicit CGardenFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "garden.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "garden") LoadGarden(record);
      else if (record.kind == "plot") LoadPlot(record);
      else if (record.kind == "seed") LoadSeed(record);
      else if (record.kind == "plant") LoadPlant(record, catalog);
      else if (record.kind == "crop") LoadCrop(record);
      else if (record.kind == "weather") LoadWeather(record);
      else if (beehive_.Load(record)) continue;
      else record.Fail("unknown line \"" + record.kind + "\"");
    }
    for (const auto& seed : seeds_) {
      if (!plants_.contains(seed.first)) {
        throw WorldError(std::string(File()) + ": seeds of plant " + std::to_string(seed.first) +
                         " that no plant line grows");
      }
    }
    if (!weather_.empty() && weather_.size() != kWeatherRecords) {
      throw WorldError(std::string(File()) + ": the weather takes four lines, now and three forecasts");
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id != kGardenMsg) return false;
    bool honeySpent = false;
    if (OwnGarden(message.body) && beehive_.Handle(h.at6, h.at8, h.at10, out, honeySpent)) {
      if (honeySpent) SendGarden(kRefresh, out);
      return true;
    }
    switch (h.at6) {
      case kViewGarden:
        if (!OwnGarden(message.body)) return false;
        SendGarden(h.at8, out);
        return true;
      case kSeedStore:
        SendSeedStore(out);
        return true;
      case kBuySeeds:
        return BuySeeds(h.at8, h.at10, out);
      case kNurseryList:
        SendNursery(out);
        return true;
      case kAskWeather:
        if (weather_.empty()) return false;
        SendWeather(out);
        return true;
      case kSeedDetails:
        return SendEstimate(h.at8, out);
      case kSow:
        if (!OwnGarden(message.body)) return false;
        Sow(h.at8, h.at10, out);
        return true;
      case kReap:
        if (!OwnGarden(message.body)) return false;
        Reap(h.at8, out);
        return true;
      default:
        return false;
    }
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    beehive_.Tick(now, out);
    for (auto& [plot, crop] : crops_) {
      bool grown = false;
      while (crop.stage < crop.plant->stages && crop.due <= now) {
        ++crop.stage;
        crop.due += std::chrono::seconds(crop.plant->seconds);
        grown = true;
      }
      if (grown) SendPlotItem(plot, TlvItem(kItemCrop, CropBytes(plot, crop)), out);
    }
  }

 private:
  void LoadGarden(const WorldRecord& record) {
    record.Allow({"level", "wealth"});
    level_ = static_cast<WORD>(record.Number("level", 1, 6));
    wealth_ = static_cast<DWORD>(record.Number("wealth", 0, 0x7FFFFFFF));
  }

  void LoadPlot(const WorldRecord& record) {
    record.Allow({"id"});
    const auto plot = static_cast<BYTE>(record.Number("id", 1, kLastPlot));
    if (!plots_.insert(plot).second) record.Fail("plot " + std::to_string(plot) + " is there twice");
  }

  void LoadSeed(const WorldRecord& record) {
    record.Allow({"plant", "count"});
    seeds_[static_cast<WORD>(record.Number("plant", 1, 0xFFFF))] += static_cast<int>(record.Number("count", 1, 0xFFFF));
  }

  void LoadPlant(const WorldRecord& record, CWorldCatalog& catalog) {
    record.Allow({"id", "hours", "price", "stages", "seconds", "item", "count", "estimate"});
    Plant plant;
    plant.id = static_cast<WORD>(record.Number("id", 1, 0xFFFF));
    plant.hours = static_cast<int>(record.Number("hours", 1, 1000));
    plant.price = record.Number("price", 0, 0xFFFF);
    plant.stages = static_cast<int>(record.Number("stages", 1, 100));
    plant.seconds = static_cast<int>(record.Number("seconds", 1, 86400));
    plant.item = record.Number("item", 1, 0xFFFF);
    plant.count = static_cast<int>(record.Number("count", 1, 0xFFFF));
    plant.estimate = static_cast<int>(record.NumberOr("estimate", 0, kMostEstimate, 0));
    catalog.Refer("item", plant.item, record);
    if (!plants_.emplace(plant.id, plant).second) record.Fail("plant " + std::to_string(plant.id) + " is there twice");
  }

  void LoadCrop(const WorldRecord& record) {
    record.Allow({"plot", "plant", "stage"});
    const auto plot = static_cast<BYTE>(record.Number("plot", 1, kLastPlot));
    if (!plots_.contains(plot)) record.Fail("no plot " + std::to_string(plot) + " above this line");
    const auto plant = plants_.find(static_cast<WORD>(record.Number("plant", 1, 0xFFFF)));
    if (plant == plants_.end()) record.Fail("no plant " + record.Text("plant") + " above this line");
    const int stage = static_cast<int>(record.NumberOr("stage", 0, plant->second.stages, 0));
    if (!crops_.emplace(plot, Planted(plant->second, stage)).second) {
      record.Fail("plot " + std::to_string(plot) + " has a crop already");
    }
  }

  void LoadWeather(const WorldRecord& record) {
    record.Allow({"kind", "light", "humidity", "temperature"});
    if (weather_.size() == kWeatherRecords) record.Fail("a fifth weather line");
    weather_.push_back(Weather{static_cast<WORD>(record.Number("kind", 0, 6)),
                               static_cast<WORD>(record.Number("light", 0, 20)),
                               static_cast<WORD>(record.Number("humidity", 0, 20)),
                               static_cast<std::int16_t>(record.Number("temperature", -50, 60))});
  }

  static Crop Planted(const Plant& plant, int stage) {
    return Crop{&plant, stage, WorldClock::now() + std::chrono::seconds(plant.seconds)};
  }

  // Requests for the own garden carry no name or the player's.
  bool OwnGarden(const std::string& body) const { return body.empty() || body == player_.name; }

  std::string CropBytes(BYTE plot, const Crop& crop) const {
    GardenCropRecord record{};
    record.plantId = crop.plant->id;
    record.plot = plot;
    // The client reads the stage from the seconds grown out of the plant's growing time.
    const long long grown = static_cast<long long>(crop.plant->hours) * 3600 * crop.stage / crop.plant->stages;
    record.growSeconds = static_cast<DWORD>(grown);
    record.yield = record.remain = static_cast<WORD>(crop.plant->count);
    std::strncpy(record.sower, player_.name.c_str(), sizeof record.sower - 1);
    return RecordBytes(record);
  }

  static std::string LandBytes(BYTE plot) {
    GardenLandRecord land{};
    land.plot = plot;
    land.water = kWatered;
    land.state = kLandOpen;
    return RecordBytes(land);
  }

  void SendGarden(WORD refresh, IWorldOutput& out) const {
    GardenInfo info{};
    info.wealth = info.accWealth = wealth_;
    info.level = level_;
    info.guideDone = 1;
    info.honey = static_cast<DWORD>(beehive_.Honey());
    std::vector<std::string> lands;
    for (const BYTE plot : plots_) lands.push_back(LandBytes(plot));
    std::vector<std::string> crops;
    for (const auto& [plot, crop] : crops_) crops.push_back(CropBytes(plot, crop));
    std::string seedList;
    for (const auto& plant : plants_) seedList += RecordBytes(GardenSeedListEntry{plant.first, 1});
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kWholeGarden;
    header.at8 = refresh;  // 0 opens the garden window
    out.Send(header, TlvItem(kItemOwner, player_.name) + TlvItem(kItemInfo, RecordBytes(info)) +
                         RecordListItem(kItemLands, sizeof(GardenLandRecord), lands) +
                         RecordListItem(kItemCrops, sizeof(GardenCropRecord), crops) +
                         TlvItem(kItemSeedList, seedList));
  }

  void SendSeedStore(IWorldOutput& out) const {
    std::string entries;
    for (const auto& [plant, count] : seeds_) entries += RecordBytes(GardenSeedEntry{plant, static_cast<WORD>(count)});
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kSeedStoreList;
    header.at8 = static_cast<WORD>(seeds_.size());
    header.at10 = sizeof(GardenSeedEntry);
    out.Send(header, entries);
  }

  static void SendPlotItem(BYTE plot, const std::string& items, IWorldOutput& out) {
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kPlotUpdate;
    header.at8 = plot;
    out.Send(header, items);
  }

  // Seeds of a plant the garden grows, paid from its wealth; more than the wealth pays for is
  // left unanswered.
  bool BuySeeds(WORD seed, WORD quantity, IWorldOutput& out) {
    const auto plant = plants_.find(seed);
    if (plant == plants_.end() || quantity == 0) return false;
    const long long cost = static_cast<long long>(plant->second.price) * quantity;
    const int held = seeds_.contains(seed) ? seeds_.at(seed) : 0;
    if (cost > wealth_ || held + quantity > 0xFFFF) return false;
    wealth_ -= static_cast<DWORD>(cost);
    seeds_[seed] += quantity;
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kSeedsBought;
    header.value = static_cast<std::int32_t>(wealth_);  // the wealth left
    out.Send(header, {});
    return true;
  }

  // The seed ids of the plants the garden grows, which the nursery offers.
  // A seed's details: the level of its yield estimate; a plant the garden does not grow is left
  // unanswered.
  bool SendEstimate(WORD seed, IWorldOutput& out) const {
    const auto plant = plants_.find(seed);
    if (plant == plants_.end()) return false;
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kEstimateLevel;
    header.at8 = static_cast<WORD>(plant->second.estimate);
    out.Send(header, {});
    return true;
  }

  void SendNursery(IWorldOutput& out) const {
    std::string ids;
    for (const auto& [id, plant] : plants_) ids += RecordBytes(id);
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kNurserySeeds;
    out.Send(header, ids);
  }

  // The server's clock (the forecasts' periods follow from it), then now and the forecasts.
  void SendWeather(IWorldOutput& out) const {
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    std::string body = RecordBytes(now);
    for (const Weather& weather : weather_) body += RecordBytes(weather);
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kWeatherReport;
    out.Send(header, body);
  }

  // A seed of the store on an open, empty plot; anything else leaves the garden as it is.
  void Sow(WORD plot, WORD seed, IWorldOutput& out) {
    const auto stored = seeds_.find(seed);
    const auto plant = plants_.find(seed);
    const auto at = static_cast<BYTE>(plot);
    const bool free = plot <= kLastPlot && plots_.contains(at) && !crops_.contains(at);
    if (!free || stored == seeds_.end() || plant == plants_.end()) return;
    if (--stored->second == 0) seeds_.erase(stored);
    const Crop& crop = crops_.emplace(at, Planted(plant->second, 0)).first->second;
    SendPlotItem(at, TlvItem(kItemCrop, CropBytes(at, crop)), out);
    SendSeedStore(out);
  }

  // A ripe crop leaves its plot and its goods land in the bag; a bag without room for all of
  // them leaves the crop standing, with a word over the plot.
  void Reap(WORD plot, IWorldOutput& out) {
    const auto at = static_cast<BYTE>(plot);
    const auto crop = crops_.find(at);
    if (crop == crops_.end() || crop->second.stage < crop->second.plant->stages) return;
    const Plant& plant = *crop->second.plant;
    const int stack = goods_.Template(plant.item)->stack;
    if (goods_.FreeSlots(CWorldGoods::kBagPack) < (plant.count + stack - 1) / stack) {
      return SendPlotItem(at, TlvItem(kItemPlotText, kBagFull), out);
    }
    for (int left = plant.count; left > 0; left -= stack) {
      SendPlacedGood(goods_, *goods_.Give(plant.item, std::min(left, stack), CWorldGoods::kBagPack, -1), false, out);
    }
    crops_.erase(crop);
    MsgHeader header{};
    header.id = kGardenMsg;
    header.at6 = kReaped;
    header.at8 = static_cast<WORD>(plant.count);
    out.Send(header, TlvItem(kItemLand, LandBytes(at)));
    SendPlotItem(at, TlvItem(kItemCropGone, RecordBytes(plot)), out);
  }

  const WorldPlayer& player_;
  CWorldGoods& goods_;
  CGardenBeehive beehive_;
  WORD level_ = 1;
  DWORD wealth_ = 0;
  std::set<BYTE> plots_;
  std::map<WORD, int> seeds_;
  std::map<WORD, Plant> plants_;
  std::map<BYTE, Crop> crops_;
  std::vector<Weather> weather_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeGardenFamily(WorldState& state) { return std::make_unique<CGardenFamily>(state); }

}  // namespace testserver
