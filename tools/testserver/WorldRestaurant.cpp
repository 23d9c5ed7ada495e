// restaurant.world: the player's own restaurant (message 886, the sub-type in the header's
// first parameter). Entering or visiting it by the player's name answers the owner and the
// restaurant whole (its information and staff); any other name has no restaurant. The kitchen
// asks for the stock and the menu. A chef put to a dish he has the recipe of shows at once and
// cooks it for the dish's time; then the dish is on offer (the menu is sent again). Taking the
// chef off takes the dish off offer. While the owner is in, a guest comes by the restaurant's
// clock, eats the first dish on offer and pays its price (at the owner's percentage) into the
// funds, which the restaurant sent again shows. New settings (the slogan and the wash reward)
// are acknowledged as taking effect the next day, which the world never reaches.
// Dirty plates pile up where a restaurant has two or more tables open. A washing pass washes up
// to three of the plates of the restaurant the player is in; in a friend's restaurant each plate
// costs two of the player's energy and earns the friend's reward, which moves from the friend's
// funds into the player's, and every few passes there (the friend's event=N) a special event
// comes with the pass, of the two kinds in turn. The friends' restaurants are entered by their
// owners' names and listed on the visit window's friends tab, marked where plates are dirty.
// The rank lists set the player's restaurant beside the friends' by funds, fame, the chefs'
// fame, the dishes on offer and the plates washed; the rank words the player sets show with
// the own entries. The NPC visit times start and stop the visits of an NPC kind while it has
// visits left. Kitchenware of the bag imported into the restaurant goes to the employee
// wardrobe's page of its kind, which the restaurant asks for when it opens. The smithy
// strengthens a piece of the wardrobe by one level for its fee in funds, or for a mystery stone
// of the bag; every `fail`-th strengthening fails, back to level 0 (with a stone: kept up to
// level 5, one less above).
//   restaurant name=TEXT level=N funds=N stamps=N fame=N [guest=MS] [tables=N] [dirty=N]
//              [reward=N] [energy=N]    tables open (the first N), dirty plates, the reward
//                                       offered per washed plate, the player's washing energy
//   friend owner=TEXT name=TEXT level=N funds=N [fame=N] [tables=N] [dirty=N] [reward=N] [event=N]
//   npctime kind=N visits=N                 the visits left of an NPC kind (1-4) of the
//                                           restaurant above
//   staff id=N name=TEXT job=chef|waiter level=N talent=N stamina=N
//   recipe staff=N dish=N                   a recipe the staff member above knows (at most 8)
//   dish id=N price=N cook=MS [chef=N]      a dish on the menu; with a chef it is on offer
//   stock good=N count=N                    ingredients (101-500) and garden fruit (1-100)
//   smithy [fail=N]                         the kitchenware smithy (no line: it is closed)
//   ware item=N                             kitchenware the shop (采购, 厨具) offers, five a list
//                                           by the employee level it needs; bought in funds,
//                                           into the bag; a renewal offers them all again
//   champion name=TEXT level=N funds=N fame=N income=N guests=N chef=TEXT talent=N
//            cheffame=N yours=N yourguests=N  yesterday's top-earning restaurant of the server
//                                           and the player's own yesterday, which the
//                                           champion window asks for; each income comes in
//                                           evenly over the day's seven periods
#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>

#include "WorldFamilies.h"
#include "WorldRestaurantRanks.h"
#include "net/Tlv.h"
#include "restaurant/RestaurantData.h"

namespace testserver {

namespace {

constexpr WORD kRestaurantMsg = 886;

// Requests (sub-type, first parameter).
constexpr WORD kEnter = 1;
constexpr WORD kAskMenu = 2;
constexpr WORD kAskGoods = 3;
constexpr WORD kVisit = 5;
constexpr WORD kLeaveRestaurant = 6;
constexpr WORD kAskOwnData = 9;  // the own room, built, asks for its restaurant's data again
constexpr WORD kAskChampion = 33;
constexpr WORD kAskFriends = 31;
constexpr WORD kWash = 50;
constexpr WORD kStopWashing = 51;
constexpr WORD kSettings = 30;
constexpr WORD kSettingsNoted = 32;
constexpr WORD kBusinessHours = 16;
constexpr WORD kSetRankWords = 32;
constexpr WORD kAskRanks = 34;
constexpr WORD kImportToWardrobe = 53;
constexpr WORD kAskWardrobe = 57;
constexpr WORD kKitchenwareShop = 60;  // P1: 0 a level's list (P2 its highest level), 1-2 renewal, 3 buy
constexpr WORD kWareList = 0;
constexpr WORD kWareRenewal = 1;
constexpr WORD kSeniorWareRenewal = 2;
constexpr WORD kBuyWare = 3;
constexpr WORD kStrengthen = 59;  // the piece's instance id and the stone's (0: paid in funds)
constexpr WORD kMenuList = 0;
constexpr WORD kSetChef = 2;
constexpr WORD kSetPrice = 3;
constexpr WORD kStockList = 0;
constexpr WORD kGardenFruit = 3;

// Replies.
constexpr WORD kOwnerReply = 1;
constexpr WORD kVisitedRestaurant = 2;
constexpr WORD kOwnRestaurant = 3;
constexpr WORD kWashEvent = 19;
constexpr WORD kFriendsReply = 31;
constexpr WORD kWashed = 51;
constexpr WORD kMenuReply = 4;
constexpr WORD kGoodsReply = 5;
constexpr WORD kChampionReply = 33;
constexpr WORD kRankWordsNoted = 32;
constexpr WORD kRanksReply = 34;
constexpr WORD kWardrobeChanged = 53;
constexpr WORD kWardrobeReply = 57;
constexpr WORD kWareOffers = 60;  // P1 0, the server time in +0, P2 the list's highest level
constexpr WORD kStrengthened = 59;  // P1 0 success, 1 failure; P2 the level now
constexpr WORD kWardrobeCells = 0;  // the reply's format: a wardrobe cell list
constexpr WORD kNoRestaurant = 1;
constexpr WORD kChefNoted = 2;
constexpr WORD kChefRefused = 5;
constexpr WORD kPriceSet = 6;
constexpr WORD kPriceRefused = 7;
constexpr WORD kChefOff = 8;

// TLV items of the restaurant reply.
constexpr WORD kInfoItem = 1;
constexpr WORD kStaffItem = 2;
constexpr WORD kTableItem = 3;

// Washing.
constexpr int kPlatesPerPass = 3;
constexpr int kEnergyPerPlate = 2;  // in another player's restaurant
constexpr int kMostEnergy = 100;
constexpr int kWashEventKinds = 2;

// The employee wardrobe: pages of 48 cells, the four kitchenware kinds (modes 60-63) on pages 5-8.
constexpr int kWardrobePageCells = 48;
// The smithy: levels 0-15; the mystery stone (kind 268, shape 1607) protects a piece up to level 5.
constexpr int kTopStrength = 15;
constexpr int kProtectedStrength = 5;
constexpr int kStoneMode = 268;
constexpr int kStoneShape = 1607;
constexpr std::size_t kStrengthAt = 1;  // in the wire's bytes from 140
// The kitchenware shop: five offers a list, each one good known by an id of its own.
constexpr std::size_t kOffersPerList = 5;
constexpr DWORD kFirstWareId = 0x7E000000;
constexpr int kFirstKitchenwarePage = 5;
constexpr int kFirstKitchenwareMode = 60;
constexpr int kLastKitchenwareMode = 63;
constexpr WORD kWardrobeCellItem = 0;

// A friend's entry of the visit window's list: the name, then 1 where plates are dirty.
constexpr std::size_t kFriendEntrySize = 17;
constexpr std::size_t kFriendNameBytes = 16;
constexpr WORD kFriendsTab = 0;

// The champion record (offsets of its fields).
constexpr std::size_t kChampionSize = 277;
constexpr std::size_t kChampionNameAt = 0;
constexpr std::size_t kChampionLevelAt = 21;
constexpr std::size_t kChampionFundsAt = 22;
constexpr std::size_t kChampionFameAt = 26;
constexpr std::size_t kChampionIncomeAt = 30;
constexpr std::size_t kOwnIncomeAt = 34;
constexpr std::size_t kChampionCurveAt = 38;
constexpr std::size_t kOwnCurveAt = 66;
constexpr std::size_t kStarChefNameAt = 94;
constexpr std::size_t kStarChefTalentAt = 125;
constexpr std::size_t kChampionGuestsAt = 127;
constexpr std::size_t kOwnGuestsAt = 129;
constexpr std::size_t kStarChefFameAt = 275;
constexpr int kPeriods = 7;
constexpr std::size_t kRestaurantNameBytes = 16;

// The employee record.
using Employee = CRestaurantEmployee;
constexpr int kSkills = 4;        // 选料, 刀工, 调味, 火候; then 体力
constexpr WORD kSkillValue = 40;  // each of them, for every staff member

constexpr int kOpenableTables = 9;  // one control each in the dining room
constexpr int kLowestPercent = 50;
constexpr int kHighestPercent = 200;

struct Staff {
  DWORD id = 0;
  std::string name;
  BYTE position = 0;
  BYTE level = 0;
  WORD talent = 0;
  DWORD stamina = 0;
  std::vector<WORD> recipes;

  bool Knows(WORD dish) const {
    return dish == Employee::kFreeDishA || dish == Employee::kFreeDishB ||
           std::find(recipes.begin(), recipes.end(), dish) != recipes.end();
  }
};

struct Dish {
  WORD id = 0;
  long price = 0;
  int cookMs = 0;
  DWORD chef = 0;
  WORD percent = 100;
  bool onOffer = false;
  std::optional<WorldClock::time_point> cooked;  // when the cooking under way is done
};

// A restaurant the player can enter: its information record, its open tables and, for a
// friend's, how often a washing pass there brings a special event (0: never).
struct Place {
  RestaurantInfo info{};
  int tables = 0;
  int eventEvery = 0;
  int passes = 0;
};

// The record of a list with the id, or null.
template <typename T, typename Id>
T* FindById(std::vector<T>& list, Id id) {
  const auto found = std::find_if(list.begin(), list.end(), [id](const T& t) { return t.id == id; });
  return found != list.end() ? &*found : nullptr;
}

template <typename T>
void Put(std::string& record, std::size_t at, T value) {
  std::memcpy(&record[at], &value, sizeof value);
}

std::string StaffRecord(const Staff& staff) {
  std::string record(Employee::kWireSize, '\0');
  Put(record, 0, staff.id);
  record.replace(Employee::kNameAt, staff.name.size(), staff.name);
  record[Employee::kLevelAt] = static_cast<char>(staff.level);
  Put(record, Employee::kStaminaAt, staff.stamina);
  record[Employee::kDishLimitAt] = static_cast<char>(Employee::kRecipeSlots);
  for (int i = 0; i < kSkills; ++i) Put(record, Employee::kAttrAt + 4 * static_cast<std::size_t>(i), DWORD{kSkillValue});
  Put(record, Employee::kAttrAt + 4 * kSkills, staff.stamina);
  for (std::size_t i = 0; i < staff.recipes.size(); ++i) Put(record, Employee::kRecipeAt + 2 * i, staff.recipes[i]);
  record[Employee::kPositionAt] = static_cast<char>(staff.position);
  Put(record, Employee::kTalentAt, staff.talent);
  return record;
}

void Reply(IWorldOutput& out, WORD sub, WORD p2 = 0, WORD p3 = 0, std::int32_t value = 0,
           const std::string& body = {}) {
  out.Send(MsgHeader{value, kRestaurantMsg, sub, p2, p3}, body);
}

// Copies a text of the file into a fixed field, refusing one that does not fit with its NUL.
template <std::size_t N>
void CopyRecordText(char (&field)[N], const WorldRecord& record, const std::string& key) {
  const std::string& text = record.Text(key);
  if (text.size() >= N) record.Fail(key + "= takes at most " + std::to_string(N - 1) + " bytes");
  testserver::CopyText(field, text);
}

class CRestaurantFamily : public IWorldFamily {
 public:
  explicit CRestaurantFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "restaurant.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "restaurant") {
        LoadRestaurant(record);
      } else if (record.kind == "staff") {
        LoadStaff(record);
      } else if (record.kind == "recipe") {
        LoadRecipe(record);
      } else if (record.kind == "dish") {
        LoadDish(record);
      } else if (record.kind == "champion") {
        LoadChampion(record);
      } else if (record.kind == "friend") {
        LoadFriend(record);
      } else if (record.kind == "npctime") {
        LoadNpcTime(record);
      } else if (record.kind == "smithy") {
        record.Allow({"fail"});
        if (smithyFailEvery_) record.Fail("a second smithy");
        smithyFailEvery_ = static_cast<int>(record.NumberOr("fail", 0, 1000, 0));
      } else if (record.kind == "ware") {
        record.Allow({"item"});
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        wares_.push_back({item, false});
      } else if (record.kind == "stock") {
        record.Allow({"good", "count"});
        stock_.push_back(StockEntry{static_cast<WORD>(record.Number("good", 1, 500)),
                                    static_cast<DWORD>(record.Number("count", 0, 0x7FFFFFFF))});
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    if (!info_) throw WorldError(std::string(File()) + ": no restaurant");
    if (player_.name.size() >= sizeof info_->ownerName)
      throw WorldError(std::string(File()) + ": the player's name is too long for an owner");
    std::memcpy(info_->ownerName, player_.name.data(), player_.name.size());
    if (FindFriend(player_.name) != nullptr) throw WorldError(std::string(File()) + ": the player is his own friend");
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    if (message.header.id != kRestaurantMsg) return false;
    const MsgHeader& header = message.header;
    switch (header.at6) {
      case kEnter:
      case kVisit:
        Enter(message.body, out);
        return true;
      case kLeaveRestaurant:
        Leave();
        return true;
      case kAskOwnData:
        SendRestaurant(out);
        return true;
      case kAskFriends:
        SendFriends(header.at8, out);
        return true;
      case kWash:
        return Wash(out);
      case kStopWashing:
        // The plates of a pass are washed when it has run; a pass stopped before washed none.
        Reply(out, kWashed);
        return true;
      case kAskGoods:
        return AnswerGoods(header.at8, out);
      case kAskMenu:
        return AnswerMenu(header, out);
      case kSettings:
        if (!ValidSettings(message.body)) return false;
        Reply(out, kSettingsNoted);
        return true;
      case kAskRanks:
        Reply(out, kRanksReply, 0, 0, 0, RankListsBody(Ranked()));
        return true;
      case kSetRankWords:
        SetRankWords(message.body);
        Reply(out, kRankWordsNoted);
        return true;
      case kBusinessHours:
        return SetBusinessHours(header.at8, out);
      case kImportToWardrobe:
        return ImportKitchenware(message.body, out);
      case kAskWardrobe:
        Reply(out, kWardrobeReply, kWardrobeCells, 0, 0, WardrobeCells());
        return true;
      case kStrengthen:
        return Strengthen(message.body, out);
      case kKitchenwareShop:
        return KitchenwareShop(header, out);
      case kAskChampion:
        if (champion_.empty()) return false;
        Reply(out, kChampionReply, static_cast<WORD>(champion_.size()), 0, 0, champion_);
        return true;
      default:
        return false;
    }
  }

  // The settings' items: the wash reward (type 2, 4 bytes) and the slogan (type 1, at most 40
  // characters), nothing else.
  static bool ValidSettings(const std::string& body) {
    constexpr WORD kSloganItem = 1;
    constexpr WORD kRewardItem = 2;
    constexpr std::size_t kSloganBytes = 80;
    std::vector<TlvView> items;
    TlvSplitBuffer(body.data(), body.size(), items);
    if (items.empty()) return false;
    return std::all_of(items.begin(), items.end(), [](const TlvView& item) {
      return (item.type == kRewardItem && item.length == 4) || (item.type == kSloganItem && item.length <= kSloganBytes);
    });
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    bool served = false;
    for (Dish& dish : menu_) {
      if (!dish.cooked || *dish.cooked > now) continue;
      dish.cooked.reset();
      dish.onOffer = true;
      served = true;
    }
    if (served) SendMenu(out);
    if (guestEvery_ && nextGuest_ && *nextGuest_ <= now) {
      nextGuest_ = now + *guestEvery_;
      ServeGuest(out);
    }
  }

 private:
  void LoadRestaurant(const WorldRecord& record) {
    if (info_) record.Fail("a second restaurant");
    record.Allow({"name", "level", "funds", "stamps", "fame", "guest", "tables", "dirty", "reward", "energy"});
    info_.emplace();
    CopyRecordText(info_->name, record, "name");
    info_->open = 1;
    info_->level = static_cast<BYTE>(record.Number("level", 1, 8));
    info_->funds = static_cast<DWORD>(record.Number("funds", 0, 0x7FFFFFFF));
    info_->foodStamps = static_cast<DWORD>(record.Number("stamps", 0, 0x7FFFFFFF));
    info_->fame = static_cast<DWORD>(record.Number("fame", 0, 0x7FFFFFFF));
    if (record.fields.contains("guest")) guestEvery_ = std::chrono::milliseconds(record.Number("guest", 1, 3600000));
    ownTables_ = LoadWashing(record, *info_);
    info_->washEnergy = static_cast<WORD>(record.NumberOr("energy", 0, kMostEnergy, 0));
  }

  // The open tables, the dirty plates and the reward per plate of a restaurant's line; answers
  // the open tables.
  static int LoadWashing(const WorldRecord& record, RestaurantInfo& info) {
    info.dirtyDishes = static_cast<WORD>(record.NumberOr("dirty", 0, 0xFFFF, 0));
    info.washReward = static_cast<DWORD>(record.NumberOr("reward", 0, 0xFFFF, 0));
    return static_cast<int>(record.NumberOr("tables", 0, kOpenableTables, 0));
  }

  void LoadFriend(const WorldRecord& record) {
    record.Allow({"owner", "name", "level", "funds", "fame", "tables", "dirty", "reward", "event"});
    Place place;
    CopyRecordText(place.info.ownerName, record, "owner");
    if (place.info.ownerName[0] == '\0') record.Fail("owner= names nobody");
    if (FindFriend(place.info.ownerName) != nullptr) record.Fail("a second restaurant of " + record.Text("owner"));
    CopyRecordText(place.info.name, record, "name");
    place.info.open = 1;
    place.info.level = static_cast<BYTE>(record.Number("level", 1, 8));
    place.info.funds = static_cast<DWORD>(record.Number("funds", 0, 0x7FFFFFFF));
    place.info.fame = static_cast<DWORD>(record.NumberOr("fame", 0, 0x7FFFFFFF, 0));
    place.tables = LoadWashing(record, place.info);
    place.eventEvery = static_cast<int>(record.NumberOr("event", 0, 100, 0));
    friends_.push_back(place);
  }

  void LoadNpcTime(const WorldRecord& record) {
    record.Allow({"kind", "visits"});
    if (!info_) record.Fail("an NPC time before the restaurant");
    const auto kind = static_cast<std::size_t>(record.Number("kind", 1, std::size(info_->npcCounters)));
    info_->npcCounters[kind - 1] = static_cast<WORD>(record.Number("visits", 0, 0xFFFF));
  }

  Place* FindFriend(const std::string& owner) {
    const auto found = std::find_if(friends_.begin(), friends_.end(),
                                    [&owner](const Place& place) { return owner == place.info.ownerName; });
    return found != friends_.end() ? &*found : nullptr;
  }

  void LoadChampion(const WorldRecord& record) {
    if (!champion_.empty()) record.Fail("a second champion");
    record.Allow({"name", "level", "funds", "fame", "income", "guests", "chef", "talent", "cheffame", "yours", "yourguests"});
    champion_.assign(kChampionSize, '\0');
    PutText(record, "name", kChampionNameAt);
    champion_[kChampionLevelAt] = static_cast<char>(record.Number("level", 1, 8));
    Put(champion_, kChampionFundsAt, static_cast<DWORD>(record.Number("funds", 0, 0x7FFFFFFF)));
    Put(champion_, kChampionFameAt, static_cast<DWORD>(record.Number("fame", 0, 0x7FFFFFFF)));
    PutIncome(record, "income", kChampionIncomeAt, kChampionCurveAt);
    PutIncome(record, "yours", kOwnIncomeAt, kOwnCurveAt);
    Put(champion_, kChampionGuestsAt, static_cast<WORD>(record.Number("guests", 0, 0xFFFF)));
    Put(champion_, kOwnGuestsAt, static_cast<WORD>(record.Number("yourguests", 0, 0xFFFF)));
    PutText(record, "chef", kStarChefNameAt);
    Put(champion_, kStarChefTalentAt, static_cast<WORD>(record.Number("talent", 1, 0xFFFF)));
    Put(champion_, kStarChefFameAt, static_cast<WORD>(record.Number("cheffame", 0, 0xFFFF)));
  }

  void PutText(const WorldRecord& record, const std::string& key, std::size_t at) {
    const std::string& text = record.Text(key);
    if (text.empty() || text.size() >= kRestaurantNameBytes) record.Fail(key + "= takes 1-15 bytes");
    champion_.replace(at, text.size(), text);
  }

  // A day's income and its seven periods, the remainder in the last.
  void PutIncome(const WorldRecord& record, const std::string& key, std::size_t at, std::size_t curveAt) {
    const auto income = static_cast<DWORD>(record.Number(key, 0, 0x7FFFFFFF));
    Put(champion_, at, income);
    for (int period = 0; period < kPeriods; ++period) {
      const DWORD share = income / kPeriods + (period == kPeriods - 1 ? income % kPeriods : 0);
      Put(champion_, curveAt + 4 * static_cast<std::size_t>(period), share);
    }
  }

  void LoadStaff(const WorldRecord& record) {
    record.Allow({"id", "name", "job", "level", "talent", "stamina"});
    Staff staff;
    staff.id = static_cast<DWORD>(record.Number("id", 1, 0x7FFFFFFF));
    staff.name = record.Text("name");
    if (staff.name.empty() || staff.name.size() > 15) record.Fail("name= takes 1-15 bytes");
    const std::string& job = record.Text("job");
    if (job != "chef" && job != "waiter") record.Fail("job=" + job + " is neither chef nor waiter");
    staff.position = job == "chef" ? Employee::kChef : Employee::kWaiter;
    staff.level = static_cast<BYTE>(record.Number("level", 1, 80));
    staff.talent = static_cast<WORD>(record.Number("talent", 1, 0xFFFF));
    staff.stamina = static_cast<DWORD>(record.Number("stamina", 0, 0xFFFF));
    if (FindStaff(staff.id) != nullptr) record.Fail("staff " + std::to_string(staff.id) + " is there twice");
    staff_.push_back(staff);
  }

  void LoadRecipe(const WorldRecord& record) {
    record.Allow({"staff", "dish"});
    Staff& staff = StaffAbove(record);
    if (static_cast<int>(staff.recipes.size()) == Employee::kRecipeSlots)
      record.Fail("a staff member knows at most " + std::to_string(Employee::kRecipeSlots) + " recipes");
    staff.recipes.push_back(static_cast<WORD>(record.Number("dish", 1, 0xFFFF)));
  }

  void LoadDish(const WorldRecord& record) {
    record.Allow({"id", "price", "cook", "chef"});
    Dish dish;
    dish.id = static_cast<WORD>(record.Number("id", 1, 0xFFFF));
    dish.price = record.Number("price", 0, 0xFFFFFF);
    dish.cookMs = static_cast<int>(record.Number("cook", 0, 3600000));
    if (FindDish(dish.id) != nullptr) record.Fail("dish " + std::to_string(dish.id) + " is there twice");
    if (record.fields.contains("chef")) {
      const Staff& chef = StaffAbove(record, "chef");
      if (chef.position != Employee::kChef || !chef.Knows(dish.id))
        record.Fail("staff " + std::to_string(chef.id) + " is no chef with the recipe of dish " +
                    std::to_string(dish.id));
      dish.chef = chef.id;
      dish.onOffer = true;
    }
    menu_.push_back(dish);
  }

  Staff& StaffAbove(const WorldRecord& record, const std::string& key = "staff") {
    const auto id = static_cast<DWORD>(record.Number(key, 1, 0x7FFFFFFF));
    Staff* staff = FindStaff(id);
    if (staff == nullptr) record.Fail("no staff " + std::to_string(id) + " above this line");
    return *staff;
  }

  Staff* FindStaff(DWORD id) { return FindById(staff_, id); }
  Dish* FindDish(WORD id) { return FindById(menu_, id); }

  // The client opens its restaurant window anew for every restaurant entered, and the window it
  // closes then says it leaves: that leave, which comes after the new restaurant's answer, is
  // the old restaurant's.
  void Leave() {
    if (oldWindowOpen_) {
      oldWindowOpen_ = false;
      return;
    }
    nextGuest_.reset();  // guests come while the owner is in
    inOwn_ = false;
    visiting_ = nullptr;
  }

  void Enter(const std::string& body, IWorldOutput& out) {
    const std::string name = body.substr(0, body.find('\0'));
    Place* place = name == player_.name ? nullptr : FindFriend(name);
    if (name != player_.name && place == nullptr) return Reply(out, kOwnerReply, kNoRestaurant);
    oldWindowOpen_ = inOwn_ || visiting_ != nullptr;
    if (place == nullptr) {
      inOwn_ = true;
      visiting_ = nullptr;
      Reply(out, kOwnerReply, 0, 0, 0, name);
      SendRestaurant(out);
      if (guestEvery_ && !nextGuest_) nextGuest_ = WorldClock::now() + *guestEvery_;
      return;
    }
    inOwn_ = false;
    visiting_ = place;
    nextGuest_.reset();
    Reply(out, kOwnerReply, 0, 0, 0, name);
    SendRestaurant(out);  // the player's own energy, which washing there spends
    Reply(out, kVisitedRestaurant, 0, 0, 0, RestaurantBody(place->info, place->tables));
  }

  // The information record and the open tables (the first ones, empty).
  static std::string RestaurantBody(const RestaurantInfo& info, int tables) {
    std::string body = TlvItem(kInfoItem, std::string(reinterpret_cast<const char*>(&info), sizeof info));
    for (int kind = 0; kind < tables; ++kind) {
      std::string table(CRestaurantTable::kHeadBytes, '\0');
      table[0] = static_cast<char>(kind);
      body += TlvItem(kTableItem, table);
    }
    return body;
  }

  void SendRestaurant(IWorldOutput& out) const {
    std::string body = RestaurantBody(*info_, ownTables_);
    for (const Staff& staff : staff_) body += TlvItem(kStaffItem, StaffRecord(staff));
    Reply(out, kOwnRestaurant, 0, 0, 0, body);
  }

  void SendFriends(WORD tab, IWorldOutput& out) const {
    std::string body;
    for (const Place& place : friends_) {
      if (tab != kFriendsTab) break;
      std::string entry(kFriendEntrySize, '\0');
      entry.replace(0, std::strlen(place.info.ownerName), place.info.ownerName);
      entry[kFriendNameBytes] = place.info.dirtyDishes != 0 ? 1 : 0;
      body += entry;
    }
    Reply(out, kFriendsReply, tab, kFriendEntrySize, 0, body);
  }

  // A washing pass in the restaurant the player is in: both restaurants as they are after it,
  // a special event where one comes, then the plates washed.
  bool Wash(IWorldOutput& out) {
    if (!inOwn_ && visiting_ == nullptr) return false;
    RestaurantInfo& here = inOwn_ ? *info_ : visiting_->info;
    int plates = std::min<int>(kPlatesPerPass, here.dirtyDishes);
    if (!inOwn_) plates = std::min<int>(plates, info_->washEnergy / kEnergyPerPlate);
    here.dirtyDishes = static_cast<WORD>(here.dirtyDishes - plates);
    here.dishesWashed += static_cast<DWORD>(plates);
    if (inOwn_) {
      SendRestaurant(out);
    } else {
      info_->washEnergy = static_cast<WORD>(info_->washEnergy - kEnergyPerPlate * plates);
      const DWORD paid = std::min(static_cast<DWORD>(plates) * DWORD{here.washReward}, DWORD{here.funds});
      here.funds -= paid;
      info_->funds += paid;
      SendRestaurant(out);
      Reply(out, kVisitedRestaurant, 0, 0, 0, RestaurantBody(here, visiting_->tables));
      if (plates > 0 && visiting_->eventEvery != 0 && ++visiting_->passes % visiting_->eventEvery == 0)
        Reply(out, kWashEvent, static_cast<WORD>((visiting_->passes / visiting_->eventEvery - 1) % kWashEventKinds));
    }
    Reply(out, kWashed, static_cast<WORD>(plates));
    return true;
  }

  // The player's restaurant and the friends', as the rank lists set them side by side.
  std::vector<RankedRestaurant> Ranked() const {
    RankedRestaurant own{&*info_, {}, 0};
    for (const Staff& staff : staff_) {
      if (staff.position != Employee::kChef) continue;
      const std::string record = StaffRecord(staff);
      Employee employee;
      employee.ReadFrom(record.data(), record.size());
      own.chefs.push_back({staff.name, staff.level, employee.GetFame()});
    }
    if (std::any_of(menu_.begin(), menu_.end(), [](const Dish& d) { return d.onOffer; })) own.dishLevel = 1;
    std::vector<RankedRestaurant> ranked{own};
    for (const Place& place : friends_) ranked.push_back({&place.info, {}, 0});
    return ranked;
  }

  void SetRankWords(const std::string& words) {
    std::memset(info_->rankWords, 0, sizeof info_->rankWords);
    std::memcpy(info_->rankWords, words.data(), std::min(words.size(), sizeof info_->rankWords - 1));
  }

  // An NPC kind's visits start (while it has visits left) or the visits stop (kind 0).
  bool SetBusinessHours(WORD kind, IWorldOutput& out) {
    if (kind > std::size(info_->npcCounters) || (kind != 0 && info_->npcCounters[kind - 1] == 0)) return false;
    info_->businessHours = static_cast<BYTE>(kind);
    SendRestaurant(out);
    return true;
  }

  // A piece of kitchenware of the bag goes to the first free cell of its wardrobe page.
  bool ImportKitchenware(const std::string& body, IWorldOutput& out) {
    DWORD instance = 0;
    if (body.size() != sizeof instance) return false;
    std::memcpy(&instance, body.data(), sizeof instance);
    const HeldGood* good = goods_.Find(instance);
    const GoodTemplate* kind = good != nullptr ? goods_.Template(good->item) : nullptr;
    if (kind == nullptr || good->pack != CWorldGoods::kBagPack || kind->stdMode < kFirstKitchenwareMode ||
        kind->stdMode > kLastKitchenwareMode)
      return false;
    const int first = (kFirstKitchenwarePage + kind->stdMode - kFirstKitchenwareMode) * kWardrobePageCells;
    int cell = first;
    while (cell < first + kWardrobePageCells && wardrobe_.contains(static_cast<WORD>(cell))) ++cell;
    if (cell == first + kWardrobePageCells) return false;
    const GoodWire wire = goods_.Wire(*good);
    if (!SpendGood(goods_, instance, out)) return false;
    wardrobe_[static_cast<WORD>(cell)] = wire;
    Reply(out, kWardrobeChanged, 0, 0, 0, CellItem(static_cast<WORD>(cell), wire));
    return true;
  }

  static std::string CellItem(WORD cell, const GoodWire& wire) {
    return TlvItem(kWardrobeCellItem, std::string(reinterpret_cast<const char*>(&cell), sizeof cell) +
                                          std::string(reinterpret_cast<const char*>(&wire), sizeof wire));
  }

  // One level more for the fee (or a stone); a failure takes the piece back (see above). The
  // piece's cell and the funds come back with the result.
  bool Strengthen(const std::string& body, IWorldOutput& out) {
    DWORD ids[2] = {};
    if (!smithyFailEvery_ || body.size() != sizeof ids) return false;
    std::memcpy(ids, body.data(), sizeof ids);
    const auto piece = std::find_if(wardrobe_.begin(), wardrobe_.end(), [&](const auto& cell) { return cell.second.id == ids[0]; });
    if (piece == wardrobe_.end()) return false;
    GoodWire& wire = piece->second;
    const int level = wire.bytes140[kStrengthAt];
    const bool stone = ids[1] != 0;
    if (level >= kTopStrength) return false;
    if (stone) {
      const HeldGood* good = goods_.Find(ids[1]);
      const GoodTemplate* kind = good != nullptr ? goods_.Template(good->item) : nullptr;
      if (kind == nullptr || kind->stdMode != kStoneMode || kind->shape != kStoneShape || !SpendGood(goods_, ids[1], out))
        return false;
    } else {
      if (info_->funds < wire.AC1) return false;
      info_->funds -= wire.AC1;
    }
    const bool success = *smithyFailEvery_ == 0 || ++strengthenings_ % *smithyFailEvery_ != 0;
    const int now = success ? level + 1 : !stone ? 0 : level <= kProtectedStrength ? level : level - 1;
    wire.bytes140[kStrengthAt] = static_cast<BYTE>(now);
    Reply(out, kWardrobeChanged, 0, 0, 0, CellItem(piece->first, wire));
    SendRestaurant(out);
    Reply(out, kStrengthened, success ? 0 : 1, static_cast<WORD>(now));
    return true;
  }

  bool KitchenwareShop(const MsgHeader& header, IWorldOutput& out) {
    if (wares_.empty()) return false;
    switch (header.at8) {
      case kWareList:
        shownLevel_ = header.at10;
        break;
      case kWareRenewal:
      case kSeniorWareRenewal:
        for (Ware& ware : wares_) ware.bought = false;
        break;
      case kBuyWare:
        if (!BuyWare(static_cast<DWORD>(header.value), out)) return false;
        break;
      default:
        return false;
    }
    SendWareOffers(out);
    return true;
  }

  // The offers of the level shown (the wares whose employee level needed is within it; 0: any),
  // each {bought flag, the good's wire}.
  void SendWareOffers(IWorldOutput& out) const {
    std::string body;
    std::size_t listed = 0;
    for (std::size_t i = 0; i < wares_.size() && listed < kOffersPerList; ++i) {
      const GoodWire wire = WareWire(i);
      if (shownLevel_ != 0 && wire.needLevel > shownLevel_) continue;
      body += TlvItem(0, std::string(1, wares_[i].bought ? '\1' : '\0') + RecordBytes(wire));
      ++listed;
    }
    Reply(out, kWareOffers, 0, shownLevel_, static_cast<std::int32_t>(std::time(nullptr)), body);
  }

  GoodWire WareWire(std::size_t index) const {
    HeldGood good{};
    good.instance = kFirstWareId + static_cast<DWORD>(index);
    good.item = wares_[index].item;
    good.count = 1;
    GoodWire wire = goods_.Wire(good);
    // The shop's price in funds, where the shop reads it: the item's price.
    wire.MAC1 = static_cast<WORD>(wire.price);
    return wire;
  }

  // An offer not yet bought, paid at its price from the funds, into the bag's first free slot.
  bool BuyWare(DWORD id, IWorldOutput& out) {
    if (id < kFirstWareId || id - kFirstWareId >= wares_.size()) return false;
    Ware& ware = wares_[id - kFirstWareId];
    const GoodWire wire = WareWire(id - kFirstWareId);
    if (ware.bought || info_->funds < wire.MAC1 || goods_.SlotsFor(ware.item, 1) > goods_.FreeSlots(CWorldGoods::kBagPack))
      return false;
    info_->funds -= wire.MAC1;
    ware.bought = true;
    GiveIntoBag(goods_, ware.item, 1, out);
    SendRestaurant(out);
    return true;
  }

  std::string WardrobeCells() const {
    std::string cells;
    for (const auto& [cell, wire] : wardrobe_) cells += CellItem(cell, wire);
    return cells;
  }

  bool AnswerGoods(WORD what, IWorldOutput& out) const {
    if (what == kStockList) {
      std::string body;
      for (const StockEntry& entry : stock_) body.append(reinterpret_cast<const char*>(&entry), sizeof entry);
      Reply(out, kGoodsReply, kStockList, 0, static_cast<std::int32_t>(info_->foodStamps), body);
      return true;
    }
    if (what == kGardenFruit) {
      Reply(out, kGoodsReply, kGardenFruit);  // the world has no garden harvest to import
      return true;
    }
    return false;
  }

  bool AnswerMenu(const MsgHeader& header, IWorldOutput& out) {
    const WORD dishId = header.at10;
    switch (header.at8) {
      case kMenuList:
        SendMenu(out);
        return true;
      case kSetChef:
        SetChef(dishId, static_cast<DWORD>(header.value), out);
        return true;
      case kSetPrice:
        SetPrice(dishId, header.value, out);
        return true;
      default:
        return false;
    }
  }

  void SetChef(WORD dishId, DWORD chefId, IWorldOutput& out) {
    Dish* dish = FindDish(dishId);
    if (dish != nullptr && chefId == 0) {
      dish->chef = 0;
      dish->onOffer = false;
      dish->cooked.reset();
      return Reply(out, kMenuReply, kChefOff, dishId);
    }
    const Staff* chef = FindStaff(chefId);
    if (dish == nullptr || chef == nullptr || chef->position != Employee::kChef || !chef->Knows(dishId))
      return Reply(out, kMenuReply, kChefRefused, dishId);
    dish->chef = chefId;
    dish->onOffer = false;
    dish->cooked = WorldClock::now() + std::chrono::milliseconds(dish->cookMs);
    Reply(out, kMenuReply, kChefNoted, dishId, static_cast<std::int32_t>(chefId));
  }

  void SetPrice(WORD dishId, std::int32_t percent, IWorldOutput& out) {
    Dish* dish = FindDish(dishId);
    if (dish == nullptr || percent < kLowestPercent || percent > kHighestPercent)
      return Reply(out, kMenuReply, kPriceRefused, dishId);
    dish->percent = static_cast<WORD>(percent);
    Reply(out, kMenuReply, kPriceSet, dishId, percent);
  }

  void SendMenu(IWorldOutput& out) const {
    std::string body;
    for (const Dish& dish : menu_) {
      const MenuEntryWire entry{dish.id, dish.percent, dish.chef, 1, static_cast<BYTE>(dish.onOffer ? 1 : 0), 0, 1};
      body.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    Reply(out, kMenuReply, kMenuList, sizeof(MenuEntryWire), 0, body);
  }

  void ServeGuest(IWorldOutput& out) {
    const auto dish = std::find_if(menu_.begin(), menu_.end(), [](const Dish& d) { return d.onOffer; });
    if (dish == menu_.end()) return;
    const auto paid = static_cast<DWORD>(dish->price * dish->percent / 100);
    info_->funds += paid;
    info_->accumulatedFunds += paid;
    ++info_->accumulatedGuests;
    SendRestaurant(out);
  }

  const WorldPlayer& player_;
  CWorldGoods& goods_;
  std::optional<RestaurantInfo> info_;
  std::vector<Staff> staff_;
  std::vector<Dish> menu_;
  std::vector<StockEntry> stock_;
  std::map<WORD, GoodWire> wardrobe_;  // the employee wardrobe's filled cells
  std::optional<int> smithyFailEvery_;  // the smithy's line: every n-th fails, 0 none
  int strengthenings_ = 0;
  struct Ware {
    long item;
    bool bought;
  };
  std::vector<Ware> wares_;
  WORD shownLevel_ = 0;  // the highest employee level of the list shown, 0 for any
  int ownTables_ = 0;
  std::vector<Place> friends_;
  bool inOwn_ = false;
  bool oldWindowOpen_ = false;  // a restaurant was entered from another, whose leave is to come
  Place* visiting_ = nullptr;  // the friend's restaurant the player is in
  std::string champion_;  // the champion record; empty when the file names none
  std::optional<std::chrono::milliseconds> guestEvery_;
  std::optional<WorldClock::time_point> nextGuest_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeRestaurantFamily(WorldState& state) {
  return std::make_unique<CRestaurantFamily>(state);
}

}  // namespace testserver
