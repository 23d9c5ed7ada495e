// The item description: title, name lines, head lines, the tip table's or the built-in kind
// lines, stat lines with the extra attributes, requirements and closing lines.
#include <cstdio>
#include <ctime>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "gamedata/TipsMgr.h"
#include "gamedata/XmlSimItemMgr.h"
#include "housing/FurUpgrade.h"
#include "items/CtrlTip.h"
#include "items/CtrlTipItem.h"
#include "items/CtrlTipTables.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

using namespace tipitem;

namespace tipitem {

// Fields are read by byte offset from the record, and the width bounds the read because a full
// field need not end in a zero.
std::string Text(const CGoodRecord& r, std::size_t off, std::size_t width) {
  return FixedText(reinterpret_cast<const char*>(Bytes(r) + off), width);
}

// The requirement checks compare against this copy. Without own data the defaults of Player are
// returned, so the callers need no null test.
Player OwnPlayer() {
  Player player;
  if (g_pSelfData == nullptr) return player;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  player.level = record.level;
  player.job = record.classId;
  player.sex = record.sex;
  player.arenaJob = record.arenaJob;
  player.bindingLines = (record.state & 8) != 0;
  return player;
}

// Formats in local time and returns an empty text when the conversion fails, which callers must
// test. The break inside the result is meant for AddLinesOf, which turns it into two lines.
std::string FormatDate(DWORD seconds, bool withMinutes) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  if (withMinutes)
    return Fmt("%4d年%02d月%02d日\n%02d时%02d分%02d秒", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               local.tm_hour, local.tm_min, local.tm_sec);
  return Fmt("%4d年%02d月%02d日\n%02d时左右消失", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour);
}

DWORD Blue() { return GetPaletteColor(CCtrlTip::kBluePalette); }

}  // namespace tipitem

namespace {

constexpr const char* kRidingLines[] = {"骑乘宠物可以通过长乐城NPC", "可可尔多（574 493）处",
                                        "进行宠物蛋的进化和特殊技能的学习。", "当它达到15级并完成进化",
                                        "人物穿齐全套骑乘套装", "即可感受骑宠的独特魅力"};
constexpr int kGiftSuffixBytes = 4;
constexpr int kAttrPairs = 10;

bool EndsWithGift(const std::string& name) {
  static const std::string gift = "(赠)";
  if (name.size() < gift.size() || name.compare(name.size() - gift.size(), gift.size(), gift) != 0) return false;
  const std::size_t start = name.size() - kGiftSuffixBytes;
  // The suffix is 4 bytes in GBK: two brackets and one double-byte character. The match counts
  // only if it begins on a character boundary, not in the middle of a double-byte character.
  return GbkFitLength(name, start) == start;
}

bool IsOneOf(int value, std::initializer_list<int> values) {
  for (const int v : values)
    if (v == value) return true;
  return false;
}

}  // namespace

// A timed attribute outranks a permanent one. The answer rests on the layout bits, so AddAttrLines
// must have run with emit false for both rows before this is asked.
DWORD CCtrlTip::TimedOrBlue(int attribute) const {
  if (HasLayoutBit(1, attribute)) return kTimedGreen;
  if (HasLayoutBit(0, attribute)) return Blue();
  return kWhite;
}

std::string CCtrlTip::Timer() const {
  // Adding 59 rounds up to the next full minute, so that time still running never shows as 0:00. 1
  // second gives 0:01, 3600 give 1:00 and 3601 give 1:01.
  const unsigned s = m_wTimedSeconds + 59u;
  return Fmt(" %u:%02u", s / 3600, s / 60 % 60);
}

// Runs twice per row. With emit false it only records which attributes are present, so the stat
// lines can pick their colours; with emit true it writes the attribute lines. Row 0 is the ten
// permanent pairs, row 1 the single timed pair.
void CCtrlTip::AddAttrLines(const CGoodRecord& record, int row, bool emit) {
  TRACE_SCOPE("CCtrlTip::AddAttrLines");
  if (Kind(record) > 48) return;
  const int pairs = row == 0 ? kAttrPairs : 1;
  const std::size_t base = row == 0 ? static_cast<std::size_t>(kAttrs) : static_cast<std::size_t>(kTimedId);
  for (int i = 0; i < pairs; ++i) {
    // Id and value lie side by side: pair 3 has its id at base + 6 and its value at base + 7. An
    // id of 0 marks an empty pair, and ids outside the wording table are skipped.
    const int id = B(record, base + 2 * static_cast<std::size_t>(i));
    const int value = B(record, base + 2 * static_cast<std::size_t>(i) + 1);
    if (id == 0 || id >= kStatusNameCount) continue;
    if (!emit) {
      SetLayoutBit(row, id);
      // Ids 36 to 47 are remembered with their value because AddClosingLines names gem levels from
      // it. If several are present, the last one read wins.
      if (id >= 36 && id <= 47) {
        m_nSkillAttr = id;
        m_bySkillAttrLevel = static_cast<BYTE>(value);
      }
      continue;
    }
    const StatusName& name = StatusNameTable(id);
    // An attribute with flag 1 gets no line of its own, but its layout bit is already set and
    // still colours the stat lines.
    if (name.prefix == nullptr || name.suffix == nullptr || (name.flags & 1) != 0) continue;
    DWORD colour = row == 0 ? Blue() : kTimedGreen;
    std::string line;
    if ((name.flags & 2) != 0) {
      line = name.prefix;
    } else if (IsOneOf(id, {33, 34, 35, 48})) {
      const int required = id == 33 ? 20 : id == 34 ? 40 : id == 35 ? 60 : 80;
      // The byte at kTimedId is compared as a level here: 45 opens id 34, which needs 40, but not
      // id 35, which needs 60. The attribute and its level requirement become two lines of the
      // same colour.
      const bool open = B(record, kTimedId) >= required;
      if (!open) colour = kRed;
      AddText(Fmt("%s一定%s %s", name.prefix, name.suffix, open ? "[已开启]" : "[未激活]").c_str(), colour, 1, 0);
      line = Fmt("需要魔水晶等级：%d", required);
    } else if (id == 68 || id == 69) {
      // The stored value is in tens: 5 is shown as 50.
      line = Fmt("%s%d%s", name.prefix, value * 10, name.suffix);
      colour = kGreen;
    } else {
      line = Fmt("%s%d%s", name.prefix, value, name.suffix);
    }
    if (row == 1) line += Timer();
    AddText(line.c_str(), colour, 1, 0);
  }
}

// Writes the lines that name the item and counts them in state.titleLines. AddRequirements later
// paints that many lines from the top red when the item cannot be used, so nothing may be added
// before them.
void CCtrlTip::AddTitleAndNames(const CGoodRecord& record, InfoState& state) {
  const bool goods = record.IsGoods();
  const int kind = Kind(record);
  const std::string name = Text(record, kName, kGoodTextBytes);
  if (kind == 13) {
    const int shape = GoodShape(record);
    // Shapes 5 to 10 show the bare name; the others put a level in front, read from the same byte
    // that is the timed attribute's id for other kinds.
    const std::string title = shape >= 5 && shape <= 10 ? name : Fmt("%d级%s", B(record, kTimedId), name.c_str());
    AddText(title.c_str(), kYellow, 1, 0);
    state.titleLines = GetLineCount();
  } else {
    state.gift = EndsWithGift(name);
    // Quality is passed on only for goods below kind 48 other than 28 and 29; the rest are named
    // as quality 0.
    const BYTE quality = goods && kind < 48 && kind != 28 && kind != 29 ? B(record, kQuality) : 0;
    const BYTE variant = kind == 209 || kind == 274 ? B(record, kVariant) : 0;
    // The name flags start empty: the item flags' binding bit would read as "not identified".
    state.nameFlags = 0;
    const char* shown = FormatGoodName(name.c_str(), quality, &state.nameFlags, variant, static_cast<WORD>(kind));
    if (shown != nullptr && *shown != '\0') {
      std::string title = shown;
      if (goods && B(record, kPlus) != 0) title = Fmt("%s +%d", shown, B(record, kPlus));
      AddText(title.c_str(), GetPaletteColor(record.GetNameColor()), 1, 0);
      state.titleLines = 1;
    }
  }
  if (!goods) return;
  const DWORD nameColour = GetPaletteColor(record.GetNameColor());
  const std::string text1 = Text(record, kText1, kGoodTextBytes);
  const std::string text2 = Text(record, kText2, kGoodTextBytes);
  if (kind == 250) {
    AddText(text2.c_str(), kWhite, 1, 0);
    if (text2 == "小恐龙豆豆" || text2 == "小恐龙胖丁" || text2 == "天狼星" || text2 == "仙女座")
      for (const char* line : kRidingLines) AddText(line, kOrange, 1, 0);
    // Returning here keeps these lines out of titleLines, so they hold their colours when the
    // title turns red.
    return;
  }
  if (!text2.empty() && !(kind == 161 && GoodShape(record) == 13)) {
    AddText(text2.c_str(), nameColour, 1, 0);
    ++state.titleLines;
  }
  if (!text1.empty()) {
    // Kind 51 words its first text as what the item goes with, in white instead of the name
    // colour. It still counts as a title line and can turn red.
    if (kind == 51) {
      AddText(Fmt("%s配", text1.c_str()).c_str(), kWhite, 1, 0);
    } else {
      AddText(text1.c_str(), nameColour, 1, 0);
    }
    ++state.titleLines;
  }
}

void CCtrlTip::AddHeadLines(const CGoodRecord& record) {
  const int kind = Kind(record);
  const bool goods = record.IsGoods();
  if (goods && (kind == 28 || kind == 29)) {
    const BYTE flags = B(record, kItemFlags);
    const WORD gem = W(record, kGem);
    // Flag 2 means the garment has a hole and kGem holds the template index of the gem in it. The
    // hole is tested first, so a gem index without the flag is not shown.
    if ((flags & 2) == 0) {
      AddText("服饰未打孔未镶嵌", kGreen, 1, 0);
      AddText("右键点击服饰选择“打孔”，可为服饰打孔", kGreen, 1, 0);
      AddText("打孔后可镶嵌1颗物防石或魔防石或HP宝石或MP宝石", kWhite, 1, 0);
    } else if (gem != 0) {
      AddText("服饰已打孔已镶嵌", kGreen, 1, 0);
      const CXmlSimItem* item = g_XmlSimItemMgr.FindItem(gem);
      // Without a template record or a name this line is left out, while the lines around it still
      // appear.
      if (item != nullptr && !item->m_name.empty()) AddText(Fmt("镶嵌%s", item->m_name.c_str()).c_str(), kGreen, 1, 0);
      AddText("本服饰不可再次镶嵌宝石", kWhite, 1, 0);
    } else {
      AddText("服饰已打孔未镶嵌", kGreen, 1, 0);
      AddText("右键点击服饰选择“镶嵌”，可为服饰镶嵌宝石", kGreen, 1, 0);
      AddText("服饰镶嵌宝石后，具有宝石数值。宝石星级越高，数值越高", kWhite, 1, 0);
    }
  }
  if (kind == 350) {
    AddText("右键点击宝石选择“镶嵌”，可为装饰性服饰镶嵌宝石", kGreen, 1, 0);
    AddText("操作说明：镶嵌于已打孔的装饰性服饰，镶嵌后不可拆除", kWhite, 1, 0);
    AddText(Fmt("镶嵌后，人物装备等级：%d级", B(record, kNeedLevel)).c_str(), kWhite, 1, 0);
  }
  if (kind == 202 && GoodShape(record) == 7) AddText("右键点击金刚锥选择“打孔”，可为装饰性服饰打孔", kGreen, 1, 0);
  // No test is needed for kinds without a material: AddText ignores a null or empty text.
  AddText(MaterialName(kind), kWhite, 1, 0);
  if (kind == 501) AddText("火焰工房的门票", kWhite, 1, 0);
  if (kind > 350 && B(record, kVariant) != 0) AddText(Fmt("物料等级:%d", B(record, kVariant)).c_str(), kWhite, 1, 0);
}

// Picks the colour of a stat line from the attributes that raise it. Sets 0 to 3 are attack, magic
// attack, defence and magic defence; the zeros only pad the table.
DWORD CCtrlTip::RaisedColour(int attrSet, int kind) const {
  static constexpr int kRaising[4][5] = {
      {50, 51, 64, 0, 0}, {52, 53, 65, 0, 0}, {54, 55, 66, 0, 0}, {56, 57, 67, 68, 69}};
  bool timed = false;
  bool permanent = false;
  for (const int id : kRaising[attrSet]) {
    if (id == 0) continue;
    timed = timed || HasLayoutBit(1, id);
    permanent = permanent || HasLayoutBit(0, id);
  }
  if (timed) return kTimedGreen;
  // The two attack sets look only at their own ids. The two defence sets share one list, so a
  // permanent id 56 colours the defence line as well as the magic defence line.
  if (attrSet < 2) return permanent ? Blue() : kWhite;
  for (const int id : {54, 55, 56, 57, 68, 69})
    if (HasLayoutBit(0, id)) return kind == 28 || kind == 29 ? kGreen : Blue();
  return kWhite;
}

void CCtrlTip::AddStatLines(const CGoodRecord& record) {
  TRACE_SCOPE("CCtrlTip::AddStatLines");
  // Both silent passes must come before any stat line, since the colours below depend on
  // attributes of both rows. Without them every value would be drawn white.
  AddAttrLines(record, 0, false);
  AddAttrLines(record, 1, false);
  if (!record.IsGoods()) {
    AddPetLines(record);
    return;
  }
  const int kind = Kind(record);
  // Durability.
  if (kind == 253) {
    // Kind 253 uses the durability field unscaled, as seconds or, for shape 9, as points of
    // effect. Other kinds go through AddDuraLine, which divides by 100.
    AddText((GoodShape(record) == 9 ? Fmt("药力效果%d点", W(record, kDura)) : Fmt("持续时间%d秒", W(record, kDura))).c_str(),
            kWhite, 1, 0);
  } else if (AddDuraLine(record) && kind >= 200 && kind <= 245) {
    AddText("持久最高可叠加至600", kWhite, 1, 0);
  }
  // Stars.
  if (kind == 28 || kind == 29) {
    bool starred = false;
    for (const int id : {54, 55, 56, 57, 68, 69}) starred = starred || HasLayoutBit(0, id);
    // The gem is looked up only when a permanent defence attribute shows that it has an effect.
    // The stars then follow from the word for single or double in its name; any other name gives
    // none.
    const CXmlSimItem* gem = starred ? g_XmlSimItemMgr.FindItem(W(record, kGem)) : nullptr;
    if (gem != nullptr && GbkContains(gem->m_name, "单")) {
      AddText("☆", kGreen, 1, 0);
    } else if (gem != nullptr && GbkContains(gem->m_name, "双")) {
      AddText("☆☆", kGreen, 1, 0);
    }
  } else if (kind == 350 && (B(record, kGemStars) == 1 || B(record, kGemStars) == 2)) {
    AddText(B(record, kGemStars) == 1 ? "☆" : "☆☆", kGreen, 1, 0);
  }
  // Restore lines.
  const int hp = W(record, kRestoreHP);
  const int mp = W(record, kRestoreMP);
  // Kind 253 reads the two restore fields as increases of the upper limits, one line each. For
  // other kinds two non-zero values share a line.
  if (kind == 253) {
    if (hp != 0) AddText(Fmt("单人体力上限+%d", hp).c_str(), kWhite, 1, 0);
    if (mp != 0) AddText(Fmt("单人魔法上限+%d", mp).c_str(), kWhite, 1, 0);
  } else if (hp != 0 && mp != 0) {
    AddText(Fmt("迅速恢复HP%d点、MP%d点", hp, mp).c_str(), kWhite, 1, 0);
  } else if (hp != 0) {
    AddText(Fmt("恢复HP%d点", hp).c_str(), kWhite, 1, 0);
  } else if (mp != 0) {
    AddText(Fmt("恢复MP%d点", mp).c_str(), kWhite, 1, 0);
  }
  const bool petFood = kind == 255 || kind == 256;
  // Writes one bound of a kind 253 item, leaving out a value of 0 and colouring by the attribute
  // that raises it.
  auto single = [&](const char* format, int value, int attribute) {
    if (value != 0) AddText(Fmt(format, value).c_str(), TimedOrBlue(attribute), 1, 0);
  };
  auto range = [&](const std::string& text, int attrSet) {
    const DWORD colour = RaisedColour(attrSet, kind);
    // The colour doubles as the sign of a timed raise, so the remaining time is appended only for
    // kTimedGreen. The green of kinds 28 and 29 is a different value and gets no timer.
    AddText((colour == kTimedGreen ? text + Timer() : text).c_str(), colour, 1, 0);
  };
  const int dc1 = W(record, kDC1), dc2 = W(record, kDC2), mc1 = W(record, kMC1), mc2 = W(record, kMC2);
  const int ac1 = W(record, kAC1), ac2 = W(record, kAC2), mac1 = W(record, kMAC1), mac2 = W(record, kMAC2);
  // Attack.
  if (kind == 301) {
    AddText(Fmt("恢复宠物活力%d点", dc1).c_str(), kWhite, 1, 0);
  } else if (dc1 != 0 || dc2 != 0) {
    if (petFood) {
      if (dc1 != 0) AddText(Fmt("恢复宠物活力%d点", dc1).c_str(), kWhite, 1, 0);
    } else if (kind == 253) {
      single("单人物理攻击下限+%d", dc1, 51);
      single("单人物理攻击上限+%d", dc2, 50);
    } else {
      range(Fmt("攻击%d-%d", dc1, dc2), 0);
    }
  }
  // Defence.
  if (ac1 != 0 || ac2 != 0) {
    if (petFood) {
      if (ac1 != 0) AddText(Fmt("恢复HP%d点", ac1).c_str(), kWhite, 1, 0);
    } else if (kind == 253) {
      single("单人物理防御下限+%d", ac1, 55);
      single("单人物理防御上限+%d", ac2, 54);
    } else if (kind == 350) {
      // For a gem the shape tells which stat the defence fields hold: shape 3 with a first value
      // of 50 reads "HP:50".
      const int shape = GoodShape(record);
      if (shape == 1) range(Fmt("防御:%d-%d", ac1, ac2), 2);
      if (shape == 2) range(Fmt("魔御:%d-%d", ac1, ac2), 2);
      if (shape == 3) range(Fmt("HP:%d", ac1), 2);
      if (shape == 4) range(Fmt("MP:%d", ac1), 2);
    } else {
      range(Fmt("防御%d-%d", ac1, ac2), 2);
    }
  }
  // Magic attack.
  if (mc1 != 0 || mc2 != 0) {
    if (kind == 253) {
      single("单人魔法攻击下限+%d", mc1, 53);
      single("单人魔法攻击上限+%d", mc2, 52);
    } else {
      range(Fmt("魔攻%d-%d", mc1, mc2), 1);
    }
  }
  // Magic defence.
  if (mac1 != 0 || mac2 != 0) {
    if (petFood) {
      if (mac1 != 0) AddText(Fmt("恢复MP%d点", mac1).c_str(), kWhite, 1, 0);
    } else if (kind == 253) {
      single("单人魔法防御下限+%d", mac1, 57);
      single("单人魔法防御上限+%d", mac2, 56);
    } else {
      range(Fmt("魔御%d-%d", mac1, mac2), 3);
    }
  }
  // The second pass writes the attribute lines, placed after the stats they may have coloured.
  AddAttrLines(record, 0, true);
  AddAttrLines(record, 1, true);
  AddLeafLine(record);
}

// Durability is stored in hundredths and rounded to the nearest whole: 1240 of 3000 reads 12/30,
// and 1250 reads 13/30. The result tells the caller whether a line was written.
bool CCtrlTip::AddDuraLine(const CGoodRecord& record) {
  const int max = (W(record, kDuraMax) + 50) / 100;
  const int looks = W(record, kLooks);
  // A maximum below 50 rounds to 0 and shows nothing. An item with durability 0 shows nothing
  // either, apart from the two looks named here.
  if (max == 0 || (W(record, kDura) == 0 && looks != 36007 && looks != 36008)) return false;
  const DWORD colour = HasLayoutBit(1, 60) || HasLayoutBit(1, 63)   ? kTimedGreen
                       : HasLayoutBit(0, 60) || HasLayoutBit(0, 63) ? Blue()
                                                                    : kWhite;
  AddText(Fmt("持久力%d/%d", (W(record, kDura) + 50) / 100, max).c_str(), colour, 1, 0);
  return true;
}

void CCtrlTip::AddPetLines(const CGoodRecord& record) {
  const int hatch = W(record, kPetHatch);
  // Below 100 percent the egg has not hatched, so only its progress is shown and the pet fields
  // after it are not read.
  if (hatch < 100) {
    AddText(Fmt("孵化度%d%%", hatch).c_str(), kWhite, 1, 0);
    return;
  }
  AddText(Text(record, kPetName, kGoodTextBytes).c_str(), kWhite, 1, 0);
  AddText(Fmt("等级:%d", W(record, kPetLevel)).c_str(), kWhite, 1, 0);
  AddText(Fmt("体力值:%d", B(record, kPetStamina)).c_str(), kWhite, 1, 0);
  AddText(Fmt("魅力值:%d", B(record, kPetCharm)).c_str(), kWhite, 1, 0);
  AddText(Fmt("智力值:%d", B(record, kPetIntelligence)).c_str(), kWhite, 1, 0);
  AddText(Fmt("活力值:%d/%d", B(record, kPetVigour), B(record, kPetVigourMax)).c_str(), kWhite, 1, 0);
  const std::string kindName = Text(record, kPetKindName, kPetKindNameBytes);
  if (!kindName.empty()) AddText(Fmt("宠物类型:%s", kindName.c_str()).c_str(), kWhite, 1, 0);
  if (W(record, kGrowth) != 0) AddText(Fmt("成长度:%d", W(record, kGrowth)).c_str(), kWhite, 1, 0);
  if (IsOneOf(W(record, kPetForm), {25, 26, 36, 37}))
    for (const char* line : kRidingLines) AddText(line, kOrange, 1, 0);
  // State bit 4 marks a pet with an expiry date. The date holds a break, so it goes through
  // AddLinesOf and becomes two lines.
  if ((B(record, kPetState) & 4) != 0) {
    const std::string date = FormatDate(D(record, kPetExpiry), false);
    if (!date.empty()) AddLinesOf(date, kWhite);
  }
}

void CCtrlTip::AddLeafLine(const CGoodRecord& record) {
  struct Leaf {
    int kind;
    const char* name;
    const char* text;
  };
  static constexpr Leaf kLeaves[] = {
      {252, "真迷叶", "脱离迷宫，随机逃到地上的叶子"},
      {252, "幻迷叶", "在当前地图中随机跳转的叶子"},
      {252, "风归迷叶", "瞬间回到最近城镇的叶子"},
      {252, "风叶书", "瞬间回到最大行会城堡的叶子书"},
      {254, "元叶书", "一定时间增加多个角色物理攻击的叶子书"},
      {254, "魔叶书", "一定时间增加多个角色魔法攻击的叶子书"},
      {254, "羽叶书", "一定时间增加多个角色攻击速度的叶子书"},
      {254, "体叶书", "一定时间增加多个角色体力上限的叶子书"},
      {254, "灵叶书", "一定时间增加多个角色魔法值上限的叶子书"},
      {254, "灵御书", "一定时间增加多个角色魔法防御值上限的叶子书"},
      {254, "体御书", "一定时间增加多个角色物理防御值上限的叶子书"},
      {254, "金叶书", "一定时间增加多个角色物理和魔法防御值上限的叶子书"},
      {254, "咒叶书", "一定时间削弱多个角色防御力的叶子书"},
  };
  const std::string name = Text(record, kName, kGoodTextBytes);
  for (const Leaf& leaf : kLeaves)
    if (leaf.kind == Kind(record) && name == leaf.name) AddText(leaf.text, kWhite, 1, 0);
}

// The value of from says where to enter. kStats and kRequirements begin with the level, kSexLine
// skips level and job, and any other value begins with the job. state.canUse only ever goes from
// true to false, so one failed check also reddens the job and sex lines after it.
void CCtrlTip::AddRequirements(const CGoodRecord& record, InfoState& state, int from) {
  TRACE_SCOPE("CCtrlTip::AddRequirements");
  const bool goods = record.IsGoods();
  const int kind = Kind(record);
  const Player& player = state.player;
  if (from == kStats || from == kRequirements) {
    if (goods && (kind < 501 || kind > 550)) {
      const int need = B(record, kNeedLevel);
      // Kind 350 is left out because AddHeadLines has already stated its level.
      if (need != 0 && kind != 350) {
        DWORD colour = TimedOrBlue(62);
        if (player.level < need) {
          colour = kRed;
          state.canUse = false;
        }
        AddText(Fmt("需要等级:%d", need).c_str(), colour, 1, 0);
      }
    } else if (goods) {
      // Kinds 501 to 550 carry a level range in these two bytes, both ends included: with 10 and
      // 20, level 20 may enter and level 21 may not.
      const int low = B(record, kVariant);
      const int high = B(record, kNeedLevel);
      const bool inside = player.level >= low && player.level <= high;
      if (!inside) state.canUse = false;
      AddText(Fmt("要求从%d级到%d级", low, high).c_str(), inside ? kWhite : kRed, 1, 0);
    }
  }
  if (from != kSexLine) {
    const int sexKind = GarmentSexKind(kind);
    const int job = goods ? B(record, kNeed) : 0;
    const int arenaJob = goods ? B(record, kPkNeed) : 0;
    if (job != 0 || sexKind != 0 || arenaJob != 0) {
      const char* jobName = "";
      // An arena job replaces the ordinary one in both the check and the wording. It is compared
      // directly, while ordinary jobs are stored one higher than the player's: a need of 2 fits
      // job 1.
      if (arenaJob != 0) {
        jobName = CPKMgr::GetJobName(arenaJob);
        if (player.arenaJob != arenaJob) state.canUse = false;
      } else if (job != 0) {
        // A job requirement of 0 lets every job wear the garment.
        jobName = JobName(job);
        if (player.job + 1 != job) state.canUse = false;
      }
      DWORD colour = state.canUse ? kWhite : kRed;
      // Sex kinds count from 1 and the player's sex from 0; a sex kind of 0 fits both.
      if (sexKind != 0 && sexKind != player.sex + 1) {
        colour = kRed;
        state.canUse = false;
      }
      AddText(Fmt("适用职业:%s%s", SexWord(sexKind), jobName != nullptr ? jobName : "").c_str(), colour, 1, 0);
    }
  }
  const int sex = GoodsSex(record.Wire());
  if (sex != 0) {
    DWORD colour = state.canUse ? kWhite : kRed;
    if (sex != player.sex + 1) {
      colour = kRed;
      state.canUse = false;
    }
    AddText(sex == 1 ? "男孩饰用" : "女孩饰用", colour, 1, 0);
  }
  if (goods && B(record, kBlessing) != 0 && kind != 28 && kind != 29)
    AddText(Fmt("加持度：%d%%", B(record, kBlessing)).c_str(), kYellow, 1, 0);
  if (const char* slot = EquipSlotName(kind); slot != nullptr) AddText(Fmt("装备:%s", slot).c_str(), kWhite, 1, 0);
  // Done last, when every check has had its say. The count is also held against the lines present,
  // so it cannot run past the list.
  if (!state.canUse)
    for (int i = 0; i < state.titleLines && i < GetLineCount(); ++i) m_lines[static_cast<std::size_t>(i)].colour = kRed;
}

void CCtrlTip::AddClosingLines(const CGoodRecord& record, const InfoState& state) {
  TRACE_SCOPE("CCtrlTip::AddClosingLines");
  const bool goods = record.IsGoods();
  const int kind = Kind(record);
  const BYTE flags = B(record, kItemFlags);
  const int tipFlags = g_TipsMgr.GetTipsFlag(&record);
  // Binding notes appear only when the own character's state has bit 8 set, which OwnPlayer stores
  // as bindingLines.
  if (state.player.bindingLines) {
    if (goods && IsOneOf(kind, {24, 28, 29, 33, 34, 35, 36, 37, 51}) && (flags & 1) != 0)
      AddText("已与角色绑定，不可交易", kWhite, 1, 0);
    if (goods && kind == 48 && (flags & 1) != 0) AddText("已与宠物绑定", kWhite, 1, 0);
    if (!goods && kind == 250 && B(record, kPetState) == 1) AddText("宠物正在孵化中", kWhite, 1, 0);
  }
  // Kinds 28 and 29 are left out because AddHeadLines describes their hole.
  if (goods && (flags & 2) != 0 && kind != 28 && kind != 29) {
    const int level = m_bySkillAttrLevel;
    if ((flags & 4) == 0) {
      AddText("有孔，可镶嵌1级职业宝石", kWhite, 1, 0);
    } else if ((flags & 8) == 0) {
      // The level is the one AddAttrLines stored for ids 36 to 47. At level 2 the item takes gems
      // of level 2 or 3; once flag 8 is set, only level 2 is offered.
      AddText(Fmt("有孔，可镶嵌%d级职业宝石和%d级职业宝石", level, level + 1).c_str(), kWhite, 1, 0);
    } else {
      AddText(Fmt("有孔，可镶嵌%d级职业宝石", level).c_str(), kWhite, 1, 0);
    }
    AddText("镶嵌方式：将宝石拖动到放在包裹中的打好孔的装备上，并点击鼠标左键", kOrange, 1, 0);
    AddText("镶嵌宝石后的装备只能被附加上的主动竞技技能对应的竞技职业使用。", kOrange, 1, 0);
  }
  if (goods && (flags & 16) != 0) {
    AddText("被诅咒状态，装备基础效能降低一半", kWhite, 1, 0);
    AddText("只有使用净化宝石才能恢复。", kWhite, 1, 0);
  }
  if (goods && (W(record, kLimitFlags) & 64) != 0 && (tipFlags & 4) == 0) {
    const int days = B(record, kLimitDays);
    // Two days or more are given in days, a single day as 24 hours. Tip flag 4 suppresses the
    // line.
    AddText((days > 1 ? Fmt("该道具将在产生后%d天后自动消失", days) : Fmt("该道具将在产生后%d小时后自动消失", days * 24)).c_str(),
            kWhite, 1, 0);
  }
  if (goods && (flags & 128) != 0) {
    AddText("不可交易", kWhite, 1, 0);
    AddText("不可丢弃", kWhite, 1, 0);
  }
  if (state.gift) {
    AddText("此道具为免费赠品", kGreen, 1, 0);
    AddText("您可通过商城购买同类道具", kGreen, 1, 0);
    AddText("体验精彩晴岚生活", kGreen, 1, 0);
  }
  // This bit comes from FormatGoodName. The same bit in the item flags means bound, so the two
  // must not be mixed up.
  if ((state.nameFlags & 1) != 0) {
    AddText("可找长乐城鉴定师", kRed, 1, 0);
    AddText("托齐(580,521)免费鉴定", kRed, 1, 0);
  }
  if (goods && B(record, kSetKind) == 1) AddText("集齐全套天使套装(5件)后，将激发飞行效果", kWhite, 1, 0);
  if (goods && B(record, kSetKind) == 2) AddText("集齐全套恶魔套装(5件)后，将激发幻影效果", kWhite, 1, 0);
  const int looks = W(record, kLooks);
  if (looks == 15123 || looks == 15124) {
    AddText("用于攻击活动指定怪物的特殊武器", kWhite, 1, 0);
    AddText("每次攻击消耗1点持久", kWhite, 1, 0);
  } else if (looks == 15101 || looks == 15102) {
    AddText("装备小金锤后即可打破聚宝箱", kWhite, 1, 0);
    AddText("并有极大概率获得其中的宝贝", kWhite, 1, 0);
    AddText("每点点券可购买一把持久为2的小金锤", kWhite, 1, 0);
    AddText("每次攻击消耗1点持久", kWhite, 1, 0);
  }
  const int shape = GoodShape(record);
  if ((kind == 21 && shape == 4) || (kind == 10 && shape >= 18 && shape <= 44) ||
      (kind == 11 && shape >= 19 && shape <= 45) || (kind == 31 && shape == 4))
    AddText("该物品可到长乐城NPC克丽丝（坐标：500 458）处打孔，镶嵌职业宝石", kWhite, 1, 0);
  AddText("（注：包裹中物品单击右键可选择进行拆分、销毁等操作）", kWhite, 1, 0);
  if (!goods && (W(record, kPetFlags) & 1) != 0) AddText("该宠物已与其他玩家绑定“花园财富银行”功能", kRed, 1, 0);
  if (kind == CGoodRecord::kFurnitureStdMode) AddFurnitureLines(record);
  AddPriceLines(record);
}

// An unappraised piece gets the hint and an appraised one nothing. Otherwise each element's name
// is repeated as often as its level: levels 2, 0, 1, 0, 0 print the first name twice and the third
// once. If all are 0, the word for none is printed.
void CCtrlTip::AddFengShui(bool appraised, bool unappraised, const int levels[5]) {
  if (unappraised) {
    AddText("未鉴定的家具，可在水晶球处鉴定", kGreen, 1, 0);
    return;
  }
  if (appraised) return;
  std::string elements;
  for (int element = 0; element < 5; ++element)
    for (int n = 0; n < levels[element]; ++n) elements += GetElementName(element);
  AddText(Fmt("风水属性: %s", elements.empty() ? "无" : elements.c_str()).c_str(), kGreen, 1, 0);
}

void CCtrlTip::AddFurnitureLines(const CGoodRecord& record) {
  const int tipFlags = g_TipsMgr.GetTipsFlag(&record);
  const WORD furnitureFlags = W(record, kFurnitureFlags);
  // For furniture this field holds the appraisal. Above 100 is the same limit as the 101 that
  // DumpDoodad tests for a placed piece.
  const bool appraised = W(record, kAC2) > 100;
  if ((tipFlags & 1) == 0) DumpSecondHandTips(furnitureFlags);
  if ((tipFlags & 2) == 0) {
    int levels[5];
    for (int element = 0; element < 5; ++element) levels[element] = record.GetFengShui(element);
    AddFengShui(appraised, (furnitureFlags & 2) != 0 && !appraised, levels);
  }
  if (record.IsGoods() && W(record, kGrowth) != 0) AddText(Fmt("当前成长度%3.2f%%", record.GetGrowth()).c_str(), kWhite, 1, 0);
  if (IsUpgradableFurniture(&record)) AddText("鉴定后的家具可在小屋内双击后让邻居小老鼠帮你改造", kWhite, 1, 0);
}

// The money type chooses the wording, with 0 and 1 sharing the plain one. A type not listed shows
// no price, but the stock and consignment lines still follow.
void CCtrlTip::AddPriceLines(const CGoodRecord& record) {
  const DWORD price = D(record, kPrice);
  if (price != 0) {
    switch (B(record, kMoneyType)) {
      case 0:
      case 1:
        AddText(Fmt("价格: %u", price).c_str(), kWhite, 1, 0);
        break;
      case 2: {
        const char* currency = GetMoneyTypeName(2);
        AddText(Fmt("%s价格: %u", currency != nullptr ? currency : "", price).c_str(), kWhite, 1, 0);
        break;
      }
      case 4:
        AddText(Fmt("声望价格: %u", price).c_str(), kWhite, 1, 0);
        break;
      case 8:
        AddText(Fmt("兑奖券数量: %u", price).c_str(), kWhite, 1, 0);
        break;
      case 16:
        AddText(Fmt("积分数量: %u", price).c_str(), kWhite, 1, 0);
        break;
      default:
        break;
    }
  }
  // Records that are not goods may show a price but have no stock or consignment fields to read.
  if (!record.IsGoods()) return;
  if (W(record, kCount) != 0) AddText(Fmt("库存: %d", W(record, kCount)).c_str(), kWhite, 1, 0);
  const DWORD consign = D(record, kConsign);
  // Consigned wins over waiting when both bits are set.
  if ((consign & 2) != 0) {
    AddText("寄售中", kWhite, 1, 0);
  } else if ((consign & 4) != 0) {
    AddText("等待寄售中", kWhite, 1, 0);
  }
}

// Runs the steps of an item description in order, with next naming the step to go on from. The
// subject is stored before any step can return, so it names the record even when no text results.
// A null record changes nothing at all.
void CCtrlTip::DumpInfo(const CGoodRecord* record) {
  TRACE_SCOPE("CCtrlTip::DumpInfo");
  if (record == nullptr) return;
  m_nContentKind = kItem;
  m_dwSubject = record->Wire().id;
  // Goods from pack 48 are described for the restaurant employee instead. That builder clears the
  // lines and hides the tip itself.
  if (record->GetSrcPack() == 48 && record->Wire().id != 0) {
    DumpRestaurantGood(record);
    return;
  }
  ClearLines();
  SetShow(false);
  // Reset for each item, or the gem level of the item shown before would appear in the closing
  // lines.
  m_nSkillAttr = 0;
  m_bySkillAttrLevel = 0;
  // Timer reads this, so it must be set before AddStatLines runs.
  m_wTimedSeconds = W(*record, kTimedSeconds);
  if (record->Wire().id == 0) return;
  InfoState state;
  state.player = OwnPlayer();
  AddTitleAndNames(*record, state);
  AddHeadLines(*record);
  const int kind = Kind(*record);
  const int shape = GoodShape(*record);
  int next = kStats;
  bool builtIn = true;
  // Any answer but -1 replaces the built-in kind and stat lines, and the description goes on with
  // the requirements. Kinds 28, 29 and 268 still run AddKindLines after the table's text.
  if (g_TipsMgr.DumpTips(record, this) != -1) {
    builtIn = kind == 28 || kind == 29 || kind == 268;
    if (kind == 268 && IsOneOf(shape, {1597, 1598, 1608, 1609, 1622, 1623, 1624, 1625, 1666}))
      AddText("购买前须提前开启餐厅系统！", kRed, 1, 0);
    if (kind == 278 && shape == 119) AddText("1点券2个", kYellow, 1, 0);
    if (!builtIn) next = kRequirements;
  }
  if (builtIn) next = AddKindLines(*record, state);
  // kEnd skips the closing lines and the default box; lines added so far stay visible, since
  // AddText has shown the tip.
  if (next == kEnd) return;
  if (next == kStats) AddStatLines(*record);
  if (next != kClosing) AddRequirements(*record, state, next);
  AddClosingLines(*record, state);
  ShowDefaultBox();
}
