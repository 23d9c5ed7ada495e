/*
 * Shows a tip beside the plot under the pointer. SetHoverLand copies the plot, its crop and the
 * matching plant data, then places the panel; Draw has BuildLines turn those copies into text on
 * each pass. Whose garden it is, the garden level and the partner check are still asked of
 * g_GardenMgr while the lines are built. The panel height follows from the number of lines, so
 * Draw records it for the next SetHoverLand.
 */
#include "garden/GardenTipsWnd.h"

#include <algorithm>
#include <cstring>

#include "core/NumberHelpers.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenUi.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenTipsWnd, CControlContainer)

namespace {

constexpr int kFirstLineY = 8;
constexpr int kTipLineStep = 15;
constexpr int kLineX = 8;
// Land levels are stored from 0, so 4 is shown as level 5; land above this value has stopped
// growing.
constexpr int kTopLandLevel = 4;

// A time already past comes in negative and is shown as zero.
std::string Duration(long long seconds) { return FormatDuration(static_cast<int>(std::max(0LL, seconds)), false); }

}  // namespace

void CGardenTipsWnd::OnCreate() {
  TRACE_SCOPE("CGardenTipsWnd::OnCreate");
  m_nPanelWidth = kWidth;
  m_nPanelHeight = kHeight;
  ReSize(kWidth, kHeight);
  SetShow(false);
}

void CGardenTipsWnd::SetHoverLand(CLandItem* soil) {
  TRACE_SCOPE("CGardenTipsWnd::SetHoverLand");
  if (soil == nullptr || !tk::HasRenderer()) {
    ReSize(0, 0);
    SetShow(false);
    SetEnable(false);
    return;
  }
  m_land = soil->GetLand();
  m_bOpenable = soil->IsOpenable() ? 1 : 0;
  m_nPlot = m_land.plot;
  m_bHasCrop = g_GardenMgr.GetCrop(m_nPlot, m_crop);
  // The lookups below may fail or be skipped, so data of the plot hovered before must be cleared
  // first.
  m_seedList = GardenSeedListEntry{};
  m_level = CLevel{};
  m_plant = CPlantItem{};
  // The lookups build on each other: the level is found by the value in the seed list entry, which
  // is asked for only when the plant is known. If one fails, the rest keep their defaults.
  if (m_bHasCrop && g_XmlGardenMgr.GetPlant(m_crop.plantId, m_plant) &&
      g_GardenMgr.GetSeedListEntry(m_crop.plantId, m_seedList))
    g_XmlGardenMgr.GetLevel(m_seedList.value, m_level);
  ReSize(m_nPanelWidth, m_nPanelHeight);
  int x = soil->m_nX + soil->m_nWidth;
  // The tip stands to the right of the plot and flips to the left if it would cross the screen
  // edge. The test uses screen coordinates, while Move gets the plot's own m_nX.
  if (soil->m_nScreenX + soil->m_nWidth + m_nWidth > tk::ScreenWidth()) x = soil->m_nX - m_nWidth;
  int y = soil->m_nY;
  // Only the part below the screen is taken off: a plot at screen y 500 with a tip 150 high on a
  // screen of 600 moves the tip up by 50.
  const int overflow = soil->m_nScreenY + m_nHeight - tk::ScreenHeight();
  if (overflow > 0) y -= overflow;
  Move(x, y);
  SetShow(true);
  SetEnable(true);
}

void CGardenTipsWnd::Draw() {
  TRACE_SCOPE("CGardenTipsWnd::Draw");
  if (m_bShow == 0 || !tk::HasRenderer()) return;
  tk::DrawFrameRect(GetLiveShade(0), kBackColour, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth,
                    m_nScreenY + m_nHeight, 1);
  const std::vector<Line> lines = BuildLines();
  int y = kFirstLineY;
  for (const Line& line : lines) {
    // The margin is taken off on both sides, so cut text keeps clear of the right edge as well.
    const std::string text = CutToWidth(line.text, m_nWidth - 2 * kLineX, kSmallFont);
    const int x = line.centred ? (m_nWidth - STRLEN(text.c_str(), kSmallFont)) / 2 : kLineX;
    DrawString(x, y, text.c_str(), line.colour, 0, 0, 0, kSmallFont);
    y += kTipLineStep;
  }
  // The frame above is already drawn, so this height takes effect when SetHoverLand next sizes the
  // panel.
  m_nPanelHeight = y + 4;
}

std::vector<CGardenTipsWnd::Line> CGardenTipsWnd::BuildLines() const {
  std::vector<Line> lines;
  if (LandState() != 0)
    DrawTips(lines);
  else
    DrawUnKaiFa(lines);
  return lines;
}

void CGardenTipsWnd::DrawUnKaiFa(std::vector<Line>& lines) const {
  if (m_bOpenable != 0 && g_GardenMgr.IsOwnGarden()) {
    lines.push_back({"可开启", kRed, true});
    lines.push_back({"（点击土地进行开启操作）", kGreen, true});
    return;
  }
  lines.push_back({(m_land.state & GardenLandRecord::kLoveLand) != 0 ? "未开发爱心地，花园到达相应等级"
                                                                     : "未开发土地,花园到达相应等级",
                   kGreen});
  lines.push_back({"可以用财富来购买", kGreen});
}

void CGardenTipsWnd::DrawTips(std::vector<Line>& lines) const {
  // A crop on land in state 2 has withered and does not count as living, so the upgrade text can
  // replace it. A living crop keeps the normal tip during an upgrade.
  const bool living = m_bHasCrop && LandState() != 2;
  if (!living && g_GardenMgr.IsOwnGarden() && (m_land.state & GardenLandRecord::kLevelingUp) != 0 &&
      m_land.level <= kTopLandLevel) {
    DrawLevelUpLand(lines);
    return;
  }
  if (m_bHasCrop)
    DrawPlant(lines);
  else
    DrawWithoutPlant(lines);
  lines.push_back({"------------------------------", kGreen});
  DrawLand(lines);
}

void CGardenTipsWnd::DrawLevelUpLand(std::vector<Line>& lines) const {
  // Both numbers are one above the stored levels: stored level 0 reads LV1 --> LV2.
  lines.push_back({Fmt("LV%d --> LV%d", m_land.level + 1, m_land.level + 2), kRed, true});
  lines.push_back({"升级中……", kRed, true});
  lines.push_back({Fmt("离升级完成还需：%s", Duration(m_land.levelUpSeconds).c_str()), kGreen, true});
}

void CGardenTipsWnd::DrawWithoutPlant(std::vector<Line>& lines) const {
  if ((m_land.state & GardenLandRecord::kLoveLand) != 0) {
    lines.push_back({"尚未种植植物的爱心地，可让好", kGreen});
    lines.push_back({"友来种植，收获后一人一半。", kGreen});
    return;
  }
  lines.push_back({"尚未种植植物，可以在苗圃里", kGreen});
  lines.push_back({"购买各种植物种子进行种植，", kGreen});
  lines.push_back({"收获后，可出售换取财富。", kGreen});
}

void CGardenTipsWnd::DrawPlant(std::vector<Line>& lines) const {
  lines.push_back({m_plant.m_name, kGreen});
  const DWORD s = m_crop.growSeconds;
  // The growth cycle is in hours and growSeconds in seconds. A cycle of 10 hours gives 36000, so
  // 9000 seconds grown make 25 per cent with 27000 seconds to harvest. The wide type keeps the
  // products from overflowing and lets total - s go negative.
  const long long total = static_cast<long long>(m_plant.m_growthCycle) * 3600;
  const int stage = m_plant.GetGrowthStage(s);
  // A plant without data has a cycle of zero; the test avoids the division.
  const long long percent = total > 0 ? static_cast<long long>(s) * 100 / total : 0;
  const std::string growth = Fmt("生长阶段：%lld%%", percent);
  const std::string harvest = Fmt("距离收获：%s", Duration(total - s).c_str());
  switch (stage) {
    case 2:
    case 3:
    case 4:
    case 5:
      lines.push_back({growth, kGreen});
      lines.push_back({Fmt("再过%s长大一些", Duration(m_plant.GetStageRemain(s, stage)).c_str()), kGreen});
      lines.push_back({harvest, kGreen});
      break;
    case 6:
      lines.push_back({growth, kGreen});
      lines.push_back({Fmt("再过%s成熟", Duration(m_plant.GetStageRemain(s, 6)).c_str()), kGreen});
      lines.push_back({harvest, kGreen});
      break;
    case 7: {
      // Types 1 to 3 state their base yield as a percentage, the others as a number.
      const bool special = m_plant.m_type >= 1 && m_plant.m_type <= 3;
      lines.push_back({growth, kGreen});
      lines.push_back({Fmt(special ? "基础产量：%d%%" : "基础产量：%d", m_plant.m_baseYield), kGreen});
      lines.push_back({harvest, kGreen});
      break;
    }
    case 8: {
      lines.push_back({Fmt("产量：%d", m_crop.yield), kGreen});
      lines.push_back({Fmt("剩余：%d", m_crop.remain), kGreen});
      // The guard time is in minutes and runs from ripeness. With a total of 36000 and a guard of
      // 30 it ends at 37800, so at 37000 there are 800 seconds left. One notice is shown at most:
      // withered goes before picked, and picked before the guard time.
      const long long guard = m_level.GetGuardTime(m_plant);
      if (LandState() == 2)
        lines.push_back({"已枯萎", kRed});
      else if ((m_crop.flags & 0x1) != 0)
        lines.push_back({"已采摘", kRed});
      else if (guard > 0 && s < total + 60 * guard)
        lines.push_back({Fmt("%s后保护时间结束", Duration(total + 60 * guard - s).c_str()), kCyan});
      break;
    }
    case 9:
      lines.push_back({Fmt("产量：%d", m_crop.yield), kGreen});
      lines.push_back({Fmt("剩余：%d", m_crop.remain), kGreen});
      lines.push_back({"已枯萎", kRed});
      break;
    // Other stages show the plant's name only.
    default:
      break;
  }
}

void CGardenTipsWnd::DrawLand(std::vector<Line>& lines) const {
  lines.push_back({Fmt("水分：%d/%d", m_land.water, GardenLandRecord::kFullWater), kGreen});
  lines.push_back({Fmt("土地等级：%d级", m_land.level + 1), kGreen});
  // The larger of the two values is the divisor, so the figure cannot pass 100, and the 1 prevents
  // division by zero. 50 of 200 gives 25 per cent, 300 of 200 gives 100.
  const unsigned long long base = std::max<unsigned long long>({m_land.expNext, m_land.exp, 1});
  lines.push_back({Fmt("土地经验：%u/%u(%d%%)", m_land.exp, m_land.expNext,
                       static_cast<int>(static_cast<unsigned long long>(m_land.exp) * 100 / base)),
                   kGreen});
  std::string needs;
  const auto need = [&needs](bool applies, const char* word) {
    if (!applies) return;
    // The slash goes only between words, so a single need stands without one, and an empty result
    // means healthy land.
    if (!needs.empty()) needs += "/";
    needs += word;
  };
  need(m_land.water < GardenLandRecord::kFullWater, "需浇水");
  need((m_land.state & GardenLandRecord::kWeeds) != 0, "需锄草");
  need((m_land.state & GardenLandRecord::kBugs) != 0, "需抓虫");
  lines.push_back({needs.empty() ? std::string("土地状态：健康") : Fmt("土地状态：%s", needs.c_str()), kGreen});
  if (m_land.level > kTopLandLevel) {
    lines.push_back({"成长达到上限", kGreen, true});
  } else if ((m_land.state & GardenLandRecord::kLevelingUp) == 0) {
    // An upgrade needs full, nonzero experience and a garden level above the land's shown level:
    // stored level 2 is shown as 3 and needs garden level 4.
    if (m_land.exp != 0 && m_land.exp == m_land.expNext && m_land.level + 1 < g_GardenMgr.m_shownInfo.level) {
      lines.push_back({"可升级", kRed, true});
      lines.push_back({"（点击土地进行升级操作）", kGreen, true});
    } else {
      lines.push_back({"成长中", kGreen, true});
    }
  } else {
    lines.push_back({"升级中", kRed, true});
  }
  if (m_nPlot > 10 && g_GardenMgr.HasCrop(m_nPlot)) {
    // The name may fill its array without a closing zero, so the length is bounded by the array
    // size.
    const std::string partner(m_crop.sower, strnlen(m_crop.sower, sizeof m_crop.sower));
    lines.push_back({Fmt("爱心地（%s）", partner.c_str()), kGreen});
  }
}
