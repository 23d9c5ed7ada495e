/*
 * Shows a received record of yesterday's best-earning restaurant beside the player's own figures
 * and, in a second window, the experience a restaurant has gathered for its owner. The champion
 * window requests the record on creation and draws bare labels until a notice says it has arrived.
 * It then unpacks the curves and the chef once, while the texts are read from the shared record at
 * fixed byte offsets on every draw. Whether the player is the champion decides the texts, the
 * number of curves and the visit button. The experience window keeps no figures and draws from the
 * restaurant shown.
 */
#include "restaurant/RestaurantChampionWnd.h"

#include <algorithm>
#include <cstring>

#include "core/NumberHelpers.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "render/TextDrawing.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "world/SelfHelper.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantChampionWnd, CRestaurantContainer)
IMPLEMENT_TAGCLASS(CRestaurantExpWnd, CRestaurantContainer)

namespace {

constexpr int kChampionSkin = 8506;
constexpr int kExpSkin = 8504;
constexpr int kChartLeft = 85;
constexpr int kChartBottom = 211;
constexpr int kChartWidth = 232;
constexpr int kChartHeight = 120;
constexpr int kChampionPoint = 8988;
constexpr int kChampionNameBytes = 16;
constexpr int kCurvePoints = 7;
constexpr int kChampionNotice = 127;
constexpr int kChampionReply = 33;

// Fields of the champion record.
namespace at {
// Byte offsets into a packed record that starts with the owner's 16-byte name. Seven 4-byte values
// take 28 bytes, so the curve at 38 ends where the player's own begins, at 66, and that one ends
// at the chef's name, at 94. Several numbers lie at odd offsets and are read through helpers, not
// by casting a pointer.
constexpr std::size_t kLookA = 16, kLookB = 18, kKind = 20, kLevel = 21, kFunds = 22, kFame = 26;
constexpr std::size_t kIncome = 30, kOwnIncome = 34, kCurve = 38, kOwnCurve = 66, kChefName = 94;
constexpr std::size_t kChefLooks = 110, kChefSex = 122, kChefState = 123, kChefLevel = 124, kChefTalent = 125;
constexpr std::size_t kGuests = 127, kOwnGuests = 129, kChefFame = 275;
}  // namespace at

const ChampionInfo& Info() { return g_RestaurantData.m_championInfo; }
DWORD U32(std::size_t offset) { return ReadRecordU32(Info().data(), Info().size(), offset); }
WORD U16(std::size_t offset) { return ReadRecordU16(Info().data(), Info().size(), offset); }
// A record too short to hold the byte reads as 0.
BYTE U8(std::size_t offset) { return offset < Info().size() ? Info()[offset] : 0; }
std::string ChampionText(std::size_t offset) { return WireText(Info().data() + offset, kChampionNameBytes); }

void ReadCurve(std::size_t offset, std::vector<DWORD>& out) {
  // Emptied first, so that a repeated reply replaces the seven points instead of adding to them.
  out.clear();
  for (int i = 0; i < kCurvePoints; ++i) out.push_back(U32(offset + 4 * static_cast<std::size_t>(i)));
}

}  // namespace

// ---- CRestaurantChampionWnd -------------------------------------------------------------------

void CRestaurantChampionWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantChampionWnd::OnCreate");
  SetPageSkin(kChampionSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 29, 4, 1);
  for (int i = 0; i < kKitchenware; ++i) {
    m_pKitchenware[i] = new CRestaurantGoodCtrl();
    m_pKitchenware[i]->m_bMenuOff = 1;
    AddControl(m_pKitchenware[i], -1);
    m_pKitchenware[i]->Create(this, 403 + 55 * i, 331, CRestaurantGoodCtrl::kChampionKitchenware, i);
  }
  AddButton(133, 350, &m_pVisit, 979, true, true, nullptr);
  // Sent last, when the controls exist. Until the reply comes m_bHasData stays 0 and nothing is
  // read from the record.
  RequestChampion();
}

void CRestaurantChampionWnd::RequestChampion() { RestaurantRequest(kChampionReply); }

void CRestaurantChampionWnd::OnGetChampion() {
  TRACE_SCOPE("CRestaurantChampionWnd::OnGetChampion");
  m_bHasData = 1;
  m_bChampion = 0;
  m_nChartMax = 0;
  ReadCurve(at::kCurve, m_champion);
  const RestaurantInfo& own = OwnRestaurant().GetInfo();
  // The player is recognised by name. The whole 16-byte field is compared, including what follows
  // the end of the name, so both fields must be padded alike.
  m_bChampion = std::memcmp(Info().data(), own.ownerName, kChampionNameBytes) == 0 ? 1 : 0;
  m_nChartMax = GetChartMaxValue(ChartValues(m_champion));
  if (m_bChampion == 0) {
    ReadCurve(at::kOwnCurve, m_own);
    // Both curves are drawn to one scale, so that their heights can be compared: with peaks of
    // 4000 and 9000 the larger sets it. When the player is the champion the own curve is neither
    // read nor drawn.
    m_nChartMax = std::max<long long>(m_nChartMax, GetChartMaxValue(ChartValues(m_own)));
  }
  m_chef.SetDir(4);
  m_chef.SetSex(U8(at::kChefSex));
  m_chef.SetState(U8(at::kChefState));
  m_chef.SetLooksData(Info().data() + at::kChefLooks, CDrawCharacter::kLooksBytes);
  // The visit button is switched off when the champion is the player, who would otherwise visit
  // the own restaurant.
  SetBotton(m_pVisit, m_bChampion == 0, m_bChampion == 0);
}

void CRestaurantChampionWnd::OnVisit() {
  TRACE_SCOPE("CRestaurantChampionWnd::OnVisit");
  // The name is taken from the record and sent before the window closes; closing comes last
  // because the window may not outlive it.
  g_RestaurantData.SendVisit(ChampionText(0).c_str());
  OnCloseButton();
}

bool CRestaurantChampionWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pVisit != nullptr && ParamCtrl(second) == m_pVisit) {
    OnVisit();
    return true;
  }
  // The notice carries the number of the request it answers. Other numbers go on to the base
  // class.
  if (code == kRestaurantWndCmd && first == kChampionNotice && second == kChampionReply) {
    OnGetChampion();
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CRestaurantChampionWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantChampionWnd::OnDraw");
  // Comes before the labels because the champion's version draws a picture from the window's
  // corner, which would cover what it overlaps. The labels need no record and are shown while
  // waiting.
  if (m_bHasData != 0) DrawIncomeTexts();
  DrawLabels();
  if (m_bHasData == 0) return;
  DrawDetails();
  DrawChart();
}

void CRestaurantChampionWnd::DrawIncomeTexts() {
  const std::string champion = ChampionText(0);
  if (m_bChampion != 0) {
    DrawTextureByNum(143, 49, kMyPoint, kInterface, kWhite);
    DrawString(158, 47, "我的收入", kWhite, 0, 0, 0, 1);
    DrawTextureByNum(0, 0, 8987, kInterface, kWhite);
    DrawString(58, 264, "恭喜你！你是昨日本服餐厅收入最高的玩家！", kRed, 0, 0, 0, 1);
    DrawString(83, 285, "昨日我的餐厅收入：", kWhite, 0, 0, 0, 1);
    DrawString(192, 285, FormatThousands(U32(at::kIncome)).c_str(), kGreen, 0, 0, 0, 1);
    return;
  }
  DrawTextureByNum(49, 49, kMyPoint, kInterface, kWhite);
  DrawString(64, 47, "我的收入", kWhite, 0, 0, 0, 1);
  DrawTextureByNum(168, 49, kChampionPoint, kInterface, kWhite);
  DrawString(182, 47, champion.c_str(), kYellow, 0, 0, 0, 1);
  // The name's measured width is added to its start, so the words after it follow directly
  // whatever its length.
  DrawString(182 + STRLEN(champion.c_str(), 1), 47, "的收入", kWhite, 0, 0, 0, 1);
  DrawString(130, 265, "昨日我的餐厅", kWhite, 0, 0, 0, 1);
  // The own figures stand at 285 and the champion's at 333, leaving room for the champion's
  // heading at 315 between them.
  const struct {
    int y;
    DWORD income;
    DWORD guests;
  } rows[] = {{285, U32(at::kOwnIncome), U16(at::kOwnGuests)}, {333, U32(at::kIncome), U16(at::kGuests)}};
  DrawString(85, 315, "昨日晴岚餐厅收入最高玩家：", kWhite, 0, 0, 0, 1);
  DrawString(240, 315, champion.c_str(), kYellow, 0, 0, 0, 1);
  for (const auto& row : rows) {
    DrawString(67, row.y, "收入资金：", kWhite, 0, 0, 0, 1);
    DrawString(135, row.y, FormatThousands(row.income).c_str(), kGreen, 0, 0, 0, 1);
    DrawString(220, row.y, "客流量：", kWhite, 0, 0, 0, 1);
    DrawString(270, row.y, Fmt("%u人", row.guests).c_str(), kGreen, 0, 0, 0, 1);
  }
}

void CRestaurantChampionWnd::DrawLabels() {
  const char* owner[] = {"老板：", "等级：", "资金：", "名气："};
  // The rows fall at 52, 73, 94 and 115, the heights at which DrawDetails writes the values; the
  // two must be moved together.
  for (int i = 0; i < 4; ++i) DrawString(490, 52 + 21 * i, owner[i], kWhite, 0, 0, 0, 1);
  DrawString(486, 138, "明星厨师", kNoteCyan, 0, 0, 0, 1);
  DrawString(530, 183, "性别：", kWhite, 0, 0, 0, 1);
  DrawString(530, 203, "等级：", kWhite, 0, 0, 0, 1);
  DrawString(530, 223, "天赋：", kWhite, 0, 0, 0, 1);
  DrawString(530, 243, "知名度：", kWhite, 0, 0, 0, 1);
  DrawString(486, 310, "神厨利器", kNoteCyan, 0, 0, 0, 1);
}

void CRestaurantChampionWnd::DrawDetails() {
  CSelfHelper::DrawPortait(this, 409, 57, 64, 64, U8(at::kKind), U16(at::kLookA), U16(at::kLookB), 0.8f);
  DrawString(528, 52, ChampionText(0).c_str(), kYellow, 0, 0, 0, 1);
  DrawString(528, 73, Fmt("%d", U8(at::kLevel)).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(528, 94, FormatThousands(U32(at::kFunds)).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(528, 115, Fmt("%u", U32(at::kFame)).c_str(), kWhite, 0, 0, 0, 1);
  // The figure and the digits below take screen coordinates, so the window's origin is added; the
  // texts are relative to the window.
  m_chef.Draw(m_nScreenX + 337, m_nScreenY + 135);
  DrawString(530, 164, ChampionText(at::kChefName).c_str(), CRestaurantData::RestaurantLevelColor(U16(at::kChefTalent)), 0, 0,
             0, 1);
  DrawString(570, 183, U8(at::kChefSex) == 0 ? "男" : "女", kWhite, 0, 0, 0, 1);
  DrawString(570, 203, Fmt("%d", U8(at::kChefLevel)).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(570, 223, Fmt("%d", U16(at::kChefTalent)).c_str(), kWhite, 0, 0, 0, 1);
  DrawNumTex(m_nScreenX + 575, m_nScreenY + 260, U16(at::kChefFame), kInterface, kStarDigits, 0);
}

void CRestaurantChampionWnd::DrawChart() {
  DrawStringAlign(0, 197, 82, "0", 2, kGreen, 0, 0, 0, 1);
  DrawStringAlign(0, 75, 82, Fmt("%lld", m_nChartMax).c_str(), 2, kGreen, 0, 0, 0, 1);
  DrawString(65, 215, "昨日0点", kWhite, 0, 0, 0, 1);
  DrawString(285, 215, "昨日24点", kWhite, 0, 0, 0, 1);
  // The tip is cleared on every draw, so it vanishes once the pointer leaves a point;
  // DrawPointTips sets it again while the pointer is on one.
  SetTips(nullptr);
  std::vector<D3DVECTOR> points;
  const int left = m_nScreenX + kChartLeft;
  const int bottom = m_nScreenY + kChartBottom;
  if (m_bChampion != 0) {
    DrawCurveChart(left, bottom, kChartWidth, kChartHeight, ChartValues(m_champion), m_nChartMax, kCyan, kInterface,
                   kMyPoint, points);
    DrawPointTips(points, m_champion);
    return;
  }
  DrawCurveChart(left, bottom, kChartWidth, kChartHeight, ChartValues(m_champion), m_nChartMax, kMagenta, kInterface,
                 kChampionPoint, points);
  // The point list is shared by both curves, so the champion's points must be tested before the
  // next call fills it with the own ones. Where two points coincide, the own curve is drawn on top
  // and its tip wins.
  DrawPointTips(points, m_champion);
  DrawCurveChart(left, bottom, kChartWidth, kChartHeight, ChartValues(m_own), m_nChartMax, kCyan, kInterface, kMyPoint,
                 points);
  DrawPointTips(points, m_own);
}

void CRestaurantChampionWnd::DrawPointTips(const std::vector<D3DVECTOR>& points, const std::vector<DWORD>& values) {
  std::string tip;
  // With no point under the pointer the tip is left untouched, so testing the second curve does
  // not erase a tip found on the first.
  if (!FindPointTip(points, values, true, tip)) return;
  SetCursor(-1, this);
  SetTips(tip.c_str());
}

// ---- CRestaurantExpWnd ------------------------------------------------------------------------

float CRestaurantExpWnd::ExpShare(DWORD experience, DWORD limit) {
  // A limit of 0 gives an empty bar instead of a division by zero. 300 of 1200 gives 0.25; a value
  // above the limit gives more than 1.
  return limit == 0 ? 0.0f : static_cast<float>(experience) / static_cast<float>(limit);
}

void CRestaurantExpWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantExpWnd::OnCreate");
  SetPageSkin(kExpSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 6, 1);
  AddButton(178, 185, &m_pTake, 973, true, IsOwn(), nullptr);
}

bool CRestaurantExpWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pTake != nullptr && ParamCtrl(second) == m_pTake) {
    // The window stays open after the request, and since OnDraw reads the figures anew, a change
    // in them appears without further handling.
    RestaurantRequest(13);
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CRestaurantExpWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantExpWnd::OnDraw");
  const RestaurantInfo& info = Shown().GetInfo();
  DrawStringAlign(0, 15, m_nWidth, "提取经验", 1, kWhite, 0, 0, 0, 1);
  DrawStringAlign(0, 77, m_nWidth, "今日餐厅为主人积累的人物经验为:", 1, kWhite, 0, 0, 0, 1);
  DrawProgressBar(28, 104, 394, 15, ExpShare(info.clockExp, info.clockExpLimit));
  // Written after the bar so that the numbers lie on top of it.
  DrawStringAlign(0, 103, m_nWidth, Fmt("%u/%u", info.clockExp, info.clockExpLimit).c_str(), 1, kYellow, 0, 0, 0, 1);
  DrawStringPair(0, 138, m_nWidth, "昨日餐厅为主人积累的人物经验为:", 1, kWhite, Fmt("%u", info.expYesterday).c_str(),
                 kGreen, 0, 0, 0, 1);
  // Set again on every draw, so the button follows a change of the restaurant shown while the
  // window is open.
  if (m_pTake != nullptr) m_pTake->SetEnable(IsOwn());
}
