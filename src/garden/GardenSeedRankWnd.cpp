/*
 * Shows three plant cards taken from the front of g_GardenMgr.m_seedList and acts as one large
 * button. A click on the panel and a kClick message both end in DoClickWnd, which picks the window
 * to open by whose garden is shown. UpdateHint decides whether the arrow hint is on, OnDraw paints
 * it, and the next click clears it.
 */
#include "garden/GardenSeedRankWnd.h"

#include <algorithm>

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "ui/ToolkitRender.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenSeedRankWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenSeedRankWnd, 306)

namespace {

constexpr int kClick = 7;
constexpr int kStatusOfShown = 4;
constexpr DWORD kFrameColour = 0xFF40FDFB;
constexpr char kVisitTip[] = "单击查看该玩家植物状态";

}  // namespace

void CGardenSeedRankWnd::OnMove() {
  CCtrlWindowSAuto::OnMove();
  if (m_pParent == nullptr) return;
  // Keeps the panel inside its parent: with a parent 800 wide and a panel 200 wide, x stays within
  // 0 to 600, so 650 becomes 600. The inner max holds the upper bound at 0 when the panel is
  // larger than the parent, as std::clamp needs bounds in order. Move is called only for a changed
  // position, so a corrected one is not moved again.
  const int x = std::clamp(m_nX, 0, std::max(0, m_pParent->m_nWidth - m_nWidth));
  const int y = std::clamp(m_nY, 0, std::max(0, m_pParent->m_nHeight - m_nHeight));
  if (x != m_nX || y != m_nY) Move(x, y);
}

void CGardenSeedRankWnd::OnCreate() {
  TRACE_SCOPE("CGardenSeedRankWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  for (int i = 0; i < 3; ++i) {
    auto* card = new CGardenPlantItem();
    AddControl(card, -1);
    card->Create(this, 9, 37 + 61 * i, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
    card->SetItemType(static_cast<WORD>(i), CGardenPlantItem::kSeedRank);
    m_cards[static_cast<std::size_t>(i)] = card;
  }
  UpdateSeedRank();
  if (m_pParent != nullptr) Move(11, m_pParent->m_nHeight - 220);
  // Taken after Move, since it is built from the panel's final position. It is relative to the
  // parent, whose screen position OnDraw adds.
  m_hintPos = POINT{m_nX + m_nWidth / 2, m_nY + 10};
  m_nGardenGuideAim = kGuideAim;
}

void CGardenSeedRankWnd::UpdateSeedRank() {
  TRACE_SCOPE("CGardenSeedRankWnd::UpdateSeedRank");
  const auto& list = g_GardenMgr.m_seedList;
  const bool own = g_GardenMgr.IsOwnGarden();
  for (std::size_t i = 0; i < m_cards.size(); ++i) {
    if (m_cards[i] == nullptr) continue;
    if (i < list.size()) m_cards[i]->SetSeedRank(list[i]);
    m_cards[i]->SetTips(own ? "" : kVisitTip);
  }
}

void CGardenSeedRankWnd::UpdateHint() {
  m_bHint = false;
  // The low two bits are zero for one value in four, so about a quarter of the calls turn the hint
  // on, and then only while visiting and with no guide running.
  if ((Rand() & 0x3) == 0 && !g_GardenMgr.IsOwnGarden() && !g_GardenGuide.IsRunning()) m_bHint = true;
}

void CGardenSeedRankWnd::DoClickWnd() {
  TRACE_SCOPE("CGardenSeedRankWnd::DoClickWnd");
  if (g_GardenMgr.IsOwnGarden()) {
    if (auto* garden = m_pParent != nullptr ? dynamic_cast<CGardenWnd*>(m_pParent) : nullptr) garden->DoOpenShop();
  } else {
    SendGardenWnd(kTypeSeedInfo, kStatusOfShown);
  }
  m_bHint = false;
  // The guide moves on only if its current step is the one aimed at this panel; a click during
  // another step leaves it alone.
  const CGuideStep* step = g_GardenGuide.GetCurStep();
  if (step != nullptr && step->key == kGuideAim) g_GardenGuide.NextStep();
}

bool CGardenSeedRankWnd::OnClick(int index) {
  DoClickWnd();
  return CCtrlWindowSAuto::OnClick(index);
}

bool CGardenSeedRankWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenSeedRankWnd::Msg");
  if (code == kId && static_cast<int>(first) == kRedraw) {
    UpdateSeedRank();
    return true;
  }
  if (code == kId && static_cast<int>(first) == kClick) {
    DoClickWnd();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenSeedRankWnd::OnDraw() {
  const bool own = g_GardenMgr.IsOwnGarden();
  if (m_bPointInside != 0) {
    if (tk::HasRenderer())
      tk::DrawRect(kFrameColour, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight, 2);
    SetTips(own ? "点击打开苗圃" : "点击查看该玩家植物状态");
  } else {
    SetTips("");
  }
  // Ownership is tested again because the shown garden may have changed since UpdateHint set the
  // flag.
  if (m_bHint && !own && m_pParent != nullptr)
    DrawArrowTips("  点击这里查询植物等级  在好友花园内点击，可查询好友花园内植物等级", 0,
                  m_pParent->m_nScreenX + m_hintPos.x, m_pParent->m_nScreenY + m_hintPos.y);
}
