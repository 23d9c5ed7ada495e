/*
 * Runs a conversation with an NPC in two windows that read one shared talk record: the dialogue
 * pages through the text rows, and a companion lists the option rows once the last page is
 * reached. A press records the rectangle of the link under it; the release looks that rectangle
 * up, fetches the command from the record and sends it to the NPC. In picture mode both windows
 * draw a picture instead, and a click on the dialogue's picture sends coordinates. During a mail
 * walk, timers started by Reset jump to the last page and answer the first option, so Reset needs
 * the record's title to be in place.
 */
#include "quests/NpcWndQ.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/Audio.h"
#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/NpcTable.h"
#include "mainwnd/FeatureWndCommands.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/MailWalker.h"
#include "quests/Wiring.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CNpcWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CNpcWndQ, 10157)
IMPLEMENT_TAGCLASS(CNpcWndQ2, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CNpcWndQ2, 10165)

namespace {


using npcwnd::HitArea;

constexpr int kNpcPortraitBase = 2800;
constexpr int kNextTexture = 375;
constexpr int kPrevTexture = 374;
constexpr int kTalkClickSound = 12;
constexpr int kTalkFont = 1;
constexpr int kByteWidth = 6;  // half the 12-pixel font's full width
constexpr DWORD kEscorting = 1u << 21;
constexpr int kMailStatusBit = 9;
constexpr int kPostmanMask = 3;
constexpr DWORD kWalkerWaitMs = 1000;
constexpr DWORD kAutoScrollMs = 999;
constexpr int kCompanionCmd = 813;
constexpr int kDialogueCmd = 780;
constexpr const char* kLockedNpcs[] = {"猎奇旅团团长", "魔法学校校长"};

// The text kinds of the window's standard colours.
enum TextKind { kPlain = 0, kLink = 1, kLinkHover = 2, kLinkPressed = 3 };

DWORD KindColour(TextKind kind) { return GetPaletteColor(CTextColor::GetColorIndex(kind)); }

// A command for the next frame: used where the sender is drawing and must not be destroyed now.
void FrameCommand(int id, WPARAM first) {
  // Without the hook the command is dropped silently.
  if (GetToolkitServices().pushFrameMsg) GetToolkitServices().pushFrameMsg(id, first, 0, nullptr);
}

// Holds back both mail timers: they stay armed while this is true and fire on the first draw after
// it ends. Without player data the answer is false.
bool Escorting() { return g_pSelfData != nullptr && g_pSelfData->m_character.HasState(kEscorting); }

// The picture of a picture menu, once its file has arrived.
void DrawPicture(CControl& window, int x, int y) {
  const DWORD key = TalkRecord().m_dwPictureKey;
  // Until the file is there nothing is drawn, and the next frame simply tries again.
  if (g_pStream == nullptr || g_pTexManage == nullptr || g_pStream->FindMappedFile(key) != 2) return;
  if (ITexture* texture = g_pTexManage->GetTex2(0, key, 0, 2)) window.DrawTexture(x, y, texture, 0xFFFFFFFF);
}

bool PictureMode() { return TalkRecord().m_nDisplayMode != 0; }

// Counts companions from constructor to destructor. Unlike a flag, it stays right if a new one is
// built before the old one is destroyed.
int g_nCompanionsOpen = 0;

}  // namespace

// The click answers of both windows fill in the root window's NPC rows.
void InstallNpcWndCalls() {
  // The kind test comes before the cast, so a null pointer or a window of another type is ignored.
  FeatureWndCalls().npcReset = [](CControl* window) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CNpcWndQ))) static_cast<CNpcWndQ*>(window)->Reset();
  };
  FeatureWndCalls().npc2Reset = [](CControl* window) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CNpcWndQ2))) static_cast<CNpcWndQ2*>(window)->Reset();
  };
}

namespace npcwnd {

void SendToNpc(const std::string& command) {
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Exchange_Menu_Click(static_cast<DWORD>(TalkNpc()), command.c_str());
}

// The edges are excluded: with x 10 and width 12, px from 11 to 21 is inside. HitAt compares the
// same way, so a press that makes an area also lies within it.
static bool Inside(int px, int py, int x, int y, int width) {
  return x < px && px < x + width && y < py && py < y + npcwnd::kLineHeight;
}

// The width follows the byte count, so a two-byte character takes 12 pixels and a segment of six
// bytes 36. Drawing and hit testing share it, which keeps a link clickable where it is drawn.
static int SegmentWidth(const MenuSegment& segment) { return static_cast<int>(segment.text.size()) * kByteWidth; }

// Appends the area of the link under the press point and never clears hits, so callers empty it
// first. Plain segments also advance x and the column, so the stored row and column can index the
// record directly.
void HitRow(const MenuRow& row, int rowIndex, int x, int y, int gap, int pressX, int pressY,
            std::vector<HitArea>& hits) {
  for (std::size_t column = 0; column < row.size(); ++column) {
    const int width = SegmentWidth(row[column]);
    if (!row[column].command.empty() && Inside(pressX, pressY, x, y, width))
      hits.push_back({y, y + npcwnd::kLineHeight, x, x + width, rowIndex, static_cast<int>(column)});
    x += width + gap;
  }
}

void DrawRow(CControl& window, const MenuRow& row, int rowIndex, int x, int y, int gap, const RowPointer& pointer,
             std::vector<HitArea>& hits) {
  // While the button is held, each frame records the pressed link again, because the windows clear
  // their areas before drawing.
  if (pointer.held) HitRow(row, rowIndex, x, y, gap, pointer.pressX, pointer.pressY, hits);
  for (std::size_t column = 0; column < row.size(); ++column) {
    const MenuSegment& segment = row[column];
    const int width = SegmentWidth(segment);
    TextKind kind = kPlain;
    if (!segment.command.empty()) {
      kind = kLink;
      // Pressed wins over hover and goes by the press point, not the pointer, so a held link keeps
      // its colour after the pointer has moved off it.
      if (pointer.held && Inside(pointer.pressX, pointer.pressY, x, y, width)) {
        kind = kLinkPressed;
      } else if (Inside(pointer.mouseX, pointer.mouseY, x, y, width)) {
        kind = kLinkHover;
      }
    }
    window.DrawString(x, y, segment.text.c_str(), KindColour(kind), kind == kPlain ? 0 : 1, 0, 0, kTalkFont);
    x += width + gap;
  }
}

bool ShowPageButtons(CCtrlButtonS* next, CCtrlButtonS* previous, int firstRow, int rowsPerPage) {
  // With 12 rows and 5 to a page, first row 5 gives 10 < 12, so another page follows; first row 10
  // gives 15, so this is the last one.
  const bool more = firstRow + rowsPerPage < static_cast<int>(TalkRecord().m_textRows.size());
  if (next != nullptr) {
    next->SetShow(more);
    next->SetEnable(more);
  }
  if (previous != nullptr) {
    previous->SetShow(firstRow != 0);
    previous->SetEnable(firstRow != 0);
  }
  return more;
}

// The result points into the vector and is invalid once it is cleared, so callers read the row and
// column before clearing.
const HitArea* HitAt(const std::vector<HitArea>& hits, int x, int y) {
  for (const HitArea& hit : hits)
    if (hit.left < x && x < hit.right && hit.top < y && y < hit.bottom) return &hit;
  return nullptr;
}

bool MailWalkFor(const std::string& title) {
  return g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(kMailStatusBit) && GetMailWalker().IsEnabled() &&
         GetMailWalker().IsMailNpc(title.c_str());
}

}  // namespace npcwnd

using npcwnd::DrawRow;
using npcwnd::HitAt;
using npcwnd::RowPointer;
using npcwnd::SendToNpc;

// ---- The dialogue ----

void CNpcWndQ::OnCreate() {
  TRACE_SCOPE("CNpcWndQ::OnCreate");
  SetCloseButton(448, 28, tk::kCloseButtonType);
  m_pNext = CCtrlButtonS::AddTo(this, 430, 118, kNextTexture);
  m_pPrev = CCtrlButtonS::AddTo(this, 430, 88, kPrevTexture);
  if (m_pCloseBtn == nullptr) return;
  m_pCloseBtn->m_nNewbieAim = kCloseAimKey;
  const NpcTableEntry* entry = g_NpcTable.Find(static_cast<DWORD>(TalkNpc()));
  // For the NPCs listed by name the close button stays visible but disabled.
  if (entry != nullptr && std::find(std::begin(kLockedNpcs), std::end(kLockedNpcs), entry->name) != std::end(kLockedNpcs))
    m_pCloseBtn->SetEnable(false);
}

void CNpcWndQ::Reset() {
  TRACE_SCOPE("CNpcWndQ::Reset");
  for (CCtrlButtonS* button : {m_pNext, m_pPrev}) {
    if (button == nullptr) continue;
    button->SetShow(true);
    button->SetEnable(true);
  }
  m_nFirstRow = 0;
  // Tick 0 means that no jump is pending, so a clock that reads exactly 0 is stored as 1.
  m_dwAutoScrollTick = npcwnd::MailWalkFor(TalkRecord().m_title) ? std::max<DWORD>(GetTickCount(), 1) : 0;
}

bool CNpcWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNpcWndQ::Msg");
  if (code == kNtClicked && second != 0 && ParamCtrl(second) == m_pNext) {
    // There is no upper limit here: the step relies on ShowPageButtons having hidden and disabled
    // this button on the last page.
    m_nFirstRow += kRowsPerPage;
    return true;
  }
  if (code == kNtClicked && second != 0 && ParamCtrl(second) == m_pPrev) {
    m_nFirstRow = std::max(0, m_nFirstRow - kRowsPerPage);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CNpcWndQ::OnClickCloseButton() { RootWndMsg(kDialogueCmd, 0, 0); }

bool CNpcWndQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CNpcWndQ::OnLeftButtonDown");
  // The window's position is kept as well as the pointer's, so that ClickPicture can tell a click
  // from a drag of the window.
  m_nPressWndX = m_nX;
  m_nPressWndY = m_nY;
  m_nPressX = x;
  m_nPressY = y;
  m_dwPressTick = GetTickCount();
  m_bPressed = 1;
  m_hitAreas.clear();  // the areas of an earlier press
  // A press on a link holds the link, not the window: the window stays where it is, so that the
  // link answers only a release on it and a release off it lets the link go.
  if (!PictureMode() && PressedLinkAt(x, y)) return CControl::OnLeftButtonDown(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// A click on the picture counts when it came quickly, inside the picture's margin, and the
// window stayed put in at least one direction (a drag of the window across both is no click).
void CNpcWndQ::ClickPicture(int x, int y) {
  // The unsigned difference stays correct when the tick counter wraps around.
  const bool quick = GetTickCount() - m_dwPressTick < kClickMs;
  const bool still = std::abs(m_nX - m_nPressWndX) <= kClickDrift || std::abs(m_nY - m_nPressWndY) <= kClickDrift;
  if (!m_bPressed || !quick || !still || x <= kPictureMargin || y <= kPictureMargin || g_pGameControl == nullptr) return;
  const CExchangeMenu& menu = TalkRecord();
  g_pGameControl->SEND_Exchange_Menu_Click(static_cast<DWORD>(TalkNpc()), nullptr, true, menu.m_dwPictureKey,
                                           x - kPictureMargin, y - kPictureMargin);
}

bool CNpcWndQ::ClickLink(int x, int y) {
  const HitArea* hit = HitAt(m_hitAreas, x, y);
  if (hit == nullptr) return false;
  PlayInterfaceSound(kTalkClickSound);
  // The command is fetched by row and column at the release, so it comes from the record as it is
  // now. One that is too long is not sent and reports the click as unhandled; an empty one sends
  // nothing but counts as handled.
  const std::string command = TalkRecord().GetTalkMenuCmd(hit->row, hit->column);
  if (command.size() > npcwnd::kMaxCommandBytes) return false;
  if (!command.empty()) SendToNpc(command);
  return true;
}

// A press and release quicker than a frame leave no hit area drawn: the rows are laid out for
// the press then.
bool CNpcWndQ::PressedLinkAt(int x, int y) {
  // The layout uses the stored press point, not the arguments, so only the link that was pressed
  // can get an area. The arguments are then tested against it, and a release elsewhere finds
  // nothing.
  if (m_hitAreas.empty() && m_bPressed != 0) {
    ForEachShownRow([&](const MenuRow& row, int r, int y) {
      npcwnd::HitRow(row, r, kTextX, y, 0, m_nPressX, m_nPressY, m_hitAreas);
    });
  }
  return HitAt(m_hitAreas, x, y) != nullptr;
}

bool CNpcWndQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CNpcWndQ::OnLeftButtonUp");
  if (PictureMode()) {
    ClickPicture(x, y);
  } else if (PressedLinkAt(x, y)) {
    m_bLButtonHeld = 0;
    const bool handled = ClickLink(x, y);
    // Cleared only after ClickLink, which still reads the area.
    m_hitAreas.clear();
    m_bPressed = 0;
    CCtrlWindowS::OnLeftButtonUp(x, y);
    return handled;
  }
  m_bPressed = 0;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CNpcWndQ::OnRightButtonDown(int, int) {
  m_bRButtonHeld = 1;
  return true;
}

bool CNpcWndQ::OnRightButtonUp(int, int) {
  m_bRButtonHeld = 0;
  return true;
}

void CNpcWndQ::OnDraw() {
  TRACE_SCOPE("CNpcWndQ::OnDraw");
  const CExchangeMenu& menu = TalkRecord();
  const bool more = npcwnd::ShowPageButtons(m_pNext, m_pPrev, m_nFirstRow, kRowsPerPage);
  // The last page calls the companion for the option rows (once: it opens at the next frame).
  if (!more && !CNpcWndQ2::IsOpen() && !menu.m_optionRows.empty() && !CNpcWndQ2::IsCalled()) {
    // The companion does not exist until the frame command is handled, and this flag stops further
    // draws from sending it again. The companion's OnCreate clears the flag, by which time IsOpen
    // has taken over.
    CNpcWndQ2::SetCalled(true);
    FrameCommand(kCompanionCmd, 1);
  }
}

void CNpcWndQ::DrawRows() {
  m_hitAreas.clear();
  const CExchangeMenu& menu = TalkRecord();
  const int rows = static_cast<int>(menu.m_textRows.size());
  if (m_dwAutoScrollTick != 0 && GetTickCount() - m_dwAutoScrollTick > kAutoScrollMs && !Escorting()) {
    m_dwAutoScrollTick = 0;
    // The jump shows the last full page, which need not be a multiple of the page size: 12 rows at
    // 5 to a page start at row 7, and Previous then goes to 2 and 0. Since 7 + 5 reaches the end,
    // OnDraw can then call the companion.
    m_nFirstRow = std::max(0, rows - kRowsPerPage);
  }
  RowPointer pointer;
  pointer.held = m_bLButtonHeld != 0;
  pointer.pressX = m_nPressX;
  pointer.pressY = m_nPressY;
  ForEachShownRow([&](const MenuRow& row, int r, int y) { DrawRow(*this, row, r, kTextX, y, 0, pointer, m_hitAreas); });
}

// Passes the row's index in the whole record but a y counted from the top of the page. Drawing and
// press layout both go through here, so they cannot disagree about where a row is.
void CNpcWndQ::ForEachShownRow(const std::function<void(const MenuRow& row, int index, int y)>& visit) const {
  const CExchangeMenu& menu = TalkRecord();
  const int rows = static_cast<int>(menu.m_textRows.size());
  for (int r = m_nFirstRow; r < rows && r - m_nFirstRow < kRowsPerPage; ++r)
    visit(menu.m_textRows[static_cast<std::size_t>(r)], r, kTextY + npcwnd::kLineHeight * (r - m_nFirstRow));
}

void CNpcWndQ::Draw() {
  TRACE_SCOPE("CNpcWndQ::Draw");
  CCtrlWindowS::Draw();
  if (m_bShow == 0) return;
  // Portrait 0 means none; portrait 5 would draw picture 2805.
  if (const int portrait = TalkPortrait(); portrait != 0)
    DrawTextureByNum(kPortraitX, kPortraitY, portrait + kNpcPortraitBase, tk::kInterfacePackage, 0xFFFFFFFF);
  if (PictureMode()) {
    DrawPicture(*this, kTextX, kTextY);
    return;
  }
  DrawRows();
}

// ---- The companion ----

bool CNpcWndQ2::s_bCalled = false;

CNpcWndQ2::CNpcWndQ2() { ++g_nCompanionsOpen; }

CNpcWndQ2::~CNpcWndQ2() {
  --g_nCompanionsOpen;
  // Lets the dialogue call a companion again after this one has gone.
  s_bCalled = false;
}

bool CNpcWndQ2::IsOpen() { return g_nCompanionsOpen > 0; }

void CNpcWndQ2::OnCreate() {
  TRACE_SCOPE("CNpcWndQ2::OnCreate");
  s_bCalled = false;
  if (tk::ScreenWidth() == 1024) {
    Move(460, 500);
  } else {
    Move(350, 350);
  }
}

void CNpcWndQ2::Reset() {
  TRACE_SCOPE("CNpcWndQ2::Reset");
  m_dwAnswerTick = npcwnd::MailWalkFor(TalkRecord().m_title) ? std::max<DWORD>(GetTickCount(), 1) : 0;
}

bool CNpcWndQ2::OnMouseMove(int x, int y) {
  m_nMouseX = x;
  m_nMouseY = y;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CNpcWndQ2::OnLeftButtonDown(int x, int y) {
  m_nPressX = x;
  m_nPressY = y;
  // As in the dialogue, a press on a link holds the link and leaves the companion in place.
  m_hitAreas.clear();
  // The areas are laid out at the press itself, so a release before the next frame still finds its
  // link.
  if (!PictureMode())
    ForEachRow([&](const MenuRow& row, int r, int rowY) { npcwnd::HitRow(row, r, kTextX, rowY, kSegmentGap, x, y, m_hitAreas); });
  if (!m_hitAreas.empty()) return CControl::OnLeftButtonDown(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// The command must be the caller's own copy, since clearing the option rows destroys the segments
// that hold the original. The clearing also keeps the dialogue from calling the companion again
// for answered options. While drawing, the close waits for the next frame; otherwise it goes out
// at once, so callers touch no member afterwards.
void CNpcWndQ2::Answer(const std::string& command, bool drawing) {
  SendToNpc(command);
  TalkRecord().m_optionRows.clear();
  if (drawing) {
    FrameCommand(kCompanionCmd, 0);
  } else {
    RootWndMsg(kCompanionCmd, 0, 0);
  }
}

bool CNpcWndQ2::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CNpcWndQ2::OnLeftButtonUp");
  const HitArea* hit = PictureMode() ? nullptr : HitAt(m_hitAreas, x, y);
  if (hit == nullptr) return CCtrlWindowS::OnLeftButtonUp(x, y);
  m_bLButtonHeld = 0;
  // Copied before the areas are cleared, because hit points into them.
  const std::string command = TalkRecord().GetTalkMenuCmd2(hit->row, hit->column);
  m_hitAreas.clear();
  CCtrlWindowS::OnLeftButtonUp(x, y);
  if (command.size() > npcwnd::kMaxCommandBytes) return false;
  if (!command.empty()) Answer(command, false);
  return true;
}

// During a mail delivery the first option link answers by itself once a second has passed.
void CNpcWndQ2::AutoAnswer() {
  if (m_dwAnswerTick == 0 || GetTickCount() - m_dwAnswerTick < kAnswerDelayMs || Escorting()) return;
  // Disarmed before anything is sent, so each Reset leads to at most one automatic answer, even
  // when no usable link is found.
  m_dwAnswerTick = 0;
  const CExchangeMenu& menu = TalkRecord();
  std::string command;
  for (const MenuRow& row : menu.m_optionRows) {
    // Rows of plain text are skipped; the first segment with a command, from the top and then from
    // the left, is taken.
    const auto link = std::find_if(row.begin(), row.end(), [](const MenuSegment& s) { return !s.command.empty(); });
    if (link == row.end()) continue;
    command = link->command;
    break;
  }
  if (command.empty() || command.size() > npcwnd::kMaxCommandBytes) return;
  CMailWalker& walker = GetMailWalker();
  // This only adjusts the mail walker, and does so before the answer is sent. The answer goes out
  // whether or not the title belongs to a postman.
  if (walker.IsEnabled() && walker.FindPostman(menu.m_title.c_str(), kPostmanMask) != nullptr) {
    if (command == "@exit" && walker.IsTargetNpc(menu.m_title.c_str())) {
      walker.Reset(true);
      if (walker.IsWaiting()) walker.SetTimeout(kWalkerWaitMs);
    } else if (command == "@exit2") {
      walker.m_bTimeUsed = true;
    }
  }
  Answer(command, true);
}

void CNpcWndQ2::DrawRows() {
  m_hitAreas.clear();
  // Runs before the rows are visited because it may empty them; doing so inside ForEachRow would
  // invalidate the row being drawn. After an answer this frame shows no options.
  AutoAnswer();
  RowPointer pointer;
  pointer.held = m_bLButtonHeld != 0;
  pointer.pressX = m_nPressX;
  pointer.pressY = m_nPressY;
  pointer.mouseX = m_nMouseX;
  pointer.mouseY = m_nMouseY;
  ForEachRow([&](const MenuRow& row, int r, int y) { DrawRow(*this, row, r, kTextX, y, kSegmentGap, pointer, m_hitAreas); });
}

// The visitor gets references into the record, so it must not change the option rows.
void CNpcWndQ2::ForEachRow(const std::function<void(const MenuRow& row, int index, int y)>& visit) const {
  const std::vector<MenuRow>& rows = TalkRecord().m_optionRows;
  for (std::size_t r = 0; r < rows.size(); ++r)
    visit(rows[r], static_cast<int>(r), kTextY + npcwnd::kLineHeight * static_cast<int>(r));
}

void CNpcWndQ2::Draw() {
  TRACE_SCOPE("CNpcWndQ2::Draw");
  CCtrlWindowS::Draw();
  if (m_bShow == 0) return;
  if (PictureMode()) {
    DrawPicture(*this, kTextX, kTextY);
    return;
  }
  DrawRows();
}
