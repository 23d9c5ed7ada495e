#include "SocialArt.h"

#include <string>

#include "HudArt.h"
#include "Skins.h"
#include "social/MessageBoardWnd.h"

namespace datakit {

namespace {

constexpr WORD kTreeGreen = 0xF4C4;
constexpr WORD kSky = 0xF8AE;
constexpr WORD kAction = 0xFC84;
constexpr WORD kSocialButtonFace = 0xF668;
constexpr int kSharedFanButton = 52;

constexpr KitButton kSocialButtons[] = {
    {263, 40, 16, U"踢"},     {436, 48, 20, U"记录"},   {437, 80, 24, U"下一位"},
    {438, 80, 24, U"采购"},   {439, 80, 24, U"园丁"},   {453, 40, 16, U"语音"},   {577, 16, 16, U"X"},
    {740, 32, 20, U""},       {742, 16, 16, U"X"},
    // The love board's fan (567 and 570 below).
    {566, 40, 40, U"发言"},   {568, 40, 40, U"豆糕"},   {569, 40, 40, U"点评"},   {571, 40, 40, U"销毁"},
    // The name card's page button (one type per page), the vote list's second extra button and
    // its group tabs.
    {267, 48, 20, U"下页"},   {268, 48, 20, U"上页"},   {531, 64, 24, U""},       {532, 56, 20, U""},
};

// The name card's fields on its two pages.
constexpr KitBox kCardFront[] = {{146, 21, 116, 14}, {146, 42, 116, 14}, {146, 63, 116, 14}, {146, 84, 116, 14},
                                 {88, 105, 175, 14}, {88, 126, 175, 14}, {88, 147, 120, 48}};
constexpr KitBox kCardBack[] = {{146, 19, 116, 28}, {146, 57, 116, 14}, {146, 79, 116, 14},
                                {88, 101, 175, 14}, {88, 123, 175, 14}, {88, 145, 175, 14},
                                {88, 167, 175, 14}, {88, 189, 175, 14}};
// The bottle and wish windows: the words the sending window writes and the text edits.
constexpr KitBox kBottleSend[] = {{23, 43, 108, 64}, {141, 46, 154, 56}};
constexpr KitBox kBottleRead[] = {{30, 53, 270, 55}};
constexpr KitBox kWish[] = {{120, 36, 270, 55}};
// The lover recruitment's five rows and the pet vote list.
constexpr KitBox kRecruitRows[] = {{26, 80, 266, 34}, {26, 119, 266, 34}, {26, 158, 266, 34}, {26, 197, 266, 34},
                                   {26, 236, 266, 34}};
constexpr KitBox kVoteList[] = {{88, 71, 292, 160}};

// The windows write their own titles, except the name card.
constexpr KitWindowSkin kSocialWindowSkins[] = {
    {82, 272, 248, U"名片", kCardFront}, {83, 272, 248, U"名片", kCardBack}, {137, 320, 152, U"", kBottleSend},
    {138, 320, 152, U"", kBottleRead},   {139, 304, 320, U"", kRecruitRows},  {140, 416, 112, U"", kWish},
    {171, 392, 336, U"", kVoteList},
};

}  // namespace

void AddSocialArt(CSglWriter& package) {
  // The pig repair's buy and use buttons lie over the labels the window writes, and the team
  // room's command buttons carry their captions.
  PutRimButton(package, 741, 72, 24, kSocialButtonFace);
  // The fan's second 发言 and its 说明 are also the furniture ring's 家具鉴定 and 说明, which
  // the ring writes across their middle: their own word stands small at the top.
  PutTopMarkButton(package, 567, kSharedFanButton, kSharedFanButton, kSocialButtonFace, U"发言");
  PutTopMarkButton(package, 570, kSharedFanButton, kSharedFanButton, kSocialButtonFace, U"说明");
  PutPicture(package, 3230, Labelled(16, 16, 0xFFC4, U"长", 12));
  for (int stage = 0; stage <= 6; ++stage)
    PutPicture(package, 4910 + stage, Labelled(96, 96, kTreeGreen, std::u32string(1, U'0' + stage)));
  PutPicture(package, 4917, Labelled(96, 96, 0xF864, U"枯"));
  for (int weather = 0; weather <= 8; ++weather)
    PutPicture(package, 4920 + weather, Labelled(160, 200, kSky, std::u32string(1, U'0' + weather)));
  const char32_t* actions[] = {U"水", U"肥", U"虫", U"果"};
  for (int action = 0; action < 4; ++action) PutPicture(package, 4950 + action, Labelled(40, 40, kAction, actions[action]));
  PutPicture(package, 444, Dialog(380, 210, U"留言板"));
  PutPicture(package, CMessageBoardExplainWnd::kBackground, Dialog(404, 428, U"说明"));
  PutPicture(package, 7387, Square(348, 20, 0xF333));
  PutCaptionButtons(package, kSocialButtons, kSocialButtonFace);
  PutWindowSkins(package, kSocialWindowSkins);
}

bool WriteSocialArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddSocialArt); }

}  // namespace datakit
