// The garden window's drawing: background and frame, the owner's summary with its hover
// boxes, the plots in their passes, the tool cursor and the activity hints.
#include "core/NumberHelpers.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "quests/NewbieGuide.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

using namespace garden;

namespace {

constexpr DWORD kScreenShade = 0xD0000000;

// The left and top edges lie outside the box and the right and bottom edges inside, so kVisitsBox
// takes x from 77 to 257 and y from 8 to 22.
struct HoverBox {
  int left;
  int top;
  int right;
  int bottom;
  bool Contains(int x, int y) const { return x > left && x <= right && y > top && y <= bottom; }
};
// The boxes are in window coordinates and sit over the four texts that DrawInfo places at x 80 and
// 270. They do not overlap, so the order in which HoverLines tests them does not matter. Move a
// text and its box together.
constexpr HoverBox kVisitsBox{76, 7, 257, 22};
constexpr HoverBox kLevelBox{267, 7, 450, 22};
constexpr HoverBox kWealthBox{82, 28, 252, 44};
constexpr HoverBox kLoveBox{282, 28, 452, 44};

std::string Duration(DWORD seconds) { return FormatDuration(static_cast<int>(seconds), false); }

}  // namespace

// The order is the layering: DrawBg shades the whole screen, so anything drawn before it would be
// darkened or covered. UpdateRequest runs on each draw, even when DrawBg has returned early for
// want of a renderer.
void CGardenWnd::OnDraw() {
  TRACE_SCOPE("CGardenWnd::OnDraw");
  DrawBg();
  DrawInfo();
  UpdateRequest();
}

void CGardenWnd::DrawBg() {
  if (!tk::HasRenderer()) return;
  tk::FillRect(kScreenShade, 0, 0, tk::ScreenWidth(), tk::ScreenHeight());
  DrawImm(*this, 0, 0, kGardenPackage, m_wBackground);
  // If more than one skin flag is set, A wins over B and B over C; 7900 is the frame when none is
  // set.
  const int frame = g_GardenMgr.m_bSkinA ? 7898 : g_GardenMgr.m_bSkinB ? 7901 : g_GardenMgr.m_bSkinC ? 7899 : 7900;
  DrawImm(*this, 0, 0, kInterfacePackage, frame);
  DrawImm(*this, 0, 0, kGardenPackage, 300);
  if ((g_GardenMgr.m_shownInfo.flags & 0x1) != 0) DrawImm(*this, 130, 80, kInterfacePackage, 7870);
  // This reads m_ownInfo, not m_shownInfo like the line above, so it does not depend on whose
  // garden is on show.
  if (g_GardenMgr.m_ownInfo.doubleStaminaSeconds != 0)
    DrawString(14, 75,
               Fmt("2倍体力恢复速度剩余时间:%s", Duration(g_GardenMgr.m_ownInfo.doubleStaminaSeconds).c_str()).c_str(),
               kGreen, 0, 0, 0, kSmallFont);
}

void CGardenWnd::DrawInfo() {
  const GardenInfo& info = g_GardenMgr.m_shownInfo;
  if (tk::HasRenderer()) {
    // The cut keeps a long owner name off the level text: 80 + 180 ends at 260, and the level
    // starts at 270.
    const std::string owner = CutToWidth(Fmt("%s的花园", g_GardenMgr.GetOwnerName()), 180, kSmallFont);
    DrawString(80, 9, owner.c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(270, 9, Fmt("等级：%d级", info.level).c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(80, 31, Fmt("财富：%s", FormatThousands(info.wealth).c_str()).c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(270, 31, Fmt("爱心：%u", info.love).c_str(), kWhite, 0, 0, 0, kSmallFont);
    CSelfHelper::DrawPortait(this, 0, 0, 70, 72, info.portrait1, info.portrait2, (info.flags >> 1) & 1, 0.8f);
    if (g_GardenMgr.IsOwnGarden() && info.levelUpSeconds != 0)
      DrawString(76, 69, Fmt("距离花园升级还有：%s", Duration(info.levelUpSeconds).c_str()).c_str(), kYellow, 0, 0, 0,
                 kSmallFont);
  }
  // Kept outside the renderer check, so the tip is updated or hidden even when nothing can be
  // drawn.
  ShowHoverTip();
}

// Builds the tip for a point in window coordinates. An empty result means that no box was hit or
// that there is no text, and ShowHoverTip then hides the tip. Requirements that are not met are
// added in red.
std::vector<TipLine> CGardenWnd::HoverLines(int x, int y) const {
  const GardenInfo& info = g_GardenMgr.m_shownInfo;
  std::vector<TipLine> lines;
  const auto add = [&lines](const std::string& text, DWORD colour = 0) { lines.push_back(TipLine{text, colour}); };
  if (kVisitsBox.Contains(x, y)) {
    add(Fmt("累计访问量：%d", info.totalVisits));
    add(Fmt("昨日访问量：%d", info.visitsYesterday));
    add(Fmt("采摘果实数：%d", info.fruitsPicked));
    add(Fmt("帮助务农次数：%d", info.timesHelped));
  } else if (kLevelBox.Contains(x, y)) {
    // A running upgrade is tested before the maximum level, so its countdown shows whatever the
    // level is.
    if (info.levelUpSeconds != 0) {
      add("升级中");
      add(Fmt("离升级完成还需：%s", Duration(info.levelUpSeconds).c_str()));
    } else if (info.level >= kMaxGardenLevel) {
      add("花园已达最高等级");
    } else {
      add(Fmt("当前花园等级：%d级", info.level));
      const LvlupState state = GetLvlupState();
      // There is no row when the level lies outside the level table; the two requirement lines are
      // then left out and the rest still shows.
      if (state.row != nullptr) {
        const CGardenLvlDetail& row = *state.row;
        add(Fmt("提升到下一等级需要%d点爱心值", row.m_loveNeed), state.love ? 0 : kRed);
        add(Fmt("提升到下一等级需要%d块土地，并且需要%d块%d级土地", row.m_yieldNeed1, row.m_yieldNeed2, row.m_yieldLvl),
            state.lands ? 0 : kRed);
      }
      if (info.level < 5) add("升级后可获得土地数上限3块");
      add("花园等级提升后，土地才可能提升到对应等级");
    }
  } else if (kWealthBox.Contains(x, y)) {
    add(Fmt("当前财富：%s", FormatThousands(info.wealth).c_str()));
    add(Fmt("累计财富：%s", FormatThousands(info.accWealth).c_str()));
  } else if (kLoveBox.Contains(x, y)) {
    std::vector<std::string> tipLines;
    ParseStringToMultiLine(g_XmlGardenMgr.m_loveTip.m_text.c_str(), 240, kSmallFont, tipLines);
    for (const std::string& line : tipLines) add(line);
  }
  return lines;
}

void CGardenWnd::ShowHoverTip() {
  if (m_pTip == nullptr || m_pRootWnd == nullptr) return;
  // Turns the pointer into window coordinates: a pointer at 500 with the window at 300 gives 200.
  const int x = m_pRootWnd->m_nPointerX - m_nScreenX;
  const int y = m_pRootWnd->m_nPointerY - m_nScreenY;
  const std::vector<TipLine> lines = HoverLines(x, y);
  if (lines.empty()) {
    m_pTip->SetShow(false);
    return;
  }
  // The tip is rebuilt on each draw, so old lines must go first or they would pile up. Sizing
  // comes after the lines because it depends on them.
  m_pTip->ClearLines();
  for (const TipLine& line : lines) m_pTip->AddText(line.text.c_str(), line.colour, 0, 0);
  m_pTip->OnAutoSize();
  m_pTip->Move(x + 16, y + 16);
  m_pTip->SetShow(true);
}

// One filled slot out of these six is enough to hide the plots; whether the window in it is
// visible is not asked.
bool CGardenWnd::PlotsHidden() const {
  for (const int slot : {kFruitSlot, kShopSlot, kResearchSlot, kResearchRuleSlot, kSeedInfoSlot, kCellSlot})
    if (m_slots[static_cast<std::size_t>(slot)] != nullptr) return true;
  return false;
}

// Draws in passes, lowest first: plots, the hovered plot, the other children, the plots' tips,
// then the bars' tip. Each plot from 1 to kMaxPlot must have its land item by then.
void CGardenWnd::DrawControls() {
  const bool plots = !PlotsHidden();
  CGardenLandItem* hovered = nullptr;
  if (plots) {
    for (int plot = 1; plot <= kMaxPlot; ++plot) {
      CGardenLandItem* land = GetLand(plot);
      if (land->IsHover())
        hovered = land;
      else
        DrawControl(land);
    }
    if (hovered != nullptr) DrawControl(hovered);
  }
  // Children are collected and then drawn from the back of the list, so A, B, C are drawn as C, B,
  // A and the first child ends on top. Land items are skipped even while the plots are hidden.
  std::vector<CControl*> others;
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (dynamic_cast<CGardenLandItem*>(child) == nullptr && child != m_pTip) others.push_back(child);
  for (auto it = others.rbegin(); it != others.rend(); ++it) DrawControl(*it);
  if (plots)
    for (int plot = 1; plot <= kMaxPlot; ++plot) GetLand(plot)->DrawTips();
  // The bars' tip stands above every window the garden opened.
  if (m_pTip != nullptr) DrawControl(m_pTip);
}

void CGardenWnd::OnDrawTop() {
  if (!tk::HasRenderer()) return;
  if (m_anim.GetState() == CTexAnimPlayer::kPlaying) m_anim.Draw(m_nScreenX + m_animAt.x, m_nScreenY + m_animAt.y);
  // The tool picture is drawn only over a plot, and is centred on the pointer: a picture 40 wide
  // starts 20 to the left of it.
  if (m_nOper != kToolNone && m_wCursorTex != 0 && CGardenLandItem::s_pHoverSoil != nullptr && m_pRootWnd != nullptr) {
    int width = 0;
    int height = 0;
    PictureSize(kInterfacePackage, m_wCursorTex, width, height);
    DrawImm(*this, m_pRootWnd->m_nPointerX - m_nScreenX - width / 2, m_pRootWnd->m_nPointerY - m_nScreenY - height / 2,
            kInterfacePackage, m_wCursorTex);
  }
  // A running guide holds back only the hints below. Both use the same spot, so the Christmas tree
  // hint takes precedence.
  if (g_GardenGuide.IsRunning()) return;
  if (g_GardenMgr.m_bChristmasTreeHint)
    DrawArrowTips("赶快来种圣诞树吧！", 0, m_nScreenX + 330, m_nScreenY + 540);
  else if (g_GardenMgr.m_bMoneyTreeHint)
    DrawArrowTips("赶快来种摇钱树吧！", 0, m_nScreenX + 330, m_nScreenY + 540);
}
