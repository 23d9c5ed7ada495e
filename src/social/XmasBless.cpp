/*
 * Collects blessing records in one growing list and shows a ten-row view of it. AssignData appends
 * a page and points the view at it; PageDown and PageUp move the view over what is held, and
 * PageDown asks the server when the list runs out. The window passes their results to EnablePage,
 * so both buttons go off after a request, and Update switches them on again. The window and the
 * list meet in g_XmasBlessMgr, which is emptied when the window is destroyed.
 */
#include "social/XmasBless.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "core/TextColor.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "social/LoverWnd.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CXmasBlessMgr, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CXmasBlessWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CXmasBlessWnd, 170)

CXmasBlessMgr g_XmasBlessMgr;

namespace {

constexpr std::size_t kBlessNameBytes = 16;
constexpr const char* kEveryone = "[所有人]";
constexpr int kBlessRowTop = 72;
constexpr int kBlessRowPitch = 21;
constexpr int kBlessRowHeight = 15;
constexpr int kBlessListLeft = 30;
constexpr int kBlessListWidth = 288;
constexpr int kBlessScrollStep = 128;

// Reads at most 15 of the field's 16 bytes, so a name that fills its field without a terminator
// does not run into the next one.
std::string NameAt(const char* at) { return std::string(at, strnlen(at, kBlessNameBytes - 1)); }

}  // namespace

// ---- CXmasBlessMgr ----

void CXmasBlessMgr::AssignData(const char* body, std::size_t length, int totalPages, int page) {
  TRACE_SCOPE("CXmasBlessMgr::AssignData");
  m_nCurPage = page;
  m_bReceived = true;
  m_nTotalPages = totalPages;
  // The view's first index follows from the page number, not from the list's length: page 3 starts
  // at index 20.
  m_nFirst = page > 0 ? (page - 1) * kPageSize : 0;
  const std::string own = LoginCharName();
  std::size_t at = 0;
  int read = 0;
  // A record is a four-byte number, sender and receiver of 16 bytes each, a length byte at offset
  // 36 and then the text, so its head takes 37 bytes.
  while (body != nullptr && read < kPageSize && length - at >= kRecordHead) {
    // Without the cast a length above 127 would turn negative where char is signed, and then
    // become a huge size.
    const std::size_t textLength = static_cast<BYTE>(body[at + 36]);
    if (length - at - kRecordHead < textLength) break;
    XmasBlessItem item;
    std::memcpy(&item.number, body + at, sizeof item.number);
    item.sender = NameAt(body + at + 4);
    item.receiver = NameAt(body + at + 20);
    if (item.receiver.empty()) item.receiver = kEveryone;
    item.text.assign(body + at + kRecordHead, textLength);
    // An empty own name is ruled out first, so that it can never match a receiver.
    item.flags = XmasBlessItem::kHeld | (!own.empty() && item.receiver == own ? XmasBlessItem::kToMe : 0);
    m_items.push_back(std::move(item));
    at += kRecordHead + textLength;
    ++read;
  }
  m_nOnPage = read;
}

bool CXmasBlessMgr::PageDown() {
  TRACE_SCOPE("CXmasBlessMgr::PageDown");
  // The selection is a row of the visible page, not an index into the list, so it means nothing
  // once the page changes.
  m_nSelected = -1;
  const int first = std::max(kPageSize * m_nCurPage - kPageSize, 0);
  const int next = first + kPageSize;
  const int count = GetCount();
  // With page 1 shown and 10 items held, next is 10 and the list is used up, so the server is
  // asked for what follows the last held number. With 20 held the view just moves to index 10. The
  // test for a positive count also keeps back() off an empty list.
  if (next >= count && count > 0) {
    if (m_nCurPage == m_nTotalPages) return true;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Query_Xmas_Bless(static_cast<std::int32_t>(m_items.back().number), kPageSize);
    // The page number stays as it is; AssignData sets it when the reply comes.
    return false;
  }
  if (m_nCurPage != m_nTotalPages) {
    m_nFirst = std::min(count, next);
    // Set to ten even if the held page is shorter; GetItem answers null past the end and Draw
    // skips those rows.
    m_nOnPage = kPageSize;
    ++m_nCurPage;
  }
  return true;
}

bool CXmasBlessMgr::PageUp() {
  TRACE_SCOPE("CXmasBlessMgr::PageUp");
  m_nSelected = -1;
  if (kPageSize * m_nCurPage - kPageSize <= 0) return false;
  m_nOnPage = kPageSize;
  --m_nCurPage;
  m_nFirst = std::max(kPageSize * (m_nCurPage - 1), 0);
  return true;
}

void CXmasBlessMgr::Clear() {
  m_nOnPage = 0;
  m_nSelected = -1;
  m_nCurPage = 0;
  m_nTotalPages = 0;
  m_nFirst = 0;
  m_items.clear();
  m_bReceived = false;
}

const XmasBlessItem* CXmasBlessMgr::GetItem(int index) const {
  return index >= 0 && index < GetCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

// ---- CXmasBlessWnd ----

CXmasBlessWnd::~CXmasBlessWnd() { g_XmasBlessMgr.Clear(); }

void CXmasBlessWnd::OnCreate() {
  TRACE_SCOPE("CXmasBlessWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  m_pPrev = CCtrlButtonS::AddTo(this, 65, 280, 312);
  m_pNext = CCtrlButtonS::AddTo(this, 225, 280, 313);
  SetCloseButton(140, 374, 404);
}

void CXmasBlessWnd::Update() {
  EnablePage(true);
  m_dwScrollStart = GetTickCount();
}

void CXmasBlessWnd::EnablePage(bool enable) {
  if (m_pPrev != nullptr) m_pPrev->SetEnable(enable);
  if (m_pNext != nullptr) m_pNext->SetEnable(enable);
}

int CXmasBlessWnd::RowAtPoint(int x, int y) {
  const int dx = x - kBlessListLeft;
  const int dy = y - kBlessRowTop;
  // Points on the list's edges count as outside.
  if (dx <= 0 || dx >= kBlessListWidth || dy <= 0) return -1;
  const int row = dy / kBlessRowPitch;
  // Rows are 21 pixels apart but only 15 high, and the gap selects nothing. At y 100 the distance
  // is 28, which is row 1 with 7 left over, a hit; at y 90 it is 18, inside the gap under row 0.
  return row < g_XmasBlessMgr.GetItemsOnPage() && dy % kBlessRowPitch < kBlessRowHeight ? row : -1;
}

bool CXmasBlessWnd::OnLeftButtonUp(int x, int y) {
  if (const int row = RowAtPoint(x, y); row >= 0) g_XmasBlessMgr.m_nSelected = row;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CXmasBlessWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CXmasBlessWnd::Msg");
  if (code == kNtClicked && m_pNext != nullptr && second == CtrlParam(m_pNext)) {
    EnablePage(g_XmasBlessMgr.PageDown());
    m_dwScrollStart = GetTickCount();
    return true;
  }
  if (code == kNtClicked && m_pPrev != nullptr && second == CtrlParam(m_pPrev)) {
    // On the first page PageUp would answer false and EnablePage would then switch both buttons
    // off, so it is not called there.
    if (g_XmasBlessMgr.GetCurPage() > 1) {
      EnablePage(g_XmasBlessMgr.PageUp());
      m_dwScrollStart = GetTickCount();
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CXmasBlessWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

void CXmasBlessWnd::Draw() {
  TRACE_SCOPE("CXmasBlessWnd::Draw");
  CCtrlWindowS::Draw();
  const DWORD text = partner::TextColour(6);
  const DWORD highlight = partner::InterfaceShade(1);
  const int x0 = m_nScreenX;
  const int y0 = m_nScreenY;
  for (int i = 0; i < g_XmasBlessMgr.GetItemsOnPage(); ++i) {
    const XmasBlessItem* item = g_XmasBlessMgr.GetItem(g_XmasBlessMgr.GetFirst() + i);
    if (item == nullptr) continue;
    const int top = kBlessRowTop + kBlessRowPitch * i;
    DWORD colour = text;
    if (i == g_XmasBlessMgr.m_nSelected) {
      for (const auto& [left, right] : {std::pair{30, 82}, std::pair{91, 200}, std::pair{209, 318}})
        tk::FillRect(highlight, x0 + left, y0 + top, x0 + right, y0 + top + kBlessRowHeight);
      // The text advances one step per 128 ms since the last restart; the unsigned difference
      // stays right when the tick count wraps.
      const int offset = static_cast<int>((GetTickCount() - m_dwScrollStart) / kBlessScrollStep);
      tk::DrawScrollText(x0 + 27, y0 + 312, item->text.c_str(), kWhite, 243, 55, offset, 0, 16, 0);
    } else if ((item->flags & XmasBlessItem::kToMe) != 0) {
      // Swaps only the alpha byte, keeping the red, green and blue of the text colour.
      colour = (colour & 0x00FFFFFF) | static_cast<DWORD>(partner::BlinkAlpha(GetTickCount())) << 24;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%05u", item->number);
    DrawWndTextCentred(*this, 57, top + 3, number, colour);
    DrawWndTextCentred(*this, 146, top + 3, item->sender.c_str(), colour);
    DrawWndTextCentred(*this, 264, top + 3, item->receiver.c_str(), colour);
  }
  char pages[32];
  std::snprintf(pages, sizeof pages, "%d / %d", g_XmasBlessMgr.GetCurPage(), g_XmasBlessMgr.GetTotalPages());
  DrawWndTextCentred(*this, 172, 285, pages, kWhite);
  DrawWndTextCentred(*this, 178, 24, "祝福", text);
  DrawWndText(*this, 45, 58, "编号", kWhite);
  DrawWndText(*this, 128, 58, "发送人", kWhite);
  DrawWndText(*this, 247, 58, "接受人", kWhite);
}
