/*
 * Builds the garden's XML table in memory and writes it to disk in one go. Each helper appends one
 * group of elements to a string stream passed along by reference, taking its values from a small
 * constant table or from formulas on a level or cell index, and BuildGardenMgrXml sets the groups
 * inside one root element. Most picture numbers come from the garden constants that the kit's art
 * code also draws to, so a number changed there moves the table and the pictures together.
 */
#include "GardenTables.h"

#include <fstream>
#include <sstream>

namespace datakit {

namespace {

// Plants copies these fields into attributes as they stand; type alone also decides whether a
// second element follows.
struct PlantRow {
  int id;
  const char* name;
  int type;
  int needLevel;
  // The values 5, 8, 12 and 16 have a matching guard_time attribute in SeedLevels; 6 has none.
  int hours;
  int baseYield;
  int buyPrice;
  int salePrice;
  int temperature;
  int light;
  int humidity;
};

// Five ordinary crops of 5, 8, 12, 16 and 6 hours (the last has no guard time), then one
// special plant of each type.
constexpr PlantRow kPlants[garden::kPlantCount] = {
    {1, "萝卜", 0, 1, 5, 20, 10, 2, 18, 4, 3},     {2, "白菜", 0, 1, 8, 24, 20, 3, 16, 5, 4},
    {3, "南瓜", 0, 2, 12, 30, 40, 5, 22, 6, 5},    {4, "西瓜", 0, 3, 16, 36, 80, 8, 26, 7, 4},
    {5, "玉米", 0, 2, 6, 22, 15, 2, 20, 5, 2},     {6, "圣诞树", 1, 4, 8, 100, 200, 30, 0, 2, 2},
    {7, "摇钱树", 2, 5, 12, 120, 300, 40, 28, 8, 6}, {8, "七彩花", 3, 6, 16, 150, 500, 60, 15, 3, 7}};

void Attr(std::ostringstream& out, const char* name, int value) { out << ' ' << name << "=\"" << value << '"'; }
// The text goes out without XML escaping, so it must hold no double quote, ampersand or angle
// bracket. A plain character pointer, such as a plant's name, also lands in this overload.
void Attr(std::ostringstream& out, const char* name, const std::string& value) {
  out << ' ' << name << "=\"" << value << '"';
}

void Plants(std::ostringstream& out) {
  for (const PlantRow& p : kPlants) {
    out << "  <plant";
    Attr(out, "id", p.id);
    // Only the first number of the plant's run is written: id 3 gives 1030, while the art code
    // draws the icon at 1031 and the stages at 1032 to 1037.
    Attr(out, "tex", garden::PlantTex(p.id));
    Attr(out, "name", p.name);
    Attr(out, "type", p.type);
    Attr(out, "need_garden_level", p.needLevel);
    Attr(out, "growth_cycle", p.hours);
    Attr(out, "probability", 10);
    Attr(out, "multiple", 2);
    Attr(out, "base_yield", p.baseYield);
    Attr(out, "buy_price", p.buyPrice);
    Attr(out, "sale_price", p.salePrice);
    Attr(out, "temperature", p.temperature);
    Attr(out, "light", p.light);
    Attr(out, "humidity", p.humidity);
    Attr(out, "adaptability", 3);
    out << "/>\n";
    // Type 0 crops get no such element; ids 6, 7 and 8 get 30, 60 and 90.
    if (p.type != 0) out << "  <specialplantguard id=\"" << p.id << "\" guard_time=\"" << 30 * p.type << "\"/>\n";
  }
}

void SeedLevels(std::ostringstream& out) {
  for (int lvl = 0; lvl < garden::kSeedLevels; ++lvl) {
    out << "  <level";
    Attr(out, "lvl", lvl);
    Attr(out, "probability", lvl);
    // Integer division adds one every ten levels: 2 for levels 0 to 9, 7 at level 50.
    Attr(out, "multiple", 2 + lvl / 10);
    Attr(out, "guard_time_5", 10 + lvl);
    Attr(out, "guard_time_8", 20 + lvl);
    Attr(out, "guard_time_12", 30 + lvl);
    Attr(out, "guard_time_16", 40 + lvl);
    out << "/>\n";
  }
}

void GardenLevels(std::ostringstream& out) {
  for (int lvl = 1; lvl <= 6; ++lvl) {
    out << "  <lvldetail";
    Attr(out, "lvl", lvl);
    Attr(out, "LoveNeed", 100 * lvl);
    Attr(out, "YieldNeed1", 2 * lvl);
    Attr(out, "YieldNeed2", lvl);
    Attr(out, "YieldLvl", lvl - 1);
    Attr(out, "TimeNeed", 60 * lvl);
    out << "/>\n  <landkaifa garden_level=\"" << lvl << "\" kaifa_price=\"" << 500 * lvl << "\"/>\n";
    // This element is keyed by the level being left, one below the loop's: the first pass writes
    // cur_level 0 with 10 and 1000, the last cur_level 5 with 60 and 6000.
    out << "  <landoper cur_level=\"" << lvl - 1 << "\" levelup_plus=\"" << 10 * lvl << "\" levelup_price=\""
        << 1000 * lvl << "\"/>\n";
  }
}

void StealLevels(std::ostringstream& out) {
  for (int lvl = 1; lvl <= garden::kStealLevels; ++lvl) {
    out << "  <steal";
    Attr(out, "lvl", lvl);
    // Grows with the square of the level: 100, 400, 900, up to 22500 at level 15.
    Attr(out, "exp", 100 * lvl * lvl);
    Attr(out, "strength", 10 + 2 * lvl);
    Attr(out, "strength_daily", 8 + 2 * lvl);
    out << "/>\n";
  }
}

void Decorations(std::ostringstream& out) {
  // The bases 400 and 410 leave each background ten numbers, of which the art code fills seven,
  // one for each level from 0 to 6.
  out << "  <background id=\"1\" name=\"田园\" tips=\"春天的田园\" tex=\"" << garden::kBackgroundTex << "\"/>\n"
      << "  <background id=\"2\" name=\"雪景\" tips=\"冬天的雪景\" tex=\"" << garden::kBackgroundTex + 10 << "\"/>\n";
  for (int id = 1; id <= garden::kAnimations; ++id)
    out << "  <animation id=\"" << id << "\" tex=\"" << garden::kToolAnimations + id << "\" speed=\"80\" loop=\"1\"/>\n";
  out << "  <toolcardstore id=\"1\" rule=\"道具卡可以用爱心或财富兑换\"/>\n"
         "  <gardenhint id=\"1\" hint=\"记得给作物浇水\"/>\n"
         "  <lovetip>爱心可以用来升级花园</lovetip>\n"
         "  <visitcellhint id=\"1\" str=\"这是朋友的蜂巢\"/>\n";
}

void Cells(std::ostringstream& out) {
  for (int level = 1; level <= 3; ++level) {
    // Cell numbers start at 0 and both ends of the range are included, so level 2 covers 33 to 65.
    const int first = (level - 1) * garden::kCellsPerLevel;
    out << "  <celllevel";
    Attr(out, "level", level);
    Attr(out, "honey", 50 * level);
    Attr(out, "min_id", first);
    Attr(out, "max_id", first + garden::kCellsPerLevel - 1);
    Attr(out, "tex", garden::kCellLevelPictures + level);
    Attr(out, "frame_tex", 8110 + level);
    out << "/>\n";
    out << "  <cellproperty id=\"" << level << "\" name0=\"花蜜" << level << "\" name1=\"蜂王浆" << level
        << "\" tex0=\"" << 8120 + level << "\" tex1=\"" << 8130 + level << "\" pos=\"" << level << "\"/>\n";
  }
  // Each cell's pictures, by its index, are the looks of its level.
  for (int number = 0; number < garden::kCellCount; ++number) {
    // Cell 40 gives 40 / 33 + 1 = 2, so its looks start at 8179 and 8235. kCellCount must stay
    // three times kCellsPerLevel, or cells would name a level that has no celllevel element.
    const int level = number / garden::kCellsPerLevel + 1;
    out << "  <celltex id=\"" << number << "\" tex0=\"" << garden::CellLooks(garden::kFirstStyleCells, level)
        << "\" tex1=\"" << garden::CellLooks(garden::kSecondStyleCells, level) << "\"/>\n";
  }
  for (int number = 0; number < garden::kCellCount; ++number) {
    out << "  <cell";
    // Eleven cells make a row: cell 40 sits at row 3, column 7, and each level fills exactly three
    // rows.
    Attr(out, "row", number / 11);
    Attr(out, "col", number % 11);
    Attr(out, "number", number);
    Attr(out, "id", -1);
    Attr(out, "level", number / garden::kCellsPerLevel + 1);
    out << "/>\n";
  }
}

}  // namespace

std::string BuildGardenMgrXml() {
  std::ostringstream out;
  out << "<?xml version=\"1.0\"?>\n<garden>\n";
  Plants(out);
  SeedLevels(out);
  GardenLevels(out);
  StealLevels(out);
  Decorations(out);
  Cells(out);
  out << "</garden>\n";
  return out.str();
}

bool WriteGardenTables(const std::filesystem::path& root) {
  const std::filesystem::path path = root / "data" / "help" / "GardenMgr.xml";
  std::error_code error;
  // This overload reports through the error code instead of throwing. If the folder is still
  // absent, the open below fails, the write has no effect and the function returns false.
  std::filesystem::create_directories(path.parent_path(), error);
  const std::string xml = BuildGardenMgrXml();
  // Binary mode keeps the line feeds as built on Windows too, and an existing table is replaced
  // whole.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(xml.data(), static_cast<std::streamsize>(xml.size()));
  return static_cast<bool>(file);
}

}  // namespace datakit
