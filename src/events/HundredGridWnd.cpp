/*
 * Draws and drives the two hundred-grid windows over the state in g_HundredGridMgr. On the board a
 * click must pass the interlude, prize, voucher and bag checks before a dig is sent; the reply
 * returns as a command that starts the interlude, whose end calls PopSubWnd. The prize window lays
 * the roulette goods out in a shuffled ring, and an exchange spins a light around it before the
 * request is sent. Animations advance inside the draw calls, timed by GetTickCount. Both
 * destructors can send a give-up, which needs the manager's current cell to be still set.
 */
#include "events/HundredGridWnd.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "core/Colours.h"
#include "core/Trace.h"
#include "events/HundredGridMgr.h"
#include "events/MiniGameShared.h"
#include "gamedata/TalkServices.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/GameWnd.h"

IMPLEMENT_TAGCLASS(CHundredGridWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CHundredGridWnd, CHundredGridWnd::kSkin)
IMPLEMENT_TAGCLASS(CHundredGridSubWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CHundredGridSubWnd, CHundredGridSubWnd::kSkin)

namespace {

using Mgr = CHundredGridMgr;
CHundredGridMgr& Grid() { return g_HundredGridMgr; }

constexpr DWORD kDim = 0xD0000000;
constexpr WORD kVoucherMode = 268;
// HasVoucher recognises a voucher in the bag by its mode and these two shape bytes, while the
// purchase names it by the index below.
constexpr int kVoucherShape[2] = {6, 22};
constexpr int kVoucherIndex = 7431;
constexpr char kBuyQuestion[] = "您的挖宝凭证不足，现在立即购买吗？";
constexpr int kOtherMark = 7739;
constexpr int kClosedCell = 7758;
constexpr int kAreaPicture = 7796;
constexpr int kLight = 7740;
constexpr int kCheer = 7757;
// The roulette phase in which the light has reached its target and stands still.
constexpr int kRestingPhase = 3;
constexpr int kTopUpPage = 2;
constexpr int kFigureAction = 17;
constexpr BYTE kPetFigure = 3;
constexpr WORD kPetMode = 250;
constexpr int kPetShift = 11;
constexpr int kIconInset = 5;
constexpr POINT kWonIcon = {31, 350};
constexpr DWORD kFigureInterval = 80;

enum Operation : int { kDig = 1, kRandomDig = 2, kReceive = 3, kExchange = 4, kGiveUp = 5 };

void Send(int operation, int value) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_OperHundredGrid(operation, value);
}

bool PrizeShown() { return Grid().GetSubState() == Mgr::kPrizeShown; }

// A pet good also shows its pet, 11 pixels left of and above its icon at (x, y).
void DrawPetOver(CControl& window, int x, int y, const CGoodRecord& good) {
  if (good.IsEmpty() || good.Wire().StdMode != kPetMode) return;
  minigame::DrawPet(window, x - kPetShift, y - kPetShift, good.Wire().Looks, kWhite);
}

}  // namespace

namespace hundredgrid {

bool HasVoucher() {
  return minigame::FindGood(kWholeBagPack, [](const CGoodRecord& good) {
           return minigame::ShapeBytesAre(good, kVoucherMode, kVoucherShape[0], kVoucherShape[1]);
         }) != nullptr;
}

// Only a balance of zero is refused here, and CouponPoints also answers zero when there is no
// player data. The price is not compared.
void DoAccelBuy() {
  TRACE_SCOPE("hundredgrid::DoAccelBuy");
  if (minigame::CouponPoints() == 0) {
    PopAlert("您的点券数量不足，请立即充值");
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_BuySingleByItemIndex(kVoucherIndex, 0, 1);
}

}  // namespace hundredgrid

// ---- The board ----

CHundredGridWnd::CHundredGridWnd() { Mgr::SetBoardExists(true); }

// A dig the manager still holds is given up when the board goes; after ResetSubWnd the cell is -1
// and nothing is sent. The message hook must be cleared because it holds a bare pointer to the
// text context that this window owns.
CHundredGridWnd::~CHundredGridWnd() {
  const int cell = Grid().GetCurGrid();
  if (cell >= 0 && cell < Mgr::kCells) Send(kGiveUp, cell);
  TalkServices().hundredGridMsg = nullptr;
  Mgr::SetBoardExists(false);
  Mgr::SetOpenRequest(false);
}

// Areas are numbered left to right, then down, and so are the cells within an area. Cell 37 is in
// area 1 with remainder 12, so row 2 and column 2, which gives x = 33 + 293 + 104 = 430 and y = 30
// + 104 = 134.
POINT CHundredGridWnd::CellPos(int cell) {
  const int area = cell / 25;
  const int row = cell % 25 / 5;
  const int column = cell % 5;
  return {33 + 293 * (area % 2) + 52 * column, 30 + 285 * (area / 2) + 52 * row};
}

void CHundredGridWnd::OnCreate() {
  TRACE_SCOPE("CHundredGridWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 30, 3, 1);
  for (int cell = 0; cell < Mgr::kCells; ++cell) {
    const POINT p = CellPos(cell);
    // A button's index in m_cells is its cell number; Msg relies on this to turn a click into a
    // cell.
    m_cells[static_cast<std::size_t>(cell)] = CCtrlButtonS::AddTo(this, p.x, p.y, 801 + cell / 25);
    minigame::AddShownIcon(this, p.x + kIconInset, p.y + kIconInset, Mgr::kCellPack, cell);
  }
  m_pBuy = CCtrlButtonS::AddTo(this, 604, 488, 796);
  m_pCharge = CCtrlButtonS::AddTo(this, 604, 522, 797);
  m_pRandom = CCtrlButtonS::AddTo(this, 604, 556, 798, "随机选择打开一个藏宝格");
  InitContent();
}

void CHundredGridWnd::InitContent() {
  TRACE_SCOPE("CHundredGridWnd::InitContent");
  m_pContext = std::make_unique<CTextContext>();
  m_pViewer = new CRichTextViewer();
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, 601, 45, 175, 238, kStyleNoBack, kWhite, nullptr);
  m_pViewer->SetDoc(m_pContext.get());
  CTextContext* context = m_pContext.get();
  // The hook captures the context pointer and not the window, so it is valid only as long as
  // m_pContext keeps this object. Only the low byte of the colour is passed on.
  TalkServices().hundredGridMsg = [context](int type, const char* text, DWORD colour, int extra, const DWORD*,
                                            int display) {
    context->PushMsg(type, text, static_cast<BYTE>(colour), extra, nullptr, -1, display);
  };
}

// Besides answering, this raises the prize window and alerts the player, so callers simply return
// when it is true.
bool CHundredGridWnd::PrizeWindowOpen() {
  if (!PrizeShown()) return false;
  minigame::Raise(Mgr::kPrizeId);
  PopAlert("本轮还未结束，请继续");
  return true;
}

// Reports only the first obstacle, in the order voucher, bag, material pack. The purchase question
// carries the board's id and kAccelBuy, which Msg handles.
bool CHundredGridWnd::BagReady() {
  if (!hundredgrid::HasVoucher()) {
    minigame::Ask(kBuyQuestion, Mgr::kBoardId, Mgr::kAccelBuy);
    return false;
  }
  if (minigame::PackFull(kWholeBagPack)) {
    PopAlert("人物包裹已满，请先准备好包裹空间");
    return false;
  }
  if (minigame::PackFull(minigame::kResourcePack)) {
    PopAlert("材料包裹已满，请先准备好包裹空间");
    return false;
  }
  return true;
}

void CHundredGridWnd::DoClick(int cell) {
  TRACE_SCOPE("CHundredGridWnd::DoClick");
  // The order matters because PrizeWindowOpen and BagReady talk to the player: clicks during the
  // interlude stay silent, and a bad cell never leads to the purchase question.
  if (m_bInterlude || PrizeWindowOpen() || cell < 0 || cell >= Mgr::kCells || !BagReady()) return;
  switch (Grid().CheckClick(cell)) {
    case Mgr::kBusy:
      if (PrizeShown()) minigame::Raise(Mgr::kPrizeId);
      PopAlert("本次操作未完成，请稍等");
      break;
    case Mgr::kAllowed:
      // Stored before the reply arrives, so UpdateGrid highlights the cell at once. ReadDig sets
      // it again from the cell number in the reply.
      Grid().SetCurGrid(cell);
      Send(kDig, cell);
      break;
    case Mgr::kOwnOpened:
    case Mgr::kOtherOpened:
      PopAlert("已经打开，请选择其他格子");
      break;
    default:
      PopAlert("点击失败");
      break;
  }
}

void CHundredGridWnd::DoRandomClick() {
  TRACE_SCOPE("CHundredGridWnd::DoRandomClick");
  if (m_bInterlude || PrizeWindowOpen() || !BagReady()) return;
  Send(kRandomDig, 0);
}

void CHundredGridWnd::DoAccelBuy() {
  if (m_bInterlude) return;
  if (PrizeShown()) minigame::Raise(Mgr::kPrizeId);
  hundredgrid::DoAccelBuy();
}

void CHundredGridWnd::DoCharge() {
  TRACE_SCOPE("CHundredGridWnd::DoCharge");
  if (m_bInterlude) return;
  minigame::OpenTopUpPage(kTopUpPage);
  if (PrizeShown()) minigame::Raise(Mgr::kPrizeId);
}

void CHundredGridWnd::StartInterlude() {
  TRACE_SCOPE("CHundredGridWnd::StartInterlude");
  m_bInterlude = true;
  const DWORD now = GetTickCount();
  m_dwInterludeEnd = now + kInterludeTime;
  // A pet figure of one of the kinds 1-8.
  LooksRecord looks{};
  looks.kind = kPetFigure;
  // The low three bits of the tick give 0 to 7, so a tick of 1005 leaves 5 and picks kind 6.
  looks.body = static_cast<WORD>((now & 7) + 1);
  // The record is copied as raw bytes to the front of the 24-byte block, so it must not grow
  // beyond that size.
  std::memcpy(m_figureLooks, &looks, sizeof looks);
  m_nFigureFrame = 0;
  m_dwFigureStep = now;
}

void CHundredGridWnd::DrawInterlude() {
  const DWORD now = GetTickCount();
  // The signed difference stays correct when the tick counter wraps: with the end at 100 and now
  // at 0xFFFFFFF0 it is -116, so the interlude goes on.
  if (static_cast<int>(now - m_dwInterludeEnd) >= 0) {
    m_bInterlude = false;
    // From here the prize-shown sub-state replaces m_bInterlude as the guard against further digs.
    Grid().PopSubWnd();
    return;
  }
  const int width = tk::ScreenWidth();
  const int height = tk::ScreenHeight();
  tk::FillRect(kDim, 0, 0, width, height);
  // The cell selects its area's picture: cell 62 gives 62 / 25 = 2. Without a current cell the
  // first area's picture is used.
  minigame::DrawCentred(width / 2, height / 2, kAreaPicture + std::max(Grid().GetCurGrid(), 0) / 25);
  if (now - m_dwFigureStep >= kFigureInterval) {
    m_dwFigureStep = now;
    int frameTime = 0;
    int divisor = 1;
    int frames = 0;
    const bool known = GetActionTiming(kFigureAction, frameTime, divisor, frames);
    // Moves one frame at most per draw and wraps after the last: with 8 frames, frame 7 is
    // followed by 0. An action without known timing stays on frame 0.
    m_nFigureFrame = known && frames > 0 && m_nFigureFrame + 1 < frames ? m_nFigureFrame + 1 : 0;
  }
  FigureRecord figure;
  figure.looks = m_figureLooks;
  figure.action = kFigureAction;
  figure.frame = m_nFigureFrame;
  CGameWnd::DrawLooks(width / 2 - 120, height / 2 - 100, figure);
}

// UpdateGrid only hides and disables the buttons of opened cells, so this is what brings them back
// after the server closes the cells.
void CHundredGridWnd::RefreshAllGrid() {
  for (CCtrlButtonS* button : m_cells) {
    button->SetShow(true);
    button->SetEnable(true);
  }
}

// The board can be closed only when no prize is waiting and no interlude is running; otherwise the
// player is told why it stays.
void CHundredGridWnd::OnClickCloseButton() {
  if (PrizeShown()) {
    minigame::Raise(Mgr::kPrizeId);
    PopAlert("请选择你需要的奖品");
  } else if (m_bInterlude) {
    PopAlert("马上领取奖品，请稍等");
  } else {
    CCtrlWindowSAuto::OnClickCloseButton();
  }
}

bool CHundredGridWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHundredGridWnd::Msg");
  if (code == Mgr::kBoardId) {
    if (first == Mgr::kStartInterlude) StartInterlude();
    if (first == Mgr::kRefreshAll) RefreshAllGrid();
    if (first == Mgr::kAccelBuy) DoAccelBuy();
    // Messages under the board's id are consumed here even when the command is none of the three.
    return true;
  }
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    if (sender != nullptr && sender == m_pBuy) {
      DoAccelBuy();
      return true;
    }
    if (sender != nullptr && sender == m_pCharge) {
      DoCharge();
      return true;
    }
    if (sender != nullptr && sender == m_pRandom) {
      DoRandomClick();
      return true;
    }
    const auto it = std::find(m_cells.begin(), m_cells.end(), sender);
    // The null test keeps a message without a sender from matching a cell entry that has not been
    // filled yet.
    if (sender != nullptr && it != m_cells.end()) {
      DoClick(static_cast<int>(it - m_cells.begin()));
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CHundredGridWnd::OnDraw() {
  TRACE_SCOPE("CHundredGridWnd::OnDraw");
  DrawString(635, 19, "夺宝奇兵公告栏", kWhite, 0, 0, 0, 1);
  static constexpr const char* kRules[] = {
      "1.百人挖宝中有四个区域，每", "  个区域25格，共100格；",     "2.可选择显示“？”的格子进",
      "  行挖宝；",                 "3.挖到的奖品可进行兑换，直", "  到兑换到自己满意的奖品为",
      "  止；",                     "4.每次挖宝或兑换将自动扣除",
  };
  DrawString(610, 293, "游戏规则:", kWhite, 0, 0, 0, 1);
  // The eight rule lines take y = 311 to 437 in steps of 18, so the closing line at 455 keeps the
  // same spacing.
  int y = 311;
  for (const char* line : kRules) {
    DrawString(610, y, line, kWhite, 0, 0, 0, 1);
    y += 18;
  }
  DrawString(610, 455, "  包裹内一张\"挖宝凭证\"", kWhite, 0, 0, 0, 1);
}

// Runs on each draw and takes the cell states from the manager, so a board reply shows without a
// separate command. Opened cells lose their button and can no longer be clicked.
void CHundredGridWnd::UpdateGrid() {
  for (int cell = 0; cell < Mgr::kCells; ++cell) {
    CCtrlButtonS* button = m_cells[static_cast<std::size_t>(cell)];
    const POINT p = CellPos(cell);
    const int state = Grid().GetGridState(cell);
    DrawPetOver(*this, p.x + kIconInset, p.y + kIconInset, Grid().CellItems()[cell]);
    if (state != Mgr::kClosed) {
      button->SetEnable(false);
      button->SetShow(false);
      if (state == Mgr::kOther) DrawTextureByNum(p.x, p.y, kOtherMark, tk::kInterfacePackage, kWhite);
      continue;
    }
    button->m_bAlwaysHighlight = cell == Grid().GetCurGrid() ? 1 : 0;
    DrawTextureByNum(p.x, p.y, kClosedCell + cell / 25, tk::kInterfacePackage, kWhite);
  }
}

void CHundredGridWnd::OnDrawTop() {
  TRACE_SCOPE("CHundredGridWnd::OnDrawTop");
  // The cells come first so that the interlude's dimming and figure cover them.
  UpdateGrid();
  if (m_bInterlude) DrawInterlude();
}

// ---- The prize window ----

CHundredGridSubWnd::~CHundredGridSubWnd() {
  if (m_bGiveUp) {
    if (m_pChange != nullptr) m_pChange->SetEnable(false);
    if (m_pReceive != nullptr) m_pReceive->SetEnable(false);
    // Must come before ResetSubWnd below, which sets the current cell to -1.
    Send(kGiveUp, Grid().GetCurGrid());
  }
  if (!m_bClosedByServer) Grid().ResetSubWnd();
}

// Runs clockwise around a 5 by 5 square from the top left: 0-4 along the top, 5-8 down the right
// side, 9-12 back along the bottom, 13-15 up the left side. Position 10 is column 2, row 4, so x =
// 28 + 116 = 144 and y = 38 + 208 = 246.
POINT CHundredGridSubWnd::RingPos(int position) {
  int column = 0;
  int row = 0;
  if (position < 5) {
    column = position;
  } else if (position < 9) {
    column = 4;
    row = position - 4;
  } else if (position < 13) {
    column = 12 - position;
    row = 4;
  } else {
    row = 16 - position;
  }
  return {28 + 58 * column, 38 + 52 * row};
}

void CHundredGridSubWnd::OnCreate() {
  TRACE_SCOPE("CHundredGridSubWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 30, 1, 1);
  minigame::AddShownIcon(this, kWonIcon.x, kWonIcon.y, Mgr::kWonPack, 0);
  // The order has to be settled before the icons are added, as each one is bound to the roulette
  // slot that m_order gives for its position.
  RandomSort();
  for (int position = 0; position < kRing; ++position) {
    const POINT p = RingPos(position);
    minigame::AddShownIcon(this, p.x, p.y, Mgr::kRoulettePack, m_order[static_cast<std::size_t>(position)]);
  }
  m_pChange = CCtrlButtonS::AddTo(this, 97, 355, 799, "兑换将再次消耗一个挖宝凭证");
  m_pReceive = CCtrlButtonS::AddTo(this, 205, 355, 800);
  m_result.Clear();
  m_result.AddFrame(minigame::kResultEffect);
}

// Shuffles which good stands at which ring position by swapping each entry with one at or before
// it. Slot 0 is the good the light will stop on, so its position becomes the target: if m_order[9]
// is 0, the target is 9.
void CHundredGridSubWnd::RandomSort() {
  std::iota(m_order.begin(), m_order.end(), 0);
  for (int i = kRing - 1; i > 0; --i) std::swap(m_order[static_cast<std::size_t>(i)], m_order[static_cast<std::size_t>(Rand() % (i + 1))]);
  for (int position = 0; position < kRing; ++position)
    if (m_order[static_cast<std::size_t>(position)] == 0) m_roulette.target = position;
}

void CHundredGridSubWnd::DoReceive() { Send(kReceive, Grid().GetCurGrid()); }

void CHundredGridSubWnd::DoChange() {
  TRACE_SCOPE("CHundredGridSubWnd::DoChange");
  if (!hundredgrid::HasVoucher()) {
    minigame::Ask(kBuyQuestion, Mgr::kPrizeId, Mgr::kAccelBuy);
    return;
  }
  // No request is sent yet. Both buttons stay disabled while the light runs, and EndRoulette
  // enables them and sends the exchange.
  StartRoulette();
  m_pChange->SetEnable(false);
  m_pReceive->SetEnable(false);
}

void CHundredGridSubWnd::DoGiveUp() {
  // The flag makes the destructor send the give-up; nothing is sent from here.
  m_bGiveUp = true;
  minigame::RootLater(Mgr::kPrizeId, 0, 0);
}

void CHundredGridSubWnd::StartRoulette() {
  const DWORD now = GetTickCount();
  // The target was set by RandomSort and must outlive the reset below, which also puts the light
  // back on position 0.
  const int target = m_roulette.target;
  m_roulette = Roulette{};
  m_roulette.start = now;
  m_roulette.lastStep = now;
  // Between 5 and 7: how many positions before the target the light starts to slow down.
  m_roulette.lead = static_cast<int>(now % 3) + 5;
  m_roulette.target = target;
  m_bRunning = true;
}

// Moves the light one position at most per call and tells whether it moved, so time lost between
// draws is not made up.
bool CHundredGridSubWnd::Step(DWORD now) {
  if (now - m_roulette.lastStep <= m_roulette.interval) return false;
  m_roulette.light = (m_roulette.light + 1) % kRing;
  m_roulette.lastStep = now;
  return true;
}

// The light runs at full speed for three seconds, then on until it is lead positions short of the
// target, then slows by 80 ms a step, and finally rests. With lead 5 the last five steps wait 120,
// 200, 280, 360 and 440 ms; the interval is then 520, and tripled it gives a rest of 1560 ms.
void CHundredGridSubWnd::DrawRoulette() {
  const DWORD now = GetTickCount();
  Roulette& r = m_roulette;
  switch (r.phase) {
    case 0:
      Step(now);
      if (now - r.start >= r.firstPhase) r.phase = 1;
      break;
    case 1:
      Step(now);
      // Positions still to go, counted around the ring; adding kRing keeps the value from going
      // negative. Target 2 with the light on 13 gives (2 - 13 + 16) % 16 = 5.
      if ((r.target - r.light + kRing) % kRing == r.lead) {
        r.interval += r.slowDown;
        r.phase = 2;
      }
      break;
    case 2:
      if (Step(now)) r.interval += r.slowDown;
      if (r.light == r.target) {
        r.interval *= 3;
        r.phase = 3;
      }
      break;
    default:
      m_result.Draw(m_nScreenX - 50, m_nScreenY - 50);
      // lastStep still holds the time of the final move, so the rest is counted from the light's
      // arrival.
      if (now - r.lastStep > r.interval) EndRoulette();
      break;
  }
  const POINT p = RingPos(r.light);
  minigame::DrawAdditive(*this, p.x - 107, p.y - 123, kLight);
}

void CHundredGridSubWnd::EndRoulette() {
  TRACE_SCOPE("CHundredGridSubWnd::EndRoulette");
  m_bRunning = false;
  m_pChange->SetEnable(true);
  m_pReceive->SetEnable(true);
  Send(kExchange, Grid().GetCurGrid());
}

void CHundredGridSubWnd::DrawCheer() {
  ITexture* cheer = tk::GetTex(tk::kInterfacePackage, kCheer);
  if (cheer == nullptr) return;
  // It cheers while the light rests on the prize, and holds its first frame otherwise.
  const bool cheering = m_bRunning && m_roulette.phase == kRestingPhase;
  cheer->SetFrame(cheering ? 1 : 0, cheering ? -1 : 0);
  DrawTextureByNum(0, 0, kCheer, tk::kInterfacePackage, kWhite);
}

void CHundredGridSubWnd::DrawPet() {
  DrawPetOver(*this, kWonIcon.x, kWonIcon.y, *Grid().WonItem());
  for (int position = 0; position < kRing; ++position) {
    const POINT p = RingPos(position);
    // Goes through m_order just as the icons do, so that each pet lies over its own good.
    DrawPetOver(*this, p.x, p.y, Grid().RouletteItems()[m_order[static_cast<std::size_t>(position)]]);
  }
}

void CHundredGridSubWnd::OnDrawTop() {
  DrawCheer();
  DrawPet();
  if (m_bRunning) DrawRoulette();
}

void CHundredGridSubWnd::OnClickCloseButton() {
  // Once the prize has been given up, another click repeats the close request without asking
  // again.
  if (m_bGiveUp) {
    minigame::RootLater(Mgr::kPrizeId, 0, 0);
    return;
  }
  minigame::Ask("直接关闭，将放弃本次获得物品，您确定关闭吗？", Mgr::kPrizeId, Mgr::kCloseGiveUp);
}

bool CHundredGridSubWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHundredGridSubWnd::Msg");
  if (code == Mgr::kPrizeId) {
    if (first == Mgr::kCloseKeep) {
      m_bClosedByServer = true;
      minigame::RootLater(Mgr::kPrizeId, 0, 0);
    }
    if (first == Mgr::kCloseGiveUp) DoGiveUp();
    if (first == Mgr::kAccelBuy) hundredgrid::DoAccelBuy();
    return true;
  }
  if (code == kNtClicked && ParamCtrl(second) != nullptr) {
    if (ParamCtrl(second) == m_pReceive) {
      DoReceive();
      return true;
    }
    if (ParamCtrl(second) == m_pChange) {
      DoChange();
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
