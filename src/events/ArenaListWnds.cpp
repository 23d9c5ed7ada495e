/*
 * Implements the list windows of the arena: singles, squads or matches, fights to watch, and
 * contest rooms. Each window builds its buttons and scroll bar in OnCreate, then calls the base
 * OnCreate, whose Update counts the rows and sets the scroll range. A click on a row goes through
 * Choose, which stores both index and key, so that FindChoice can find the entry again after a
 * sort or refresh. The lists themselves live in the manager blocks of g_pSelfData, and windows
 * sort them in place and read them anew at each draw. Requests go out through g_pGameControl, and
 * closing is queued as a frame message by CloseLater.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "events/ArenaWnds.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

// The PARAM form goes with the two classes that have a CreateWithParam taking a mode; the others
// are registered without one. The room window wears the same skin as the singles window.
IMPLEMENT_TAGCLASS(CPKBaseWndS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPKBaseWndS, 0)
IMPLEMENT_TAGCLASS_PARAM(CSingleArenaWndS, CPKBaseWndS)
IMPLEMENT_WINDOWS_STATE(CSingleArenaWndS, arena::kSingleSkin)
IMPLEMENT_TAGCLASS_PARAM(CGroupArenaWndS, CSingleArenaWndS)
IMPLEMENT_WINDOWS_STATE(CGroupArenaWndS, arena::kGroupSkin)
IMPLEMENT_TAGCLASS(CArenaOberveListWnd, CSingleArenaWndS)
IMPLEMENT_WINDOWS_STATE(CArenaOberveListWnd, arena::kWatchSkin)
IMPLEMENT_TAGCLASS(CMeleeArenaWndS, CPKBaseWndS)
IMPLEMENT_WINDOWS_STATE(CMeleeArenaWndS, arena::kSingleSkin)

namespace {

using namespace arena;

constexpr int kBottomRow = 392;
constexpr int kSortRow = 73;
constexpr int kSummaryY = 367;
// Textures drawn behind the chosen row. Singles and rooms share the first; the stake list, the
// squads and the fights have one each.
constexpr int kSelectedBack = 3190;
constexpr int kStakeSelectedBack = 4352;
constexpr int kSquadSelectedBack = 3191;
constexpr int kWatchSelectedBack = 3194;
constexpr char kSquadHeadings[] = "综合      队伍人数     平均等级";

// One sort header: its texture, its x in the window and the key handed to SortElem. The table's
// order is also the order of m_pSortButtons, so an index found by SortIndex picks the right key.
// Stake must stay last, because lists without stakes create only the first four.
struct SortButton {
  int texture;
  int x;
  int key;
};
constexpr SortButton kSortButtons[] = {
    {477, 97, arena_tag::kName},        {476, 164, arena_tag::kLevel},     {479, 218, arena_tag::kJob},
    {478, 273, arena_tag::kDifficulty}, {541, 320, arena_tag::kStake},
};

// The index of a sort button, or -1.
int SortIndex(CCtrlButtonS* const (&buttons)[5], const CControl* sender) {
  // Buttons that were not created are null in the array, so a null sender has to be refused or it
  // would match one of them.
  for (int i = 0; i < 5; ++i)
    if (sender != nullptr && buttons[i] == sender) return i;
  return -1;
}

}  // namespace

// ---- CPKBaseWndS ----

void CPKBaseWndS::OnCreate() {
  TRACE_SCOPE("CPKBaseWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  // Update calls the window's own CountRows and RowKey, and sets the range of a scroll bar that
  // already exists. That is why the derived OnCreate methods make their controls first and call
  // this one last.
  Update();
}

void CPKBaseWndS::CreateScroll(int x, int y, int width, int height) {
  m_pScroll = new CCtrlScroll(CCtrlScroll::kFactorySkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, x, y, width, height, CCtrlScroll::kFactorySkin);
  m_pScroll->SetPos(0);
}

void CPKBaseWndS::Update() {
  TRACE_SCOPE("CPKBaseWndS::Update");
  // FindChoice must come first, since it refreshes m_nRowCount, from which the range is taken.
  // With 10 rows and 7 visible the range is 3; with 5 rows the difference is negative and becomes
  // 0.
  FindChoice();
  if (m_pScroll != nullptr) m_pScroll->SetRange(std::max(0, m_nRowCount - m_nVisibleRows));
}

// Index and key are set together so that they name the same entry. The index has to be valid in
// the list as it stands now, because the key is read from it at once.
void CPKBaseWndS::Choose(int index) {
  m_nSelected = index;
  m_strChosen = index >= 0 ? RowKey(index) : std::string();
}

// Re-counts the rows, then looks for the row whose key equals the remembered one. If the entry
// chosen at row 5 is sorted to row 0, the choice moves to 0; if several rows have the same key,
// the first is taken. An entry that is gone clears the choice and calls OnChoiceLost. It leaves
// the scroll range alone, which is enough after a sort; a changed list needs Update.
void CPKBaseWndS::FindChoice() {
  TRACE_SCOPE("CPKBaseWndS::FindChoice");
  m_nRowCount = CountRows();
  if (m_nSelected < 0) return;
  // Without a key the entry cannot be followed, so the choice stays on its row number and is
  // dropped only when the list has become too short.
  if (m_strChosen.empty()) {
    if (m_nSelected >= m_nRowCount) Choose(-1);
    return;
  }
  for (int row = 0; row < m_nRowCount; ++row) {
    if (RowKey(row) != m_strChosen) continue;
    m_nSelected = row;
    return;
  }
  Choose(-1);
  OnChoiceLost();
}

// The scroll position is the index of the top row. A window without a scroll bar starts at row 0.
int CPKBaseWndS::GetFirstShown() const { return m_pScroll != nullptr ? m_pScroll->GetPos() : 0; }

void CPKBaseWndS::FormatWords(const char* format, ...) {
  // Formatting goes into a buffer twice the size of the target, so that the cut to 255 bytes is
  // made by GbkFitLength and not in the middle of a two-byte character. The last byte of
  // m_szNpcWords is kept for the terminator.
  char text[kWordsBytes * 2];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const std::size_t fit = GbkFitLength(text, kWordsBytes - 1);
  std::memcpy(m_szNpcWords, text, fit);
  m_szNpcWords[fit] = '\0';
}

void CPKBaseWndS::StartTimer(DWORD length) {
  m_dwTimerLength = length;
  m_dwTimerStart = GetTickCount();
  // A start of 0 means that no timer runs, so a tick count of exactly 0 is stored as 1, at the
  // cost of one millisecond.
  if (m_dwTimerStart == 0) m_dwTimerStart = 1;
}

// Queues the close command once; m_bClosing stops a second click or the timer from queuing it
// again. The flag is set only when the message can be pushed, so a call made while g_pSelfData is
// null does not block a later one.
void CPKBaseWndS::CloseLater() {
  if (m_bClosing || g_pSelfData == nullptr) return;
  m_bClosing = true;
  g_pSelfData->m_helper.PushFrameMsg(CloseCommand(), 0, 0, nullptr);
}

void CPKBaseWndS::KeepPlace() {
  if (m_bPlaceKept) return;
  m_bPlaceKept = true;
  StoreClassState();
}

void CPKBaseWndS::OnClickCloseButton() {
  TRACE_SCOPE("CPKBaseWndS::OnClickCloseButton");
  CloseLater();
}

// Turns a click into a list index. With the default origin y 97 and row height 38, a click at y
// 177 gives dy 80 and row 2; if the list is scrolled by 3, index 5 is chosen. The row is checked
// against the visible rows and the index against the row count, so clicks below the list or past
// its end choose nothing. The click is passed on to the framed window in either case.
bool CPKBaseWndS::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CPKBaseWndS::OnLeftButtonUp");
  const int dx = x - m_listOrigin.x;
  const int dy = y - m_listOrigin.y;
  if (dx > 0 && dx < m_nListWidth && dy > 0 && m_nRowHeight > 0) {
    const int row = dy / m_nRowHeight;
    const int index = row + GetFirstShown();
    if (row < m_nVisibleRows && index < m_nRowCount) {
      Choose(index);
      SetNpcWords();
    }
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CPKBaseWndS::Msg(int code, WPARAM first, LPARAM second) {
  // Scrolling needs no work here, because the rows read the scroll position when they are drawn.
  // The null test keeps a message without a sender from matching a window that has no scroll bar.
  if (code == kNtScrollPos && ParamCtrl(second) == m_pScroll && m_pScroll != nullptr) return true;
  return CCtrlWindowS::Msg(code, first, second);
}

void CPKBaseWndS::DrawCentred(int x, int y, const char* text, DWORD colour) {
  // Null text draws nothing, which lets the row code pass the result of a name lookup straight in.
  if (text == nullptr) return;
  DrawString(x - STRLEN(text, 1) / 2, y, text, colour, 0, 0, 0, 1);
}

void CPKBaseWndS::OnDraw() {
  TRACE_SCOPE("CPKBaseWndS::OnDraw");
  const int portrait = kPortraitBase + GetNpcNumber();
  if (ITexture* picture = tk::GetTex(kInterfacePackage, portrait)) {
    // The portrait is drawn at 0.8 of its size with its right edge 5 pixels left of the words. A
    // picture 100 wide becomes 80 and starts at 103 - 5 - 80 = 18.
    const int width = static_cast<int>(static_cast<float>(picture->GetWidth()) * 0.8f);
    DrawTextureZoom(m_wordsBox.x - 5 - width, m_wordsBox.y, 0.8f, 0.8f, portrait, kInterfacePackage, 0xFFFFFFFF);
  }
  std::vector<std::string> lines;
  ParseStringToMultiLine(m_szNpcWords, m_wordsBox.width, 1, lines);
  // One line more than fits wholly in the box is let through. With the height of 42 and a step of
  // 16 the limit is 58, so up to three lines appear.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i + 1) * kLineStep <= m_wordsBox.height + kLineStep; ++i)
    DrawString(m_wordsBox.x, m_wordsBox.y + static_cast<int>(i) * kLineStep, lines[i].c_str(), NormalColour(), 0, 0, 0, 1);
  DrawRows();
  if (m_dwTimerStart == 0) return;
  // The unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFF00 and a
  // present count of 0x100 give 512 ms.
  const DWORD elapsed = GetTickCount() - m_dwTimerStart;
  // The deadline is checked here, during drawing. The timer is stopped before the close is queued,
  // so later frames skip this part. A length of 0 also ends here and never reaches the division
  // below.
  if (elapsed >= m_dwTimerLength) {
    m_dwTimerStart = 0;
    CloseLater();
    return;
  }
  // The bar shrinks in proportion to the time left. After 15000 of 30000 ms the factor is 0.5, and
  // a bar 295 wide is drawn 147 wide. FillRect gets screen coordinates, hence the added window
  // position.
  const float left = 1.0f - static_cast<float>(elapsed) / static_cast<float>(m_dwTimerLength);
  const int width = static_cast<int>(static_cast<float>(m_timerBar.width) * left);
  tk::FillRect(kTimerColour, m_nScreenX + m_timerBar.x, m_nScreenY + m_timerBar.y,
               m_nScreenX + m_timerBar.x + width, m_nScreenY + m_timerBar.y + m_timerBar.height);
}

// ---- CSingleArenaWndS ----

CCtrlBaseTag* CSingleArenaWndS::CreateWithParam(std::uintptr_t mode) {
  return new CSingleArenaWndS(static_cast<int>(mode));
}

// Sends the armed answer, whichever way the window came to be closed. A fixed flag of 0 or more is
// sent as it is; -1 sends 1 if the accept button was clicked and 0 otherwise, so a timer that runs
// out refuses. Windows that never called Arm send nothing.
CSingleArenaWndS::~CSingleArenaWndS() {
  KeepPlace();
  if (!m_answer.armed || g_pGameControl == nullptr) return;
  const int flag = m_answer.flag >= 0 ? m_answer.flag : (m_bAccepted ? 1 : 0);
  g_pGameControl->SEND_AnswerChallenge(m_answer.subCode, flag, m_answer.body.data(), m_answer.body.size());
}

CPKMgr* CSingleArenaWndS::Manager() { return PkManager(); }

void CSingleArenaWndS::Arm(int subCode, int flag, const std::string& body) {
  m_answer.armed = true;
  m_answer.subCode = subCode;
  m_answer.flag = flag;
  m_answer.body = body;
}

// Maps the mode to the manager's block. Modes 1 and 4 read the same singles list and differ in
// buttons, layout and request. Other modes have no block, and the methods built on this one then
// report no item, no rows and number 0.
const CArenaBlock* CSingleArenaWndS::ShownBlock() const {
  const CPKMgr* manager = Manager();
  if (manager == nullptr) return nullptr;
  switch (m_nMode) {
    case 1:
    case 4: return &manager->m_single;
    case 2: return &manager->m_group;
    case 3: return &manager->m_challenger;
    default: return nullptr;
  }
}

const CArenaBlock::CSingleData* CSingleArenaWndS::GetItem(int index) const {
  const CArenaBlock* block = ShownBlock();
  return block != nullptr ? block->GetItem(index) : nullptr;
}

int CSingleArenaWndS::CountRows() const {
  const CArenaBlock* block = ShownBlock();
  return block != nullptr ? block->GetCount() : 0;
}

int CSingleArenaWndS::GetNpcNumber() const {
  const CArenaBlock* block = ShownBlock();
  return block != nullptr ? block->m_wNpcNumber : 0;
}

// Creates four headers, or five with the stake column. The unused fifth pointer stays null.
void CSingleArenaWndS::CreateSortButtons(int y, bool stake) {
  for (int i = 0; i < (stake ? 5 : 4); ++i)
    m_pSortButtons[i] = CCtrlButtonS::AddTo(this, kSortButtons[i].x, y, kSortButtons[i].texture);
}

void CSingleArenaWndS::OnCreate() {
  TRACE_SCOPE("CSingleArenaWndS::OnCreate");
  const bool stake = m_nMode == 4;
  if (stake) m_wordsBox.width = 297;
  switch (m_nMode) {
    case 1:
    case 4: {
      m_pDefaultOrder = CCtrlButtonS::AddTo(this, 34, kBottomRow, 474);
      const CPKMgr* manager = Manager();
      // The option value 1 withholds the challenge button. Its pointer then stays null and matches
      // no click in Msg.
      if (manager != nullptr && manager->m_single.m_byOptionFlags != 1)
        m_pChallenge = CCtrlButtonS::AddTo(this, 197, kBottomRow, 473);
      CreateSortButtons(kSortRow, stake);
      SetCloseButton(stake ? 308 : 278, kBottomRow, 475);
      CreateScroll(stake ? 378 : 318, 92, 22, 268);
      break;
    }
    case 2:
      SetCloseButton(278, kBottomRow, 470);
      CreateScroll(318, 92, 22, 268);
      break;
    case 3: {
      m_pAccept = CCtrlButtonS::AddTo(this, 120, kBottomRow, 471);
      SetCloseButton(208, kBottomRow, 472);
      CreateScroll(318, 92, 22, 268);
      const CPKMgr* manager = Manager();
      const CGroupArena::CGroupData* squad = manager != nullptr ? manager->m_challenger.GetGroup(0) : nullptr;
      // The squad's name is copied into the answer now, and -1 leaves the flag to be settled by
      // m_bAccepted at destruction. The answer is armed even when there is no squad, with an empty
      // name.
      Arm(2, -1, squad != nullptr ? squad->m_szName : "");
      if (squad != nullptr && CPKMgr::GetDifficultyText(squad->m_byDifficulty) != nullptr)
        FormatWords("一支%d人小队向你发起了挑战,%s和对方的战斗将是%s的。你想接受这个挑战吗?", squad->m_byMemberCount,
                    YouText(), CPKMgr::GetDifficultyText(squad->m_byDifficulty));
      // When the time is up the window closes itself, which sends the refusal from the destructor.
      StartTimer(kDefaultTimer);
      break;
    }
    default:
      break;
  }
  CPKBaseWndS::OnCreate();
}

// Describes the chosen opponent, in the two singles modes only. When the record or its difficulty
// text is missing, the words stay as they were; a missing job name is just left out.
void CSingleArenaWndS::SetNpcWords() {
  TRACE_SCOPE("CSingleArenaWndS::SetNpcWords");
  if (m_nMode != 1 && m_nMode != 4) return;
  const CArenaBlock::CSingleData* record = GetItem(m_nSelected);
  if (record == nullptr) return;
  const char* difficulty = CPKMgr::GetDifficultyText(record->m_byDifficulty);
  if (difficulty == nullptr) return;
  const char* job = CPKMgr::GetJobName(record->m_byJob);
  FormatWords("你选择的对手是%s%s,%s和对方的战斗将是%s的。", job != nullptr ? job : "", record->m_szName, YouText(),
              difficulty);
}

// Sorts the manager's own list, not a copy, so row numbers change at once. FindChoice must follow,
// or the highlight would stay on the old row number with another entry in it.
void CSingleArenaWndS::SortElem(int key) {
  TRACE_SCOPE("CSingleArenaWndS::SortElem");
  if (m_nMode != 1 && m_nMode != 4) return;
  CPKMgr* manager = Manager();
  if (manager == nullptr) return;
  manager->m_single.SortByElem(key);
  FindChoice();
}

// GetItem is virtual, so a derived window that overrides it gets keys from its own list without
// overriding this method.
std::string CSingleArenaWndS::RowKey(int index) const {
  const CArenaBlock::CSingleData* record = GetItem(index);
  return record != nullptr ? record->m_szName : "";
}

void CSingleArenaWndS::OnChoiceLost() { m_szNpcWords[0] = '\0'; }

// Sends a request that carries the chosen entry's name and the number of the given block. The
// caller passes the block because derived windows take their entries from other lists through
// GetItem. The result tells whether a request was sent.
bool CSingleArenaWndS::SendForSelected(int subCode, int flag, const CStreamBlockBase& block) {
  const CArenaBlock::CSingleData* record = GetItem(m_nSelected);
  if (record == nullptr || g_pGameControl == nullptr) return false;
  g_pGameControl->SEND_QueryArena(subCode, flag, block.m_wNpcNumber, record->m_szName, std::strlen(record->m_szName));
  return true;
}

bool CSingleArenaWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSingleArenaWndS::Msg");
  CControl* sender = ParamCtrl(second);
  // Past this line the sender is not null, so buttons that this mode did not create can never
  // match it.
  if (code != kNtClicked || sender == nullptr) return CPKBaseWndS::Msg(code, first, second);
  CPKMgr* manager = Manager();
  if (sender == m_pDefaultOrder && manager != nullptr) {
    manager->m_single.SortData();
    FindChoice();
    return true;
  }
  if (sender == m_pChallenge && manager != nullptr) {
    // The window closes only if the request went out; without a chosen entry it stays open so that
    // the player can pick one. The stake list uses sub-code 13, the plain list 1.
    if (SendForSelected(m_nMode == 4 ? 13 : 1, 0, manager->m_single)) CloseLater();
    return true;
  }
  if (sender == m_pAccept) {
    // Only marks the acceptance; the answer itself is sent when the window is destroyed.
    m_bAccepted = true;
    CloseLater();
    return true;
  }
  if (const int index = SortIndex(m_pSortButtons, sender); index >= 0) {
    SortElem(kSortButtons[index].key);
    return true;
  }
  return CPKBaseWndS::Msg(code, first, second);
}

// Draws the columns at fixed offsets from x, which match the order of the sort headers. Selection
// changes the backing and the text colour, except for the difficulty, which keeps its own colour.
void CSingleArenaWndS::DrawEntry(const CArenaBlock::CSingleData& record, int x, int y, bool selected,
                                 int selectTexture) {
  if (selected) DrawTextureByNum(x - 2, y - 2, selectTexture, kInterfacePackage, 0xFFFFFFFF);
  const DWORD colour = selected ? HighlightColour() : NormalColour();
  CSelfHelper::DrawPortait(this, x, y, 31, 31, record.m_wLook1, record.m_wLook2, record.m_byLook3, 0.45f);
  // With a second line the name moves up to make room for it; alone it is centred at the height of
  // the other columns.
  if (record.m_szSecondLine[0] != '\0') {
    DrawCentred(x + 84, y + 3, record.m_szName, colour);
    DrawCentred(x + 84, y + 17, record.m_szSecondLine, colour);
  } else {
    DrawCentred(x + 84, y + 10, record.m_szName, colour);
  }
  char level[16];
  std::snprintf(level, sizeof level, "%d", record.m_byLevel);
  DrawCentred(x + 160, y + 10, level, colour);
  DrawCentred(x + 210, y + 10, CPKMgr::GetJobName(record.m_byJob), colour);
  DrawCentred(x + 263, y + 10, CPKMgr::GetDifficultyText(record.m_byDifficulty),
              CPKMgr::GetDifficultyColor(record.m_byDifficulty));
}

// The numbers are placed under their headings by spaces alone, so the format string and
// kSquadHeadings have to be changed together.
void CSingleArenaWndS::DrawSquadLine(int x, int y, int members, int averageLevel) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%3d            %3d", members, averageLevel);
  DrawString(x, y, kSquadHeadings, NormalColour(), 0, 0, 0, 1);
  DrawString(x, y + kLineStep, numbers, NormalColour(), 0, 0, 0, 1);
}

void CSingleArenaWndS::DrawRows() {
  const int first = GetFirstShown();
  for (int row = 0; row < m_nVisibleRows; ++row) {
    const CArenaBlock::CSingleData* record = GetItem(first + row);
    // Rows are fetched by list index and the first missing one ends the drawing, so a short list
    // leaves the remaining rows blank.
    if (record == nullptr) break;
    const int y = m_listOrigin.y + row * m_nRowHeight;
    DrawEntry(*record, m_listOrigin.x, y, first + row == m_nSelected, m_nMode == 4 ? kStakeSelectedBack : kSelectedBack);
    if (m_nMode != 4) continue;
    char stake[24];
    // Stakes are shown in units of ten thousand, rounded down: 250000 appears as 25万 and 9999 as
    // 0万.
    std::snprintf(stake, sizeof stake, "%u万", static_cast<unsigned>(record->m_dwStake / 10000));
    DrawCentred(m_listOrigin.x + 320, y + 10, stake, NormalColour());
  }
  const CArenaBlock* block = ShownBlock();
  // The summary belongs to the two lists that show one squad's members. It is left out for an
  // empty list or an average level of 0.
  if ((m_nMode == 2 || m_nMode == 3) && block != nullptr && block->GetCount() > 0 && block->GetAverageLevel() != 0)
    DrawSquadLine(m_listOrigin.x, kSummaryY, block->GetCount(), block->GetAverageLevel());
}

// ---- CGroupArenaWndS ----

CCtrlBaseTag* CGroupArenaWndS::CreateWithParam(std::uintptr_t mode) { return new CGroupArenaWndS(static_cast<int>(mode)); }

// Any mode but 2 becomes 1, so the other modes of the base class cannot occur here. Rows are
// taller than in the singles list because each holds an entry and a two-line summary.
CGroupArenaWndS::CGroupArenaWndS(int mode) : CSingleArenaWndS(mode == 2 ? 2 : 1) {
  m_nVisibleRows = 4;
  m_nRowHeight = 69;
}

const CGroupArena::CGroupData* CGroupArenaWndS::GetSquad(int index) const {
  const CPKMgr* manager = Manager();
  if (manager == nullptr) return nullptr;
  return m_nMode == 2 ? manager->m_match.GetThird(index) : manager->m_group.GetGroup(index);
}

// Hands squads to the base class as plain entries, which makes its RowKey and SendForSelected work
// on squads as well.
const CArenaBlock::CSingleData* CGroupArenaWndS::GetItem(int index) const { return GetSquad(index); }

int CGroupArenaWndS::CountRows() const {
  const CPKMgr* manager = Manager();
  if (manager == nullptr) return 0;
  return m_nMode == 2 ? manager->m_match.GetThirdCount() : manager->m_group.GetGroupCount();
}

// The master of the list shown: the match list's in mode 2 (its requests still name the squad list's).
int CGroupArenaWndS::GetNpcNumber() const {
  const CPKMgr* manager = Manager();
  if (manager == nullptr) return 0;
  return m_nMode == 2 ? manager->m_match.m_wNpcNumber : manager->m_group.m_wNpcNumber;
}

void CGroupArenaWndS::OnCreate() {
  TRACE_SCOPE("CGroupArenaWndS::OnCreate");
  CreateButtons();
  SetCloseButton(278, 364, 475);
  CreateScroll(318, 90, 22, 268);
  // Skips the singles OnCreate, which would add its own buttons, and goes straight to the base for
  // the count and scroll range.
  CPKBaseWndS::OnCreate();
}

// Goes over the pointers themselves, since RemoveControlVar is given the member variable. Only
// four sort headers are listed because this window creates no stake header; a new button in
// CreateButtons has to be added here too, or it would outlive a mode change.
void CGroupArenaWndS::RemoveButtons() {
  for (CCtrlButtonS** button : {&m_pDefaultOrder, &m_pChallenge, &m_pMembers, &m_pJoinA, &m_pJoinB, &m_pSortButtons[0],
                                &m_pSortButtons[1], &m_pSortButtons[2], &m_pSortButtons[3]}) {
    if (*button != nullptr) RemoveControlVar(*button);
  }
}

void CGroupArenaWndS::CreateButtons() {
  const CPKMgr* manager = Manager();
  if (m_nMode == 1) {
    m_pDefaultOrder = CCtrlButtonS::AddTo(this, 34, 364, 474);
    if (manager != nullptr && manager->m_group.m_byOptionFlags != 1) m_pChallenge = CCtrlButtonS::AddTo(this, 197, 364, 473);
    m_pMembers = CCtrlButtonS::AddTo(this, 110, 364, 469);
  } else {
    // Each bit withholds one button: 0 gives both, 1 only the second, 2 only the first, 3 neither.
    // Without a manager both are created.
    const BYTE flags = manager != nullptr ? manager->m_match.m_byOptionFlags : 0;
    if ((flags & 1) == 0) m_pJoinA = CCtrlButtonS::AddTo(this, 34, 364, 299);
    if ((flags & 2) == 0) m_pJoinB = CCtrlButtonS::AddTo(this, 150, 364, 99);
  }
  // The headers order the squad list in both modes.
  CreateSortButtons(kSortRow, false);
}

// The old buttons go before the mode changes, and CreateButtons runs after it because it reads
// m_nMode. The choice is cleared before Update, so that a name from the old list is not searched
// for in the new one. Asking for the present mode does nothing at all, not even a recount.
void CGroupArenaWndS::SetMode(int mode) {
  TRACE_SCOPE("CGroupArenaWndS::SetMode");
  const int wanted = mode == 2 ? 2 : 1;
  if (wanted == m_nMode) return;
  RemoveButtons();
  m_nMode = wanted;
  Choose(-1);
  CreateButtons();
  Update();
}

void CGroupArenaWndS::SetNpcWords() {
  TRACE_SCOPE("CGroupArenaWndS::SetNpcWords");
  const CGroupArena::CGroupData* squad = GetSquad(m_nSelected);
  if (squad == nullptr || CPKMgr::GetDifficultyText(squad->m_byDifficulty) == nullptr) return;
  FormatWords("你选择的对战队伍是个%d人小队，%s和对方的战斗将是%s的。", squad->m_byMemberCount, YouText(),
              CPKMgr::GetDifficultyText(squad->m_byDifficulty));
}

void CGroupArenaWndS::SortElem(int key) {
  TRACE_SCOPE("CGroupArenaWndS::SortElem");
  CPKMgr* manager = Manager();
  if (manager == nullptr) return;
  manager->m_group.SortByElem(key);
  FindChoice();
}

bool CGroupArenaWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGroupArenaWndS::Msg");
  CControl* sender = ParamCtrl(second);
  CPKMgr* manager = Manager();
  // Without a manager the message goes to the singles handler. The sort headers are left to that
  // handler in any case; it finds the key and calls this class's SortElem.
  if (code != kNtClicked || sender == nullptr || manager == nullptr) return CSingleArenaWndS::Msg(code, first, second);
  if (sender == m_pDefaultOrder) {
    manager->m_group.SortData();
    FindChoice();
    return true;
  }
  if (sender == m_pChallenge) {
    if (SendForSelected(2, 0, manager->m_group)) CloseLater();
    return true;
  }
  if (sender == m_pMembers) {
    // Asks for the chosen squad's members and, unlike a challenge, leaves the window open.
    SendForSelected(3, 0, manager->m_group);
    return true;
  }
  if ((sender == m_pJoinA || sender == m_pJoinB) && g_pGameControl != nullptr) {
    // The request carries the player's own name, so no row needs to be chosen. Both buttons use
    // sub-code 7 and differ only in the flag, 1 or 0.
    const std::string own = SelfTextName();
    g_pGameControl->SEND_QueryArena(7, sender == m_pJoinA ? 1 : 0, manager->m_group.m_wNpcNumber, own.data(), own.size());
    CloseLater();
    return true;
  }
  return CSingleArenaWndS::Msg(code, first, second);
}

void CGroupArenaWndS::DrawRows() {
  const int first = GetFirstShown();
  for (int row = 0; row < m_nVisibleRows; ++row) {
    const CGroupArena::CGroupData* squad = GetSquad(first + row);
    if (squad == nullptr) break;
    const int y = m_listOrigin.y + row * m_nRowHeight;
    const bool selected = first + row == m_nSelected;
    if (selected) DrawTextureByNum(m_listOrigin.x - 3, y - 3, kSquadSelectedBack, kInterfacePackage, 0xFFFFFFFF);
    // The entry is drawn as unselected because the squad's backing, which also lies behind the
    // summary, has been drawn already. The text thus keeps its normal colour in a chosen row.
    DrawEntry(*squad, m_listOrigin.x, y, false, 0);
    DrawSquadLine(m_listOrigin.x, y + 37, squad->m_byMemberCount, squad->m_byAverageLevel);
  }
}

// ---- CArenaOberveListWnd ----

CArenaOberveListWnd::CArenaOberveListWnd() : CSingleArenaWndS(1) {
  m_nVisibleRows = 5;
  m_nRowHeight = 54;
}

int CArenaOberveListWnd::GetNpcNumber() const {
  const CPKMgr* manager = Manager();
  return manager != nullptr ? manager->m_observe.m_wNpcNumber : 0;
}

// Counts entries, not rows: tab 1 has singles, tab 2 squads, and any other value the third list.
// GetItem and GetSquad have to choose by the same tab values.
int CArenaOberveListWnd::ListSize() const {
  const CPKMgr* manager = Manager();
  if (manager == nullptr) return 0;
  switch (m_nTab) {
    case 1: return manager->m_observe.GetCount();
    case 2: return manager->m_observe.GetGroupCount();
    default: return manager->m_observe.GetThirdCount();
  }
}

const CGroupArena::CGroupData* CArenaOberveListWnd::GetSquad(int index) const {
  const CPKMgr* manager = Manager();
  if (manager == nullptr) return nullptr;
  return m_nTab == 2 ? manager->m_observe.GetGroup(index) : manager->m_observe.GetThird(index);
}

const CArenaBlock::CSingleData* CArenaOberveListWnd::GetItem(int index) const {
  const CPKMgr* manager = Manager();
  if (manager == nullptr) return nullptr;
  return m_nTab == 1 ? manager->m_observe.GetItem(index) : GetSquad(index);
}

// Two neighbouring entries make one fight, so row n shows entries 2n and 2n + 1. An odd entry at
// the end gets no row: 7 entries give 3 rows.
int CArenaOberveListWnd::CountRows() const { return ListSize() / 2; }

// A row is a fight: its first side names it.
std::string CArenaOberveListWnd::RowKey(int index) const { return CSingleArenaWndS::RowKey(2 * index); }

void CArenaOberveListWnd::OnCreate() {
  TRACE_SCOPE("CArenaOberveListWnd::OnCreate");
  constexpr int kTabTextures[3] = {489, 490, 491};
  for (int i = 0; i < 3; ++i) m_pTabs[i] = CCtrlButtonS::AddTo(this, 108 + 50 * i, 72, kTabTextures[i]);
  m_pWatch = CCtrlButtonS::AddTo(this, 70, 365, 492);
  SetCloseButton(210, 365, 475);
  CreateScroll(318, 92, 22, 268);
  CPKBaseWndS::OnCreate();
}

bool CArenaOberveListWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CArenaOberveListWnd::Msg");
  CControl* sender = ParamCtrl(second);
  // Messages not handled here go to the base window and not to the singles handler, so this window
  // has no part in sorting or challenging.
  if (code != kNtClicked || sender == nullptr) return CPKBaseWndS::Msg(code, first, second);
  constexpr int kTabModes[3] = {1, 2, 5};
  for (int i = 0; i < 3; ++i) {
    if (sender != m_pTabs[i]) continue;
    m_nTab = kTabModes[i];
    // Clears the choice before the recount, since its key belongs to the list of the previous tab.
    Choose(-1);
    Update();
    return true;
  }
  if (sender == m_pWatch) {
    const CPKMgr* manager = Manager();
    // The selection is a row, so it is doubled to reach the fight's first side, whose name the
    // request carries. Row 3 sends the name of entry 6.
    const CArenaBlock::CSingleData* record = m_nSelected >= 0 ? GetItem(2 * m_nSelected) : nullptr;
    if (record != nullptr && manager != nullptr && g_pGameControl != nullptr)
      g_pGameControl->SEND_QueryArena(4, 0, manager->m_observe.m_wNpcNumber, record->m_szName,
                                      std::strlen(record->m_szName));
    CloseLater();
    return true;
  }
  return CPKBaseWndS::Msg(code, first, second);
}

void CArenaOberveListWnd::DrawRows() {
  const int first = GetFirstShown();
  // The loop is bound by the row count and not by a missing entry, so an unpaired last entry is
  // not drawn.
  for (int row = 0; row < m_nVisibleRows && first + row < m_nRowCount; ++row) {
    const int y = m_listOrigin.y + row * m_nRowHeight;
    if (first + row == m_nSelected)
      DrawTextureByNum(m_listOrigin.x - 2, y - 2, kWatchSelectedBack, kInterfacePackage, 0xFFFFFFFF);
    for (int side = 0; side < 2; ++side) {
      const int index = 2 * (first + row) + side;
      const CArenaBlock::CSingleData* record = GetItem(index);
      if (record == nullptr) continue;
      const int x = m_listOrigin.x + (side == 0 ? 99 : 168);
      CSelfHelper::DrawPortait(this, x, y, 31, 31, record->m_wLook1, record->m_wLook2, record->m_byLook3, 0.45f);
      char label[64];
      if (m_nTab == 1) {
        std::snprintf(label, sizeof label, "等级: %d  %s", record->m_byLevel, record->m_szName);
      } else {
        const CGroupArena::CGroupData* squad = GetSquad(index);
        std::snprintf(label, sizeof label, "%d人队  %s", squad != nullptr ? squad->m_byMemberCount : 0, record->m_szName);
      }
      // The left side's text ends 4 pixels before its portrait, so its start depends on the
      // label's width; the right side's text starts 35 pixels after the portrait's x. With the
      // origin at 24 and a label 60 wide, the left portrait is at 123 and its text starts at 59.
      // The second line shares that start.
      const int textX = side == 0 ? x - 4 - STRLEN(label, 1) : x + 35;
      DrawString(textX, y + 4, label, NormalColour(), 0, 0, 0, 1);
      DrawString(textX, y + 20, record->m_szSecondLine, NormalColour(), 0, 0, 0, 1);
    }
  }
}

// ---- CMeleeArenaWndS ----

int CMeleeArenaWndS::GetNpcNumber() const {
  return g_pSelfData != nullptr ? g_pSelfData->m_pkMgr.m_room.m_wNpcNumber : 0;
}

int CMeleeArenaWndS::CountRows() const { return g_pSelfData != nullptr ? g_pSelfData->m_pkMgr.m_room.GetCount() : 0; }

// Rooms are followed by their key and not by the name shown in the row; the join request sends the
// same key.
std::string CMeleeArenaWndS::RowKey(int index) const {
  const CMapBlock::CMapData* room = g_pSelfData != nullptr ? g_pSelfData->m_pkMgr.m_room.GetRoom(index) : nullptr;
  return room != nullptr ? room->m_szKey : "";
}

void CMeleeArenaWndS::OnCreate() {
  TRACE_SCOPE("CMeleeArenaWndS::OnCreate");
  // Bits 1 and 2 each withhold one join button. Without g_pSelfData the flags count as 0 and both
  // are created.
  const BYTE flags = g_pSelfData != nullptr ? g_pSelfData->m_pkMgr.m_room.m_byOptionFlags : 0;
  if ((flags & 1) == 0) m_pJoinA = CCtrlButtonS::AddTo(this, 34, kBottomRow, 299);
  if ((flags & 2) == 0) m_pJoinB = CCtrlButtonS::AddTo(this, 150, kBottomRow, 99);
  m_pSortPlayers = CCtrlButtonS::AddTo(this, 164, kSortRow, 101);
  m_pSortState = CCtrlButtonS::AddTo(this, 218, kSortRow, 311);
  SetCloseButton(278, kBottomRow, 475);
  CreateScroll(318, 92, 22, 268);
  FormatWords("%s", "您想报名参加刺激的彩球大赛吗？");
  CPKBaseWndS::OnCreate();
}

bool CMeleeArenaWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMeleeArenaWndS::Msg");
  CControl* sender = ParamCtrl(second);
  // Re-counts the rooms and finds the chosen one again by its key. It stands before the
  // g_pSelfData test because Update copes with null there: CountRows then gives 0.
  if (code == 873 && first == 2) {
    Update();
    return true;
  }
  if (code != kNtClicked || sender == nullptr || g_pSelfData == nullptr) return CPKBaseWndS::Msg(code, first, second);
  CMapBlock& rooms = g_pSelfData->m_pkMgr.m_room;
  if (sender == m_pSortPlayers || sender == m_pSortState) {
    // The rooms are sorted in place, so FindChoice has to move the highlight to the chosen room's
    // new row.
    rooms.SortByElem(sender == m_pSortPlayers ? arena_tag::kPlayerCount : arena_tag::kRoomState);
    FindChoice();
    return true;
  }
  if (sender == m_pJoinA || sender == m_pJoinB) {
    const CMapBlock::CMapData* room = rooms.GetRoom(m_nSelected);
    // The flag tells the two join buttons apart, and the request is sent only for a room that
    // exists. The window closes whether or not one was sent.
    if (room != nullptr && g_pGameControl != nullptr)
      g_pGameControl->SEND_QueryArena(6, sender == m_pJoinA ? 1 : 0, rooms.m_wNpcNumber, room->m_szKey,
                                      std::strlen(room->m_szKey));
    CloseLater();
    return true;
  }
  return CPKBaseWndS::Msg(code, first, second);
}

// Uses the same offsets as the singles list for its three columns: name, player count and state.
// Here the state takes the row's colour, so it is highlighted with the rest.
void CMeleeArenaWndS::DrawRows() {
  if (g_pSelfData == nullptr) return;
  const CMapBlock& rooms = g_pSelfData->m_pkMgr.m_room;
  const int first = GetFirstShown();
  for (int row = 0; row < m_nVisibleRows; ++row) {
    const CMapBlock::CMapData* room = rooms.GetRoom(first + row);
    if (room == nullptr) break;
    const int y = m_listOrigin.y + row * m_nRowHeight;
    const bool selected = first + row == m_nSelected;
    if (selected) DrawTextureByNum(m_listOrigin.x - 2, y - 2, kSelectedBack, kInterfacePackage, 0xFFFFFFFF);
    const DWORD colour = selected ? HighlightColour() : NormalColour();
    char players[16];
    std::snprintf(players, sizeof players, "%d", room->m_wPlayerCount);
    DrawCentred(m_listOrigin.x + 84, y + 10, room->m_szName, colour);
    DrawCentred(m_listOrigin.x + 160, y + 10, players, colour);
    DrawCentred(m_listOrigin.x + 210, y + 10, CPKMgr::GetRoomStateText(room->m_byState), colour);
  }
}
