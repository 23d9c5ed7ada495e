/*
 * Runs the windows around one shared upgrade target: a talk menu, two service windows that spend
 * house energy, and an animated result. They read the target from g_FurUpgradeState whenever they
 * draw, so none of them keeps its own copy. Input goes out as house operations carrying the
 * target's id, and answers return through Msg under the window's own id with kUpgradeRefresh, the
 * value being in the last argument. Closing the talk menu clears the target and closes the windows
 * that depend on it.
 */
#include "housing/FurUpgradeWnds.h"

#include <algorithm>
#include <climits>

#include "core/Audio.h"
#include "core/Trace.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "housing/FurUpgrade.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseText.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "platform/Time.h"
#include "quests/NpcWndQ.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"


IMPLEMENT_TAGCLASS(CFurUpgradeIcon, CCtrlGoodIcon)
IMPLEMENT_TAGCLASS(CFurnitureUpgradeWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CFurnitureUpgradeWnd, 0)
IMPLEMENT_TAGCLASS(CPowerUpgradeWnd, CFurnitureUpgradeWnd)
IMPLEMENT_WINDOWS_STATE(CPowerUpgradeWnd, 247)
IMPLEMENT_TAGCLASS(CFurEleChangeWnd, CFurnitureUpgradeWnd)
IMPLEMENT_WINDOWS_STATE(CFurEleChangeWnd, 248)
IMPLEMENT_TAGCLASS(CFurUpgradeMainWnd, CFurnitureUpgradeWnd)
IMPLEMENT_WINDOWS_STATE(CFurUpgradeMainWnd, 250)
IMPLEMENT_TAGCLASS(CFurUpgradeResultWnd, CFurnitureUpgradeWnd)
IMPLEMENT_WINDOWS_STATE(CFurUpgradeResultWnd, 251)

using feature::IsClick;

namespace {

constexpr int kIconPackage = 40;
constexpr int kOkSkin = 4;
constexpr int kArrowSkin = 405;
constexpr int kNextSkin = 375;
constexpr int kPrevSkin = 374;
// The first argument of a message that brings new data to an open window; 0 in the same place
// closes the window and 1 opens it.
constexpr int kUpgradeRefresh = 6;
constexpr int kGrowthQuery = 50;
constexpr int kPowerUpgrade = 51;
constexpr int kElementChange = 52;
constexpr int kCostQuery = 53;
constexpr int kElementCount = 5;
constexpr int kLinkSound = 12;
constexpr const char kHint[] = "提示：宠物可以直接制造出带风水属性的家具";
// Windows closed together with the talk menu, because it clears the target they work on.
constexpr int kServiceWnds[] = {4403, 4402, 4407, 4405};

DWORD HouseEnergy() { return g_HomeDetailMgr.Property().energy; }

void SendTargetRequest(int subCode, std::initializer_list<DWORD> values) {
  const DWORD id = g_FurUpgradeState.TargetId();
  // Without a target or a connection object the request is dropped silently, so callers need no
  // check of their own.
  if (id == 0 || g_pGameControl == nullptr) return;
  std::string body;
  // The id comes first, then the values in the caller's order. The order is part of the message
  // format.
  Append(body, id);
  for (const DWORD value : values) Append(body, value);
  g_pGameControl->SEND_HouseOper(subCode, body.data(), body.size());
}

// The element index + 1 of a name, 0 for none.
int ElementOf(const char* name) {
  if (name == nullptr) return 0;
  for (int element = 0; element < kElementCount; ++element)
    if (std::string_view(GetElementName(element)) == name) return element + 1;
  return 0;
}

}  // namespace

// ---- The icon ----

CGoodRecord* CFurUpgradeIcon::GetGood() { return g_FurUpgradeState.GetTarget(); }

// The icon shows the shared target and not a package slot, so no package size limits it.
int CFurUpgradeIcon::GetPackMaxNum(int) { return INT_MAX; }

// ---- The base ----

void CFurnitureUpgradeWnd::OnCreate() {
  // Derived windows call this first and then adjust what it made, such as the place of the icon or
  // the close button.
  TRACE_SCOPE("CFurnitureUpgradeWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(267, 4, 1);
  m_pIcon = new CFurUpgradeIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 47, 50, kIconPackage, 0);
  m_pIcon->SetEnable(false);
}

bool CFurnitureUpgradeWnd::BuildTexts() {
  const CGoodRecord* good = g_FurUpgradeState.GetTarget();
  // A cleared target is a record with id 0, not a null pointer. On false the two texts keep their
  // former values, so callers must not draw them.
  if (good == nullptr || good->Wire().id == 0) return false;
  m_fengShui = FengShuiText(*good);
  if (m_fengShui.empty()) m_fengShui = "无";
  m_growth = Fmt("%3.2f%%", good->GetGrowth());
  return true;
}

void CFurnitureUpgradeWnd::OnDraw() {
  TRACE_SCOPE("CFurnitureUpgradeWnd::OnDraw");
  // The texts are rebuilt at every draw, which is how a change of the target shows without any
  // notice to the window. The hint below does not depend on a target.
  if (BuildTexts()) {
    if (m_bDrawFengShui) DrawString(22, 133, m_fengShui.c_str(), kGreen, 0, 0, 0, 0);
    if (m_bDrawGrowth) DrawString(22, 181, m_growth.c_str(), kWhite, 0, 0, 0, 0);
  }
  if (m_pHint != nullptr) DrawString(24, 207, m_pHint, kBlack, 0, 0, 0, 0);
}

// ---- Energy quick upgrade ----

void CPowerUpgradeWnd::OnCreate() {
  TRACE_SCOPE("CPowerUpgradeWnd::OnCreate");
  SetAutoTitle("能源快速升级");
  SetTitlePos(132, 13);
  m_bDrawGrowth = true;
  m_pHint = kHint;
  CFurnitureUpgradeWnd::OnCreate();
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 0, -1, kWhite, 0, 150, 77, 104, 16);
  m_pEdit->SetNumberOnly(true);
  // Seven digits reach 9999999 at most, which fits an int.
  m_pEdit->SetMaxLen(7);
  m_pOk = CCtrlButtonS::AddTo(this, 177, 167, kOkSkin);
}

void CPowerUpgradeWnd::Draw() {
  TRACE_SCOPE("CPowerUpgradeWnd::Draw");
  CFurnitureUpgradeWnd::Draw();
  // The tip points at the middle of the field until its text changes for the first time.
  if (!m_bTyped && m_pEdit != nullptr)
    DrawArrowTips("请输入你要支付的能源", 0, m_pEdit->m_nScreenX + m_pEdit->m_nWidth / 2, m_pEdit->m_nScreenY - 20);
}

void CPowerUpgradeWnd::OnDraw() {
  TRACE_SCOPE("CPowerUpgradeWnd::OnDraw");
  CFurnitureUpgradeWnd::OnDraw();
  // The prediction is in hundredths of a percent: 1234 shows as 12.34%. A value of -1 means there
  // is none to show.
  if (m_nPredicted >= 0) DrawString(150, 132, Fmt("%3.2f%%", m_nPredicted * 0.01).c_str(), kWhite, 0, 0, 0, 0);
}

void CPowerUpgradeWnd::OnNumChange() {
  TRACE_SCOPE("CPowerUpgradeWnd::OnNumChange");
  if (m_pEdit == nullptr) return;
  // A negative value must become 0 before the cast, since -1 would turn into 4294967295 as a
  // DWORD.
  const DWORD energy = static_cast<DWORD>(std::max(m_pEdit->GetValue(), 0));
  SendTargetRequest(kGrowthQuery, {energy});
  // Red marks an amount above the house's energy; an equal amount stays white.
  m_pEdit->m_dwTextColor = HouseEnergy() < energy ? kRed : kWhite;
}

void CPowerUpgradeWnd::OnOk() {
  TRACE_SCOPE("CPowerUpgradeWnd::OnOk");
  if (m_pEdit != nullptr) SendTargetRequest(kPowerUpgrade, {static_cast<DWORD>(std::max(m_pEdit->GetValue(), 0))});
  // Drops the prediction, which belonged to the amount just sent.
  m_nPredicted = -1;
  RootWndMsg(kId, 0, 0);
}

bool CPowerUpgradeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPowerUpgradeWnd::Msg");
  // Other messages under this id, such as opening and closing, fall through to the base class.
  if (code == kId && static_cast<int>(first) == kUpgradeRefresh) {
    m_nPredicted = static_cast<int>(second);
    return true;
  }
  if (second == CtrlParam(m_pEdit) &&
      (code == kNtEditEnter || code == kNtEditEscape || code == kNtEditKillFocus || code == kNtEditChanged)) {
    // Enter, escape and loss of focus also ask for the prediction again, but only a real change of
    // the text ends the input tip.
    if (code == kNtEditChanged) m_bTyped = true;
    OnNumChange();
    return true;
  }
  if (IsClick(code, second, m_pOk)) {
    OnOk();
    return true;
  }
  return CFurnitureUpgradeWnd::Msg(code, first, second);
}

// ---- Attribute change ----

void CFurEleChangeWnd::OnCreate() {
  TRACE_SCOPE("CFurEleChangeWnd::OnCreate");
  SetAutoTitle("改变家具属性");
  SetTitlePos(132, 13);
  m_pHint = kHint;
  CFurnitureUpgradeWnd::OnCreate();
  // The pointers are taken by reference so that the helper fills the members. The arrow touches
  // the right edge of the 16-pixel field: a field at 150 has its arrow at 166.
  auto makeChoice = [this](int x, CChoiceEdit*& edit, CCtrlButtonS*& arrow) {
    edit = new CChoiceEdit;
    AddControl(edit, -1);
    edit->Create(this, 0, -1, kGreen, 0, x, 74, 16, 14);
    // The text has to come from the list, because ElementOf recognises exact element names and
    // nothing else.
    edit->m_bTypingAllowed = 0;
    arrow = CCtrlButtonS::AddTo(this, x + 16, 74, kArrowSkin);
  };
  makeChoice(150, m_pFromEdit, m_pFromArrow);
  makeChoice(220, m_pToEdit, m_pToArrow);
  m_pOk = CCtrlButtonS::AddTo(this, 170, 164, kOkSkin);
}

void CFurEleChangeWnd::PopFromEleSel() {
  TRACE_SCOPE("CFurEleChangeWnd::PopFromEleSel");
  const CGoodRecord* good = g_FurUpgradeState.GetTarget();
  if (good == nullptr) return;
  // The list holds one entry per level, so an element at level 3 appears three times. Without
  // feng-shui no list opens.
  const std::vector<std::string> units = FengShuiUnits(*good);
  if (units.empty()) return;
  // Both fields fill the same choice list, so entries left from the other field must go first.
  CEditPoper::ClearChoice();
  for (const std::string& unit : units) CEditPoper::PushChoice(unit.c_str());
  // The last argument names the field the list belongs to; Msg later tells the two fields apart by
  // the same value.
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pFromEdit));
}

void CFurEleChangeWnd::PopToEleSel() {
  TRACE_SCOPE("CFurEleChangeWnd::PopToEleSel");
  CEditPoper::ClearChoice();
  // Unlike the first list, this one offers the five elements once each, whatever the target has.
  for (int element = 0; element < kElementCount; ++element) CEditPoper::PushChoice(GetElementName(element));
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pToEdit));
}

void CFurEleChangeWnd::Choose(CChoiceEdit* edit) {
  if (edit == m_pFromEdit) {
    // The flag steers the tips in Draw, while the index, 1 to 5 or 0 for no match, decides whether
    // requests may be sent.
    m_bFromChosen = true;
    m_nFrom = ElementOf(edit->GetText());
  } else {
    m_bToChosen = true;
    m_nTo = ElementOf(edit->GetText());
  }
  QueryCost();
}

void CFurEleChangeWnd::QueryCost() {
  TRACE_SCOPE("CFurEleChangeWnd::QueryCost");
  // The cost query carries the target's id alone. It waits for both choices and is sent again
  // whenever one of them changes.
  if (m_nFrom != 0 && m_nTo != 0) SendTargetRequest(kCostQuery, {});
}

void CFurEleChangeWnd::OnOk() {
  TRACE_SCOPE("CFurEleChangeWnd::OnOk");
  // An index of 0 means no valid choice. The alert leaves the window open so that the player can
  // still choose.
  if (m_nFrom == 0) {
    g_MsgBoxMgr.PopSimpleAlert("请选择好你想改变的属性", 0, 0, nullptr, false);
    return;
  }
  if (m_nTo == 0) {
    g_MsgBoxMgr.PopSimpleAlert("请选择好改变成的属性", 0, 0, nullptr, false);
    return;
  }
  // Changing the first element into the third sends the id, then 1, then 3; swapping the two
  // values would reverse the change.
  SendTargetRequest(kElementChange, {static_cast<DWORD>(m_nFrom), static_cast<DWORD>(m_nTo)});
  RootWndMsg(kId, 0, 0);
}

void CFurEleChangeWnd::Draw() {
  TRACE_SCOPE("CFurEleChangeWnd::Draw");
  CFurnitureUpgradeWnd::Draw();
  // The tips lead through the choices in order: the source field first, then the new element, then
  // no tip.
  CChoiceEdit* edit = !m_bFromChosen ? m_pFromEdit : !m_bToChosen ? m_pToEdit : nullptr;
  if (edit == nullptr) return;
  DrawArrowTips(!m_bFromChosen ? "请选择家具的一个属性" : "请选择你要改变的属性", 0, edit->m_nScreenX + edit->m_nWidth / 2,
                edit->m_nScreenY - 16);
}

void CFurEleChangeWnd::OnDraw() {
  TRACE_SCOPE("CFurEleChangeWnd::OnDraw");
  CFurnitureUpgradeWnd::OnDraw();
  // A cost of -1 means no answer has come yet. Past this test the value is not negative, so the
  // cast to DWORD in the comparison keeps it.
  if (m_nCost >= 0)
    DrawString(150, 141, Fmt("%d", m_nCost).c_str(),
               HouseEnergy() < static_cast<DWORD>(m_nCost) ? kRed : kWhite, 0, 0, 0, 0);
}

bool CFurEleChangeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFurEleChangeWnd::Msg");
  if (code == kId && static_cast<int>(first) == kUpgradeRefresh) {
    m_nCost = static_cast<int>(second);
    return true;
  }
  // The list opens from the arrow or from the field's own request to be filled, and both must
  // build it afresh.
  if (IsClick(code, second, m_pFromArrow) || (code == kNtChoiceFill && second == CtrlParam(m_pFromEdit))) {
    PopFromEleSel();
    return true;
  }
  if (IsClick(code, second, m_pToArrow) || (code == kNtChoiceFill && second == CtrlParam(m_pToEdit))) {
    PopToEleSel();
    return true;
  }
  if (code == kNtChoiceTaken && (second == CtrlParam(m_pFromEdit) || second == CtrlParam(m_pToEdit))) {
    Choose(second == CtrlParam(m_pFromEdit) ? m_pFromEdit : m_pToEdit);
    return true;
  }
  if (IsClick(code, second, m_pOk)) {
    OnOk();
    return true;
  }
  return CFurnitureUpgradeWnd::Msg(code, first, second);
}

// ---- The mouse's menu ----

bool CFurUpgradeMainWnd::IsTargetSlotFree() {
  const CGoodRecord* target = g_FurUpgradeState.GetTarget();
  // SetTarget(nullptr) leaves an emptied record behind, so a null test alone would report the slot
  // as taken after the first use.
  return feature::IsAutoWndOpen(kId) && (target == nullptr || target->IsEmpty());
}

void CFurUpgradeMainWnd::OnCreate() {
  TRACE_SCOPE("CFurUpgradeMainWnd::OnCreate");
  // The base would draw both texts at its fixed places; OnDraw here puts them under the icon
  // instead.
  m_bDrawFengShui = false;
  m_bDrawGrowth = false;
  CFurnitureUpgradeWnd::OnCreate();
  // Has to follow the base call, which sets the close button at (267, 4).
  SetCloseButton(410, 20, 1);
  m_pNext = CCtrlButtonS::AddTo(this, 390, 200, kNextSkin);
  m_pPrev = CCtrlButtonS::AddTo(this, 270, 200, kPrevSkin);
  if (m_pIcon != nullptr) m_pIcon->Move(124, 182);
}

void CFurUpgradeMainWnd::OnDraw() {
  TRACE_SCOPE("CFurUpgradeMainWnd::OnDraw");
  CFurnitureUpgradeWnd::OnDraw();
  DrawTextureByNum(kTextOrigin.x - 10, kTextOrigin.y - 10, 7393, tk::kInterfacePackage, kWhite);
  if (m_pIcon == nullptr) return;
  // The target's panel is laid out from the icon, so moving the icon in OnCreate moves it as a
  // whole: at (124, 182) the labels start at x 72, on y 232 and 246.
  const int x = m_pIcon->m_nX;
  const int y = m_pIcon->m_nY;
  DrawTextureByNum(x - 60, y - 10, 7395, tk::kInterfacePackage, kWhite);
  DrawTextureByNum(x - 3, y - 3, 7398, tk::kInterfacePackage, kWhite);
  // The labels stay visible with an empty slot; the values need a target.
  const bool hasGood = BuildTexts();
  DrawString(x - 52, y + 50, "当前风水属性：", kBlack, 0, 0, 0, 0);
  DrawString(x - 52, y + 64, "当前成长度：", kBlack, 0, 0, 0, 0);
  if (!hasGood) return;
  DrawStringAlign(x + 70 - 40, y + 50, 80, m_fengShui.c_str(), 1, kBlack, 0, 0, 0, 0);
  DrawStringAlign(x + 70 - 40, y + 64, 80, m_growth.c_str(), 1, kBlack, 0, 0, 0, 0);
}

void CFurUpgradeMainWnd::Draw() {
  TRACE_SCOPE("CFurUpgradeMainWnd::Draw");
  const CExchangeMenu& menu = TalkRecord();
  npcwnd::ShowPageButtons(m_pNext, m_pPrev, m_nFirstRow, kRowsPerPage);
  CFurnitureUpgradeWnd::Draw();
  // OnLeftButtonUp tests the same display mode. The two must agree, or clicks would be matched
  // against areas of rows that are not on show.
  if (menu.m_nDisplayMode == 0) DrawRows();
}

void CFurUpgradeMainWnd::DrawRows() {
  const CExchangeMenu& menu = TalkRecord();
  // The click areas are rebuilt with the rows, so they match the page drawn last.
  m_hits.clear();
  npcwnd::RowPointer pointer;
  pointer.held = m_bLButtonHeld != 0;
  pointer.pressX = m_press.x;
  pointer.pressY = m_press.y;
  const int rows = static_cast<int>(menu.m_textRows.size());
  // The row number stays absolute for the command lookup, while its height counts from the top of
  // the page: with first row 6, row 8 is drawn two lines down.
  for (int row = m_nFirstRow; row < rows && row - m_nFirstRow < kRowsPerPage; ++row)
    npcwnd::DrawRow(*this, menu.m_textRows[static_cast<std::size_t>(row)], row, kTextOrigin.x,
                    kTextOrigin.y + npcwnd::kLineHeight * (row - m_nFirstRow), 0, pointer, m_hits);
}

bool CFurUpgradeMainWnd::OnLeftButtonDown(int x, int y) {
  // Remembered for DrawRows, which hands the press point and the held state to the row drawing.
  m_press = POINT{x, y};
  return CFurnitureUpgradeWnd::OnLeftButtonDown(x, y);
}

bool CFurUpgradeMainWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CFurUpgradeMainWnd::OnLeftButtonUp");
  const CExchangeMenu& menu = TalkRecord();
  if (menu.m_nDisplayMode != 0) return CFurnitureUpgradeWnd::OnLeftButtonUp(x, y);
  m_bLButtonHeld = 0;
  // The areas come from the last DrawRows, and a hit's row and column lead to the command in the
  // menu. A click beside the links goes to the base class.
  const npcwnd::HitArea* hit = npcwnd::HitAt(m_hits, x, y);
  if (hit == nullptr) return CFurnitureUpgradeWnd::OnLeftButtonUp(x, y);
  PlayInterfaceSound(kLinkSound);
  const std::string& command = menu.GetTalkMenuCmd(hit->row, hit->column);
  // A command of 1024 bytes or more is not sent and the click is reported as unhandled; an empty
  // one sends nothing but counts as handled.
  if (command.size() >= kLongestCommand) return false;
  if (!command.empty()) npcwnd::SendToNpc(command);
  return true;
}

bool CFurUpgradeMainWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFurUpgradeMainWnd::Msg");
  if (code == kId && static_cast<int>(first) == kUpgradeRefresh) {
    // New menu content starts at its first page, as the old offset may lie beyond its rows.
    m_nFirstRow = 0;
    return true;
  }
  if (IsClick(code, second, m_pNext)) {
    m_nFirstRow += kRowsPerPage;
    return true;
  }
  if (IsClick(code, second, m_pPrev)) {
    // The limit matters because the row is cast to an unsigned index in DrawRows, where a negative
    // one would become huge.
    m_nFirstRow = std::max(m_nFirstRow - kRowsPerPage, 0);
    return true;
  }
  return CFurnitureUpgradeWnd::Msg(code, first, second);
}

void CFurUpgradeMainWnd::DoBeforeClose() {
  TRACE_SCOPE("CFurUpgradeMainWnd::DoBeforeClose");
  // Frees the slot for IsTargetSlotFree, so that the next menu starts without the former piece.
  g_FurUpgradeState.SetTarget(nullptr);
  for (const int id : kServiceWnds) PushFrameMsg(id, 0, 0, nullptr);
}

// ---- The result ----

CFurUpgradeResultWnd::CFurUpgradeResultWnd() : m_dwOpened(GetTickCount()) {}

// Resets the mode, so OpenResult does nothing until SetResult is called again. The gain keeps its
// value.
CFurUpgradeResultWnd::~CFurUpgradeResultWnd() { g_FurUpgradeState.ClearResult(); }

void CFurUpgradeResultWnd::OnCreate() {
  TRACE_SCOPE("CFurUpgradeResultWnd::OnCreate");
  m_bDrawFengShui = false;
  CFurnitureUpgradeWnd::OnCreate();
  if (m_pCloseButton != nullptr) {
    // This window has no visible close button: it ends by itself after its life time, or on a
    // right click.
    m_pCloseButton->SetShow(false);
    m_pCloseButton->SetEnable(false);
  }
  if (m_pIcon != nullptr) m_pIcon->Move(220, 207);
}

int CFurUpgradeResultWnd::ShownGrowthNow() const {
  const CGoodRecord* good = g_FurUpgradeState.GetTarget();
  if (good == nullptr || good->Wire().id == 0) return -1;
  const int growth = good->IsGoods() ? good->Wire().growth : 0;
  // The growth word and the gain are in hundredths of a percent, and the climb is timed from the
  // window's construction.
  return ShownGrowth(growth, g_FurUpgradeState.GetGain(), static_cast<int>(GetTickCount() - m_dwOpened));
}

void CFurUpgradeResultWnd::OnDraw() {
  TRACE_SCOPE("CFurUpgradeResultWnd::OnDraw");
  const int t = static_cast<int>(GetTickCount() - m_dwOpened);
  // The timeline is checked at each draw: full strength up to 4000 ms, fading up to 5000 ms, then
  // the window asks to be closed and draws nothing more.
  if (t > kLifeMs) {
    PushFrameMsg(kId, 0, 0, nullptr);
    return;
  }
  const bool fading = t > kFadeMs;
  // The last second maps to the alpha: 500 ms before the end gives 127, and the end itself gives
  // 0. The test above keeps the difference from going negative.
  m_byAlpha = fading ? static_cast<BYTE>((kLifeMs - t) * 0.001 * 255) : 0xFF;
  // The icon does not take part in the fade; it disappears when the fade begins.
  if (m_pIcon != nullptr) m_pIcon->SetShow(!fading);
  // The alpha goes into the top byte, over white for the pictures and over black for the texts.
  const DWORD colour = (static_cast<DWORD>(m_byAlpha) << 24) | 0x00FFFFFF;
  const DWORD black = static_cast<DWORD>(m_byAlpha) << 24;
  DrawTextureByNum(120, 0, kMousePicture, tk::kInterfacePackage, colour);
  const bool doubled = m_param == CFurUpgradeState::kDoubledResult;
  ITexture* badge = doubled ? tk::GetTex(tk::kInterfacePackage, kDoubledPicture) : nullptr;
  // The texture is needed for its size, to centre the badge; while there is none, the badge is
  // left out of this frame.
  if (badge != nullptr)
    DrawTextureByNum((m_nWidth - badge->GetImageWidth()) / 2, (m_nHeight - badge->GetImageHeight()) / 2, kDoubledPicture,
                     tk::kInterfacePackage, colour);
  const char* text = doubled ? "谢谢你陪我玩得这么开心，作为感谢，这次我就给你双倍的成长度吧！"
                             : "哼哼哈嘻……\n我使用小铁锯！\n哼哼哈嘻……\n我使用小钢锯！";
  // Takes screen coordinates, hence the added window position, unlike the window-relative calls
  // around it. The last argument grows by one every 128 ms.
  DrawHouseText(m_nScreenX + 180, m_nScreenY + 28, text, black, 118, 64, t / 128);
  const int shown = ShownGrowthNow();
  // -1 stands for no target, so the growth line is left out.
  if (shown >= 0) DrawString(195, 276, Fmt("成长度 %3.2f%%", shown * 0.01).c_str(), black, 0, 0, 0, 0);
}

bool CFurUpgradeResultWnd::OnRightButtonUp(int x, int y) {
  RootWndMsg(kId, 0, 0);
  return CFurnitureUpgradeWnd::OnRightButtonUp(x, y);
}

bool CFurUpgradeResultWnd::Msg(int code, WPARAM first, LPARAM second) {
  // The refresh is swallowed because the shown growth is worked out anew at each draw.
  if (code == kId && static_cast<int>(first) == kUpgradeRefresh) return true;
  return CFurnitureUpgradeWnd::Msg(code, first, second);
}
