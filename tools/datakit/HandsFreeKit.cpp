/*
 * Builds the XML tables of the hands-free assistant and the pet crafting from constant rows, and
 * draws the pictures of their windows. Each table function walks its rows, grows a KitXml tree and
 * returns the rendered text, which WriteHandsFreeTables writes to the help folder. AddHandsFreeArt
 * is independent of the tables and puts its pictures into whatever package the caller passes.
 */
#include "HandsFreeKit.h"

#include "GameTables.h"
#include "HudArt.h"
#include "KitDraw.h"
#include "KitXml.h"
#include "world/HandsFreeItems.h"
#include "world/HandsFreeWndS.h"

namespace datakit {

namespace {

constexpr WORD kHandsFreeTab = 0xF468;
constexpr WORD kHandsFreeFrame = 0xF112;
constexpr WORD kHandsFreeRow = 0xF235;
constexpr WORD kTicked = 0xF4C4;
constexpr WORD kSettingsBody = 0xF234;
constexpr SIZE kSettingsSize{304, 342};

// The sample rows give semiDrug positive, negative and zero values, and one potion that has a
// semiDrug value but is not picked, so keep that spread when changing them.
struct KitPickItem {
  const char* name;
  int pick;
  int semiDrug;
  int useSemiOn;
};
// The array size is fixed and AutoPickTable writes all four entries. A row with fewer items would
// be padded with zeroed ones, whose null name would still be passed on as an attribute.
struct KitPickType {
  const char* name;
  KitPickItem items[4];
};
constexpr KitPickType kPickTypes[] = {
    {"药品", {{"金创药", 1, 0, 0}, {"红色半成品", 1, 20, 1}, {"蓝色半成品", 1, -10, 0}, {"小红半成品", 0, 5, 0}}},
    {"杂物", {{"石头", 0, 0, 0}, {"木头", 0, 0, 0}, {"铁矿", 1, 0, 0}, {"布料", 1, 0, 0}}},
};

// The element string becomes the tag name itself, so a new value here creates a new kind of child
// in the equation.
struct KitMaterial {
  const char* element;  // "source" or "model"
  int count;
  const char* name;
};
// Both material slots are always written, so a recipe needs exactly two. The made count goes on
// the target element: the plank recipe yields iNum 2 from one log and one saw.
struct KitRecipe {
  const char* skill;
  const char* type;
  int level;
  const char* target;
  int made;
  KitMaterial materials[2];
};
constexpr KitRecipe kRecipes[] = {
    {"烹饪", "汤", 1, "鱼汤", 1, {{"source", 2, "鱼"}, {"model", 1, "盐"}}},
    {"缝纫", "衣", 2, "布衣", 1, {{"source", 3, "布料"}, {"model", 1, "针线"}}},
    {"打造", "剑", 3, "铁剑", 1, {{"source", 5, "铁矿"}, {"model", 1, "剑模"}}},
    {"加工", "材料", 1, "木板", 2, {{"source", 1, "木头"}, {"model", 1, "锯子"}}},
    {"木匠", "家具", 2, "木椅", 1, {{"source", 4, "木板"}, {"model", 1, "刨子"}}},
};

struct KitTip {
  const char* item;
  const char* tip;
};
constexpr KitTip kTips[] = {{"鱼汤", "热腾腾的鱼汤"}, {"鱼", "河里钓来的鱼"}, {"盐", "调味用的盐"}, {"铁剑", "锋利的铁剑"}};

// The mark is 6 by 6 starting at (3, 3), which leaves three pixels on every side of the 12 by 12
// box, so it stays clear of the outline.
KitImage Tick(bool on) {
  KitImage image(12, 12, 0xF000);
  Outline(image, 0, 0, 12, 12, kInk);
  if (on) Fill(image, 3, 3, 6, 6, 0xF4F4);
  return image;
}

}  // namespace

std::string AutoPickTable() {
  KitXml root("AutoPick");
  for (const KitPickType& row : kPickTypes) {
    // The reference is used only until the next root.Add, so earlier siblings need not keep their
    // address as the tree grows.
    KitXml& type = root.Add("ItemType");
    type.Attr("Name", row.name);
    for (const KitPickItem& item : row.items)
      type.Add("Item").Attr("Name", item.name).Attr("Pick", item.pick).Attr("SemiDrug", item.semiDrug).Attr("UseSemiOn",
                                                                                                          item.useSemiOn);
  }
  return root.Render();
}

std::string AutoCompositeTable() {
  KitXml root("AutoComposite");
  for (const KitRecipe& row : kRecipes) {
    KitXml& equation = root.Add("equation");
    // ItemLvl is the same for every recipe and so is not a field of the row; SkillLvl is the one
    // that varies.
    equation.Attr("SkillName", row.skill).Attr("ItemType", row.type).Attr("SkillLvl", row.level).Attr("ItemLvl", 1);
    equation.Add("target").Attr("iNum", row.made).Text(row.target);
    for (const KitMaterial& material : row.materials) equation.Add(material.element).Attr("iNum", material.count).Text(material.name);
  }
  return root.Render();
}

std::string ItemTipsTable() {
  KitXml root("ItemTips");
  for (const KitTip& row : kTips) root.Add("Tip").Attr("ItemName", row.item).Text(row.tip);
  return root.Render();
}

bool WriteHandsFreeTables(const std::filesystem::path& root) {
  // The chain stops at the first failure: later tables are not written, while those already
  // written stay on disk.
  return WriteXmlTable(root, kHelpFolder + "autopick", AutoPickTable(), TableForm::Plain) &&
         WriteXmlTable(root, kHelpFolder + "autocomposite", AutoCompositeTable(), TableForm::Plain) &&
         WriteXmlTable(root, kHelpFolder + "ItemTips", ItemTipsTable(), TableForm::Plain);
}

void AddHandsFreeArt(CSglWriter& package) {
  // The settings window: its body under every page, with no title (the window writes its own),
  // restore, second close, the three page tabs and the check box.
  PutSkin(package, CHandsFreeWndS::kSkin, Square(kSettingsSize.cx, kSettingsSize.cy, kSettingsBody));
  PutCaptionButton(package, 502, 64, 20, kButtonFace, U"恢复默认");
  PutCaptionButton(package, 361, 64, 20, kButtonFace, U"关闭");
  PutCaptionButton(package, 497, 60, 20, kHandsFreeTab, U"选项");
  PutCaptionButton(package, 498, 60, 20, kHandsFreeTab, U"补给");
  PutCaptionButton(package, 499, 60, 20, kHandsFreeTab, U"物品");
  // The check box takes two button types of equal size, told apart by the face colour, because
  // their captions are empty.
  PutCaptionButton(package, 506, 12, 12, kButtonFace, U"");
  PutCaptionButton(package, 507, 12, 12, kTicked, U"");
  PutPicture(package, CTickListFolder::kTickOff, Tick(false));
  PutPicture(package, CTickListFolder::kTickOn, Tick(true));
  // The crafting windows: help, search, on and off, conditions; ticks, frame and row.
  PutCaptionButton(package, 457, 16, 16, kButtonFace, U"?");
  PutCaptionButton(package, 463, 48, 18, kButtonFace, U"关闭");
  PutCaptionButton(package, 464, 48, 18, kButtonFace, U"开启");
  PutCaptionButton(package, 465, 64, 18, kButtonFace, U"条件设置");
  // The crafting windows address their ticks by their own numbers, so the same two drawings are
  // stored a second time.
  PutPicture(package, 4996, Tick(false));
  PutPicture(package, 4997, Tick(true));
  KitImage frame(8, 179, 0xF000);
  Outline(frame, 0, 0, 8, 179, kHandsFreeFrame);
  PutPicture(package, 4998, frame);
  // The row's outline has the colour of the condition frame above, so that the two match when
  // shown together.
  KitImage row(104, 18, kHandsFreeRow);
  Outline(row, 0, 0, 104, 18, kHandsFreeFrame);
  PutPicture(package, 4999, row);
}

}  // namespace datakit
