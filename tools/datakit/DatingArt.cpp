#include "DatingArt.h"

#include <string>

#include "HudArt.h"
#include "KitDraw.h"

namespace datakit {

namespace {

constexpr WORD kDatingOutline = 0xF112;
// Mid-grey, so that the navy step links and the cyan link of the step shown both read on it.
constexpr WORD kSidebar = 0xF888;
constexpr WORD kContent = 0xF235;
constexpr WORD kRow = 0xF346;
constexpr WORD kHeading = 0xF468;
constexpr WORD kRose = 0xFC8A;

void Panel(KitImage& image, int x, int y, int w, int h, WORD colour) {
  Fill(image, x, y, w, h, colour);
  Outline(image, x, y, w, h, kDatingOutline);
}

// A page of the registration and profile steps: the step links' bar at the left and the
// content at the right.
KitImage StepPage(int w, int h, const std::u32string& title) {
  KitImage image = Dialog(w, h, title);
  Panel(image, 14, 48, 126, 70, kSidebar);
  Panel(image, 146, 26, w - 156, h - 36, kContent);
  return image;
}

// A search page: the conditions above, `rows` result rows of `pitch` pixels from `top`.
KitImage SearchPage(int w, int h, const std::u32string& title, int top, int pitch, int rows, int left, int right) {
  KitImage image = Dialog(w, h, title);
  Panel(image, 10, 26, w - 20, top - 32, kContent);
  for (int row = 0; row < rows; ++row) Panel(image, left, top + pitch * row, right - left, pitch - 2, kRow);
  return image;
}

KitImage DefaultSearchPage() {
  KitImage image = SearchPage(448, 416, U"晴岚交友中心", 258, 20, 6, 30, 400);
  Panel(image, 14, 48, 126, 70, kSidebar);
  Panel(image, 24, 380, 398, 18, kSidebar);  // the help links' line
  return image;
}

// The blessing board: column headings, ten rows of 21 pixels from y 72, the page line and the
// selected blessing's text area.
KitImage BlessingBoard() {
  KitImage image = Dialog(352, 400, U"");
  Fill(image, 120, 20, 108, 20, kRose);
  Panel(image, 26, 54, 296, 16, kHeading);
  for (int row = 0; row < 10; ++row) Panel(image, 28, 72 + 21 * row, 292, 15, kRow);
  Panel(image, 24, 308, 250, 62, kContent);
  return image;
}

constexpr KitButton kDatingButtons[] = {
    {425, 64, 24, U"提交"},   {426, 64, 24, U"关闭"},   {428, 64, 24, U"求爱"},   {429, 72, 24, U"加为好友"},
    {430, 64, 24, U"搜索"},   {431, 64, 24, U"登记"},   {432, 72, 24, U"按年龄"}, {433, 72, 24, U"按星座"},
    {434, 48, 24, U"搜索"},
    // The player and master searches' page buttons beside their lists, the player search's
    // private chat and the merit ranking's heading button.
    {90, 16, 16, U"上"},      {91, 16, 16, U"下"},      {547, 64, 24, U"私聊"},   {549, 80, 20, U"功勋排行"},
};

// The automatic-fight terms' picture, left of their lines.
constexpr int kContractPicture = 2834;

}  // namespace

void AddDatingArt(CSglWriter& package) {
  const char32_t* steps[] = {U"登记：身份确认", U"登记：联系方式", U"登记：自我介绍", U"登记：提交"};
  for (int page = 0; page < 4; ++page) PutSkin(package, 127 + page, StepPage(448, 288, steps[page]));
  PutSkin(package, 131, SearchPage(304, 336, U"", 114, 18, 6, 30, 290));
  PutSkin(package, 132, SearchPage(304, 336, U"", 85, 18, 6, 30, 288));
  PutSkin(package, 133, DefaultSearchPage());
  const char32_t* profiles[] = {U"资料：身份", U"资料：联系方式", U"资料：自我介绍"};
  for (int page = 0; page < 3; ++page) PutSkin(package, 134 + page, StepPage(448, 288, profiles[page]));
  PutSkin(package, 170, BlessingBoard());
  PutCaptionButtons(package, kDatingButtons, 0xF8A6);
  PutPicture(package, kContractPicture, Labelled(176, 160, kRose, U"自动战斗"));
}

}  // namespace datakit
