// The built-in descriptions of the item kinds that the item tip table does not describe: fixed
// lines per kind and sub-kind, some filled from the record's words, each ending by choosing how
// the description goes on.
#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/WishMgr.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "items/CtrlTip.h"
#include "items/CtrlTipItem.h"
#include "items/SafePackWnd.h"

using namespace tipitem;

namespace {

// Kinds whose lines are fixed texts: kind, shapes (lo-hi, -1 for all), lines, continuation.
struct FixedKind {
  int kind;
  // A negative lo matches each shape of the kind and hi is then not read; otherwise the range
  // includes both ends, so 3, 4 covers shapes 3 and 4.
  int lo;
  int hi;
  // Shorter entries leave the remaining slots null. AddKindLines hands all six slots to AddText
  // without stopping at the first null, and an entry with {} adds no text of its own but still
  // fixes the continuation.
  const char* lines[6];
  // A tipitem::Continue value held as int; AddKindLines returns it unchanged.
  int next;
};

// This table is searched before the switch in AddKindLines, so an entry hides the switch case for
// the same kind and shape. Kinds 155, 161, 165, 166, 168, 252 and 272 are split between the two:
// the shapes listed here have fixed texts, and the switch serves the rest. A new range must
// therefore not cover a shape whose lines are filled from the record.
constexpr FixedKind kFixedKinds[] = {
    {21, 1, 1,
     {"象征着至死不渝的爱情之花", "这是其中的“真爱之花”", "花语为“奉献与牺牲”", "传说是一对恋人用生命换回的爱情见证",
      "据说，得到它的情侣将相爱到老，永远不分离", "只有拥有晴岚宝贝或晴岚恋人才能使用"},
     kStats},
    {21, 2, 2,
     {"象征着至死不渝的爱情之花", "这是其中的“深情之花”", "花语为“眷恋与不舍”", "传说是一对恋人用生命换回的爱情见证",
      "据说，得到它的情侣将相爱到老，永远不分离"},
     kStats},
    {21, 3, 3, {"拥有神奇的魔力，能够消除污染环境的小捣蛋", "大家都要注意保护环境哦"}, kStats},
    {36, -1, -1, {"装备后可改变宠物摆摊的招牌"}, kStats},
    {48, -1, -1, {"装备后可以改变宠物的背景图片", "装备后与宠物绑定"}, kClosing},
    {51, -1, -1, {}, kClosing},
    {101, 4, 5, {"佐德将军根据先遣部队给的情报，", "给予拯救公主的勇士们的任务"}, kClosing},
    {108, 1, 1, {"宫廷御医调配的药水", "可以治疗公主的怪病"}, kClosing},
    {108, 2, 2, {"先遣部队留下的笔记", "记载着魔王城堡的秘密"}, kClosing},
    {108, 3, 4, {"公主写下的信件残页", "集齐后可交给佐德将军"}, kClosing},
    {155, 1, 0xffff, {}, kClosing},
    {158, -1, -1, {"周一凌晨统一回收"}, kClosing},
    {161, 0, 0, {"可凭此卡到苍锋处重新转职，", "转职后原职业技能将被清除", "此卡使用后不予退还", "苍锋 长乐城(508,472)"}, kClosing},
    {161, 2, 2, {"可凭此卡到苍锋处重置被动技能", "使用后可以重置全部被动技能", "此卡使用后不予退还", "苍锋 长乐城(508,472)"}, kClosing},
    {161, 10, 10, {"订婚礼堂的使用券", "可在订婚礼堂举办订婚仪式", "瑞娜 长乐城(520,454)", "双击打开请柬"}, kClosing},
    {161, 13, 14, {"订婚礼堂的使用券", "可在订婚礼堂举办订婚仪式", "瑞娜 长乐城(520,454)", "将精灵喜袋交给福雅，会有意想不到的惊喜"}, kClosing},
    {163, -1, -1, {"活动专用道具，活动结束后回收"}, kClosing},
    {165, 1, 1, {"装有礼金的红包，双击取出金币"}, kClosing},
    {165, 2, 2, {"双击后随机获得1万到100万范围内的晴岚币"}, kClosing},
    {165, 3, 4, {"100％有奖，", "双击打开福袋可随机获得奖品", "奖品越珍贵几率越低"}, kClosing},
    {165, 5, 5, {"端午节的礼物，神奇的粽子"}, kClosing},
    {165, 6, 6, {"双击使用，使用后重置全部职业技能"}, kClosing},
    {165, 8, 8, {"从精灵喜袋中掉落的喜糖，双击使用"}, kClosing},
    {165, 10, 10, {"象征着恋人彼此之间矢志不渝的爱情"}, kJobLine},
    {165, 12, 12, {"双击在人物前方产生一个主题板", "主题板上可以书写祝福的话语"}, kClosing},
    {165, 13, 13, {"双击查看宝典内容"}, kClosing},
    {166, 15, 15, {"订婚礼盒，双击打开", "释放后各物品将于24小时后消失"}, kClosing},
    {166, 26, 32, {"订婚礼服礼盒，双击打开", "释放后各物品将于24小时后消失"}, kClosing},
    {166, 65, 65, {"随主题板附赠一块红豆糕 双击打开"}, kClosing},
    {168, 15, 15, {"订婚情侣可到瑞娜处制作并发送请柬", "瑞娜 长乐城(516.450)"}, kClosing},
    {252, 1, 1, {"脱离迷宫，随机逃到地上的叶子"}, kClosing},
    {252, 2, 2, {"在当前地图中随机跳转的叶子"}, kClosing},
    {252, 3, 3, {"瞬间回到最近城镇的叶子"}, kClosing},
    {252, 4, 4, {"瞬间回到最大行会城堡的叶子书"}, kClosing},
    {257, -1, -1, {"是和异性结为宝贝的信物", "双方各持一个即可结为宝贝"}, kClosing},
    {259, -1, -1, {"是和异性结为恋人的信物", "双方各持一个即可结为恋人"}, kClosing},
    {261, -1, -1, {"养护树木的必需品"}, kClosing},
    {262, -1, -1, {"收到的礼物", "双击可使用"}, kClosing},
    {264, -1, -1, {"双击后使用", "10分钟内效果持续有效", "只对当前地图有效。"}, kClosing},
    {265, 0, 0, {"好像是路漫漫丢失的邮件", "路漫漫 长乐城(508,525)"}, kClosing},
    {265, 1, 1, {"你可以带着它去问下吉姆", "吉姆 聚宝区(82，83)"}, kClosing},
    {269, -1, -1, {}, kClosing},
    {271, -1, -1, {"双击可在当前场景燃放绚丽的烟花", "增加节日的喜庆气氛"}, kRequirements},
    {272, 7, 7, {"双击使用，可净化被被诅咒的装备，恢复装备原有的能力"}, kClosing},
    {273, 5, 5, {"经钻石磨具打磨后，可变成1级职业宝石"}, kClosing},
    {302, 1, 1, {"可免费进行宠物第1阶的锻炼"}, kClosing},
    {302, 2, 2, {"可在金之门的卡洛斯（117，238）", "处参加各阶段称号试炼"}, kClosing},
};

// Returns the first entry that matches, so overlapping ranges would be decided by table order.
// Null sends the caller on to its switch. The pointer refers to the static table and needs no
// release.
const FixedKind* FindFixed(int kind, int shape) {
  for (const FixedKind& entry : kFixedKinds)
    if (entry.kind == kind && (entry.lo < 0 || (shape >= entry.lo && shape <= entry.hi))) return &entry;
  return nullptr;
}

// Writes minutes as hours and minutes and drops a part that is zero: 90 gives "1小时30分钟", 120 gives
// "2小时", 45 gives "45分钟". Zero gives an empty string, so the caller's label then stands alone.
std::string Hours(int minutes) {
  std::string text;
  if (minutes / 60 != 0) text += Fmt("%d小时", minutes / 60);
  if (minutes % 60 != 0) text += Fmt("%d分钟", minutes % 60);
  return text;
}

}  // namespace

// Writes the lines of one item kind and returns the Continue value that tells the caller where to
// resume. A kind or shape without a description here returns kStats and usually adds nothing. The
// record is only read; in state only canUse can change, and only for kind 267.
int CCtrlTip::AddKindLines(const CGoodRecord& record, InfoState& state) {
  TRACE_SCOPE("CCtrlTip::AddKindLines");
  const int kind = Kind(record);
  const int shape = GoodShape(record);
  if (const FixedKind* entry = FindFixed(kind, shape); entry != nullptr) {
    for (const char* line : entry->lines) AddText(line, kWhite, 1, 0);
    return entry->next;
  }
  // These are unsigned 16-bit words widened to int, so they lie between 0 and 65535. Their names
  // follow the equipment layout, but many kinds below reuse them as counts, minutes, percentages
  // or halves of a 32-bit number.
  const int dc1 = W(record, kDC1), dc2 = W(record, kDC2), mc1 = W(record, kMC1), mc2 = W(record, kMC2);
  const int ac1 = W(record, kAC1), ac2 = W(record, kAC2), mac1 = W(record, kMAC1), mac2 = W(record, kMAC2);
  auto line = [this](const std::string& text, DWORD colour = 0) { AddLinesOf(text, colour); };
  // Writes label and date together or not at all: zero seconds and a time that FormatDate can't
  // convert both leave out the label too. The text holds line breaks, after the label and between
  // date and time.
  auto dated = [&](const char* label, DWORD seconds) {
    if (seconds == 0) return;
    const std::string date = FormatDate(seconds, true);
    if (!date.empty()) line(Fmt("%s:\n%s", label, date.c_str()));
  };
  // The word at offset 48 is the high half and the one at 50 the low half, so words 1 and 2 give
  // 65538. Most users treat it as a time in seconds, but kind 106 shows it as experience.
  const DWORD time4850 = Pair(record, kAC1, kAC2);
  // Offset 72 is also where kAttrs begins, so these bytes are text only for some records. Only
  // kinds 102 and 106 use the result; other kinds must not print it.
  const std::string recordText = Text(record, kRecordText, kRecordTextBytes);
  switch (kind) {
    case 13:
      if (shape > 4) return kStats;
      for (const char* text : {"巫师的魔水晶，装备着它挑战祭坛，", "魔水晶的属性就会随着挑战祭坛成功次数的增加而不断强化，",
                               "并在魔水晶达到一定等级后激活魔水晶的技能，", "双击后可以装备在小猪护身符右边的位置"})
        line(text);
      // The maximum is rounded to the nearest hundred: 49 gives 0 and hides the durability line,
      // 50 gives 1 and allows it. A current durability of zero hides it as well.
      if ((W(record, kDuraMax) + 50) / 100 != 0 && W(record, kDura) != 0) AddDuraLine(record);
      // For this kind the bytes at 128 to 131 aren't a timed attribute: the word at 130 counts
      // successes, byte 128 is the level and byte 129 the percentage within it.
      line(Fmt("成功挑战祭坛次数：%d", W(record, kTimedSeconds)));
      line(Fmt("魔水晶等级：%d( %d％)", B(record, kTimedId), B(record, kTimedValue)));
      line("魔水晶属性：", Blue());
      line(Fmt("物理攻击%d-%d", dc1, dc2));
      line(Fmt("魔法攻击%d-%d", mc1, mc2));
      line(Fmt("物理防御%d-%d", ac1, ac2));
      line(Fmt("魔法防御%d-%d", mac1, mac2));
      line("魔水晶技能：", Blue());
      line("（只能在祭坛地图中使用）", Blue());
      AddAttrLines(record, 0, true);
      return kSexLine;
    case 34:
    case 35: {
      const bool ring = kind == 34;
      if (shape == 30) {
        line(ring ? "2005年8月31日前创建角色的资深玩家独享的纪念戒指，" : "2005年8月31日前创建角色的资深玩家独享的纪念胸针，");
        line("彰显资深玩家的尊贵品味");
      }
      // Shape 91 alone isn't enough; the template index must also match, 6349 for kind 34 and 6348
      // for kind 35.
      if (shape == 91 && record.GetTemplateIndex() == (ring ? 6349 : 6348))
        line("只要拥有1个“傻瓜蛋”即可通过长乐城老国王（559 460）将全套24小时版感恩节胸针和戒指永久保留");
      line(ring ? "装备后可改变玩家对话效果" : "装备后可改变玩家名称框效果");
      return kStats;
    }
    case 49:
      line(Fmt("等级 %d", B(record, kVariant)));
      line("双击后可显示物品位置");
      return kClosing;
    case 102:
      switch (shape) {
        case 1:
          line(Fmt("完成数量: %d", mac1));
          break;
        case 2:
        case 12:
        case 7:
        case 10:
          // Shapes 7 and 10 write the name and count even with an empty name, whereas 2 and 12
          // leave both out. The deadline below doesn't depend on this test.
          if (!recordText.empty() || shape == 7 || shape == 10) {
            line(Fmt("怪物名称: %s", recordText.c_str()));
            line(Fmt("完成数量: %d", mac1));
            if (mac2 != 0) line(Fmt("杀怪总数: %d", mac2));
          }
          dated("截止时间", time4850);
          break;
        case 3:
          line(Fmt("记录环数: %d", mac1));
          // The same time is a deadline when mac2 is set and a starting time when mac2 is zero.
          dated(mac2 != 0 ? "截止时间" : "起始时间", time4850);
          break;
        case 4:
          // One word carries both numbers, the round in the tens and the ring in the last digit:
          // 37 reads as round 3, ring 7.
          line(Fmt("%d轮 %d环", mac1 / 10, mac1 % 10));
          dated("消失时间", time4850);
          break;
        case 5:
        case 11:
          dated("截止时间", time4850);
          break;
        case 6:
          line(Fmt("杀死狼的数量: %d", mac2));
          line(Fmt("得分: %d", ac1));
          break;
        case 8: {
          static constexpr const char* kGrades[] = {"初级", "中级", "高级", "专家"};
          dated("有效期", time4850);
          // Grades count from 1, so mac2 of 1 to 4 picks entries 0 to 3. The unsigned cast keeps
          // the index inside the array for other values too: 0 wraps round and picks entry 3, and
          // 5 picks entry 0.
          const char* grade = kGrades[static_cast<unsigned>(mac2 - 1) % 4];
          const DWORD number = Pair(record, kDC1, kDC2);
          // mac1 is the team size; below 2 the hero is shown without a team.
          line(mac1 >= 2 ? Fmt("英雄: %s组%u号选手 %s 率领的%d人团队", grade, number, recordText.c_str(), mac1)
                         : Fmt("英雄: %s组%u号选手 %s", grade, number, recordText.c_str()));
          line(Fmt("金币: %u", Pair(record, kMC1, kMC2)));
          break;
        }
        case 9:
          line(Fmt("杀死狼的数量: %d", mac2));
          line(Fmt("杀死羊的数量: %d", mac1));
          line(Fmt("得分: %d", ac1));
          break;
        default:
          break;
      }
      return kClosing;
    case 106:
      if (shape != 0) return kStats;
      // Here the pair at 48 and 50 is the experience gained, shown against the pair at 52 and 54.
      // The deadline moves to the words at 40 and 42.
      line(Fmt("经验: %u/%u", time4850, Pair(record, kMAC1, kMAC2)));
      line(Fmt("徒弟: %s", recordText.c_str()));
      dated("截止时间", Pair(record, kDC1, kDC2));
      return kClosing;
    case 107:
      line(Fmt("当前积分 %d", ac1));
      return kClosing;
    case 152:
      // Without the player's data, or when no skill has this shape as its id, the description line
      // is left out and the requirements still follow.
      if (g_pSelfData != nullptr)
        if (const CXmlPetSkill* skill = g_pSelfData->m_xmlPetSkillMgr.FindSkill(shape); skill != nullptr)
          line(skill->m_desc);
      return kRequirements;
    case 153:
      if (shape > 4) return kStats;
      AddDuraLine(record);
      if (shape == 0) {
        line("请在聊天栏输入");
        // The leading % is part of what the player types. The text must not go through Fmt, which
        // would take it for a conversion.
        line("%文字内容");
      } else if (shape == 1) {
        for (const char* text : {"双击后在“IQ表情库--名句”进行操作", "也可以在聊天栏输入", "\\关键字 对象名称",
                                 "关键字在“IQ表情库--名句”中查询", "无对象名称则默认对象为所有玩家"})
          line(text);
      } else if (shape == 2) {
        line("玩家在竞技场中休克后自动使用");
        line(Fmt("有%d%%的几率使持有人苏醒", ac1));
        line(Fmt("苏醒后恢复%d%%的HP和%d%%的MP", mac1, mac2));
      } else if (shape == 3) {
        line("上线第一次打开保保箱需要验证身份");
        line("验证时必须使用魔法钥匙一次");
        // One use costs 100 units of durability, and the division drops the remainder: a maximum
        // of 250 shows 2 uses.
        line(Fmt("一把钥匙可以使用%d次", W(record, kDuraMax) / 100));
      } else {
        for (const char* text : {"使用后可以转换为竞技职业", "竞技职业分为战士、法师、猎人、牧师", "转换后可学习竞技技能",
                                 "竞技技能只能在竞技时使用", "转换前请先了解各竞技职业的特点", "转换后原竞技技能将被清除",
                                 "请谨慎使用"})
          line(text);
      }
      line("每次使用后减少1点持久");
      return kRequirements;
    // The table takes shapes 1 to 65535 of this kind without any text, so these lines serve shape
    // 0.
    case 155:
      AddDuraLine(record);
      line("双击后探测围捕任");
      line("务目标怪物的位置");
      return kClosing;
    case 156:
      if (shape > 2) return kStats;
      line("双击使用");
      if (shape == 0) {
        line("获得全额任务奖励");
        line("忽视精力值状态");
        line(Fmt("提供%d%%的战斗经验", mac1));
      }
      // ac1 is in minutes. The percentages differ by shape: shape 0 takes its own from mac1,
      // shapes 1 and 2 from dc1.
      line("有效时间" + Hours(ac1));
      if (shape == 1) line(Fmt("会对对方产生%d%%的亲密度", dc1));
      if (shape == 2) line(Fmt("使友谊树会产生%d%%的亲密度", dc1));
      return kRequirements;
    case 157:
      // Durability is a count of seconds here, rounded up to minutes: 61 shows 2, 60 shows 1, and
      // only 0 shows 0.
      line(Fmt("剩余%d分钟", (W(record, kDura) + 59) / 60));
      line("将信件送到收信人手中");
      line("超过时间信件将自动消失");
      line("每完成一次送信任务将获得相应金币奖励！");
      return kClosing;
    case 160:
      if (shape < 1 || shape > 3) return kStats;
      AddDuraLine(record);
      line(shape == 3 ? "有较高几率将玩家击倒的嬉戏道具" : "有一定几率将玩家击倒的嬉戏道具");
      line("放入快捷栏后按对应快捷键使用");
      return kRequirements;
    case 161:
      if (shape == 1) {
        const char* currency = GetMoneyTypeName(2);
        // A missing currency name becomes an empty string, because %s must not receive null. The
        // other uses of GetMoneyTypeName in these functions do the same.
        line(Fmt("合作伙伴赠送的%s卡", currency != nullptr ? currency : ""));
        line("双击使用后获得相应的点数");
      }
      return kClosing;
    case 165:
      if (shape == 0) {
        line("用来放入礼金的红包，双击使用");
        // Each bound is the product of two words, 100 and 10000 giving 1000000. The cast comes
        // before the multiplication because 65535 x 65535 doesn't fit in a 32-bit int.
        line(Fmt("可放入金币：%lld—%lld", static_cast<long long>(ac1) * ac2, static_cast<long long>(mac1) * mac2));
      } else if (shape == 9) {
        line(Fmt("装有礼金的红包，双击取出%d万金币", ac1));
      }
      return kClosing;
    case 166:
      if (shape == 66) {
        line(Fmt("现在葫芦中还有%d万经验，", dc1));
        line(Fmt("下一次您可获得的经验值为：%d万，", dc2));
        line("请务必在7月16日前提取所有经验。");
      }
      return kClosing;
    case 167: {
      static constexpr const char* kRepairs[] = {"可以修复武器", "可以修复宝石、戒指、项链", "可以修复帽子、衣服、外套、腰带、手套",
                                                 "可以修复装饰帽子、装饰外套", "可以修复所有装备"};
      // Keeps shape - 1 within the five texts. Other shapes close the description without even a
      // durability line.
      if (shape < 1 || shape > 5) return kClosing;
      AddDuraLine(record);
      line(kRepairs[shape - 1]);
      return kClosing;
    }
    case 168:
      if (shape == 1) line(Fmt("可以消灭自身周围%d*%d格内的普通怪物", ac2, ac2));
      if (shape == 2) line(Fmt("可以保护自身在%d秒内不会受到任何伤害", mac1));
      // ac1 is the cooldown in minutes for both shapes, while the effect's own number comes from
      // ac2 for shape 1 and from mac1 for shape 2.
      if (shape == 1 || shape == 2) line(Fmt("冷却时间：%d分钟，仅限布偶岛上使用", ac1));
      return shape == 1 || shape == 2 ? kClosing : kStats;
    case 169:
      line(Fmt("双击使用，可以获得%d%%的宠物亲密度", dc2));
      line("有效时间" + Hours(ac1));
      return kRequirements;
    case 170:
      if (shape != 1 && shape != 2) return kStats;
      AddDuraLine(record);
      line("可以将装备加上自己喜欢的字的神奇药剂");
      line(shape == 1 ? "双击使用，可以反复擦洗使用" : "双击使用，不可反复擦洗");
      line("只限8个字符");
      line("使用后减少一点持久力");
      return kClosing;
    case 178:
      // dc1 selects the wish and dc2 the effect within it. If either lookup fails, only the effect
      // and its duration are dropped.
      if (const CMagicWish* wish = g_WishMgr.FindWish(dc1); wish != nullptr)
        if (const CWishEffect* effect = wish->GetEffect(dc2); effect != nullptr) {
          line(Fmt("%s：%d", effect->m_effect.c_str(), effect->m_effectNum));
          line("持续时间：" + CWishMgr::FormatMinutes(effect->m_dura));
        }
      line("双击使用");
      return kClosing;
    case 191:
      line(Fmt("当前资金:%u", Pair(record, kDC1, kDC2)));
      line("商贸之路活动道具");
      // No other kind handled here chooses kEnd.
      return kEnd;
    case 202:
      AddDuraLine(record);
      line("持久最高可叠加至600");
      if (shape == 6) line("用来打磨原石，使其变成1级职业宝石");
      if (shape == 8) line("用来打磨原石，使其变成2级职业宝石");
      // Shape 7 gets no grinding line but closes like 6 and 8; other shapes go on to the stats.
      return shape >= 6 && shape <= 8 ? kClosing : kStats;
    case 247:
      if (shape != 1) {
        line("请到郝芸琦处登记兑换");
        line("郝芸琦 长乐城(555,475)");
      }
      return kClosing;
    case 248:
      if (shape < 1 || shape > 33) return kStats;
      line("合作伙伴的纪念商品");
      if (shape < 19 || shape > 22) {
        line("双击使用或到郝芸琦处登记兑换");
        line("郝芸琦 长乐城(555,475)");
      }
      return kClosing;
    case 250:
      if (!record.IsGoods()) return kStats;
      // The date is shown without a time of day and without a label; a zero or unconvertible time
      // leaves it out.
      if (time4850 != 0)
        if (const std::string date = FormatDate(time4850, false); !date.empty()) line(date);
      return kClosing;
    case 252:
      if (shape != 6) return kStats;
      line("可在长乐城杂货店购买");
      line("也可在商城购买");
      // Both numbers are needed for a price: ac2 of 10 and ac1 of 3 read as 3 pieces for 10
      // points. Having a price also changes the continuation from kClosing to kRequirements.
      if (ac2 != 0 && ac1 != 0) {
        const char* currency = GetMoneyTypeName(2);
        line(Fmt("每%d点%s可购买%d个", ac2, currency != nullptr ? currency : "", ac1));
        return kRequirements;
      }
      return kClosing;
    case 267:
      AddDuraLine(record);
      if (dc1 != 0) line(Fmt("增加%d%%物理伤害", dc1));
      if (mc1 != 0) line(Fmt("增加%d%%魔法伤害", mc1));
      line(Fmt("效果持续%d次", ac1));
      {
        const int low = B(record, kNeedLevel);
        const int high = B(record, kVariant);
        // Both limits are single bytes and belong to the range, so 20 to 40 admits levels 20 and
        // 40. Outside it canUse is cleared for the later steps; it is never set back to true here,
        // so an earlier refusal stays.
        const bool inside = state.player.level >= low && state.player.level <= high;
        if (!inside) state.canUse = false;
        line(Fmt("适用等级：%d-%d级", low, high), inside ? kWhite : kRed);
      }
      if (shape == 1) {
        // The job line only warns: the title turns red for the level alone.
        const bool fits = (state.player.job == 0 || state.player.job == 9) && state.canUse;
        // fits includes canUse, so a player with job 0 or 9 but a level out of range sees both
        // lines in red. The job is already dealt with here, hence kSexLine instead of the kJobLine
        // that other shapes return.
        line("适用职业:猎奇士和初心者", fits ? kWhite : kRed);
        return kSexLine;
      }
      return kJobLine;
    case 268:
      if (shape == 5076 || shape == 5077 || shape == 5082 || shape == 1683 || shape == 1597 || shape == 1598 ||
          shape == 1608 || shape == 1609) {
        line("玩家在购买此道具后，将直接使用并生效，不会进入玩家包裹内。 ", kYellow);
        line("每购买一次后请注意对应的刷新页面。", kYellow);
      }
      // The shapes tested above have no case in AddStoreLines, so for them the yellow notice is
      // all that is written.
      AddStoreLines(shape, ac1);
      return kClosing;
    case 270: {
      static constexpr const char* kSizes[] = {"小", "中等", "大", "巨大"};
      std::string time;
      // ac2 is in hours and is split into days and hours: 50 gives "2天2小时". Minutes come
      // separately from mac1 and aren't carried over, so 90 stays "90分钟".
      if (ac2 / 24 != 0) time += Fmt("%d天", ac2 / 24);
      if (ac2 % 24 != 0) time += Fmt("%d小时", ac2 % 24);
      if (mac1 != 0) time += Fmt("%d分钟", mac1);
      line("使用后可以使宠物在" + time);
      // The remainder keeps the index within the four sizes: shape 5 reads as size 1, "中等".
      line(Fmt("处在%s体型状态", kSizes[shape % 4]));
      line("药效过后，宠物恢复正常大小");
      return kRequirements;
    }
    case 272:
      if (shape < 1 || shape > 4) return kStats;
      // ac1 is passed as the gem's level and ac2 as its replacement chance in percent.
      AddJobGemLines(ac1, ac2);
      return kClosing;
    case 282:
    case 284:
      if (kind == 284) {
        line("双击交易喇叭，提交你需要出售的物品并设置好交易价格");
        line("其他玩家可以方便地在系统消息里打开你的销售链接，并购买你的物品");
      }
      // Shape 3 gets the announcement help with any template, shape 1 only with these two. The
      // last line then differs: shape 3 tells of its expiry, shape 1 of where to get it.
      if ((shape == 1 && (record.GetTemplateIndex() == 6087 || record.GetTemplateIndex() == 6124)) || shape == 3) {
        line("在聊天框中输入“^内容文字”就能用飞鸽向全服发送公告。");
        line("说明：“^”使用shift+6输入。");
        line("您的信息就可以让每个人看到！");
        line(shape == 3 ? "此道具24小时后会自动消失！"
                        : "获取方式：商城购买、通过声望在长乐城NPC罗娜（534 554）或罗兰（540 494）处兑换！",
             kYellow);
      }
      return kStats;
    default:
      return kStats;
  }
}

// Writes the store texts of kind 268. A shape without a case adds nothing, and the caller closes
// the description either way. ac1 depends on the shape: slots added for 4, hours of protection for
// 7, and unused elsewhere.
void CCtrlTip::AddStoreLines(int shape, int ac1) {
  auto line = [this](const std::string& text) { AddText(text.c_str(), kWhite, 1, 0); };
  switch (shape) {
    case 0:
      line("理发优惠券");
      line("可改变人物的发型");
      line("剪刀手长乐城(520,537)");
      break;
    case 3:
      line("晴岚嘉年华乐园中获得兑奖券，可兑换各种奖励");
      break;
    case 4:
      line("增加保保箱空间的道具");
      line(Fmt("一个可以增加%d格", ac1));
      // The limit comes from the safe pack window's own constant, so the text follows a change of
      // its size.
      line(Fmt("保保箱最多可增加到%d格", CSafePackWnd::kSlots));
      break;
    case 5:
      line("嘉年华乐园的贵宾门票");
      line("可参加乐园中的全部活动");
      line("一天仅限使用一次");
      break;
    case 6: {
      const char* currency = GetMoneyTypeName(2);
      line("凭此游戏币可参加晴岚嘉年华乐园中的活动");
      line(Fmt("每点%s可购买两枚", currency != nullptr ? currency : ""));
      break;
    }
    case 7:
      line(Fmt("保护持有者在%d小时内不受魔法结界的影响", ac1));
      line("购买后立即生效");
      break;
    case 8:
      line("嘉年华乐园的入场券");
      line("一天仅限进入一次");
      break;
    case 9:
      line("兑换券");
      line("可在比利处兑换奖励");
      line("比利 长乐城（556，496）");
      break;
    case 10:
      line("嘉年华乐园的纪念品");
      break;
    case 13:
      line("香甜可口的红豆糕");
      line("双击食用");
      break;
    default:
      break;
  }
}

// Describes a gem by level. Below level 2 it goes into an empty hole and chance is ignored; from
// level 2 it replaces a set gem, and chance only decides whether the text promises success, at 100
// or more, or speaks of odds.
void CCtrlTip::AddJobGemLines(int level, int chance) {
  auto line = [this](const char* text, DWORD colour = kWhite) { AddText(text, colour, 1, 0); };
  if (level < 2) {
    line("镶嵌在有孔的武器、衣服、帽子上");
  } else {
    line("替换镶嵌在装备上同等级的宝石");
    line(chance < 100 ? "有一定几率替换镶嵌在装备上低一等级的宝石" : "100%可以替换镶嵌在装备上低一等级的宝石");
  }
  AddText(Fmt("使装备附加%d级新技能", level).c_str(), kWhite, 1, 0);
  line("附加装备对应的2种竞技职业的6种主动竞技技能中的任意一种");
  line("镶嵌方式：将宝石拖动到放在包裹中的打好孔的装备上，并点击鼠标左键", kOrange);
  line("镶嵌宝石后的装备只能被附加上的主动竞技技能对应的竞技职业使用。", kOrange);
  static constexpr const char* kRecipes[] = {
      "2级职业宝石合成配方：1级职业宝石*3+湿泥巴", "3级职业宝石合成配方：1级职业宝石*3+陶土",
      "4级职业宝石合成配方：1级职业宝石*3+常青藤", "5级职业宝石合成配方：1级职业宝石*3+仙霞刚贝碎石"};
  // Lists the recipes for the levels above this one. Entry 0 is level 2, so level 3 shows entries
  // 2 and 3, and level 5 shows none. The minimum of 2 keeps the index from going negative at level
  // 0, and the upper limit of 5 must match the number of recipes.
  for (int next = std::max(level + 1, 2); next <= 5; ++next) line(kRecipes[next - 2]);
}
