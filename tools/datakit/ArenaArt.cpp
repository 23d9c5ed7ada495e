#include "ArenaArt.h"

#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "NpcArt.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kArenaButtonFace = 0xF6A4;
constexpr WORD kSelected = 0xF48C;
constexpr WORD kBoardPanel = 0xE335;

// The PK skill teacher's list with nothing to learn: a plate over the list, below the job's text.
KitImage EmptySkillList() {
  constexpr int kLeft = 23;
  constexpr int kTop = 150;
  constexpr int kWidth = 290;
  const std::u32string text = U"没有可学的技能";
  KitImage image(352, 440, 0x0000);
  Fill(image, kLeft, kTop, kWidth, 230, 0xC335);
  Text(image, kLeft + (kWidth - TextWidth(text, 12)) / 2, kTop + 100, text, 0xFFFF);
  return image;
}

// A piece of the score level bar: a band `height` high in the middle of a 36-pixel line,
// framed in its rim colour.
constexpr int kLevelBarWidth = 40;
constexpr int kLevelBarLine = 36;
KitImage LevelBarPiece(int width, int height, WORD body, WORD rim) {
  KitImage image(width, kLevelBarLine, kClear);
  const int top = (kLevelBarLine - height) / 2;
  Fill(image, 0, top, width, height, body);
  Outline(image, 0, top, width, height, rim);
  return image;
}

constexpr KitButton kArenaButtons[] = {
    {arenaart::kChallengeButton, 56, 32, U"挑战"}, {474, 56, 32, U"默认"}, {475, 56, 32, U"关闭"},
    {477, 56, 16, U"名字"},                         {476, 48, 16, U"等级"}, {479, 48, 16, U"职业"},
    {478, 40, 16, U"难度"},
    // The squad list's members, the challenge's answers, the watch list's tabs and its button.
    {469, 64, 24, U"成员"},                         {471, 56, 32, U"接受"}, {472, 56, 32, U"拒绝"},
    {489, 48, 20, U"单人"},                         {490, 48, 20, U"小队"}, {491, 48, 20, U"其他"},
    {492, 56, 32, U"观战"},
};

// The NPC words beside the arena master's portrait, the list and the response timer's bar.
constexpr KitBox kWatchWells[] = {{103, 17, 236, 42}, {24, 97, 295, 264}};
constexpr KitBox kChallengeWells[] = {{103, 12, 213, 47}, {24, 97, 295, 38}, {24, 141, 295, 4}};
constexpr KitBox kLeaveWells[] = {{35, 28, 300, 64}};

constexpr KitWindowSkin kWindowSkins[] = {
    {arenaart::kWatchSkin, arenaart::kListWidth, 408, U"", kWatchWells},
    {arenaart::kChallengeSkin, arenaart::kListWidth, 192, U"", kChallengeWells},
    {arenaart::kLeaveSkin, 368, 152, U"", kLeaveWells},
};

}  // namespace

void AddArenaArt(CSglWriter& package) {
  using namespace arenaart;
  PutSkin(package, kListSkin, Dialog(kListWidth, kListHeight, U"竞技场"));
  PutSkin(package, kBannerSkin, Dialog(kBannerWidth, kBannerHeight, U""));
  // The group arena (buttons along the bottom), the score ranking (page buttons and close at
  // the foot of ten entries) and the live board (cells, fight panel and the talk beside them).
  PutSkin(package, kGroupSkin, Dialog(352, 400, U"团队竞技场"));
  PutSkin(package, kRankSkin, Dialog(496, 528, U"积分排行"));
  PutSkin(package, kBoardSkin, Dialog(784, 600, U""));
  // The score (scroll bar to x 556, close at y 462), the PK skill teacher (learn and close at
  // y 397), the bet's question (256 wide from x 32) over its stakes and the competition ranking
  // (page buttons at y 309).
  PutSkin(package, kScoreSkin, Dialog(576, 504, U"积分"));
  PutSkin(package, kSkillSkin, Dialog(352, 440, U"竞技技能"));
  PutSkin(package, kBetSkin, Dialog(304, 144, U"押注"));
  PutSkin(package, kSortSkin, Dialog(368, 344, U"竞赛排行"));
  PutCaptionButtons(package, kArenaButtons, kArenaButtonFace);
  PutWindowSkins(package, kWindowSkins);
  PutPicture(package, 3190, Square(299, 42, kSelected));   // the selected row's back
  PutPicture(package, 3192, Labelled(64, 64, 0xFA44, U"VS"));  // the banner's middle
  // The squad, watch and stake lists' selected rows, a score line's member mark and the PK
  // skill teacher's empty list.
  PutPicture(package, 3191, Square(305, 66, kSelected));
  PutPicture(package, 3194, Square(303, 52, kSelected));
  PutPicture(package, 4352, Square(299, 42, kSelected));
  PutPicture(package, 4343, Disc(8, 8, 4, 4, 3, 0xFFC4));
  PutPicture(package, 4995, EmptySkillList());
  // The score level bar, stretched across its width by the windows and as high as their lines
  // (36): its frame, the score's share, the last gain or loss and the share's end mark stand in
  // the line's middle, where its texts are written.
  PutPicture(package, 4342, LevelBarPiece(kLevelBarWidth, 12, 0xF333, 0xF999));
  PutPicture(package, 4346, LevelBarPiece(kLevelBarWidth, 8, kLevelValueColour, kLevelValueColour));
  PutPicture(package, 4344, LevelBarPiece(kLevelBarWidth, 8, kLevelGainColour, kLevelGainColour));
  PutPicture(package, 4345, LevelBarPiece(kLevelBarWidth, 8, kLevelLossColour, kLevelLossColour));
  PutPicture(package, 4347, LevelBarPiece(2, 10, 0xFFFF, 0xFFFF));
  // The arena master's portrait beside his words: 2800 + the number his lists carry. Drawn at
  // 80 % from y 17, it ends above the list's first row at y 97.
  PutPicture(package, npcart::kPortraitBase + arenaart::kArenaMasterNumber, Labelled(96, 96, 0xF6A8, U"竞", 24));
  // The live board: a cell's back (the watched side's own), the fight panel's top, middle and
  // foot (the middle stretched to the panel's height) and the clock's back.
  PutPicture(package, 4391, Square(186, 92, 0xF446));
  PutPicture(package, 4353, Square(186, 92, 0xF644));
  for (const int piece : {4354, 4355, 4356}) PutPicture(package, piece, Square(2 * 183, 10, kBoardPanel));
  PutPicture(package, 4392, Square(60, 20, 0xF222));
}

bool WriteArenaArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddArenaArt); }

}  // namespace datakit
