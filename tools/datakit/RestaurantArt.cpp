#include "RestaurantArt.h"

#include <algorithm>
#include <span>
#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "RestaurantTables.h"
#include "Skins.h"
#include "render/TexTile.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantTableCtrl.h"

namespace datakit {

namespace {

constexpr WORD kWall = 0xF863;
constexpr WORD kFloor = 0xF765;  // dark enough for the table tip's orange values on its half-dark panel
constexpr WORD kWood = 0xF842;
constexpr WORD kCloth = 0xFEEE;
constexpr WORD kPanel = 0xF335;
constexpr WORD kRestaurantButtonFace = 0xF6A4;
constexpr WORD kClockFace = 0xF354;  // dark: the green wait for the next guest is written across it

struct Picture {
  int number;
  int width;
  int height;
  WORD colour;
  const char32_t* label;
};
constexpr Picture kRoom[] = {
    {9001, 169, 70, kWall, U"餐厅"},   {9002, 169, 530, kWall, U""},     {9003, 130, 60, kWood, U"柜台"},
    {9004, 631, 497, kFloor, U""},     {9005, 631, 103, kWall, U""},     {9006, 190, 103, kClockFace, U"钟"},
    {9007, 2, 2, kFloor, U""},         {8061, 40, 30, kCloth, U"空"},    {8086, 201, 10, 0xF444, U""},
    {8087, 201, 10, 0xF4C4, U""},      {8970, 210, 230, kPanel, U"刷"},  {8971, 210, 230, kPanel, U"完"},
    {8972, 210, 230, kPanel, U"净"},   {8973, 210, 230, kPanel, U"累"},  {8984, 4, 20, 0xF48F, U""},
    {8985, 2, 20, 0xF48F, U""},        {8986, 4, 20, 0xF48F, U""},       {8987, 120, 40, 0xFFC4, U"冠军"},
    {8988, 8, 8, 0xFF0F, U""},         {8989, 8, 8, 0xF0FF, U""},
};
// Tables: body and top of the single and the double table, NPC-only and players' tables.
constexpr Picture kTables[] = {
    {8800, 156, 108, kWood, U"桌"}, {8801, 196, 108, kWood, U"双桌"}, {8802, 130, 164, kCloth, U""},
    {8803, 175, 164, kCloth, U""},  {8804, 156, 108, 0xF964, U"桌"}, {8805, 196, 108, 0xF964, U"双桌"},
    {8806, 130, 164, 0xFDDB, U""},  {8807, 175, 164, 0xFDDB, U""},
};
struct Skin {
  int number;
  int width;
  int height;
  const char32_t* title;  // empty where the window writes its own
  std::span<const KitBox> wells = {};  // behind the edits the page places on its body
  std::span<const KitBox> lightWells = {};  // behind the cells where the page writes in dark grey
};
// The visit list's name edit; the list's tabs stand where a title would.
constexpr KitBox kVisitNameWell[] = {{20, 33, 150, 14}};
// The rank words' edit.
constexpr KitBox kRankWordsWell[] = {{30, 104, 391, 15}};
// The quick buy's portion count.
constexpr KitBox kPortionWell[] = {{269, 204, 90, 14}};
// Dark wells under the white figures the purchase page writes: a row's quantity edit (from the
// picture's place at x 557 across the edit at 594, 35 wide) and the stamps and funds displays
// (the picture at x 85 and 363 across the displays at 90 and 370, 158 wide).
constexpr WORD kFigureWell = 0xF223;
// The champion's four kitchenware cells (49 x 48, 55 apart from x 403 at y 331): an empty place
// says so in dark grey, which needs a light ground.
constexpr KitBox kChampionKitchenwareWells[] = {{403, 331, 49, 48}, {458, 331, 49, 48}, {513, 331, 49, 48}, {568, 331, 49, 48}};
constexpr WORD kPaleCell = 0xFCCC;
constexpr WORD kRestaurantBody = 0xF234;
constexpr Skin kRestaurantSkins[] = {
    {8501, 700, 520, U"餐厅信息"}, {8502, 690, 420, U"排行"},   {8504, 450, 230, U""},
    {8505, 360, 260, U""}, {8506, 680, 380, U"冠军", {}, kChampionKitchenwareWells},   {8510, 580, 340, U""},
    {8511, 690, 400, U""},     {8515, 450, 220, U"", kRankWordsWell},   {8517, 245, 370, U""},
    {8523, 700, 520, U"动态"},     {8524, 245, 370, U""}, {CRestaurantFriendWnd::kSkin, 210, 290, U"", kVisitNameWell},
};
constexpr KitButton kRestaurantButtons[] = {
    {898, 44, 36, U"采购"},  {899, 44, 36, U"菜单"},  {900, 44, 36, U"厨房"},  {901, 44, 36, U"厨师"},
    {902, 44, 36, U"返回"},  {903, 44, 36, U"好友"},  {904, 44, 36, U"排行"},  {905, 44, 36, U"设置"},
    {906, 44, 36, U"信息"},  {907, 44, 36, U"未开通"},      {908, 44, 36, U"衣橱"},  {911, 38, 20, U"开启"},
    {CRestaurantTableCtrl::kEatTex, 38, 20, U"吃饭"},  {925, 40, 18, U"选择"},  {926, 60, 22, U"点菜"},  {927, 20, 18, U"<"},
    {928, 20, 18, U">"},     {929, 24, 24, U"↑"},    {957, 40, 18, U"改名"},  {958, 80, 24, U"?"},
    {962, 80, 24, U"报酬"},  {963, 80, 24, U"开始"},  {964, 80, 24, U"停止"},  {965, 80, 24, U"隐藏"},
    {966, 80, 24, U"继续"},  {968, 48, 48, U"净"},    {973, 80, 24, U"提取"},
    {979, 80, 24, U"参观"},  {980, 60, 20, U"使用"},  {981, 60, 20, U"购买"},  {982, 40, 36, U"铁匠"},
    {994, 48, 48, U"脏"},    {996, 24, 20, U"帮助"},  {998, 40, 36, U"NPC"},  {999, 80, 24, U"补充"},
    {1006, 60, 22, U"动态"}, {1013, 80, 24, U"上一个"}, {1014, 80, 24, U"下一个"},
    // The tabs: the settings' pages, the information's periods and the ranking's lists.
    {909, 76, 22, U"基本"},  {910, 76, 22, U"体力"},  {959, 76, 22, U"一天"},  {960, 76, 22, U"一周"},
    {961, 76, 22, U"四周"},  {942, 80, 22, U"资金"},  {943, 80, 22, U"知名度"}, {944, 80, 22, U"厨师"},
    {945, 80, 22, U"菜谱"},  {946, 80, 22, U"刷盘"},
};
constexpr int kFirstDigit = 8990;
// The digit pictures (the level, the stars, the star chef's fame): white on a dark ground.
constexpr WORD kDigitGround = 0xF333;

// A page takes its skin's size as the picture loads, padded to whole steps: the skin is drawn at
// that size, so the body reaches the page's edges and the close button near its right edge.
// The body is darker than the other windows' dialogs: the restaurant writes warnings and prices in
// pure red straight on it.
KitImage PageSkin(const Skin& s) {
  KitImage image = DialogWithWells(PadRecordSize(static_cast<WORD>(s.width)), PadRecordSize(static_cast<WORD>(s.height)),
                                   s.title, s.wells);
  const WORD dialogBody = image.At(1, image.height - 2);
  std::ranges::replace(image.pixels, dialogBody, kRestaurantBody);
  for (const KitBox& well : s.lightWells) Fill(image, well.x, well.y, well.width, well.height, kPaleCell);
  return image;
}

// The main window's own skin, drawn over the room: clear where the room shows, a band under the
// restaurant's figures, texts and page buttons along the bottom.
constexpr int kMainSkin = 309;
constexpr int kMainWidth = 800;
constexpr int kMainHeight = 600;
constexpr int kBandTop = 528;
constexpr WORD kBand = 0xC335;

KitImage MainSkin() {
  KitImage image(kMainWidth, kMainHeight, 0x0000);
  Fill(image, 0, kBandTop, kMainWidth, kMainHeight - kBandTop, kBand);
  Outline(image, 0, kBandTop, kMainWidth, kMainHeight - kBandTop, kWood);
  return image;
}

// ---- The management windows: staff, kitchen, purchase, storage, smith, NPC times ----
constexpr Skin kManagementSkins[] = {
    {8507, 530, 400, U""},     {8508, 690, 420, U""},     {8509, 720, 520, U""},
    {8512, 470, 520, U""}, {8513, 580, 340, U""}, {8514, 640, 400, U"员工信息"},
    {8516, 380, 340, U"", kPortionWell}, {8518, 640, 480, U""}, {8519, 660, 350, U""},
    {8520, 690, 420, U""}, {8521, 450, 230, U""},     {8522, 500, 490, U""},
    {8525, 220, 350, U""},     {CEmployeeReEnhanceWnd::kSkin, 404, 428, U"重修"},
};
// The NPC times' highlight of the active row, under its yellow name and cyan remaining visits.
constexpr WORD kActiveRow = 0xF363;
constexpr Picture kManagementPictures[] = {
    {8060, 8, 12, 0xFF0F, U""},   {8062, 56, 56, kPanel, U"砧"}, {8063, 56, 56, kPanel, U"刀"},
    {8064, 56, 56, kPanel, U"铲"}, {8065, 56, 56, kPanel, U"锅"}, {8069, 457, 67, kActiveRow, U""},
    {8080, 160, 14, kWood, U""},  {8081, 76, 18, kFigureWell, U""},  {8082, 90, 110, kPanel, U""},
    {8083, 90, 110, 0xF5A8, U""}, {8085, 110, 60, 0xFF44, U"已招募"}, {8088, 166, 20, kFigureWell, U""},
    {8099, 14, 14, 0xF4F4, U""},
    // The ranking's dish choice well, the chef roast's slot.
    {8053, 180, 22, kCloth, U""}, {8983, 52, 52, kPanel, U""},
};
constexpr KitButton kManagementButtons[] = {
    {914, 76, 22, U"原料"},   {915, 76, 22, U"果实"},   {917, 66, 22, U"全部"},   {918, 66, 22, U"主食"},
    {919, 66, 22, U"汤"},     {920, 66, 22, U"小炒"},   {921, 66, 22, U"甜点"},   {922, 66, 22, U"饮品"},
    {913, 60, 22, U"返回"},   {923, 80, 24, U"购买"},   {930, 80, 24, U"招募"},   {931, 80, 24, U"详细"},   {932, 80, 24, U"进修"},
    {933, 80, 24, U"解雇"},   {934, 80, 24, U"招募"},   {935, 80, 24, U"刷新"},   {936, 80, 24, U"高级刷新"},
    {937, 16, 16, U"-"},      {938, 16, 16, U"+"},      {939, 60, 22, U"装备"},   {940, 40, 18, U"改名"},
    {941, 60, 22, U"洗点"},   {953, 76, 22, U"原料"},   {954, 76, 22, U"果实"},   {955, 76, 22, U"厨具"},
    {956, 80, 24, U"导入"},   {967, 60, 22, U"分配"},   {969, 60, 22, U"展示"},   {970, 60, 22, U"收回"},
    {974, 60, 22, U"仓库"},   {975, 120, 22, U"装饰一"}, {976, 120, 22, U"装饰二"}, {977, 120, 22, U"厨具"},
    {983, 72, 22, U"砧板"},   {984, 72, 22, U"菜刀"},   {985, 72, 22, U"铲"},     {986, 72, 22, U"锅"},
    {987, 120, 22, U"强化"},  {990, 80, 24, U"强化"},   {991, 80, 24, U"自动"},   {992, 80, 24, U"停止"},
    {993, 60, 22, U"说明"},   {995, 80, 24, U"我的厨具"}, {997, 60, 22, U"商店"},  {1000, 80, 24, U"重修"},
    {1001, 80, 24, U"取消"},  {1002, 70, 24, U"开始"},  {1003, 60, 22, U"使用"},  {1004, 60, 22, U"购买"},
    {1005, 70, 24, U"停止"},  {1012, 80, 24, U"高级重修"},
    {952, 60, 22, U"留言"},   {951, 80, 24, U"冠军"},
    // The quantity sliders' thumb (slider type 924: its normal look is also their track, which
    // stretches its middle along the slider). A whole step of the records' padding, so that no
    // padding is stretched with it.
    {924, 16, 16, U""},
};
// Items: ingredients 7 and 8 (1-6 are the kit's numbered icons), the four kinds of
// kitchenware, the mystery stone, the invitation card and the roast.
constexpr Picture kManagementItems[] = {
    {7, 40, 40, 0xFC84, U"米"},   {8, 40, 40, 0xFEEE, U"盐"},   {2201, 40, 40, 0xF964, U"砧"},
    {2202, 40, 40, 0xF888, U"刀"}, {2203, 40, 40, 0xF888, U"铲"}, {2204, 40, 40, 0xF444, U"锅"},
    {2280, 40, 40, 0xF66C, U"石"}, {2072, 40, 40, 0xFC4C, U"卡"}, {2311, 40, 40, 0xFA64, U"肉"},
};
// Dishes (package 91): the tables' dish pictures 500 + id % 1000. Dark, for the tips that the
// employee card's dish list shows over its dish picture, on their half-dark panel.
constexpr Picture kDishes[] = {
    {501, 96, 96, 0xF654, U"饭"}, {502, 96, 96, 0xF452, U"菜"}, {503, 96, 96, 0xF641, U"饼"}, {504, 96, 96, 0xF622, U"汁"},
};

// The tables' pictures: a washing event's beside its text (the event window's buttons stand at
// y 335) and an NPC visit entry's left of its name (x 73).
void AddTablePictures(CSglWriter& package) {
  constexpr const char32_t* kWashEventLabels[restaurant::kWashEvents] = {U"碎盘", U"铜钱"};
  for (int type = 0; type < restaurant::kWashEvents; ++type)
    PutPicture(package, restaurant::kWashEventPictures + type + 1, Labelled(210, 225, kPanel, kWashEventLabels[type]));
  for (int id = 1; id <= restaurant::kNpcTimes; ++id)
    PutPicture(package, restaurant::kNpcTimePictures + id, Labelled(66, 64, kClockFace, std::u32string(1, U'0' + id)));
}

void AddManagementArt(CSglWriter& package) {
  for (const Skin& s : kManagementSkins) PutPicture(package, s.number, PageSkin(s));
  for (const Picture& p : kManagementPictures) PutPicture(package, p.number, Labelled(p.width, p.height, p.colour, p.label));
  AddTablePictures(package);
  PutCaptionButtons(package, kManagementButtons, kRestaurantButtonFace);
}

// Adds pictures to a package file the kit wrote before, keeping its entries.
bool AddPictures(const std::filesystem::path& path, std::span<const Picture> pictures) {
  return ExtendPackage(path, [&](CSglWriter& package) {
    for (const Picture& p : pictures) PutPicture(package, p.number, Labelled(p.width, p.height, p.colour, p.label));
  });
}

}  // namespace

void AddRestaurantArt(CSglWriter& package) {
  for (const Picture& p : kRoom) PutPicture(package, p.number, Labelled(p.width, p.height, p.colour, p.label));
  for (const Picture& p : kTables) PutPicture(package, p.number, Labelled(p.width, p.height, p.colour, p.label));
  for (const Skin& s : kRestaurantSkins) PutPicture(package, s.number, PageSkin(s));
  for (int digit = 0; digit <= 9; ++digit)
    PutPicture(package, kFirstDigit + digit, Labelled(10, 14, kDigitGround, std::u32string(1, U'0' + digit)));
  PutCaptionButtons(package, kRestaurantButtons, kRestaurantButtonFace);
  PutSkin(package, kMainSkin, MainSkin());
}

bool WriteRestaurantArt(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  return AddToInterfacePackage(root, &AddRestaurantArt) && AddToInterfacePackage(root, &AddManagementArt) &&
         AddPictures(data / "items.sgl", kManagementItems) && AddPictures(data / "garden.sgl", kDishes);
}

}  // namespace datakit
