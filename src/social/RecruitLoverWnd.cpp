/*
 * Shows a list of players that arrives from the server in pieces and lets one of them be proposed
 * to or befriended. Each reply comes through Msg to TakeReply, which adds its text to m_records
 * and keeps two header values that the next query must send back. NextPage moves the list on and
 * asks for more rows when the record list reports a range to fetch. The selection is a row on the
 * shown page, not a record number, so SelectedName works out the record from the current page at
 * the moment of use.
 */
#include "social/RecruitLoverWnd.h"

#include <cstring>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/ProtocolValues.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CRecruitLoverWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CRecruitLoverWndQ, 139)

namespace {

constexpr int kRecordColumns = 9;
constexpr int kRecordRowTop = 80;
constexpr int kRecordRowPitch = 39;
constexpr int kRecordRowLeft = 27;
constexpr int kRecordRowRight = 291;
constexpr int kJobField = 2;

}  // namespace

// Nine fields to a record, which Draw lays out as three lines of three.
CRecruitLoverWndQ::CRecruitLoverWndQ() : m_records(kRecordColumns, nullptr, 0) { m_records.SetPageSize(kPageSize); }

void CRecruitLoverWndQ::OnCreate() {
  TRACE_SCOPE("CRecruitLoverWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // Adds a close button only if creating the base window has left none.
  if (m_pCloseButton == nullptr) SetCloseButton(282, 9, 1);
  m_pPrev = CCtrlButtonS::AddTo(this, 19, 279, 312);
  m_pPropose = CCtrlButtonS::AddTo(this, 78, 279, 428);
  m_pBefriend = CCtrlButtonS::AddTo(this, 159, 279, 429);
  m_pNext = CCtrlButtonS::AddTo(this, 240, 279, 313);
  MoveScreen((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
}

void CRecruitLoverWndQ::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

// Takes one piece of the list. A null or too short message is dropped before anything changes, so
// the values for the next query remain those of the last good reply.
void CRecruitLoverWndQ::TakeReply(const char* msg, std::size_t length) {
  TRACE_SCOPE("CRecruitLoverWndQ::TakeReply");
  MsgHeader header;
  if (msg == nullptr || length < netproto::kMsgHeaderSize) return;
  std::memcpy(&header, msg, sizeof header);
  m_nLastObject = header.value;
  m_wLastParam = header.at8;
  // Once the list is marked complete, the text of further replies is not added, though their
  // header values are still taken.
  if (!m_records.IsComplete())
    m_records.AnalyseTheData(msg + netproto::kMsgHeaderSize, static_cast<int>(length - netproto::kMsgHeaderSize));
  m_records.SetComplete(header.at10 != 0);
  // The page stays within the pages known so far.
  while (m_records.GetPage() > m_records.GetPageCount() - 1 && m_records.GetPage() > 0) m_records.PrevPage();
}

void CRecruitLoverWndQ::PrevPage() { m_records.PrevPage(); }

void CRecruitLoverWndQ::NextPage() {
  TRACE_SCOPE("CRecruitLoverWndQ::NextPage");
  // Pages count from 0, so 20 is the twenty-first and last.
  if (m_records.GetPage() >= kLastPage) return;
  int first = 0;
  int last = 0;
  m_records.NextPage(first, last);
  // first and last start equal, so no query goes out unless the record list sets a range. A range
  // of 10 to 15 asks for 5 rows, with the object and parameter of the latest reply.
  if (first < last && g_pGameControl != nullptr) g_pGameControl->SEND_Query_Record(m_nLastObject, last - first, m_wLastParam, 1);
}

int CRecruitLoverWndQ::RowAtPoint(int x, int y) {
  // Both edges count as inside, so x 27 and x 291 still hit a row.
  if (x < kRecordRowLeft || x > kRecordRowRight) return -1;
  return partner::RowAt(y, kRecordRowTop, kRecordRowPitch, kPageSize);
}

// The code is text, not a number. Null and codes other than "0" and "1" share the last name.
const char* CRecruitLoverWndQ::JobText(const char* code) {
  if (code != nullptr && std::strcmp(code, "0") == 0) return "猎奇士";
  if (code != nullptr && std::strcmp(code, "1") == 0) return "幻灵师";
  return "初心者";
}

bool CRecruitLoverWndQ::OnLeftButtonUp(int x, int y) {
  // Only a row that holds a record can be selected; a click elsewhere keeps the selection as it
  // was.
  if (const int row = RowAtPoint(x, y); row >= 0 && m_records.GetField(m_records.FirstShownRow() + row, 0) != nullptr) {
    m_nSelected = row;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

std::string CRecruitLoverWndQ::SelectedName() const {
  // Adds the selected row to the first row of the current page: row 2 on page 1 is record 5 + 2 =
  // 7. After paging, the same row thus names another player.
  const char* name = m_nSelected >= 0 ? m_records.GetField(m_records.FirstShownRow() + m_nSelected, 0) : nullptr;
  return name != nullptr ? name : "";
}

void CRecruitLoverWndQ::Propose() {
  const std::string name = SelectedName();
  if (name.empty()) PopAlert("请先选中其中的一位玩家");
  else partner::ProposeTo(name);
}

void CRecruitLoverWndQ::Befriend() {
  const std::string name = SelectedName();
  if (name.empty()) PopAlert("请先选中其中的一位玩家");
  else partner::BefriendPlayer(name);
}

bool CRecruitLoverWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRecruitLoverWndQ::Msg");
  // For a reply, first is the length and second the address of the message, so it must be handled
  // before second is read as a control.
  if (code == kReply) {
    TakeReply(reinterpret_cast<const char*>(second), static_cast<std::size_t>(first));
    return true;
  }
  if (code != kNtClicked) return CCtrlWindowS::Msg(code, first, second);
  const CControl* sender = ParamCtrl(second);
  if (sender == m_pPrev) PrevPage();
  else if (sender == m_pNext) NextPage();
  else if (sender == m_pPropose) Propose();
  else if (sender == m_pBefriend) Befriend();
  else return CCtrlWindowS::Msg(code, first, second);
  return true;
}

void CRecruitLoverWndQ::Draw() {
  TRACE_SCOPE("CRecruitLoverWndQ::Draw");
  CCtrlWindowS::Draw();
  const POINT pointer = partner::PointerIn(*this);
  const int first = m_records.FirstShownRow();
  const int hover = RowAtPoint(pointer.x, pointer.y);
  // Row 0 is shaded from y 80 to 114 and row 1 from 119 to 153, which leaves 5 pixels between the
  // bars.
  const auto bar = [this](int row, DWORD colour) {
    tk::FillRect(colour, m_nScreenX + 26, m_nScreenY + kRecordRowTop + kRecordRowPitch * row, m_nScreenX + 292,
                 m_nScreenY + 114 + kRecordRowPitch * row);
  };
  // The shades go down before the text, and the selected one after the hover, so it lies on top
  // when both fall on one row.
  if (hover >= 0 && first + hover < m_records.GetRowCount()) bar(hover, partner::HoverShade());
  if (m_nSelected >= 0) bar(m_nSelected, partner::SelectedShade());
  for (int row = 0; row < kPageSize && first + row < m_records.GetRowCount(); ++row) {
    for (int i = 0; i < m_records.GetFieldCount(first + row); ++i) {
      const char* field = m_records.GetField(first + row, i);
      // Three fields to a line, 114 pixels apart: field 4 goes to x 149 on the second line, 16
      // pixels down. The job field would fall at 263 and is moved left to 228, with its code
      // turned into a name.
      const int x = i == kJobField ? 228 : 35 + 114 * (i % 3);
      DrawWndText(*this, x, 82 + kRecordRowPitch * row + 16 * (i / 3), i == kJobField ? JobText(field) : field, kWhite);
    }
  }
}
