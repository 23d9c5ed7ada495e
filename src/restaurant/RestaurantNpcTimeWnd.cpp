/*
 * Draws the rows of NPC kinds and the invitation card strip below them, and turns clicks into
 * restaurant requests. Each row answers its own start and stop buttons, while the window handles
 * paging and the cards. Neither keeps a copy of which kind is running: rows read that and the
 * remaining visits from OwnRestaurant while drawing. A click therefore only sends a request, and
 * the buttons change once the restaurant's info does. The card count is likewise taken again from
 * the packs on each draw.
 */
#include "restaurant/RestaurantNpcTimeWnd.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/LargeArrows.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CNpcTimeItem, CControlContainer)
IMPLEMENT_TAGCLASS(CRestaurantNpcTimeWnd, CRestaurantContainer)

namespace {

constexpr int kNpcTimeSkin = 8522;
constexpr int kNpcSub = 16;
constexpr int kActiveHighlight = 8069;
constexpr int kNpcCardPicture = 2072;
constexpr WORD kCardTemplates[] = {7779, 7780, 20158};
// Search order for cards: OnUseCard takes the first one it meets, so cards in the bag go before
// those in the shortcut pack.
constexpr int kPacks[] = {CCtrlGoodIcon::kPackBag, CCtrlGoodIcon::kPackShortcut};
constexpr RECT kCardBox{35, 433, 35 + 50, 433 + 50};

// The kind travels as the request's value; 0 asks to stop, which is why real kinds start at 1.
void SendNpcTime(int kind) { RestaurantRequest(kNpcSub, static_cast<WORD>(kind), 0, 0, SelfName()); }

}  // namespace

// ---- CNpcTimeItem ------------------------------------------------------------------------------

void CNpcTimeItem::OnCreate() {
  TRACE_SCOPE("CNpcTimeItem::OnCreate");
  ReSize(457, 68);
  AddButton(370, 35, &m_pStart, 1002, true, true, nullptr);
  AddButton(370, 35, &m_pStop, 1005, false, false, nullptr);
  // A row stays hidden and disabled until UpdateItem gives it a positive kind.
  SetShow(false);
  SetEnable(false);
}

void CNpcTimeItem::UpdateItem(int kind) {
  // Zero and negative kinds are both stored as 0, the mark of an empty row.
  m_nKind = kind > 0 ? kind : 0;
  SetShow(kind > 0);
  SetEnable(kind > 0);
}

// The test for 0 keeps an empty row from counting as active when businessHours is 0 too.
bool CNpcTimeItem::IsActive() const { return m_nKind != 0 && OwnRestaurant().GetInfo().businessHours == m_nKind; }

void CNpcTimeItem::OnDraw() {
  CNpcTime entry;
  // A kind without an entry draws nothing and leaves both buttons as they were.
  if (!g_XmlRestaurantMgr.GetNpcTimeByID(m_nKind, entry)) return;
  const bool active = IsActive();
  if (active) DrawTextureByNum(0, 1, kActiveHighlight, kInterface, kWhite);
  DrawTextureByNum(0, 1, entry.m_tex, kInterface, kWhite);
  DrawString(73, 6, Fmt("名称：%s", entry.m_name.c_str()).c_str(), kYellow, 0, 0, 0, 1);
  DrawString(350, 6, Fmt("剩余次数：%u", OwnRestaurant().GetNpcCounter(static_cast<BYTE>(m_nKind))).c_str(), kHeadCyan, 0, 0, 0, 1);
  DrawWrapped(*this, 72, 25, 295, entry.m_text, kWhite, 2);
  // Exactly one of the two buttons is usable after a draw, chosen by whether this row's kind is
  // the running one.
  m_pStop->SetShow(active);
  m_pStop->SetEnable(active);
  m_pStart->SetShow(!active);
  m_pStart->SetEnable(!active);
}

void CNpcTimeItem::OnStart() {
  TRACE_SCOPE("CNpcTimeItem::OnStart");
  CNpcTime entry;
  if (!g_XmlRestaurantMgr.GetNpcTimeByID(m_nKind, entry)) return;
  const WORD left = OwnRestaurant().GetNpcCounter(static_cast<BYTE>(m_nKind));
  // An idle kind with 3 visits left is sent; with 0 left the tip appears instead. A kind already
  // running with visits left does nothing, so a repeated click sends no second request.
  if (!IsActive() && (left > 0 || entry.m_id == 0)) {
    SendNpcTime(m_nKind);
  } else if (left == 0 && m_nKind > 0) {
    CRestaurantData::ShowTip(Fmt("%s的剩余次数为0，无法使用%s。", entry.m_name.c_str(), entry.m_name.c_str()).c_str());
  }
}

void CNpcTimeItem::OnStop() { SendNpcTime(0); }

bool CNpcTimeItem::Msg(int code, WPARAM first, LPARAM second) {
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pStart) return OnStart(), true;
  if (code == kNtClicked && sender != nullptr && sender == m_pStop) return OnStop(), true;
  return CControlContainer::Msg(code, first, second);
}

// ---- CRestaurantNpcTimeWnd ----------------------------------------------------------------------

bool CRestaurantNpcTimeWnd::IsCard(const CGoodRecord& good) {
  // The template is compared only for a filled record that is goods.
  if (good.IsEmpty() || !good.IsGoods()) return false;
  const WORD index = good.GetTemplateIndex();
  return std::any_of(std::begin(kCardTemplates), std::end(kCardTemplates), [index](WORD t) { return t == index; });
}

DWORD CRestaurantNpcTimeWnd::CountCards() {
  DWORD held = 0;
  if (g_pSelfData == nullptr) return 0;
  for (int pack : kPacks) {
    // Stacks are summed by their move count, so two stacks of 5 and 3 cards give 8.
    for (const CGoodRecord& good : g_pSelfData->GetGoodsPack(pack)) held += IsCard(good) ? good.GetMoveCount() : 0;
  }
  return held;
}

void CRestaurantNpcTimeWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantNpcTimeWnd::OnCreate");
  SetPageSkin(kNpcTimeSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 35, 4, 1);
  AddButton(129, 349, &m_pPrev, tk::kLargeArrowType, true, true, nullptr);
  AddButton(349, 349, &m_pNext, tk::kLargeArrowType + 1, true, true, nullptr);
  AddButton(272, 439, &m_pUse, 1003, true, true, nullptr);
  AddButton(375, 439, &m_pBuy, 1004, true, true, nullptr);
  for (int i = 0; i < kRows; ++i) {
    auto* row = new CNpcTimeItem();
    AddControl(row, -1);
    // Rows are 77 pixels apart, at y 39, 116, 193 and 270, and take kinds 1 to 4 in that order.
    row->Create(this, 21, 39 + 77 * i, 457, 67, kStyleNoBack, 0, nullptr);
    row->m_nRow = i;
    row->UpdateItem(i + 1);
    m_pRows[static_cast<std::size_t>(i)] = row;
  }
  m_card = RestaurantItemRecord("富豪邀请卡", kNpcCardPicture, kShapeInvite, kCardTemplates[0]);
  m_nPage = 1;
  // Rounds up to whole pages of four: 4 kinds give 1 page, 5 give 2, and an empty table gives 0.
  m_nPageCount = (static_cast<int>(g_XmlRestaurantMgr.m_npcTimes.size()) + 3) / 4;
}

// The upper bound is raised to at least 1 because std::clamp needs its low bound not above its
// high one; with 0 pages the page stays 1.
void CRestaurantNpcTimeWnd::TurnPage(int step) { m_nPage = std::clamp(m_nPage + step, 1, std::max(m_nPageCount, 1)); }

void CRestaurantNpcTimeWnd::OnUseCard() {
  TRACE_SCOPE("CRestaurantNpcTimeWnd::OnUseCard");
  if (g_pSelfData != nullptr) {
    for (int pack : kPacks) {
      const auto goods = g_pSelfData->GetGoodsPack(pack);
      for (std::size_t slot = 0; slot < goods.size(); ++slot) {
        if (!IsCard(goods[slot])) continue;
        if (g_pGameControl != nullptr)
          g_pGameControl->SEND_Use_Item(&goods[slot], pack, static_cast<int>(slot), kUseSlot, 0, 1, 0, 0);
        // One click uses one card at most. The return also skips the "nothing to use" tip, which
        // is meant for packs without a card.
        return;
      }
    }
  }
  CRestaurantData::ShowTip("没有可使用的物品");
}

void CRestaurantNpcTimeWnd::OnBuyCard() {
  TRACE_SCOPE("CRestaurantNpcTimeWnd::OnBuyCard");
  CGoodRecord offer;
  // Works on a copy because m_card carries the held number as its count for the item tip; the
  // offer needs the mall's count instead.
  offer.Copy(m_card);
  offer.SetCount(kMallCount);
  offer.SetPrice(1);
  PutIntoMallBasket(offer);
}

void CRestaurantNpcTimeWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantNpcTimeWnd::OnDraw");
  DrawString(220, 14, "NPC时间", kWhite, 0, 0, 0, 1);
  DrawString(119, 407, "使用以下道具可以随机增加各NPC时间的剩余次数", kHeadCyan, 0, 0, 0, 1);
  DrawStringAlign(200, 357, 100, Fmt("第%d页/共%d页", m_nPage, m_nPageCount).c_str(), 1, kGreen, 0, 0, 0, 1);
  m_dwCards = CountCards();
  // The record's count is a WORD, so it stops at 65535: with 70000 cards the tip's record holds
  // 65535 while the text line still shows 70000.
  m_card.SetCount(static_cast<WORD>(std::min<DWORD>(m_dwCards, 0xFFFF)));
  DrawTextureByNum(38, 436, kNpcCardPicture, kGoodsPackage, kWhite);
  DrawString(92, 437, "富豪邀请卡", kYellow, 0, 0, 0, 1);
  DrawString(92, 460, Fmt("剩余数量：%u", m_dwCards).c_str(), kWhite, 0, 0, 0, 1);
  ClaimItemTip(*this, kCardBox, m_card);
}

bool CRestaurantNpcTimeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantNpcTimeWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pPrev) return TurnPage(-1), true;
    if (sender == m_pNext) return TurnPage(1), true;
    if (sender == m_pUse) return OnUseCard(), true;
    if (sender == m_pBuy) return OnBuyCard(), true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}
