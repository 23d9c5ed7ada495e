/*
 * Runs the ticket exchange as two requests through one send call: first with prize 0 to learn the
 * prizes, then with the picked id. Putting a ticket into the buffer raises kTicketPut, which asks
 * and frees the buffer; kTicketBack puts the ticket in again, and kShowPrizes fills the icons from
 * the shared manager. The ticket id is kept in the window, because the buffer is empty between
 * question and answer.
 */
#include "trade/TicketChangeWnd.h"

#include <string>
#include <vector>

#include "core/Colours.h"
#include "core/Trace.h"
#include "core/TextHelpers.h"
#include "gamedata/XmlSimItemMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlTemplateIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "trade/FieldText.h"
#include "trade/TicketChangeMgr.h"
#include "trade/TradeUi.h"
#include "ui/ButtonS.h"

IMPLEMENT_TAGCLASS(CTicketChangeWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CTicketChangeWnd, CTicketChangeWnd::kSkin)

namespace {

DWORD BufferedId() { return g_ClientGoodBufMgr.GetBuf()[0].Wire().id; }

}  // namespace

CTicketChangeWnd::CTicketChangeWnd() = default;

CTicketChangeWnd::~CTicketChangeWnd() { g_ClientGoodBufMgr.FreeBuf(); }

void CTicketChangeWnd::OnCreate() {
  TRACE_SCOPE("CTicketChangeWnd::OnCreate");
  // An id that is already known is put into the fresh buffer further down, and
  // UpdateTicketId(false) then adopts it without asking the server.
  const DWORD known = m_dwTicketId;
  g_ClientGoodBufMgr.InitBuf(1, false);
  g_ClientGoodBufMgr.SetNotify(CTicketChangeMgr::kCmdTicketWnd, kTicketPut, 0);
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, 28, 206, CCtrlGoodIcon::kPackGoodBuf, 0);
  m_pSlot->SetTips("放入兑换券");
  m_pOk = CCtrlButtonS::AddTo(this, 50, 257, 4);
  if (known != 0) g_ClientGoodBufMgr.PutGood(known, false);
  UpdateTicketId(false);
  SetCloseButton(170, 257, 404);
  for (int i = 0; i < kPrizeIcons; ++i) {
    m_pPrizes[i] = new CCtrlTemplateIcon;
    AddControl(m_pPrizes[i], -1);
    // Four icons a row, 59 pixels apart across and 56 down: icon 5 is in column 1 of row 1, at
    // (87, 83).
    m_pPrizes[i]->Create(this, 28 + 59 * (i % 4), 27 + 56 * (i / 4), kTemplateIconPack, i);
  }
  UpdateItem();
}

void CTicketChangeWnd::FollowTicket() {
  // The button does not exist until OnCreate has made it.
  if (m_pOk == nullptr) return;
  m_pOk->SetShow(m_dwTicketId != 0);
  m_pOk->SetEnable(m_dwTicketId != 0);
}

void CTicketChangeWnd::UpdateTicketId(bool ask) {
  TRACE_SCOPE("CTicketChangeWnd::UpdateTicketId");
  // An empty buffer keeps the earlier id, so freeing the buffer below does not lose the ticket.
  if (BufferedId() != 0) m_dwTicketId = BufferedId();
  FollowTicket();
  if (!ask) return;
  if (m_dwTicketId != 0 && g_pGameControl != nullptr)
    g_pGameControl->SEND_TicketChange(static_cast<std::int32_t>(m_dwTicketId), 0);
  GetTicketChangeMgr().Clear();
  g_ClientGoodBufMgr.FreeBuf();
}

void CTicketChangeWnd::UpdateItem() {
  TRACE_SCOPE("CTicketChangeWnd::UpdateItem");
  const auto& prizes = GetTicketChangeMgr().GetPrizes();
  for (int i = 0; i < kPrizeIcons; ++i) {
    CCtrlTemplateIcon* icon = m_pPrizes[i];
    if (icon == nullptr) continue;
    // A zero id hides its icon but keeps its place, so later prizes do not move up; ids past the
    // twelfth are not shown.
    const bool shown = static_cast<std::size_t>(i) < prizes.size() && prizes[static_cast<std::size_t>(i)] != 0;
    icon->m_nTemplate = shown ? prizes[static_cast<std::size_t>(i)] : 0;
    icon->m_bSelected = 0;
    icon->SetShow(shown);
    icon->SetEnable(shown);
  }
  // The icons may now stand for other prizes, so an earlier pick must not carry over.
  m_wSelected = 0;
}

// Marks the clicked icon and unmarks the others; a sender that is none of the prize icons leaves
// nothing selected.
void CTicketChangeWnd::SelectPrize(CControl* clicked) {
  m_wSelected = 0;
  for (CCtrlTemplateIcon* icon : m_pPrizes) {
    if (icon == nullptr) continue;
    icon->m_bSelected = icon == clicked ? 1 : 0;
    if (icon == clicked) m_wSelected = static_cast<WORD>(icon->m_nTemplate);
  }
}

void CTicketChangeWnd::OnOk() {
  TRACE_SCOPE("CTicketChangeWnd::OnOk");
  if (m_wSelected == 0) {
    PopAlert("请先选择你要兑换的物品");
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_TicketChange(static_cast<std::int32_t>(m_dwTicketId), m_wSelected);
  OnClickCloseButton();
}

bool CTicketChangeWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == CTicketChangeMgr::kCmdTicketWnd) {
    if (first == kTicketPut) {
      UpdateTicketId(true);
    } else if (first == kShowPrizes) {
      UpdateItem();
    } else if (first == kTicketBack && second != 0) {
      m_dwTicketId = static_cast<DWORD>(second);
      // The buffer has a single slot, so it is freed before the returned ticket goes in.
      // FollowTicket is enough here: UpdateTicketId(true) would ask the server again.
      g_ClientGoodBufMgr.FreeBuf();
      g_ClientGoodBufMgr.PutGood(m_dwTicketId, false);
      FollowTicket();
    }
    return true;
  }
  if (code == kNtItemIcon) {
    SelectPrize(ParamCtrl(second));
    return true;
  }
  if (code == kNtClicked && m_pOk != nullptr && ParamCtrl(second) == m_pOk) {
    OnOk();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CTicketChangeWnd::OnDraw() {
  const CGoodRecord& ticket = g_ClientGoodBufMgr.GetBuf()[0];
  std::string text = "请选择一件您喜爱的奖品";
  if (ticket.IsEmpty()) {
    text = "请放入您要兑换的兑奖券";
  } else if (m_wSelected != 0) {
    CXmlSimItem* prize = g_XmlSimItemMgr.FindItem(m_wSelected);
    const std::string prizeName = prize != nullptr && prize->GetGood() != nullptr ? FieldText(prize->GetGood()->Wire().name) : "";
    text = "您选择了：用" + FieldText(ticket.Wire().name) + "兑换一个" + prizeName;
  }
  std::vector<std::string> lines;
  ParseStringToMultiLine(text.c_str(), 160, 1, lines);
  // Lines start at 0, 16 and 32, so at most three are drawn and a longer text is cut.
  for (std::size_t i = 0; i < lines.size() && i * 16 < 40; ++i)
    DrawString(87, 208 + static_cast<int>(i) * 16, lines[i].c_str(), kWhite, 0, 0, 0, 1);
}
