/*
 * Lets the player page through the current pet's skills, pick one and ask for its next level.
 * UpdatePage is the hub: it sets tabs, arrows, scroll position and the learn button's text from
 * the skill table, and runs after each change of selection, page or folding. OnDraw paints the
 * level rows and renews the learn button's enabled state. The button sends its request at once,
 * while a click on the next level's row first goes through a message box; both end in SendLearn.
 * Level details count from 0, so the current level is also the index of the next level's detail.
 */
#include "items/PetSkillWndQ.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "items/CtrlSkillButton.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CPetSkillWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPetSkillWndQ, 34)

CPetSkillWndQ::~CPetSkillWndQ() { StoreClassState(); }

namespace {

constexpr int kRowX = 23;
constexpr int kSkillRowY = 86;
constexpr int kSkillRowWidth = 250;
constexpr int kSkillRowHeight = 57;
constexpr int kUpgrade = 2;
constexpr int kLearnNew = 7;
constexpr int kAskFee = 6;

const CXmlPetSkillMgr* Table() { return g_pSelfData != nullptr ? &g_pSelfData->m_xmlPetSkillMgr : nullptr; }
DWORD ReleasedPet() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.petId : 0; }

// A text here replaces the price on the learn button; null means the skill is paid for with money.
const char* TicketText(int skill) {
  switch (skill) {
    case 21: return "需要使用特效技能学习券";
    case 22: return "需要使用战斗技能学习券";
    case 23: return "需要使用加速技能学习券";
    default: return nullptr;
  }
}

// Must cover the same ids as TicketText, or the button and the question would name different ways
// to pay.
const char* TicketQuestion(int skill) {
  switch (skill) {
    case 21: return "你真的要使用特效技能学习券,学习奔腾技能吗？";
    case 22: return "你真的要使用战斗技能学习券,学习战斗技能吗？";
    case 23: return "你真的要使用加速技能学习券,学习加速技能吗？";
    default: return nullptr;
  }
}

// Splits the text at its line breaks and draws one line every 16 pixels.
void DrawLines(CControl& window, int x, int y, const std::string& text, DWORD colour) {
  std::istringstream lines(text);
  std::string line;
  for (int row = 0; std::getline(lines, line); ++row) window.DrawString(x, y + 16 * row, line.c_str(), colour, 0, 0, 0, 1);
}

}  // namespace

// Looks the record up again on each call and keeps no pointer, so an index that no longer fits the
// table gives null.
const CXmlPetSkill* CPetSkillWndQ::Selected() const {
  const CXmlPetSkillMgr* table = Table();
  if (table == nullptr) return nullptr;
  const std::vector<int32_t>& ids = table->GetSkillIds();
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(ids.size())) return nullptr;
  return table->FindSkill(ids[static_cast<std::size_t>(m_nSelected)]);
}

int CPetSkillWndQ::CurrentLevel(const CXmlPetSkill& skill) { return skill.GetSkillLevel(); }

// A skill the pet already has is judged by a flag in its skill word, one it lacks by m_byLearn.
bool CPetSkillWndQ::CanLearn(const CXmlPetSkill& skill) {
  return CurrentLevel(skill) > 0 ? (skill.m_wSkill & kPetSkillLearnFlag) != 0 : skill.m_byLearn != 0;
}

void CPetSkillWndQ::OnCreate() {
  TRACE_SCOPE("CPetSkillWndQ::OnCreate");
  SetCloseButton(267, 22, 1);
  SetSwitchButton(238, 10, 2);
  m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  for (int i = 0; i < kTabs; ++i) {
    auto* tab = new CCtrlButtonS;
    AddControl(tab, -1);
    tab->Create(this, 40 + 46 * i, 56, 206, 2);
    m_tabs[static_cast<std::size_t>(i)] = tab;
  }
  m_pRight = CCtrlButtonS::AddTo(this, 275, 58, 89);
  m_pLeft = CCtrlButtonS::AddTo(this, 20, 58, 88);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 272, 81, 18, 282, CCtrlScroll::kFactorySkin);
  m_pLearn = CCtrlButtonS::AddTo(this, 163, 367, 207);
  // Comes last because UpdatePage skips controls that are still null.
  UpdatePage(false);
}

// Pass keep as true to leave the level list where the player scrolled it; false moves it back to
// the current level.
void CPetSkillWndQ::UpdatePage(bool keep) {
  TRACE_SCOPE("CPetSkillWndQ::UpdatePage");
  const CXmlPetSkillMgr* table = Table();
  const int n = table != nullptr ? static_cast<int>(table->GetSkillIds().size()) : 0;
  m_nFirstVisible = std::max(0, std::min(m_nFirstVisible, n));
  const bool expanded = !IsFolded();
  const auto show = [](CCtrlButtonS* button, bool on) {
    if (button == nullptr) return;
    button->SetShow(on);
    button->SetEnable(on);
  };
  show(m_pLeft, m_nFirstVisible > 0 && expanded);
  // With 7 skills the right arrow shows at first tab 0 (5 < 7) and is gone at 2 (7 < 7), so paging
  // stops with the last skill in the last tab.
  show(m_pRight, m_nFirstVisible + kTabs < n && expanded);
  for (int i = 0; i < kTabs; ++i) {
    CCtrlButtonS* tab = m_tabs[static_cast<std::size_t>(i)];
    const int index = m_nFirstVisible + i;
    if (tab == nullptr) continue;
    if (index >= n) {
      show(tab, false);
      continue;
    }
    tab->SetShow(expanded);
    // The selected tab is disabled, since a click on it would change nothing. m_nSelected counts
    // over the whole skill list, so the selection survives paging.
    tab->SetEnable(index != m_nSelected);
    tab->SetState(index == m_nSelected ? 1 : 0);
    const CXmlPetSkill* skill = table->FindSkill(table->GetSkillIds()[static_cast<std::size_t>(index)]);
    tab->SetText(skill != nullptr ? skill->m_name.c_str() : "");
  }
  if (m_pLearn == nullptr) return;
  const CXmlPetSkill* skill = Selected();
  if (skill == nullptr) {
    m_pLearn->SetText("");
    return;
  }
  const int details = skill->GetLevelCount();
  const int h = CurrentLevel(*skill);
  if (m_pScroll != nullptr) {
    m_pScroll->SetRange(std::max(0, details - kRows));
    // Puts the current level in the top row and the next one below it: at level 4 the position is
    // 3, and the rows start with levels 4 and 5.
    if (!keep) m_pScroll->SetPos(std::max(0, h - 1));
  }
  const CXmlPetSkillDetail* next = skill->GetDetail(h);
  if (next != nullptr) {
    // A negative fee means the price is not known yet. The request goes out on each run that still
    // finds it negative, and LearnEnabled keeps the button off meanwhile.
    if (next->m_fee < 0) {
      if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(ReleasedPet(), kAskFee, skill->m_id, 0, 0);
      m_pLearn->SetText("请稍候...");
    } else if (const char* ticket = TicketText(skill->m_id)) {
      m_pLearn->SetText(ticket);
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "%s 支付%d金钱", h > 0 ? "升级" : "学习", next->m_fee);
      m_pLearn->SetText(text);
    }
  } else {
    // Without a next detail, the button reports the top level only if the level equals the number
    // of details; otherwise it stays blank.
    m_pLearn->SetText(h == details ? "已升至最高级" : "");
  }
}

bool CPetSkillWndQ::LearnEnabled() const {
  const CXmlPetSkill* skill = Selected();
  if (skill == nullptr) return false;
  const int h = CurrentLevel(*skill);
  const CXmlPetSkillDetail* next = skill->GetDetail(h);
  const DWORD money = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.money : 0;
  // The test for a fee of at least 0 must stand before the cast: -1 as a DWORD would be
  // 4294967295.
  return next != nullptr && h < skill->GetLevelCount() && CanLearn(*skill) && next->m_fee >= 0 &&
         money >= static_cast<DWORD>(next->m_fee);
}

void CPetSkillWndQ::OnDraw() {
  TRACE_SCOPE("CPetSkillWndQ::OnDraw");
  const CXmlPetSkill* skill = Selected();
  if (!IsFolded() && skill != nullptr) {
    const int h = CurrentLevel(*skill);
    const int base = CCtrlPetSkillBt::GetTexIndexStart(skill->m_id);
    const int position = m_pScroll != nullptr ? std::max(0, m_pScroll->GetPos()) : 0;
    for (int i = 0; i < kRows; ++i) {
      const int m = position + i;
      const CXmlPetSkillDetail* detail = skill->GetDetail(m);
      if (detail == nullptr) continue;
      const int y = kSkillRowY + kSkillRowHeight * i;
      DWORD colour = GetPaletteColor(CTextColor::GetColorIndex(8));
      int icon = base;
      // At level 2, m = 2 is the row of level 3, the one to learn next, and m = 1 is the level
      // reached. The other rows keep the plain colour and the base icon.
      if (m == h && CanLearn(*skill)) {
        colour = GetLiveShade(0);
        icon = base + 4;
      } else if (m + 1 == h) {
        colour = GetPaletteColor(CTextColor::GetColorIndex(0));
        icon = base + 1;
      }
      DrawLines(*this, kRowX + 60, y, detail->m_desc + "\n" + detail->m_need, colour);
      DrawTextureByNum(kRowX, y, 3147, tk::kInterfacePackage, 0xFFFFFFFF);
      DrawTextureByNum(kRowX + 3, y + 3, icon, tk::kInterfacePackage, 0xFFFFFFFF);
      char level[16];
      std::snprintf(level, sizeof level, "%d", m + 1);
      DrawStringAlign(kRowX + 50 - 20, y + 31, 40, level, 1, colour, 0, 0, 0, 1);
    }
  }
  if (m_pLearn != nullptr) {
    // Tested on each draw, so a change in the player's money shows without a call to UpdatePage.
    const bool enabled = LearnEnabled();
    m_pLearn->SetEnable(enabled);
    const DWORD colour = GetPaletteColor(enabled ? 255 : 249);
    for (DWORD& c : m_pLearn->m_dwTextColor) c = colour;
  }
}

bool CPetSkillWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPetSkillWndQ::Msg");
  // Keeps the scroll position, so new data does not move the list under the player.
  if (code == kCmdRefresh) {
    UpdatePage(true);
    return true;
  }
  if (code == kCmdConfirmed) {
    SendLearn();
    return true;
  }
  // The second parameter is read as a control only for a click; other codes go to the base class.
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender == nullptr) return CCtrlWindowS::Msg(code, first, second);
  if (sender == m_pRight) {
    // Needs no upper test here: the arrow is disabled once the last skill is in view, and
    // UpdatePage limits the value.
    ++m_nFirstVisible;
  } else if (sender == m_pLeft) {
    m_nFirstVisible = std::max(0, m_nFirstVisible - 1);
  } else if (sender == m_pLearn) {
    SendLearn();
    return true;
  } else {
    const auto tab = std::find(m_tabs.begin(), m_tabs.end(), sender);
    if (tab == m_tabs.end()) return CCtrlWindowS::Msg(code, first, second);
    // Turns the place in the strip into a list index: with first tab 2, the third tab selects
    // skill 4.
    m_nSelected = m_nFirstVisible + static_cast<int>(tab - m_tabs.begin());
  }
  UpdatePage(false);
  return true;
}

// The base class handles the click first, and its answer is returned unless the question box
// opens.
bool CPetSkillWndQ::OnLeftButtonUp(int x, int y) {
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  const int wx = x - kRowX;
  const CXmlPetSkill* skill = Selected();
  if (skill == nullptr || wx < 0 || wx > kSkillRowWidth || y < kSkillRowY || IsFolded()) return handled;
  const int position = m_pScroll != nullptr ? std::max(0, m_pScroll->GetPos()) : 0;
  // Scrolled to 3, a click at y = 150 gives 3 + 64 / 57 = 4, the detail of level 5.
  const int f = position + (y - kSkillRowY) / kSkillRowHeight;
  const int h = CurrentLevel(*skill);
  const CXmlPetSkillDetail* detail = skill->GetDetail(f);
  // Only the row of the next level reacts, and only under the same conditions that enable the
  // learn button.
  if (f != h || detail == nullptr || !LearnEnabled()) return handled;
  tagMsgBoxInfo box;
  // Nothing is sent here; the request goes out when this command reaches Msg.
  box.nOkCmd = kCmdConfirmed;
  box.dwFlags = kMsgBoxCancel;
  if (const char* question = TicketQuestion(skill->m_id)) {
    box.strText = question;
  } else {
    char text[160];
    std::snprintf(text, sizeof text, "你真的要付%d金钱学习%d级%s吗？", detail->m_fee, f + 1, skill->m_name.c_str());
    box.strText = text;
  }
  g_MsgBoxMgr.PushMsg(box);
  return true;
}

// Reads selection and level at the moment of sending. The level decides the request code: upgrade
// above 0, learn anew at 0.
void CPetSkillWndQ::SendLearn() {
  TRACE_SCOPE("CPetSkillWndQ::SendLearn");
  const CXmlPetSkill* skill = Selected();
  if (skill == nullptr || g_pGameControl == nullptr) return;
  g_pGameControl->SEND_PetSkill(ReleasedPet(), CurrentLevel(*skill) > 0 ? kUpgrade : kLearnNew, skill->m_id, 0, 0);
}

void CPetSkillWndQ::OnClickSwitchButton() {
  // The base class must go first, because UpdatePage reads IsFolded to show or hide tabs and
  // arrows.
  CCtrlWindowS::OnClickSwitchButton();
  UpdatePage(false);
}

void CPetSkillWndQ::OnClickCloseButton() {
  if (g_pControl != nullptr) g_pControl->Msg(kCmd, 0, 0);
}
