#include "SocialArt.h"

#include <string>

#include "HudArt.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kTreeGreen = 0xF4C4;
constexpr WORD kSky = 0xF8AE;
constexpr WORD kAction = 0xFC84;
constexpr WORD kButtonFace = 0xF668;

constexpr KitButton kButtons[] = {
    {88, 16, 16, U"<"},       {89, 16, 16, U">"},
    {146, 16, 16, U""},       {263, 40, 16, U"踢"},     {436, 48, 20, U"记录"},   {437, 80, 24, U"下一位"},
    {438, 80, 24, U"采购"},   {439, 80, 24, U"园丁"},   {453, 40, 16, U"语音"},   {577, 16, 16, U"X"},
    {740, 32, 20, U""},       {741, 72, 24, U""},       {742, 16, 16, U"X"},
    // The love board's fan.
    {566, 40, 40, U"发言"},   {567, 40, 40, U"发言"},   {568, 40, 40, U"豆糕"},   {569, 40, 40, U"点评"},
    {570, 40, 40, U"说明"},   {571, 40, 40, U"销毁"},
};

}  // namespace

void AddSocialArt(CSglWriter& package) {
  PutPicture(package, 3230, Labelled(16, 16, 0xFFC4, U"长", 12));
  PutPicture(package, 2626, Square(8, 8, 0xF4F4));
  for (int stage = 0; stage <= 6; ++stage)
    PutPicture(package, 4910 + stage, Labelled(96, 96, kTreeGreen, std::u32string(1, U'0' + stage)));
  PutPicture(package, 4917, Labelled(96, 96, 0xF864, U"枯"));
  for (int weather = 0; weather <= 8; ++weather)
    PutPicture(package, 4920 + weather, Labelled(160, 200, kSky, std::u32string(1, U'0' + weather)));
  const char32_t* actions[] = {U"水", U"肥", U"虫", U"果"};
  for (int action = 0; action < 4; ++action) PutPicture(package, 4950 + action, Labelled(40, 40, kAction, actions[action]));
  PutPicture(package, 4999, Square(100, 16, 0xF222));
  PutPicture(package, 444, Dialog(380, 210, U"留言板"));
  PutPicture(package, 364, Dialog(404, 428, U"说明"));
  PutPicture(package, 7387, Square(348, 20, 0xF333));
  PutCaptionButtons(package, kButtons, kButtonFace);
}

bool WriteSocialArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddSocialArt); }

}  // namespace datakit
