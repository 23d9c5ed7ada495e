// The partner summary of the social panel.
#include <algorithm>
#include <cstdio>
#include <new>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "quests/HelpWndQ.h"
#include "social/ClubPartyItems.h"
#include "social/LoverData.h"
#include "social/LoverWnd.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS_PARAM(CClubPartnerItem, CClubGroupItem)

namespace {

// Bit number passed to IsStatusOn for the own status; while it is off at construction the item
// cannot be opened.
constexpr int kPartnerOption = 7;
constexpr int kLockBit = 13;
// Height the open part starts from. Rows, icons, marker and hit areas are computed from
// m_nRowOrigin, which starts with this value, so they move together.
constexpr int kDefaultOrigin = 35;
constexpr DWORD kRowLinkNormal = 0xFF10315A;
constexpr DWORD kRowLinkHover = 0xFF00FFFF;
constexpr DWORD kThird = 0xFF526BA5;
constexpr DWORD kStageHover = 0xFFFFFF00;
constexpr DWORD kActive = 0xFFDEA500;
constexpr DWORD kInactive = 0xFFB5A594;
constexpr DWORD kPartnerHover = 0xFFFFFF00;
constexpr DWORD kPartnerOnline = 0xFFDEDED6;
constexpr DWORD kPartnerOffline = 0xFFB5A595;
constexpr int kStagePackage = 4;
constexpr int kStageMarker = 166;
constexpr int kMark = 188;
// First of the five icons that OnOpenItem loads. FatigueIcon spells out its icon numbers itself,
// so the two must be changed together.
constexpr int kFatigueFirst = 4900;
constexpr int kStatusRequest = 29;
constexpr int kEngaged = 1;

struct StageRow {
  const char* text;
  const char* help;
};
// Indexed by stage, so the order must match the results of StageOf; the entry of stage n is shown
// in row 4 + n.
constexpr StageRow kPartnerStages[5] = {{"找到你的晴岚宝贝", "help/mclub.txt"},
                                        {"开始和他约会吧", "help/tryst.txt"},
                                        {"一起种一颗友谊树", "help/tree.txt"},
                                        {"让我们恋爱吧", "help/lianai.txt"},
                                        {"让我们结婚吧", "help/jiehun.txt"}};

// Finds a slot's record by way of the slot's name. The result can be null, so callers test it
// before use.
const CLoverData* PartnerOf(int slot) { return g_LoverDataMgr.FindLover(g_LoverDataMgr.GetName(slot).c_str()); }

// The dating centre: the default search page with a profile, the age search without one.
void OpenDatingCentre() {
  const CLoverData* own = g_LoverDataMgr.FindLover(LoginCharName().c_str());
  // Without a record for the own character no window opens, though Msg still reports the button
  // click as handled.
  if (own == nullptr) return;
  RootWndMsg(CLoverWnd::kSlotB, own->IsInfoEmpty() ? CLoverWnd::kSearchAge : CLoverWnd::kSearchDefault, 1);
}

}  // namespace

CClubPartnerItem::CClubPartnerItem(int kind) : CCtrlSingleItem(kind), m_nRowOrigin(kDefaultOrigin) {
  SetListLayout();
  // The option is read once, here. A change made later shows only on a newly built item, as after
  // CMMClubWndS::UpdateItem.
  SetOpenable(g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(kPartnerOption));
  // All ten rows must exist from the start, because the other methods index them directly.
  // OnOpenItem later replaces rows 0 and 4 to 9, while RefreshPartnerRows only fills in rows 1 to
  // 3.
  for (int row = 0; row < kRows; ++row) m_rows.Add(tagTextLink(kRowLinkNormal, kRowLinkHover, kThird));
}

CCtrlBaseTag* CClubPartnerItem::CreateWithParam(std::uintptr_t kind) {
  return new (std::nothrow) CClubPartnerItem(static_cast<int>(kind));
}

void CClubPartnerItem::OnCreate() {
  SetMainBT(2, 372, kLockBit, nullptr);
  SetMainBT(0, 250, 32, "点击进入晴岚交友中心");
}

// The tests run in order of precedence: no partner gives 0 even when engaged is set, and engaged
// gives 4 whatever the intimacy. Both limits belong to the higher stage: 3599 gives 1, 3600 gives
// 2 and 50400 gives 3.
int CClubPartnerItem::StageOf(bool partner, bool engaged, std::uint32_t intimacy) {
  if (!partner) return 0;
  if (engaged) return 4;
  if (intimacy < kSecondStage) return 1;
  return intimacy < kThirdStage ? 2 : 3;
}

int CClubPartnerItem::FatigueIcon(int current, int limit, const char** tip) {
  const double level = static_cast<double>(current) / (limit == 0 ? 1 : limit);
  struct Step {
    double below;
    int icon;
    const char* tip;
  };
  static constexpr Step kSteps[] = {{0.2, 4900, "疲劳度：极度"}, {0.4, 4901, "疲劳度：重度"}, {0.6, 4904, "疲劳度：中度"},
                                    {0.8, 4903, "疲劳度：轻度"}};
  for (const Step& step : kSteps) {
    if (level < step.below) {
      if (tip != nullptr) *tip = step.tip;
      return step.icon;
    }
  }
  if (tip != nullptr) *tip = "疲劳度：轻松";
  return 4902;
}

void CClubPartnerItem::OnOpenItem() {
  TRACE_SCOPE("CClubPartnerItem::OnOpenItem");
  CCtrlSingleItem::OnOpenItem();
  // The base call decides whether the item is open; when it stays closed, no rows are built and no
  // request is sent.
  if (!IsItemOpen()) return;
  m_nStage = -1;
  for (int icon = 0; icon < 5; ++icon) tk::GetTex(tk::kInterfacePackage, kFatigueFirst + icon);
  tk::GetTex(kStagePackage, kStageMarker);
  bool partner = false;
  bool engaged = false;
  std::uint32_t intimacy = 0;
  // The stage is taken over all slots together: one engaged partner is enough, and the highest
  // intimacy counts. A slot with a name but no record still counts as a partner, which gives at
  // least stage 1.
  for (int slot = 1; slot <= CLoverDataMgr::kPartnerSlots; ++slot) {
    partner = partner || !g_LoverDataMgr.GetName(slot).empty();
    if (const CLoverData* record = PartnerOf(slot)) {
      engaged = engaged || record->Fields().relation == kEngaged;
      intimacy = std::max(intimacy, record->Fields().value303);
    }
  }
  const int stage = StageOf(partner, engaged, intimacy);
  // The ladder stands 16 pixels apart: with an origin of 35, row 4 is at 202 and row 8 at 266.
  // Rows 9 and 0 continue the same spacing below it. Only the row of the current stage gets the
  // active colour.
  for (int row = 4; row <= 8; ++row) {
    m_rows[static_cast<std::size_t>(row)] =
        tagTextLink(28, m_nRowOrigin + 167 + 16 * (row - 4), kPartnerStages[row - 4].text, 1,
                    row == 4 + stage ? kActive : kInactive, kStageHover, kThird);
  }
  m_rows[9] = tagTextLink(28, m_nRowOrigin + 247, "晴岚交友中心", 1, kActive, kStageHover, kThird);
  m_rows[0] = tagTextLink(28, m_nRowOrigin + 263, "我的名片", 1, kActive, kStageHover, kThird);
  // The stage stays as computed here until the next opening, whereas OnDraw refreshes the partner
  // rows on every call.
  m_nStage = stage;
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(kStatusRequest);
}

// The slot number is also the row number, so slots must stay below 4, where the stage ladder
// begins. With an origin of 35 the names stand at y 49, 104 and 159. A slot without a record gets
// an empty text, which takes its row out of both drawing and hit testing.
void CClubPartnerItem::RefreshPartnerRows() {
  for (int slot = 1; slot <= CLoverDataMgr::kPartnerSlots; ++slot) {
    tagTextLink& row = m_rows[static_cast<std::size_t>(slot)];
    if (const CLoverData* record = PartnerOf(slot)) row.Place(10, 55 * slot + m_nRowOrigin - 41, record->GetName().c_str());
    else row.Place(0, 0, "");
  }
}

// Gives the first row with text under the point, or -1.
int CClubPartnerItem::RowAt(int x, int y) const {
  for (int row = 0; row < kRows; ++row) {
    const tagTextLink& link = m_rows[static_cast<std::size_t>(row)];
    if (!link.text.empty() && link.Contains(x, y)) return row;
  }
  return -1;
}

void CClubPartnerItem::OnDraw() {
  TRACE_SCOPE("CClubPartnerItem::OnDraw");
  if (!IsItemOpen()) return;
  // The tip is cleared first, so one set by an earlier call does not stay when the pointer has
  // left its area.
  SetTips(nullptr);
  // Must come before RowAt, which tests the places and texts set here.
  RefreshPartnerRows();
  if (m_nStage >= 0) DrawTexture(10, m_nRowOrigin + 16 * m_nStage + 163, tk::GetTex(kStagePackage, kStageMarker), 0xFFFFFFFF);
  const POINT pointer = partner::PointerIn(*this);
  const int hover = RowAt(pointer.x, pointer.y);
  for (int slot = 1; slot <= CLoverDataMgr::kPartnerSlots; ++slot) {
    const CLoverData* record = PartnerOf(slot);
    if (record == nullptr) continue;
    const LoverFields& fields = record->Fields();
    // Reference height of the slot's block; the offsets below count up from it. Slot 1 with an
    // origin of 35 gives 90, so its icon is drawn at y 43.
    const int base = 55 * slot + m_nRowOrigin;
    const char* tip = nullptr;
    const int icon = FatigueIcon(fields.value301, fields.value302, &tip);
    DrawTexture(160, base - 47, tk::GetTex(tk::kInterfacePackage, icon), 0xFFFFFFFF);
    DrawWndText(*this, 120, base - 40, "疲劳：", kGreen);
    char intimacy[48];
    std::snprintf(intimacy, sizeof intimacy, "亲密：%u/%u", fields.value303, fields.value304);
    DrawWndText(*this, 10, base - 25, intimacy, kGreen);
    DrawWndText(*this, 120, base - 25, record->GetFieldText(300).c_str(), kCyan);
    // The icon's 16 pixel square is tested first, then the line with intimacy and title, split at
    // x 120, then the name. Blocks are 55 pixels apart, so the icon and line areas of two slots do
    // not overlap.
    if (pointer.x >= 160 && pointer.x <= 176 && pointer.y >= base - 47 && pointer.y <= base - 31) SetTips(tip);
    else if (pointer.y >= base - 25 && pointer.y <= base - 13) SetTips(pointer.x < 120 ? "亲密度" : "两个人在约会类活动中获得的名号");
    else if (hover == slot) SetTips("点击右键查看宝贝名片");
  }
  for (int row = 0; row < kRows; ++row) {
    const tagTextLink& link = m_rows[static_cast<std::size_t>(row)];
    if (link.text.empty()) continue;
    DWORD colour = link.colours[row == hover ? 1 : 0];
    if (row >= 1 && row <= 3) {
      const CLoverData* record = PartnerOf(row);
      // Partner rows ignore their own link colours: hovering wins, then flag10 chooses between the
      // online and offline colour.
      colour = row == hover ? kPartnerHover : record != nullptr && record->Fields().flag10 != 0 ? kPartnerOnline : kPartnerOffline;
      if (record != nullptr && record->Fields().value6 != 0)
        DrawTexture(link.right + 3, link.top - 2, tk::GetTex(kStagePackage, kMark), 0xFFFFFFFF);
    }
    DrawWndText(*this, link.left, link.top, link.text.c_str(), colour);
  }
}

// Rows 1 to 3 answer both buttons: left starts a private chat, right shows the partner's card. The
// other rows answer only the left button.
void CClubPartnerItem::OnRowClick(int row, bool right) {
  TRACE_SCOPE("CClubPartnerItem::OnRowClick");
  if (row >= 1 && row <= 3) {
    const CLoverData* record = PartnerOf(row);
    if (record == nullptr) return;
    if (!right) {
      partner::StartPrivateChat(record->GetName());
      return;
    }
    // Copied before the window message, so filling the profile does not depend on the record
    // pointer staying valid while the window opens. The shared profile is asked for only
    // afterwards and may be null.
    const CLoverData copy = *record;
    RootWndMsg(CLoverWnd::kSlotA, CLoverWnd::kInfo1, 2);
    if (CLoverData* profile = CLoverWnd::SharedProfile()) *profile = copy;
    return;
  }
  if (right) return;
  if (row == 0) {
    m_bLButtonHeld = 0;
    RootWndMsg(CLoverWnd::kSlotA, CLoverWnd::kRegister1, 0);
  } else if (row >= 4 && row <= 8 && row - 4 == m_nStage) {
    CHelpWndQ::OpenFile(kPartnerStages[row - 4].help);
  } else if (row == 9) {
    OpenDatingCentre();
  }
}

bool CClubPartnerItem::OnLeftButtonUp(int x, int y) {
  if (IsItemOpen()) {
    if (const int row = RowAt(x, y); row >= 0) OnRowClick(row, false);
  }
  // The base handler runs whether or not a row was hit, and its result is the one returned.
  return CCtrlSingleItem::OnLeftButtonUp(x, y);
}

bool CClubPartnerItem::OnRightButtonUp(int x, int y) {
  if (IsItemOpen()) {
    if (const int row = RowAt(x, y); row >= 0) OnRowClick(row, true);
  }
  return CCtrlSingleItem::OnRightButtonUp(x, y);
}

bool CClubPartnerItem::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClubPartnerItem::Msg");
  if (code == kNtClicked && second == CtrlParam(GetMainBT(0))) {
    OpenDatingCentre();
    return true;
  }
  return CCtrlSingleItem::Msg(code, first, second);
}
