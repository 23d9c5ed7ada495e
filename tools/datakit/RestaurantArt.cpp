#include "RestaurantArt.h"

#include <string>

#include "HudArt.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kWall = 0xF863;
constexpr WORD kFloor = 0xFA96;
constexpr WORD kWood = 0xF842;
constexpr WORD kCloth = 0xFEEE;
constexpr WORD kPanel = 0xF335;
constexpr WORD kButtonFace = 0xF6A4;

struct Picture {
  int number;
  int width;
  int height;
  WORD colour;
  const char32_t* label;
};
constexpr Picture kRoom[] = {
    {9001, 169, 70, kWall, U"餐厅"},   {9002, 169, 530, kWall, U""},     {9003, 130, 60, kWood, U"柜台"},
    {9004, 631, 497, kFloor, U""},     {9005, 631, 103, kWall, U""},     {9006, 190, 103, 0xF9B6, U"钟"},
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
  const char32_t* title;
};
constexpr Skin kSkins[] = {
    {8501, 700, 520, U"餐厅信息"}, {8502, 690, 420, U"排行"},   {8504, 450, 230, U"经验"},
    {8505, 360, 260, U"餐厅设置"}, {8506, 680, 380, U"冠军"},   {8510, 580, 340, U"员工"},
    {8511, 690, 400, U"菜单"},     {8515, 450, 220, U"感言"},   {8517, 245, 370, U"刷盘子"},
    {8523, 700, 520, U"动态"},     {8524, 245, 370, U"特殊事件"}, {20086, 210, 290, U"好友餐厅"},
};
constexpr KitButton kButtons[] = {
    {898, 44, 36, U"采购"},  {899, 44, 36, U"菜单"},  {900, 44, 36, U"厨房"},  {901, 44, 36, U"厨师"},
    {902, 44, 36, U"返回"},  {903, 44, 36, U"好友"},  {904, 44, 36, U"排行"},  {905, 44, 36, U"设置"},
    {906, 44, 36, U"信息"},  {907, 44, 36, U""},      {908, 44, 36, U"衣橱"},  {911, 38, 20, U"开启"},
    {912, 38, 20, U"吃饭"},  {925, 40, 18, U"选择"},  {926, 60, 22, U"点菜"},  {927, 20, 18, U"<"},
    {928, 20, 18, U">"},     {929, 24, 24, U"↑"},    {957, 40, 18, U"改名"},  {958, 80, 24, U"?"},
    {962, 80, 24, U"报酬"},  {963, 80, 24, U"开始"},  {964, 80, 24, U"停止"},  {965, 80, 24, U"隐藏"},
    {966, 80, 24, U"继续"},  {968, 48, 48, U"净"},    {971, 50, 50, U"城堡"},  {973, 80, 24, U"提取"},
    {979, 80, 24, U"参观"},  {980, 60, 20, U"使用"},  {981, 60, 20, U"购买"},  {982, 40, 36, U"铁匠"},
    {994, 48, 48, U"脏"},    {996, 40, 20, U"帮助"},  {998, 40, 36, U"NPC"},  {999, 80, 24, U"补充"},
    {1006, 60, 22, U"动态"}, {1013, 80, 24, U"上一个"}, {1014, 80, 24, U"下一个"},
};
constexpr int kFirstDigit = 8990;

}  // namespace

void AddRestaurantArt(CSglWriter& package) {
  for (const Picture& p : kRoom) PutPicture(package, p.number, Labelled(p.width, p.height, p.colour, p.label));
  for (const Picture& p : kTables) PutPicture(package, p.number, Labelled(p.width, p.height, p.colour, p.label));
  for (const Skin& s : kSkins) PutPicture(package, s.number, Dialog(s.width, s.height, s.title));
  for (int digit = 0; digit <= 9; ++digit)
    PutPicture(package, kFirstDigit + digit, Labelled(10, 14, 0xFFF0, std::u32string(1, U'0' + digit)));
  PutCaptionButtons(package, kButtons, kButtonFace);
}

bool WriteRestaurantArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddRestaurantArt); }

}  // namespace datakit
