#include "Skins.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "ButtonArt.h"
#include "HudArt.h"
#include "SkillTables.h"
#include "MiniGameArt.h"
#include "ServerFormArt.h"
#include "ItemServiceArt.h"
#include "GiftFormArt.h"
#include "MallArt.h"
#include "TradeArt.h"
#include "HandsFreeKit.h"
#include "PromptArt.h"
#include "DatingArt.h"
#include "EditWells.h"
#include "HelpArt.h"
#include "HudArt.h"
#include "KitDraw.h"
#include "items/CtrlSkillButton.h"
#include "items/PetMiscWndQ.h"
#include "items/PetServiceWnds.h"
#include "ui/ButtonR.h"
#include "ui/ButtonS.h"
#include "ui/LargeArrows.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

// A4R4G4B4 colours of the kit's interface.
constexpr WORD kOutline = 0xF011;
constexpr WORD kEdgeLight = 0xF8AC;
constexpr WORD kBody = 0xF234;
constexpr WORD kWindowPanel = 0xF123;
constexpr WORD kTitle = 0xF358;
// Title colours of the four interface colour variants.
constexpr WORD kVariantTitles[4] = {0xF358, 0xF375, 0xF744, 0xF763};

std::string Record(const KitImage& image, SHORT offsetX = 0, SHORT offsetY = 0, BYTE flags = 0) {
  KitTexture texture;
  texture.frames.push_back({image, offsetX, offsetY});
  texture.extraFlags = flags;
  return EncodeTexPackRecord(texture);
}

// The good frame: a white ring (white takes the tint's colour unchanged) on a clear ground,
// clear over the picture cell and in the outer margin, where neighbouring slots' frames meet.
KitImage GoodFrameImage() {
  using skins::kGoodFrameSide, skins::kGoodFrameCell, skins::kGoodFrameBand;
  KitImage image(kGoodFrameSide, kGoodFrameSide, kClear);
  const int cellAt = (kGoodFrameSide - kGoodFrameCell) / 2;
  const int ringAt = cellAt - kGoodFrameBand;
  const int ringSide = kGoodFrameCell + 2 * kGoodFrameBand;
  Fill(image, ringAt, ringAt, ringSide, ringSide, kInk);
  Fill(image, cellAt, cellAt, kGoodFrameCell, kGoodFrameCell, kClear);
  return image;
}

// A framed window: outline, light inner edge, title band and a body panel.
KitImage WindowImage(int w, int h, WORD title, WORD panel = kWindowPanel) {
  KitImage image(w, h, kBody);
  Outline(image, 0, 0, w, h, kOutline);
  Outline(image, 1, 1, w - 2, h - 2, kEdgeLight);
  Fill(image, 2, 2, w - 4, std::min(22, h - 4), title);
  if (h > 40) {
    Fill(image, 8, 30, w - 16, h - 38, panel);
    Outline(image, 8, 30, w - 16, h - 38, kOutline);
  }
  return image;
}

// A message box: outline, light inner edge and a slim title strip above the text area, which
// starts 20 pixels down.
KitImage MsgBoxImage(int w, int h, WORD title) {
  KitImage image(w, h, kBody);
  Outline(image, 0, 0, w, h, kOutline);
  Outline(image, 1, 1, w - 2, h - 2, kEdgeLight);
  Fill(image, 2, 2, w - 4, std::min(10, h - 4), title);
  return image;
}

enum class Look { Normal, Hover, Pressed };

// The hover face: red one step, green and blue two steps lighter, each at most full; the
// alpha stays (a bright face must not carry over into it and turn the picture clear).
WORD HoverFace(WORD face) {
  const auto lighter = [face](int shift, int step) { return std::min((face >> shift & 0xF) + step, 0xF) << shift; };
  return static_cast<WORD>((face & 0xF000) | lighter(8, 1) | lighter(4, 2) | lighter(0, 2));
}

KitImage ButtonImage(int w, int h, Look look, WORD face) {
  const WORD light = look == Look::Pressed ? 0xF124 : 0xF8BE;
  const WORD dark = look == Look::Pressed ? 0xF8BE : 0xF124;
  const WORD fill = look == Look::Hover ? HoverFace(face) : (look == Look::Pressed ? 0xF347 : face);
  KitImage image(w, h, fill);
  Fill(image, 1, 1, w - 2, 1, light);
  Fill(image, 1, 1, 1, h - 2, light);
  Fill(image, 1, h - 2, w - 2, 1, dark);
  Fill(image, w - 2, 1, 1, h - 2, dark);
  Outline(image, 0, 0, w, h, kOutline);
  return image;
}

// Marks drawn on buttons, in the square in the middle of the picture.
enum class Mark { Cross, Minus, Plus, Query, Tick };

// A straight stroke, `thickness` pixels wide to the right of the line.
void Stroke(KitImage& image, int x0, int y0, int x1, int y1, int thickness) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int s = 0; s <= steps; ++s) {
    const int x = steps == 0 ? x0 : x0 + (x1 - x0) * s / steps;
    const int y = steps == 0 ? y0 : y0 + (y1 - y0) * s / steps;
    Fill(image, x, y, thickness, 1, kInk);
  }
}

void DrawMark(KitImage& image, Mark mark) {
  const int n = std::min(image.width, image.height);
  const int left = (image.width - n) / 2;
  const int top = (image.height - n) / 2;
  const int c = n / 2;
  const int pen = n > 16 ? 2 : 1;
  switch (mark) {
    case Mark::Cross:
      Stroke(image, left + 4, top + 4, left + n - 4 - pen, top + n - 5, pen);
      Stroke(image, left + n - 4 - pen, top + 4, left + 4, top + n - 5, pen);
      break;
    case Mark::Plus: Fill(image, left + c - 1, top + 4, 2, n - 8, kInk); [[fallthrough]];
    case Mark::Minus: Fill(image, left + 4, top + c - 1, n - 8, 2, kInk); break;
    case Mark::Query:
      Fill(image, left + 5, top + 4, n - 10, 2, kInk);
      Fill(image, left + n - 7, top + 4, 2, 5, kInk);
      Fill(image, left + c - 1, top + 8, 2, 3, kInk);
      Fill(image, left + c - 1, top + n - 5, 2, 2, kInk);
      break;
    case Mark::Tick:
      Stroke(image, left + n / 4, top + n / 2, left + n * 2 / 5, top + n * 3 / 4 - 1, pen);
      Stroke(image, left + n * 2 / 5, top + n * 3 / 4 - 1, left + n * 3 / 4, top + n / 4, pen);
      break;
  }
}

// The three looks of a button type, at 3t + 500 (t < 700).
void AddButton(CSglWriter& package, int type, int w, int h, WORD face, const Mark* mark) {
  const Look looks[3] = {Look::Normal, Look::Hover, Look::Pressed};
  for (int i = 0; i < 3; ++i) {
    KitImage image = ButtonImage(w, h, looks[i], face);
    if (mark != nullptr) DrawMark(image, *mark);
    // Flag 0x02 (pixels kept in memory) lets a disabled button turn its textures grey.
    package.SetButtonLook(type, i, Record(image, 0, 0, 0x02));
  }
}

// A window skin: the open picture, with the wells of the edits its windows place on it, and the
// folded one.
void AddWindowSkins(CSglWriter& package, int skin, const KitImage& open, const KitImage& folded) {
  const int number = CCtrlWindowS::SkinTextureNumber(skin);
  KitImage withWells = open;
  PutEditWells(skin, withWells);
  package.SetEntry(static_cast<WORD>(number), Record(withWells));
  package.SetEntry(static_cast<WORD>(number + 1), Record(folded));
}

void AddWindowSkins(CSglWriter& package, int skin, WORD title) {
  AddWindowSkins(package, skin, WindowImage(skins::kWindowWidth, skins::kWindowHeight, title),
                 WindowImage(skins::kWindowWidth, skins::kFoldedHeight, title));
}

bool IsMsgBoxStyle(int style) { return style == skins::kMsgBoxStyle || style == skins::kMsgBoxInputStyle; }

KitImage FrameImage(int style, int w, int h, WORD title) {
  return IsMsgBoxStyle(style) ? MsgBoxImage(w, h, title) : WindowImage(w, h, title);
}

// Frame-style skins: state 1 then state 2 (folded), four colour variants each. A style whose
// next style's skins begin four numbers on (the plain message box, then the one with an input)
// has no folded skins.
void AddFrameStyle(CSglWriter& package, const skins::FrameStyleSize& frame) {
  const int base = GetFrameTexNum(frame.style);
  if (base < 0) return;
  const bool folds = GetFrameTexNum(frame.style + 1) != base + 4;
  for (int variant = 0; variant < 4; ++variant) {
    const WORD title = kVariantTitles[variant];
    package.SetEntry(static_cast<WORD>(base + variant), Record(FrameImage(frame.style, frame.width, frame.height, title)));
    if (folds)
      package.SetEntry(static_cast<WORD>(base + 4 + variant),
                       Record(FrameImage(frame.style, frame.width, skins::kFoldedHeight, title)));
  }
}

// The fourteen pieces of the resizable frame: sides, corners and the splitter bar.
void AddFramePieces(CSglWriter& package) {
  const auto piece = [](int w, int h) {
    KitImage image(w, h, kBody);
    return image;
  };
  KitImage pieces[CCtrlWindowS::kFramePieceCount] = {
      piece(8, 16), piece(16, 16), piece(16, 8), piece(16, 16), piece(8, 16), piece(16, 16), piece(16, 8),
      piece(16, 16), piece(8, 8), piece(8, 8), piece(8, 8), piece(8, 8), piece(8, 8), piece(8, 8)};
  // Outer edges dark, inner edges light.
  Fill(pieces[0], 0, 0, 8, 2, kOutline);
  Fill(pieces[0], 0, 14, 8, 2, kEdgeLight);
  Fill(pieces[4], 0, 0, 8, 2, kEdgeLight);
  Fill(pieces[4], 0, 14, 8, 2, kOutline);
  Fill(pieces[6], 0, 0, 2, 8, kOutline);
  Fill(pieces[6], 14, 0, 2, 8, kEdgeLight);
  Fill(pieces[2], 0, 0, 2, 8, kEdgeLight);
  Fill(pieces[2], 14, 0, 2, 8, kOutline);
  for (int corner : {1, 3, 5, 7}) {
    Outline(pieces[corner], 0, 0, 16, 16, kOutline);
    Fill(pieces[corner], 5, 5, 6, 6, kTitle);
  }
  for (int bar : {8, 9, 10}) Fill(pieces[bar], 0, 3, 8, 2, kEdgeLight);
  for (int i = 0; i < CCtrlWindowS::kFramePieceCount; ++i) {
    package.SetEntry(static_cast<WORD>(skins::kFramePieceBase + i), Record(pieces[i]));
  }
}

// Nine 8 x 8 pieces of the input box (4501..4509, row by row).
void AddInputPieces(CSglWriter& package) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      KitImage image(8, 8, kWindowPanel);
      if (row == 0) Fill(image, 0, 0, 8, 1, kOutline);
      if (row == 2) Fill(image, 0, 7, 8, 1, kEdgeLight);
      if (column == 0) Fill(image, 0, 0, 1, 8, kOutline);
      if (column == 2) Fill(image, 7, 0, 1, 8, kEdgeLight);
      package.SetEntry(static_cast<WORD>(4501 + 3 * row + column), Record(image));
    }
  }
}

// Guide bubble cells (4460..4468), its two arrows (4469 under a bubble above its point, so
// pointing down; 4470 over a bubble below its point, pointing up) and the arrows of a bubble
// beside its point (7388 for a bubble right of it, pointing left; 7389 pointing right).
void AddBubble(CSglWriter& package) {
  constexpr WORD kPaper = 0xFFFD;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Cells step by 36 x 20; the picture is 40 x 24 with a clear margin.
      KitImage image(40, 24, kClear);
      Fill(image, 0, 0, 36, 20, kPaper);
      if (row == 0) Fill(image, 0, 0, 36, 1, kOutline);
      if (row == 2) Fill(image, 0, 19, 36, 1, kOutline);
      if (column == 0) Fill(image, 0, 0, 1, 20, kOutline);
      if (column == 2) Fill(image, 35, 0, 1, 20, kOutline);
      package.SetEntry(static_cast<WORD>(4460 + 3 * row + column), Record(image));
    }
  }
  for (int up = 0; up < 2; ++up) {
    KitImage arrow(16, 16, kClear);
    for (int j = 0; j < 6; ++j) Fill(arrow, 6 - j, up != 0 ? j * 2 : 11 - j * 2, 2 * j, 2, kPaper);
    package.SetEntry(static_cast<WORD>(4469 + up), Record(arrow, -6, 0));
  }
  for (int left = 0; left < 2; ++left) {
    KitImage arrow(16, 16, kClear);
    for (int j = 0; j < 6; ++j) Fill(arrow, left != 0 ? 11 - j * 2 : 3 + j * 2, 8 - j, 2, 2 * j, kPaper);
    package.SetEntry(static_cast<WORD>(7388 + left), Record(arrow));
  }
}

// Bar pieces: the unit 2626 (and its variants 2671..2673), ends 2627 and 2629, body 2628.
void AddBars(CSglWriter& package) {
  const WORD unitColours[4] = {0xF4C4, 0xFC44, 0xF44C, 0xFCC4};
  for (int variant = 0; variant < 4; ++variant) {
    // Six wide: a folded making window's 26 units run from x 17 to 241, inside its 242.
    KitImage unit(6, 8, unitColours[variant]);
    Outline(unit, 0, 0, 6, 8, kOutline);
    package.SetEntry(static_cast<WORD>(variant == 0 ? 2626 : 2670 + variant), Record(unit));
  }
  KitImage end(8, 16, kEdgeLight);
  package.SetEntry(2627, Record(end));
  package.SetEntry(2629, Record(end));
  KitImage body(8, 16, kWindowPanel);
  Fill(body, 0, 0, 8, 1, kOutline);
  Fill(body, 0, 15, 8, 1, kOutline);
  package.SetEntry(2628, Record(body));
  // Row bars of styles 0 and 1; any other style uses 500..502, the looks of button type 0,
  // which has no textures.
  for (int b : {548, 558}) {
    const int first = 3 * b + 500;
    KitImage cap(8, 24, kTitle);
    Outline(cap, 0, 0, 8, 24, kOutline);
    package.SetEntry(static_cast<WORD>(first), Record(cap));
    package.SetEntry(static_cast<WORD>(first + 1), Record(cap));
    KitImage middle(8, 24, kWindowPanel);
    Fill(middle, 0, 0, 8, 1, kOutline);
    Fill(middle, 0, 23, 8, 1, kOutline);
    package.SetEntry(static_cast<WORD>(first + 2), Record(middle));
  }
}

// Weather pictures, icons and indicator buttons, one colour per weather kind 0-6.
void AddGardenWeather(CSglWriter& package) {
  AddWindowSkins(package, skins::kGardenForecastSkin,
                 WindowImage(skins::kGardenForecastWidth, skins::kGardenForecastHeight, kTitle),
                 WindowImage(skins::kGardenForecastWidth, skins::kFoldedHeight, kTitle));
  constexpr WORD kKindColours[7] = {0xFFE4, 0xFCCC, 0xF888, 0xF48C, 0xF24A, 0xFEEF, 0xFCCF};
  for (int kind = 0; kind < 7; ++kind) {
    const WORD colour = kKindColours[kind];
    package.SetEntry(static_cast<WORD>(7902 + kind),
                     Record(KitImage(skins::kWeatherPictureSize, skins::kWeatherPictureSize, colour)));
    package.SetEntry(static_cast<WORD>(7913 + kind),
                     Record(KitImage(skins::kWeatherIconSize, skins::kWeatherIconSize, colour)));
    const Look looks[3] = {Look::Normal, Look::Hover, Look::Pressed};
    for (int look = 0; look < 3; ++look) {
      package.SetEntry(static_cast<WORD>(7964 + 3 * kind + look),
                       Record(ButtonImage(skins::kWeatherButtonWidth, skins::kWeatherButtonHeight, looks[look], colour)));
    }
  }
  // Half and full light (yellow) and humidity (blue) icons.
  constexpr WORD kIconColours[4] = {0xFFF8, 0xFFF0, 0xF8CF, 0xF08F};
  for (int i = 0; i < 4; ++i) {
    const int width = i % 2 == 0 ? skins::kWeatherIconSize / 2 : skins::kWeatherIconSize;
    package.SetEntry(static_cast<WORD>(7927 + i), Record(KitImage(width, skins::kWeatherIconSize, kIconColours[i])));
  }
}

// The equipment window: the window writes its fourteen values centred on x 324 from y 64, 20
// apart, and places the equipment slots' icons (40 pixels) and the portrait (62 pixels): the skin
// names each value left of its plate and outlines each slot with what it holds.
KitImage EquipImage() {
  KitImage image = WindowImage(skins::kEquipWidth, skins::kEquipHeight, kTitle);
  // A light plate under each guild skill's learned level, which the button writes in black 44
  // pixels right of and 32 below its corner.
  for (const GuildSkillPlace& place : GuildSkillPlaces()) Fill(image, place.x + 42, place.y + 32, 16, 14, kEdgeLight);
  constexpr const char32_t* kValueCaptions[] = {U"级别", U"经验", U"人气", U"恶念", U"生命", U"法力", U"负重",
                                                U"魔躲", U"攻击", U"防御", U"魔攻", U"魔防", U"命中", U"躲避"};
  constexpr int kValueLeft = 294;
  constexpr int kValueWidth = 60;
  for (int row = 0; row < 14; ++row) {
    const int y = 64 + 20 * row;
    Fill(image, kValueLeft, y - 2, kValueWidth, 16, kBody);
    Text(image, kValueLeft - 4 - TextWidth(kValueCaptions[row], 12), y, kValueCaptions[row], kEdgeLight);
  }
  struct Slot {
    int x;
    int y;
    const char32_t* caption;
  };
  constexpr Slot kSlots[] = {{147, 66, U"衣服"}, {37, 66, U"武器"},  {37, 114, U"腰饰"}, {202, 114, U"胸佩"},
                             {92, 66, U"帽子"},  {37, 162, U"手佩"}, {202, 162, U"手佩"}, {37, 210, U"宝贝"},
                             {202, 210, U"宝贝"}, {202, 66, U"外套"}, {92, 255, U"精灵"}, {146, 255, U"护符"}};
  for (const Slot& slot : kSlots) {
    Fill(image, slot.x, slot.y, 40, 40, kBody);
    Outline(image, slot.x - 1, slot.y - 1, 42, 42, kEdgeLight);
    Text(image, slot.x + (40 - TextWidth(slot.caption, 12)) / 2, slot.y + 14, slot.caption, kEdgeLight);
  }
  Outline(image, 22, 254, 64, 64, kEdgeLight);  // the portrait
  return image;
}

// The item windows' skins and buttons and the item slot's pictures: each slot picture a framed
// square of its own colour, so that a test tells them apart by a pixel.
void AddItemSkins(CSglWriter& package) {
  for (const int skin : {skins::kSplitPlainSkin, skins::kSplitPriceSkin}) {
    // The count edit (67 x 12 at y 26): right of the middle in the plain dialog, at the left in
    // the one with a price.
    KitImage open = MsgBoxImage(skins::kSplitWidth, skins::kSplitHeight, kTitle);
    const int editX = skin == skins::kSplitPlainSkin ? 107 : 19;
    Fill(open, editX - 1, 25, 69, 14, kWindowPanel);
    Outline(open, editX - 2, 24, 71, 16, kOutline);
    AddWindowSkins(package, skin, open, MsgBoxImage(skins::kSplitWidth, skins::kFoldedHeight, kTitle));
  }
  // The classic package's two pages, each with both page tabs (74 x 31 at x 29 and 108, y 9),
  // the shown page's tab lit.
  const char32_t* const tabCaptions[2] = {U"物品", U"原料"};
  for (int page = 0; page < 2; ++page) {
    KitImage open = WindowImage(skins::kClassicPackWidth, skins::kClassicPackHeight, kVariantTitles[page]);
    for (int tab = 0; tab < 2; ++tab) {
      const int x = 29 + 79 * tab;
      Fill(open, x, 9, 74, 31, tab == page ? kEdgeLight : kWindowPanel);
      Outline(open, x, 9, 74, 31, kOutline);
      Text(open, x + (74 - TextWidth(tabCaptions[tab], 12)) / 2, 18, tabCaptions[tab], tab == page ? kOutline : kInk);
    }
    AddWindowSkins(package, skins::kClassicPackSkin + page, open,
                   WindowImage(skins::kClassicPackWidth, skins::kFoldedHeight, kVariantTitles[page]));
  }
  AddWindowSkins(package, skins::kNewPackSkin, WindowImage(skins::kNewPackWidth, skins::kNewPackHeight, kTitle),
                 WindowImage(skins::kNewPackWidth, skins::kFoldedHeight, kTitle));
  const Mark plus = Mark::Plus;
  const Mark minus = Mark::Minus;
  AddButton(package, 240, 16, 16, 0xF46A, &plus);
  AddButton(package, 241, 16, 16, 0xF46A, &minus);
  PutCaptionButton(package, 92, 32, 24, 0xFC82, U"金币");     // gold; the trade window's gold edit starts 35 to its right
  PutCaptionButton(package, 379, 48, 24, 0xF8C4, U"点券");    // coupons
  PutCaptionButton(package, 608, 48, 24, 0xF46A, U"经典");    // to the classic style
  PutCaptionButton(package, 609, 48, 24, 0xF46A, U"新版");    // to the new style
  PutCaptionButton(package, 773, 48, 24, 0xF4A6, U"藏宝格");  // treasure grid
  AddWindowSkins(package, skins::kEquipSkin, EquipImage(),
                 WindowImage(skins::kEquipWidth, skins::kFoldedHeight, kTitle));
  AddWindowSkins(package, skins::kPropSkin, WindowImage(skins::kPropWidth, skins::kPropHeight, kTitle),
                 WindowImage(skins::kPropWidth, skins::kFoldedBandHeight, kTitle));
  AddButton(package, 360, 72, 16, 0xF346, nullptr);  // panel buttons
  AddButton(package, 424, 72, 16, 0xF634, nullptr);  // the settings button with a ranking
  AddButton(package, 440, 24, 16, 0xF364, nullptr);  // temper, between the portrait's arrows
  AddButton(package, 564, 32, 32, 0xF4A6, nullptr);  // wardrobe
  const Mark tick = Mark::Tick;
  AddButton(package, 144, 16, 16, kWindowPanel, nullptr);  // a second check box look
  AddButton(package, 145, 16, 16, kWindowPanel, &tick);
  const auto square = [](int side, WORD colour) {
    KitImage image(side, side, colour);
    Outline(image, 0, 0, side, side, kOutline);
    return image;
  };
  package.SetEntry(skins::kCountPlate, Record(square(40, 0xF222)));
  // 3256 among them is the skill window's points plate.
  const WORD slotColours[9] = {0xF6A6, 0xFAF6, 0xF00F, 0xF0F0, 0xFF0F, 0xF888, 0xFF00, 0xFFF0, 0xFFA0};
  for (int i = 0; i < 9; ++i) {
    const int number = skins::kSlotPictures + i;
    if (number == skins::kSkillPointsBadge) continue;
    if (number == skins::kGoodFrame) {
      package.SetEntry(static_cast<WORD>(number), Record(GoodFrameImage()));
      continue;
    }
    // The marks are small; the not-available mark lies over a good's 40-pixel icon.
    const int side = i == 2 || i == 3 ? 16 : i == 6 ? 40 : 48;
    package.SetEntry(static_cast<WORD>(number), Record(square(side, slotColours[i])));
  }
  const WORD markColours[4] = {0xFF44, 0xF4F4, 0xF44F, 0xFFF4};
  for (int i = 0; i < 4; ++i) package.SetEntry(static_cast<WORD>(skins::kMallMarks + i), Record(square(12, markColours[i])));
  package.SetEntry(4340, Record(square(16, 0xF4FF)));
  KitImage overlay(48, 48, kClear);
  Outline(overlay, 0, 0, 48, 48, 0xFFF0);
  package.SetEntry(static_cast<WORD>(skins::kOverlay), Record(overlay));
}


// A digit in seven strokes, light on a clear ground, so that the numbers read in screenshots.
KitImage DigitImage(int digit, int width) {
  // Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper
  // left), g (middle), bit 0 = a.
  constexpr BYTE kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  KitImage image(width, 16, kClear);
  const int pen = width > 10 ? 2 : 1;
  const int left = 1;
  const int right = width - 2 - pen;
  const int w = right - left + pen;
  const BYTE bits = kSegments[digit];
  if (bits & 0x01) Fill(image, left, 1, w, pen, kInk);
  if (bits & 0x02) Fill(image, right, 1, pen, 7, kInk);
  if (bits & 0x04) Fill(image, right, 7, pen, 7, kInk);
  if (bits & 0x08) Fill(image, left, 14 - pen, w, pen, kInk);
  if (bits & 0x10) Fill(image, left, 7, pen, 7, kInk);
  if (bits & 0x20) Fill(image, left, 1, pen, 7, kInk);
  if (bits & 0x40) Fill(image, left, 7, w, pen, kInk);
  return image;
}

// The bottom panel: the strip behind the menu buttons (the corner left of them is clear, the
// world shows through it), the menu buttons of both layouts, the two side buttons and the
// digits.
void AddPanelSkins(CSglWriter& package) {
  const struct {
    int skin;
    int width;
    int height;
    int clearWidth;
  } panels[] = {{skins::kWidePanelSkin, skins::kWidePanelWidth, skins::kWidePanelHeight, 514},
                {skins::kNarrowPanelSkin, skins::kNarrowPanelWidth, skins::kNarrowPanelHeight, 411}};
  for (const auto& panel : panels) {
    KitImage image(panel.width, panel.height, kBody);
    Fill(image, 0, 0, panel.clearWidth, panel.height, kClear);
    Outline(image, panel.clearWidth, 0, panel.width - panel.clearWidth, panel.height, kOutline);
    AddWindowSkins(package, panel.skin, image, image);
  }
  for (int i = 0; i < 10; ++i) {
    AddButton(package, skins::kWideMenuButtons + i, skins::kWideMenuButtonSize, skins::kWideMenuButtonSize,
              skins::kMenuButtonFaces[i], nullptr);
    AddButton(package, skins::kNarrowMenuButtons + i, skins::kNarrowMenuButtonSize, skins::kNarrowMenuButtonSize,
              skins::kMenuButtonFaces[i], nullptr);
  }
  const Mark plus = Mark::Plus;
  const Mark query = Mark::Query;
  AddButton(package, skins::kEmoticonButton, 16, 16, 0xFA84, &plus);
  AddButton(package, skins::kChatListButton, 16, 16, 0xF48A, &query);
  for (int digit = 0; digit < 10; ++digit) {
    package.SetEntry(static_cast<WORD>(skins::kDigits + digit), Record(DigitImage(digit, 10)));
    package.SetEntry(static_cast<WORD>(skins::kLargeDigits + digit), Record(DigitImage(digit, 15)));
  }
}

// A bar: its body with a well per slot, and the frame drawn over the slots (clear inside).
void AddBarSkins(CSglWriter& package, int skin, int w, int h, int slots, int firstY, int step, int side) {
  KitImage body(w, h, static_cast<WORD>(skins::kAccelBody));
  Outline(body, 0, 0, w, h, kOutline);
  for (int i = 0; i < slots; ++i) Outline(body, (w - side) / 2 - 1, firstY + i * step - 1, side + 2, side + 2, kEdgeLight);
  KitImage frame(w, h, kClear);
  Outline(frame, 0, 0, w, h, kOutline);
  Outline(frame, 1, 1, w - 2, h - 2, kEdgeLight);
  AddWindowSkins(package, skin, body, frame);
}

// The skill window: its frame, tabs and view/learn toggle, the job pictures behind the skill
// tree, the arena page's picture, the level and key badges, the cool-down sweep and the
// skill-point badge.
void AddSkillWindowArt(CSglWriter& package) {
  AddWindowSkins(package, skins::kSkillWndSkin, WindowImage(skins::kSkillWndWidth, skins::kSkillWndHeight, kTitle),
                 WindowImage(skins::kSkillWndWidth, skins::kFoldedHeight, kTitle));
  PutCaptionButton(package, skins::kSkillTabButton, 80, 33, 0xF346, U"职业技能");
  PutCaptionButton(package, skins::kSkillTabButton + 1, 80, 33, 0xF364, U"竞技技能");
  const Mark tick = Mark::Tick;
  AddButton(package, skins::kSkillToggleButton, 56, 24, 0xF4A6, nullptr);
  AddButton(package, skins::kSkillToggleButton + 1, 56, 24, 0xF4A6, &tick);
  const WORD jobFaces[3] = {0xF543, 0xF345, 0xF454};
  for (int job = 0; job < 3; ++job) {
    KitImage tree(skins::kSkillWndWidth - 20, 440, jobFaces[job]);
    Outline(tree, 0, 0, tree.width, tree.height, kOutline);
    package.SetEntry(static_cast<WORD>(skins::kSkillJobPicture + job), Record(tree));
  }
  KitImage arena(skins::kSkillWndWidth - 20, 440, 0xF533);
  Outline(arena, 0, 0, arena.width, arena.height, kOutline);
  package.SetEntry(static_cast<WORD>(skins::kSkillArenaPicture), Record(arena));
  // A mid-brown badge: the level in black and the key in light grey both read on it.
  KitImage badge(20, 20, 0xF765);
  Outline(badge, 0, 0, 20, 20, 0xFFF0);
  package.SetEntry(static_cast<WORD>(skins::kSkillBadge), Record(badge));
  // The unspent points' plate: its caption, then a dark well round the place where the window
  // writes the count (centred 75 pixels in, 5 down, in 16-pixel digits); it ends above the
  // view/learn toggle 22 pixels down.
  KitImage points(96, 22, 0xF222);
  Outline(points, 0, 0, points.width, points.height, 0xFFF0);
  Text(points, 6, 5, U"技能点", kInk);
  Fill(points, 58, 3, 34, 18, 0xF000);
  package.SetEntry(static_cast<WORD>(skins::kSkillPointsBadge), Record(points));
  KitImage sweep(skins::kSkillIconSize, skins::kSkillIconSize, 0x8000);
  package.SetEntry(static_cast<WORD>(skins::kSkillSweep), Record(sweep));
}

KitImage SkillIcon(int number) {
  const int side = skins::kSkillIconSize;
  KitImage image(side, side, skins::SkillIconFace(number));
  Outline(image, 0, 0, side, side, kOutline);
  Stroke(image, 8, side - 9, side - 9, 8, 3);  // a slash, so that the icons read as skills
  return image;
}

void AddSkillArt(CSglWriter& package) {
  AddBarSkins(package, skins::kAccelWideSkin, skins::kAccelWideWidth, skins::kAccelWideHeight, 7, 7, 46, 40);
  AddBarSkins(package, skins::kAccelNarrowSkin, skins::kAccelNarrowWidth, skins::kAccelNarrowHeight, 7, 7, 37, 32);
  AddBarSkins(package, skins::kAccelExtWideSkin, skins::kAccelExtWideWidth, skins::kAccelExtWideHeight, 3, 8, 45, 40);
  AddBarSkins(package, skins::kAccelExtNarrowSkin, skins::kAccelExtNarrowWidth, skins::kAccelExtNarrowHeight, 3, 8, 36,
              32);
  for (int number = skins::kSkillIconFirst; number <= skins::kSkillIconLast; ++number)
    package.SetEntry(static_cast<WORD>(number), Record(SkillIcon(number)));
  for (int number = skins::kArenaIconFirst; number <= skins::kArenaIconLast; ++number)
    package.SetEntry(static_cast<WORD>(number), Record(SkillIcon(number)));
  AddSkillWindowArt(package);
}

// ---- Pets, inspection and the wardrobe ----
// The pet service, pet, making and stall windows, the wardrobe (194) and their buttons; the
// frames of the pet windows and the wardrobe shelf's picture (the making pictures are the
// widget art's).
void AddPetWardrobeSkins(CSglWriter& package) {
  struct Skin {
    int skin;
    int width;
    int height;
    WORD panel = kWindowPanel;
    int folded = skins::kFoldedBandHeight;
  };
  constexpr int kMaking = skins::kMakingFoldedHeight;
  // The stall purchase (71) writes its dark red "----" and its sums on the panel: a mid-grey one.
  static constexpr Skin kSkins[] = {{8, 328, 336},
                                    {9, 344, 224},
                                    {CPetMiscWndQ::kListSkin, 200, 364},
                                    {CPetParcelWndQ::kSkin, 200, 364},
                                    {CPetMiscWndQ::kAdSkin, 160, 130},
                                    {CPetMiscWndQ::kTrainSkin, 300, 200},
                                    {31, 320, 390},
                                    {32, 320, 390}, {33, 220, 350}, {34, 300, 400}, {35, 300, 140}, {63, 230, 180},
                                    {71, 320, 330, kMidGrey}, {194, 792, 600},
                                    {88, 242, 320, kWindowPanel, kMaking}, {89, 242, 320, kWindowPanel, kMaking},
                                    {90, 242, 320, kWindowPanel, kMaking}, {91, 242, 320, kWindowPanel, kMaking},
                                    {210, 242, 320, kWindowPanel, kMaking}};
  for (const Skin& s : kSkins)
    AddWindowSkins(package, s.skin, WindowImage(s.width, s.height, kTitle, s.panel),
                   WindowImage(s.width, s.folded, kTitle));
  const Mark cross = Mark::Cross;
  AddButton(package, 404, 16, 16, 0xF844, &cross);   // the wardrobe's close button
  struct Plain {
    int type;
    int width;
    int height;
  };
  static constexpr Plain kPlain[] = {{206, 40, 20}, {207, 96, 20}, {265, 24, 20}, {328, 40, 20},
                                     {363, 24, 20}, {422, 24, 20}, {480, 32, 32}, {519, 72, 24},
                                     {525, 24, 24}, {562, 56, 20}, {563, 76, 36}};
  for (const Plain& b : kPlain) AddButton(package, b.type, b.width, b.height, 0xF4A6, nullptr);
  // The buttons whose windows write no caption say what they do themselves: the making
  // windows' compose, query, automatic crafting and decompose, the wardrobe shelf's take-out,
  // wear and preview.
  static constexpr KitButton kCaptioned[] = {{195, 48, 20, U"合成"},     {371, 48, 20, U"查询"},
                                             {604, 64, 20, U"自动合成"}, {651, 48, 20, U"分解"},
                                             {559, 40, 20, U"取出"},     {560, 48, 20, U"穿上"},
                                             {561, 48, 20, U"预览"}};
  PutCaptionButtons(package, kCaptioned, 0xF4A6);
  const auto square = [&](int number, int side, WORD colour) {
    KitImage image(side, side, colour);
    Outline(image, 0, 0, side, side, kOutline);
    package.SetEntry(static_cast<WORD>(number), Record(image));
  };
  square(3147, 48, 0xF468);  // a level row's frame
  square(7392, 44, 0xF8A4);  // a worn ornament's frame
  square(4301, 60, 0xF456);  // a wardrobe shelf
  square(3503, 40, 0xF6A4);  // the passive pet skill whose hidden icon is 3
  // The pet skill buttons' icons: eight looks from the first number of each skill the kit's pets
  // have (背包, 捡取 and 上交 share theirs); looks 4-7 are the lighter ones of the learning window's
  // next level and of the upgrade and forget modes.
  struct PetSkillIcon {
    int skill;
    const char32_t* label;
    WORD colour;
  };
  static constexpr PetSkillIcon kPetSkillIcons[] = {{1, U"包", 0xF8A6}, {4, U"交", 0xFA86}, {5, U"邮", 0xF68A},
                                                    {7, U"摊", 0xFA68}, {10, U"烹", 0xFC86}, {16, U"采", 0xF8C6},
                                                    {20, U"骑", 0xF6AC}};
  // The talent window's four talents: 狂战, 魔暴, 霸体 and 圣甲.
  const char32_t* const kTalents[] = {U"狂", U"魔", U"霸", U"圣"};
  for (int talent = 0; talent < 4; ++talent) PutPicture(package, 3390 + talent, Labelled(48, 48, 0xF8A6, kTalents[talent], 24));
  for (const PetSkillIcon& icon : kPetSkillIcons) {
    const int first = CCtrlPetSkillBt::GetTexIndexStart(icon.skill);
    for (int look = 0; look < 8; ++look)
      PutPicture(package, first + look, Labelled(40, 40, look < 4 ? icon.colour : static_cast<WORD>(icon.colour | 0x0444), icon.label, 20));
  }
}

}  // namespace

void AddInterfaceSkins(CSglWriter& package) {
  AddGardenWeather(package);
  AddHandsFreeArt(package);
  AddWindowSkins(package, skins::kWindowSkin, kTitle);
  // ---- The help windows: the help browser (37), the tutorial (62), the important help (64) ----
  for (const auto& [skin, width, height] : {std::tuple{37, 530, 420}, std::tuple{62, 230, 380}, std::tuple{64, 240, 370}}) {
    KitImage open = WindowImage(width, height, kTitle);
    // The help browser writes its menu's texts in white and yellow and its links in dark blue:
    // the menu pane (from x 20, y 36) is mid-grey, on which all three stand out.
    if (skin == 37) {
      Fill(open, 14, 30, 126, 384, kMidGrey);
      Outline(open, 14, 30, 126, 384, kOutline);
    }
    AddWindowSkins(package, skin, open, WindowImage(width, skins::kFoldedHeight, kTitle));
  }
  // ---- end of the help windows ----
  AddWindowSkins(package, skins::kPagedWindowSkin, kTitle);
  AddWindowSkins(package, skins::kPagedWindowSkin + 1, kVariantTitles[1]);
  // Message boxes take their class skin from their frame style.
  for (const int style : {skins::kMsgBoxStyle, skins::kMsgBoxInputStyle}) {
    KitImage open = MsgBoxImage(skins::kMsgBoxWidth, skins::kMsgBoxHeight, kTitle);
    // The input box's edit (28, 105, 262 x 18) lies in a dark well.
    if (style == skins::kMsgBoxInputStyle) {
      Fill(open, 27, 104, 264, 20, kWindowPanel);
      Outline(open, 26, 103, 266, 22, kOutline);
    }
    AddWindowSkins(package, style, open, MsgBoxImage(skins::kMsgBoxWidth, skins::kFoldedHeight, kTitle));
  }
  const Mark cross = Mark::Cross;
  const Mark minus = Mark::Minus;
  const Mark plus = Mark::Plus;
  const Mark query = Mark::Query;
  const Mark tick = Mark::Tick;
  AddButton(package, skins::kCloseButton, 16, 16, 0xF733, &cross);
  // The small close button of the house, garden and restaurant lists, the web pages and the item
  // popup: 14 pixels, which end above the popup's description (14 pixels below the button's top)
  // and 2 pixels inside the windows that place it 16 pixels left of their right edge.
  AddButton(package, tk::kHomeCloseButtonType, 14, 14, 0xF733, &cross);
  AddButton(package, skins::kSwitchButton, 16, 16, 0xF46A, &minus);
  AddButton(package, skins::kSwitchButton + 1, 16, 16, 0xF46A, &plus);
  AddButton(package, skins::kTabButton, 72, 24, 0xF346, nullptr);
  AddButton(package, skins::kPlainButton, 72, 24, 0xF46A, nullptr);
  AddButton(package, skins::kHelpButton, 16, 16, 0xF4A6, &query);
  AddButton(package, skins::kMsgBoxOkButton, skins::kMsgBoxButtonWidth, skins::kMsgBoxButtonHeight, 0xF4A6, &tick);
  AddButton(package, skins::kMsgBoxCancelButton, skins::kMsgBoxButtonWidth, skins::kMsgBoxButtonHeight, 0xF733,
            &cross);
  AddButton(package, skins::kCheckBox, 16, 16, kWindowPanel, nullptr);
  AddButton(package, skins::kCheckBox + 1, 16, 16, kWindowPanel, &tick);
  // The arrows and page buttons of many windows: turn left and right (88, 89), previous and
  // next page (97, 98).
  PutCaptionButton(package, skins::kTurnButton, 16, 16, 0xF668, U"<");
  PutCaptionButton(package, skins::kTurnButton + 1, 16, 16, 0xF668, U">");
  PutCaptionButton(package, skins::kPageButton, 48, 16, 0xF46A, U"上页");
  PutCaptionButton(package, skins::kPageButton + 1, 48, 16, 0xF46A, U"下页");
  // The search and teleport buttons of the composition list, the teleporter and the fireplace.
  PutCaptionButton(package, skins::kSearchButton, 48, 16, 0xF6A8, U"搜索");
  PutCaptionButton(package, skins::kTeleportButton, 64, 24, 0xF6A8, U"传送");
  // The buy button of the restaurant's kitchen (to its quick buy) and of the volcano's dialogs.
  PutCaptionButton(package, skins::kBuyButton, 80, 24, 0xF46A, U"购买");
  // The large arrows of the garden's seed strip and the restaurant's visiting NPC pages.
  PutCaptionButton(package, tk::kLargeArrowType, 24, 32, 0xF6A4, U"<");
  PutCaptionButton(package, tk::kLargeArrowType + 1, 24, 32, 0xF6A4, U">");
  for (const skins::FrameStyleSize& frame : skins::kFrameStyles) AddFrameStyle(package, frame);
  AddFramePieces(package);
  AddInputPieces(package);
  AddBubble(package);
  AddBars(package);
  AddItemSkins(package);
  AddWindowSkins(package, skins::kSymbolSkin, WindowImage(skins::kSymbolWidth, skins::kSymbolHeight, kTitle),
                 WindowImage(skins::kSymbolWidth, skins::kFoldedHeight, kTitle));
  AddButton(package, skins::kSymbolButton, skins::kSymbolButtonSize, skins::kSymbolButtonSize, 0xF4A6, &query);
  AddWindowSkins(package, skins::kRankingSkin, WindowImage(skins::kRankingWidth, skins::kRankingHeight, kTitle),
                 WindowImage(skins::kRankingWidth, skins::kFoldedHeight, kTitle));
  AddPanelSkins(package);
  AddSkillArt(package);
  // The mini-game windows.
  AddMiniGameArt(package);
  AddServerFormArt(package);
  // The item service windows.
  AddItemServiceArt(package);
  // ---- The gift, partner-promotion and prize mailing forms ----
  AddGiftFormArt(package);
  // ---- end of the gift forms ----
  AddPetWardrobeSkins(package);
  // ---- The item mall ----
  AddMallArt(package);
  // ---- Trade, player shops and the exchanges ----
  AddTradeArt(package);
  // ---- The server's prompt windows ----
  AddPromptArt(package);
  // ---- end of the server's prompt windows ----
  // ---- The dating centre, the blessing board and the help side's pictures ----
  AddDatingArt(package);
  AddHelpArt(package);
  // ---- end of the dating centre and the help side ----
  AddButtonArt(package);
}

bool AddToInterfacePackage(const std::filesystem::path& root, void (*add)(CSglWriter& package)) {
  return ExtendPackage(root / "data" / "interface.sgl", add);
}

bool WriteInterfaceSkins(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddInterfaceSkins); }

}  // namespace datakit
