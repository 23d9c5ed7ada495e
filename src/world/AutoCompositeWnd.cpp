/*
 * Draws and drives the two windows of automatic crafting: one lists the recipes by skill and item
 * type and starts crafting, the other edits the material and count that each active recipe waits
 * for. The recipes stay with the manager behind GetACMethodMgr(); the windows keep only pointers
 * into its books or look up its active list when needed. Clicks on tabs and recipe lines are
 * tested by coordinates, while buttons, choice boxes and the confirmation box answer through Msg.
 * The windows open and close each other by RootWndMsg with 1 or 0. Condition edits gather in
 * m_edits and reach the manager only through the OK button.
 */
#include "world/AutoCompositeWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "quests/HelpWndQ.h"
#include "quests/NewbieGuide.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CAutoCompositeWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CAutoCompositeWnd, 0)
IMPLEMENT_TAGCLASS(CAutoCompositeConfigWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CAutoCompositeConfigWnd, 0)

namespace {

// These edges equal kTypeTabsX + kTypeTabsStep * tab, which TypeTabLeft uses to start the type
// tabs under their skill, so both sets have to move together.
constexpr int kSkillTabX[CAutoCompositeWnd::kSkillTabs] = {198, 238, 278, 318};
constexpr int kSkillTabY = 25;
constexpr int kTypeTabY = 42;
constexpr int kTypeTabsX = 198;
constexpr int kTypeTabsStep = 40;
// The condition row's second well, the count's, is the first one's picture at this share of
// its width.
constexpr float kCountWellScale = 0.35f;
constexpr int kTabHeight = 14;
constexpr int kSkillTabWidth = 36;
constexpr int kListLineX = 42;
constexpr int kListLineY = 63;
constexpr int kListLineHeight = 16;
constexpr int kTickX = 32;
constexpr int kTexTickOff = 4996;
constexpr int kTexTickOn = 4997;
constexpr int kTexConfigFrame = 4998;
constexpr int kTexConfigRow = 4999;
constexpr DWORD kListLineColour = 0xFFB5A595;
// In milliseconds, the shortest time between two package counts made by the drawing.
constexpr DWORD kEnumGap = 2000;
constexpr char kHelpPage[] = "help/zdhecheng.txt";
// Neither window has a skin. The crafting window holds its close button, the recipe scroll bar
// and the row of buttons and edits at its foot; the condition window its close button, the
// frame beside its scroll bar and the OK and cancel buttons; each with a margin of some pixels.
constexpr SIZE kCraftingSize{520, 344};
constexpr SIZE kConditionSize{450, 294};

struct ModeText {
  const char* name;
  const char* tip;
};
// Indexed by the manager's mode. The names also serve as keys: SetModeFromChoice finds the mode by
// comparing the chosen text with them, so they must differ from each other.
constexpr ModeText kModes[] = {{"", "开启自动合成功能后，在此处选择合成方式"},
                               {"立即合成", "无需条件，即时合成所选公式"},
                               {"条件合成", "当达到设置条件时开始合成"},
                               {"综合合成", "集成立即合成和条件合成两种方式"}};

// Tick of the last package count made by OnDraw; 0 means none yet. It is shared by the whole file,
// so it outlives a single window.
DWORD g_dwLastEnum = 0;

// A character without a pet fails at once, whatever level the recipe asks for.
bool PetCanCraft(int skill, int level) {
  if (g_pSelfData == nullptr || g_pSelfData->m_character.m_record.petId == 0) return false;
  return CSelfHelper::CurPetSkillLevel(skill) >= level;
}

// Only makes the control and adds it to the window; the caller still has to call its Create for
// place and style.
template <typename Control>
Control* MakeChild(CCtrlWindowS* window) {
  auto* control = new Control();
  window->AddControl(control, -1);
  return control;
}

}  // namespace

// ---- The crafting window ----

void CAutoCompositeWnd::OnCreate() {
  TRACE_SCOPE("CAutoCompositeWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kCraftingSize.cx, kCraftingSize.cy);
  CMainGuide.CheckWindowStep(kCmdWnd, 1);  // the main tutorial waits for this window
  GetACMethodMgr().EnumPackage();
  SetCloseButton(489, 11, tk::kCloseButtonType);
  m_pScroll = MakeChild<CCtrlScroll>(this);
  m_pScroll->Create(this, 501, 50, 18, 255, CCtrlScroll::kFactorySkin);
  m_pHelp = CCtrlButtonS::AddTo(this, 447, 28, 457);
  m_pSearch = CCtrlButtonS::AddTo(this, 163, 310, 462);
  m_pCondition = CCtrlButtonS::AddTo(this, 335, 310, 465);
  // Picture 463 stands for switched on and 464 for off; the click handler in Msg uses the same
  // pair.
  m_pOnOff = CCtrlButtonS::AddTo(this, 430, 310, GetACMethodMgr().GetMode() != CACMethodMgr::kOff ? 463 : 464);
  m_pModeBox = MakeChild<CChoiceEdit>(this);
  // The window has no skin: its edits fill their own grounds.
  m_pModeBox->Create(this, 1, -1, kWhite, kStyleColorBack, 247, 312, 65, 16);
  m_pModeBox->m_bTypingAllowed = 0;
  m_pSearchEdit = MakeChild<CCtrlEdit>(this);
  m_pSearchEdit->Create(this, 1, -1, kWhite, kStyleColorBack, 41, 311, 108, 16);
  // Comes after the scroll bar and the search edit are made, because choosing a type tab sets the
  // range of one and empties the other; earlier, both steps would be skipped.
  SetSkillType(0);
  UpdateButtonAndTips();
  GetACMethodMgr().LoadConfigFile(SelfName().c_str());
}

// Binds the window to one skill's book, rebuilds the type tabs from its keys and opens the first
// of them. For a book without types m_pList stays null and m_nTypeTab -1, so RecipeAtLine finds
// nothing. A tab out of range changes nothing.
void CAutoCompositeWnd::SetSkillType(int tab) {
  TRACE_SCOPE("CAutoCompositeWnd::SetSkillType");
  if (tab < 0 || tab >= CACMethodMgr::kBooks) return;
  m_nSkillTab = tab;
  m_pBook = &GetACMethodMgr().GetBook(tab);
  m_typeNames.clear();
  for (const auto& [type, recipes] : *m_pBook) m_typeNames.push_back(type);
  m_nPetSkill = CACMethod::PetSkillOf(CACMethodMgr::kSkillNames[tab]);
  m_pList = nullptr;
  m_nTypeTab = -1;
  if (!m_typeNames.empty()) SetSkillChild(0);
}

// Shows the recipes of one type. The list is a pointer into the manager's book, not a copy, so
// ticks set through it change the manager's own recipes. Any search text and pending search are
// dropped with the old list.
void CAutoCompositeWnd::SetSkillChild(int tab) {
  TRACE_SCOPE("CAutoCompositeWnd::SetSkillChild");
  if (m_pBook == nullptr || tab < 0 || tab >= static_cast<int>(m_typeNames.size())) return;
  if (m_pSearchEdit != nullptr) m_pSearchEdit->SetText("");
  m_bSearchPending = false;
  m_nTypeTab = tab;
  m_pList = &(*m_pBook)[m_typeNames[static_cast<std::size_t>(tab)]];
  const int count = static_cast<int>(m_pList->size());
  if (m_pScroll != nullptr) {
    // With 5 recipes more than kLines the range is 5, and at position 5 the last line shows recipe
    // 0, the end of the reversed list.
    m_pScroll->SetRange(count > kLines ? count - kLines : 0);
    m_pScroll->SetPos(0);
  }
}

void CAutoCompositeWnd::UpdateButtonAndTips() {
  // The clamp keeps the index inside kModes even if the manager holds another value.
  const int mode = std::clamp(GetACMethodMgr().GetMode(), 0, 3);
  if (m_pModeBox == nullptr) return;
  m_pModeBox->SetText(kModes[mode].name);
  m_pModeBox->SetTips(kModes[mode].tip);
  m_pModeBox->SetEnable(mode != CACMethodMgr::kOff);
}

CACMethod* CAutoCompositeWnd::RecipeAtLine(int line) {
  if (m_pList == nullptr || line < 0 || line >= kLines) return nullptr;
  const int index = static_cast<int>(m_pList->size()) - 1 - line - (m_pScroll != nullptr ? m_pScroll->GetPos() : 0);
  if (index < 0 || index >= static_cast<int>(m_pList->size())) return nullptr;
  auto it = m_pList->begin();
  std::advance(it, index);
  return &*it;
}

void CAutoCompositeWnd::OnDraw() {
  TRACE_SCOPE("CAutoCompositeWnd::OnDraw");
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps round to 0.
  if (g_dwLastEnum == 0 || now - g_dwLastEnum >= kEnumGap) {
    // Held at 1 or above because 0 is the mark for no count yet.
    g_dwLastEnum = std::max<DWORD>(now, 1);
    GetACMethodMgr().EnumPackage();
  }
  for (int i = 0; i < kSkillTabs; ++i)
    DrawString(kSkillTabX[i], kSkillTabY, CACMethodMgr::kSkillNames[i], i == m_nSkillTab ? kChosenColour : kTabColour,
               0, 0, 0, 1);
  for (std::size_t i = 0; i < m_typeNames.size(); ++i) {
    const int x = TypeTabLeft(i);
    DrawString(x, kTypeTabY, m_typeNames[i].c_str(), static_cast<int>(i) == m_nTypeTab ? kChosenColour : kTabColour, 0,
               0, 0, 1);
  }
  for (int i = 0; i < kLines; ++i) {
    CACMethod* recipe = RecipeAtLine(i);
    if (recipe == nullptr) break;
    // ClickLine reads m_nLastMax without calling CalMax itself; this call runs it for the lines on
    // show.
    recipe->CalMax();
    std::string line, tip;
    recipe->SprintfEquation(line, tip, m_nPointerX - kListLineX, m_nPointerY - kListLineY - kListLineHeight * i);
    DWORD colour = kListLineColour;
    if (m_bSearchPending && line.find(m_search) != std::string::npos) {
      colour = kChosenColour;
      m_bSearchPending = false;
    } else if (PetCanCraft(m_nPetSkill, recipe->m_skillLvl)) {
      colour = kWhite;
    }
    DrawString(kListLineX, kListLineY + kListLineHeight * i, line.c_str(), colour, 0, 0, 0, 1);
    if (!tip.empty()) SetTips(tip.c_str());
    DrawTextureByNum(kTickX, kListLineY + 1 + kListLineHeight * i, recipe->m_bActive ? kTexTickOn : kTexTickOff,
                     tk::kInterfacePackage, kWhite);
  }
  if (m_bSearchPending) {
    m_bSearchPending = false;
    PopAlert("未找到相关内容");
  }
}

// The item-type tabs stand side by side from below the chosen skill's tab, each as wide as its
// name and a margin.
int CAutoCompositeWnd::TypeTabWidth(std::size_t index) const {
  // Counts bytes, not characters: a name of 4 bytes is 4 * 6 + 10 = 34 pixels wide.
  return static_cast<int>(m_typeNames[index].size()) * 6 + 10;
}

// Adds up the widths of the tabs before this one: under skill tab 2, after tabs of 34 and 46
// pixels, the third starts at 198 + 80 + 80 = 358. Drawing and click testing both use it, so what
// is seen is what is hit.
int CAutoCompositeWnd::TypeTabLeft(std::size_t index) const {
  int x = kTypeTabsX + kTypeTabsStep * m_nSkillTab;
  for (std::size_t j = 0; j < index; ++j) x += TypeTabWidth(j);
  return x;
}

bool CAutoCompositeWnd::OnMouseMove(int x, int y) {
  // Kept for OnDraw, which needs the pointer place to build the tip of a line.
  m_nPointerX = x;
  m_nPointerY = y;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CAutoCompositeWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CAutoCompositeWnd::OnLeftButtonUp");
  for (int i = 0; i < kSkillTabs; ++i) {
    if (x >= kSkillTabX[i] && x < kSkillTabX[i] + kSkillTabWidth && y >= kSkillTabY && y < kSkillTabY + kTabHeight) {
      // Rebuilds m_typeNames, so the handler returns here rather than testing the same click
      // against the new type tabs.
      SetSkillType(i);
      return true;
    }
  }
  for (std::size_t i = 0; i < m_typeNames.size(); ++i) {
    const int tabX = TypeTabLeft(i);
    if (x >= tabX && x < tabX + TypeTabWidth(i) && y >= kTypeTabY && y < kTypeTabY + kTabHeight) {
      SetSkillChild(static_cast<int>(i));
      return true;
    }
  }
  if (x >= 28 && x <= 487 && y > 60) {
    m_nClickedLine = (y - 61) / kListLineHeight;
    if (m_nClickedLine < kLines && RecipeAtLine(m_nClickedLine) != nullptr) {
      ClickLine(m_nClickedLine);
      return true;
    }
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

// Acts on the mode's two bits separately, so the combined mode both toggles the recipe and offers
// to craft it. The checks for crafting run in order and only the first that fails is reported.
void CAutoCompositeWnd::ClickLine(int line) {
  TRACE_SCOPE("CAutoCompositeWnd::ClickLine");
  CACMethod* recipe = RecipeAtLine(line);
  const int mode = GetACMethodMgr().GetMode();
  if (recipe == nullptr) return;
  // Done before the crafting checks, so a recipe can be made active while pet or materials are
  // still lacking.
  if ((mode & CACMethodMgr::kConditional) != 0) recipe->ChangeActive();
  if ((mode & CACMethodMgr::kAtOnce) == 0) return;
  if (!recipe->HasTarget()) {
    PopAlert("合成公式错误");
  } else if (!PetCanCraft(m_nPetSkill, recipe->m_skillLvl)) {
    PopAlert("宠物未释放或者宠物相关技能不够");
  } else if (recipe->m_nLastMax == 0) {
    PopAlert("原料不足无法合成");
  } else {
    char text[128];
    std::snprintf(text, sizeof text, "现在就合成%d个%s吗？", recipe->m_nLastMax, recipe->m_target.m_name.c_str());
    // Nothing is crafted yet: the box sends kCmdCraftConfirmed back to this window, and Msg then
    // runs the recipe.
    g_MsgBoxMgr.PopSimpleComfirm(text, kCmdCraftConfirmed, 0, this, false, 4, 5);
  }
}

// Starts at 1, so the choice box cannot switch crafting off. A null or unknown text leaves the
// mode alone, and the box is then set back to the manager's current mode.
void CAutoCompositeWnd::SetModeFromChoice(const char* text) {
  for (int mode = 1; mode < 4; ++mode)
    if (text != nullptr && std::strcmp(text, kModes[mode].name) == 0) GetACMethodMgr().SetMode(mode);
  UpdateButtonAndTips();
  GetACMethodMgr().PackageUpdate();
}

bool CAutoCompositeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CAutoCompositeWnd::Msg");
  CACMethodMgr& manager = GetACMethodMgr();
  switch (code) {
    case kNtClicked: {
      CControl* sender = ParamCtrl(second);
      if (sender == nullptr) break;
      if (sender == m_pCondition) {
        // The condition window lists active recipes only, so it opens just when the mode has the
        // conditional bit and at least one recipe is ticked; otherwise an alert tells the player
        // what to do first.
        if ((manager.GetMode() & CACMethodMgr::kConditional) == 0) {
          PopAlert("只有在条件合成和综合合成中才能设置此项");
        } else if (manager.GetActive().empty()) {
          PopAlert("您尚未设置需要条件合成的合成公式\n请点选您需要的合成公式使其前面的方框高亮\n然后点击条件设置按钮进行相关设置");
        } else {
          RootWndMsg(kCmdWnd, 0);
          RootWndMsg(kCmdConfigWnd, 1);
        }
        return true;
      }
      if (sender == m_pHelp) {
        CHelpWndQ::OpenFile(kHelpPage);
        return true;
      }
      if (sender == m_pSearch) {
        const char* text = m_pSearchEdit != nullptr ? m_pSearchEdit->GetText() : nullptr;
        if (text != nullptr && text[0] != 0) {
          m_search = text;
          m_bSearchPending = true;
        }
        return true;
      }
      if (sender == m_pOnOff) {
        // Switching on starts in the at-once mode, whatever mode was set before it was switched
        // off.
        manager.SetMode(manager.GetMode() == CACMethodMgr::kOff ? CACMethodMgr::kAtOnce : CACMethodMgr::kOff);
        m_pOnOff->ChangeType(manager.GetMode() != CACMethodMgr::kOff ? 463 : 464);
        UpdateButtonAndTips();
        return true;
      }
      break;
    }
    case kNtChoiceTaken:
      SetModeFromChoice(m_pModeBox != nullptr ? m_pModeBox->GetText() : nullptr);
      return true;
    case kNtChoiceFill:
      // The choices are shared by all choice boxes, so they are cleared and refilled before the
      // popup is asked for.
      CEditPoper::ClearChoice();
      for (int mode = 1; mode < 4; ++mode) CEditPoper::PushChoice(kModes[mode].name);
      if (g_pControl != nullptr) g_pControl->Msg(kCmdChoicePoper, first, second);
      return true;
    case kCmdCraftConfirmed:
      // The line is looked up again, and nothing happens when it no longer holds a recipe.
      if (CACMethod* recipe = RecipeAtLine(m_nClickedLine)) recipe->DoComposite();
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CAutoCompositeWnd::OnClickCloseButton() { RootWndMsg(kCmdWnd, 0); }

// ---- The condition window ----

void CAutoCompositeConfigWnd::OnCreate() {
  TRACE_SCOPE("CAutoCompositeConfigWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kConditionSize.cx, kConditionSize.cy);
  SetCloseButton(423, 7, tk::kCloseButtonType);
  m_pOk = CCtrlButtonS::AddTo(this, 309, 251, 4);
  m_pCancel = CCtrlButtonS::AddTo(this, 376, 251, 5);
  m_pScroll = MakeChild<CCtrlScroll>(this);
  m_pScroll->Create(this, 414, 65, 8, 179, CCtrlScroll::kFactorySkin);
  for (int i = 0; i < kRows; ++i) {
    Row& row = m_rows[i];
    row.choice = MakeChild<CChoiceEdit>(this);
    // Rows are 22 pixels apart, so row 3 lies at 70 + 66 = 136. OnDraw puts the wells one pixel
    // higher, from 69; both formulas must change together.
    row.choice->Create(this, 1, -1, kWhite, 1, 144, 70 + 22 * i, 100, 14);
    row.choice->m_bTypingAllowed = 0;
    row.edit = MakeChild<CCtrlEdit>(this);
    row.edit->Create(this, 1, -1, kWhite, 1, 325, 70 + 22 * i, 36, 14);
    row.edit->SetNumberOnly(true);
    // Four digits hold the count to 9999 at most.
    row.edit->SetMaxLen(4);
    row.choice->SetEnable(false);
    row.edit->SetEnable(false);
  }
  for (const CACMethod* recipe : GetACMethodMgr().GetActive())
    m_edits[recipe->m_target.m_name] = {recipe->m_watchName, recipe->m_nWatchCount};
  m_nFirst = 0;
  ScrollTo(0);
}

// Looks the recipe up in the manager's active list on each call, so a row follows changes of that
// list: with m_nFirst 3, row 2 is entry 5. Null marks a row past the end.
CACMethod* CAutoCompositeConfigWnd::RecipeOfRow(int row) const {
  const std::vector<CACMethod*>& active = GetACMethodMgr().GetActive();
  const int index = m_nFirst + row;
  return index >= 0 && index < static_cast<int>(active.size()) ? active[static_cast<std::size_t>(index)] : nullptr;
}

// Copies the rows on show into m_edits under each recipe's target name. The row controls are
// reused while scrolling, so this has to run while m_nFirst still matches what they show. A
// missing text counts as empty, and an empty count as 0.
void CAutoCompositeConfigWnd::KeepRows() {
  for (int i = 0; i < kRows; ++i) {
    const CACMethod* recipe = RecipeOfRow(i);
    if (recipe == nullptr) continue;
    const char* name = m_rows[i].choice->GetText();
    const char* count = m_rows[i].edit->GetText();
    m_edits[recipe->m_target.m_name] = {name != nullptr ? name : "", count != nullptr ? std::atoi(count) : 0};
  }
}

void CAutoCompositeConfigWnd::ScrollTo(int first) {
  TRACE_SCOPE("CAutoCompositeConfigWnd::ScrollTo");
  KeepRows();
  // There is no upper limit here: rows that fall past the end of the active list are left blank
  // and disabled below.
  m_nFirst = std::max(first, 0);
  for (int i = 0; i < kRows; ++i) {
    Row& row = m_rows[i];
    row.choice->SetText("");
    row.edit->SetText("");
    const CACMethod* recipe = RecipeOfRow(i);
    row.choice->SetEnable(recipe != nullptr);
    row.edit->SetEnable(recipe != nullptr);
    if (recipe == nullptr) continue;
    const auto it = m_edits.find(recipe->m_target.m_name);
    if (it == m_edits.end()) continue;
    row.choice->SetText(it->second.first.c_str());
    row.edit->SetText(std::to_string(it->second.second).c_str());
  }
}

void CAutoCompositeConfigWnd::UpdateAutoCompositeConfig() {
  TRACE_SCOPE("CAutoCompositeConfigWnd::UpdateAutoCompositeConfig");
  // The rows on show are not in m_edits until this call; without it the latest typing would be
  // lost.
  KeepRows();
  GetACMethodMgr().SetConfig(m_edits);
  GetACMethodMgr().SaveConfigFile(SelfName().c_str());
}

void CAutoCompositeConfigWnd::OnDraw() {
  TRACE_SCOPE("CAutoCompositeConfigWnd::OnDraw");
  DrawTextureByNum(422, 67, kTexConfigFrame, tk::kInterfacePackage, kWhite);
  const int active = static_cast<int>(GetACMethodMgr().GetActive().size());
  // Set again on each draw because the number of active recipes can change: 3 more than kRows give
  // a range of 3, and as many or fewer give 0.
  if (m_pScroll != nullptr) m_pScroll->SetRange(std::max(active - kRows, 0));
  for (int i = 0; i < kRows; ++i) {
    const CACMethod* recipe = RecipeOfRow(i);
    // A row that has lost its recipe is emptied and locked, so no text of the former recipe stays
    // behind.
    if (recipe == nullptr) {
      m_rows[i].choice->SetText("");
      m_rows[i].choice->SetEnable(false);
      m_rows[i].edit->SetText("");
      m_rows[i].edit->SetEnable(false);
      continue;
    }
    const int y = 69 + 22 * i;
    DrawTextureByNum(142, y, kTexConfigRow, tk::kInterfacePackage, kWhite);
    DrawTextureZoom(323, y, kCountWellScale, 1.0f, kTexConfigRow, tk::kInterfacePackage, kWhite);
    DrawString(30, y + 3, recipe->m_target.m_name.c_str(), kWhite, 0, 0, 0, 1);
    DrawString(115, y + 3, "：当", kWhite, 0, 0, 0, 1);
    DrawString(258, y + 3, "数量 >或= ", kWhite, 0, 0, 0, 1);
    DrawString(363, y + 3, "开始合成", kWhite, 0, 0, 0, 1);
  }
}

bool CAutoCompositeConfigWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CAutoCompositeConfigWnd::Msg");
  switch (code) {
    case kNtScrollPos:
      // ScrollTo stores the typed values under the old position before it fills the rows for the
      // new one.
      if (m_pScroll != nullptr) ScrollTo(m_pScroll->GetPos());
      return true;
    case kNtChoiceFill: {
      CEditPoper::ClearChoice();
      for (int i = 0; i < kRows; ++i) {
        const CACMethod* recipe = RecipeOfRow(i);
        // Only the row whose box sent the message supplies choices, namely the materials of the
        // recipe now shown there.
        if (recipe == nullptr || ParamCtrl(second) != m_rows[i].choice) continue;
        for (const CACItem& material : recipe->m_materials) CEditPoper::PushChoice(material.m_name.c_str());
      }
      if (g_pControl != nullptr) g_pControl->Msg(kCmdChoicePoper, first, second);
      return true;
    }
    case kNtClicked: {
      CControl* sender = ParamCtrl(second);
      if (sender != nullptr && sender == m_pOk) {
        // Stores the conditions before PackageUpdate is called, so the manager already holds the
        // new ones at that point.
        UpdateAutoCompositeConfig();
        RootWndMsg(CAutoCompositeWnd::kCmdConfigWnd, 0);
        GetACMethodMgr().PackageUpdate();
        return true;
      }
      if (sender != nullptr && sender == m_pCancel) {
        // Leaves the manager's settings as they were and, unlike OK, goes back to the crafting
        // window.
        RootWndMsg(CAutoCompositeWnd::kCmdConfigWnd, 0);
        RootWndMsg(CAutoCompositeWnd::kCmdWnd, 1);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Closes without handing the edits to the manager, and without reopening the crafting window as
// cancel does.
void CAutoCompositeConfigWnd::OnClickCloseButton() { RootWndMsg(CAutoCompositeWnd::kCmdConfigWnd, 0); }
