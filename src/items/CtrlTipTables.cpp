// The wording tables of the item descriptions: the extra attributes, the material names and
// the equipment slots of the item kinds.
#include "items/CtrlTipTables.h"

#include <array>

#include "core/TextHelpers.h"

#include "items/CtrlTip.h"

namespace {

struct AttrRow {
  int id;
  StatusName name;
};

constexpr const char* kPoint = "点";
constexpr const char* kAdd = "增加";

// The id is the index into the array that BuildTable fills, so each id must stay below
// kStatusNameCount, and a repeated id would overwrite the earlier row. Gaps such as 32, 49 and 70
// to 149 are allowed and keep value-initialised entries.
constexpr AttrRow kAttrRows[] = {
    {1, {"提升物理攻击力", "%", 0}},
    {2, {"提升魔法攻击力", "%", 0}},
    {3, {"提升物理防御力", "%", 0}},
    {4, {"提升魔法防御力", "%", 0}},
    {5, {"", "%增加体力上限", 0}},
    {6, {"", "%增加魔力上限", 0}},
    {7, {"", "%增加魔力回复速度", 0}},
    {8, {"", "%增加体力回复速度", 0}},
    {9, {"增加幸运值", kPoint, 0}},
    {10, {kAdd, "点道具爆出率", 0}},
    {11, {"增加熟练度", "%", 0}},
    {12, {"杀死一个怪物获得", "点体力", 0}},
    {13, {"杀死一个怪物获得", "点魔力", 0}},
    {14, {"每次命中有机会偷取", "%体力", 0}},
    {15, {"每次命中有机会偷取", "%魔力", 0}},
    {16, {"反射", "%受到的攻击伤害给对方", 0}},
    {17, {"反射", "%受到的魔攻伤害给对方", 0}},
    {18, {"攻击时忽略对方", "点防御", 0}},
    {19, {"魔攻时忽略对方", "点魔御", 0}},
    {20, {"受攻击伤害减少", kPoint, 0}},
    {21, {"受魔攻伤害减少", kPoint, 0}},
    {22, {"", "%概率攻击时出现重击", 0}},
    {23, {"", "%概率魔攻时出现重击", 0}},
    {24, {"攻击时带有", "点毒属性持续伤害", 0}},
    {25, {"增加抗毒能力", kPoint, 0}},
    {26, {"攻击时带有", "点火属性持续伤害", 0}},
    {27, {"增加抗火能力", kPoint, 0}},
    {28, {"攻击时带有", "点电属性持续伤害", 0}},
    {29, {"增加抗电能力", kPoint, 0}},
    {30, {"攻击时带有", "点冰属性持续伤害", 0}},
    {31, {"增加抗冰能力", kPoint, 0}},
    {33, {"雷霆一击：攻击时", "概率出现击晕对方", 0}},
    {34, {"一刀两断：攻击时", "概率出现一击必杀", 0}},
    {35, {"真·雷霆一击：攻击时", "概率出现全屏震击", 0}},
    {36, {"+", "级冲撞技能", 0}},
    {37, {"+", "级无双技能", 0}},
    {38, {"+", "级震击技能", 0}},
    {39, {"+", "级火影技能", 0}},
    {40, {"+", "级风刃技能", 0}},
    {41, {"+", "级爆炸傀儡技能", 0}},
    {42, {"+", "级圣光技能", 0}},
    {43, {"+", "级祝福技能", 0}},
    {44, {"+", "级守护灵石技能", 0}},
    {45, {"+", "级星光技能", 0}},
    {46, {"+", "级如意火墙技能", 0}},
    {47, {"+", "级移行换影技能", 0}},
    {48, {"真·一刀两断：攻击时", "概率出现全屏秒杀", 0}},
    {50, {"增加最大物理攻击力", kPoint, 1}},
    {51, {"增加最小物理攻击力", kPoint, 1}},
    {52, {"增加最大魔法攻击力", kPoint, 1}},
    {53, {"增加最小魔法攻击力", kPoint, 1}},
    {54, {"增加最大物理防御力", kPoint, 1}},
    {55, {"增加最小物理防御力", kPoint, 1}},
    {56, {"增加最大魔法防御力", kPoint, 1}},
    {57, {"增加最小魔法防御力", kPoint, 1}},
    {58, {"增加命中率", kPoint, 0}},
    {59, {"增加闪避", kPoint, 0}},
    {60, {"", "%增加本装备持久力", 0}},
    {61, {"增加魔免", kPoint, 0}},
    {62, {"装备需要等级降低", "", 0}},
    {63, {"永不磨损", "", 2}},
    {64, {"", "%提升本装备攻击", 0}},
    {65, {"", "%提升本装备魔攻", 0}},
    {66, {"", "%提升本装备防御", 0}},
    {67, {"", "%提升本装备魔御", 0}},
    {68, {"增加生命上限", "", 0}},
    {69, {"增加魔法上限", "", 0}},
    {150, {"提升至", "%的战斗经验", 0}},
    {151, {"", "祝福时间", 0}},
    {152, {"战斗时怪物掉落物品概率增加", "%", 0}},
    {153, {"宠物孵化中，剩余时间", "", 2}},
    {154, {"", "", 0}},
};

// Spreads the sparse rows over a dense array, so that StatusNameTable can index by id instead of
// searching.
std::array<StatusName, kStatusNameCount> BuildTable() {
  std::array<StatusName, kStatusNameCount> table{};
  for (const AttrRow& row : kAttrRows) table[static_cast<std::size_t>(row.id)] = row.name;
  return table;
}

struct StdModeName {
  int kind;
  const char* name;
};

// Several kinds may share a name: 351, 401 and 451 all give "基本原料". The rows need no order,
// because FindKindName scans them from the start.
constexpr StdModeName kMaterials[] = {
    {202, "高级磨具"}, {210, "男衣磨具"}, {211, "女衣磨具"}, {220, "手套磨具"}, {222, "腰带磨具"},
    {223, "项链磨具"}, {230, "白外套磨具"}, {231, "白帽子磨具"}, {236, "食品磨具"}, {237, "戒指磨具"},
    {245, "武器磨具"}, {255, "中等佳肴"}, {256, "高等佳肴"}, {351, "基本原料"}, {401, "基本原料"},
    {451, "基本原料"}, {402, "中等原料"}, {452, "中等原料"}, {403, "高等成料"}, {453, "高等成料"},
    {406, "丝线"},     {407, "高级物料"}, {417, "高级物料"}, {426, "基本辅料"}, {427, "中等辅料"},
    {454, "骨料"},     {455, "高级晶体"},
};

constexpr StdModeName kSlots[] = {
    {10, "衣服栏"}, {11, "衣服栏"}, {13, "护身符栏"}, {18, "宝贝栏"}, {19, "宝贝栏"}, {26, "宝贝栏"},
    {27, "宝贝栏"}, {34, "宝贝栏"}, {36, "宝贝栏"}, {20, "手配栏"}, {25, "手配栏"}, {32, "手配栏"},
    {21, "武器栏"}, {37, "武器栏"}, {22, "腰饰栏"}, {23, "胸佩栏"}, {35, "胸佩栏"}, {24, "帽子栏"},
    {31, "帽子栏"}, {33, "帽子栏"}, {28, "外套栏"}, {29, "外套栏"}, {30, "外套栏"},
};

// Takes the array by reference so that N is deduced and one search serves both tables, whatever
// their lengths. The first matching row wins. A kind without a row gives null, which MaterialName
// and EquipSlotName pass on, so their callers must test the result before using it as text.
template <std::size_t N>
const char* FindKindName(const StdModeName (&table)[N], int kind) {
  for (const StdModeName& row : table)
    if (row.kind == kind) return row.name;
  return nullptr;
}

}  // namespace

const StatusName& StatusNameTable(int id) {
  // Built once, on the first call, and kept until the program ends, so the returned references
  // stay valid.
  static const std::array<StatusName, kStatusNameCount> table = BuildTable();
  static const StatusName none{};
  // Ids outside the table share one empty entry. The test for a negative id has to guard the cast,
  // which would turn -1 into a huge index.
  return id >= 0 && id < kStatusNameCount ? table[static_cast<std::size_t>(id)] : none;
}

const char* MaterialName(int stdMode) { return FindKindName(kMaterials, stdMode); }

const char* EquipSlotName(int stdMode) { return FindKindName(kSlots, stdMode); }

const char* JobName(int need) {
  // A need of 12 leaves 1 and gives "猎奇士"; 21 leaves 10 and gives "初心者". A negative need has no
  // positive remainder and gives the empty string, not null.
  switch (need % 11) {
    case 1:
      return "猎奇士";
    case 2:
      return "幻灵师";
    case 10:
      return "初心者";
    default:
      return "";
  }
}

const char* SexWord(int sexKind) { return sexKind == 1 ? "男" : sexKind == 2 ? "女" : ""; }

int GarmentSexKind(int stdMode) {
  if (stdMode == 10 || stdMode == 28) return 1;
  if (stdMode == 11 || stdMode == 29) return 2;
  return 0;
}

int GoodsSex(const GoodWire& wire) {
  // A record of another kind ends here before its StdMode is read, so a StdMode of 24 does not
  // make it male.
  if (wire.kind != 0) return 0;
  if (wire.StdMode == 24) return 1;
  if (wire.StdMode == 33) return 2;
  return wire.Sex;
}

std::string FixedText(const char* bytes, std::size_t width) {
  // The width is tested before the byte is read, so a text that fills its field without a
  // terminator is not read past the end. With a width of 4 and four non-zero bytes, n ends at 4
  // and GbkFitLength then settles whether the last byte can stay.
  std::size_t n = 0;
  while (n < width && bytes[n] != '\0') ++n;
  return std::string(bytes, GbkFitLength(std::string_view(bytes, n), n));
}
