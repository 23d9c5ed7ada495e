/*
 * Runs strengthening as a small state machine that drawing steps forward. A click, or a target
 * level sent by the settings window as command 134, checks the selected piece and the means of
 * payment, swaps the pressed button for a stop button and starts a countdown. OnDraw lowers the
 * countdown, and at zero the request goes out. Commands 135 and 136 bring the outcome, which in
 * automatic mode starts the next countdown or ends the run. Kind, page and cell together name a
 * piece by its place in four lists that command 133 refills, so pointers to pieces are fetched
 * anew rather than kept.
 */
#include "restaurant/KitchenwareStrengthenWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/ModalCtrlList.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CKitchenwareStrengthenWnd, CRestaurantContainer)

namespace {

constexpr int kStrengthenSkin = 8519;
constexpr int kSmallSkin = 8521;
constexpr int kStopButton = 992;
constexpr int kStrengthenSub = 59;
constexpr int kSuccessEffect = 3860;
constexpr int kStonePicture = 2280;
constexpr int kShopNotice = 109;
constexpr int kShopTabNotice = 139;
constexpr int kKitchenwareTab = 2;
constexpr int kCellColumns = 5;
constexpr int kCell = 50;
constexpr POINT kSelectedSlot{70, 108};
constexpr POINT kStoneSlot{217, 109};
constexpr POINT kStrengthenPos{43, 296};
constexpr POINT kAutoPos{197, 296};
constexpr int kCaptionGap = 3;
constexpr const char* kHelpText =
    "1.强化可以提高厨具的基本属性。\n\n2.强化有一定概率失败，如果升级失败，强化等级直接回到0。\n\n3.在厨具强化过程中使用神秘石可以不消耗资金，并起到保护作用：厨具强化等级不高于5级时，强化失败等级不变；强化等级高于5级时，强化失败等级仅减1。\n4.厨师穿戴+7以上的厨具可以提高升级效率，穿戴一套+11、+13、+15的厨具可以获得特殊光效。";

// Window-relative corner of a cell, counted row by row. Cell 7 is column 2 of row 1, so it lies at
// 349 + 120 = 469 and 70 + 57 = 127; a full page of 20 cells fills four rows.
POINT CellPos(int cell) { return POINT{349 + 60 * (cell % kCellColumns), 70 + 57 * (cell / kCellColumns)}; }

// The right and bottom edges are exclusive. Cells are 50 wide but stand 60 and 57 apart, so a
// point in the gap belongs to no cell and no point belongs to two.
bool InCell(int x, int y, POINT at) { return x >= at.x && x < at.x + kCell && y >= at.y && y < at.y + kCell; }

int LevelOf(const CGoodRecord& good) { return CRestaurantEmloyeeEquipMgr::GetStrengthenLevel(good); }

// Slot positions are relative to the window while the toolkit draws in screen coordinates, hence
// the added origin. The frame lies 2 pixels outside the 50-pixel cell.
void DrawOutline(CControl& control, POINT at, DWORD colour) {
  tk::DrawRect(colour, control.m_nScreenX + at.x - 2, control.m_nScreenY + at.y - 2, control.m_nScreenX + at.x + 52,
               control.m_nScreenY + at.y + 52, 1);
}

}  // namespace

// ---- The automatic settings and the help ------------------------------------------------------

void CKitchenwareAutoStrengthenWnd::OnCreate() {
  TRACE_SCOPE("CKitchenwareAutoStrengthenWnd::OnCreate");
  SetPageSkin(kSmallSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 34, 4, 1);
  m_pChoice = new CChoiceEdit();
  AddControl(m_pChoice, -1);
  m_pChoice->Create(this, 1, -1, -1, kChoiceStyle, 150, 120, 150, 16);
  // Level 1 is preset, so pressing OK without opening the list sends a target of 1.
  m_pChoice->SetText("1");
  AddButton(150 + 150 - 15, 120 + 4, &m_pDrop, kDropButton, true, true, nullptr);
  AddButton(95, 185, &m_pOk, 4, true, true, nullptr);
  AddButton(261, 185, &m_pCancel, 5, true, true, nullptr);
}

void CKitchenwareAutoStrengthenWnd::OnDraw() {
  DrawString(175, 14, "自动强化设置", kWhite, 0, 0, 0, 1);
  DrawString(67, 74, "请选择您对厨具的期望等级,厨具升至该级别后终止强化。", kWhite, 0, 0, 0, 1);
  DrawTextureByNum(146, 120, 8088, kInterface, kWhite);
}

bool CKitchenwareAutoStrengthenWnd::Msg(int code, WPARAM first, LPARAM second) {
  CControl* sender = ParamCtrl(second);
  // The sender is tested for null because the button pointer is null until OnCreate has run, and
  // two nulls would compare equal. The list is cleared before levels 1 to 15 are pushed, so that
  // opening it again does not add them twice.
  if ((code == kNtClicked && sender != nullptr && sender == m_pDrop) || (code == kNtChoiceFill && sender == m_pChoice)) {
    CEditPoper::ClearChoice();
    for (int level = 1; level <= kMaxLevel; ++level) CEditPoper::PushChoice(Fmt("%d", level).c_str());
    OpenChoices(m_pChoice);
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pOk) {
    const char* text = m_pChoice->GetText();
    // An empty field closes the window without starting anything. The parent is told before the
    // close, because its OnCloseChildControl removes this window, and no member may be used after
    // that.
    if (text != nullptr && text[0] != '\0' && m_pParent != nullptr)
      m_pParent->Msg(kRestaurantWndCmd, 134, static_cast<LPARAM>(std::atoi(text)));
    OnCloseButton();
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pCancel) return OnCloseButton(), true;
  return CRestaurantContainer::Msg(code, first, second);
}

void CKitchenwareStrengthenHelpWnd::OnCreate() {
  SetPageSkin(kSmallSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 4, 1);
}

void CKitchenwareStrengthenHelpWnd::OnDraw() {
  DrawString(175, 14, "强化说明", kWhite, 0, 0, 0, 1);
  DrawWrapped(*this, 26, 68, 400, kHelpText, kWhite, 7);
}

// ---- CKitchenwareStrengthenWnd ------------------------------------------------------------------

CKitchenwareStrengthenWnd::~CKitchenwareStrengthenWnd() {
  // The modal list is shared by the interface, so it is reset only when this window has put its
  // stop button there. An idle window leaves it alone, as it may then serve another window.
  if (m_nMode != kIdle) ResetModalCtrls(false);
}

const std::vector<CGoodRecord>& CKitchenwareStrengthenWnd::List() const { return m_lists[static_cast<std::size_t>(m_nKind)]; }

// Rounds up, but an empty list still counts as one page so that the label reads 1/1: 0 and 20
// pieces give 1, 21 give 2.
int CKitchenwareStrengthenWnd::GetPageCount() const {
  const int n = static_cast<int>(List().size());
  return n / kCellsPerPage + (n % kCellsPerPage != 0 || n == 0 ? 1 : 0);
}

// The clamp covers a page past the end of a list that has shrunk. With 25 pieces page 2 holds 5,
// and page 3 would give -15, which becomes 0.
int CKitchenwareStrengthenWnd::ItemsOnPage() const {
  const int n = static_cast<int>(List().size()) - (m_nPage - 1) * kCellsPerPage;
  return std::clamp(n, 0, kCellsPerPage);
}

// The selected cell is relative to the page: cell 3 of page 2 is index 23. Null means that nothing
// is selected or that the place lies past the end of the list. The pointer goes into the list and
// must not be held across RefreshLists.
const CGoodRecord* CKitchenwareStrengthenWnd::Selected() const {
  if (m_nSelected < 0) return nullptr;
  const std::size_t index = static_cast<std::size_t>((m_nPage - 1) * kCellsPerPage + m_nSelected);
  return index < List().size() ? &List()[index] : nullptr;
}

int CKitchenwareStrengthenWnd::SuccessChance(const CGoodRecord& good) {
  const CStrengthenLevel* next = g_XmlRestaurantMgr.GetStrengthenLevel(LevelOf(good) + 1);
  if (next == nullptr) return -1;
  // The table's chance for the next level loses one point for every ten full levels the piece
  // requires beyond the first. With a chance of 80 and a required level of 35, 34 / 10 is 3 and
  // the result is 77.
  return next->m_sucProb - (CRestaurantEmloyeeEquipMgr::GetNeedLevel(good) - 1) / 10;
}

void CKitchenwareStrengthenWnd::OnCreate() {
  TRACE_SCOPE("CKitchenwareStrengthenWnd::OnCreate");
  SetPageSkin(kStrengthenSkin, 0);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 34, 4, 1);
  m_pKinds = new CCtrlRadioGroup();
  AddControl(m_pKinds, -1);
  m_pKinds->Create(this, 350, 41, 983, 4, 0, 76, false);
  m_pTitle = new CCtrlRadioGroup();
  AddControl(m_pTitle, -1);
  m_pTitle->Create(this, 22, 41, 987, 1, 0, 0, false);
  AddButton(254, 41, &m_pHelp, 993, true, true, nullptr);
  AddButton(184, 41, &m_pShop, 997, true, true, nullptr);
  AddButton(kStrengthenPos.x, kStrengthenPos.y, &m_pStrengthen, 990, true, true, nullptr);
  AddButton(kAutoPos.x, kAutoPos.y, &m_pAuto, 991, true, true, nullptr);
  AddButton(398, 308, &m_pPrev, 927, true, true, nullptr);
  AddButton(540, 308, &m_pNext, 928, true, true, nullptr);
  m_pStoneBox = new CCtrlButtonS();
  AddControl(m_pStoneBox, -1);
  m_pStoneBox->Create(this, 197, 174, 506, 2);
  m_pStoneBox->SetText("使用神秘石");
  // The caption stands beside the box, not over it.
  m_pStoneBox->PlaceCaptionAt(m_pStoneBox->m_nWidth + kCaptionGap);
  m_pStoneBox->SetState(1);
  // The lists are still empty here, so this disables both page buttons.
  UpdatePaging();
  m_stone = RestaurantItemRecord("神秘石", kStonePicture, kShapeStone, 0);
  // The lists are filled at once from what the equipment manager already holds, so the window need
  // not wait for an answer; command 133 fills them again later.
  RestaurantRequest(57, 0, 0, 0);
  RefreshLists();
}

// Kind i is the manager's page kFirstKitchenwarePage + i. Refilling invalidates pointers from
// Selected, while page and cell stay as they were; UpdatePaging then corrects a cell that no
// longer exists.
void CKitchenwareStrengthenWnd::RefreshLists() {
  for (int i = 0; i < 4; ++i)
    g_RestaurantEmloyeeEquipMgr.GetChujuByType(CRestaurantEmloyeeEquipMgr::kFirstKitchenwarePage + i, m_lists[static_cast<std::size_t>(i)]);
  UpdatePaging();
}

void CKitchenwareStrengthenWnd::UpdatePaging() {
  if (m_pPrev != nullptr) m_pPrev->SetEnable(m_nPage > 1);
  // There is a next page only if pieces remain beyond this one: on page 1, 20 pieces leave the
  // button disabled and 21 enable it.
  if (m_pNext != nullptr) m_pNext->SetEnable(m_nPage * kCellsPerPage < static_cast<int>(List().size()));
  // A cell beyond a shortened page falls back to the first. The value -1 is left alone, because
  // DrawItems treats it as a request to choose the first piece itself.
  if (m_nSelected > 0 && m_nSelected >= ItemsOnPage()) {
    m_nSelected = 0;
    if (m_pStoneBox != nullptr) m_pStoneBox->SetState(1);
  }
}

void CKitchenwareStrengthenWnd::SetKind(int kind) {
  // The kind indexes an array of four lists, so a value outside 0 to 3, such as a radio group with
  // no choice, is dropped before it is stored.
  if (kind < 0 || kind >= 4) return;
  m_nKind = kind;
  m_nPage = 1;
  m_nHover = m_nSelected = -1;
  UpdatePaging();
}

// Only the lower bound is kept here; the upper one rests on UpdatePaging disabling the next
// button. The cell number carries over, so with 25 pieces cell 3 stays selected on page 2, while
// cell 7 falls back to 0.
void CKitchenwareStrengthenWnd::TurnPage(int step) {
  m_nPage = std::max(1, m_nPage + step);
  UpdatePaging();
}

void CKitchenwareStrengthenWnd::SelectCell(int cell) {
  // Choosing the selected cell again returns early, which keeps the player's setting of the stone
  // box; a new cell puts the box back to its starting state.
  if (cell < 0 || cell >= ItemsOnPage() || cell == m_nSelected) return;
  m_nSelected = cell;
  m_pStoneBox->SetState(1);
}

// Tests the one means of payment that the stone box selects: funds at least equal to the fee, or a
// stone in the bag. It runs before a countdown starts and takes nothing away itself. Without a
// selected piece it fails silently, otherwise a tip tells what is short.
bool CKitchenwareStrengthenWnd::CheckCanStrengthen() {
  const CGoodRecord* good = Selected();
  if (good == nullptr) return false;
  if (!m_pStoneBox->IsStateSet()) {
    if (OwnRestaurant().GetInfo().funds < static_cast<DWORD>(CRestaurantEmloyeeEquipMgr::GetStrengthenFee(*good))) {
      CRestaurantData::ShowTip("资金不够了!");
      return false;
    }
    return true;
  }
  if (FindBagItem(kShapeStone) != nullptr) return true;
  CRestaurantData::ShowTip("神秘石不够了!");
  return false;
}

// The pressed button is hidden rather than removed, so that EndStop can show it again in the same
// place. The stop button has to exist before it can enter the modal list, which is emptied first
// so that it holds nothing else.
void CKitchenwareStrengthenWnd::StartStop(CCtrlButtonS* replaced, int x, int y) {
  if (replaced != nullptr) replaced->SetShow(false);
  AddButton(x, y, &m_pStop, kStopButton, true, true, nullptr);
  ResetModalCtrls(true);
  AddModalCtrl(m_pStop);
}

void CKitchenwareStrengthenWnd::EndStop(CCtrlButtonS* restored) {
  // The modal list is emptied before the stop button is removed, so it does not keep a pointer to
  // a removed control. Clearing both countdowns means that a stop before zero sends no request.
  ResetModalCtrls(false);
  RemoveControlVar(m_pStop);
  if (restored != nullptr) restored->SetShow(true);
  m_nCountdown = m_nAutoCountdown = 0;
  m_nMode = kIdle;
}

void CKitchenwareStrengthenWnd::OnStrengthen() {
  TRACE_SCOPE("CKitchenwareStrengthenWnd::OnStrengthen");
  // The idle test keeps a second run from starting over the first, which would replace the stop
  // button pointer and both lose the old button and mix the two modes.
  if (m_nMode != kIdle || !CheckCanStrengthen()) return;
  StartStop(m_pStrengthen, kStrengthenPos.x, kStrengthenPos.y);
  m_nCountdown = kCountdown;
  m_nMode = kSingle;
}

void CKitchenwareStrengthenWnd::StopSingle() { EndStop(m_pStrengthen); }
void CKitchenwareStrengthenWnd::StopAuto() { EndStop(m_pAuto); }

void CKitchenwareStrengthenWnd::OnAutoTarget(int level) {
  TRACE_SCOPE("CKitchenwareStrengthenWnd::OnAutoTarget");
  m_nTarget = level;
  const CGoodRecord* good = Selected();
  // A target of 7 is refused for a piece at +7 or above. With no piece selected this test is
  // passed over, and CheckCanStrengthen ends the attempt below.
  if (good != nullptr && LevelOf(*good) >= level) {
    CRestaurantData::ShowTip("已经达到要求,不需要强化");
    return;
  }
  if (m_nMode != kIdle || !CheckCanStrengthen()) return;
  StartStop(m_pAuto, kAutoPos.x, kAutoPos.y);
  m_nMode = kAuto;
  m_nAutoCountdown = kCountdown;
}

void CKitchenwareStrengthenWnd::SendStrengthen() {
  const CGoodRecord* good = Selected();
  if (good == nullptr) return;
  // Piece and stone are looked up at the moment of sending, since the bag and lists may have
  // changed during the countdown. A stone id of 0 tells that funds pay.
  const CGoodRecord* stone = m_pStoneBox->IsStateSet() ? FindBagItem(kShapeStone) : nullptr;
  const DWORD ids[2] = {good->Wire().id, stone != nullptr ? stone->Wire().id : 0};
  // The payload is the two ids as 8 raw bytes. Its length is given explicitly because ids can
  // contain zero bytes, which would end a text early.
  RestaurantRequest(kStrengthenSub, 0, 0, 0, std::string_view(reinterpret_cast<const char*>(ids), sizeof ids));
}

void CKitchenwareStrengthenWnd::OnResult(bool success, int level) {
  TRACE_SCOPE("CKitchenwareStrengthenWnd::OnResult");
  if (success) {
    m_anim.Clear();
    m_anim.AddFrame(kSuccessEffect);
  }
  // The level comes from the message, so the decision does not depend on the lists having been
  // refilled. With a target of 7, a result of 5 starts another 150 frames, also after a failure,
  // and 7 ends the run. Funds or stones are checked again before each new round. In single mode
  // the run is already over by now.
  if (m_nMode == kAuto) {
    if (level >= m_nTarget) {
      CRestaurantData::ShowTip("恭喜，该厨具已强化至您期望的等级!");
      StopAuto();
    } else if (CheckCanStrengthen()) {
      m_nAutoCountdown = kCountdown;
    } else {
      StopAuto();
    }
  }
  RefreshPointerHover();
}

// Called from OnDraw, so time is counted in drawn frames. The bar shows the share already elapsed:
// 0 at 150 left, 0.5 at 75. The cast comes before the division, which in integers would give 0
// throughout.
void CKitchenwareStrengthenWnd::StepCountdowns() {
  if (m_nMode == kSingle && m_nCountdown > 0) {
    DrawProgressBar(16, 327, 300, 11, static_cast<float>(kCountdown - m_nCountdown) / kCountdown);
    if (--m_nCountdown == 0) {
      SendStrengthen();
      StopSingle();
    }
  } else if (m_nMode == kAuto && m_nAutoCountdown > 0) {
    DrawProgressBar(16, 327, 300, 11, static_cast<float>(kCountdown - m_nAutoCountdown) / kCountdown);
    // Unlike a single run, the automatic one stays in its mode with the countdown at 0. Neither
    // branch then acts, the stop button remains, and OnResult decides how to go on.
    if (--m_nAutoCountdown == 0) SendStrengthen();
  }
}

void CKitchenwareStrengthenWnd::DrawItems() {
  const int onPage = ItemsOnPage();
  // The first piece is selected here, after the first filling of a list or a change of kind. As
  // OnDraw calls this before DrawSelected, the grid and the slot agree within the same frame.
  if (m_nSelected < 0 && onPage > 0) {
    m_nSelected = 0;
    m_pStoneBox->SetState(1);
  }
  if (m_nSelected >= 0) DrawOutline(*this, CellPos(m_nSelected), kRed);
  if (m_nHover >= 0) DrawOutline(*this, CellPos(m_nHover), kYellow);
  for (int cell = 0; cell < onPage; ++cell) {
    const CGoodRecord& good = List()[static_cast<std::size_t>((m_nPage - 1) * kCellsPerPage + cell)];
    const POINT at = CellPos(cell);
    tk::FillRect(CRestaurantEmloyeeEquipMgr::GetGradeColor(&good), m_nScreenX + at.x + 3, m_nScreenY + at.y + 3,
                 m_nScreenX + at.x + 46, m_nScreenY + at.y + 46);
    DrawTextureByNum(at.x + 5, at.y + 5, good.Wire().Looks, kGoodsPackage, kWhite);
    if (LevelOf(good) != 0) DrawString(at.x + 30, at.y + 35, Fmt("+%d", LevelOf(good)).c_str(), kGreen, 0, 0, 0, 1);
  }
}

void CKitchenwareStrengthenWnd::DrawSelected() {
  const CGoodRecord* good = Selected();
  if (good == nullptr) return;
  const int level = LevelOf(*good);
  tk::FillRect(CRestaurantEmloyeeEquipMgr::GetGradeColor(good), m_nScreenX + kSelectedSlot.x + 3,
               m_nScreenY + kSelectedSlot.y + 3, m_nScreenX + kSelectedSlot.x + 46, m_nScreenY + kSelectedSlot.y + 46);
  DrawTextureByNum(kSelectedSlot.x + 5, kSelectedSlot.y + 5, good->Wire().Looks, kGoodsPackage, kWhite);
  DrawStringPair(39, 176, 111, WireText(good->Wire().name, sizeof good->Wire().name).c_str(), 1,
                 CRestaurantEmloyeeEquipMgr::GetGradeTextColor(good), Fmt("+%d", level).c_str(), kGreen, 0, 0, 0, 1);
  if (level != 0) DrawString(100, 143, Fmt("+%d", level).c_str(), kGreen, 0, 0, 0, 1);
  const int chance = SuccessChance(*good);
  // A negative chance marks a piece with no further level in the table, and its line stays blank.
  if (chance >= 0) DrawStringAlign(119, 212, 158, Fmt("%d%%", chance).c_str(), 1, kGreen, 0, 0, 0, 1);
  const std::string fee = m_pStoneBox->IsStateSet() ? std::string("使用神秘石不需要消耗资金")
                                                    : Fmt("%d", CRestaurantEmloyeeEquipMgr::GetStrengthenFee(*good));
  DrawStringAlign(119, 238, 158, fee.c_str(), 1, kWhite, 0, 0, 0, 1);
}

void CKitchenwareStrengthenWnd::OnDraw() {
  TRACE_SCOPE("CKitchenwareStrengthenWnd::OnDraw");
  DrawString(147, 14, "铁匠铺", kWhite, 0, 0, 0, 1);
  DrawString(455, 14, "我的厨具", kWhite, 0, 0, 0, 1);
  DrawString(47, 88, "放入需强化的厨具", kWhite, 0, 0, 0, 1);
  DrawString(222, 88, "神秘石", kWhite, 0, 0, 0, 1);
  DrawString(59, 212, "成功概率", kYellow, 0, 0, 0, 1);
  DrawString(59, 237, "强化费用", kYellow, 0, 0, 0, 1);
  DrawString(59, 262, "当前资金", kYellow, 0, 0, 0, 1);
  DrawItems();
  DrawSelected();
  const CGoodRecord& shown = ShownStone();
  DrawTextureByNum(222, 114, shown.Wire().Looks, kGoodsPackage, kWhite);
  DrawString(kStoneSlot.x, kStoneSlot.y, Fmt("%u", shown.Wire().count).c_str(), kYellow, 0, 0, 0, 1);
  ClaimItemTip(*this, RECT{kStoneSlot.x, kStoneSlot.y, kStoneSlot.x + kCell, kStoneSlot.y + kCell}, shown);
  DrawStringAlign(119, 264, 158, Fmt("%u", OwnRestaurant().GetInfo().funds).c_str(), 1, kGreen, 0, 0, 0, 1);
  DrawStringAlign(455, 311, 86, Fmt("%d/%d", m_nPage, GetPageCount()).c_str(), 1, kWhite, 0, 0, 0, 1);
  StepCountdowns();
  // Read after the items are drawn and the countdown stepped, so the buttons follow a selection
  // made in this very frame.
  const bool selected = Selected() != nullptr;
  if (m_pStrengthen != nullptr) m_pStrengthen->SetEnable(selected);
  if (m_pAuto != nullptr) m_pAuto->SetEnable(selected);
  m_anim.Draw(m_nScreenX - 30, m_nScreenY + 38);
}

// The reference may point into the bag, so it is used within one draw and not stored.
const CGoodRecord& CKitchenwareStrengthenWnd::ShownStone() const {
  const CGoodRecord* stone = FindBagItem(kShapeStone);
  return stone != nullptr ? *stone : m_stone;
}

bool CKitchenwareStrengthenWnd::OnMouseMove(int x, int y) {
  m_nHover = -1;
  for (int cell = 0; cell < ItemsOnPage(); ++cell) {
    if (InCell(x, y, CellPos(cell))) m_nHover = cell;
  }
  // The tip is shared, so it is emptied on every move and stays empty unless the pointer is over a
  // piece. The selected slot shows the current level and then the next one, 4 and 5 for a +4
  // piece; at 15 there is no next.
  g_MultiLineTip.Reset();
  const CGoodRecord* good = Selected();
  if (good != nullptr && InCell(x, y, kSelectedSlot)) {
    const int level = LevelOf(*good);
    CRestaurantEmloyeeEquipMgr::PopChuJuTips(good, level);
    if (level < kMaxLevel) {
      g_MultiLineTip.AddLine(1, " ");
      g_MultiLineTip.AddLine(4, "下一级");
      g_MultiLineTip.AddLine(1, " ");
      CRestaurantEmloyeeEquipMgr::PopChuJuTips(good, level + 1);
    }
  } else if (m_nHover >= 0) {
    const CGoodRecord& hovered = List()[static_cast<std::size_t>((m_nPage - 1) * kCellsPerPage + m_nHover)];
    CRestaurantEmloyeeEquipMgr::PopChuJuTips(&hovered, LevelOf(hovered));
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

bool CKitchenwareStrengthenWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHover = -1;
  return CRestaurantContainer::OnMouseOut(x, y, newHover);
}

bool CKitchenwareStrengthenWnd::OnLeftButtonUp(int x, int y) {
  // The click relies on the cell found by the last mouse move, not on its own coordinates, which
  // is why OnMouseOut must clear the hover.
  if (m_nHover >= 0 && m_nHover != m_nSelected) SelectCell(m_nHover);
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

bool CKitchenwareStrengthenWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CKitchenwareStrengthenWnd::Msg");
  CControl* sender = ParamCtrl(second);
  // The stop, settings and help pointers can be null, so a null sender must be kept out or it
  // would match one of them.
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pKinds) return SetKind(m_pKinds->m_nSelected), true;
    if (sender == m_pPrev) return TurnPage(-1), true;
    if (sender == m_pNext) return TurnPage(1), true;
    if (sender == m_pStrengthen) return OnStrengthen(), true;
    if (sender == m_pStop) return m_nMode == kAuto ? StopAuto() : StopSingle(), true;
    if (sender == m_pAuto) {
      // The button works as a switch: a second press removes the open window. The help button
      // below does the same.
      if (m_pSettings != nullptr) {
        RemoveControlVar(m_pSettings);
      } else {
        m_pSettings = new CKitchenwareAutoStrengthenWnd();
        AddControl(m_pSettings, 0);
        m_pSettings->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
      }
      return true;
    }
    if (sender == m_pHelp) {
      if (m_pHelpWnd != nullptr) {
        RemoveControlVar(m_pHelpWnd);
      } else {
        m_pHelpWnd = new CKitchenwareStrengthenHelpWnd();
        AddControl(m_pHelpWnd, 0);
        m_pHelpWnd->Create(this, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
      }
      return true;
    }
    if (sender == m_pShop) {
      RootWndMsg(kRestaurantWndCmd, kShopNotice, 0);
      RootWndMsg(kRestaurantWndCmd, kShopTabNotice, kKitchenwareTab);
      return true;
    }
  }
  if (code == kRestaurantWndCmd) {
    switch (first) {
      case 133: RefreshLists(); return true;
      case 134: OnAutoTarget(static_cast<int>(second)); return true;
      case 135: OnResult(true, static_cast<int>(second)); return true;
      case 136: OnResult(false, static_cast<int>(second)); return true;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CKitchenwareStrengthenWnd::OnCloseChildControl(CControl* child) {
  // Removing through the member variable lets the switches in Msg see that no window is open and
  // create a new one. The null test keeps a null child from matching an unopened window.
  if (child != nullptr && child == m_pSettings)
    RemoveControlVar(m_pSettings);
  else if (child != nullptr && child == m_pHelpWnd)
    RemoveControlVar(m_pHelpWnd);
  else
    CRestaurantContainer::OnCloseChildControl(child);
}
