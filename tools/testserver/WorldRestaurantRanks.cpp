/*
 * Turns restaurants into five leaderboards packed in one compressed body. Each builder starts an
 * entry from the owner's fields, writes its own figures at fixed byte offsets behind them, and
 * pairs the entry with the number it is ranked by. A shared last step sorts the pairs and joins
 * the bare entries into one TLV item. Every info pointer must be set, since the builders read
 * through it.
 */
#include "WorldRestaurantRanks.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Script.h"
#include "core/Compression.h"

namespace testserver {

namespace {

namespace ranks {

enum Kind : WORD { kFundsRank = 0, kFameRank = 1, kChefFameRank = 2, kDishRank = 3, kWashedRank = 4 };

constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kWordsBytes = 64;
// Where an entry keeps its fields (the owner's part first, then the kind's).
constexpr std::size_t kPortraitKindAt = 1;
constexpr std::size_t kOwnerAt = 2;
constexpr std::size_t kPortraitAAt = 18;
constexpr std::size_t kPortraitBAt = 20;
constexpr std::size_t kWordsAt = 22;
// The kind's part starts where the words end, 22 + 64 = 86. The three layouts from here on
// overlap, so an entry follows just one of them.
constexpr std::size_t kValueAt = 86;
constexpr std::size_t kLevelAt = 90;
constexpr std::size_t kRestaurantAt = 92;
constexpr std::size_t kChefLevelAt = 86;
constexpr std::size_t kChefFameAt = 88;
constexpr std::size_t kChefNameAt = 92;
constexpr std::size_t kChefRestaurantAt = 108;
constexpr std::size_t kDishLevelAt = 88;
constexpr std::size_t kDishRestaurantAt = 90;

// The argument's type sets how many bytes are written, which is why callers widen BYTE levels with
// WORD{}. Copying bytes also allows unaligned offsets, such as a DWORD at 86.
template <typename T>
void Put(RankEntry& entry, std::size_t at, T value) {
  std::memcpy(entry.data() + at, &value, sizeof value);
}

// A text of a fixed field, cut to leave its NUL.
void PutText(RankEntry& entry, std::size_t at, const char* text, std::size_t width) {
  // The NUL itself is not written: it is the zero already in the entry. A 20-byte name in a
  // 16-byte field keeps its first 15 bytes.
  std::memcpy(entry.data() + at, text, strnlen(text, width - 1));
}

RankEntry OwnerPart(const RestaurantInfo& info) {
  RankEntry entry{};
  entry[kPortraitKindAt] = info.ownerSex;
  PutText(entry, kOwnerAt, info.ownerName, kNameBytes);
  Put(entry, kPortraitAAt, info.ownerLookA);
  Put(entry, kPortraitBAt, info.ownerLookB);
  PutText(entry, kWordsAt, info.rankWords, kWordsBytes);
  return entry;
}

// The sort key is held beside the bytes, so sorting needs no knowledge of the kind's layout; only
// the entry is sent.
struct Ranked {
  DWORD value;
  RankEntry entry;
};

// The entries best first, as one TLV item of the kind.
std::string Item(Kind kind, std::vector<Ranked> ranked) {
  // Stable, so ties keep the order of the input: values 500, 900, 500 come out as 900, the first
  // 500, the second 500.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
  std::string data;
  for (const Ranked& r : ranked) data.append(reinterpret_cast<const char*>(r.entry.data()), r.entry.size());
  return TlvItem(kind, data);
}

std::string RestaurantItem(Kind kind, const std::vector<RankedRestaurant>& restaurants,
                           const std::function<DWORD(const RestaurantInfo&)>& value) {
  std::vector<Ranked> ranked;
  for (const RankedRestaurant& r : restaurants) {
    RankEntry entry = OwnerPart(*r.info);
    Put(entry, kValueAt, value(*r.info));
    Put(entry, kLevelAt, WORD{r.info->level});
    PutText(entry, kRestaurantAt, r.info->name, kNameBytes);
    ranked.push_back({value(*r.info), entry});
  }
  return Item(kind, std::move(ranked));
}

std::string ChefItem(const std::vector<RankedRestaurant>& restaurants) {
  std::vector<Ranked> ranked;
  for (const RankedRestaurant& r : restaurants) {
    for (const RankedChef& chef : r.chefs) {
      RankEntry entry = OwnerPart(*r.info);
      Put(entry, kChefLevelAt, WORD{chef.level});
      Put(entry, kChefFameAt, chef.fame);
      PutText(entry, kChefNameAt, chef.name.c_str(), kNameBytes);
      PutText(entry, kChefRestaurantAt, r.info->name, kNameBytes);
      ranked.push_back({chef.fame, entry});
    }
  }
  return Item(kChefFameRank, std::move(ranked));
}

// The list over all dishes (dish byte 0): each restaurant that offers a dish, by its best one.
std::string DishItem(const std::vector<RankedRestaurant>& restaurants) {
  std::vector<Ranked> ranked;
  for (const RankedRestaurant& r : restaurants) {
    // Level 0 means no dish on offer, so the restaurant gets no entry here though it still appears
    // in the funds, fame and washed lists.
    if (r.dishLevel == 0) continue;
    RankEntry entry = OwnerPart(*r.info);
    Put(entry, kDishLevelAt, WORD{r.dishLevel});
    PutText(entry, kDishRestaurantAt, r.info->name, kNameBytes);
    ranked.push_back({r.dishLevel, entry});
  }
  return Item(kDishRank, std::move(ranked));
}

}  // namespace ranks

}  // namespace

std::string RankListsBody(const std::vector<RankedRestaurant>& restaurants) {
  const std::string items =
      ranks::RestaurantItem(ranks::kFundsRank, restaurants, [](const RestaurantInfo& i) { return i.funds; }) +
      ranks::RestaurantItem(ranks::kFameRank, restaurants, [](const RestaurantInfo& i) { return i.fame; }) +
      ranks::ChefItem(restaurants) + ranks::DishItem(restaurants) +
      ranks::RestaurantItem(ranks::kWashedRank, restaurants, [](const RestaurantInfo& i) { return i.dishesWashed; });
  const auto packed = CompMsg(items.data(), items.size());
  // The caller sees a failed compression only as an empty string.
  return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

}  // namespace testserver
