#include "ClubArt.h"

#include <string>

#include "HudArt.h"
#include "Skins.h"
#include "social/ClubFolders.h"

namespace datakit {

namespace {

constexpr WORD kClubButtonFace = 0xF68A;
constexpr WORD kClubBody = 0xF224;
constexpr WORD kCard = 0xF335;
constexpr WORD kClubOutline = 0xF112;

struct ClubSkin {
  int skin;
  int width;
  int height;
  const char32_t* title;
};
// A single-club window always shows its class skin + 1: 150 the party's, 151 the friends', 152
// the guild's and 153 the partner's. The combined window stacks four item bands of 40 from y 55:
// closed (72) they end at 215; with one open (73) its body of 288 comes below its band, and the
// last band ends at 503, inside the frame. The
// nearby players' list (54) leaves room under its confirm button, which ends at y 328, for the
// challenge's heading 30 pixels above its foot.
constexpr ClubSkin kClubSkins[] = {
    {72, 218, 222, U"社交"},     {73, 218, 512, U"社交"},     {149, 220, 400, U"队伍"},    {150, 220, 400, U"队伍"},
    {151, 220, 400, U"好友"},    {152, 220, 400, U"旅团"},    {153, 220, 400, U"伴侣"},    {55, 220, 360, U"旅团邀请"},
    {56, 220, 390, U"好友邀请"}, {94, 220, 390, U"组队邀请"}, {199, 220, 380, U"请柬"},    {198, 220, 390, U"宾客"},
    {54, 180, 372, U"附近玩家"}, {95, 220, 390, U"团长"},     {57, 330, 200, U"创建旅团"},
};

// The friend and team invitation lists type a name into an edit at (33, 292) that draws no
// frame of its own: their skins have a well under it.
constexpr int kFriendInvitationSkin = 56;
constexpr int kTeamInvitationSkin = 94;
constexpr KitBox kNameEditWell[] = {{33, 292, 155, 14}};

// The guild, friend and team invitation lists draw how many names they take (10, 10 and 9) in
// digits centred on x 53 in the friends' list and x 68 in the others, at y 95: their skins
// caption the number, ending a little before its first digit.
struct CapacityCaption {
  int skin;
  int numberCentre;
  int digits;
  const char32_t* caption;
};
constexpr CapacityCaption kCapacityCaptions[] = {
    {55, 68, 2, U"人数上限"}, {kFriendInvitationSkin, 53, 2, U"上限"}, {kTeamInvitationSkin, 68, 1, U"人数上限"}};
constexpr int kCapacityTop = 95;
constexpr int kCapacityDigitWidth = 10;
constexpr int kCaptionGap = 4;

// The party window's club (at 16, 60) draws no body picture: its members' names, yellow, dark
// red or beige by their state, stand on a mid blue well of the skin, as far as the club's
// header below it: as light as the yellow and the dark red both read on, the yellow set off by
// the blue.
constexpr int kPartyWindowSkin = 150;
constexpr KitBox kPartyBody{20, 60, 184, 288};
constexpr WORD kPartyBodyColour = 0xF38A;

KitImage ClubWindow(const ClubSkin& skin) {
  const bool nameEdit = skin.skin == kFriendInvitationSkin || skin.skin == kTeamInvitationSkin;
  KitImage image = nameEdit ? DialogWithWells(skin.width, skin.height, skin.title, kNameEditWell)
                            : Dialog(skin.width, skin.height, skin.title);
  if (skin.skin == kPartyWindowSkin) {
    Fill(image, kPartyBody.x, kPartyBody.y, kPartyBody.width, kPartyBody.height, kPartyBodyColour);
    Outline(image, kPartyBody.x - 1, kPartyBody.y - 1, kPartyBody.width + 2, kPartyBody.height + 2, kClubOutline);
  }
  for (const CapacityCaption& caption : kCapacityCaptions) {
    if (caption.skin != skin.skin) continue;
    const int numberLeft = caption.numberCentre - caption.digits * kCapacityDigitWidth / 2;
    Text(image, numberLeft - kCaptionGap - TextWidth(caption.caption, 12), kCapacityTop, caption.caption, kInk);
  }
  return image;
}

// A folder's caption band, closed and open (the folder writes its caption on it), and the
// service window's band-like buttons (252, captioned by the window); the guild header's fourth
// button, "create a group", beside the header's other small buttons.
constexpr int kCaption = CNameRowsFolder::kCaptionSkin;
constexpr KitButton kClubButtons[] = {
    {243, 16, 256, U""},        {244, 188, 35, U"队伍"},       {245, 188, 35, U"好友"},   {246, 188, 35, U"旅团"},
    {247, 188, 35, U"伴侣"},    {248, 188, 35, U"留言"},       {603, 188, 35, U"帮助精灵"}, {250, 16, 16, U"+"},
    {251, 16, 16, U"-"},        {kCaption, 150, 16, U""},     {kCaption + 1, 150, 16, U""}, {252, 150, 16, U""},
    {253, 16, 16, U"组"},       {255, 16, 16, U"锁"},          {257, 16, 16, U"锁"},      {259, 16, 16, U"锁"},
    {372, 16, 16, U"锁"},       {778, 72, 20, U"旅团功能"},    {794, 48, 20, U"分组"},    {790, 80, 24, U"学习"},
    {139, 150, 16, U""},        {277, 40, 20, U"检测"},       {168, 32, 16, U"甲"},
};

}  // namespace

void AddClubArt(CSglWriter& package) {
  for (const ClubSkin& skin : kClubSkins) PutSkin(package, skin.skin, ClubWindow(skin));
  for (const KitButton& button : kClubButtons)
    PutCaptionButton(package, button.type, button.width, button.height, kClubButtonFace, button.caption);
  // The open items' shared body: the partner section writes its last row (我的名片) 263 pixels
  // below its 35-pixel header, 12 high; the body reaches past it so the row lies in the item.
  PutPicture(package, 3264, Square(178, 284, kClubBody));
  PutPicture(package, 3151, Labelled(12, 12, 0xF4F4, U""));
  PutPicture(package, 3152, Labelled(12, 12, 0xF4A4, U""));
  for (int picture = 4140; picture <= 4141; ++picture) PutPicture(package, picture, Square(137, 196, kCard));
  PutPicture(package, 4142, Square(285, 187, kCard));
  for (int building = 0; building <= 5; ++building)
    PutPicture(package, 4143 + building, Labelled(80, 64, 0xF8A4, std::u32string(1, U'0' + building)));
  for (int skill = 1; skill <= 11; ++skill) PutPicture(package, 4098 + 3 * skill, Labelled(40, 40, 0xF48A, U"技"));
  for (int power = 1; power <= 6; ++power) PutPicture(package, 4132 + power, Labelled(40, 40, 0xFA48, U"权"));
}

bool WriteClubArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddClubArt); }

}  // namespace datakit
