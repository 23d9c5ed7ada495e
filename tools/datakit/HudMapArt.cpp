#include "HudMapArt.h"

#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "SceneArt.h"
#include "Skins.h"
#include "hud/LowerRightWndQ.h"
#include "ui/ButtonS.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr WORD kHudMapTitle = 0xF468;
constexpr WORD kRim = 0xF9A5;
constexpr WORD kHudMapOutline = 0xF112;

void PutSkinPair(CSglWriter& package, int skin, const KitImage& open, const KitImage& folded) {
  const int number = CCtrlWindowS::SkinTextureNumber(skin);
  PutPicture(package, number, open);
  PutPicture(package, number + 1, folded);
}

// The minimap's frame: a ring round the view and the name bar below it; folded, the name bar
// only.
void AddMiniMapSkins(CSglWriter& package) {
  using namespace hudmap;
  KitImage open(kMiniMapWidth, kMiniMapHeight, kClear);
  const int outer = kViewRadius + 6;
  for (int y = 0; y < kMiniMapHeight; ++y) {
    for (int x = 0; x < kMiniMapWidth; ++x) {
      const int d = (x - kViewCentreX) * (x - kViewCentreX) + (y - kViewCentreY) * (y - kViewCentreY);
      if (d <= outer * outer && d > kViewRadius * kViewRadius) open.At(x, y) = kRim;
    }
  }
  Fill(open, 6, 120, 111, 17, kHudMapTitle);
  Outline(open, 6, 120, 111, 17, kHudMapOutline);
  KitImage folded(kMiniMapWidth, kMiniMapFoldedHeight, kClear);
  Fill(folded, 6, 5, 111, 17, kHudMapTitle);
  Outline(folded, 6, 5, 111, 17, kHudMapOutline);
  PutSkinPair(package, kMiniMapSkin, open, folded);
}

void AddHudButtons(CSglWriter& package) {
  const std::pair<int, const char32_t*> features[] = {{100, U"轻松"}, {493, U"商城"}, {793, U"旅团"},
                                                       {842, U"花园"}, {972, U"餐厅"}, {1015, U"云港"},
                                                       {884, U"藏宝"}, {770, U"百宝"}};
  for (const auto& [type, caption] : features) PutCaptionButton(package, type, 40, 30, kButtonFace, caption);
  // The lower-right bar moves left by its switch's width and spans its help button's: the two
  // as wide keep the bar's right end on the screen's.
  const std::pair<int, const char32_t*> lowerRight[] = {
      {CLowerRightWndQ::kQuickBarSwitchType, U"F"}, {466, U"爬"}, {209, U"升级"}, {766, U"排行"}, {452, U"帮助"}};
  for (const auto& [type, caption] : lowerRight) PutCaptionButton(package, type, 40, 24, kButtonFace, caption);
  PutCaptionButton(package, 467, 31, 32, 0xF844, U"竞");
  const std::pair<int, const char32_t*> zoom[] = {{111, U"+"}, {112, U"-"}, {212, U"透"}, {775, U"NPC"}, {697, U"传送"}};
  for (const auto& [type, caption] : zoom)
    PutCaptionButton(package, type, type >= 697 ? 48 : 22, 20, kButtonFace, caption);
  PutCaptionButton(package, 340, 40, 18, kButtonFace, U"黑名单");
  PutCaptionButton(package, 341, 40, 18, kButtonFace, U"最近");
  // The emote picker's page tabs: icons, emotions, timed emoticons, emote commands.
  const std::pair<int, const char32_t*> emoteTabs[] = {{413, U"表情"}, {414, U"心情"}, {415, U"动态"}, {416, U"动作"}};
  for (const auto& [type, caption] : emoteTabs) PutCaptionButton(package, type, 48, 22, kButtonFace, caption);
}

void AddHudPictures(CSglWriter& package) {
  // The target bar's frame, the clock digits and colon, the big count-down digits. The small
  // digits are as narrow as their glyphs and a pixel apart, so that a number drawn picture after
  // picture reads as one.
  KitImage frame = Square(300, 24, 0xC235);
  Fill(frame, 150, 4, 140, 14, 0xF112);
  PutPicture(package, 14, frame);
  for (int digit = 0; digit <= 10; ++digit) {
    const std::u32string text = digit == 0 ? U":" : std::u32string(1, static_cast<char32_t>(U'0' + digit - 1));
    KitImage image(TextWidth(text, 12) + 2, 20, kClear);
    Text(image, 1, 4, text, 0xFFE4, 12);
    PutPicture(package, 4329 + digit, image);
  }
  for (int digit = 0; digit < 10; ++digit) {
    KitImage image(60, 80, kClear);
    Text(image, 6, 4, std::u32string(1, static_cast<char32_t>(U'0' + digit)), 0xFFFF, 64);
    // The 9 has a number of its own: 3205 is the count plate behind every good's picture.
    PutPicture(package, digit == 9 ? 9990 : 3196 + digit, image);
  }
  PutPicture(package, 7318, Labelled(20, 20, 0xF6C6, U"复"));
  PutPicture(package, 7735, Labelled(32, 32, 0xFC84, U"战"));
  // The minimap's dots and sparkle; the zoomed map's marks, halo and landmarks.
  PutPicture(package, 2605, Disc(6, 6, 3, 3, 3, 0xFFFF));
  PutPicture(package, 2606, Disc(6, 6, 3, 3, 3, 0xFFFF));
  PutPicture(package, 2607, Disc(6, 6, 3, 3, 3, 0xFFFF));
  PutPicture(package, 7336, Disc(8, 8, 4, 4, 4, 0xFFFE));
  PutPicture(package, 2608, Labelled(16, 22, 0xFF84, U"我"));
  PutPicture(package, 2609, Labelled(16, 22, 0xFF48, U"我"));
  PutPicture(package, 2610, Labelled(16, 22, 0xF48F, U"友"));
  KitImage halo = Disc(28, 28, 14, 14, 14, 0x8FF8);
  PutPicture(package, 3195, halo);
  PutPicture(package, 8075, Labelled(20, 20, 0xFF44, U"旗"));
  PutPicture(package, 8076, Labelled(44, 40, 0xF4A4, U"城"));
  for (int i = 0; i < 3; ++i) PutPicture(package, 8077 + i, Labelled(40, 40, 0xF8A4, U"标"));
  // The chat partner list's messenger mark; the emote picker's Ctrl and key digits.
  PutPicture(package, 3150, Labelled(12, 12, 0xF4F4, U""));
  PutPicture(package, 3127, Labelled(24, 10, kButtonFace, U"c", 8));
  for (int digit = 0; digit < 10; ++digit)
    PutPicture(package, 3130 + digit,
               Labelled(8, 10, kButtonFace, std::u32string(1, static_cast<char32_t>(U'0' + digit)), 8));
}

void AddHudSkins(CSglWriter& package) {
  using namespace hudmap;
  AddMiniMapSkins(package);
  KitImage zoom = Dialog(kZoomMapWidth, kZoomMapHeight, U"");
  Fill(zoom, 22, 38, 493, 375, 0xF223);
  // The window writes the map's name in black and the pointer's tile after it in yellow from
  // (102, 20): a mid-grey label strip, on which both stand out, reaches to the NPC button.
  Fill(zoom, 98, 17, 158, 18, 0xF888);
  Outline(zoom, 98, 17, 158, 18, 0xF112);
  PutSkinPair(package, kZoomMapSkin, zoom, Dialog(kZoomMapWidth, skins::kFoldedHeight, U""));
  PutSkinPair(package, kTalkNameSkin, Dialog(kTalkNameWidth, kTalkNameHeight, U""),
              Dialog(kTalkNameWidth, skins::kFoldedHeight, U""));
  PutSkinPair(package, kFaceSkin, Dialog(kFaceWidth, kFaceHeight, U""), Dialog(kFaceWidth, skins::kFoldedHeight, U""));
}

// The minimap's hit mask of one state: where its frame draws (the view and its ring, the name
// bar) and where its PK and weather buttons stand, so that the corners beside the round view
// leave the pointer to the world.
std::string MiniMapHitMask(bool open) {
  using namespace hudmap;
  const int height = open ? kMiniMapHeight : kMiniMapFoldedHeight;
  const int nameBarY = open ? 120 : 5;
  const int buttonsY = open ? 142 : 26;
  constexpr int kButtonSide = 32;
  const int outer = kViewRadius + 6;
  std::string bits((static_cast<std::size_t>(kMiniMapWidth) * height + 7) / 8, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kMiniMapWidth; ++x) {
      const int dx = x - kViewCentreX;
      const int dy = y - kViewCentreY;
      const bool view = open && dx * dx + dy * dy <= outer * outer;
      const bool nameBar = x >= 6 && x < 6 + 111 && y >= nameBarY && y < nameBarY + 17;
      const bool buttons = y >= buttonsY && y < buttonsY + kButtonSide && (x < kButtonSide || x >= kMiniMapWidth - kButtonSide);
      if (!view && !nameBar && !buttons) continue;
      const int bit = y * kMiniMapWidth + x;
      bits[static_cast<std::size_t>(bit / 8)] =
          static_cast<char>(bits[static_cast<std::size_t>(bit / 8)] | (0x80 >> (bit % 8)));
    }
  }
  return bits;
}

// The emote picker's pictures of the emoticon package (the cursors' package): icons 101-256
// (the scene's plate icons 253 and 254 serve as icons too), emoticons 301-323 and emotions
// 501-527.
void AddPickerPictures(CSglWriter& emoticons) {
  const auto record = [](int w, int h, WORD colour, const std::u32string& label) {
    KitTexture texture;
    texture.frames.push_back({Labelled(w, h, colour, label, 8), 0, 0});
    return EncodeTexPackRecord(texture);
  };
  for (int n = 101; n <= 256; ++n) {
    if (n == world::kPlateIcon || n == world::kPlateIcon + 1) continue;
    emoticons.SetEntry(static_cast<WORD>(n), record(16, 16, static_cast<WORD>(0xF000 | (n * 37 & 0x0FFF) | 0x0444), U""));
  }
  for (int n = 0; n < 23; ++n) emoticons.SetEntry(static_cast<WORD>(301 + n), record(32, 32, 0xFA84, U"表"));
  for (int n = 0; n < 27; ++n) emoticons.SetEntry(static_cast<WORD>(501 + n), record(44, 44, 0xF8A8, U"情"));
}

}  // namespace

std::string MiniMapShapeMask() {
  using namespace hudmap;
  std::string bits((kMiniMapWidth * kMiniMapHeight + 7) / 8, '\0');
  for (int y = 0; y < kMiniMapHeight; ++y) {
    for (int x = 0; x < kMiniMapWidth; ++x) {
      const int dx = x - kViewCentreX;
      const int dy = y - kViewCentreY;
      if (dx * dx + dy * dy > kViewRadius * kViewRadius) continue;
      const int bit = y * kMiniMapWidth + x;
      bits[static_cast<std::size_t>(bit / 8)] =
          static_cast<char>(bits[static_cast<std::size_t>(bit / 8)] | (0x80 >> (bit % 8)));
    }
  }
  return bits;
}

void AddHudMapArt(CSglWriter& package) {
  AddHudButtons(package);
  AddHudPictures(package);
  AddHudSkins(package);
}

bool WriteHudMapArt(const std::filesystem::path& root) {
  using namespace hudmap;
  const auto addMasks = [](CSglWriter& masks) {
    masks.SetEntry(10000, MiniMapShapeMask());
    // The minimap's hit masks: open and folded frames (20000 + style 8 x 2 + state).
    masks.SetEntry(20016, MiniMapHitMask(true));
    masks.SetEntry(20017, MiniMapHitMask(false));
  };
  return AddToInterfacePackage(root, &AddHudMapArt) && ExtendPackage(root / "data" / "mask.sgl", addMasks) &&
         ExtendPackage(root / "data" / "cursor.sgl", AddPickerPictures);
}

}  // namespace datakit
