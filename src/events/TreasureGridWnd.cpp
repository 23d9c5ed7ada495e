/*
 * Shows the treasure grid and turns clicks into requests. OnCreate builds the controls and asks
 * for a game; OnClickGrid sends an opening and queues the cell in the manager, whose reply comes
 * back through Msg to OnResult. That adds effects, hides the opened buttons and, when the game
 * ends, starts a delay that OnDraw checks, so a restart needs the window to be drawn. m_effects
 * runs parallel to the manager's opened list, and the two have to be cleared together.
 */
#include "events/TreasureGridWnd.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "events/TreasureGridMgr.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CTreasureGridWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CTreasureGridWnd, CTreasureGridWnd::kSkin)

namespace {

constexpr DWORD kRevealedTint = 0xB0FFFFFF;
constexpr int kCellButton = 774;
constexpr int kCover = 7743;
constexpr int kRevealedMark = 7744;
constexpr int kWonMark = 7745;
constexpr int kOpenEffect = 3980;
constexpr int kBombEffects[] = {3982, 3981};
constexpr const char* kRules[] = {
    "1、藏宝格中有8格为奖品，但有1格为炸弹；",
    "2、打开任意格子均可以获得里面的奖品；",
    "3、奖品累积获得，碰到炸弹则本轮游戏结束；",
    "4、每轮游戏奖品不断变化，一轮最高可获得8件奖品；",
    "5、每轮游戏扣除一张“藏宝格凭证”（5点券），可通过商城购买。",
};

CFrameAnim Anim(int effect) {
  CFrameAnim anim;
  anim.AddFrame(static_cast<DWORD>(effect));
  return anim;
}

}  // namespace

// The manager is global and outlives the window, so it has to be reset here or the next window
// would start with this game's cells.
CTreasureGridWnd::~CTreasureGridWnd() { g_TreasureGridMgr.Reset(); }

void CTreasureGridWnd::Send(int operation) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_TreasureGrid(operation);
}

void CTreasureGridWnd::OnCreate() {
  TRACE_SCOPE("CTreasureGridWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  InitGrid();
  InitPrize();
  // Empties the icon slots before asking, so the items of an earlier game don't show up in the new
  // one.
  CTreasureGridMgr::ClearCellSlots();
  Send(kStartGame);
}

void CTreasureGridWnd::InitGrid() {
  TRACE_SCOPE("CTreasureGridWnd::InitGrid");
  SetCloseButton(378, 1, 1);
  // A closed cell's button lies over its icon and takes the press and the pointer, so it shows
  // the icon's tip; once the cell is opened the button goes and the icon shows what it held.
  constexpr char kCellTip[] = "点开格子获得奖品";
  for (int cell = 0; cell < CTreasureGridMgr::kCells; ++cell) {
    const POINT p = CellPos(cell);
    CCtrlButtonS* button = CCtrlButtonS::AddTo(this, p.x, p.y, kCellButton);
    button->SetTips(kCellTip);
    m_buttons[static_cast<std::size_t>(cell)] = button;
    // Bound to the slot ParseData copies the cell's item into; the icon sits 3 pixels inside the
    // button.
    CCtrlGoodIcon* icon = minigame::AddShownIcon(this, p.x + 3, p.y + 3, CTreasureGridMgr::kCellPack, cell);
    icon->SetTips(kCellTip);
    m_icons[static_cast<std::size_t>(cell)] = icon;
  }
}

void CTreasureGridWnd::InitPrize() {
  TRACE_SCOPE("CTreasureGridWnd::InitPrize");
  // Two rows of four: slot 5 is in column 1 of row 1, at x 260 and y 147.
  for (int slot = 0; slot < CTreasureGridMgr::kPrizes; ++slot)
    m_prizes[static_cast<std::size_t>(slot)] =
        minigame::AddShownIcon(this, 211 + 49 * (slot % 4), 99 + 48 * (slot / 4), CTreasureGridMgr::kPrizePack, slot);
}

// Returns false after the end of a game, for a cell already open and while a click is unanswered;
// Msg then passes the click on to the base window.
bool CTreasureGridWnd::OnClickGrid(CControl* button) {
  TRACE_SCOPE("CTreasureGridWnd::OnClickGrid");
  if (m_bEnded || button == nullptr) return false;
  for (int cell = 0; cell < CTreasureGridMgr::kCells; ++cell) {
    if (m_buttons[static_cast<std::size_t>(cell)] != button) continue;
    if (!g_TreasureGridMgr.IsCellClosed(cell) || !g_TreasureGridMgr.CanClick(cell)) return false;
    Send(kOpenCell);
    g_TreasureGridMgr.PushClick(cell);
    return true;
  }
  return false;
}

void CTreasureGridWnd::OnResult(int subCode) {
  TRACE_SCOPE("CTreasureGridWnd::OnResult");
  const bool allRevealed = g_TreasureGridMgr.GetRevealed().size() >= CTreasureGridMgr::kCells;
  // A bomb ends the game at once; a prize reply ends it only when all nine cells are revealed.
  if (subCode == 0 || (subCode == 1 && allRevealed)) {
    m_bEnded = true;
    AddDelay(kRestartKind, kRestartDelay);
  }
  SetEffect(subCode);
  UpdateBt();
  // With one cell left the window opens it by itself.
  if (g_TreasureGridMgr.GetOpened().size() == CTreasureGridMgr::kCells - 1) {
    // UpdateBt has to run before this loop: it hides the opened cells, which leaves the closed
    // cell's button as the one still shown and enabled.
    for (CCtrlButtonS* button : m_buttons)
      if (button != nullptr && button->m_bShow != 0 && button->m_bEnable != 0) OnClickGrid(button);
  }
}

void CTreasureGridWnd::SetEffect(int flag) {
  TRACE_SCOPE("CTreasureGridWnd::SetEffect");
  const std::vector<int>& opened = g_TreasureGridMgr.GetOpened();
  // Finished effects stay in m_effects, so its size is the index of the first opened cell without
  // one. With three prizes won and a bomb revealing the other six, index 3 gets both bomb
  // animations and 4 to 8 the opening effect.
  const std::size_t first = m_effects.size();
  for (std::size_t i = first; i < opened.size(); ++i) {
    GridEffect effect;
    effect.cell = opened[i];
    effect.active = true;
    if (flag == 0 && i == first) {
      for (const int id : kBombEffects) effect.anims.push_back(Anim(id));
    } else {
      effect.anims.push_back(Anim(kOpenEffect));
    }
    m_effects.push_back(std::move(effect));
  }
}

void CTreasureGridWnd::UpdateBt() {
  for (const int cell : g_TreasureGridMgr.GetOpened()) {
    if (cell < 0 || cell >= CTreasureGridMgr::kCells) continue;
    CCtrlButtonS* button = m_buttons[static_cast<std::size_t>(cell)];
    if (button == nullptr) continue;
    button->SetShow(false);
    button->SetEnable(false);
  }
}

void CTreasureGridWnd::AddDelay(int kind, DWORD milliseconds) {
  if (kind != kRestartKind) return;
  const Delay delay{kind, GetTickCount() + milliseconds};
  // Kind 0 marks a free slot, which is reused before the list grows.
  for (Delay& slot : m_delays) {
    if (slot.kind == 0) {
      slot = delay;
      return;
    }
  }
  m_delays.push_back(delay);
}

void CTreasureGridWnd::DelayProc() {
  const DWORD now = GetTickCount();
  for (Delay& slot : m_delays) {
    // Fires once the tick count is past the due time. OnDelayEnd must not add a delay: its slot is
    // still taken during the call, and growing m_delays would invalidate this loop.
    if (slot.kind == 0 || slot.due >= now) continue;
    if (slot.kind == kRestartKind) OnDelayEnd();
    slot.kind = 0;
  }
}

void CTreasureGridWnd::OnDelayEnd() { InitNextStart(); }

void CTreasureGridWnd::InitNextStart() {
  TRACE_SCOPE("CTreasureGridWnd::InitNextStart");
  m_bEnded = false;
  CTreasureGridMgr::ClearCellSlots();
  for (CCtrlButtonS* button : m_buttons) {
    if (button == nullptr) continue;
    button->SetShow(true);
    button->SetEnable(true);
  }
  // The effects go together with the manager's lists; leftovers would make SetEffect skip the
  // first cells of the new game.
  ClearEffects();
  g_TreasureGridMgr.InitNextStart();
  Send(kStartGame);
}

void CTreasureGridWnd::ClearEffects() { m_effects.clear(); }

bool CTreasureGridWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTreasureGridWnd::Msg");
  if (code == kNtClicked && OnClickGrid(ParamCtrl(second))) return true;
  if (code == kId && first == CTreasureGridMgr::kResultCommand) {
    OnResult(static_cast<int>(second));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CTreasureGridWnd::OnDraw() {
  TRACE_SCOPE("CTreasureGridWnd::OnDraw");
  DelayProc();
  DrawInfo();
}

void CTreasureGridWnd::DrawInfo() {
  const DWORD colour = kWhite;
  DrawString(185, 12, "藏宝格", colour, 0, 0, 0, 1);
  DrawString(253, 70, "上次获得的奖品：", colour, 0, 0, 0, 1);
  DrawString(30, 223, "游戏规则：", colour, 0, 0, 0, 1);
  int y = 240;
  for (const char* line : kRules) {
    DrawString(30, y, line, colour, 0, 0, 0, 1);
    y += 17;
  }
}

void CTreasureGridWnd::OnDrawTop() {
  TRACE_SCOPE("CTreasureGridWnd::OnDrawTop");
  DrawGridFront();
  DrawEffect();
}

void CTreasureGridWnd::DrawGridFront() {
  for (int cell = 0; cell < CTreasureGridMgr::kCells; ++cell) {
    if (!g_TreasureGridMgr.IsCellClosed(cell)) continue;
    const POINT p = CellPos(cell);
    DrawTextureByNum(p.x, p.y, kCover, tk::kInterfacePackage, kWhite);
  }
  // A bomb gets no mark here; SetEffect shows it by its animations.
  for (const TreasureGridRecord& record : g_TreasureGridMgr.GetRevealed()) {
    const POINT p = CellPos(record.cell);
    if (record.kind == TreasureGridRecord::kWon) {
      minigame::DrawAdditive(*this, p.x - 42, p.y - 39, kWonMark);
    } else if (record.kind == TreasureGridRecord::kRevealed) {
      DrawTextureByNum(p.x, p.y + 1, kRevealedMark, tk::kInterfacePackage, kRevealedTint);
    }
  }
}

void CTreasureGridWnd::DrawEffect() {
  for (GridEffect& effect : m_effects) {
    if (!effect.active || effect.anims.empty()) continue;
    const POINT p = CellPos(effect.cell);
    bool running = true;
    // Animations take screen coordinates, unlike the window coordinates of DrawTextureByNum. The
    // last animation's result decides how long the effect stays active.
    for (CFrameAnim& anim : effect.anims) running = anim.Draw(m_nScreenX + p.x - 40, m_nScreenY + p.y - 40);
    if (!running) effect.active = false;
  }
}
