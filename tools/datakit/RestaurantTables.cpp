/*
 * Builds the restaurant's XML in memory and writes it in one go. The five section writers append
 * to one string stream, so the order of their calls is the order of the elements in the document.
 * Dishes come from a fixed row table, while most other elements are computed from their index or
 * level, with names taken from small arrays. Texts go into the markup unescaped, so a name must
 * not hold a quote, an ampersand or an angle bracket.
 */
#include "RestaurantTables.h"

#include <iterator>
#include <sstream>

#include "GameTables.h"
#include "GardenTables.h"
#include "WorldKit.h"

namespace datakit {

namespace {

struct MaterialRow {
  int id;
  const char* name;
  int num;
};

struct DishRow {
  int id;
  const char* name;
  int type;
  int price;
  int popularity;
  int need[4];  // 选料, 刀工, 调味, 火候
  int cost;
  int chefLevel;
  // Dishes skips a slot with id 0, so its null name is never streamed. For 西瓜汁 only the first of
  // the two slots is written.
  MaterialRow materials[2];  // id 0: none
  const char* bonus;         // null: no bonus items
};

// The array size is fixed by kDishCount: an extra row fails to compile, but a missing one would
// leave a zeroed row whose null name Dishes would stream. A material's id and name repeat those
// Goods writes, so 101 must stay 猪肉 in both places.
constexpr DishRow kDishRows[restaurant::kDishCount] = {
    {1001, "白米饭", 1, 10, 50, {0, 0, 0, 0}, 1, 0, {}, nullptr},
    {1002, "清茶", 2, 8, 40, {0, 0, 0, 0}, 1, 0, {}, nullptr},
    {2001, "萝卜炖肉", 1, 120, 1000, {50, 30, 20, 0}, 10, 5, {{1, "萝卜", 2}, {101, "猪肉", 1}}, "体力"},
    {2002, "白菜豆腐", 1, 80, 800, {20, 20, 20, 20}, 8, 1, {{2, "白菜", 1}, {102, "豆腐", 2}}, nullptr},
    {2003, "南瓜饼", 3, 150, 1200, {40, 10, 30, 60}, 12, 10, {{3, "南瓜", 3}, {103, "面粉", 1}}, "经验"},
    {2004, "西瓜汁", 2, 60, 600, {10, 5, 5, 0}, 5, 1, {{4, "西瓜", 1}, {}}, nullptr},
};

constexpr const char* kFruitNames[] = {"萝卜", "白菜", "南瓜", "西瓜", "玉米", "圣诞树", "摇钱树", "七彩花"};
constexpr const char* kIngredientNames[restaurant::kIngredientGoods] = {"猪肉", "豆腐", "面粉", "鸡蛋",
                                                                        "牛肉", "鱼",   "大米", "食盐"};

constexpr const char* kNpcNames[restaurant::kNpcCount] = {"书生", "商人", "侠客", "老农"};
// People reads entries 0 and 1 of each of the two tables, while this check ties only their sum to
// the number of names.
static_assert(std::size(world::kGuestNpcs) + std::size(world::kGuestMonsters) == restaurant::kNpcCount);

void Dishes(std::ostringstream& out) {
  for (const DishRow& d : kDishRows) {
    // The star level cycles through 1 to 3 with the id: 2001 divides evenly by 3 and gets 1, 2002
    // gets 2.
    out << "  <dish id=\"" << d.id << "\" name=\"" << d.name << "\" tex=\"" << 500 + d.id % 1000 << "\" type=\""
        << d.type << "\" price=\"" << d.price << "\" popularity=\"" << d.popularity << "\" choose=\"" << d.need[0]
        << "\" knife=\"" << d.need[1] << "\" season=\"" << d.need[2] << "\" cook=\"" << d.need[3] << "\" cost=\""
        << d.cost << "\" starlevel=\"" << 1 + d.id % 3 << "\" cheflevel=\"" << d.chefLevel << "\">";
    out << d.name << "的做法";
    if (d.bonus != nullptr)
      out << "<dishplus><plusitem name=\"" << d.bonus << "\" value=\"5\" time=\"30\"/></dishplus>";
    for (const MaterialRow& m : d.materials) {
      if (m.id != 0) out << "<material id=\"" << m.id << "\" name=\"" << m.name << "\" num=\"" << m.num << "\"/>";
    }
    out << "</dish>\n";
  }
}

void Goods(std::ostringstream& out) {
  for (int id = 1; id <= restaurant::kFruitGoods; ++id) {
    // The bound 8 is the length of kFruitNames and keeps the index inside it; a ninth plant would
    // be called 果实9 instead.
    const std::string name = id <= 8 ? kFruitNames[id - 1] : "果实" + std::to_string(id);
    // A garden good shows its plant's icon from the garden's package.
    out << "  <good id=\"" << id << "\" tex=\"" << garden::PlantTex(id) + 1 << "\" price=\"0\" name=\"" << name
        << "\" tip=\"花园出产的" << name << "\"/>\n";
  }
  for (int i = 0; i < restaurant::kIngredientGoods; ++i) {
    // Ids start at 101, clear of the fruit ids, and prices rise by 5 from 5 for 101 to 40 for 108.
    out << "  <good id=\"" << 101 + i << "\" tex=\"" << 1 + i << "\" price=\"" << 5 * (i + 1) << "\" name=\""
        << kIngredientNames[i] << "\" tip=\"用粮票购买的" << kIngredientNames[i] << "\"/>\n";
  }
}

void People(std::ostringstream& out) {
  // Guests of type 0 are NPC figures, those of type 1 monster figures (shape 100 + the code).
  for (int i = 0; i < restaurant::kNpcCount; ++i) {
    // Even indexes take NPC figures and odd ones monster figures, and the halved index picks the
    // entry: i = 3 gives the second monster, and i % 2 below writes its type as 1.
    const int shape = i % 2 == 0 ? world::kGuestNpcs[i / 2].code : 100 + world::kGuestMonsters[i / 2].code;
    out << "  <NPC id=\"" << i + 1 << "\" name=\"" << kNpcNames[i] << "\" shape=\"" << shape << "\" type=\"" << i % 2
        << "\" offset=\"" << 4 * i << "\"/>\n";
  }
  // The garden level rises at every second restaurant level, since the division rounds down:
  // levels 1 and 2 give 1, level 8 gives 4.
  for (int level = 1; level <= restaurant::kLevels; ++level)
    out << "  <LvlInfo lvl=\"" << level << "\" tablemoney=\"" << 1000 * level << "\" tablerepute=\"" << 10 * level
        << "\" gardenlvl=\"" << (level + 1) / 2 << "\" restaurantmoney=\"" << 5000 * level << "\" restaurantrepute=\""
        << 100 * level << "\"/>\n";
  // SucProb falls by 6 a level, from 94 to 10 at level 15; from level 17 on the formula would go
  // negative.
  for (int level = 1; level <= restaurant::kStrengthenLevels; ++level)
    out << "  <StrengthenLevel lvl=\"" << level << "\" SucProb=\"" << 100 - 6 * level << "\" StrengthenValue=\""
        << 5 * level << "\" ExpAdd=\"" << 2 * level << "\"/>\n";
}

void Washing(std::ostringstream& out) {
  for (int level = 1; level <= restaurant::kLevels; ++level)
    out << "  <washreward level=\"" << level << "\" min=\"" << level << "\" max=\"" << 3 * level << "\"/>\n";
  constexpr const char* kWashEventTexts[restaurant::kWashEvents] = {"洗碗时打碎了一个盘子", "洗碗时找到了一枚铜钱"};
  // Events take pictures 9101 and 9102, and the visit entries start at 9111, so more than ten
  // event types would run into them.
  for (int type = 0; type < restaurant::kWashEvents; ++type)
    out << "  <washevent type=\"" << type << "\" tex=\"" << restaurant::kWashEventPictures + type + 1 << "\">"
        << kWashEventTexts[type] << "</washevent>\n";
  for (int id = 1; id <= restaurant::kNpcTimes; ++id)
    out << "  <npctime id=\"" << id << "\" name=\"营业时段" << id << "\" num=\"0\" tex=\"" << restaurant::kNpcTimePictures + id << "\">第" << id
        << "批客人光临</npctime>\n";
}

void Scales(std::ostringstream& out) {
  constexpr int kSegments[][2] = {{1, 10}, {11, 30}, {31, 60}, {61, 80}};
  // The bound 4 is the number of segments and must change with them. Each segment starts one above
  // the end of the one before, so no value falls between two.
  for (int i = 0; i < 4; ++i)
    out << "  <kitchenwarelevel id=\"" << i + 1 << "\" min=\"" << kSegments[i][0] << "\" max=\"" << kSegments[i][1]
        << "\"/>\n";
  out << "  <chefnamecolor min=\"0\" max=\"10\" color=\"0xFFFFFFFF\"/>\n";
  out << "  <chefnamecolor min=\"11\" max=\"100\" color=\"0xFF00FF00\"/>\n";
  constexpr struct {
    int value;
    const char* colour;
  } kFluctuations[] = {{80, "0xFF00FF00"}, {90, "0xFF80FF80"}, {100, "0xFFFFFFFF"}, {110, "0xFFFFFF00"}, {120, "0xFFFF0000"}};
  for (const auto& f : kFluctuations) out << "  <fluctuation value=\"" << f.value << "\" color=\"" << f.colour << "\"/>\n";
  out << "  <qualitycolor min=\"0\" max=\"59\" color=\"0xFFFFFFFF\"/>\n";
  out << "  <qualitycolor min=\"60\" max=\"89\" color=\"0xFF00FF00\"/>\n";
  out << "  <qualitycolor min=\"90\" max=\"100\" color=\"0xFFFF8000\"/>\n";
}

}  // namespace

std::string BuildRestaurantMgrXml() {
  std::ostringstream out;
  out << "<?xml version=\"1.0\"?>\n<restaurant>\n";
  Dishes(out);
  Goods(out);
  People(out);
  Washing(out);
  Scales(out);
  out << "</restaurant>\n";
  return out.str();
}

bool WriteRestaurantTables(const std::filesystem::path& root) {
  const std::string xml = BuildRestaurantMgrXml();
  return WriteKitFile(root / "data" / "help" / "RestaurantMgr.xml", xml.data(), xml.size());
}

}  // namespace datakit
