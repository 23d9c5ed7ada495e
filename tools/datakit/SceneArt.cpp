#include "SceneArt.h"

#include <algorithm>
#include <cstdlib>

#include "GameTables.h"
#include "Packages.h"
#include "Skins.h"
#include "WidgetArt.h"

namespace datakit {

namespace world {

namespace {

std::string RleRecord(KitImage image, int offsetX = 0, int offsetY = 0) {
  KitTexture texture;
  texture.frames.push_back(KitFrame{std::move(image), static_cast<SHORT>(offsetX), static_cast<SHORT>(offsetY)});
  texture.encoding = TileEncoding::Rle16;
  return EncodeTexPackRecord(texture);
}

// A filled square with a one-pixel darker rim.
KitImage Square(int width, int height, WORD colour) {
  KitImage image(width, height, colour);
  for (int x = 0; x < width; ++x) image.At(x, 0) = image.At(x, height - 1) = static_cast<WORD>(colour & 0xF777);
  for (int y = 0; y < height; ++y) image.At(0, y) = image.At(width - 1, y) = static_cast<WORD>(colour & 0xF777);
  return image;
}

// A round blob, opaque in the middle.
KitImage Blob(int side, WORD colour) {
  KitImage image(side, side, 0x0000);
  const int r = side / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if ((x - r) * (x - r) + (y - r) * (y - r) <= r * r) image.At(x, y) = colour;
  return image;
}

void AddWeather(CSglWriter& p) {
  for (int n = 0; n < 4; ++n) {
    p.SetEntry(static_cast<WORD>(801 + n), RleRecord(Square(64, 64, static_cast<WORD>(0x8888 + n * 0x1111))));
    p.SetEntry(static_cast<WORD>(805 + n), RleRecord(Blob(32 - 4 * n, 0xC8EF)));  // rain splashes
  }
  const WORD petals[] = {0xFF8C, 0xFFAC, 0xFFFF, 0xFAE4, 0xFE84};
  const int firsts[] = {810, 820, 830, 840, 860};
  for (int i = 0; i < 5; ++i) {
    for (int v = 0; v < 4; ++v) {
      p.SetEntry(static_cast<WORD>(firsts[i] + v), RleRecord(Blob(12 + 2 * v, petals[i])));
      if (i != 3) p.SetEntry(static_cast<WORD>(firsts[i] + 5 + v), RleRecord(Blob(10, petals[i])));
    }
  }
  for (int first : {880, 890}) {
    p.SetEntry(static_cast<WORD>(first), RleRecord(Blob(14, 0xFCA4)));
    p.SetEntry(static_cast<WORD>(first + 5), RleRecord(Blob(10, 0xFCA4)));
  }
  p.SetEntry(870, RleRecord(Blob(40, 0xFFFE)));
}

void AddEffects(CSglWriter& p) {
  p.SetEntry(850, RleRecord(TideFoam()));
  p.SetEntry(kEffectBase, RleRecord(Square(64, 32, 0xF2A8)));
  p.SetEntry(256 + kEffectMaskByte, RleRecord(KitImage(64, 32, 0xFFFF)));
  p.SetEntry(512 + kEffectColourByte, RleRecord(KitImage(64, 32, 0xF48C)));
  for (int n = 0; n < 2; ++n) p.SetEntry(static_cast<WORD>(801 + n), RleRecord(Blob(64, 0xFFFF)));
}

// Nine bubble cells (32 x 16) and a tail for a set.
void AddBubbleSet(CSglWriter& p, int first, WORD paper) {
  for (int cell = 0; cell < 9; ++cell) p.SetEntry(static_cast<WORD>(first + cell), RleRecord(Square(32, 16, paper)));
  p.SetEntry(static_cast<WORD>(first + 9), RleRecord(Square(12, 12, paper)));
}

void AddOthers(CSglWriter& p) {
  AddBubbleSet(p, 10001, 0xFEFE);
  AddBubbleSet(p, 10011, 0xFFEE);
  p.SetEntry(1, RleRecord(Square(16, 16, 0xF4F4)));
  p.SetEntry(2, RleRecord(Square(16, 16, 0xF44F)));
  p.SetEntry(111, RleRecord(Square(64, 8, 0xF444)));
  p.SetEntry(112, RleRecord(KitImage(64, 8, 0xFFC0)));
  p.SetEntry(4001, RleRecord(Square(128, 48, 0xFDB8)));
  for (int n = 0; n < 10; ++n) p.SetEntry(static_cast<WORD>(2001 + n), RleRecord(Square(128, 48, 0xFDB8)));
  // Styled bubbles of the champion boxes (styles 1, 25, 142): a 48 x 48 card cut into nine
  // cells (3000 + 2 x style) and its tail (3001 + 2 x style).
  for (const int style : kChampionBubbleStyles) {
    p.SetEntry(static_cast<WORD>(3000 + 2 * style), RleRecord(Square(48, 48, 0xFFFD)));
    p.SetEntry(static_cast<WORD>(3001 + 2 * style), RleRecord(Blob(12, 0xFFFD)));
  }
  // Name plates 1-3 (5000 + 2 x plate; one less for the two-line plate): three 16-pixel cells.
  const WORD plateFaces[3] = {0xC864, 0xC486, 0xC648};
  for (int plate = 1; plate <= 3; ++plate) {
    p.SetEntry(static_cast<WORD>(5000 + 2 * plate), RleRecord(Square(48, 18, plateFaces[plate - 1])));
    p.SetEntry(static_cast<WORD>(4999 + 2 * plate), RleRecord(Square(48, 32, plateFaces[plate - 1])));
  }
}

void AddInterface(CSglWriter& p) {
  AddSpeechBubble(p);
  for (int n = 0; n < 8; ++n) p.SetEntry(static_cast<WORD>(2611 + n), RleRecord(Blob(8 + 2 * n, 0xFFFC)));
  p.SetEntry(4326, RleRecord(Square(48, 8, 0xF222)));
  // The house search's ground arrows 8090-8097, one shade per direction; 8098 also marks the
  // own figure while the search leads.
  for (int d = 0; d < 8; ++d) p.SetEntry(static_cast<WORD>(8090 + d), RleRecord(Square(64, 32, static_cast<WORD>(0xF400 + 0x11 * d))));
  p.SetEntry(8098, RleRecord(Blob(16, 0xFFF4)));
  p.SetEntry(4327, RleRecord(KitImage(44, 4, 0xF2F2)));
  p.SetEntry(4328, RleRecord(KitImage(44, 4, 0xFF22)));
}

}  // namespace

// The sea tide's foam: the renderer draws the picture's upper half added to the water, across a
// quad as wide as the tide's phase (50 to some 330 pixels) and half as high, its rows running from
// the sea side (row 0) toward the shore (row 31). Only a thin, faint, curved crest about the middle
// rows shows; the rest adds nothing, so the tide reads as foam on the water round its point, not
// as a bright box.
KitImage TideFoam() {
  constexpr int kSide = 64;
  constexpr int kPeakAlpha = 5;
  KitImage foam(kSide, kSide, 0x0000);
  for (int x = 0; x < kSide; ++x) {
    const int across = std::abs(2 * x - (kSide - 1));  // 1 at the middle, 63 at the ends
    const int crest = 14 + 6 * (kSide * kSide - across * across) / (kSide * kSide);
    const int fade = std::max(0, kSide - across) * kPeakAlpha / kSide;  // thinner toward the ends
    for (int y = 0; y < kSide / 2; ++y) {
      const int alpha = fade - 2 * std::abs(y - crest);
      if (alpha > 0) foam.At(x, y) = static_cast<WORD>(alpha << 12 | 0x0EFF);
    }
  }
  return foam;
}

void AddPlateIcons(CSglWriter& cursorPackage) {
  cursorPackage.SetEntry(kPlateIcon, RleRecord(Blob(14, 0xFF0F)));
  cursorPackage.SetEntry(kPlateIcon + 1, RleRecord(Blob(14, 0xF0FF)));
}

std::string LastShadowText() {
  return "key\tcount\tcycle\tc1\tc2\tc3\tc4\tc5\tc6\tc7\n"
         "5\t9\t4\t1118481\t2236962\t3355443\t4473924\t5592405\t6710886\t7829367\n"
         "6\t3\t0\t16711680\t65280\t255\t16776960\t65535\t16711935\t16777215\n"
         "253\t5\t6\t8421504\t8421504\t8421504\t8421504\t8421504\t8421504\t8421504\n"
         "254\t4\t3\t16744448\t16744448\t16744448\t16744448\t16744448\t16744448\t16744448\n";
}

bool WriteSceneArt(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  const std::string shadows = LastShadowText();
  return ExtendPackage(data / "magic2.sgl", AddWeather) && ExtendPackage(data / "effect.sgl", AddEffects) &&
         ExtendPackage(data / "others.sgl", AddOthers) && ExtendPackage(data / "interface.sgl", AddInterface) &&
         WriteKitFile(data / "lastshadow.txt", shadows.data(), shadows.size());
}

}  // namespace world

}  // namespace datakit
