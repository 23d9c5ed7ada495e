#include "HouseWindowArt.h"

#include <span>

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"
#include "housing/HomeSettingWnd.h"

namespace datakit {

namespace {

constexpr WORD kHouseWindowButtonFace = 0xF7B9;
constexpr WORD kHouseWindowTabFace = 0xF9C7;
constexpr WORD kLabelInk = 0xFFF8;
constexpr int kSettingsSkin = 207;
constexpr int kLabelGap = 4;

// The tab strip hangs left of the frames, one tab below the other.
constexpr KitButton kHouseWindowTabs[] = {
    {617, 28, 72, U"布置"}, {618, 28, 72, U""}, {619, 28, 72, U"能源"},
    {620, 28, 72, U"设置"}, {621, 28, 72, U"信息"}, {622, 28, 72, U"维修"},
};

// The windows' buttons. The house ring's 595, 597 and 639 wear bare faces of one size: the
// ring writes their captions itself. The arrangement
// window writes 单独重放 and 所有重放 on 588 and 590 itself: they leave the captions the margin
// the other buttons give theirs. The furniture ring writes its buttons' captions on 640, 638,
// 649, 705, 567 and 570 (the last two are the love board's fan's too, drawn with it), which
// stand 24 degrees apart on its outer arc of 132 pixels: narrower than the 54 pixels between two
// of them.
constexpr KitButton kHouseWindowButtons[] = {
    {598, 96, 24, U"放出小屋"},  {599, 96, 24, U"进入小屋"},  {600, 96, 24, U"收回小屋"},  {613, 96, 24, U"留言板"},
    {663, 96, 24, U"开启留言"},  {699, 20, 16, U"…"},        {700, 96, 28, U"魔法壁炉"},  {701, 96, 28, U"水晶球"},
    {702, 96, 28, U"神秘之门"},  {703, 96, 28, U"留言板"},    {704, 96, 28, U"更多"},      {591, 28, 110, U"装饰"},
    {592, 28, 110, U"家具"},     {593, 24, 20, U"转"},        {588, 64, 20, U""},          {590, 64, 20, U""},
    {589, 36, 20, U"取消"},      {698, 72, 22, U"确定修改"},  {667, 88, 24, U"解除密码"},  {668, 88, 24, U"设置密码"},
    {675, 88, 24, U"找回密码"},  {595, 56, 56, U""},          {596, 56, 56, U"设置"},      {597, 56, 56, U""},
    {639, 56, 56, U""},          {640, 52, 52, U""},          {638, 52, 52, U""},          {649, 52, 52, U""},
    {705, 52, 52, U""},
};

// The settings window's typed fields: a well behind each, so that the player sees where to type.
KitBox FieldWell(const RECT& field) {
  return {field.left - housewindows::kTabStrip, field.top, field.right - field.left, field.bottom - field.top};
}

// A frame whose left strip stays clear for the tab strip hanging there, with wells behind the
// fields of the window that wears it.
KitImage FrameBesideTabs(int skin, int width, int height) {
  KitImage image(width, height);
  const KitBox fields[] = {FieldWell(CHomeSettingWnd::kNameBox), FieldWell(CHomeSettingWnd::kIntroBox),
                           FieldWell(CHomeSettingWnd::kPermissionBox)};
  const std::span<const KitBox> wells =
      skin == kSettingsSkin ? std::span<const KitBox>(fields) : std::span<const KitBox>();
  const KitImage frame = DialogWithWells(width - housewindows::kTabStrip, height, U"", wells);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < frame.width; ++x) image.At(x + housewindows::kTabStrip, y) = frame.At(x, y);
  if (skin == kSettingsSkin) {
    // The fields' names: beside the name and the introduction (no room stands between them),
    // over the permission.
    const RECT& name = CHomeSettingWnd::kNameBox;
    const RECT& intro = CHomeSettingWnd::kIntroBox;
    const RECT& permission = CHomeSettingWnd::kPermissionBox;
    Text(image, name.right + kLabelGap, name.top + 1, U"名称", kLabelInk);
    Text(image, intro.right + kLabelGap, intro.top + 1, U"介绍", kLabelInk);
    Text(image, permission.left, permission.top - 16, U"进入权限", kLabelInk);
  }
  return image;
}

}  // namespace

void AddHouseWindowArt(CSglWriter& package) {
  PutCaptionButtons(package, kHouseWindowTabs, kHouseWindowTabFace);
  PutCaptionButtons(package, kHouseWindowButtons, kHouseWindowButtonFace);
  for (const housewindows::SkinSize& skin : housewindows::kSkins)
    PutSkin(package, skin.skin, FrameBesideTabs(skin.skin, skin.width, skin.height));
  PutPicture(package, 4475, Labelled(42, 42, 0x0000, U""));
  PutPicture(package, 7332, Labelled(16, 16, 0xF8CF, U"名"));
  PutPicture(package, 7333, Labelled(16, 16, 0xF48F, U"男"));
  PutPicture(package, 7334, Labelled(16, 16, 0xFF8C, U"女"));
  PutPicture(package, 7300, Labelled(96, 96, 0xFEDA, U"管家"));
}

bool WriteHouseWindowArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddHouseWindowArt); }

}  // namespace datakit
