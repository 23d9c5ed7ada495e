/*
 * Draws the guild windows' pictures as captioned panels and stores them in two packages. Two
 * tables drive most of the work: AddGuildArt turns each skin row into a dialog and each button row
 * into a captioned button, then adds the pieces that a row cannot describe. WriteGuildArt is the
 * step that works on the package files, and passes AddGuildArt on as the callback for the
 * interface package.
 */
#include "GuildArt.h"

#include <string>
#include <utility>

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"
#include "social/GuildFunWnds.h"

namespace datakit {

namespace {

constexpr WORD kGuildTab = 0xF58B;
constexpr WORD kGuildPanel = 0xF235;

struct GuildSkinSize {
  int skin;
  int width;
  int height;
  const char32_t* title;
};
// The guild list, application, rankings, main window, magic cores, contribution dialog,
// engagement book, common list, blessing and the two gift windows (the windows write their
// own titles where they have one).
constexpr GuildSkinSize kGuildSkins[] = {
    {395, 440, 384, U""}, {396, 200, 240, U"入团申请"}, {397, 440, 368, U""}, {398, 352, 320, U""},
    {399, 664, 384, U"旅团功能"}, {401, 320, 144, U""}, {402, 512, 416, U""},
    {403, 512, 416, U""}, {404, 352, 256, U""}, {405, 280, 288, U""}, {406, 280, 384, U""},
};

constexpr KitButton kGuildButtons[] = {
    {297, 48, 16, U"上页"},     {298, 48, 16, U"下页"},     {299, 96, 24, U"申请加入"}, {300, 96, 24, U"结盟"},
    {301, 96, 24, U"宣战"},     {779, 88, 24, U"魔核"},     {780, 56, 20, U"修改"},     {781, 104, 24, U"建筑"},
    {782, 104, 24, U"技能"},    {783, 104, 24, U"神力"},    {784, 112, 24, U"贡献魔核"}, {785, 112, 24, U"购买魔核"},
    {786, 112, 24, U"贡献排行"}, {787, 24, 48, U"<"},        {788, 24, 48, U">"},        {789, 80, 24, U"升级"},
    {CGuildFunWnd::kOwnSkillsType, 96, 24, U"个人技能"}, {CGuildFunWnd::kOwnSkillsType + 1, 96, 24, U"个人技能"}, {795, 88, 24, U"社交"},
    {584, 64, 32, U"确定"},     {585, 64, 32, U"取消"},
};

// The magic-core window writes the stock and the daily use at x 248; its skin names them.
KitImage CoreWindowSkin() {
  constexpr int kValuesLeft = 248;
  constexpr int kCaptionGap = 6;
  constexpr std::pair<int, const char32_t*> kCaptions[] = {{52, U"库存魔核数量："}, {80, U"每日消耗魔核："}};
  KitImage image = Dialog(400, 272, U"魔核");
  // Captions are right-aligned against the values. One measuring 84 wide starts at 248 - 6 - 84 =
  // 158 and ends at 242, so a longer wording grows to the left and keeps its gap from the number.
  for (const auto& [y, caption] : kCaptions)
    Text(image, kValuesLeft - kCaptionGap - TextWidth(caption, 12), y, caption, kInk);
  return image;
}

}  // namespace

void AddGuildArt(CSglWriter& package) {
  for (const GuildSkinSize& skin : kGuildSkins)
    PutSkin(package, skin.skin, Dialog(skin.width, skin.height, skin.title));
  // Built apart from the table, since a row gives only a size and a title and this skin also
  // carries captions inside.
  PutSkin(package, CGuildMCrystalWnd::kSkin, CoreWindowSkin());
  // The two own-skills buttons share their size and caption, so the face colour alone tells the
  // second from the first.
  for (const KitButton& button : kGuildButtons)
    PutCaptionButton(package, button.type, button.width, button.height,
                     button.type == CGuildFunWnd::kOwnSkillsType + 1 ? kGuildTab : kButtonFace, button.caption);
  PutPicture(package, guildart::kBookBackground, Labelled(512, 416, kGuildPanel, U"姻缘簿"));
  PutPicture(package, guildart::kGiftBackground, Square(120, 48, kGuildTab));
  PutPicture(package, guildart::kInputBackground, Square(304, 24, kGuildPanel));
}

// The interface package is attempted only after the icon has gone in. If that second step fails
// the result is false, but nothing here takes the icon out again.
bool WriteGuildArt(const std::filesystem::path& root) {
  return ExtendPackage(root / "data" / "items.sgl",
                       [](CSglWriter& items) { PutPicture(items, guildart::kCoreIcon, Labelled(32, 32, 0xF8A4, U"核")); }) &&
         AddToInterfacePackage(root, &AddGuildArt);
}

}  // namespace datakit
