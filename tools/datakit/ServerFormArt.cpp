/*
 * Draws the picture test's window and button into a package, and separately builds its grid as
 * encoded DXT1 bytes. The two entry points share no state: AddServerFormArt fills the package it
 * is given, while PictureCheckGrid only returns a string.
 */
#include "ServerFormArt.h"

#include "HudArt.h"
#include "KitDraw.h"
#include "Packages.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr int kFormPictureSkin = 123;
constexpr int kFormPictureWidth = 208;
constexpr int kFormPictureHeight = 304;
constexpr int kClearButton = 406;
constexpr int kCell = 43;
constexpr WORD kCellColours[9] = {0xF842, 0xF284, 0xF248, 0xF884, 0xF488, 0xF848, 0xF666, 0xF864, 0xF468};

void Disc(KitImage& image, int cx, int cy, int radius, WORD colour) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius) Plot(image, cx + x, cy + y, colour);
}

}  // namespace

void AddServerFormArt(CSglWriter& package) {
  const int number = CCtrlWindowS::SkinTextureNumber(kFormPictureSkin);
  // The skin's first number takes the open window, the next one the folded strip of 24 pixels.
  PutPicture(package, number, Dialog(kFormPictureWidth, kFormPictureHeight, U""));
  PutPicture(package, number + 1, Dialog(kFormPictureWidth, 24, U""));
  PutCaptionButton(package, kClearButton, 64, 24, kButtonFace, U"清除");
}

std::string PictureCheckGrid() {
  KitImage image(3 * kCell, 3 * kCell, 0xF000);
  for (int cell = 0; cell < 9; ++cell) {
    // Cells run row by row: cell 5 is column 2, row 1, so its corner is at x 86, y 43.
    const int x = (cell % 3) * kCell;
    const int y = (cell / 3) * kCell;
    Fill(image, x, y, kCell, kCell, kCellColours[cell]);
    Outline(image, x, y, kCell, kCell, 0xFFFF);
    // The disc spans 25 pixels and the square 23, so the two shapes differ in outline more than in
    // size.
    if (cell == 2 || cell == 4 || cell == 7)
      Disc(image, x + kCell / 2, y + kCell / 2, 12, 0xFFF8);
    else
      Fill(image, x + 10, y + 10, kCell - 20, kCell - 20, 0xFFF8);
  }
  return EncodeDxt1Dds(image);
}

}  // namespace datakit
