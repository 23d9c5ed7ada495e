#include "DatingArt.h"

#include <span>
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
constexpr WORD kDatingWell = 0xF112;
constexpr WORD kRequiredMark = 0xFF44;  // the mark of a field that must be filled

void Panel(KitImage& image, int x, int y, int w, int h, WORD colour);

// What a form page's skin carries for the fields the page places: a caption left of a field (a
// leading '*' marks a field that must be filled) and a well behind it, 16 pixels high as the
// page's edits and choices.
struct FieldCaption {
  int x;
  int y;  // the field's top
  const char32_t* text;
};
struct FormField {
  int x;
  int y;
  int width;
  int height = 16;
};
void PutFields(KitImage& image, std::span<const FieldCaption> captions, std::span<const FormField> fields) {
  for (const FormField& field : fields) Panel(image, field.x - 2, field.y - 1, field.width + 4, field.height + 2, kDatingWell);
  for (const FieldCaption& caption : captions) {
    std::u32string text = caption.text;
    int x = caption.x;
    if (!text.empty() && text.front() == U'*') {
      Text(image, x, caption.y + 2, U"*", kRequiredMark);
      x += TextWidth(U"*", 12) + 1;
      text.erase(0, 1);
    }
    Text(image, x, caption.y + 2, text, kInk);
  }
}

// Registration step 1: the birth date (year, month, day choices) and the province, the guild
// lines, and the mark that the sentence at (154, 234) leaves a gap for after its first character.
constexpr FieldCaption kIdentityCaptions[] = {{151, 125, U"*出生日期"}, {285, 125, U"年"}, {344, 125, U"月"},
                                         {400, 125, U"日"},        {151, 151, U"*所在省份"}, {160, 179, U"所属旅团"},
                                         {160, 197, U"旅团职位"}};
constexpr FormField kIdentityFields[] = {{230, 125, 51}, {310, 125, 30}, {366, 125, 30}, {229, 151, 96}};
// Step 2: the contact edits and the online days and hours.
constexpr FieldCaption kContactCaptions[] = {{162, 112, U"手机"}, {300, 112, U"通讯"},  {162, 158, U"在线"},
                                        {153, 183, U"*邮箱"}, {190, 239, U"电话"}};
constexpr FormField kContactFields[] = {{193, 112, 84}, {330, 112, 84}, {190, 158, 54},
                                    {270, 158, 122}, {190, 183, 204}, {218, 239, 88}};
// Step 3: the two text boxes, each a well of its three rows: the first ends above the
// partner-wanted label at y 159.
constexpr FormField kIntroFields[] = {{153, 110, 252, 48}, {153, 219, 252, 48}};
// The search pages' conditions: by age, by constellation, and the default page's.
constexpr FieldCaption kAgeCaptions[] = {{40, 61, U"性别"}, {125, 61, U"年龄"}, {205, 61, U"至"}, {40, 86, U"状态"}};
constexpr FormField kAgeFields[] = {{155, 61, 41}, {225, 61, 41}, {71, 61, 39}, {71, 86, 71}};
constexpr FieldCaption kConstellationCaptions[] = {{30, 58, U"星座"}};
constexpr FormField kConstellationFields[] = {{60, 58, 88}};
constexpr FieldCaption kDefaultCaptions[] = {{182, 36, U"角色名"}, {164, 80, U"性别"},   {252, 80, U"星座"},
                                        {164, 105, U"年龄"},  {300, 105, U"至"},    {164, 130, U"省份"},
                                        {160, 155, U"范围一"}, {273, 155, U"至"},   {160, 180, U"范围二"},
                                        {273, 180, U"至"}};
constexpr FormField kDefaultFields[] = {{220, 36, 84},  {192, 80, 32},  {280, 80, 132}, {193, 105, 92}, {322, 105, 92},
                                    {193, 130, 92}, {205, 155, 53}, {295, 155, 53}, {205, 180, 53}, {295, 180, 53}};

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

// The automatic-fight terms' picture, which the window stands on from its (10, 13) to 10 pixels
// above its foot and to the left of its close button: the terms' emblem at its left, the dark
// panel under their lines and links at its right.
constexpr int kContractPicture = 2834;
constexpr int kContractWidth = 436;
constexpr int kContractHeight = 160;
constexpr int kContractEmblem = 176;
constexpr WORD kTermsPanel = 0xF223;

KitImage ContractTerms() {
  KitImage image = Square(kContractWidth, kContractHeight, kTermsPanel);
  const KitImage emblem = Labelled(kContractEmblem, kContractHeight, kRose, U"自动战斗");
  for (int y = 0; y < emblem.height; ++y)
    for (int x = 0; x < emblem.width; ++x) image.At(x, y) = emblem.At(x, y);
  return image;
}

}  // namespace

void AddDatingArt(CSglWriter& package) {
  const char32_t* steps[] = {U"登记：身份确认", U"登记：联系方式", U"登记：自我介绍", U"登记：提交"};
  const std::span<const FieldCaption> stepCaptions[] = {kIdentityCaptions, kContactCaptions, {}, {}};
  const std::span<const FormField> stepFields[] = {kIdentityFields, kContactFields, kIntroFields, {}};
  for (int page = 0; page < 4; ++page) {
    KitImage image = StepPage(448, 288, steps[page]);
    PutFields(image, stepCaptions[page], stepFields[page]);
    if (page == 0) Text(image, 168, 234, U"*", kRequiredMark);
    PutSkin(package, 127 + page, image);
  }
  KitImage byAge = SearchPage(304, 336, U"", 114, 18, 6, 30, 290);
  PutFields(byAge, kAgeCaptions, kAgeFields);
  PutSkin(package, 131, byAge);
  KitImage byConstellation = SearchPage(304, 336, U"", 85, 18, 6, 30, 288);
  PutFields(byConstellation, kConstellationCaptions, kConstellationFields);
  PutSkin(package, 132, byConstellation);
  KitImage byDefault = DefaultSearchPage();
  PutFields(byDefault, kDefaultCaptions, kDefaultFields);
  PutSkin(package, 133, byDefault);
  const char32_t* profiles[] = {U"资料：身份", U"资料：联系方式", U"资料：自我介绍"};
  for (int page = 0; page < 3; ++page) PutSkin(package, 134 + page, StepPage(448, 288, profiles[page]));
  PutSkin(package, 170, BlessingBoard());
  PutCaptionButtons(package, kDatingButtons, 0xF8A6);
  PutPicture(package, kContractPicture, ContractTerms());
}

}  // namespace datakit
