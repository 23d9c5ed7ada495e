/*
 * Shows a two-page window for the tree selected in the player's own lover data: page 0 offers the
 * tree actions, page 1 the gardener's terms with a days edit and a running fee. A released click
 * is tested against m_links and goes to OnLink, which either switches the page through BuildPage
 * or sends a request through SendOperation. Cutting down first asks a question, and its
 * confirmation comes back through Msg. The window changes no tree data itself; it redraws from the
 * shared lover data each time.
 */
#include "social/LoveTreeConsignWnd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "social/LoveTreeStockWnd.h"
#include "social/LoverData.h"
#include "social/SocialWndHelpers.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CLoveTreeConsignWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CLoveTreeConsignWnd, 0)

namespace {

constexpr SIZE kSize{330, 420};
constexpr DWORD kNoticeRed = 0xFFFF6757;
constexpr DWORD kLinkBlue = 0xFF10315A;
constexpr int kEditBack = 4999;
constexpr long long kDailyFee = 130000;
// These values go to the server as the operation code, so they cannot be renumbered on this side
// alone.
enum TreeOperation { kPruneOp = 1, kConsignOp = 2, kCancelOp = 3, kCutDownOp = 4 };

struct TermLine {
  int x;
  int y;
  const char* text;
  DWORD colour;
};
// Positions are relative to the window. The rows at y 71 and 319 are left free here because
// DrawTerms fills them with the live forestry index and the state of the consignment.
constexpr TermLine kTerms[] = {
    {45, 55, "委托时间： 3～21天", kWhite},
    {45, 87, "每日的维护费用：13万晴岚币 × 当前林业指数", kWhite},
    {45, 103, "确定委托时需一次性支付全额", kWhite},
    {45, 127, "声明：", kNoticeRed},
    {81, 127, "由于园丁人数有限，客户众多，所以目前仅", kWhite},
    {33, 143, "为您的树木提供基本的浇水和除虫服务。在委托期间，", kWhite},
    {33, 159, "您可以进行施肥，等其他具有针对性的养护措施。", kWhite},
    {45, 183, "委托：", kNoticeRed},
    {81, 183, "缴纳一定费用，由系统为您照看您的小树", kWhite},
    {45, 207, "追加委托：", kNoticeRed},
    {105, 207, "如果您的剩余委托天数未达到委托上限，", kWhite},
    {45, 223, "可以追加委托时间，但委托的总天数不能超过21天", kWhite},
    {45, 247, "取消委托：", kNoticeRed},
    {105, 247, "如在委托后您需要提前终止服务，我们", kWhite},
    {45, 263, "将收取一定的违约金。最后退还您的晴岚币为：", kWhite},
    {129, 279, "10万 × 提前天数", kNoticeRed},
    {45, 295, "由于林业指数波动带来的损失我们无法估计和负责", kNoticeRed},
    {45, 340, "委托/追加委托天数", kWhite},
    {45, 363, " 委托所需的费用 ", kWhite},
};

// Null when there is no own lover data, when no tree is selected (treeId 0) or when the manager
// does not find the id, so callers must test the result.
CLoveTreeData* SelectedTree() {
  const LoverFields* own = OwnLoverFields();
  return own != nullptr && own->treeId != 0 ? g_LoverDataMgr.FindTree(own->treeId) : nullptr;
}

}  // namespace

long long CLoveTreeConsignWnd::Fee(int days, float forestry) {
  // Converting an infinite or NaN product to an integer is undefined, so such an index gives a fee
  // of 0, as do a negative index and a day count of zero or less.
  if (!std::isfinite(forestry) || forestry < 0 || days <= 0) return 0;
  // The fraction is cut off, not rounded. For example, 7 days at an index of 1.5 give 7 × 130000 ×
  // 1.5 = 1365000.
  return static_cast<long long>(static_cast<double>(days) * kDailyFee * forestry);
}

void CLoveTreeConsignWnd::OnCreate() {
  TRACE_SCOPE("CLoveTreeConsignWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kSize.cx, kSize.cy);
  SetCloseButton(302, 10, 1);
  tk::GetTex(kInterfacePackage, kEditBack);  // the edit's backing picture, loaded ahead
  BuildPage(0);
}

// Links and edit of the previous page go first, or old links would still take clicks. Afterwards
// m_pDays is non-null only on the gardener page with a tree selected, and OnDraw and OnLink rely
// on that.
void CLoveTreeConsignWnd::BuildPage(int page) {
  m_nPage = page;
  m_links.Clear();
  if (m_pDays != nullptr) RemoveControlVar(m_pDays);
  m_pDays = nullptr;
  if (page == 0) {
    AddTextLink(m_links, 236, 120, "进 行 修 剪", kPrune, kGreen);
    AddTextLink(m_links, 236, 232, "委 托 园 丁", kGardenerPage, kGreen);
    AddTextLink(m_links, 236, 323, "砍       伐", kCutDown, kGreen);
    return;
  }
  AddTextLink(m_links, 58, 392, "委托/追加委托", kConsign, kLinkBlue);
  AddTextLink(m_links, 220, 392, "取消已有委托", kCancelConsign, kLinkBlue);
  const LoverFields* own = OwnLoverFields();
  // Without a tree the page keeps its two links but gets no edit, so the consign link reads 0 days
  // and sends nothing.
  if (own == nullptr || own->treeId == 0) return;
  m_pDays = new CCtrlEdit;
  AddControl(m_pDays, -1);
  m_pDays->Create(this, 1, -1, kWhite, 1, 162, 338, 99, 14);
  m_pDays->SetNumberOnly(true);
  // Three characters keep the number at 999 or below, well within what atoi and the fee
  // calculation can hold.
  m_pDays->SetMaxLen(3);
}

// The tree id is read at the moment of sending. Operations that need no further data pass a null
// body with length 0; without own lover data or a game control nothing is sent.
void CLoveTreeConsignWnd::SendOperation(int operation, const void* body, std::size_t length) {
  const LoverFields* own = OwnLoverFields();
  if (own == nullptr || g_pGameControl == nullptr) return;
  g_pGameControl->SEND_TreeOperation(static_cast<std::int32_t>(own->treeId), static_cast<DWORD>(operation), body, length);
}

void CLoveTreeConsignWnd::OnLink(int kind) {
  TRACE_SCOPE("CLoveTreeConsignWnd::OnLink");
  switch (kind) {
    case kPrune: SendOperation(kPruneOp, nullptr, 0); break;
    case kGardenerPage: BuildPage(1); break;
    case kCutDown:
      // Nothing is sent yet: the request goes out only when kCutDownConfirmed arrives in Msg.
      g_MsgBoxMgr.PopSimpleComfirm("真的要砍伐这颗树嘛？", kCutDownConfirmed, 0, nullptr, false, 4, 5);
      break;
    case kConsign: {
      // A missing edit, a null text and an empty text each end up as 0 days, which the next line
      // drops.
      const int days = m_pDays != nullptr && m_pDays->GetText() != nullptr ? std::atoi(m_pDays->GetText()) : 0;
      if (days == 0) break;
#pragma pack(push, 1)
      // Packed so that the bytes sent have a fixed layout of 2 + 2 + 4. The length 4 is the size
      // of the days alone, without the two WORDs before it; 7 days become type 2, length 4, days
      // 7.
      const struct {
        WORD type;
        WORD length;
        std::int32_t days;
      } record{2, 4, days};
#pragma pack(pop)
      static_assert(sizeof record == 8, "the consignment body is 8 bytes");
      SendOperation(kConsignOp, &record, sizeof record);
      break;
    }
    case kCancelConsign: SendOperation(kCancelOp, nullptr, 0); break;
    default: break;
  }
}

bool CLoveTreeConsignWnd::OnLeftButtonUp(int x, int y) {
  // Links are plain text and not controls, so they are tested here first; a click that misses them
  // goes on to the base class.
  if (const tagTextLink* link = m_links.HitTest(x, y)) {
    OnLink(link->target);
    return true;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CLoveTreeConsignWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLoveTreeConsignWnd::Msg");
  if (code == kCutDownConfirmed) {
    SendOperation(kCutDownOp, nullptr, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CLoveTreeConsignWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

// Needs m_pDays to be non-null, since the fee is read from it; OnDraw checks this before calling.
void CLoveTreeConsignWnd::DrawTerms() {
  const LoverFields* own = OwnLoverFields();
  const CLoveTreeData* tree = SelectedTree();
  DrawWndText(*this, 65, 20, "关于委托", kWhite);
  if (tree == nullptr || own == nullptr) {
    DrawWndText(*this, 88, 212, "请选择一颗友谊树或者爱情树", kWhite);
    return;
  }
  for (const TermLine& line : kTerms) DrawWndText(*this, line.x, line.y, line.text, line.colour);
  char text[96];
  std::snprintf(text, sizeof text, "当前林业指数：%f", static_cast<double>(own->forestry));
  DrawWndText(*this, 45, 71, text, kWhite);
  SYSTEMTIME end{};
  // The date is printed only if the tree is consigned and its end time converts; otherwise the
  // line says that there is no consignment, and the zeroed date is never shown.
  if (tree->Fields().consigned != 0 && LocalTimeOfSeconds(tree->Fields().consignEnd, &end)) {
    std::snprintf(text, sizeof text, "您的委托将于%d年%d月%d日过期", end.wYear, end.wMonth, end.wDay);
  } else {
    std::snprintf(text, sizeof text, "您当前并未进行任何委托");
  }
  DrawWndText(*this, 45, 319, text, kWhite);
  DrawTextureByNum(158, 337, kEditBack, kInterfacePackage, kWhite);
  DrawTextureByNum(158, 360, kEditBack, kInterfacePackage, kWhite);
  // Worked out again at each draw, so the fee follows the typing; an empty edit gives 0.
  const long long fee = Fee(std::atoi(m_pDays->GetText() != nullptr ? m_pDays->GetText() : ""), own->forestry);
  // Decides only the colour of the fee. While the own-player data is absent the fee counts as
  // affordable and stays white.
  const bool affordable = g_pSelfData == nullptr || static_cast<long long>(g_pSelfData->m_character.m_record.money) >= fee;
  DrawWndText(*this, 163, 363, std::to_string(fee).c_str(), affordable ? kWhite : kNoticeRed);
}

// Drawn on the window's body, under its controls: the rows of the days and the fee lie behind
// the days edit.
void CLoveTreeConsignWnd::OnDraw() {
  TRACE_SCOPE("CLoveTreeConsignWnd::OnDraw");
  // Links are stored in window coordinates, so the pointer is converted to them; -1 stands for no
  // known pointer and lies outside the links.
  const int pointerX = g_pControl != nullptr ? g_pControl->m_nPointerX - m_nScreenX : -1;
  const int pointerY = g_pControl != nullptr ? g_pControl->m_nPointerY - m_nScreenY : -1;
  DrawTextLinks(*this, m_links, pointerX, pointerY);
  if (m_nPage == 0) {
    if (const CLoveTreeData* tree = SelectedTree()) {
      DrawWndText(*this, 201, 86, std::to_string(tree->Fields().count18).c_str(), kWhite);
    }
    return;
  }
  // No edit means that no tree was selected when the page was built, so only the links are drawn.
  if (m_pDays != nullptr) DrawTerms();
}
