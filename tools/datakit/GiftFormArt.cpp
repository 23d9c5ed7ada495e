/*
 * Paints the backgrounds of the form windows from one table of layouts, and separately supplies
 * sample choice lists as key=value text. For each row of the table, captions, field boxes and slot
 * frames are drawn onto a blank dialog picture, which then goes into the package under the number
 * that the window class derives from the skin.
 */
#include "GiftFormArt.h"

#include <string>
#include <utility>
#include <vector>

#include "HudArt.h"
#include "KitDraw.h"
#include "Packages.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr WORD kCaptionInk = 0xFFFF;
constexpr WORD kFieldFace = 0xF222;
constexpr int kFieldHeight = 14;
constexpr WORD kSlotFrame = 0xF8A4;
constexpr int kGiftSlotSide = 40;
constexpr int kSlotTop = 33;

struct Caption {
  int y;
  const char32_t* text;
  // Applies to rows that give no width; 0 draws the caption without a box.
  int fieldWidth = 167;
};

struct FormSkin {
  int skin;
  int width;
  int height;
  int captionX;
  int fieldX;
  std::vector<Caption> captions;
  std::vector<int> slotX;  // the item slots' frames
};

// Steps of 49 leave 9 pixels between neighbouring 40-pixel frames.
const std::vector<int> kPromotionSlots = {24, 73, 122, 171, 220};

// The table is built on the first call and copies kPromotionSlots, so that call must come after
// the vector above has been initialised.
const std::vector<FormSkin>& Skins() {
  static const std::vector<FormSkin> skins = {
      {92, 290, 280, 24, 94,
       {{82, U"姓名", 166}, {104, U"移动电话", 166}, {126, U"固定电话", 166}, {148, U"电子邮件", 166},
        {170, U"邮政编码", 166}, {192, U"邮寄地址", 0}},
       {36}},
      {93, 290, 220, 24, 114,
       {{26, U"姓名", 146}, {48, U"电话", 146}, {70, U"地址", 146}, {92, U"邮箱", 146}, {112, U"留言", 0}},
       {}},
      {111, 290, 200, 24, 94, {{82, U"区服"}, {104, U"账号"}, {126, U"电话"}}, kPromotionSlots},
      {112, 290, 200, 24, 94, {{82, U"账号"}, {104, U"昵称"}, {126, U"电话"}}, kPromotionSlots},
      {113, 290, 200, 24, 94, {{82, U"账号"}, {104, U"类型"}, {126, U"电话"}}, kPromotionSlots},
      {114, 290, 220, 24, 94, {{82, U"账号"}, {104, U"平台"}, {126, U"游戏", 139}, {148, U"电话"}}, kPromotionSlots},
      {154, 270, 220, 24, 95, {{33, U"姓名"}, {55, U"电话"}, {77, U"证件"}, {99, U"地址"}, {120, U"留言", 0}}, {}},
  };
  return skins;
}

}  // namespace

void AddGiftFormArt(CSglWriter& package) {
  for (const FormSkin& s : Skins()) {
    KitImage body = Dialog(s.width, s.height, U"");
    for (const Caption& caption : s.captions) {
      Text(body, s.captionX, caption.y + 1, caption.text, kCaptionInk);
      if (caption.fieldWidth > 0) Fill(body, s.fieldX, caption.y, caption.fieldWidth, kFieldHeight, kFieldFace);
    }
    // The listed x lies two pixels inside the frame's corner: 24 gives a frame over columns 22 to
    // 61, with its top at row 31.
    for (const int x : s.slotX) Outline(body, x - 2, kSlotTop - 2, kGiftSlotSide, kGiftSlotSide, kSlotFrame);
    const int number = CCtrlWindowS::SkinTextureNumber(s.skin);
    PutPicture(package, number, std::move(body));
    // Each skin takes two consecutive picture numbers, the second for a strip of the same width,
    // 24 pixels high.
    PutPicture(package, number + 1, Dialog(s.width, 24, U""));
  }
}

std::string SamplePartnerChoices() {
  static const char* const kZones[] = {"一区", "二区", "三区", "四区", "五区"};
  std::string lines;
  const auto line = [&lines](const std::string& key, const std::string& value) { lines += key + "=" + value + "\r\n"; };
  // Keys count from 1 and the array from 0; the loop's limit must match the number of names in
  // kZones.
  for (int n = 1; n <= 5; ++n) line("PartnerZone" + std::to_string(n), kZones[n - 1]);
  line("PartnerAccountKind1", "数字账号");
  line("PartnerAccountKind2", "邮箱账号");
  line("PlatformZone1", "电信平台");
  line("PlatformZone2", "网通平台");
  for (int n = 1; n <= 22; ++n) line("PlatformGameA" + std::to_string(n), "电信游戏" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) line("PlatformGameB" + std::to_string(n), "网通游戏" + std::to_string(n));
  return lines;
}

}  // namespace datakit
