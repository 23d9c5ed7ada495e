/*
 * Builds a short list of text entries, chosen by the mode, and turns a click on one into a message
 * for the root window. OnCreate fills m_entries, and both drawing and hit testing walk that same
 * list, so an entry reacts where its stored box lies. The mouse handlers just record pointer and
 * button state, from which OnDraw works out the colours afresh at each draw. In the notice mode a
 * text box and scroll bar are added, kept in step through Msg.
 */
#include "quests/HelpIndexWndQ.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "core/ScratchText.h"
#include "core/Trace.h"
#include "quests/QuestWndHelpers.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"

IMPLEMENT_TAGCLASS(CHelpIndexWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CHelpIndexWndQ, CHelpIndexWndQ::kSkin)

namespace {

constexpr int kTopicX = 22;
constexpr int kEntryHeight = 12;
constexpr int kHelpBrowserCmd = 800;
constexpr int kTutorialCmd = 817;
constexpr int kNoMoreTutorial = 13;
struct Topic {
  const char* text;
  int y;
  int command;
  int param1;
};
// Entries with command 0 are drawn but neither light up nor react. Rows are 16 apart and boxes 12
// tall (28 to 40, then 44 to 56), so no two boxes overlap.
constexpr Topic kTopics[] = {{"FAQ", 28, 0, 0}, {"一对一客服", 44, 0, 0}, {"地图说明", 60, 0, 0}, {"关于成长", 76, 0, 0},
                             {"基本说明", 92, kHelpBrowserCmd, 1}};
constexpr int kNoMoreY = 156;
// The notice text box and its scroll bar.
constexpr int kNoticeX = 20;
constexpr int kNoticeY = 30;
constexpr int kTextColumns = 26;
constexpr int kTextLines = 7;
constexpr int kTextPitch = 16;
constexpr int kScrollWidth = 18;

// The edges themselves do not count: with left at 22, the first x that hits is 23.
bool StrictlyInside(const HelpIndexEntry& entry, int x, int y) {
  return entry.left < x && x < entry.right && entry.top < y && y < entry.bottom;
}

}  // namespace

void CHelpIndexWndQ::NewContent(const char* text, int command, int param1, int param2, int x, int y) {
  HelpIndexEntry entry;
  entry.text = text != nullptr ? text : "";
  entry.command = command;
  entry.param1 = param1;
  entry.param2 = param2;
  entry.left = x;
  entry.top = y;
  // The width counts bytes, not characters: FAQ has 3 bytes, so its box runs from 22 to 22 + 18 =
  // 40.
  entry.right = x + questwnd::kCharWidth * static_cast<int>(entry.text.size());
  entry.bottom = y + kEntryHeight;
  m_entries.push_back(std::move(entry));
}

void CHelpIndexWndQ::OnCreate() {
  TRACE_SCOPE("CHelpIndexWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // Emptied first, so that creating the window again does not list the entries twice. A mode that
  // is neither of the two leaves the list empty.
  m_entries.clear();
  if (m_nMode == kIndexMode) {
    for (const Topic& topic : kTopics) NewContent(topic.text, topic.command, topic.param1, 0, kTopicX, topic.y);
  } else if (m_nMode == kNoticeMode) {
    CreateNoticeText();
    NewContent("不再提示", kTutorialCmd, kNoMoreTutorial, 0, kTopicX, kNoMoreY);
  }
}

void CHelpIndexWndQ::CreateNoticeText() {
  TRACE_SCOPE("CHelpIndexWndQ::CreateNoticeText");
  m_pText = new CCtrlMultiEdit(static_cast<int>(kScratchTextBytes), kTextColumns, kTextLines, false);
  AddControl(m_pText, -1);
  m_pText->Create(this, 0, kNoticeX, kNoticeY, kTextColumns * questwnd::kCharWidth, kTextLines * kTextPitch);
  // The shared text, read within its buffer.
  const char* shared = GetScratchText();
  // The bounded length stops the read inside the buffer even without a terminator, and the copy
  // supplies the one SetText is given.
  const std::string text = shared != nullptr ? std::string(shared, strnlen(shared, kScratchTextBytes - 1)) : std::string();
  m_pText->SetText(text.c_str());
  m_pText->SetEnable(false);
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, kNoticeX + kTextColumns * questwnd::kCharWidth + 2, kNoticeY, kScrollWidth,
                    kTextLines * kTextPitch, CCtrlScroll::kFactorySkin);
  // The range is the number of lines that do not fit, so the text must be set before this. With 10
  // lines and a page of 7 it is 3; a shorter text is clamped to 0 and the bar is hidden.
  const int range = std::max(0, m_pText->GetLineCount() - m_pText->GetPageLines());
  m_pScroll->SetRange(range);
  m_pScroll->SetPos(0);
  m_pScroll->m_bShow = range > 0 ? 1 : 0;
}

DWORD CHelpIndexWndQ::EntryColour(const HelpIndexEntry& entry) const {
  // The pointer starts at -1, -1, outside the boxes built here, so nothing is lit before the first
  // mouse event.
  if (entry.command == 0 || !StrictlyInside(entry, m_nPointerX, m_nPointerY)) return kTextColour;
  return m_bPressed ? kPressedColour : kHoverColour;
}

void CHelpIndexWndQ::OnDraw() {
  TRACE_SCOPE("CHelpIndexWndQ::OnDraw");
  CCtrlWindowS::OnDraw();
  for (const HelpIndexEntry& entry : m_entries)
    DrawString(entry.left, entry.top, entry.text.c_str(), EntryColour(entry), 0, 0, 0, 0);
}

bool CHelpIndexWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHelpIndexWndQ::Msg");
  if (code == kNtScrollPos && m_pScroll != nullptr && ParamCtrl(second) == m_pScroll && m_pText != nullptr) {
    m_pText->SetTopLine(m_pScroll->GetPos());
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

bool CHelpIndexWndQ::OnMouseMove(int x, int y) {
  m_nPointerX = x;
  m_nPointerY = y;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CHelpIndexWndQ::OnLeftButtonDown(int x, int y) {
  // The point is stored here too, so a press without a move before it still colours the right
  // entry.
  m_nPointerX = x;
  m_nPointerY = y;
  m_bPressed = true;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CHelpIndexWndQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CHelpIndexWndQ::OnLeftButtonUp");
  m_bPressed = false;
  // Only the release point decides: a press begun elsewhere still sends the command of the entry
  // it ends on.
  ClickContent(x, y);
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CHelpIndexWndQ::ClickContent(int x, int y) {
  TRACE_SCOPE("CHelpIndexWndQ::ClickContent");
  for (const HelpIndexEntry& entry : m_entries) {
    if (entry.command == 0 || !StrictlyInside(entry, x, y)) continue;
    RootWndMsg(entry.command, static_cast<WPARAM>(entry.param1), entry.param2);
    return true;
  }
  return false;
}
