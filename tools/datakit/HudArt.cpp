#include "HudArt.h"

#include <algorithm>
#include <string>

#include "EditWells.h"
#include "HudMapArt.h"
#include "KitDraw.h"
#include "NpcArt.h"
#include "SampleAccount.h"
#include "Skins.h"
#include "hud/ChatMainWnd.h"
#include "hud/NpcListWnd.h"
#include "hud/SystemConfigWndQ.h"
#include "hud/SystemYesNoWndQ.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr WORD kHudOutline = 0xF112;
constexpr WORD kBar = 0xC235;
constexpr WORD kHudBody = 0xF346;
constexpr WORD kHudPanel = 0xF235;
constexpr WORD kHudTitle = 0xF468;
// Black, dark red, navy, white and green texts all read on it.

std::string FramesRecord(const std::vector<KitImage>& frames, WORD delay = 0, BYTE flags = 0) {
  KitTexture texture;
  for (const KitImage& image : frames) texture.frames.push_back({image, 0, 0});
  texture.frameDelay = delay;
  texture.extraFlags = flags;
  return EncodeTexPackRecord(texture);
}


void AddChatPane(CSglWriter& package) {
  for (const auto& [skin, width] : {std::pair{85, hudart::kChatNarrowWidth}, std::pair{84, hudart::kChatWideWidth}}) {
    KitImage bar(width, hudart::kChatTopBar, kBar);
    Fill(bar, 0, 0, width, 1, kHudOutline);
    PutSkin(package, skin, bar);
  }
  PutCaptionButton(package, 329, 56, 20, kButtonFace, U"");
  PutCaptionButton(package, 338, 16, 16, kHudTitle, U"");
  PutCaptionButton(package, 344, 16, 16, kButtonFace, U"+");
  // The track of the 338 bars (the three looks of type 339): a dark groove, half as wide as the
  // 16-pixel thumb so that the thumb stands out on it, in a light rim closed at its two ends.
  // Sides of 8 pixels keep the pieces as large as their pictures (no padding to place them by).
  const auto trackPiece = [](int height, bool closedTop, bool closedBottom) {
    constexpr int kTrackWidth = 8;
    KitImage piece(kTrackWidth, height, 0xF235);
    constexpr WORD kRim = 0xF79B;
    Fill(piece, 0, 0, 1, height, kRim);
    Fill(piece, kTrackWidth - 1, 0, 1, height, kRim);
    if (closedTop) Fill(piece, 0, 0, kTrackWidth, 1, kRim);
    if (closedBottom) Fill(piece, 0, height - 1, kTrackWidth, 1, kRim);
    return piece;
  };
  PutPicture(package, 1517, trackPiece(8, true, false));
  PutPicture(package, 1518, trackPiece(8, false, false));
  PutPicture(package, 1519, trackPiece(8, false, true));
  for (int i = 0; i < 5; ++i) {
    PutPicture(package, 2620 + i, Square(hudart::kTabMarkSize, hudart::kTabMarkSize, hudart::kTabMarkColours[i]));
  }
  std::vector<KitImage> frames;
  for (int f = 0; f < hudart::kAnimationFrames; ++f) {
    KitImage frame = Square(hudart::kTabMarkSize, hudart::kTabMarkSize, hudart::kTabMarkColours[5]);
    Fill(frame, 2, 2, 2 + f, 2 + f, kInk);
    frames.push_back(frame);
  }
  package.SetEntry(2625, FramesRecord(frames, 100));
  // Channel icons: a disc of the channel's colour for line types 0-9, then 10-13.
  constexpr WORD kChannelColours[14] = {0xFFFF, 0xF4F4, 0xF4AF, 0xFF4F, 0xFFF4, 0xFF84, 0xFF44,
                                        0xFF6F, 0xF4FF, 0xFAAA, 0xFFA4, 0xF8F8, 0xF88F, 0xFF88};
  for (int type = 0; type < 14; ++type) {
    KitImage icon(hudart::kIconSize, hudart::kIconSize, kClear);
    Fill(icon, 2, 0, 8, 12, kChannelColours[type]);
    Fill(icon, 0, 2, 12, 8, kChannelColours[type]);
    PutPicture(package, type < 10 ? 2630 + type : 2656 + type - 10, icon);
  }
}

void AddSystemMenu(CSglWriter& package) {
  PutSkin(package, 27, Dialog(hudart::kSystemMenuWidth, hudart::kSystemMenuHeight, U"系统"));
  // The quit page: its three choices in a column.
  PutSkin(package, CSystemYesNoWndQ::kSkin, Dialog(hudart::kConfigWidth, hudart::kConfigHeight, U"退出"));
  PutCaptionButton(package, 151, 80, 32, kButtonFace, U"游戏设置");
  PutCaptionButton(package, 153, 80, 32, kButtonFace, U"返回游戏");
  PutCaptionButton(package, 152, 80, 32, kButtonFace, U"退出游戏");
  PutCaptionButton(package, 380, 80, 32, kButtonFace, U"更多功能");
  PutCaptionButton(package, 381, 80, 32, kHudTitle, U"更多功能");
}

void AddSettingsDialog(CSglWriter& package) {
  struct Label {
    int x;
    int y;
    const char32_t* text;
  };
  const std::vector<Label> pages[3] = {
      {{88, 30, U"分辨率"}, {88, 54, U"显示"}, {88, 76, U"灯光效果"}, {88, 100, U"天气效果"}, {88, 124, U"流畅模式"},
       {88, 154, U"色调"}},
      {{88, 47, U"音效"}, {50, 62, U"音效音量"}, {88, 110, U"音乐"}, {50, 126, U"音乐音量"}},
      {{88, 30, U"掉落提示"}, {88, 54, U"游戏鼠标"}, {88, 79, U"敌人血条"}, {88, 102, U"显示名字"},
       {50, 128, U"屏幕保护"}}};
  // The sliders' tops on each page; each runs 170 wide from x 50 and is 20 high, its thumb
  // riding a groove through its middle.
  const std::vector<int> sliders[3] = {{}, {76, 140}, {145}};
  constexpr int kSliderX = 50;
  constexpr int kSliderWidth = 170;
  constexpr WORD kGroove = 0xF112;
  constexpr WORD kGrooveEdge = 0xF8AC;
  for (int page = 0; page < 3; ++page) {
    KitImage image = Dialog(hudart::kConfigWidth, hudart::kConfigHeight, U"游戏设置");
    Fill(image, 84, 22, hudart::kConfigWidth - 90, 150, kHudPanel);
    for (const Label& label : pages[page]) Text(image, label.x, label.y, label.text, kInk);
    for (int top : sliders[page]) {
      Fill(image, kSliderX, top + 7, kSliderWidth, 6, kGroove);
      Outline(image, kSliderX, top + 7, kSliderWidth, 6, kGrooveEdge);
    }
    PutSkin(package, CSystemConfigWndQ::kSkin + page, image);
  }
  // The tabs stand in a column left of the labels and sliders, which start at x 50.
  PutCaptionButton(package, 163, 32, 40, kButtonFace, U"图像");
  PutCaptionButton(package, 164, 32, 40, kButtonFace, U"声音");
  PutCaptionButton(package, 165, 32, 40, kButtonFace, U"游戏");
  PutCaptionButton(package, 162, 64, 32, kButtonFace, U"默认");
  PutCaptionButton(package, 166, 80, 20, kButtonFace, U"800x600");
  PutCaptionButton(package, 167, 80, 20, kButtonFace, U"1024x768");
  PutCaptionButton(package, 180, 48, 20, kButtonFace, U"全屏");
  PutCaptionButton(package, 181, 48, 20, kButtonFace, U"窗口");
}

// A pet's face on a 56-pixel square: a disc with two ears and two eyes.
KitImage PetFace(WORD fur) {
  KitImage pet = Disc(hudart::kPetPictureSide, hudart::kPetPictureSide, 28, 34, 22, fur);
  Fill(pet, 8, 4, 10, 16, fur);
  Fill(pet, 38, 4, 10, 16, fur);
  Fill(pet, 18, 28, 5, 5, kHudOutline);
  Fill(pet, 33, 28, 5, 5, kHudOutline);
  return pet;
}

// The sample world's pets in their slots (item pictures, the looks of their records): each
// pet's face on a plate the size of an item icon.
void AddPetSlotPictures(CSglWriter& items) {
  constexpr int kSide = 40;
  constexpr int kInset = (kSide - hudart::kPetPictureSide / 2) / 2;
  for (std::size_t i = 0; i < std::size(sample::kPetLooks); ++i) {
    const KitImage face = PetFace(i == 0 ? 0xFDB8 : 0xFDFC);
    KitImage plate(kSide, kSide, i == 0 ? 0xF468 : 0xF486);
    for (int y = 0; y < hudart::kPetPictureSide / 2; ++y)
      for (int x = 0; x < hudart::kPetPictureSide / 2; ++x)
        if (const WORD pixel = face.At(2 * x, 2 * y); (pixel & 0xF000) != 0) plate.At(kInset + x, kInset + y) = pixel;
    PutPicture(items, sample::kPetLooks[i], plate);
  }
}

// The status monitors: the portrait button (a disc, clear in the corners, so that only the disc
// is hit), the portraits of ten looks with six expressions, the bars' warning glow, the small
// digits, and the pet pictures of two pet types with their click mask.
void AddMonitors(CSglWriter& package) {
  using namespace hudart;
  const WORD rims[3] = {0xF68A, 0xF8AC, 0xF468};
  for (int look = 0; look < 3; ++look) {
    KitImage button = Disc(kPortraitSide, kPortraitSide, kPortraitSide / 2, kPortraitSide / 2, kPortraitSide / 2 - 1,
                           rims[look]);
    PutPicture(package, kPortraitButton + look, button);
  }
  for (int look = 0; look < 10; ++look) {
    for (int expression = 0; expression < 6; ++expression) {
      const WORD skin = static_cast<WORD>(0xFFCA + (look % 2 == 0 ? 0 : 0x0011) - 0x0100 * (look / 2));
      KitImage face = Disc(kPortraitPicture, kPortraitPicture, 40, 40, 36, skin);
      Fill(face, 24, 30, 8, 8, kHudOutline);
      Fill(face, 48, 30, 8, 8, kHudOutline);
      Fill(face, 28, 52 + expression, 24, 3, 0xFC44);
      PutPicture(package, kPortraits + 10 * look + expression, face);
    }
  }
  for (int hovered = 0; hovered < 2; ++hovered) {
    const int half = kHelpElfSide / 2;
    PutPicture(package, kHelpElf + hovered,
               Disc(kHelpElfSide, kHelpElfSide, half, half, half - 1, hovered != 0 ? 0xFAFF : 0xF8CF));
  }
  PutPicture(package, kGlow, Disc(8, 16, 8, 8, 7, 0xCF84));
  PutPicture(package, kGlow + 1, KitImage(16, 16, 0x8F84));
  PutPicture(package, kGlow + 2, Disc(8, 16, -1, 8, 7, 0xCF84));
  for (int digit = 0; digit <= 9; ++digit) {
    KitImage image(kSmallDigitWidth, 16, kClear);
    Text(image, 0, 2, std::u32string(1, static_cast<char32_t>(U'0' + digit)), kInk);
    PutPicture(package, kSmallDigits + digit, image);
  }
  for (const int first : {kPetPictures[0], kPetPictures[1]}) {
    for (int frame = 0; frame < 6; ++frame) {
      const WORD fur = static_cast<WORD>(0xFDB8 - 0x0111 * frame + (first == kPetPictures[1] ? 0x0044 : 0));
      const KitImage pet = PetFace(fur);
      PutPicture(package, first + frame, pet);
      // Pet types 0-9 show their moods 96 pictures further on.
      if (first == kPetPictures[0]) PutPicture(package, first + 96 + frame, pet);
    }
  }
}

// The external chat window: the channel tabs 0-6, the function button, the switch buttons to
// the pop-out window and back, the hang-up button; the pop-out window's four background tiles
// and four corner pictures.
void AddChatWindows(CSglWriter& package) {
  using namespace hudart;
  const char32_t* captions[kChatTabs] = {U"公", U"系", U"战", U"私", U"队", U"团", U"喇"};
  for (int channel = 0; channel < kChatTabs; ++channel)
    PutCaptionButton(package, kChatTabTypes + channel, kChatTabWidth, kChatTabHeight, kChatTabFaces[channel], captions[channel]);
  PutCaptionButton(package, kChatFunctionButton, 16, 16, kHudTitle, U"≡");
  PutCaptionButton(package, kChatSwitchButtons, 16, 16, kButtonFace, U"↗");
  PutCaptionButton(package, kChatSwitchButtons + 1, 16, 16, kButtonFace, U"↙");
  PutCaptionButton(package, kChatHangUpButton, 16, 16, 0xFC44, U"×");
  // Dark grounds, as the docked bar's: the chat's light line colours (the private lines' lilac
  // among them) read on every tile.
  const WORD tiles[4] = {0xF234, 0xF243, 0xF324, 0xF333};
  for (int n = 0; n < 4; ++n) {
    KitImage tile(kChatTileSide, kChatTileSide, tiles[n]);
    Fill(tile, 0, 0, kChatTileSide / 2, kChatTileSide / 2, static_cast<WORD>(tiles[n] - 0x0111));
    Fill(tile, kChatTileSide / 2, kChatTileSide / 2, kChatTileSide / 2, kChatTileSide / 2, static_cast<WORD>(tiles[n] - 0x0111));
    PutPicture(package, CChatMainWnd::kTileBackgrounds + n, tile);
    PutPicture(package, kChatCorners + n, Disc(kChatCornerSide, kChatCornerSide, kChatCornerSide, kChatCornerSide,
                                        kChatCornerSide - 4, static_cast<WORD>(0xC468 + 0x0111 * n)));
  }
}

// The pet monitor's click mask: one bit per pixel of the monitor, set over the pet's picture.
std::string PetMonitorMask() {
  using namespace hudart;
  std::string bits((kPetMonitorWidth * kPetMonitorHeight + 7) / 8, '\0');
  for (int y = 0; y < kPetMonitorHeight; ++y) {
    for (int x = 0; x < kPetMonitorWidth; ++x) {
      if ((x - 25) * (x - 25) + (y - 33) * (y - 33) > 22 * 22) continue;
      const int bit = y * kPetMonitorWidth + x;
      bits[static_cast<std::size_t>(bit / 8)] = static_cast<char>(bits[static_cast<std::size_t>(bit / 8)] | (0x80 >> (bit % 8)));
    }
  }
  return bits;
}

// A big seven-stroke digit of the revive count-downs.
KitImage BigDigit(int digit) {
  constexpr BYTE kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const int w = hudart::kBigDigitWidth;
  const int h = hudart::kBigDigitHeight;
  const int pen = 16;
  KitImage image(w, h, kClear);
  const BYTE bits = kSegments[digit];
  const int left = 16;
  const int right = w - 16 - pen;
  const int middle = h / 2 - pen / 2;
  if (bits & 0x01) Fill(image, left, 8, right - left + pen, pen, 0xFFE4);
  if (bits & 0x02) Fill(image, right, 8, pen, middle - 8 + pen, 0xFFE4);
  if (bits & 0x04) Fill(image, right, middle, pen, h - 8 - middle, 0xFFE4);
  if (bits & 0x08) Fill(image, left, h - 8 - pen, right - left + pen, pen, 0xFFE4);
  if (bits & 0x10) Fill(image, left, middle, pen, h - 8 - middle, 0xFFE4);
  if (bits & 0x20) Fill(image, left, 8, pen, middle - 8 + pen, 0xFFE4);
  if (bits & 0x40) Fill(image, left, middle, right - left + pen, pen, 0xFFE4);
  return image;
}

// The teleporter, the revive count-downs, the quit page, the microphone, the notice, the
// newbie prompt and the NPC finder.
void AddSmallWindows(CSglWriter& package) {
  for (const hudart::SmallSkin& skin : hudart::kSmallSkins) PutSkin(package, skin.skin, Dialog(skin.width, skin.height, skin.title));
  // The NPC finder writes its own title; its search edit has its well with the other edits'.
  PutSkin(package, CNpcListWnd::kSkin, Dialog(368, 424, U""));
  PutCaptionButton(package, 405, 16, 16, kButtonFace, U"v");
  PutCaptionButton(package, 688, 96, 32, kButtonFace, U"使用");
  PutCaptionButton(package, 689, 96, 32, kButtonFace, U"购买");
  PutCaptionButton(package, 690, 96, 32, kButtonFace, U"放弃");
  PutCaptionButton(package, 733, 88, 24, kButtonFace, U"使用");
  PutCaptionButton(package, 729, 136, 24, kButtonFace, U"购买复活币");
  PutCaptionButton(package, 159, 96, 40, kButtonFace, U"重选角色");
  PutCaptionButton(package, 278, 96, 40, kHudTitle, U"复活后重选");
  PutCaptionButton(package, 160, 96, 40, kButtonFace, U"重新登录");
  PutCaptionButton(package, 161, 96, 40, kButtonFace, U"退出游戏");
  PutCaptionButton(package, 420, 48, 16, kButtonFace, U"挂断");
  PutCaptionButton(package, 721, 16, 16, kButtonFace, U"x");
  PutCaptionButton(package, 776, 48, 20, kButtonFace, U"搜索");
  PutCaptionButton(package, 777, 96, 24, kButtonFace, U"自动寻路");
  PutPicture(package, kFriendFinderHintPicture, Labelled(42, 42, 0xF6C6, U"点"));
  PutPicture(package, 3879, Labelled(16, 16, 0xFF44, U""));
  for (int digit = 0; digit < 10; ++digit) PutPicture(package, 7319 + digit, BigDigit(digit));
  PutPicture(package, 7329, Labelled(160, 32, kHudTitle, U"使用复活药"));
  PutPicture(package, 7330, Labelled(160, 32, kHudTitle, U"购买复活药"));
  PutPicture(package, 7711, Labelled(120, 24, 0xF6A4, U"已请求队友复活"));
  PutPicture(package, 7398, Square(40, 40, kHudPanel));
  PutPicture(package, 364, Dialog(hudart::kNoticeWidth, hudart::kNoticeHeight, U"健康游戏公告"));
  for (int picture = 0; picture < 4; ++picture) PutPicture(package, 7500 + picture, Labelled(64, 96, 0xF8A6, U"向导"));
  const WORD rows[3] = {0xF235, 0xF468, 0xF353};  // row, hover, selected
  for (int i = 0; i < 3; ++i) PutPicture(package, 7746 + i, Square(312, 24, rows[i]));
}

// The face at 60 per cent of its brightness, for a pressed or chosen button.
WORD Sunken(WORD face) {
  WORD sunken = face & 0xF000;
  for (const int shift : {8, 4, 0}) sunken |= static_cast<WORD>(((face >> shift & 0xF) * 3 / 5) << shift);
  return sunken;
}

// Whether the window of a skin writes black, dark red or navy texts on the skin's body.
bool WritesDarkTexts(int skin) {
  // The player shops' names, dates and sums, the NPC buy list's title, the furniture
  // catalogue's and the upgrade and result windows' texts, the mall's purchase count and the
  // number guessing's rules.
  constexpr int kSkins[] = {117, 118, 219, 247, 248, 251, 414, 446, 451, npcart::kBuyListSkin};
  return std::ranges::find(kSkins, skin) != std::end(kSkins);
}

}  // namespace

KitImage Square(int w, int h, WORD colour) {
  KitImage image(w, h, colour);
  Outline(image, 0, 0, w, h, kHudOutline);
  return image;
}

KitImage Dialog(int w, int h, const std::u32string& title) {
  KitImage image = Square(w, h, kHudBody);
  Fill(image, 1, 1, w - 2, 18, kHudTitle);
  Text(image, (w - TextWidth(title, 12)) / 2, 4, title, kInk);
  return image;
}

KitImage DialogWithWells(int w, int h, const std::u32string& title, std::span<const KitBox> wells) {
  KitImage image = Dialog(w, h, title);
  for (const KitBox& well : wells) {
    Fill(image, well.x - 1, well.y - 1, well.width + 2, well.height + 2, kHudPanel);
    Outline(image, well.x - 2, well.y - 2, well.width + 4, well.height + 4, kHudOutline);
  }
  return image;
}

void PutPlates(KitImage& image, std::span<const KitBox> plates) {
  for (const KitBox& plate : plates) Fill(image, plate.x - 1, plate.y - 1, plate.width + 2, plate.height + 2, kMidGrey);
}

KitImage Disc(int w, int h, int cx, int cy, int r, WORD colour) {
  KitImage image(w, h, kClear);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) image.At(x, y) = colour;
  return image;
}

KitImage Labelled(int w, int h, WORD colour, const std::u32string& label, int size) {
  KitImage image = Square(w, h, colour);
  Text(image, (w - TextWidth(label, size)) / 2, (h - size) / 2, label, kInk, size);
  return image;
}

void PutPicture(CSglWriter& package, int number, const KitImage& image) {
  package.SetEntry(static_cast<WORD>(number), FramesRecord({image}));
}

void PutAnimation(CSglWriter& package, int number, const std::vector<KitImage>& frames, WORD delay) {
  package.SetEntry(static_cast<WORD>(number), FramesRecord(frames, delay));
}

void PutSkin(CSglWriter& package, int skin, const KitImage& open) {
  KitImage shown = open;
  if (WritesDarkTexts(skin)) std::ranges::replace(shown.pixels, kHudBody, kMidGrey);
  PutEditWells(skin, shown);
  const int number = CCtrlWindowS::SkinTextureNumber(skin);
  PutPicture(package, number, shown);
  KitImage folded(shown.width, std::min(shown.height, skins::kFoldedBandHeight));
  for (int y = 0; y < folded.height; ++y) {
    for (int x = 0; x < shown.width; ++x) folded.At(x, y) = shown.At(x, y);
  }
  PutPicture(package, number + 1, folded);
}

void PutWindowSkins(CSglWriter& package, std::span<const KitWindowSkin> skins) {
  for (const KitWindowSkin& skin : skins)
    PutSkin(package, skin.skin, DialogWithWells(skin.width, skin.height, skin.title, skin.wells));
}

void PutCaptionButtons(CSglWriter& package, std::span<const KitButton> buttons, WORD face) {
  for (const KitButton& button : buttons) PutCaptionButton(package, button.type, button.width, button.height, face, button.caption);
}

// A button type's three looks: a framed face, lighter when hovered, darker and shifted by a
// pixel when pressed, with the caption centred.
namespace {

// The three looks with a text at a height (and the size) given, centred across.
void PutTextButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& text, int top,
                   int size) {
  const WORD faces[3] = {face, static_cast<WORD>(face + 0x0222), Sunken(face)};
  for (int look = 0; look < 3; ++look) {
    KitImage image = Square(w, h, faces[look]);
    const int shift = look == 2 ? 1 : 0;
    // A pressed button, and the chosen tab of a row, stand out by a light rim.
    if (look == 2) Outline(image, 0, 0, w, h, kInk);
    Text(image, (w - TextWidth(text, size)) / 2 + shift, top + shift, text, kInk, size);
    // Flag 0x02 keeps the pixels, so that a disabled button turns grey.
    package.SetButtonLook(type, look, FramesRecord({image}, 0, 0x02));
  }
}

constexpr int kMarkTop = 3;
constexpr int kMarkSize = 10;

}  // namespace

void PutCaptionButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& caption) {
  PutTextButton(package, type, w, h, face, caption, (h - 12) / 2, 12);
}

void PutTopMarkButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& mark) {
  PutTextButton(package, type, w, h, face, mark, kMarkTop, kMarkSize);
}

void PutRimButton(CSglWriter& package, int type, int w, int h, WORD rim) {
  const WORD rims[3] = {rim, static_cast<WORD>(rim + 0x0222), kInk};
  for (int look = 0; look < 3; ++look) {
    KitImage image(w, h, kClear);
    Outline(image, 0, 0, w, h, rims[look]);
    package.SetButtonLook(type, look, FramesRecord({image}, 0, 0x02));
  }
}

void AddHudArt(CSglWriter& package) {
  AddChatPane(package);
  AddSystemMenu(package);
  AddSettingsDialog(package);
  AddMonitors(package);
  AddChatWindows(package);
  AddSmallWindows(package);
}

bool WriteHudArt(const std::filesystem::path& root) {
  return AddToInterfacePackage(root, &AddHudArt) &&
         ExtendPackage(root / "data" / "mask.sgl",
                       [](CSglWriter& masks) { masks.SetEntry(hudart::kPetMonitorMask, PetMonitorMask()); }) &&
         ExtendPackage(root / "data" / "items.sgl", &AddPetSlotPictures) &&
         WriteHudMapArt(root);
}

}  // namespace datakit
