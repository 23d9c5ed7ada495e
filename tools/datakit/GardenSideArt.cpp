#include "GardenSideArt.h"

#include <string>

#include "GardenTables.h"
#include "HudArt.h"
#include "KitDraw.h"
#include "garden/GardenRank.h"
#include "garden/GardenResearchWnd.h"
#include "garden/GardenSetWnd.h"

namespace datakit {

namespace {

constexpr WORD kGardenSideButtonFace = 0xF6A4;
constexpr WORD kTabFace = 0xF8B6;
constexpr WORD kPlantWellFace = 0xFEEE;
constexpr WORD kDarkWellFace = 0xF001;

struct SkinDef {
  int skin;
  int width;
  int height;
  const char32_t* title;
};
constexpr SkinDef kGardenSideSkins[] = {
    {286, 760, 560, U""},  // beehive
    {292, 380, 360, U""},  // set-up
    {294, 450, 400, U""},  // tool-card shop
    {295, 450, 400, U""},  // own cards and exchange
    {296, 450, 400, U""},  // tool-card rules
    {299, 450, 380, U""},  // news
    {300, 610, 420, U""},  // ranks
    {303, 600, 410, U""},  // daily tasks
    {305, 760, 520, U""},  // research
};

constexpr KitButton kGardenSideButtons[] = {
    {864, 72, 40, U"转"},   {865, 72, 24, U"规则"}, {866, 96, 28, U"开始研究"}, {867, 72, 24, U"植物"},
    {872, 40, 44, U"1"},    {873, 40, 44, U"2"},    {874, 40, 44, U"3"},        {876, 72, 24, U"打开"},
    {877, 72, 24, U"激活"}, {879, 40, 24, U"确定"}, {880, 40, 24, U"取消"},     {881, 64, 24, U"整合"},
    {882, 64, 24, U"关闭"}, {844, 28, 18, U"访"},   {838, 72, 24, U"说明"},     {840, 72, 24, U"购买"},
    {841, 72, 24, U"使用"},
};
// Tab rows: ranks (5), tool cards (1), visit lists (3), set-up (3).
constexpr KitButton kTabs[] = {
    {825, 86, 22, U"财富"}, {826, 86, 22, U"采摘"}, {827, 86, 22, U"帮助"}, {828, 86, 22, U"访问"},
    {829, 86, 22, U"植物"}, {831, 84, 22, U"道具"}, {846, 62, 20, U"好友"}, {847, 62, 20, U"旅团"},
    {848, 62, 20, U"陌生"}, {852, 84, 22, U"道具卡"}, {853, 84, 22, U"留言"}, {854, 84, 22, U"背景"},
};

constexpr GardenPicture kPictures[] = {
    // Reel frames, symbols, reel animations, success and failure, the rank picture.
    {7935, 60, 200, 0xF446, U""},  {7936, 60, 200, 0xF464, U""},  {7937, 60, 200, 0xF644, U""},
    {7939, 48, 48, 0xFF44, U"红"}, {7940, 48, 48, 0xF4F4, U"绿"}, {7941, 48, 48, 0xF44F, U"蓝"},
    {7942, 48, 48, 0xFFF4, U"黄"}, {7943, 48, 48, 0xFF4F, U"紫"}, {7944, 48, 48, 0xF4FF, U"青"},
    {7947, 60, 60, 0xF888, U"A"},  {7949, 60, 60, 0xF888, U"B"},  {7950, 60, 60, 0xF888, U"C"},
    {7951, 60, 60, 0xF888, U"B"},  {7952, 60, 60, 0xF888, U"C"},  {7953, 60, 60, 0xF888, U"B"},
    {7954, 60, 60, 0xF888, U"C"},  {7955, 60, 60, 0xF888, U""},   {7956, 200, 120, 0xF4C4, U"成功"},
    {7957, 200, 120, 0xFC44, U"失败"}, {7961, 60, 30, 0xF888, U"D"},
    // The upgrade panel's fragment plate, the empty entry, the edit frame.
    {7988, 200, 110, 0xF433, U"碎片"}, {7836, 82, 102, 0xF555, U""},
    {7749, 320, 20, 0xF333, U""},
    // The beehive: a waiting slot's mark, an activating cell's overlay, the covers of the
    // disabled open and activate buttons.
    {7996, 20, 20, 0xFFC4, U"等"}, {7997, 24, 24, 0xFC84, U"激"},
    {7998, 72, 24, 0xF777, U"打开"}, {7999, 72, 24, 0xF777, U"激活"},
};

// The research rules: what a turn costs, what its reels can bring and what the integrations do,
// written on the rules window's picture under its title.
constexpr const char32_t* kRulesLines[] = {
    U"1. 每次基因研究耗费基因点数，点击[开始研究]后三个转轮依次停下，显示研究的结果。",
    U"2. 折扣规则：每天第1次研究二五折，第2－30次五折，第30次以上无折扣。",
    U"3. 三个转轮出现两个相同的红、绿、蓝图案，获得10、15、25个植物；",
    U"   三个图案全部相同，获得20、30、50个植物。",
    U"4. 三个黄色或紫色图案：获得一次植物升级机会；三个青色图案：所有植物等级提升一级。",
    U"5. 每次进行基因研究后可能会额外获得基因碎片，碎片可以在基因整合时使用。",
    U"6. 基因整合－初级：消耗20块基因碎片，获得一次升级机会。",
    U"7. 基因整合－中级：消耗30块基因碎片，获得一次加强的升级机会，",
    U"   随机出现5种植物，选择1种进行升级。",
    U"8. 基因整合－高级：在已经拥有的所有植物中选择一种，100%升级，",
    U"   升级所需的基因碎片按植物等级计算。",
    U"9. 勾选[自动研究]后点击[开始研究]，转轮自动停下。",
};

// A well behind a choice edit, its top-left corner at a point left of and above the edit: it
// stands out round the edit as far on the right and below as on the left and above.
KitImage ChoiceWell(const RECT& choice, POINT at, WORD face) {
  return Labelled(choice.right - at.x + (choice.left - at.x), choice.bottom - at.y + (choice.top - at.y), face, U"");
}

KitImage ResearchRules() {
  KitImage image = Dialog(CGardenResearchRuleWnd::kWidth, CGardenResearchRuleWnd::kHeight, U"");
  constexpr int kTitleSize = 16;
  const std::u32string title = U"基因研究规则";
  Text(image, (CGardenResearchRuleWnd::kWidth - TextWidth(title, kTitleSize)) / 2, 40, title, kInk, kTitleSize);
  constexpr int kLineSize = 14;
  constexpr int kLineStep = 30;
  int y = 90;
  for (const char32_t* line : kRulesLines) {
    Text(image, 50, y, line, kInk, kLineSize);
    y += kLineStep;
  }
  return image;
}

}  // namespace

void PutGardenPictures(CSglWriter& package, std::span<const GardenPicture> pictures) {
  for (const GardenPicture& p : pictures) PutPicture(package, p.number, Labelled(p.width, p.height, p.colour, p.label));
}

void AddGardenSideArt(CSglWriter& package) {
  for (const SkinDef& s : kGardenSideSkins) PutSkin(package, s.skin, Dialog(s.width, s.height, s.title));
  PutSkin(package, CGardenResearchRuleWnd::kSkin, ResearchRules());
  // The visit lists, with a well behind the name edit.
  constexpr KitBox kGardenVisitNameWell[] = {{20, 33, 150, 14}};
  PutSkin(package, 293, DialogWithWells(220, 300, U"", kGardenVisitNameWell));
  PutCaptionButtons(package, kGardenSideButtons, kGardenSideButtonFace);
  PutCaptionButtons(package, kTabs, kTabFace);
  PutGardenPictures(package, kPictures);
  // The upgrade panel's hover mark: a frame round the entry, which stays readable inside it.
  KitImage hoverMark(104, 122, kClear);
  Outline(hoverMark, 0, 0, 104, 122, 0xF8F8);
  Outline(hoverMark, 1, 1, 102, 120, 0xF8F8);
  PutPicture(package, 7986, hoverMark);
  // The rank window's plant choice writes black on a light well, the set-up window's background
  // choice white on a dark one; each well holds the whole edit.
  PutPicture(package, CGardenRank::kPlantWell,
             ChoiceWell(CGardenRank::kPlantChoice, CGardenRank::kPlantWellAt, kPlantWellFace));
  PutPicture(package, CGardenSetWnd::kBgWell,
             ChoiceWell(CGardenSetWnd::kBgChoice, CGardenSetWnd::kBgWellAt, kDarkWellFace));
  // The beehive's pictures of the kit's tables: level pictures 8171-8173 (and 8174, the
  // hovered look of the last), level frames 8111-8113, each level's cell looks in both hive
  // styles, and the property pictures 8133-8135 that the totals show in the second hive style.
  // A sealed cell is its level's button with the level's number; an open cell is amber, an
  // activated one golden with honey on it, each lighter while hovered.
  for (int level = 1; level <= 4; ++level)
    PutPicture(package, garden::kCellLevelPictures + level, Labelled(40, 44, 0xF664, std::u32string(1, U'0' + level)));
  for (int n = 8111; n <= 8113; ++n) PutPicture(package, n, Labelled(48, 52, 0xFEE4, U""));
  struct CellLook {
    WORD face;
    const char32_t* label;
  };
  constexpr CellLook kLooks[garden::kCellLooks] = {{0xFC73, U""}, {0xFD94, U""}, {0xFFC3, U"蜜"}, {0xFFE7, U"蜜"}};
  for (const int style : {garden::kFirstStyleCells, garden::kSecondStyleCells})
    for (int level = 1; level <= 3; ++level)
      for (int look = 0; look < garden::kCellLooks; ++look)
        PutPicture(package, garden::CellLooks(style, level) + look, Labelled(40, 44, kLooks[look].face, kLooks[look].label));
  for (int n = 8133; n <= 8135; ++n) PutPicture(package, n, Labelled(24, 24, 0xFCC4, U""));
}

}  // namespace datakit
