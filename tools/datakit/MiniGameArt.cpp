#include "MiniGameArt.h"

#include <span>
#include <string>

#include "HudArt.h"
#include "KitDraw.h"

namespace datakit {

namespace {

constexpr WORD kLightInk = 0xFFE4;
constexpr WORD kMiniGameButtonFace = 0xF6A5;

// The hundred grid's buttons: its cells (one type per area), the board's voucher purchase,
// top-up and random dig, and the prize window's exchange and receive.
constexpr KitButton kGridButtons[] = {
    {801, 48, 48}, {802, 48, 48}, {803, 48, 48}, {804, 48, 48},
    {796, 120, 30, U"购买凭证"}, {797, 120, 30, U"充值"}, {798, 120, 30, U"随机挖宝"},
    {799, 90, 30, U"兑换"},      {800, 90, 30, U"领取"},
};

struct GameSkin {
  int skin;
  int width;
  int height;
  const char32_t* title;
  std::span<const KitBox> wells = {};
  std::span<const KitBox> plates = {};
};
// The ranking writes its rows in white and, before they arrive, its red loading line in their
// place: one dark well under the whole list, so that no row stands on a box of its own. Its two
// notes are near-black at its foot.
constexpr KitBox kRankingList[] = {{26, 88, 232, 264}};
constexpr KitBox kRankingNotes[] = {{26, 358, 244, 34}};
constexpr GameSkin kMiniGameSkins[] = {
    {410, 420, 330, U""},  // treasure grid
    {411, 790, 600, U""},  // hundred grid board
    {412, 340, 400, U""},  // hundred grid prize
    {413, 325, 410, U""},  // lucky wheel
    {414, 240, 448, U""},  // number guessing
    {415, 800, 570, U""},  // quiz
    {416, 325, 432, U""},  // cards
    {417, 320, 130, U""},  // card settings
    {418, 280, 430, U"", kRankingList, kRankingNotes},  // yesterday's ranking
};

// A picture whose lit square stands at (x, y) of a clear field, as the additive light pictures
// are drawn offset from the field they light.
KitImage Glow(int width, int height, int x, int y, int size) {
  KitImage image(width, height, 0);
  Fill(image, x, y, size, size, kLightInk);
  return image;
}

// The hundred grid's mark of a cell another player dug: a grey frame with a corner flag, clear
// inside so that the prize the cell gave shows through.
KitImage OthersMark() {
  constexpr int kSide = 48;
  constexpr WORD kGrey = 0xF888;
  KitImage image(kSide, kSide, 0);
  Outline(image, 0, 0, kSide, kSide, kGrey);
  Outline(image, 1, 1, kSide - 2, kSide - 2, kGrey);
  Fill(image, kSide - 12, 2, 10, 10, kGrey);
  return image;
}

// The wheel's background, drawn over the whole window after its title: clear along the title,
// with the six stake plates (1, 2, 3, 5, 8 and 10 EXP balls) on which the window frames the
// stake under the pointer and the one chosen.
KitImage WheelBackground(WORD colour) {
  constexpr int kTitleBand = 28;
  constexpr WORD kPlate = 0xF7B5;
  constexpr WORD kPlateEdge = 0xF353;
  struct Stake {
    int x;
    const char32_t* label;
  };
  static constexpr Stake kStakes[] = {{21, U"1个"},  {64, U"2个"},  {112, U"3个"},
                                      {157, U"5个"}, {205, U"8个"}, {249, U"10个"}};
  constexpr int kStakeY = 337;
  constexpr int kPlateWidth = 40;
  constexpr int kPlateHeight = 27;
  KitImage image = Square(325, 370, colour);
  Fill(image, 0, 0, image.width, kTitleBand, 0);
  for (const Stake& stake : kStakes) {
    Fill(image, stake.x, kStakeY, kPlateWidth, kPlateHeight, kPlate);
    Outline(image, stake.x, kStakeY, kPlateWidth, kPlateHeight, kPlateEdge);
    const int width = TextWidth(stake.label, 12);
    Text(image, stake.x + (kPlateWidth - width) / 2, kStakeY + (kPlateHeight - 12) / 2, stake.label, kInk);
  }
  return image;
}

// The starting banner: 400 wide and tall enough for two big digits centred on x 210 (of the
// window) from y 227, its words in the band above them.
KitImage QuizStartBanner() {
  constexpr int kTop = 67;
  constexpr int kDigitsTop = 227;
  constexpr int kMargin = 8;
  const int height = kDigitsTop - kTop + hudart::kBigDigitHeight + kMargin;
  KitImage banner = Square(400, height, 0xF358);
  const std::u32string words = U"答题即将开始";
  Text(banner, (400 - TextWidth(words, 16)) / 2, (kDigitsTop - kTop - 16) / 2, words, kInk, 16);
  return banner;
}

}  // namespace

void AddMiniGameArt(CSglWriter& package) {
  for (const GameSkin& s : kMiniGameSkins) {
    KitImage skin = DialogWithWells(s.width, s.height, s.title, s.wells);
    PutPlates(skin, s.plates);
    PutSkin(package, s.skin, skin);
  }
  // The treasure grid: the cover, the revealed mark and the won glow.
  PutPicture(package, 7743, Labelled(44, 44, 0xF86A, U"?"));
  PutPicture(package, 7744, Square(44, 44, 0xF8C8));
  PutPicture(package, 7745, Glow(128, 128, 42, 39, 44));
  // The hundred grid: another player's mark, the closed cells of the four areas, the cheer and
  // the interlude's area pictures.
  PutPicture(package, 7739, OthersMark());
  for (int area = 0; area < 4; ++area) {
    PutPicture(package, 7758 + area, Labelled(48, 48, static_cast<WORD>(0xF4A6 + 0x0110 * area), U"?"));
    PutPicture(package, 7796 + area, Labelled(200, 120, static_cast<WORD>(0xF6A4 + 0x0101 * area),
                                              std::u32string(1, static_cast<char32_t>(U'A' + area))));
  }
  PutAnimation(package, 7757, {Square(40, 24, 0xFE84), Square(40, 24, 0xFC64), Square(40, 24, 0xFA44)}, 4);
  PutCaptionButtons(package, kGridButtons, kMiniGameButtonFace);
  // The light of the rings and the flying card.
  PutPicture(package, 7740, Glow(240, 270, 104, 118, 36));
  PutPicture(package, 7741, Glow(232, 272, 100, 120, 32));
  // The wheel: backgrounds and the field pictures (0 empty, 1-8 the multipliers).
  PutPicture(package, 7775, WheelBackground(kWheelGround));
  PutPicture(package, 7776, WheelBackground(kWheelPrizeGround));
  static constexpr const char32_t* kFields[] = {U"0", U"×1", U"×2", U"×3", U"×4", U"×5", U"×10", U"×20", U"×50"};
  for (int i = 0; i < 9; ++i) PutPicture(package, 7780 + i, Labelled(32, 32, 0xF7B5, kFields[i]));
  // The cards: backgrounds, the EXP bar and the EXP-ball stacks.
  for (int kind = 0; kind < 3; ++kind) PutPicture(package, 7751 + kind, Square(100, 180, static_cast<WORD>(0xF357 + kind)));
  PutPicture(package, 7742, Square(208, 18, 0xF4E4));
  for (int i = 0; i < 8; ++i) PutPicture(package, 7762 + i, Labelled(32, 32, 0xF9E9, std::u32string(1, U'1' + i)));
  // The quiz. The phase banners stand at (19, 67): the starting one holds its words above the
  // count-down, whose big digits (the revive count-down's) stand on it from y 227; the others end
  // above the question's back at y 208, which they are drawn after. The right and wrong stamps stand at (272, 284) beside the first choice; the top
  // list's back at (480, 185) under its rows; the double-score item fills its slot.
  PutPicture(package, 5471, QuizStartBanner());
  PutPicture(package, 5472, Labelled(400, 128, 0xF358, U"请选择答案"));
  PutPicture(package, 5473, Labelled(400, 128, 0xF4A4, U"回答正确"));
  PutPicture(package, 5474, Labelled(400, 128, 0xFA44, U"回答错误"));
  PutPicture(package, 5475, Square(400, 200, 0xF235));
  PutPicture(package, 5476, Square(296, 384, 0xF235));
  PutPicture(package, 5477, Labelled(48, 48, 0xF4C4, U"对"));
  PutPicture(package, 5478, Labelled(48, 48, 0xFC44, U"错"));
  PutPicture(package, 5479, Labelled(40, 40, 0xF8A4, U"双"));
}

}  // namespace datakit
