/*
 * Turns constant rows into the tables of the help folder. Most functions follow one path: walk an
 * array, add an element per row to a KitXml tree, nest the row's inner lists as child elements and
 * return the rendered text. TalkText differs in building plain text line by line. WriteHelpTables
 * calls them all and chooses for each table its file name and form, stopping at the first failure.
 * The functions only read the arrays, so they can be called in any order and return the same text
 * each time.
 */
#include "HelpTables.h"

#include <string>
#include <vector>

#include "GameTables.h"
#include "KitXml.h"
#include "VolcanoKit.h"

namespace datakit {

namespace {

// Item templates: a weapon of Shape 513, a hat, a time-limited ticket, a potion, a template that
// builds no item record (StdMode 0), a dress and the goods the buy prompts offer: the treasure
// bag, the revive coin, the magic core and the picking card.
const KitItemTemplate kTemplates[] = {
    {"青铜剑", 1, 5, 513, 1201, 1, 0, 800, 0, "铁匠铺", 2450, 3000, {0, 0}, {4, 9}, {0, 0}, {0, 0}, 0,
     "一把普通的青铜剑"},
    {"皮帽", 2, 15, 1, 1305, 3, 0, 300, 0, "杂货铺", 1500, 1500, {1, 3}, {0, 0}, {0, 1}, {0, 0}, 0, "挡风的皮帽"},
    {"月卡", 3, 268, 3, 1400, 0, 0, 30, 2, "商城", 0, 0, {0, 0}, {1, 20864}, {0, 0}, {0, 0}, 0, "有效期至[DCTIME]"},
    {"红药水", 4, 0, 0, 1002, 0, 0, 10, 0, "药店", 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, "恢复生命"},
    {"女式长裙", 5, 10, 2, 1500, 10, 1, 2000, 1, "裁缝店", 5000, 5000, {2, 5}, {0, 0}, {1, 2}, {3, 6}, 1,
     "只有女性可以穿"},
    {"百宝袋", 3656, 278, 3, 3656, 0, 0, 2, 2, "商城", 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, "打开就有机会获得稀有道具"},
    {"复活币", 3121, 2, 0, 2396, 0, 0, 1, 2, "商城", 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, "在火山岛倒下时可以原地复活"},
    {"魔核", 7260, 2, 0, 2353, 0, 0, 2, 2, "商城", 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, "旅团建筑升级需要的材料"},
    {"幻影助收卡", 7439, 2, 0, 4210, 0, 0, 1, 2, "商城", 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, "采摘时获得双倍的果实"},
};

// Tip rules: the categories with their Shape overrides. A category's text comes before the
// client's own description of the good, which writes its durability, attack and level lines
// itself: only an override, which replaces that description, writes them, and the placed
// furniture's tip takes its durability from its kind's override.
struct KitShapeRule {
  // Use, split and vender may be -1 to be left out of the XML. The tipsFlag is written without
  // such a test, so a -1 there would end up in the file.
  int shapeId;
  int use;
  int split;
  int vender;
  int tipsFlag;
  const char* tips;
};
// Unlike its shapes, a category has no optional attributes: all of these numbers are written as
// they stand, zero included. An empty shapes list gives a category without overrides.
struct KitStdModeRule {
  int stdModeId;
  int use;
  int split;
  int backColor;
  int vender;
  int tipsFlag;
  const char* tips;
  std::vector<KitShapeRule> shapes;
};
// -1 leaves an attribute out.
const KitStdModeRule kTipRules[] = {
    {5, 0, 0, 0xFF2020, 1, 1, "近身武器",
     {{513, -1, -1, -1, 3, "攻击[DC]-[DC2]\n耐久[DURA]\n品级[ITEMLEVEL] [EX]"}, {514, 1, -1, 0, 0, "魔法[MC]-[MC2]"}}},
    {15, 0, 0, 0, 1, 0, "防御[AC]-[AC2]\n魔防[MAC]-[MAC2]", {{1, -1, -1, -1, 0, "合计[LONGAC]/[LONGMAC]"}}},
    // The store goods (vouchers, the restaurant's roast and cards) last no set time: their
    // category writes no line of its own, and no duration of zero.
    {268, 1, 1, 0, 0, 2, "",
     {{3, -1, 0, 1, 2, "到期[DCTIME]\n开始[ACTIME]\n[DCHOUR]"}, {4, 0, -1, -1, 0, "[LONGMC] [LONGDC]"}}},
    {31, 1, 1, 0, 1, 0, "恢复生命[RcvHP] 魔法[RcvMP]", {}},
    {209, 0, 0, 0, 0, 0, "可以摆放在小屋中",
     {{0, -1, -1, -1, 0, "家具耐久[DURA]"}, {7, -1, -1, -1, 0, "家具耐久[DURA]\n摆放在室内"}}},
};

struct KitItemEntry {
  const char* name;
  const char* forgeNeed;
};
// These names repeat entries of kTemplates, so rename an item in both places.
const KitItemEntry kItemList[] = {{"青铜剑", "铁矿石"}, {"皮帽", "兽皮"}, {"女式长裙", "丝绸"}};

// The two crystal fields are separate costs in the output: crystal becomes MCrystalSpend and
// crystal1 becomes MCrystalSpend1. Rows are filled by position, so swapping two of these integers
// compiles without complaint.
struct KitLevel {
  int crystal;
  int castle;
  int school;
  int crystal1;
  int honor;
  int level;
  const char* desc;
};
// The element string is used as the tag name. Ids start again from 1 under each element, so a card
// is identified by its element and id together, not by the id alone.
struct KitCard {
  const char* element;
  const char* name;
  int id;
  int crystal;
  int maxUse;
  const char* desc;
  std::vector<KitLevel> levels;
};
// Rows holding vectors are const rather than constexpr, because their lists are allocated when the
// program starts. Do not call the table functions from the static initialiser of another source
// file, where the arrays may not exist yet.
const KitCard kGuildCards[] = {
    {"Building", "议事厅", 1, 100, 1, "旅团的中心",
     {{100, 1, 0, 0, 0, 10, "一级议事厅"}, {200, 2, 1, 50, 100, 20, "二级议事厅"}, {400, 3, 2, 100, 300, 30, "三级议事厅"}}},
    {"Building", "工坊", 2, 100, 1, "制作旅团的器具",
     {{100, 1, 0, 0, 0, 10, "一级工坊"}, {200, 2, 1, 50, 100, 20, "二级工坊"}, {400, 3, 2, 100, 300, 30, "三级工坊"}}},
    {"Building", "学堂", 3, 100, 1, "传授旅团技能",
     {{100, 1, 0, 0, 0, 10, "一级学堂"}, {200, 2, 1, 50, 100, 20, "二级学堂"}, {400, 3, 2, 100, 300, 30, "三级学堂"}}},
    {"Building", "仓库", 4, 100, 1, "存放旅团的物资",
     {{100, 1, 0, 0, 0, 10, "一级仓库"}, {200, 2, 1, 50, 100, 20, "二级仓库"}, {400, 3, 2, 100, 300, 30, "三级仓库"}}},
    {"Building", "祭坛", 5, 100, 1, "供奉旅团的魔核",
     {{100, 1, 0, 0, 0, 10, "一级祭坛"}, {200, 2, 1, 50, 100, 20, "二级祭坛"}, {400, 3, 2, 100, 300, 30, "三级祭坛"}}},
    {"Skill", "团结", 1, 50, 3, "提高旅团成员的防御", {{50, 1, 1, 0, 50, 15, "防御提高5%"}}},
    {"Skill", "坚韧", 2, 50, 3, "提高旅团成员的生命",
     {{50, 1, 1, 0, 50, 15, "生命提高5%"}, {100, 2, 2, 50, 100, 25, "生命提高10%"}}},
    {"Skill", "锐利", 3, 50, 3, "提高旅团成员的攻击",
     {{50, 1, 1, 0, 50, 15, "攻击提高5%"}, {100, 2, 2, 50, 100, 25, "攻击提高10%"}}},
    {"Power", "传唤", 1, 20, 5, "将一名旅团成员召到身边", {}},
    {"Power", "号召", 2, 20, 5, "召集旅团成员", {}},
};

// A width or height of 0 is not skipped; it reaches the file as 0.
struct KitWindowHelp {
  const char* name;
  int width;
  int height;
  const char* text;
};
// The help box stands on cream: its texts are written in black ("#K").
const KitWindowHelp kWindowHelp[] = {
    // As wide as the room beside the finder, which opens centred on an 800-wide screen.
    {"CNpcListWnd", 200, 160, "#K选择地图后，双击NPC即可自动寻路。"},
    {"CSkillWndS", 0, 0, "#K拖动技能图标到快捷栏使用。"},
};

struct KitWishEffect {
  const char* effect;
  int effectNum;
  int powerCost;
  int dura;
  int needGeoIndex;
};
// The effects become "lvl" children in the order given here. The last sample wish has none and so
// produces a "wish" element with only its attributes and text.
struct KitWish {
  const char* name;
  int wishId;
  int wishTex;
  int open;
  const char* tips;
  const char* desc;
  std::vector<KitWishEffect> effects;
};
const KitWish kWishes[] = {
    {"丰收", 1, 10, 1, "庄稼长得更快", "花园作物生长加快", {{"生长加快10%", 10, 5, 60, 1}, {"生长加快20%", 20, 8, 125, 2}}},
    {"好运", 2, 11, 0, "打怪掉宝更多", "掉宝率提高", {{"掉宝提高5%", 5, 10, 120, 3}}},
    {"健康", 3, 12, 1, "生命恢复更快", "生命恢复加快", {}},
};

struct KitNpc {
  const char* name;
  const char* job;
  int x;
  int y;
};
struct KitMonster {
  const char* name;
  int x;
  int y;
};
// People and monsters are kept in separate lists because they become different child elements and
// only people have a job. Either list may be empty, as the monsters of map 101 are.
struct KitMap {
  int index;
  const char* name;
  std::vector<KitNpc> npcs;
  std::vector<KitMonster> monsters;
};
const KitMap kMaps[] = {
    {1, "新手村", {{"村长", "任务", 120, 88}, {"铁匠", "武器", 130, 90}}, {{"小鸡", 100, 100}}},
    {2, "东郊", {{"守卫", "传送", 20, 30}}, {{"野狼", 50, 60}, {"山贼", 70, 80}}},
    // The sample world's map, for the NPC finder: the shop keeper and the postman the test
    // server places there first.
    {101,
     "清风镇",
     {{"王老板", "商店", 21, 20},
      {"邮差", "送信", 25, 16},
      {"镇长", "任务", 24, 18},
      {"药师", "药品", 30, 12},
      {"铁匠", "武器", 12, 20},
      {"裁缝", "防具", 36, 25},
      {"仓库管理员", "仓库", 8, 30},
      {"驿站车夫", "传送", 40, 34},
      {"杂货商", "杂货", 20, 8},
      {"宠物商人", "宠物", 16, 28},
      {"公会管理员", "公会", 28, 32},
      {"擂台主持", "竞技", 44, 10},
      {"新手向导", "帮助", 22, 22},
      {"渔夫", "钓鱼", 6, 36}},
     {}},
};

// Item kinds may be shared between rows: both weapon types list 5 and 6, so an item kind does not
// lead to a single type.
struct KitBallType {
  const char* name;
  std::vector<int> stdModes;
  std::vector<const char*> items;
};
const KitBallType kBallTypes[] = {
    {"战士武器", {5, 6}, {"攻击上限", "命中"}}, {"法师武器", {5, 6}, {"魔法上限"}}, {"帽子", {15}, {"防御上限"}},
    {"衣服", {10, 11}, {"魔防上限"}},           {"外套", {12}, {"生命上限"}},      {"腰带", {20}, {"负重"}},
    {"胸针", {21}, {"魔法值"}},                 {"手套", {26}, {"准确"}},          {"戒指", {22, 23}, {"幸运"}},
    {"宝石", {24}, {"暴击"}},
};

// The talk file: one section per row, keys in order.
struct KitTalkSection {
  // The same name may head several sections, as the first two rows do; TalkText writes them one
  // after the other without merging. Keys are complete "name=value" lines that are copied
  // unchanged, so a mistake in one is not noticed here.
  const char* npc;
  std::vector<const char*> keys;
};
const KitTalkSection kTalks[] = {
    {"村长", {"Start=500", "color=0xFFFF0000", "job=0", "sex=1", "lvl=1~20", "time=5000~8000", "str=欢迎来到新手村|记得去找铁匠"}},
    {"村长", {"lvl=~30", "money=100~", "time=6000~9000", "non_mission=3", "cur_mission=4", "end_mission=5",
              "str=年轻人，好好修炼"}},
    {"铁匠", {"goods=1201,0,1305", "time=4000~4000", "str=好剑配好帽; 注释"}},
};

}  // namespace

// The array converts to a span, so the kit's own rows take the same path as rows given to
// BuildItemTemplates by other callers.
std::string ItemTemplateTable() { return BuildItemTemplates(kTemplates); }

std::string TipRuleTable() {
  KitXml root("ItemTips");
  for (const KitStdModeRule& rule : kTipRules) {
    // The category element stays open through the reference while its shapes are nested in it; the
    // next root.Add comes only after they are all done.
    KitXml& stdMode = root.Add("StdMode");
    stdMode.Attr("StdModeId", rule.stdModeId).Attr("Use", rule.use).Attr("Split", rule.split);
    stdMode.Attr("BackColor", rule.backColor).Attr("Vender", rule.vender).Attr("TipsFlag", rule.tipsFlag);
    stdMode.Text(rule.tips);
    for (const KitShapeRule& shapeRule : rule.shapes) {
      KitXml& shape = stdMode.Add("Shape");
      shape.Attr("ShapeId", shapeRule.shapeId);
      // The tests are for >= 0, not for non-zero, so an explicit 0 is still written. Shape 514 of
      // category 5 has use 1, split -1 and vender 0: it gets Use="1" and Vender="0" but no Split.
      // Shape 513 has -1 in all three and keeps just ShapeId and TipsFlag.
      if (shapeRule.use >= 0) shape.Attr("Use", shapeRule.use);
      if (shapeRule.split >= 0) shape.Attr("Split", shapeRule.split);
      if (shapeRule.vender >= 0) shape.Attr("Vender", shapeRule.vender);
      shape.Attr("TipsFlag", shapeRule.tipsFlag).Text(shapeRule.tips);
    }
  }
  return root.Render();
}

std::string ItemListTable() {
  KitXml root("items");
  for (const KitItemEntry& entry : kItemList) root.Add("item").Attr("Name", entry.name).Attr("ForgeNeed", entry.forgeNeed);
  return root.Render();
}

// Each card becomes an element named after its kind, with its description as text and a "Level"
// child per level. The second skill, for instance, gives one "Skill" element with two levels,
// while the "Power" cards have no children.
std::string GuildCardTable() {
  KitXml root("GuildCard");
  for (const KitCard& row : kGuildCards) {
    KitXml& card = root.Add(row.element);
    card.Attr("Name", row.name).Attr("ID", row.id).Attr("MCrystalSpend", row.crystal).Attr("MaxUse", row.maxUse);
    card.Text(row.desc);
    for (const KitLevel& level : row.levels) {
      // The levels carry no number of their own in the XML; only their order in the row shows
      // which is first, so keep them ascending.
      card.Add("Level")
          .Attr("MCrystalSpend", level.crystal)
          .Attr("CastlelvlNeed", level.castle)
          .Attr("SchoolLvlNeed", level.school)
          .Attr("MCrystalSpend1", level.crystal1)
          .Attr("HonorNeed", level.honor)
          .Attr("LevelNeed", level.level)
          .Text(level.desc);
    }
  }
  return root.Render();
}

std::string WindowHelpTable() {
  KitXml root("WndHelp");
  for (const KitWindowHelp& row : kWindowHelp)
    root.Add("wnd").Attr("Name", row.name).Attr("Width", row.width).Attr("Height", row.height).Text(row.text);
  return root.Render();
}

std::string MagicWishTable() {
  KitXml root("MagicWish");
  // This sentence belongs to the root element itself, beside its "wish" children, and is not part
  // of any wish.
  root.Text("每座小屋最多同时许下三个愿望");
  for (const KitWish& row : kWishes) {
    KitXml& wish = root.Add("wish");
    wish.Attr("Name", row.name).Attr("WishId", row.wishId).Attr("WishTex", row.wishTex).Attr("Open", row.open);
    wish.Attr("Tips", row.tips).Text(row.desc);
    for (const KitWishEffect& effect : row.effects) {
      wish.Add("lvl")
          .Attr("Effect", effect.effect)
          .Attr("EffectNum", effect.effectNum)
          .Attr("PowerCost", effect.powerCost)
          .Attr("Dura", effect.dura)
          .Attr("NeedGeoIndex", effect.needGeoIndex);
    }
  }
  return root.Render();
}

// Within a map all people are written before the monsters, each group in row order, so the order
// of kMaps is the order in the file.
std::string NpcListTable() {
  KitXml root("NpcList");
  for (const KitMap& row : kMaps) {
    KitXml& map = root.Add("map");
    map.Attr("Index", row.index).Attr("Name", row.name);
    for (const KitNpc& npc : row.npcs)
      map.Add("npc").Attr("Name", npc.name).Attr("Job", npc.job).Attr("X", npc.x).Attr("Y", npc.y);
    for (const KitMonster& monster : row.monsters)
      map.Add("monster").Attr("Name", monster.name).Attr("X", monster.x).Attr("Y", monster.y);
  }
  return root.Render();
}

std::string NonsuchBallTable() {
  KitXml root("nonsuchball");
  // This table spells its attribute and element names in lower case, unlike the others here that
  // use "Name". XML names are case-sensitive, so do not unify them.
  root.Attr("name", "极品属性");
  for (const KitBallType& row : kBallTypes) {
    KitXml& type = root.Add("type");
    type.Attr("name", row.name);
    // Each number gets an element of its own instead of a joined list: the first type yields two
    // "stdmode" elements, 5 and 6, followed by its two "item" elements.
    for (int stdMode : row.stdModes) type.Add("stdmode").Text(std::to_string(stdMode));
    for (const char* item : row.items) type.Add("item").Text(item);
  }
  return root.Render();
}

std::string OnlineAwardTable() {
  KitXml root("AreaConfig");
  // The value is a format string whose %s and %d stay unexpanded in the file. A translation must
  // keep both, in this order, to match a string argument followed by an integer.
  root.Add("OnlineAward").Attr("content", "%s 在线奖励剩余 %d 分钟");
  return root.Render();
}

std::string TalkText() {
  std::string text;
  for (const KitTalkSection& section : kTalks) {
    text += std::string("[") + section.npc + "\r\n";
    // Every key ends in a carriage return and line feed, and the extra pair after the loop leaves
    // a blank line between sections.
    for (const char* key : section.keys) text += std::string(key) + "\r\n";
    text += "\r\n";
  }
  return text;
}

// Rows are only read during the call, so the caller may pass a temporary array. An empty span
// gives a root element without items.
std::string BuildItemTemplates(std::span<const KitItemTemplate> rows) {
  KitXml root("ItemTemplate");
  for (const KitItemTemplate& row : rows) {
    // Each two-element array is split into a numbered pair of attributes: the hat's ac {1, 3}
    // becomes AC1="1" and AC2="3". Nothing is left out for being zero, so every item carries the
    // full set of attributes.
    root.Add("item")
        .Attr("Name", row.name)
        .Attr("Index", row.index)
        .Attr("StdMode", row.stdMode)
        .Attr("Shape", row.shape)
        .Attr("Looks", row.looks)
        .Attr("Need", row.need)
        .Attr("PkNeed", row.pkNeed)
        .Attr("Price", row.price)
        .Attr("MoneyType", row.moneyType)
        .Attr("Obtain", row.obtain)
        .Attr("Dura", row.dura)
        .Attr("DuraMax", row.duraMax)
        .Attr("AC1", row.ac[0])
        .Attr("AC2", row.ac[1])
        .Attr("DC1", row.dc[0])
        .Attr("DC2", row.dc[1])
        .Attr("MAC1", row.mac[0])
        .Attr("MAC2", row.mac[1])
        .Attr("MC1", row.mc[0])
        .Attr("MC2", row.mc[1])
        .Attr("SEX", row.sex)
        .Text(row.desc);
  }
  return root.Render();
}

bool WriteHelpTables(const std::filesystem::path& root) {
  // Kept in a variable so that the pointer and the size passed below come from the same string,
  // which must live until the write is finished.
  const std::string talk = TalkText();
  // Two tables share the base name "item": the tip rules go out Packed and the item list Plain.
  // The form is all that distinguishes the two calls, so do not give them the same one. Tables
  // written before a failure are not removed.
  return WriteXmlTable(root, kHelpFolder + "itemtemplate", ItemTemplateTable(), TableForm::Packed) &&
         WriteXmlTable(root, kHelpFolder + "item", TipRuleTable(), TableForm::Packed) &&
         WriteXmlTable(root, kHelpFolder + "item", ItemListTable(), TableForm::Plain) &&
         WriteXmlTable(root, kHelpFolder + "AreaConfigMgr", OnlineAwardTable(), TableForm::Packed) &&
         WriteXmlTable(root, kHelpFolder + "guildcard", GuildCardTable(), TableForm::Both) &&
         WriteXmlTable(root, kHelpFolder + "wndhelp", WindowHelpTable(), TableForm::Both) &&
         WriteXmlTable(root, kHelpFolder + "magicwish", MagicWishTable(), TableForm::Both) &&
         WriteXmlTable(root, kHelpFolder + "npclist", NpcListTable(), TableForm::Plain) &&
         WriteXmlTable(root, kHelpFolder + "nonsuchball", NonsuchBallTable(), TableForm::Plain) &&
         WriteVolcanoTable(root) &&
         WriteKitFile(root / (kHelpFolder + "NpcTalk.txt"), talk.data(), talk.size());
}

}  // namespace datakit
