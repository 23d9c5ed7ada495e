/*
 * Draws small interface pictures from rectangles, discs and text, and puts each into the package
 * under a number counted from a named base. The drawing helpers only return an image; AddWidgetArt
 * and AddSpeechBubble choose the numbers, so the order of their loops decides which picture a
 * number shows. AddWidgetArt includes the bubble, which can also be added alone.
 */
#include "WidgetArt.h"

#include <algorithm>
#include <cmath>

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"
#include "ui/Scroll.h"

namespace datakit {
namespace {

constexpr WORD kLine = 0xF112;
constexpr WORD kWidgetPaper = 0xFFFE;
constexpr WORD kGold = 0xFFD4;

KitImage Framed(int w, int h, WORD face) {
  KitImage image(w, h, face);
  Outline(image, 0, 0, w, h, kLine);
  return image;
}

// A filled disc of radius r centred in a square picture.
KitImage DiscImage(int side, int r, WORD colour) {
  KitImage image(side, side, kClear);
  const int c = side / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if ((x - c) * (x - c) + (y - c) * (y - c) <= r * r) image.At(x, y) = colour;
  return image;
}

// A tree switch: a box with a minus (open) or a plus (closed).
KitImage TreeSwitch(bool open, bool hover) {
  KitImage image = Framed(12, 12, hover ? 0xF8AF : 0xF58C);
  // Both bars are centred in the 12 pixel box: 3 to 8 along their length, 5 and 6 across.
  Fill(image, 3, 5, 6, 2, kWidgetPaper);
  if (!open) Fill(image, 5, 3, 2, 6, kWidgetPaper);
  return image;
}

// The bubble's nine pieces: a paper face, its outline along the outer edges of the grid.
KitImage BubblePiece(int column, int row) {
  // A corner gets two lines, an edge piece one and the middle none, so no line shows where pieces
  // meet.
  KitImage image(32, 16, kWidgetPaper);
  if (column == 0) Fill(image, 0, 0, 1, 16, kLine);
  if (column == 2) Fill(image, 31, 0, 1, 16, kLine);
  if (row == 0) Fill(image, 0, 0, 32, 1, kLine);
  if (row == 2) Fill(image, 0, 15, 32, 1, kLine);
  return image;
}

KitImage BubbleArrow(bool pointingDown) {
  KitImage image(16, 14, kClear);
  for (int y = 0; y < 14; ++y) {
    // Pointing down, the rows narrow from 14 pixels to 0, and the minimum of 1 keeps the tip
    // visible; pointing up, they widen from the tip to 12.
    const int half = pointingDown ? (14 - y) / 2 : y / 2;
    Fill(image, 8 - half, y, std::max(1, 2 * half), 1, kWidgetPaper);
  }
  return image;
}

KitImage Flourish(int frame) {
  KitImage image(64, 32, kClear);
  const int reach = 4 + frame * 3;
  // Eight rays an eighth of a turn (0.785398 radians) apart. The caps keep the 3 pixel marks
  // inside the picture: the height stops growing at frame 4 and the width at frame 8, after which
  // only the colour alternates.
  for (int ray = 0; ray < 8; ++ray) {
    const double angle = ray * 0.785398;
    const int x = 32 + static_cast<int>(std::cos(angle) * std::min(reach, 28));
    const int y = 16 + static_cast<int>(std::sin(angle) * std::min(reach, 14));
    Fill(image, x - 1, y - 1, 3, 3, frame % 2 == 0 ? kGold : 0xFF84);
  }
  return image;
}

// The compose centre: a ring that fills with the countdown, bursts in green or red.
KitImage ComposePicture(int number) {
  // The picture's number alone picks colour and size, so these limits must move with the
  // numbering. The remainder is 0 to 14, which keeps the radius at 30 or less, inside the half
  // side of 32; 2725 gives 10 + 10 + 6 = 26.
  const bool success = number >= 2725 && number < 2740;
  const bool failure = number >= 2740;
  const WORD colour = failure ? 0xFF44 : success ? 0xF4F4 : 0xF8CF;
  KitImage image = DiscImage(64, 10 + (number % 15) + (success || failure ? 6 : 0), colour);
  Outline(image, 0, 0, 64, 64, kLine);
  return image;
}

KitImage Title(const std::u32string& text) {
  KitImage image(96, 20, kClear);
  CentredText(image, text, kGold);
  return image;
}

}  // namespace

void AddSpeechBubble(CSglWriter& package) {
  using widgetart::kBubbleSkin;
  // Pieces are numbered row by row: column 2 of row 1 is the base plus 5. The two arrows follow
  // the nine pieces.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) PutPicture(package, kBubbleSkin + column + 3 * row, BubblePiece(column, row));
  PutPicture(package, kBubbleSkin + 9, BubbleArrow(true));
  PutPicture(package, kBubbleSkin + 10, BubbleArrow(false));
}

void AddWidgetArt(CSglWriter& package) {
  using namespace widgetart;
  KitImage icon = Framed(12, 12, 0xFFB4);
  PutPicture(package, kTreeIcon, icon);
  PutPicture(package, kTreeIcon + 1, Framed(12, 12, 0xFFD8));
  // Each switch's hovered look takes the number after its plain one.
  PutPicture(package, kTreeClosed, TreeSwitch(false, false));
  PutPicture(package, kTreeClosed + 1, TreeSwitch(false, true));
  PutPicture(package, kTreeOpen, TreeSwitch(true, false));
  PutPicture(package, kTreeOpen + 1, TreeSwitch(true, true));
  AddSpeechBubble(package);
  for (int frame = 0; frame < 18; ++frame) PutPicture(package, kFlourish + frame, Flourish(frame));
  for (int number = kComposeCentre; number <= kComposeLast; ++number) PutPicture(package, number, ComposePicture(number));
  const char32_t* titles[5] = {U"分解", U"合成", U"精炼", U"升级", U"融合"};
  for (int i = 0; i < 5; ++i) PutPicture(package, kComposeTitles + i, Title(titles[i]));
  // The scroll bars' standard thumb, whose first look is also their track.
  PutCaptionButton(package, CCtrlScroll::kFactorySkin, 8, 32, 0xF68A, U"");
  KitImage highlight(40, 48, kClear);
  // Two nested outlines make a thicker frame, and the clear middle leaves what lies beneath
  // visible.
  Outline(highlight, 0, 0, 40, 48, kGold);
  Outline(highlight, 1, 1, 38, 46, kGold);
  PutPicture(package, kTemplateHighlight, highlight);
}

bool WriteWidgetArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddWidgetArt); }

}  // namespace datakit
