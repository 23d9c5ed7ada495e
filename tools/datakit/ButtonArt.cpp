#include "ButtonArt.h"

#include "HudArt.h"
#include "quests/NpcTradeWnd.h"
#include "trade/MarketWnds.h"
#include "ui/ChoiceEdit.h"
#include "ui/MenuWndQ.h"

namespace datakit {

namespace {

constexpr WORD kChest = 0xFC82;

// Sized for the places the windows give them; a button whose caption the window writes has a
// blank face, a second state the first state's size.
constexpr KitButton kButtons[] = {
    // A pop-up menu's items, one row each under the item's caption (up to eight characters, as
    // the quick-play menu's marble switch, with a margin on each side).
    {CCtrlMenuWndQ::kItemButtonType, 112, 16, U""},
    // The choice list's scroll arrows.
    {CEditPoper::kUpButtonType, 16, 16, U"上"}, {CEditPoper::kDownButtonType, 16, 16, U"下"},
    // The material market's paging row.
    {CMarketWnd::kPrevPageType, 24, 16, U"<"}, {CMarketWnd::kNextPageType, 24, 16, U">"},
    {CMarketWnd::kGoPageType, 32, 16, U"前往"},
    // The trade picker's lock toggle: released, locked; it ends inside the picker's right edge.
    {737, 40, 16, U"未锁"}, {738, 40, 16, U"已锁"},
    // The tutorial's next and close.
    {198, 88, 32, U"下一步"}, {199, 88, 32, U"关闭"},
    // The melee arena's second join and its player-count sort.
    {99, 96, 32, U"报名"}, {101, 48, 16, U"人数"},
    // The pet window's lock (free, locked) and the second states of its two toggles.
    {200, 16, 16, U"锁"}, {201, 16, 16, U"开"}, {266, 24, 24, U""}, {364, 24, 24, U""},
    // The own pet stall's close button.
    {205, 64, 32, U"关闭"},
    // The club items' lock buttons while their lock is on, the team's kick toggle while on.
    {256, 16, 16, U"开"}, {258, 16, 16, U"开"}, {260, 16, 16, U"开"}, {373, 16, 16, U"开"}, {264, 40, 16, U"踢"},
    // The emoticon picker's close.
    {302, 16, 16, U"X"},
    // The messenger ranking's own-entry button and its list tabs (the window writes their names).
    {407, 80, 32, U"我的信息"}, {408, 80, 32, U""},
    // The mini map's second look of its toggle.
    {468, 32, 32, U""},
    // The elf window: history, the answer's two marks, the ask button and the corner.
    {470, 64, 16, U"历史"}, {605, 64, 16, U"满意"}, {606, 64, 16, U"不满意"}, {582, 48, 32, U"确定"},
    {607, 16, 16, U""},
    // The arena skill trainer: the column headings, learn and close.
    {483, 48, 16, U"技能"}, {484, 48, 16, U"等级"}, {485, 56, 16, U"消耗"}, {486, 56, 16, U"消耗"},
    {487, 80, 32, U"学习"}, {488, 64, 32, U"关闭"},
    // The mall: the three view tabs, the ranking tabs (22 high: the rankings' headers follow
    // them) and their help, the order toggle's two looks.
    {520, 64, 24, U"角色"}, {521, 64, 24, U"宠物"}, {522, 64, 24, U"物品"},
    {1007, 72, 22, U"新贵榜"}, {1008, 72, 22, U"慈善榜"}, {1009, 72, 22, U"富豪榜"}, {1011, 16, 16, U"?"},
    {719, 80, 24, U"排序"}, {720, 80, 24, U"倒序"},
    // The live board's bet button and its fold switch.
    {542, 72, 24, U"竞猜"}, {543, 16, 16, U"+"},
    // The hot-sale pop-ups' more/hide and the treasure box windows' kind tabs (captioned by
    // the windows).
    {706, 56, 16, U""},
    // Start buttons of the guessing games and the EXP ball box; the pig window's and pig games' buttons.
    {707, 56, 32, U"开始"}, {708, 80, 24, U"喂食"}, {710, 80, 24, U"比赛"}, {711, 96, 32, U"继续"},
    {712, 96, 32, U"离开"}, {713, 80, 32, U"确定"}, {714, 80, 32, U"取消"}, {722, 56, 32, U"右"},
    {723, 48, 32, U"左"}, {747, 80, 24, U"修理"}, {748, 80, 24, U"隐藏"},
    // The clothes shop's category tabs and its gender tabs, which the window captions.
    {CNpcTradeWndS::kClothesTabType, 48, 24, U"衣服"}, {CNpcTradeWndS::kClothesTabType + 1, 48, 24, U"外套"},
    {CNpcTradeWndS::kClothesTabType + 2, 48, 24, U"帽子"}, {CNpcTradeWndS::kClothesTabType + 3, 48, 24, U"手套"},
    {330, 28, 20, U""}, {331, 28, 20, U""},
    // The treasure box's card settings, its start and its second round.
    {762, 80, 32, U"设置"}, {763, 64, 32, U"开始"}, {764, 64, 32, U"再来"},
    // The bless oil, the magic crystal's two starts, the treasure box claim and the nonsuch ball.
    {725, 64, 32, U"祝福"}, {744, 56, 32, U"开始"}, {749, 56, 32, U"开始"}, {765, 64, 32, U"领取"},
    {767, 64, 32, U"升级"},
    // The card's choice: the card board or the EXP ball wheel.
    {769, 80, 32, U"神秘纸牌"}, {768, 80, 32, U"幸运转盘"},
    // The treasure grid's cells (the window draws the cover over them).
    {774, 48, 48, U""},
};

}  // namespace

void AddButtonArt(CSglWriter& package) {
  PutCaptionButtons(package, kButtons, kButtonFace);
  // The NPC trade windows' money box: a small chest beside the amount the window writes, which
  // starts some 30 pixels to its right (the sale form's gold, the storage's edit).
  PutCaptionButton(package, 238, 24, 16, kChest, U"钱");
}

}  // namespace datakit
