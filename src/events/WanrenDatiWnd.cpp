/*
 * Runs the player's side of a quiz contest, driven by server messages. SetParam sets the start
 * count-down, then ParseData takes questions, the ranking, results and item slots and moves
 * m_nPhase along, which OnDraw uses to choose the pictures. Clicks and double clicks go back
 * through Send, at most one accepted answer per question. The count-downs are advanced from
 * OnDraw, so they move only while the window is drawn.
 */
#include "events/WanrenDatiWnd.h"

#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/LittleEndian.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "gamedata/DataBlocks.h"
#include "items/WindowText.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "platform/Time.h"
#include "render/TextDrawing.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/MultiLineTip.h"
#include "world/OwnPortrait.h"

IMPLEMENT_TAGCLASS(CWanrenDatiWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CWanrenDatiWnd, CWanrenDatiWnd::kSkin)

namespace {

constexpr DWORD kHeading = 0xFF00FFFF;
constexpr DWORD kItemFrame = 0xFF40FDFB;
constexpr int kAnswerButton = 146;
constexpr int kItemEffect = 3860;
// Window-relative corners of the item slots; HitItem, the pictures and the hover frame share them.
constexpr POINT kSlotPlaces[CWanrenDatiWnd::kItemSlots] = {{20, 430}, {75, 430}, {132, 430}, {187, 430}, {243, 430}};
// Indexed by the item kind. Kind 0 is an empty slot, so its text is never shown.
constexpr const char* kItemTips[] = {"", "双击本道具后，本道题得双倍分数"};
// One ranking record: kNameBytes (16) of name followed by a 4-byte score.
constexpr std::size_t kTopRecordBytes = 20;

struct Column {
  int x;
  int width;
};
constexpr Column kTopColumns[] = {{495, 76}, {571, 129}, {700, 75}};

// One second off a count-down per second of the clock, never below 0.
void Tick(int& count, DWORD& last, DWORD now) {
  // The unsigned difference stays right when the tick counter wraps to 0. One call takes off at
  // most one: a gap of 2500 ms lowers the count by 1, not 2.
  if (now - last <= 1000) return;
  last = now;
  if (count > 0) --count;
}

}  // namespace

// Each message is a bare header: the operation in at6 and two arguments cut to 16 bits in at8 and
// at10.
void CWanrenDatiWnd::Send(int operation, int first, int second) {
  if (g_pGameControl == nullptr) return;
  MsgHeader header{};
  header.at6 = static_cast<WORD>(operation);
  header.at8 = static_cast<WORD>(first);
  header.at10 = static_cast<WORD>(second);
  g_pGameControl->SEND_WanrenDati(header, nullptr, 0);
}

void CWanrenDatiWnd::OnCreate() {
  TRACE_SCOPE("CWanrenDatiWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 37, 7, 1);
  for (int i = 0; i < kAnswers; ++i) {
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, 92, 282 + 30 * i, kAnswerButton, 2);
    // The buttons stay hidden until the first question arrives in ParseData.
    button->SetShow(false);
    m_answers[static_cast<std::size_t>(i)] = button;
  }
}

void CWanrenDatiWnd::SetParam(LPARAM param) {
  // The low word is the start count-down and the high word the number of questions: 0x0014003C
  // gives 60 and 20. Masking after the shift drops any sign bits.
  m_nStartCount = static_cast<int>(param & 0xFFFF);
  m_nTotal = static_cast<int>((param >> 16) & 0xFFFF);
  m_nPhase = kWaiting;
}

void CWanrenDatiWnd::ParseData(const char* message, std::size_t length) {
  TRACE_SCOPE("CWanrenDatiWnd::ParseData");
  // Without a whole header the subtraction for the body size below would wrap to a huge value.
  if (message == nullptr || length < sizeof(MsgHeader)) return;
  const MsgHeader header = ReadMsgHeader(message);
  const char* body = message + sizeof(MsgHeader);
  const std::size_t size = length - sizeof(MsgHeader);
  switch (header.at6) {
    case 1: {
      m_nQuestion = header.at8;
      m_nAnswerCount = header.at10;
      // Five texts, each ending at its NUL or at the end of the body.
      std::size_t at = 0;
      for (std::string& text : m_texts) {
        // strnlen keeps the search inside the body. With the 4 bytes "Q", NUL, "A", NUL the texts
        // are "Q" and "A"; at then equals size and the other three become empty.
        const std::size_t end = at < size ? strnlen(body + at, size - at) : 0;
        text.assign(at < size ? body + at : "", end);
        at = std::min(size, at + end + 1);
      }
      m_nPhase = kAnswering;
      m_bAnswered = false;
      for (CCtrlButtonS* button : m_answers) {
        if (button == nullptr) continue;
        // Clearing the pressed state matters: OnAnswerClick takes the first button whose state is
        // set, so a choice left from the last question could be sent again.
        button->SetState(0);
        button->SetShow(true);
        button->SetEnable(true);
      }
      break;
    }
    case 2:
      m_nScore = header.at8;
      m_nRank = header.at10;
      for (std::size_t row = 0; row < m_top.size(); ++row) {
        const std::size_t at = row * kTopRecordBytes;
        // Rows are emptied before the size check, so a shorter ranking leaves no old entries: 50
        // bytes fill rows 0 and 1 and clear the rest.
        m_top[row] = TopRow{};
        if (at + kTopRecordBytes > size) continue;
        // A name may fill all 16 bytes without a NUL, hence the bounded length.
        m_top[row].name.assign(body + at, strnlen(body + at, kNameBytes));
        // Copied bytewise because the body need not be aligned for a DWORD.
        std::memcpy(&m_top[row].score, body + at + kNameBytes, sizeof(DWORD));
      }
      m_bTopList = true;
      break;
    case 3:
      m_nResultValue = header.at8;
      m_nResultFlag = header.at10;
      // The result frees the item lock, so UseItem can accept another item once the next question
      // opens.
      m_nItemInUse = -1;
      m_nPhase = header.at10 == 1 ? kRight : kWrong;
      break;
    case 4:
      if (header.at8 != 0) {
        // Clearing first restarts the effect with a single frame entry instead of adding to the
        // earlier ones.
        m_itemAnim.Clear();
        m_itemAnim.AddFrame(kItemEffect);
      }
      // Only slots fully covered by the body change: 5 bytes update slots 0 and 1, and the others
      // keep their kinds.
      for (std::size_t slot = 0; slot < m_items.size() && (slot + 1) * 2 <= size; ++slot)
        m_items[slot] = ReadLE16(body + slot * 2);
      break;
    default:
      break;
  }
}

void CWanrenDatiWnd::OnAnswerClick() {
  TRACE_SCOPE("CWanrenDatiWnd::OnAnswerClick");
  if (m_bAnswered) return;
  for (int i = 0; i < kAnswers; ++i) {
    CCtrlButtonS* button = m_answers[static_cast<std::size_t>(i)];
    if (button == nullptr || !button->IsStateSet()) continue;
    // The choice is sent counted from 0, while its text is m_texts[i + 1].
    Send(kAnswer, m_nQuestion, i);
    // Set together with disabling all the buttons; both last until the next question message.
    m_bAnswered = true;
    for (CCtrlButtonS* other : m_answers)
      if (other != nullptr) other->SetEnable(false);
    return;
  }
}

int CWanrenDatiWnd::HitItem(int x, int y) {
  for (int slot = 0; slot < kItemSlots; ++slot) {
    const POINT p = kSlotPlaces[slot];
    // The bounds are exclusive: slot 0 covers x 16 to 64 and y 431 to 469. Slots do not overlap,
    // so the order of the search does not matter.
    if (x > p.x - 5 && x < p.x + 45 && y > p.y && y < p.y + 40) return slot;
  }
  return -1;
}

void CWanrenDatiWnd::UseItem(int x, int y) {
  TRACE_SCOPE("CWanrenDatiWnd::UseItem");
  const int slot = HitItem(x, y);
  // Items count only while a question is open and none is in use.
  if (slot < 0 || m_nPhase != kAnswering || m_nItemInUse >= 0) return;
  Send(kUseItem, slot, 0);
  // The lock is set without waiting for the server and holds until a result message resets it to
  // -1.
  m_nItemInUse = slot;
}

bool CWanrenDatiWnd::OnLeftButtonDClick(int x, int y) {
  // The base class still gets the double click, whether or not an item was used.
  UseItem(x, y);
  return CCtrlWindowSAuto::OnLeftButtonDClick(x, y);
}

void CWanrenDatiWnd::OnClickCloseButton() {
  // Nothing is sent yet; quitting happens when kDataCommand arrives with kQuitValue in Msg.
  minigame::Ask("你确定退出智力竞赛吗?", kDataCommand, static_cast<int>(kQuitValue));
}

bool CWanrenDatiWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CWanrenDatiWnd::Msg");
  if (code == kDataCommand) {
    // For data, first is the message length, so kQuitValue is a reserved length that can never be
    // read as data.
    if (first == kQuitValue) {
      Send(kQuit, 0, 0);
      minigame::RootLater(kId, 0, 0);
    } else {
      ParseData(reinterpret_cast<const char*>(second), static_cast<std::size_t>(first));
    }
    return true;
  }
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    for (CCtrlButtonS* button : m_answers) {
      // Without the null check, a click with no sender would match a button pointer that is still
      // null.
      if (sender == nullptr || sender != button) continue;
      // The base class handles the click before OnAnswerClick looks for the pressed button; its
      // result is kept to be returned afterwards.
      const bool handled = CCtrlWindowSAuto::Msg(code, first, second);
      OnAnswerClick();
      return handled;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CWanrenDatiWnd::CountDown(DWORD now) {
  Tick(m_nStartCount, m_dwStartTick, now);
  // -1 means no question has come yet; the count and its tick are then left alone.
  if (m_nAnswerCount >= 0) Tick(m_nAnswerCount, m_dwAnswerTick, now);
}

void CWanrenDatiWnd::OnDraw() {
  TRACE_SCOPE("CWanrenDatiWnd::OnDraw");
  CountDown(GetTickCount());
  DrawString(356, 18, "答题竞赛", kWhite, 0, 0, 0, 1);
  DrawString(27, 510, "说明：智力竞赛每天中午12点30分和19点30分准时开始，回答问题迅速并", kWhite, 0, 0, 0, 1);
  DrawString(27, 528, "准确者将获得高额的经验奖励！获得前三名的参赛者还会获得额外的奖励！", kWhite, 0, 0, 0, 1);
  DrawString(27, 545, "欢迎大家踊跃报名参加！", kWhite, 0, 0, 0, 1);
  if (m_nPhase == kWaiting) {
    DrawTextureByNum(19, 67, 5471, tk::kInterfacePackage, kWhite);
    // DrawNumTex gets screen positions, so the window's corner is added; DrawString and
    // DrawTextureByNum get window-relative ones.
    DrawNumTex(m_nScreenX + 210, m_nScreenY + 227, m_nStartCount, tk::kInterfacePackage, 7319, kNumAlignCenter);
  }
  if (m_nAnswerCount >= 0) {
    DrawString(348, 432, "答题倒计时", kGreen, 0, 0, 0, 1);
    DrawNumTex(m_nScreenX + 380, m_nScreenY + 450, m_nAnswerCount, tk::kInterfacePackage, 4330, kNumAlignCenter);
  }
  // An empty question text means there is nothing to show, so the number, question and choices are
  // skipped together.
  if (!m_texts[0].empty()) {
    DrawTextureByNum(40, 208, 5475, tk::kInterfacePackage, kWhite);
    char number[64];
    std::snprintf(number, sizeof number, "题目编号   %d/%d", m_nQuestion, m_nTotal);
    DrawString(92, 212, number, kRed, 0, 0, 0, 1);
    DrawBoxText(*this, {92, 228, 310, 40}, m_texts[0].c_str(), kYellow);
    for (int i = 0; i < kAnswers; ++i)
      DrawString(128, 284 + 32 * i, m_texts[static_cast<std::size_t>(i + 1)].c_str(), kWhite, 0, 0, 0, 1);
  }
  DrawOwnPortrait(this, 478, 68, 76, 70, 1.0f);
  DrawString(572, 76, SelfTextName().c_str(), kYellow, 0, 0, 0, 1);
  char line[64];
  std::snprintf(line, sizeof line, "当前排名：%d", m_nRank);
  DrawString(572, 98, line, kWhite, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "当前分数：%d", m_nScore);
  DrawString(572, 114, line, kWhite, 0, 0, 0, 1);
  if (m_bTopList) DrawTopList();
  if (m_nPhase == kAnswering) DrawTextureByNum(19, 67, 5472, tk::kInterfacePackage, kWhite);
  if (m_nPhase == kRight || m_nPhase == kWrong) {
    DrawTextureByNum(19, 67, m_nPhase == kRight ? 5473 : 5474, tk::kInterfacePackage, kWhite);
    DrawTextureByNum(272, 284, m_nPhase == kRight ? 5477 : 5478, tk::kInterfacePackage, kWhite);
  }
  DrawItems();
}

void CWanrenDatiWnd::DrawTopList() {
  static constexpr const char* kHeadings[] = {"名次", "角色名", "分数"};
  for (std::size_t c = 0; c < std::size(kTopColumns); ++c)
    DrawStringAlign(kTopColumns[c].x, 168, kTopColumns[c].width, kHeadings[c], 1, kHeading, 0, 0, 0, 1);
  DrawTextureByNum(480, 185, 5476, tk::kInterfacePackage, kWhite);
  int y = 189;
  // The first empty name ends the list, which relies on ParseData having cleared unfilled rows.
  // Row 20 stands at 189 + 19 * 20 = 569.
  for (std::size_t row = 0; row < m_top.size() && !m_top[row].name.empty(); ++row, y += 20) {
    char rank[16];
    char score[16];
    std::snprintf(rank, sizeof rank, "%3d", static_cast<int>(row + 1));
    std::snprintf(score, sizeof score, "%u", m_top[row].score);
    DrawStringAlign(kTopColumns[0].x, y, kTopColumns[0].width, rank, 1, kWhite, 0, 0, 0, 1);
    DrawStringAlign(kTopColumns[1].x, y, kTopColumns[1].width, m_top[row].name.c_str(), 1, kWhite, 0, 0, 0, 1);
    DrawStringAlign(kTopColumns[2].x, y, kTopColumns[2].width, score, 1, kWhite, 0, 0, 0, 1);
  }
}

void CWanrenDatiWnd::DrawItems() {
  for (int slot = 0; slot < kItemSlots; ++slot) {
    if (m_items[static_cast<std::size_t>(slot)] != 0)
      DrawTextureByNum(kSlotPlaces[slot].x, kSlotPlaces[slot].y, 5479, tk::kInterfacePackage, kWhite);
  }
  // Also protects the array access, as m_nItemInUse is -1 when no item is in use.
  if (m_nItemInUse >= 0) {
    const POINT p = kSlotPlaces[m_nItemInUse];
    m_itemAnim.Draw(m_nScreenX + p.x - 105, m_nScreenY + p.y - 75);
  }
  if (m_pRootWnd == nullptr) return;
  // The pointer is in screen coordinates, and HitItem expects window-relative ones.
  const int slot = HitItem(m_pRootWnd->m_nPointerX - m_nScreenX, m_pRootWnd->m_nPointerY - m_nScreenY);
  if (slot < 0) return;
  const int kind = m_items[static_cast<std::size_t>(slot)];
  if (kind == 0) return;
  const POINT p = kSlotPlaces[slot];
  tk::DrawRect(kItemFrame, m_nScreenX + p.x, m_nScreenY + p.y, m_nScreenX + p.x + 46, m_nScreenY + p.y + 45, 1);
  // A kind of 2 or more has no text: it gets the frame but no tip.
  if (kind >= static_cast<int>(std::size(kItemTips))) return;
  g_MultiLineTip.Reset();
  g_MultiLineTip.AddLine(0, kItemTips[kind]);
}
