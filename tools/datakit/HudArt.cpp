#include "HudArt.h"

#include <string>

#include "KitDraw.h"
#include "Skins.h"
#include "ui/ButtonS.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr WORD kClear = 0x0000;
constexpr WORD kInk = 0xFFFF;
constexpr WORD kOutline = 0xF112;
constexpr WORD kBar = 0xC235;
constexpr WORD kBody = 0xF346;
constexpr WORD kPanel = 0xF235;
constexpr WORD kTitle = 0xF468;
constexpr WORD kFace = 0xF46A;

std::string Record(const std::vector<KitImage>& frames, WORD delay = 0, BYTE flags = 0) {
  KitTexture texture;
  for (const KitImage& image : frames) texture.frames.push_back({image, 0, 0});
  texture.frameDelay = delay;
  texture.extraFlags = flags;
  return EncodeTexPackRecord(texture);
}

KitImage Square(int w, int h, WORD colour) {
  KitImage image(w, h, colour);
  Outline(image, 0, 0, w, h, kOutline);
  return image;
}

void PutSkin(CSglWriter& package, int skin, const KitImage& open) {
  const int number = CCtrlWindowS::SkinTextureNumber(skin);
  PutPicture(package, number, open);
  KitImage folded(open.width, skins::kFoldedHeight);
  for (int y = 0; y < folded.height; ++y) {
    for (int x = 0; x < open.width; ++x) folded.At(x, y) = open.At(x, y);
  }
  PutPicture(package, number + 1, folded);
}

KitImage Dialog(int w, int h, const std::u32string& title) {
  KitImage image = Square(w, h, kBody);
  Fill(image, 1, 1, w - 2, 18, kTitle);
  Text(image, (w - TextWidth(title, 12)) / 2, 4, title, kInk);
  return image;
}

void AddChatPane(CSglWriter& package) {
  for (const auto& [skin, width] : {std::pair{85, hudart::kChatNarrowWidth}, std::pair{84, hudart::kChatWideWidth}}) {
    KitImage bar(width, hudart::kChatTopBar, kBar);
    Fill(bar, 0, 0, width, 1, kOutline);
    PutSkin(package, skin, bar);
  }
  PutCaptionButton(package, 329, 56, 20, kFace, U"");
  PutCaptionButton(package, 338, 16, 16, kTitle, U"");
  PutCaptionButton(package, 344, 16, 16, kFace, U"+");
  const WORD track[3] = {0xF468, 0xF235, 0xF468};
  for (int i = 0; i < 3; ++i) PutPicture(package, 1517 + i, Square(16, 8, track[i]));
  for (int i = 0; i < 5; ++i) {
    PutPicture(package, 2620 + i, Square(hudart::kTabMarkSize, hudart::kTabMarkSize, hudart::kTabMarkColours[i]));
  }
  std::vector<KitImage> frames;
  for (int f = 0; f < hudart::kAnimationFrames; ++f) {
    KitImage frame = Square(hudart::kTabMarkSize, hudart::kTabMarkSize, hudart::kTabMarkColours[5]);
    Fill(frame, 2, 2, 2 + f, 2 + f, kInk);
    frames.push_back(frame);
  }
  package.SetEntry(2625, Record(frames, 100));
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
  PutCaptionButton(package, 151, 80, 32, kFace, U"游戏设置");
  PutCaptionButton(package, 153, 80, 32, kFace, U"返回游戏");
  PutCaptionButton(package, 152, 80, 32, kFace, U"退出游戏");
  PutCaptionButton(package, 380, 80, 32, kFace, U"更多功能");
  PutCaptionButton(package, 381, 80, 32, kTitle, U"更多功能");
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
       {50, 128, U"屏幕亮度"}}};
  for (int page = 0; page < 3; ++page) {
    KitImage image = Dialog(hudart::kConfigWidth, hudart::kConfigHeight, U"游戏设置");
    Fill(image, 84, 22, hudart::kConfigWidth - 90, 150, kPanel);
    for (const Label& label : pages[page]) Text(image, label.x, label.y, label.text, kInk);
    PutSkin(package, 28 + page, image);
  }
  PutCaptionButton(package, 163, 64, 40, kFace, U"图像");
  PutCaptionButton(package, 164, 64, 40, kFace, U"声音");
  PutCaptionButton(package, 165, 64, 40, kFace, U"游戏");
  PutCaptionButton(package, 162, 64, 32, kFace, U"默认");
  PutCaptionButton(package, 166, 80, 20, kFace, U"800x600");
  PutCaptionButton(package, 167, 80, 20, kFace, U"1024x768");
  PutCaptionButton(package, 180, 48, 20, kFace, U"全屏");
  PutCaptionButton(package, 181, 48, 20, kFace, U"窗口");
}

}  // namespace

void PutPicture(CSglWriter& package, int number, const KitImage& image) {
  package.SetEntry(static_cast<WORD>(number), Record({image}));
}

// A button type's three looks: a framed face, lighter when hovered, darker and shifted by a
// pixel when pressed, with the caption centred.
void PutCaptionButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& caption) {
  const int first = CCtrlButtonS::ButtonTexIndex(type);
  const WORD faces[3] = {face, static_cast<WORD>(face + 0x0222), static_cast<WORD>(face - 0x0111)};
  for (int look = 0; look < 3; ++look) {
    KitImage image = Square(w, h, faces[look]);
    const int shift = look == 2 ? 1 : 0;
    Text(image, (w - TextWidth(caption, 12)) / 2 + shift, (h - 12) / 2 + shift, caption, kInk);
    // Flag 0x02 keeps the pixels, so that a disabled button turns grey.
    package.SetEntry(static_cast<WORD>(first + look), Record({image}, 0, 0x02));
  }
}


void AddHudArt(CSglWriter& package) {
  AddChatPane(package);
  AddSystemMenu(package);
  AddSettingsDialog(package);
}

bool WriteHudArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddHudArt); }

}  // namespace datakit
