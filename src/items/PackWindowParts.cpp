/*
 * Serves both package windows from one set of parts, so that the windows themselves supply just a
 * layout, an anchor and an id. Messages reach the parts first and go on to the window base when
 * the parts do not handle them. Button clicks end as a gold move or as a command to the root
 * control, while the bubble keeps its own text and timer and is drawn last, in the top layer. The
 * server, the player's data and the root control may each be absent, and the step that needs them
 * is then left out.
 */
#include "items/PackWindowParts.h"

#include <cstdlib>
#include <cstring>

#include "core/NumberHelpers.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/TextDrawing.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"
#include "ui/WindowS.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr char kAdvertText[] = "点此开始藏宝格游戏";
constexpr int kTreasureGridQuery = 3;
constexpr int kCmdTreasureGridWnd = 4443;
constexpr int kGoldFromBag = 1;
constexpr int kGoldButtonType = 92;
constexpr int kCouponButtonType = 379;
constexpr int kTreasureButtonType = 773;
constexpr int kCoinSound = 11;
constexpr int kPackStatus = 6;
constexpr int kCmdHotSaleWnd = 4389;
constexpr int kShowResult = 9;

}  // namespace

// ---- The bubble ----

void CTreasureGridPop::UpdatePop(bool& classAdvertised) {
  TRACE_SCOPE("CTreasureGridPop::UpdatePop");
  char count[16] = {};
  GetConfigExString(ConfigExKey::PackagePopCount, count, sizeof count, "0");
  const int shown = std::atoi(count);
  // The query goes out before the checks below, so the grid state is asked for even when no
  // advertisement follows.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_TreasureGrid(kTreasureGridQuery);
  // A result text still on screen also counts as shown and keeps the advertisement from replacing
  // it. The stored count is read with atoi, so text that is not a number starts again from 0.
  if (m_bShown || classAdvertised || shown >= kMaxAdverts) return;
  if (Rand() % 10 != 0) return;
  Show(kAdvertText);
  classAdvertised = true;
  // The count is saved as soon as the bubble appears. The twentieth advertisement finds 19 and
  // stores 20, and from then on the check above stops it in later runs too.
  std::snprintf(count, sizeof count, "%d", shown + 1);
  SetConfigExString(ConfigExKey::PackagePopCount, count);
}

void CTreasureGridPop::ShowResult(const GridResultText* result) {
  TRACE_SCOPE("CTreasureGridPop::ShowResult");
  if (result == nullptr || result->text == nullptr) return;
  // The text need not end in a NUL: the search stays within length bytes and, when it finds none,
  // the whole length is taken. Show then gets its own copy, so the message may go away afterwards.
  const char* end = static_cast<const char*>(std::memchr(result->text, '\0', result->length));
  const std::string_view text(result->text, end != nullptr ? static_cast<std::size_t>(end - result->text) : result->length);
  Show(std::string(text.substr(0, GbkFitLength(text, kMaxText))));
}

void CTreasureGridPop::Show(std::string text) {
  m_strText = std::move(text);
  m_bShown = true;
  m_dwShowTick = GetTickCount();
}

void CTreasureGridPop::Hide() {
  m_bShown = false;
  m_dwShowTick = 0;
}

void CTreasureGridPop::DrawPop(int x, int y) {
  if (!m_bShown) return;
  DrawPopBubble(x, y, m_strText.c_str(), false);
  // The difference of two unsigned ticks stays right when GetTickCount wraps to 0. The check
  // follows the drawing, so the bubble is still seen in the frame that ends it.
  if (GetTickCount() - m_dwShowTick > kShowTime) Hide();
}

// ---- Buttons, grids and balances ----

void CPackWindowParts::CreateButtons(CCtrlWindowS* window) {
  TRACE_SCOPE("CPackWindowParts::CreateButtons");
  const Layout& l = m_layout;
  m_pTreasureButton = CCtrlButtonS::AddTo(window, l.treasureX, l.treasureY, kTreasureButtonType, "点击此处打开藏宝格界面");
  m_pStyleButton = CCtrlButtonS::AddTo(window, l.styleX, l.styleY, l.styleType, l.styleTip);
  m_pGoldButton = CCtrlButtonS::AddTo(window, l.goldX, l.goldY, kGoldButtonType, nullptr);
  m_pGoldButton->SetClickSound(kCoinSound);
  m_pCouponButton = CCtrlButtonS::AddTo(window, l.couponX, l.couponY, kCouponButtonType, nullptr);
  m_pCouponButton->SetClickSound(kCoinSound);
  // The coupon button is there for its picture and place; it is disabled, and OnClick has no
  // branch for it.
  m_pCouponButton->SetEnable(false);
}

// Drops the pointers without deleting anything, since the buttons were added to the window as its
// children.
void CPackWindowParts::ForgetControls() {
  m_pGoldButton = m_pCouponButton = m_pStyleButton = m_pTreasureButton = nullptr;
}

std::vector<CCtrlGoodIcon*> CPackWindowParts::CreateGrid(CCtrlWindowS* window, int pack, int rows, int columns, int x,
                                                          int y, int dx, int dy, int first) {
  TRACE_SCOPE("CPackWindowParts::CreateGrid");
  std::vector<CCtrlGoodIcon*> grid;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      auto* icon = new CCtrlGoodIcon();
      window->AddControl(icon, -1);
      // Slots run row by row: with 6 columns and first 12, the icon in row 2, column 3 shows slot
      // 12 + 6 * 2 + 3 = 27.
      icon->Create(window, x + dx * c, y + dy * r, pack, first + columns * r + c);
      grid.push_back(icon);
    }
  }
  return grid;
}

void CPackWindowParts::ScrollGrid(const std::vector<CCtrlGoodIcon*>& grid, int first) {
  // Relies on the row-by-row order in which CreateGrid filled the vector. Raising first by the
  // number of columns moves the view down one row; the icons stay where they are and change their
  // slot.
  for (std::size_t k = 0; k < grid.size(); ++k) grid[k]->SetIndex(first + static_cast<int>(k));
}

void CPackWindowParts::OnBuilt(bool& classAdvertised) {
  TRACE_SCOPE("CPackWindowParts::OnBuilt");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(kPackStatus);
  m_pop.UpdatePop(classAdvertised);
}

void CPackWindowParts::OnOpened() {
  if (g_pControl != nullptr) g_pControl->Msg(kCmdHotSaleWnd, 1, 0);
}

void CPackWindowParts::OnClosing() {
  TRACE_SCOPE("CPackWindowParts::OnClosing");
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.CancelGoldMove(kGoldFromBag);
  // At once: a bag of the other style may open in this one's place in the same frame, with its
  // own pop-up.
  if (g_pControl != nullptr) g_pControl->Msg(kCmdHotSaleWnd, 0, 0);
}

bool CPackWindowParts::Msg(int ownId, int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked) return OnClick(ParamCtrl(second));
  if (code == kCmdPackStyleSwitch) {
    if (g_pControl != nullptr) g_pControl->Msg(code, first, second);
    return true;
  }
  // The second parameter is a pointer for this one value of first. Other values sent to the
  // window's own id are left to the window.
  if (code == ownId && first == kShowResult) {
    m_pop.ShowResult(reinterpret_cast<const GridResultText*>(second));
    return true;
  }
  return false;
}

bool CPackWindowParts::OnClick(CControl* sender) {
  TRACE_SCOPE("CPackWindowParts::OnClick");
  // After ForgetControls the button members are null, and a null sender would match the first of
  // them and start a gold move. OnTreasureGrid relies on this too: without its button it does
  // nothing.
  if (sender == nullptr) return false;
  if (sender == m_pGoldButton) {
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.MoveGold(kGoldFromBag);
    return true;
  }
  if (sender == m_pTreasureButton) {
    m_pop.Hide();
    if (g_pControl != nullptr) g_pControl->Msg(kCmdTreasureGridWnd, 2, 0);
    return true;
  }
  if (sender == m_pStyleButton) {
    if (g_pControl != nullptr)
      g_pControl->Msg(kCmdPackStyleSwitch, static_cast<WPARAM>(m_layout.styleWord), reinterpret_cast<LPARAM>(sender));
    return true;
  }
  return false;
}

void CPackWindowParts::DrawBalances(CCtrlWindowS* window) const {
  if (g_pSelfData == nullptr) return;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  const DWORD colour = window->m_dwTextColors[1];
  const std::string money = FormatThousands(record.money);
  const std::string coupons = FormatThousands(record.couponPoints);
  // Aligned right: the measured width is taken off the right edge, so a text 40 pixels wide with
  // its edge at 200 starts at 160.
  window->DrawString(m_layout.moneyRight - STRLEN(money.c_str(), 1), m_layout.moneyY, money.c_str(), colour, 0, 0, 0, 1);
  window->DrawString(m_layout.couponRight - STRLEN(coupons.c_str(), 1), m_layout.couponTextY, coupons.c_str(), colour, 0,
                     0, 0, 1);
}

// ---- The windows' base ----

bool CPackWndBase::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPackWndBase::Msg");
  if (m_parts.Msg(m_anchor.id, code, first, second)) return true;
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CPackWndBase::OnDrawTop() { DrawPop(); }

void CPackWndBase::OnAfterOpen() { m_parts.OnOpened(); }

void CPackWndBase::DoBeforeClose() { m_parts.OnClosing(); }

void CPackWndBase::OnTreasureGrid() { m_parts.OnClick(m_parts.m_pTreasureButton); }

void CPackWndBase::UpdatePop() { m_parts.Pop().UpdatePop(m_bClassAdvertised); }

void CPackWndBase::DrawPop() { m_parts.Pop().DrawPop(m_nScreenX + m_anchor.popX, m_nScreenY + m_anchor.popY); }
