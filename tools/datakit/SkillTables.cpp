/*
 * Turns short constant lists into the skill tables the kit ships, four as XML and one as plain
 * text lines. Each builder walks its list, adds one element per skill with a child per level, and
 * returns the rendered text; values that grow with the level are computed here rather than listed.
 * WriteSkillTables collects all five texts and writes them out. The guild skills' positions also
 * leave through GuildSkillPlaces, so that the equipment window's picture is drawn to match the
 * table.
 */
#include "SkillTables.h"

#include <iterator>
#include <string>

#include "GameTables.h"
#include "KitXml.h"

namespace datakit {

namespace {

struct KitSkill {
  int id;
  const char* name;
  int job;
  int passive;
  int posX;
  int posY;
  const char* desc;
  // One requirement per level; the array's size also sets how many levels MagicTable writes for
  // every skill.
  int needs[3];
  // What each level gives: the effect, grown by `step` a level, in `unit`.
  const char* effect;
  // Multiplied by the level, with no separate base value: a step of 30 gives 30, 60 and 90.
  int step;
  const char* unit;
};

constexpr KitSkill kSkills[] = {
    {1, "灵窍", 0, 1, 40, 60, "提高魔法值上限。", {1, 10, 20}, "魔法值上限提高", 10, "%"},
    {2, "冰晶", 1, 0, 100, 60, "向目标发射冰晶。", {3, 12, 24}, "冰晶伤害", 30, "点"},
    {3, "神奇跳跃", 1, 0, 160, 60, "跳到目标身边。", {5, 15, 30}, "跳跃距离", 2, "格"},
    {34, "诱惑", 0, 0, 191, 276, "迷惑指针下的怪物，使它受到伤害。", {1, 5, 10}, "诱惑伤害", 20, "点"},
    {37, "元气", 4, 0, 40, 120, "积蓄元气后释放。", {30, 40, 50}, "释放伤害", 50, "点"},
    {50, "抓狂", 0, 0, 128, 285, "开启后，普通攻击附带额外伤害。", {1, 6, 12}, "额外伤害", 15, "点"},
    {52, "背刺", 4, 0, 100, 120, "从背后偷袭目标。", {32, 42, 52}, "背刺伤害", 40, "点"},
    {61, "影斩", 0, 0, 48, 277, "化作残影斩向目标。", {1, 7, 14}, "影斩伤害", 18, "点"},
    {62, "串串烧", 0, 0, 63, 189, "开启后，普通攻击附带火焰伤害。", {1, 8, 16}, "火焰伤害", 12, "点"},
    {100, "露营", 0, 0, 160, 120, "搭起帐篷休息。", {1, 1, 1}, "每秒恢复生命", 5, "点"},
    {102, "小屋", 0, 0, 133, 353, "在野外搭起小屋，在里面休息。", {1, 1, 1}, "每秒恢复生命", 10, "点"},
};

struct KitArenaSkill {
  int id;
  const char* name;
  int icon;
  int passive;
  int natrue;
  int posX;
  int posY;
  // Price of level 1; PKMagicTable multiplies it and the reputation by the level, so 0 stays 0 at
  // every level.
  int money;
  int reputation;
};

constexpr KitArenaSkill kArenaSkills[] = {
    {63, "疾风", 4000, 0, 0, 60, 60, 1000, 10},
    {66, "重击", 4006, 0, 0, 120, 60, 2000, 20},
    {84, "坚韧", 4036, 1, 1, 60, 120, 0, 0},
};

struct KitGuildSkill {
  int id;
  const char* name;
  int tex;
  int posX;  // in the equipment window: below the amulet, left of the last values' captions
  int posY;
};

constexpr KitGuildSkill kGuildSkills[] = {
    {1, "团结", 3300, 166, 304},
    {2, "勇气", 3303, 226, 304},
};

struct KitPetSkill {
  int id;
  const char* name;
  int levels;
};

// The icons of these skills come from a list of their own in Skins.cpp, where skills 1, 2 and 3
// share one set, so a new id here needs a look there too.
constexpr KitPetSkill kPetSkills[] = {
    {1, "背包", 5}, {2, "捡取", 2}, {3, "上交", 1}, {4, "交易", 6}, {5, "邮包", 5},
    {7, "摆摊", 4}, {10, "烹饪", 8}, {16, "采集", 4}, {20, "骑宠", 2},
};

}  // namespace

std::string MagicTable() {
  KitXml root("MagicList");
  for (const KitSkill& row : kSkills) {
    KitXml& skill = root.Add("magic");
    skill.Attr("Id", row.id).Attr("Name", row.name).Attr("Job", row.job).Attr("Passive", row.passive);
    skill.Attr("PosX", row.posX).Attr("PosY", row.posY).Text(row.desc);
    // Levels count from 1 while needs is indexed from 0. Skill 2 at level 2 gets Need 12 and a
    // text built from its effect, 30 * 2 = 60 and its unit.
    for (int level = 1; level <= static_cast<int>(std::size(row.needs)); ++level)
      skill.Add("level")
          .Attr("Need", row.needs[level - 1])
          .Text("等级" + std::to_string(level) + "：" + row.effect + std::to_string(row.step * level) + row.unit);
  }
  return root.Render();
}

std::string PKMagicTable() {
  KitXml root("PKMagicList");
  for (const KitArenaSkill& row : kArenaSkills) {
    KitXml& skill = root.Add("magic");
    skill.Attr("Id", row.id).Attr("Icon", row.icon).Attr("Job", 0).Attr("Passive", row.passive);
    skill.Attr("Natrue", row.natrue).Attr("PosX", row.posX).Attr("PosY", row.posY).Attr("Name", row.name);
    // Lvl comes out as 30, 40 and 50 for every skill. Skill 66 costs 2000, 4000 and 6000 money and
    // 20, 40 and 60 reputation.
    for (int level = 1; level <= 3; ++level)
      skill.Add("level").Attr("Lvl", 20 + 10 * level).Attr("Money", row.money * level).Attr("Reputation",
                                                                                           row.reputation * level);
  }
  return root.Render();
}

std::string PKSkillConsumeText() {
  // One line per level difference from 29 on: the difference, reputation, money.
  std::string text;
  // Writes 70 lines, from "29 10 1000" to "98 79 7900", with the fields parted by single spaces.
  for (int i = 0; i < 70; ++i)
    text += std::to_string(29 + i) + " " + std::to_string(10 + i) + " " + std::to_string(1000 + 100 * i) + "\r\n";
  return text;
}

std::string GuildSkillTable() {
  KitXml root("GuildSkill");
  for (const KitGuildSkill& row : kGuildSkills) {
    KitXml& skill = root.Add("magic");
    skill.Attr("Id", row.id).Attr("Tex", row.tex).Attr("PosX", row.posX).Attr("PosY", row.posY).Attr("Name", row.name);
    // The level values do not depend on the row, so both guild skills get the same ones; level 2
    // has attack 10, contribution 200 and time 120.
    for (int level = 1; level <= 3; ++level)
      skill.Add("level")
          .Attr("Lvl", level)
          .Attr("attack", 5 * level)
          .Attr("contribution", 100 * level)
          .Attr("time", 60 * level);
  }
  return root.Render();
}

std::string PetSkillTable() {
  KitXml root("PetSkill");
  for (const KitPetSkill& row : kPetSkills) {
    KitXml& skill = root.Add("petskill");
    skill.Attr("Id", row.id).Attr("Name", row.name).Text(row.name);
    // The number of level elements varies by skill: skill 3 gets only Lv1, skill 10 gets Lv1 to
    // Lv8.
    for (int level = 1; level <= row.levels; ++level) skill.Add("level").Attr("Need", "Lv" + std::to_string(level));
  }
  // HiddenId 3 belongs with picture 3503, which Skins.cpp draws for this skill; change the two
  // together.
  root.Add("passivepetskill").Attr("Id", 1).Attr("Name", "坚强").Attr("HiddenId", 3).Text("体力上限提高");
  root.Add("passivepetitem").Attr("Id", 1).Attr("Name", "项圈").Attr("HiddenId", 0).Text("亲密度提高");
  return root.Render();
}

// Skins.cpp draws a plate for the learned level 42 pixels right of and 32 below each of these
// places, so moving a skill in the list moves its plate as well once the skins are written again.
std::vector<GuildSkillPlace> GuildSkillPlaces() {
  std::vector<GuildSkillPlace> places;
  for (const KitGuildSkill& row : kGuildSkills) places.push_back({row.posX, row.posY});
  return places;
}

bool WriteSkillTables(const std::filesystem::path& root) {
  // All five texts are built before the first file is written. A failed write ends the loop at
  // once, leaving the files written before it in place and the later ones untouched.
  const std::string files[][2] = {{"magic.xml", MagicTable()},
                                  {"pkmagic.xml", PKMagicTable()},
                                  {"PKSkillConsume.txt", PKSkillConsumeText()},
                                  {"guildskill.xml", GuildSkillTable()},
                                  {"petskill.xml", PetSkillTable()}};
  for (const auto& [name, text] : files)
    if (!WriteKitFile(root / (kHelpFolder + name), text.data(), text.size())) return false;
  return true;
}

}  // namespace datakit
