/*
 * Runs a goods search from the typed text to the opened shop. A button click or Enter in the edit
 * reaches OnSearchItem through Msg; it sends the text and empties m_hits. Replies also arrive
 * through Msg, as kCmdItemSearch, and ParseShopItem appends them. Drawing and clicking both find a
 * hit by adding the visible row to m_table.m_nFirstRow, which ScrollMove sets.
 */
#include "trade/ItemSearchWnd.h"

#include <algorithm>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/ProtocolValues.h"
#include "trade/FieldText.h"
#include "trade/TradeUi.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"

IMPLEMENT_TAGCLASS(CItemSearchWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CItemSearchWnd, CItemSearchWnd::kSkin)

namespace {

constexpr int kReplyHeaderBytes = static_cast<int>(netproto::kMsgHeaderSize);
// Widths of the shop name, searched text, price and stock columns, in the order OnDraw fills them.
constexpr int kHitColumns[] = {135, 120, 95, 90};

}  // namespace

void AppendSearchHits(const char* body, std::size_t length, std::vector<ShopSearchHit>& hits) {
  TRACE_SCOPE("AppendSearchHits");
  // A 60-byte body gives two hits, from offsets 0 and 28, and its last 4 bytes are dropped; a null
  // body adds nothing. The copy works at any alignment of the body.
  for (std::size_t at = 0; body != nullptr && at + ShopSearchHit::kBytes <= length; at += ShopSearchHit::kBytes)
    std::memcpy(&hits.emplace_back(), body + at, ShopSearchHit::kBytes);
}

CItemSearchWnd::CItemSearchWnd() = default;
CItemSearchWnd::~CItemSearchWnd() = default;

void CItemSearchWnd::OnCreate() {
  TRACE_SCOPE("CItemSearchWnd::OnCreate");
  SetCloseButton(484, 4, 1);
  m_table.Init(30, 93, 30 + 470, 93 + 348, 26.0f, kVisibleRows, 1);
  for (int width : kHitColumns) m_table.AddColumn(width);
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 472, 90, 24, 258, CCtrlScroll::kFactorySkin);
  m_pScroll->SetRange(0);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kWhite, 1, 174, 42, 170, 14);
  m_pEdit->SetMaxLen(40);
  m_pSearchBtn = CCtrlButtonS::AddTo(this, 370, 40, 883);
}

void CItemSearchWnd::OnSearchItem() {
  TRACE_SCOPE("CItemSearchWnd::OnSearchItem");
  std::string text = m_pEdit != nullptr && m_pEdit->GetText() != nullptr ? m_pEdit->GetText() : "";
  text.resize(std::min<std::size_t>(text.size(), kMaxTextBytes));
  // Spaces go after the cut, so those in the first 63 bytes count towards the limit. Text of
  // spaces alone becomes empty and is refused below.
  std::erase(text, ' ');
  if (text.empty()) {
    PopAlert("请输入要搜索的内容");
    return;
  }
  m_strSearch = text;
  if (g_pGameControl != nullptr) g_pGameControl->SEND_ItemSearch(TalkNpc(), text.data(), text.size());
  // ParseShopItem only appends, so the old hits must go here or the new ones would be listed after
  // them.
  m_hits.clear();
  m_table.m_nRowCount = 0;
  ScrollMove(0);
}

void CItemSearchWnd::ParseShopItem(const char* msg, int length) {
  TRACE_SCOPE("CItemSearchWnd::ParseShopItem");
  if (msg == nullptr || length <= kReplyHeaderBytes) return;
  // Kept from the latest reply because OnLeftButtonDown must send it back with the shop id.
  m_nCategory = static_cast<BYTE>(msg[6]);
  AppendSearchHits(msg + kReplyHeaderBytes, static_cast<std::size_t>(length - kReplyHeaderBytes), m_hits);
  m_table.m_nRowCount = static_cast<int>(m_hits.size());
  m_table.m_nSelectedRow = -1;
  // The range is the highest first row: 14 hits give 4, and 10 or fewer give 0. It must be set
  // before ScrollMove, which clamps to it.
  m_nScrollRange = std::max(static_cast<int>(m_hits.size()) - kVisibleRows, 0);
  if (m_pScroll != nullptr) m_pScroll->SetRange(m_nScrollRange);
  ScrollMove(0);
}

void CItemSearchWnd::ScrollMove(int position) {
  m_table.m_nFirstRow = std::clamp(position, 0, m_nScrollRange);
  if (m_pScroll != nullptr) m_pScroll->SetPos(m_table.m_nFirstRow);
}

bool CItemSearchWnd::Msg(int code, WPARAM first, LPARAM second) {
  // The null tests matter: a notification without a control would otherwise equal a button or edit
  // that has not been created yet.
  if ((code == kNtClicked && ParamCtrl(second) == m_pSearchBtn && m_pSearchBtn != nullptr) ||
      (code == kNtEditEnter && ParamCtrl(second) == m_pEdit && m_pEdit != nullptr)) {
    OnSearchItem();
    return true;
  }
  if (code == kCmdItemSearch) {
    // Here first is the length of the whole message, header included, and second points to it. A
    // message with no body is consumed without effect.
    if (static_cast<int>(first) > kReplyHeaderBytes)
      ParseShopItem(reinterpret_cast<const char*>(second), static_cast<int>(first));
    return true;
  }
  if (code == kNtScrollPos) {
    ScrollMove(static_cast<int>(first));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

bool CItemSearchWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CItemSearchWnd::OnLeftButtonDown");
  int row = -1;
  int column = -1;
  if (!m_hits.empty() && m_table.HitTest(x, y, row, column)) {
    // The hit row counts from the top of the visible part: with first row 3, a click on row 2
    // means hit 5.
    const std::size_t index = static_cast<std::size_t>(m_table.m_nFirstRow + row);
    if (index < m_hits.size() && g_pGameControl != nullptr)
      g_pGameControl->SEND_Query_Shop(TalkNpc(), m_hits[index].shopId, m_nCategory, kViewBrowse);
  }
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

bool CItemSearchWnd::OnMouseMove(int x, int y) {
  int row = -1;
  int column = -1;
  m_table.HitTest(x, y, row, column);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CItemSearchWnd::OnWheel(SHORT delta) { return m_pScroll != nullptr ? m_pScroll->OnWheel(delta) : true; }

void CItemSearchWnd::OnDraw() {
  if (!m_hits.empty()) {
    for (int row = 0; row < m_table.GetVisibleRows(); ++row) {
      const ShopSearchHit& hit = m_hits[static_cast<std::size_t>(m_table.m_nFirstRow + row)];
      const std::string name = FieldText(hit.shopName);
      m_table.DrawCell(m_nScreenX, m_nScreenY, row, 0, name.c_str(), -1, false);
      // A hit carries no goods name, so this column repeats the text that was searched for.
      m_table.DrawCell(m_nScreenX, m_nScreenY, row, 1, m_strSearch.c_str(), -1, false);
      m_table.DrawCell(m_nScreenX, m_nScreenY, row, 2, std::to_string(hit.price).c_str(), -1, false);
      m_table.DrawCell(m_nScreenX, m_nScreenY, row, 3, std::to_string(hit.stock).c_str(), -1, false);
    }
  }
  static constexpr struct {
    int x;
    int y;
    const char* text;
  } kCaptions[] = {{221, 14, "商店搜索"}, {60, 43, "请输入物品名称"}, {70, 75, "商店名称"},
                   {203, 75, "物品名称"}, {322, 75, "价格"},          {405, 75, "库存数量"}};
  for (const auto& caption : kCaptions) DrawString(caption.x, caption.y, caption.text, kWhite, 0, 0, 0, 1);
}
