/*
 * Builds the partner windows: four registration steps, three search pages and three profile pages.
 * One shared profile passes between them: the registration steps prefill their controls from it
 * and write them back before a neighbouring step opens, and the last step uploads it and keeps a
 * copy until the answer comes. A search clears the old rows, sends its condition and lets the page
 * draw whatever the data manager then holds in list 1. A click on a result row copies that record
 * over the shared profile and opens the first profile page, so the same object holds either the
 * own data or another player's.
 */
#include "social/LoverPages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CLoverFormPage, CLoverWnd)
IMPLEMENT_TAGCLASS_ABSTRACT(CLoverSearchPage, CLoverWnd)
IMPLEMENT_TAGCLASS_ABSTRACT(CLoverInfoPage, CLoverFormPage)
IMPLEMENT_TAGCLASS(CRegister1, CLoverFormPage)
IMPLEMENT_TAGCLASS(CRegister2, CLoverFormPage)
IMPLEMENT_TAGCLASS(CRegister3, CLoverFormPage)
IMPLEMENT_TAGCLASS(CRegister4, CLoverWnd)
IMPLEMENT_TAGCLASS(CSearchAge, CLoverSearchPage)
IMPLEMENT_TAGCLASS(CSearchConstellation, CLoverSearchPage)
IMPLEMENT_TAGCLASS(CSearchDefault, CLoverSearchPage)
IMPLEMENT_TAGCLASS(CInfo1, CLoverInfoPage)
IMPLEMENT_TAGCLASS(CInfo2, CLoverInfoPage)
IMPLEMENT_TAGCLASS(CInfo3, CLoverInfoPage)

// Every page remembers its place; a first opening stands at the right edge, centred.
#define LOVER_PAGE_STATE(Class, skinNumber) WindowClassState Class::s_classState{-1, 0, skinNumber, true, 0, 0};
LOVER_PAGE_STATE(CRegister1, 127)
LOVER_PAGE_STATE(CRegister2, 128)
LOVER_PAGE_STATE(CRegister3, 129)
LOVER_PAGE_STATE(CRegister4, 130)
LOVER_PAGE_STATE(CSearchAge, 131)
LOVER_PAGE_STATE(CSearchConstellation, 132)
LOVER_PAGE_STATE(CSearchDefault, 133)
LOVER_PAGE_STATE(CInfo1, 134)
LOVER_PAGE_STATE(CInfo2, 135)
LOVER_PAGE_STATE(CInfo3, 136)
#undef LOVER_PAGE_STATE

namespace {

constexpr DWORD kNavy = 0xFF10315A;
constexpr DWORD kOnlineColour = 0xFFDEDED6;
constexpr DWORD kOfflineColour = 0xFFB5A594;
constexpr int kPrevPageTexture = 312;
constexpr int kNextPageTexture = 313;
constexpr int kSubmitTexture = 425;
constexpr int kClosePageTexture = 426;
constexpr int kSearchTexture = 434;
constexpr int kRegisterTexture = 431;
constexpr int kAgeTexture = 432;
constexpr int kConstellationTexture = 433;
constexpr int kDefaultSearchTexture = 430;
constexpr int kNavY = 250;
// The introduction and partner-wanted members are 128 bytes, so 127 bytes of text leave room for
// the closing zero. RemainingBytes counts down from the same number.
constexpr int kLongText = 127;
// Limit of the read-only boxes; it lies above the 128 bytes a record can hold, so a stored text is
// not shortened by it.
constexpr int kShownText = 256;
constexpr int kIntroColumns = 43;
constexpr int kIntroRows = 3;
constexpr int kIntroBoxWidth = 252;
constexpr int kIntroBoxHeight = 60;
// Serves twice: as the kind under which the manager keeps the rows and as the function number sent
// with the search. Changing it for one use changes the other.
constexpr int kSearchList = 1;
constexpr int kRandomStarts = 200;
constexpr int kStatusRegistered = 30;
// Has to stay equal to CLoverDataMgr::kSecondPassCommand, the same number under which
// CSearchDefault::Msg starts the offline pass.
constexpr int kSecondPass = 3084;
// Counted in bytes: 28 hold fourteen two-byte GBK characters.
constexpr std::size_t kIntroBytes = 28;
// Not a number on purpose: RangeOf answers with the no-range value unless both picks are numbers,
// so an untouched pair does not narrow the search.
constexpr const char* kNoPick = "请选择";
constexpr const char* kLazy = "这家伙很懒，什么都没有留下";
constexpr const char* kRegistered =
    "您的信息已经成功登记入晴岚交友中心，现在被其它晴岚宝贝搜索到的机会将提高13倍！更多个性化搜索，一旦找到心目中的晴岚宝贝，就赶快行动结识他 / 她吧！";
// The partner-wanted field's phrase; on the registration page it ends before the counter's
// text at x 250, and the label's blanks run under that text to the closing "):".
constexpr const char* kWantedLabel = "心目中的宝贝(Ta)";
constexpr const char* kWantedLabelToCount = "心目中的宝贝(Ta)                      ):";

// ConstellationMaskOf reads the first two bytes of the chosen text, so single-digit entries need
// their leading blank and the "any" entry must begin with blanks. " 3.白羊座" gives 3, "10.天蝎座" gives
// 10.
const std::vector<std::string> kConstellationsShort = {
    "   不限  ", " 1.水瓶座", " 2.双鱼座", " 3.白羊座", " 4.金牛座", " 5.双子座", " 6.巨蟹座",
    " 7.狮子座", " 8.处女座", " 9.天秤座", "10.天蝎座", "11.射手座", "12.魔羯座"};
// Same rule as the short list: the number has to stay in the first two bytes, whatever follows it.
const std::vector<std::string> kConstellationsLong = {
    "        不限         ",  " 1.水瓶座 01.20-02.18", " 2.双鱼座 02.19-03.20", " 3.白羊座 03.21-04.20",
    " 4.金牛座 04.21-05.20", " 5.双子座 05.21-06.21", " 6.巨蟹座 06.22-07.22", " 7.狮子座 07.23-08.22",
    " 8.处女座 08.23-09.22", " 9.天秤座 09.23-10.22", "10.天蝎座 10.23-11.21", "11.射手座 11.22-12.21",
    "12.魔羯座 12.22-01.19"};
// CSearchAge::Search compares the picked text with the second and third entry literally; a changed
// wording here must be changed there too, or the search falls back to any state.
const std::vector<std::string> kOnlineStates = {partner::kAny, "在线", "离线"};

// Gives the starting text of a control. Without a shared profile it is empty, so callers need no
// check of their own.
std::string ProfileField(int field) {
  const CLoverData* profile = CLoverWnd::SharedProfile();
  return profile != nullptr ? profile->GetFieldText(field) : std::string();
}

CCtrlButtonS* LoverPageButton(CControlContainer* window, int x, int y, int texture) {
  return CCtrlButtonS::AddTo(window, x, y, texture);
}

}  // namespace

// ---- Choice lists ----

namespace lover {

// The position of the first and last entry matters: ProvinceChoices drops both, while the search
// page keeps the leading "any" and drops just the last.
const std::vector<std::string>& Provinces() {
  static const std::vector<std::string> kTable = {
      partner::kAny, "北京", "天津",   "上海", "重庆", "安徽", "福建", "甘肃", "广东", "广西", "贵州",   "海南",
      "河北",        "河南", "黑龙江", "湖北", "湖南", "江苏", "江西", "吉林", "辽宁", "宁夏", "内蒙古", "青海",
      "山东",        "山西", "陕西",   "四川", "西藏", "新疆", "云南", "浙江", "台湾", "香港", "澳门",   "其它"};
  return kTable;
}

// Gives 0 for a month outside 1 to 12, which also keeps the table index in range.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Gregorian rule: 2000 is a leap year, 1900 is not. Year 0, which DayChoices passes when no year
  // is picked, counts as leap too, so February then offers 29 days.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

namespace {

// The leading zero is needed because the birthday is stored as one text and cut at fixed places:
// March must be "03". A last number of 0 gives an empty list.
std::vector<std::string> TwoDigits(int last) {
  std::vector<std::string> choices;
  char text[8];
  for (int n = 1; n <= last; ++n) {
    std::snprintf(text, sizeof text, n < 10 ? "0%d" : "%d", n);
    choices.emplace_back(text);
  }
  return choices;
}

}  // namespace

std::vector<std::string> YearChoices() {
  std::vector<std::string> choices;
  // Both ends are included, which makes 61 choices.
  for (int year = 1945; year <= 2005; ++year) choices.push_back(std::to_string(year));
  return choices;
}

std::vector<std::string> MonthChoices() { return TwoDigits(12); }

// An empty text becomes 0 through atoi, and so does a null one here. With no month picked the list
// is therefore empty; with "2004" and "02" it runs from 01 to 29.
std::vector<std::string> DayChoices(const char* year, const char* month) {
  return TwoDigits(DaysInMonth(year != nullptr ? std::atoi(year) : 0, month != nullptr ? std::atoi(month) : 0));
}

// A registered player has to name a real place, so the leading "any" is left out, and the closing
// "其它" as well: 34 of the 36 entries remain.
std::vector<std::string> ProvinceChoices() {
  const std::vector<std::string>& table = Provinces();
  return std::vector<std::string>(table.begin() + 1, table.end() - 1);
}

std::vector<std::string> OnlineDayChoices() { return {"每天", "周六", "周日", "周一～周五"}; }

std::vector<std::string> OnlineHourChoices() {
  return {"08:00～09:00", "09:00～11:00", "11:00～13:00", "13:00～15:00", "15:00～17:00", "17:00～18:00", "18:00以后"};
}

// Counts bytes, not characters: after ten two-byte characters 127 - 20 = 107 are left. Null counts
// as an empty text.
int RemainingBytes(const char* text) { return kLongText - static_cast<int>(text != nullptr ? std::strlen(text) : 0); }

namespace {
// Holds a value from Submit until the answer arrives or Clear is called. There is one slot, so a
// second submission replaces the first.
std::optional<CLoverData> g_pendingProfile;
}  // namespace

void CRegistrationWait::Begin(const CLoverData& sent) { g_pendingProfile = sent; }

bool CRegistrationWait::IsPending() { return g_pendingProfile.has_value(); }

void CRegistrationWait::Clear() { g_pendingProfile.reset(); }

// The answer goes to the manager first: OnAnswer looks up the own record there and must write over
// the values the answer brought, not be overwritten by them.
void CRegistrationWait::TakeInitialData(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CRegistrationWait::TakeInitialData");
  g_LoverDataMgr.InitialData(data, length);
  OnAnswer();
}

// Works once per submission: without a waiting profile an answer changes nothing here and shows no
// message.
void CRegistrationWait::OnAnswer() {
  TRACE_SCOPE("CRegistrationWait::OnAnswer");
  if (!g_pendingProfile) return;
  // Copied out and released before the work below, so a further answer finds nothing waiting and
  // the message is not shown twice.
  const CLoverData sent = *g_pendingProfile;
  g_pendingProfile.reset();
  // The own record takes the profile fields as they were sent; what the server keeps of the
  // partner state stays as the answer gave it.
  if (CLoverData* own = g_LoverDataMgr.FindLover(LoginCharName().c_str())) {
    // The range runs straight across the gap between 106 and 200. Those numbers have no member:
    // their text is empty, clearing does nothing and a length of 0 stores nothing.
    for (int field = 100; field <= 210; ++field) {
      const std::string text = sent.GetFieldText(field);
      // SetField leaves a field untouched at length 0, so without this clearing an emptied text
      // would keep the value from the answer.
      own->ClearField(field);
      own->SetField(field, text.c_str(), static_cast<int>(text.size()));
    }
  }
  PopAlert(kRegistered);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(kStatusRegistered);
}

}  // namespace lover

// ---- Form pages ----

bool CLoverFormPage::SaveData() {
  TRACE_SCOPE("CLoverFormPage::SaveData");
  // Writes the text of each registered control back to its field. It fails without a shared
  // profile, which CRegister1::SaveData relies on before it uses the profile itself.
  CLoverData* profile = SharedProfile();
  if (profile == nullptr) return false;
  for (const auto& [field, control] : m_fields) {
    const std::string text = partner::TextOf(control);
    // Needed for emptied boxes: SetField ignores a length of 0, so the old text would otherwise
    // survive the player's deletion.
    profile->ClearField(field);
    profile->SetField(field, text.c_str(), static_cast<int>(text.size()));
  }
  return true;
}

// Makes a one-line box, prefills it from the profile and enters it in m_fields. That entry is what
// makes SaveData write the box back; a control added in another way is not saved by the base
// class.
CCtrlEdit* CLoverFormPage::AddFieldEdit(int field, int x, int y, int width, int maxLen, bool enabled) {
  auto* edit = new CCtrlEdit;
  AddControl(edit, -1);
  edit->Create(this, 1, -1, kWhite, 1, x, y, width, 16);
  edit->SetMaxLen(maxLen);
  edit->SetText(ProfileField(field).c_str());
  edit->SetEnable(enabled);
  m_fields.emplace_back(field, edit);
  return edit;
}

// The box with a drop-down list works on the same terms as AddFieldEdit. The list itself is not
// given here: the page supplies it when the control sends kNtChoiceFill.
CChoiceEdit* CLoverFormPage::AddFieldChoice(int field, int x, int y, int width, int maxLen) {
  CChoiceEdit* edit = partner::AddChoiceEdit(this, x, y, width, ProfileField(field).c_str(), maxLen);
  m_fields.emplace_back(field, edit);
  return edit;
}

// A box that is not editable is still entered in m_fields, so calling SaveData on such a page
// would write its shown text into the profile.
CCtrlMultiEdit* CLoverFormPage::AddFieldMultiEdit(int field, int x, int y, int maxLen, bool editable) {
  auto* edit = new CCtrlMultiEdit(maxLen, kIntroColumns, kIntroRows, editable);
  AddControl(edit, -1);
  edit->Create(this, 1, x, y, kIntroBoxWidth, kIntroBoxHeight);
  edit->SetText(ProfileField(field).c_str());
  m_fields.emplace_back(field, edit);
  return edit;
}

// Saving comes first because the page about to open fills its controls from the shared profile.
// The result is ignored: without a profile there is nothing to lose and the page still changes.
void CLoverFormPage::OpenAfterSave(int page) {
  SaveData();
  RootWndMsg(kSlotA, static_cast<WPARAM>(page), 0);
}

// Compares just the sender, so the caller must first make sure the message is a click. Going one
// page up or down depends on the steps having consecutive page numbers.
bool CLoverFormPage::Navigate(LPARAM sender) {
  if (m_pPrev != nullptr && sender == CtrlParam(m_pPrev)) {
    OpenAfterSave(GetPage() - 1);
    return true;
  }
  if (m_pNext != nullptr && sender == CtrlParam(m_pNext)) {
    OpenAfterSave(GetPage() + 1);
    return true;
  }
  return false;
}

// ---- Registration step 1: identity ----

void CRegister1::OnCreate() {
  TRACE_SCOPE("CRegister1::OnCreate");
  // Has to run before any field control is made, since those take their first text from the shared
  // profile.
  LoadOwnProfile();
  CLoverWnd::OnCreate();
  SetCloseButton(418, 7, 1);
  AddStepLinks(0, 0);
  m_pNext = LoverPageButton(this, 80, kNavY, kNextPageTexture);
  // Without a profile the page keeps its frame and the Next button but gets no boxes; a click on
  // Next is then swallowed, because SaveData fails.
  if (SharedProfile() == nullptr) return;
  const std::string birthday = ProfileField(203);
  // The check on the start protects substr, which throws when the start lies past the end.
  // "19850307" gives "1985", "03" and "07"; an empty birthday gives three empty parts.
  const auto part = [&birthday](std::size_t from, std::size_t count) {
    return from < birthday.size() ? birthday.substr(from, count) : std::string();
  };
  // These three are kept out of m_fields because together they form one field, 203; SaveData joins
  // them itself.
  m_pYear = partner::AddChoiceEdit(this, 230, 125, 51, part(0, 4).c_str(), 4);
  m_pMonth = partner::AddChoiceEdit(this, 310, 125, 30, part(4, 2).c_str(), 2);
  m_pDay = partner::AddChoiceEdit(this, 366, 125, 30, part(6, 2).c_str(), 2);
  m_pProvince = AddFieldChoice(100, 229, 151, 96, 16);
}

bool CRegister1::SaveData() {
  TRACE_SCOPE("CRegister1::SaveData");
  // Saves the province through the base class. Its success also proves that the shared profile
  // exists, so the lines below use it without a check.
  if (!CLoverFormPage::SaveData()) return false;
  // Joined in the order in which OnCreate cuts it: "1985", "03" and "07" become "19850307". This
  // is also why months and days are offered with two digits.
  const std::string birthday = partner::TextOf(m_pYear) + partner::TextOf(m_pMonth) + partner::TextOf(m_pDay);
  SharedProfile()->ClearField(203);
  SharedProfile()->SetField(203, birthday.c_str(), static_cast<int>(birthday.size()));
  return true;
}

bool CRegister1::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRegister1::Msg");
  if (code == kNtChoiceFill) {
    auto* edit = static_cast<CChoiceEdit*>(ParamCtrl(second));
    // The lists are made when a box asks for one, so the days follow the year and month as they
    // stand at that moment.
    if (edit == m_pYear) partner::ShowChoices(edit, lover::YearChoices());
    else if (edit == m_pMonth) partner::ShowChoices(edit, lover::MonthChoices());
    else if (edit == m_pDay) partner::ShowChoices(edit, lover::DayChoices(m_pYear->GetText(), m_pMonth->GetText()));
    else if (edit == m_pProvince) partner::ShowChoices(edit, lover::ProvinceChoices());
    return true;
  }
  if (partner::Clicked(code, second, m_pNext)) {
    // Unlike the Navigate used by steps 2 and 3, this step moves on only when the save succeeded.
    if (SaveData()) RootWndMsg(kSlotA, kRegister2, 0);
    return true;
  }
  return CLoverWnd::Msg(code, first, second);
}

void CRegister1::DrawPage() {
  DrawPageText(*this, 151, 36, "晴岚的宝贝生活将从此开始，超过百万的晴岚宝贝，", kCyan);
  DrawPageText(*this, 151, 50, "在此将找到你心中的最爱！", kCyan);
  DrawPageText(*this, 151, 69, "现在就开始第一步：谱写你的晴岚情节，与所有想", kGreen);
  DrawPageText(*this, 151, 83, "要拥有爱与宝贝的人在此刻开始结缘！", kGreen);
  DrawPageText(*this, 154, 234, "带  号的为必填项，如果将下面的问题填写完整，", partner::kGold);
  DrawPageText(*this, 154, 248, "您的资料会更完善！", partner::kGold);
  // Name, level and the texts below come from the logged-in character, not from the profile. They
  // are drawn as plain text and have no control, so SaveData does not touch them.
  if (g_pSelfData == nullptr) return;
  char level[16];
  std::snprintf(level, sizeof level, "%d 级", static_cast<int>(g_pSelfData->m_character.m_record.level));
  DrawPageText(*this, 167, 103, LoginCharName().c_str(), kWhite);
  DrawPageText(*this, 286, 103, level, kWhite);
  DrawPageText(*this, 354, 103, CSelfHelper::CompTitle(CSelfHelper::kTitleOwn).c_str(), kWhite);
  DrawPageText(*this, 227, 179, partner::OwnTextField(5).c_str(), kWhite);
  DrawPageText(*this, 227, 197, partner::OwnTextField(6).c_str(), kWhite);
}

// ---- Registration step 2: contact ----

void CRegister2::OnCreate() {
  TRACE_SCOPE("CRegister2::OnCreate");
  LoadOwnProfile();
  CLoverWnd::OnCreate();
  SetCloseButton(418, 7, 1);
  AddStepLinks(0, 1);
  m_pPrev = LoverPageButton(this, 20, kNavY, kPrevPageTexture);
  m_pNext = LoverPageButton(this, 80, kNavY, kNextPageTexture);
  if (SharedProfile() == nullptr) return;
  // Each length limit on this page stays below the size of its member, for example 11 of 16 bytes
  // for field 202 and 48 of 50 for field 208, so the text fits with its closing zero.
  AddFieldEdit(202, 193, 112, 84, 11);
  AddFieldEdit(101, 330, 112, 84, 30);
  m_pDays = AddFieldChoice(105, 190, 158, 54, 30);
  m_pHours = AddFieldChoice(106, 270, 158, 122, 30);
  AddFieldEdit(208, 190, 183, 204, 48);
  AddFieldEdit(102, 218, 239, 88, 15);
}

// Searches the registered pairs from the front; null when the field has no control here, as when
// the page was made without a profile.
CControl* CRegister2::FieldControl(int field) const {
  for (const auto& [number, control] : m_fields)
    if (number == field) return control;
  return nullptr;
}

bool CRegister2::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRegister2::Msg");
  if (code == kNtChoiceFill) {
    auto* edit = static_cast<CChoiceEdit*>(ParamCtrl(second));
    if (edit == m_pDays) partner::ShowChoices(edit, lover::OnlineDayChoices());
    else if (edit == m_pHours) partner::ShowChoices(edit, lover::OnlineHourChoices());
    return true;
  }
  // The click test must stand before Navigate, which looks at the sender alone. A click on another
  // control goes on to the base class.
  if (code == kNtClicked && Navigate(second)) return true;
  return CLoverWnd::Msg(code, first, second);
}

void CRegister2::DrawPage() {
  DrawPageText(*this, 152, 33, "第二步：请填写您的联系方式！", kGreen);
  DrawPageText(*this, 152, 205, "请确认您的邮箱地址真实有效，以方便晴岚宝贝中", partner::kGold);
  DrawPageText(*this, 152, 219, "心会员的留言通知。", partner::kGold);
}

// ---- Registration step 3: introduction ----

void CRegister3::OnCreate() {
  TRACE_SCOPE("CRegister3::OnCreate");
  LoadOwnProfile();
  CLoverWnd::OnCreate();
  SetCloseButton(418, 7, 1);
  AddStepLinks(0, 2);
  m_pPrev = LoverPageButton(this, 20, kNavY, kPrevPageTexture);
  m_pNext = LoverPageButton(this, 80, kNavY, kNextPageTexture);
  if (SharedProfile() == nullptr) return;
  // Limited to the same 127 bytes from which the counters in DrawPage subtract, so the shown
  // number fits what the box accepts.
  m_pIntroduction = AddFieldMultiEdit(103, 153, 110, kLongText, true);
  m_pWanted = AddFieldMultiEdit(104, 153, 219, kLongText, true);
  // A still edit of no size takes the focus away from the two texts.
  auto* still = new CCtrlEdit;
  AddControl(still, -1);
  still->Create(this, 1, -1, kWhite, 1, 0, 0, 0, 0);
  still->SetEnable(false);
}

bool CRegister3::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && Navigate(second)) return true;
  return CLoverWnd::Msg(code, first, second);
}

void CRegister3::DrawPage() {
  DrawPageText(*this, 152, 33, "第三步：请填写您的自我介绍和对   的期望！", kGreen);
  DrawPageText(*this, 335, 33, "Ta", kGreen);
  DrawPageText(*this, 151, 48, "自我介绍", kCyan);
  DrawPageText(*this, 202, 48, "( 您还可以输入   字符", kCyan);
  DrawPageText(*this, 331, 48, "):", kCyan);
  DrawPageText(*this, 151, 159, kWantedLabelToCount, kCyan);
  DrawPageText(*this, 250, 159, "( 您还可以输入   字符", kCyan);
  // Both boxes are missing when the page was made without a profile; the labels are still drawn,
  // the counters are not.
  if (m_pIntroduction == nullptr || m_pWanted == nullptr) return;
  // Counted anew from the box at each drawing, so the number follows the typing. It is placed in
  // the gap that the label drawn from x 202 leaves for it.
  DrawPageText(*this, 285, 48, std::to_string(lover::RemainingBytes(m_pIntroduction->GetText())).c_str(), kCyan);
  DrawPageText(*this, 334, 159, std::to_string(lover::RemainingBytes(m_pWanted->GetText())).c_str(), kCyan);
}

// ---- Registration step 4: rules and submit ----

void CRegister4::OnCreate() {
  TRACE_SCOPE("CRegister4::OnCreate");
  LoadOwnProfile();
  CLoverWnd::OnCreate();
  SetCloseButton(418, 7, 1);
  AddStepLinks(0, -1);
  m_pPrev = LoverPageButton(this, 20, kNavY, kPrevPageTexture);
  m_pSubmit = LoverPageButton(this, 190, 103, kSubmitTexture);
  m_pClose = LoverPageButton(this, 320, 103, kClosePageTexture);
}

void CRegister4::Submit() {
  TRACE_SCOPE("CRegister4::Submit");
  const CLoverData* profile = SharedProfile();
  // With nothing to send the page stays open and no answer is awaited.
  if (profile == nullptr) return;
  profile->PacketAndSendData();
  // Keeps its own copy because the shared profile may change before the answer comes: a click on a
  // search result overwrites it and OpenRegistration clears it.
  lover::CRegistrationWait::Begin(*profile);
  // The search page goes to the other slot, so it can open before this page closes itself.
  RootWndMsg(kSlotB, kSearchDefault, 2);
  OnClickCloseButton();
}

bool CRegister4::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRegister4::Msg");
  if (partner::Clicked(code, second, m_pPrev)) {
    // Goes back without saving, since this page has no fields; steps 1 to 3 have already stored
    // theirs.
    RootWndMsg(kSlotA, kRegister3, 0);
    return true;
  }
  if (partner::Clicked(code, second, m_pSubmit)) {
    Submit();
    return true;
  }
  if (partner::Clicked(code, second, m_pClose)) {
    OnClickCloseButton();
    return true;
  }
  return CLoverWnd::Msg(code, first, second);
}

void CRegister4::DrawPage() {
  static constexpr const char* kRules[] = {"1.必填资料未填写完整将无法登记成功。",
                                          "2.填写政治、违法、色情、商业性广告的信息。",
                                          "3.填写未被授权使用的著作和商标。",
                                          "4.填写带有侮辱性的语言，包括：粗俗、暴力、",
                                          "  下流、性诱惑、种族歧视等。",
                                          "5.在自我介绍和心目中的宝贝介绍中填写可以直",
                                          "  接联系的信息，包括：E-MAIL、OICQ/MSN/ICQ",
                                          "  等及时通讯ID、URLS、电话号码、通讯地址等。"};
  DrawPageText(*this, 152, 133, "请注意以下资料将不能通过审核：", partner::kGold);
  // Starts one 14-pixel line below the heading at 133; the eight lines end up at y 147 to 245.
  int y = 147;
  for (const char* rule : kRules) {
    DrawPageText(*this, 152, y, rule, partner::kGold);
    y += 14;
  }
}

// ---- Search pages ----

CLoverSearchPage::~CLoverSearchPage() { g_LoverDataMgr.ClearSearchData(kSearchList); }

void CLoverSearchPage::OnClickCloseButton() { CloseInSlot(kSlotB); }

// Picks a start from 0 to 199 in the server's result order, so repeated searches with the same
// choices can show different players. The default search page starts at 0 instead.
std::uint32_t CLoverSearchPage::RandomStart() { return static_cast<std::uint32_t>(Rand() % kRandomStarts); }

void CLoverSearchPage::StartSearch(SearchCondition& condition, std::uint32_t start) {
  TRACE_SCOPE("CLoverSearchPage::StartSearch");
  // Old rows go at once, so the list is empty until the new answer fills it. The selection must go
  // with them, because a row number means nothing in another result.
  g_LoverDataMgr.ClearSearchData(kSearchList);
  m_nSelected = -1;
  // Also stores the start in the condition, which is why the condition is passed by reference and
  // not as a constant.
  condition.PacketAndSendSearch(kSearchList, start);
}

void CLoverSearchPage::OpenRegistration() {
  TRACE_SCOPE("CLoverSearchPage::OpenRegistration");
  // The shared profile may still hold the player last clicked in the results; that data must not
  // appear in the own registration form.
  if (CLoverData* profile = SharedProfile()) profile->Clear();
  RootWndMsg(kSlotA, kRegister1, 2);
  OnClickCloseButton();
}

// Takes window coordinates. Both side edges count as inside; -1 means no row.
int CLoverSearchPage::RowAtPoint(int x, int y) const {
  if (x < m_layout.hitLeft || x > m_layout.hitRight) return -1;
  return partner::RowAt(y, m_layout.top, m_layout.height, kRows);
}

bool CLoverSearchPage::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CLoverSearchPage::OnLeftButtonUp");
  const int row = RowAtPoint(x, y);
  // A row without a record, as below the end of a short result, gives null and the click then has
  // no effect on the profile.
  const CLoverData* record = row >= 0 ? g_LoverDataMgr.GetSearchRow(kSearchList, row) : nullptr;
  if (CLoverData* profile = SharedProfile(); profile != nullptr && record != nullptr) {
    *profile = *record;
    // Sent after the copy, because the profile page reads the shared profile.
    RootWndMsg(kSlotA, kInfo1, 2);
    m_nSelected = row;
  }
  // The base class gets the release in either case, so its own handling does not depend on whether
  // a row was hit.
  return CLoverWnd::OnLeftButtonUp(x, y);
}

void CLoverSearchPage::DrawPage() {
  DrawHeading();
  const POINT pointer = partner::PointerIn(*this);
  const int hover = RowAtPoint(pointer.x, pointer.y);
  for (int row = 0; row < kRows; ++row) {
    const CLoverData* record = g_LoverDataMgr.GetSearchRow(kSearchList, row);
    if (record == nullptr) continue;
    const int top = m_layout.top + m_layout.height * row;
    // The bars are filled in screen coordinates and need the window's position added, while
    // DrawPageText takes positions within the window.
    const int left = m_nScreenX + m_layout.barLeft;
    const int right = m_nScreenX + m_layout.barRight;
    // The selected row is tested first, so it keeps its shade while the pointer is over it.
    if (row == m_nSelected) tk::FillRect(partner::SelectedShade(), left, m_nScreenY + top, right, m_nScreenY + top + m_layout.height);
    else if (row == hover) tk::FillRect(partner::HoverShade(), left, m_nScreenY + top, right, m_nScreenY + top + m_layout.height);
    const LoverFields& fields = record->Fields();
    const DWORD colour = fields.flag10 != 0 ? kOnlineColour : kOfflineColour;
    char level[16];
    std::snprintf(level, sizeof level, "%2d 级", static_cast<int>(fields.level));
    std::string last = CLoverData::JobText(fields.job);
    // The last column differs by page: the default page shows the start of the introduction, or a
    // stock phrase when there is none; the two others show the job.
    if (GetPage() == kSearchDefault) {
      const std::string intro = record->GetFieldText(103);
      // Cuts at a character boundary, as a two-byte character split in half would be drawn
      // wrongly. One single-byte character followed by fourteen two-byte ones is 29 bytes and is
      // cut to 27.
      last = intro.empty() ? kLazy : intro.substr(0, GbkFitLength(intro, kIntroBytes));
    }
    const int y = top + 2;
    DrawPageText(*this, m_layout.columns[0], y, record->GetName().c_str(), colour);
    DrawPageText(*this, m_layout.columns[1], y, CLoverData::SexText(fields.sex), colour);
    DrawPageText(*this, m_layout.columns[2], y, level, colour);
    DrawPageText(*this, m_layout.columns[3], y, last.c_str(), colour);
  }
}

// The first two numbers are the top and the height of the rows: the third row begins at 114 + 2 *
// 18 = 150.
CSearchAge::CSearchAge() : CLoverSearchPage({114, 18, {30, 136, 185, 243}, 31, 289, 30, 290}) {}

void CSearchAge::OnCreate() {
  TRACE_SCOPE("CSearchAge::OnCreate");
  CLoverWnd::OnCreate();
  SetCloseButton(277, 24, 1);
  m_pRegister = LoverPageButton(this, 38, 302, kRegisterTexture);
  m_pRegister->m_bFlashing = 1;
  m_pSwitch = LoverPageButton(this, 188, 302, kConstellationTexture);
  m_pSearch = LoverPageButton(this, 216, 84, kSearchTexture);
  // The index order is not the order on screen: 0 and 1 are the lowest and highest age, 2 the sex
  // and 3 the online state. Search and Msg depend on it.
  m_pEdits[0] = partner::AddChoiceEdit(this, 155, 61, 41, partner::kAny);
  m_pEdits[1] = partner::AddChoiceEdit(this, 225, 61, 41, partner::kAny);
  m_pEdits[2] = partner::AddChoiceEdit(this, 71, 61, 39, partner::kAny);
  m_pEdits[3] = partner::AddChoiceEdit(this, 71, 86, 71, partner::kAny);
}

void CSearchAge::Search() {
  TRACE_SCOPE("CSearchAge::Search");
  // A fresh condition each time, so what this page does not offer stays at its default: any
  // constellation, both ranges full, no name and no area.
  SearchCondition condition;
  condition.sex = SearchCondition::SexOf(partner::TextOf(m_pEdits[2]));
  condition.ageRange = SearchCondition::AgeRangeOf(partner::TextOf(m_pEdits[0]), partner::TextOf(m_pEdits[1]));
  const std::string online = partner::TextOf(m_pEdits[3]);
  // A text other than the two known ones, such as "any", asks for both states.
  condition.online = online == "在线" ? 1 : online == "离线" ? 2 : 3;
  StartSearch(condition, RandomStart());
}

bool CSearchAge::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSearchAge::Msg");
  if (code == kNtChoiceFill) {
    auto* edit = static_cast<CChoiceEdit*>(ParamCtrl(second));
    if (edit == m_pEdits[0] || edit == m_pEdits[1]) partner::ShowChoices(edit, partner::NumberChoices(partner::kAny, 1, 99));
    else if (edit == m_pEdits[2]) partner::ShowChoices(edit, partner::kSexes);
    else if (edit == m_pEdits[3]) partner::ShowChoices(edit, kOnlineStates);
    return true;
  }
  if (partner::Clicked(code, second, m_pRegister)) OpenRegistration();
  else if (partner::Clicked(code, second, m_pSwitch)) RootWndMsg(kSlotB, kSearchConstellation, 0);
  else if (partner::Clicked(code, second, m_pSearch)) Search();
  else return CLoverWnd::Msg(code, first, second);
  return true;
}

void CSearchAge::DrawHeading() { DrawPageText(*this, 70, 16, "晴岚宝贝", kWhite); }

CSearchConstellation::CSearchConstellation() : CLoverSearchPage({85, 18, {32, 136, 185, 242}, 31, 289, 30, 288}) {}

void CSearchConstellation::OnCreate() {
  TRACE_SCOPE("CSearchConstellation::OnCreate");
  CLoverWnd::OnCreate();
  SetCloseButton(277, 20, 1);
  m_pRegister = LoverPageButton(this, 35, 276, kRegisterTexture);
  m_pRegister->m_bFlashing = 1;
  m_pSwitch = LoverPageButton(this, 190, 276, kAgeTexture);
  m_pSearch = LoverPageButton(this, 184, 56, kSearchTexture);
  // Starts on the entry with the blank number, so a search without a pick covers each
  // constellation.
  m_pConstellation = partner::AddChoiceEdit(this, 60, 58, 88, kConstellationsShort[0].c_str());
}

void CSearchConstellation::Search() {
  TRACE_SCOPE("CSearchConstellation::Search");
  SearchCondition condition;
  // The one condition this page sets; sex and online state stay at 3, which means any.
  condition.constellations = SearchCondition::ConstellationMaskOf(partner::TextOf(m_pConstellation));
  StartSearch(condition, RandomStart());
}

bool CSearchConstellation::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSearchConstellation::Msg");
  if (code == kNtChoiceFill) {
    if (ParamCtrl(second) == m_pConstellation) partner::ShowChoices(m_pConstellation, kConstellationsShort);
    return true;
  }
  if (partner::Clicked(code, second, m_pRegister)) OpenRegistration();
  else if (partner::Clicked(code, second, m_pSwitch)) RootWndMsg(kSlotB, kSearchAge, 0);
  else if (partner::Clicked(code, second, m_pSearch)) Search();
  else return CLoverWnd::Msg(code, first, second);
  return true;
}

void CSearchConstellation::DrawHeading() { DrawPageText(*this, 70, 15, "晴岚宝贝", kWhite); }

CSearchDefault::CSearchDefault() : CLoverSearchPage({258, 20, {30, 136, 169, 215}, 31, 399, 30, 400}) {}

void CSearchDefault::OnCreate() {
  TRACE_SCOPE("CSearchDefault::OnCreate");
  CLoverWnd::OnCreate();
  SetCloseButton(418, 7, 1);
  AddStepLinks(0, -1);
  AddTextLink(m_links, 30, 385, "爱的魔法店", -1, kOtherLink);
  AddTextLink(m_links, 102, 385, "许愿树", -2, kOtherLink);
  AddTextLink(m_links, 150, 385, "长乐城的漂流瓶", -3, kOtherLink);
  m_pNameSearch = LoverPageButton(this, 328, 35, kDefaultSearchTexture);
  m_pConditionSearch = LoverPageButton(this, 185, 206, kDefaultSearchTexture);
  m_pClose = LoverPageButton(this, 325, 206, kClosePageTexture);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, kWhite, 1, 220, 36, 84, 16);
  m_pName->SetMaxLen(32);
  m_pName->SetTips("该处可直接输入玩家角色名进行搜索");
  struct Place {
    int x;
    int y;
    int width;
    const char* text;
    int maxLen;
  };
  // The order must match the index names used by SearchByConditions and Msg: sex, constellation,
  // the two ages, province, then the two bounds of range A and of range B.
  const Place places[kEdits] = {{192, 80, 32, partner::kAny, 0},   {280, 80, 132, kConstellationsLong[0].c_str(), 32},
                                {193, 105, 92, partner::kAny, 0},  {322, 105, 92, partner::kAny, 0},
                                {193, 130, 92, partner::kAny, 16}, {205, 155, 53, kNoPick, 0},
                                {295, 155, 53, kNoPick, 0},        {205, 180, 53, kNoPick, 0},
                                {295, 180, 53, kNoPick, 0}};
  for (int i = 0; i < kEdits; ++i)
    m_pEdits[i] = partner::AddChoiceEdit(this, places[i].x, places[i].y, places[i].width, places[i].text, places[i].maxLen);
}

void CSearchDefault::SearchByName() {
  TRACE_SCOPE("CSearchDefault::SearchByName");
  // Clears what an earlier search by conditions left in the member. Reset spares the online state,
  // so it has to be set again below.
  m_condition.Reset();
  m_condition.playerName = partner::TextOf(m_pName);
  // The first pass asks for players who are online; CompleteWithOffline later sends the same
  // condition for the others. That is why the condition is a member and not a local variable.
  m_condition.online = 1;
  StartSearch(m_condition, 0);
}

void CSearchDefault::SearchByConditions() {
  TRACE_SCOPE("CSearchDefault::SearchByConditions");
  m_condition.Reset();
  m_condition.constellations = SearchCondition::ConstellationMaskOf(partner::TextOf(m_pEdits[kConstellation]));
  m_condition.sex = SearchCondition::SexOf(partner::TextOf(m_pEdits[kSex]));
  m_condition.ageRange = SearchCondition::AgeRangeOf(partner::TextOf(m_pEdits[kMinAge]), partner::TextOf(m_pEdits[kMaxAge]));
  const std::string area = partner::TextOf(m_pEdits[kProvince]);
  // The "any" entry must not be sent as an area name; the area then stays empty after Reset.
  if (area != partner::kAny) m_condition.textA = area;
  // Both bounds have to be picked: a single number beside "请选择" gives the no-range value, the same
  // as no pick.
  m_condition.range7 = SearchCondition::RangeOf(partner::TextOf(m_pEdits[kAMin]), partner::TextOf(m_pEdits[kAMax]));
  m_condition.range8 = SearchCondition::RangeOf(partner::TextOf(m_pEdits[kBMin]), partner::TextOf(m_pEdits[kBMax]));
  m_condition.online = 1;
  StartSearch(m_condition, 0);
}

void CSearchDefault::CompleteWithOffline() {
  TRACE_SCOPE("CSearchDefault::CompleteWithOffline");
  // Lets the second pass run once per search: the state becomes 2 below, so a repeated signal
  // stops here. Before a first search it is 3, which stops here as well.
  if (m_condition.online != 1) return;
  m_condition.online = 2;
  // Sent directly and not through StartSearch, which would clear the online players found by the
  // first pass and drop the selection.
  m_condition.PacketAndSendSearch(kSearchList, 0);
}

bool CSearchDefault::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSearchDefault::Msg");
  // This code comes from the data side rather than from a control, so it is answered before the
  // sender is looked at.
  if (code == kSecondPass) {
    CompleteWithOffline();
    return true;
  }
  if (code == kNtChoiceFill) {
    auto* edit = static_cast<CChoiceEdit*>(ParamCtrl(second));
    // The boxes not named in this chain are the four bounds of ranges A and B, which share one
    // list of numbers from 9 to 99.
    if (edit == m_pEdits[kSex]) partner::ShowChoices(edit, partner::kSexes);
    else if (edit == m_pEdits[kConstellation]) partner::ShowChoices(edit, kConstellationsLong);
    else if (edit == m_pEdits[kMinAge] || edit == m_pEdits[kMaxAge]) partner::ShowChoices(edit, partner::NumberChoices(partner::kAny, 1, 99));
    else if (edit == m_pEdits[kProvince]) partner::ShowChoices(edit, {lover::Provinces().begin(), lover::Provinces().end() - 1});
    else if (edit != nullptr) partner::ShowChoices(edit, partner::NumberChoices(kNoPick, 9, 99));
    return true;
  }
  if (partner::Clicked(code, second, m_pNameSearch)) SearchByName();
  else if (partner::Clicked(code, second, m_pConditionSearch)) SearchByConditions();
  else if (partner::Clicked(code, second, m_pClose)) OnClickCloseButton();
  else return CLoverWnd::Msg(code, first, second);
  return true;
}

void CSearchDefault::DrawHeading() {
  DrawPageText(*this, 150, 51, "———————————————", kWhite);
  // The blanks leave room for the three links placed on the same line, y 385, by OnCreate; moving
  // or renaming a link means adjusting this text.
  DrawPageText(*this, 30, 385, "          ，      ，              让您结识更多的晴岚宝贝", kNavy);
}

// ---- Profile pages ----

void CLoverInfoPage::OnCreate() {
  // LoadOwnProfile is left out here on purpose of the data flow: the shared profile holds the
  // clicked player and must not be replaced by the own record.
  CLoverWnd::OnCreate();
  SetCloseButton(418, 7, 1);
  AddStepLinks(kInfo1, GetPage());
  m_pPropose = LoverPageButton(this, 172, 243, partner::kProposeTexture);
  m_pBefriend = LoverPageButton(this, 322, 243, partner::kBefriendTexture);
  // The first page gets no way back and the last no way on, so the page numbers computed in Msg
  // stay between kInfo1 and kInfo3.
  if (GetPage() > kInfo1) m_pPrev = LoverPageButton(this, 20, kNavY, kPrevPageTexture);
  if (GetPage() < kInfo3) m_pNext = LoverPageButton(this, 80, kNavY, kNextPageTexture);
}

// An empty result means there is nobody to address: no profile, a record without a name, or the
// player's own record. Propose and Befriend turn it into their refusal.
std::string CLoverInfoPage::OtherName() {
  const CLoverData* profile = SharedProfile();
  const std::string name = profile != nullptr ? profile->GetName() : std::string();
  return name.empty() || name == LoginCharName() ? std::string() : name;
}

void CLoverInfoPage::Propose() {
  TRACE_SCOPE("CLoverInfoPage::Propose");
  const std::string name = OtherName();
  if (name.empty()) PopAlert("您尚未选择一个玩家，或者您选择了添加自己为晴岚宝贝");
  else partner::ProposeTo(name);
}

void CLoverInfoPage::Befriend() {
  TRACE_SCOPE("CLoverInfoPage::Befriend");
  const std::string name = OtherName();
  if (name.empty()) PopAlert("您尚未选择一个玩家，或者您选择了添加自己为好友");
  else partner::BefriendPlayer(name);
}

// Changes pages without SaveData, so the read-only boxes are not written back to the shared
// profile; the next page shows the same record.
bool CLoverInfoPage::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLoverInfoPage::Msg");
  if (partner::Clicked(code, second, m_pPropose)) Propose();
  else if (partner::Clicked(code, second, m_pBefriend)) Befriend();
  else if (partner::Clicked(code, second, m_pPrev)) RootWndMsg(kSlotA, static_cast<WPARAM>(GetPage() - 1), 0);
  else if (partner::Clicked(code, second, m_pNext)) RootWndMsg(kSlotA, static_cast<WPARAM>(GetPage() + 1), 0);
  else return CLoverWnd::Msg(code, first, second);
  return true;
}

void CInfo1::OnCreate() {
  TRACE_SCOPE("CInfo1::OnCreate");
  CLoverInfoPage::OnCreate();
}

void CInfo1::DrawPage() {
  const CLoverData* profile = SharedProfile();
  if (profile == nullptr) return;
  const LoverFields& fields = profile->Fields();
  const std::string birthday = profile->GetFieldText(203);
  // Same cutting as in registration step 1; a short or empty birthday leaves the missing parts
  // blank.
  const auto part = [&birthday](std::size_t from, std::size_t count) {
    return from < birthday.size() ? birthday.substr(from, count) : std::string();
  };
  DrawPageText(*this, 154, 39, profile->GetName().c_str(), kWhite);
  // The level is a byte, but to_string promotes it to int, so 45 is shown as "45" and not as a
  // character.
  DrawPageText(*this, 274, 39, std::to_string(fields.level).c_str(), kWhite);
  DrawPageText(*this, 345, 39, CLoverData::JobText(fields.job), kWhite);
  DrawPageText(*this, 235, 62, part(0, 4).c_str(), kWhite);
  DrawPageText(*this, 309, 62, part(4, 2).c_str(), kWhite);
  DrawPageText(*this, 365, 62, part(6, 2).c_str(), kWhite);
  DrawPageText(*this, 193, 92, CLoverData::GetConstellation(birthday.c_str()), kWhite);
  DrawPageText(*this, 384, 92, CLoverData::GetYearProp(birthday.c_str()), kWhite);
  DrawPageText(*this, 237, 123, profile->GetFieldText(100).c_str(), kWhite);
}

void CInfo2::OnCreate() {
  TRACE_SCOPE("CInfo2::OnCreate");
  CLoverInfoPage::OnCreate();
  if (SharedProfile() == nullptr) return;
  // The limits are one less than the member sizes (15 of 16, 31 of 32, 49 of 50), so a field
  // filled to the last usable byte still shows in full. False leaves the boxes disabled.
  AddFieldEdit(202, 191, 65, 88, 15, false);
  AddFieldEdit(101, 328, 65, 88, 31, false);
  AddFieldEdit(105, 191, 131, 52, 31, false);
  AddFieldEdit(106, 271, 131, 121, 31, false);
  AddFieldEdit(208, 191, 177, 201, 49, false);
  AddFieldEdit(102, 219, 223, 87, 15, false);
}

void CInfo3::OnCreate() {
  TRACE_SCOPE("CInfo3::OnCreate");
  CLoverInfoPage::OnCreate();
  if (SharedProfile() == nullptr) return;
  // Uses the same box size as registration step 3, with editing switched off.
  AddFieldMultiEdit(103, 153, 70, kShownText, false);
  AddFieldMultiEdit(104, 153, 181, kShownText, false);
}

void CInfo3::DrawPage() {
  DrawPageText(*this, 151, 48, "自我介绍:", kWhite);
  // The registration page puts a byte counter between this phrase and its colon; here the colon
  // follows at once.
  std::string label = kWantedLabel;
  label += ':';
  DrawPageText(*this, 151, 159, label.c_str(), kWhite);
}
