/*
 * Shows the skills of the player's job on one page and the listed skills of kind 1 on the other,
 * as buttons held in m_buttons. BuildPage creates a page's buttons and RemovePage takes them away
 * when the tab changes; UpdateSkillButtonState refreshes level, key and kind from the magic book
 * without rebuilding. Clicking a learnable skill asks first and then sends the request, while F1
 * to F7 give a key to the skill under the pointer. Draw also watches for a change of job and has
 * the window reopened. The chosen page is kept in the static class state, so it outlives the
 * window.
 */
#include "items/SkillWndS.h"

#include <cstdio>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "items/CtrlSkillButton.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/Input.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CSkillWndS, CCtrlWindowS)
WindowClassState CSkillWndS::s_classState{0, 0, CSkillWndS::kSkin, true, 0, 0};

namespace {

constexpr int kPages = 2;
constexpr int kSkillTabType = 102;
constexpr int kToggleType = 203;
constexpr int kArenaListCapacity = 128;
constexpr int kPointsBadge = 3256;
constexpr int kPointDigits = 3101;  // the digit pictures 0-9 of the panel's numbers
constexpr int kPointDigitWidth = 10;
constexpr int kJobBackground = 3220;
constexpr int kArenaBackground = 4341;
constexpr int kVkF1 = 112;
constexpr int kVkF7 = 118;

// Used by number: 0 and 1 are the heading in the two modes, 3 to 5 the hover tips that ChooseTip
// picks, 6 and 7 the tips of the mode toggle.
const char* const kTexts[] = {"掌握的技能罗列", "待学习技能罗列", "", "当前技能掌握的级别", "按大键盘F1-F7设置技能使用快捷键",
                              "将学习的技能级别", "学习技能", "察看和设置技能", ""};

// A row with fewer than 16 entries is filled up with zeros, and FillLayout skips entries whose
// magicId is 0.
struct JobLayout {
  int job;
  CSkillWndS::LayoutEntry entries[16];
};

constexpr JobLayout kJobLayouts[] = {
    {1,
     {{1, 127, 284}, {2, 36, 357}, {3, 16, 198}, {4, 73, 134}, {5, 0, 0}, {6, 224, 217}, {7, 191, 276}, {8, 56, 31},
      {9, 200, 50}, {10, 48, 277}, {11, 127, 87}, {12, 121, 209}, {13, 138, 146}, {14, 102, 29}, {100, 217, 338},
      {102, 133, 353}}},
    {0,
     {{32, 58, 357}, {33, 224, 217}, {50, 128, 285}, {34, 191, 276}, {61, 48, 277}, {62, 63, 189}, {35, 16, 198},
      {36, 121, 210}, {60, 76, 124}, {51, 226, 132}, {37, 183, 116}, {52, 142, 136}, {38, 55, 31}, {100, 217, 338},
      {102, 133, 353}}},
};
// The layout for a job that has no row of its own.
constexpr CSkillWndS::LayoutEntry kCommonEntries[] = {{100, 217, 338}, {102, 133, 353}};


// Calls the root window at once, unlike PushFrameMsg, which waits for the end of the frame.
void TreeRootMsg(CControl* window, int code, WPARAM first, LPARAM second) {
  if (window->m_pRootWnd != nullptr) window->m_pRootWnd->Msg(code, first, second);
}

}  // namespace

CSkillWndS::~CSkillWndS() {
  StoreClassState();
  // The tabs turn the window's own pages.
  s_classState.savedPage = m_nPage;
}

// Without a record the job is 0, which has a layout row of its own.
int CSkillWndS::OwnJob() {
  const CharacterRecord* record = feature::OwnRecord();
  return record != nullptr ? record->classId : 0;
}

// Returns the index after the last entry, not the number of entries: job 1 gives kFirstButton +
// 16, an unlisted job kFirstButton + 2. The index is not tested against the array, so kButtons
// must leave room for the longest row.
int CSkillWndS::FillLayout(int job, std::array<LayoutEntry, kButtons>& layout) {
  layout.fill(LayoutEntry{});
  int count = kFirstButton;
  for (const JobLayout& row : kJobLayouts) {
    if (row.job != job) continue;
    for (const LayoutEntry& entry : row.entries)
      if (entry.magicId != 0) layout[static_cast<std::size_t>(count++)] = entry;
    return count;
  }
  for (const LayoutEntry& entry : kCommonEntries) layout[static_cast<std::size_t>(count++)] = entry;
  return count;
}

void CSkillWndS::OnCreate() {
  TRACE_SCOPE("CSkillWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(292, 25, tk::kCloseButtonType);
  // A saved page outside 0 and 1 falls back to page 0.
  m_nPage = s_classState.savedPage >= 0 && s_classState.savedPage < kPages ? s_classState.savedPage : 0;
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->m_bPacked = 1;  // the two tabs side by side
  m_pTabs->Create(this, 27, 25, kSkillTabType, kPages, m_nPage, 0, false);
  BuildPage();
  // Must follow BuildPage, which sets m_nJob.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(m_nJob == 9 ? 18 : 8);
}

// Expects no buttons from an earlier page, because it overwrites the pointers in m_buttons. The
// toggle exists only on page 0, so a null m_pToggle elsewhere means the other page.
void CSkillWndS::BuildPage() {
  TRACE_SCOPE("CSkillWndS::BuildPage");
  m_nJob = OwnJob();
  m_layout.fill(LayoutEntry{});
  if (m_nPage == 0) {
    m_pToggle = new CCtrlButtonS();
    AddControl(m_pToggle, -1);
    m_pToggle->Create(this, 254, 487, kToggleType, 2);
    m_pToggle->SetState(0);
    m_pToggle->SetTips(kTexts[6]);
    m_nCount = FillLayout(m_nJob, m_layout);
    for (int i = kFirstButton; i < m_nCount; ++i) {
      const LayoutEntry& entry = m_layout[static_cast<std::size_t>(i)];
      auto* button = new CCtrlSkillButton();
      AddControl(button, -1);
      // The size and the hit insets are read from the created button, so it is first placed on the
      // entry's point and moved afterwards.
      button->Create(this, m_nGridX + entry.x, m_nGridY + entry.y, entry.magicId);
      // The centre of the hit area lies on the entry's point.
      const int hitWidth = button->m_nWidth - button->m_nHitInsetX;
      const int hitHeight = button->m_nHeight - button->m_nHitInsetY;
      // For a width of 60 and an inset of 10 the hit area is 50 wide; the button moves 10 + 25 =
      // 35 pixels left of the point, and the hit area reaches 25 pixels to either side.
      button->Move(m_nGridX + entry.x - button->m_nHitInsetX - hitWidth / 2,
                   m_nGridY + entry.y - button->m_nHitInsetY - hitHeight / 2);
      m_buttons[static_cast<std::size_t>(i)] = button;
    }
    m_nBackground = kJobBackground + m_nJob;
  } else {
    int ids[kArenaListCapacity] = {};
    const int listed = GetMagicDataMgr().ListByKind(ids, kArenaListCapacity, 1);
    m_nCount = kFirstButton;
    // Stops when m_buttons is full; skills listed beyond that get no button.
    for (int i = 0; i < listed && m_nCount < kButtons; ++i) {
      auto* button = new CCtrlSkillButton();
      AddControl(button, -1);
      button->Create(this, 0, 0, ids[i]);
      m_layout[static_cast<std::size_t>(m_nCount)].magicId = ids[i];
      m_buttons[static_cast<std::size_t>(m_nCount++)] = button;
    }
    m_nBackground = kArenaBackground;
  }
  UpdateSkillButtonState();
}

void CSkillWndS::RemovePage() {
  // Taken by reference, because RemoveControl is given the address of the array element itself.
  for (CCtrlSkillButton*& button : m_buttons)
    if (button != nullptr) RemoveControl(reinterpret_cast<CControl**>(&button));
  if (m_pToggle != nullptr) RemoveControl(reinterpret_cast<CControl**>(&m_pToggle));
  // No real choice is -1, so the next ChooseTip sets the tip anew.
  m_nTipChoice = -1;
}

// The page without a toggle counts as view mode.
bool CSkillWndS::InViewMode() const { return m_pToggle == nullptr || m_pToggle->GetState() == 0; }

void CSkillWndS::UpdateSkillButtonState() {
  TRACE_SCOPE("CSkillWndS::UpdateSkillButtonState");
  CMagicDataMgr& book = GetMagicDataMgr();
  // Toggle state 0 looks up kind 1 and state 1 kind 2; without a toggle it is kind 1.
  const int kind = m_pToggle == nullptr ? 1 : m_pToggle->GetState() + 1;
  for (CCtrlSkillButton* button : m_buttons) {
    if (button == nullptr) continue;
    // Reset before the lookup, so a skill the book no longer holds loses its old level and key.
    button->m_byKind = CCtrlSkillButton::kNone;
    button->m_byLevel = 0;
    button->m_byKey = 0;
    button->m_bShowLevel = 1;
    // ChooseTip leaves out buttons that carry this bit.
    if (m_nPage == 1) button->m_byLayout |= 1;
    if (button->m_wMagicId == 0) continue;
    int found = kind;
    const MagicEntry* entry = book.Find(button->m_wMagicId, kind);
    // In learning mode a skill without an entry of kind 2 is looked up again as kind 3.
    if (entry == nullptr && kind == 2) {
      found = 3;
      entry = book.Find(button->m_wMagicId, 3);
    }
    if (entry == nullptr) continue;
    button->m_byKey = static_cast<BYTE>(book.FindKeyOfSkill(1, button->m_wMagicId));
    button->m_byLevel = entry->record.level;
    // Kind 1 is translated to kUse; 2 and 3 are stored as they are.
    button->m_byKind = static_cast<BYTE>(found == 1 ? CCtrlSkillButton::kUse : found);
    button->SetEnable(true);
  }
}

bool CSkillWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSkillWndS::Msg");
  CControl* sender = ParamCtrl(second);
  switch (code) {
    case kNtClicked:
      if (sender != nullptr && sender == m_pToggle) {
        // The tip names the mode a further click leads to: learning in state 0, viewing in state
        // 1.
        m_pToggle->SetTips(kTexts[m_pToggle->GetState() == 0 ? 6 : 7]);
        if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(9);
        UpdateSkillButtonState();
        return true;
      }
      if (sender != nullptr && sender == m_pTabs) {
        const int page = static_cast<int>(first);
        if (page != m_nPage && page >= 0 && page < kPages) {
          // The old buttons must go before BuildPage fills the same array; the page number is also
          // saved for the next window.
          RemovePage();
          m_nPage = s_classState.savedPage = page;
          BuildPage();
        }
        return true;
      }
      for (CCtrlSkillButton* button : m_buttons) {
        if (button == nullptr || sender != button) continue;
        const CharacterRecord* record = feature::OwnRecord();
        // byte14 is the number Draw shows as the points of page 0; with none left the click is
        // consumed without a question.
        if (button->m_byKind == CCtrlSkillButton::kLearnable && record != nullptr && record->byte14 != 0) {
          // The answer does not bring the skill's number, so it is kept here until kLearnAnswer
          // arrives.
          m_wPendingLearn = button->m_wMagicId;
          char text[96];
          std::snprintf(text, sizeof text, "你真的要学习%s这个技能吗？", button->m_strName.c_str());
          g_MsgBoxMgr.PopSimpleComfirm(text, kLearnAnswer, 0, this);
        }
        return true;
      }
      break;
    case kLearnAnswer:
      if (m_wPendingLearn != 0 && g_pGameControl != nullptr) g_pGameControl->SEND_Adorn_SkillStar(m_wPendingLearn);
      return true;
    case kSkillListChanged:
      UpdateSkillButtonState();
      return true;
    case kNtSkillDown:
      for (CCtrlSkillButton* button : m_buttons) {
        if (button == nullptr || sender != button || button->m_wMagicId == 0) continue;
        // Only a usable skill with a key, in view mode on page 0, sets a pending cast at the
        // pointer; a press on any other skill button is just consumed.
        if (m_pToggle != nullptr && m_pToggle->GetState() == 0 && button->m_byKind == CCtrlSkillButton::kUse &&
            button->m_byHasKey != 0) {
          const int x = g_pMainInput != nullptr ? g_pMainInput->m_nMouseX : 0;
          const int y = g_pMainInput != nullptr ? g_pMainInput->m_nMouseY : 0;
          GetMagicDataMgr().SetPendingCast(1, button->m_wMagicId, 2, 1, x, y);
        }
        return true;
      }
      break;
    case kNtSkillUp:
      // The release goes on to the root window as a drop, with both values unchanged.
      TreeRootMsg(this, kDrop, first, second);
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// While the window is unfolded, false comes back only when F1 to F7 is pressed in view mode and no
// button under the pointer can take a key.
bool CSkillWndS::OnKeyDown(int high, WPARAM first) {
  TRACE_SCOPE("CSkillWndS::OnKeyDown");
  if (IsFolded()) return CCtrlWindowS::OnKeyDown(high, first);
  const int code = static_cast<int>(first);
  if (code < kVkF1 || code > kVkF7 || !InViewMode()) return true;
  const int x = g_pMainInput != nullptr ? g_pMainInput->m_nMouseX : 0;
  const int y = g_pMainInput != nullptr ? g_pMainInput->m_nMouseY : 0;
  CMagicDataMgr& book = GetMagicDataMgr();
  for (CCtrlSkillButton* button : m_buttons) {
    if (button == nullptr || !button->CanBindKeyAt(x, y)) continue;
    // F1 is code 112 and gives 1, F7 is 118 and gives 7; the book then adjusts this number to the
    // slot.
    const int key = book.AdjustKeySlot(code - 111, -1);
    book.MoveSkillKey(1, button->m_wMagicId, key, 2, 1);
    return true;
  }
  return false;
}

void CSkillWndS::OnDraw() {
  if (!IsFolded() && m_nBackground != 0) DrawTextureByNum(0, 0, m_nBackground, tk::kInterfacePackage, kWhite);
}

// The bounds are exclusive: the level spot covers x 31 to 49 and y 46 to 64 of a button, the key
// spot x 14 to 32 and y 48 to 66. They overlap at x 31 and 32, where the level wins because it is
// tested first.
void CSkillWndS::ChooseTip() {
  if (m_pRootWnd == nullptr) return;
  const int px = m_pRootWnd->m_nPointerX;
  const int py = m_pRootWnd->m_nPointerY;
  int choice = 0;
  for (const CCtrlSkillButton* button : m_buttons) {
    if (button == nullptr || (button->m_byLayout & 1) != 0) continue;
    const int x = px - button->m_nScreenX;
    const int y = py - button->m_nScreenY;
    if (button->m_bLevelDrawn != 0 && x > 30 && x < 50 && y > 45 && y < 65) {
      choice = button->m_byKind == CCtrlSkillButton::kLearnable ? 5 : 3;
      break;
    }
    if (button->m_byHasKey != 0 && button->m_bKeyDrawn != 0 && x > 13 && x < 33 && y > 47 && y < 67) {
      choice = 4;
      break;
    }
  }
  // SetTips is called only when the choice changes, not in every frame.
  if (choice == m_nTipChoice) return;
  m_nTipChoice = choice;
  SetTips(choice != 0 ? kTexts[choice] : nullptr);
}

void CSkillWndS::Draw() {
  TRACE_SCOPE("CSkillWndS::Draw");
  CCtrlWindowS::Draw();
  if (m_bShow == 0 || IsFolded()) return;
  const CharacterRecord* record = feature::OwnRecord();
  // Each page has its own count of points, and without a record 0 is shown.
  const int points = record == nullptr ? 0 : m_nPage == 0 ? record->byte14 : record->passivePoints;
  if (m_nPage == 0) {
    DrawTextureByNum(212, 465, kPointsBadge, tk::kInterfacePackage, kWhite);
    tk::DrawDigits(m_nScreenX + 287, m_nScreenY + 470, points, kPointDigits, kPointDigitWidth);
  } else {
    tk::DrawDigits(m_nScreenX + 274, m_nScreenY + 503, points, kPointDigits, kPointDigitWidth);
  }
  if (OwnJob() != m_nJob) {
    // Closed and opened again once this frame is over: the new window is built for the new job.
    m_nJob = OwnJob();
    // m_nJob already holds the new job, so the next frame finds no difference and the pair is
    // queued only once. The close must come before the open.
    if (m_pRootWnd != nullptr) {
      PushFrameMsg(kCommand, 0, 0, m_pRootWnd);
      PushFrameMsg(kCommand, 1, 0, m_pRootWnd);
    }
    return;
  }
  DrawString(40, 505, kTexts[InViewMode() ? 0 : 1], kWhite, 0, 0, 1, 1);
  ChooseTip();
}

void CSkillWndS::OnClickCloseButton() { TreeRootMsg(this, kCommand, 0, 0); }
