#include "VolcanoArt.h"

#include <cstdlib>
#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kLava = 0xFC42;
constexpr WORD kSoul = 0xF4AF;
constexpr WORD kStone = 0xF777;
constexpr WORD kFrame = 0xF531;
constexpr WORD kDaylight = 0xFDC7;
constexpr WORD kDusk = 0xF435;

// An arrow pointing left (at its left middle) or up (at its top middle).
KitImage Arrow(bool left) {
  const int w = left ? 24 : 32;
  const int h = left ? 32 : 24;
  KitImage image(w, h, kClear);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = left ? (std::abs(y - h / 2) <= x * h / (2 * w)) : (std::abs(x - w / 2) <= y * w / (2 * h));
      if (inside) image.At(x, y) = 0xFFFF;
    }
  return image;
}

// The monitor's frame: two gem rings on the left, the count-down band and the coin slot on the
// right, clear inside so that the gauges show through.
KitImage MonitorFrame() {
  KitImage image(292, 110, kClear);
  Outline(image, 8, 8, 46, 56, kFrame);
  Outline(image, 64, 30, 38, 45, kFrame);
  Fill(image, 110, 70, 180, 36, 0xC222);
  Outline(image, 110, 70, 180, 36, kFrame);
  return image;
}

KitImage Wizard(int wave, bool flash) {
  KitImage image = Labelled(88, 140, flash ? 0xFFF8 : static_cast<WORD>(0xF526 + 0x0101 * wave), U"巫师");
  Fill(image, 30, 10, 28, 28, flash ? 0xFFFF : 0xF213);
  return image;
}

}  // namespace

void AddVolcanoArt(CSglWriter& package) {
  PutPicture(package, 7703, Arrow(true));
  PutPicture(package, 7704, Arrow(false));
  PutPicture(package, 7705, MonitorFrame());
  PutPicture(package, 7706, Square(46, 56, kSoul));
  PutPicture(package, 7707, Square(38, 45, kLava));
  PutPicture(package, 7708, Labelled(100, 120, kStone, U"祭坛"));
  PutPicture(package, 7709, Square(38, 45, kStone));
  PutPicture(package, 7712, Wizard(0, true));
  for (int picture = 7713; picture <= 7718; ++picture) PutPicture(package, picture, Wizard(picture - 7713, false));
  // The wizard's header back under the map name: the daylight one and the other.
  PutPicture(package, 3206, Square(96, 18, kDaylight));
  PutPicture(package, 3207, Square(96, 18, kDusk));
  PutPicture(package, 7719, Labelled(20, 100, kClear, U""));
  for (int level = 0; level < 11; ++level) {
    KitImage gauge(20, 100, kClear);
    Fill(gauge, 4, 100 - 9 * level, 12, 9 * level, kLava);
    PutPicture(package, 7720 + level, gauge);
  }
  const char32_t* grades[6] = {U"D", U"C", U"B", U"A", U"S", U"SS"};
  for (int grade = 0; grade < 6; ++grade) PutPicture(package, 4383 + grade, Labelled(48, 32, 0xFA84, grades[grade], 20));
  PutPicture(package, 4389, Labelled(562, 300, kClear, U""));
  PutPicture(package, 4390, Labelled(1506, 129, kLava, U"布偶军团来袭"));
  // The second phase: the march's ground and four layers seen through a window 506 wide that
  // slides from x 1400 to 0, the marching mark, and the introduction's speech panel.
  PutPicture(package, 4393, Square(1906, 129, kStone));
  for (int layer = 1; layer <= 4; ++layer) {
    KitImage band(1906, 129, 0x0000);
    Fill(band, 0, 24 * layer, 1906, 8, kLava);
    PutPicture(package, 4393 + layer, band);
  }
  PutPicture(package, 4398, Labelled(24, 24, kDaylight, U"偶"));
  PutPicture(package, 4959, Square(500, 80, 0xC223));
  const KitButton buttons[] = {{726, 40, 24, U""},         {727, 40, 24, U"护"},         {728, 88, 24, U"详细说明"},
                               {730, 88, 24, U"解除保护"}, {731, 88, 24, U"保护"},
                               {734, 88, 24, U"解除"},     {735, 104, 24, U"我要保护"}, {736, 40, 24, U"解"},
                               {745, 104, 24, U"使用幸运草"}, {746, 104, 24, U"直接打开"}};
  PutCaptionButtons(package, buttons, kButtonFace);
}

bool WriteVolcanoArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddVolcanoArt); }

}  // namespace datakit
