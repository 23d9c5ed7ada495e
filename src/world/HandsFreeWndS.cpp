/*
 * Runs the settings window for automatic fighting, pickup and supply, which shows one of several
 * pages at a time. CreatePage makes only the controls of the current page, and the loops over
 * boxes and edits pass over empty slots, so the same Update serves every page. A click or an edit
 * goes straight to the settings manager, and Update copies the manager's values back into the
 * controls. Switching tabs removes the old controls, builds the new ones and then fills them, in
 * that order.
 */
#include "world/HandsFreeWndS.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Colours.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/HandsFreeItems.h"
#include "world/XmlAutoPickMgr.h"

IMPLEMENT_TAGCLASS(CHandsFreeWndS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CHandsFreeWndS, CHandsFreeWndS::kSkin)

int CHandsFreeWndS::s_nStartPage = 0;

namespace {

struct FlagLayout {
  const char* caption;
  const char* second;
  int x;
  int y;
};
// The row number is the flag number, which also indexes m_boxes and is passed to the settings
// manager, so rows cannot be reordered on their own. `second` is an extra caption that OnDraw puts
// above the box in another colour.
constexpr FlagLayout kFlagLayout[CHandsFreeWndS::kFlags] = {
    {"开启智能打怪", nullptr, 28, 90},
    {"智能叉叉波", "猎奇士", 28, 99},
    {"智能串串烧", nullptr, 28, 116},
    {"智能影斩", nullptr, 28, 133},
    {"智能抓狂", nullptr, 28, 150},
    {"智能霹雳丸", "幻灵师", 28, 192},
    {"智能冰晶", nullptr, 28, 209},
    {"自动叠加物品", nullptr, 152, 89},
    {"自动换低持久装备", nullptr, 152, 110},
    {"宠物自动上交", nullptr, 152, 132},
    {"自动下线", "无可更换武器时", 152, 171},
    {"全部捡取", "自动捡取", 152, 211},
    {"选择捡取\n(到物品页配置)", nullptr, 152, 228},
    {"使用幻迷叶", "遇见BOSS级怪物", 30, 249},
    {"同意组队要求\n(点选后才能组队)", nullptr, 28, 263},
    {"文字雷达", nullptr, 152, 262},
    {"开启自动补给", nullptr, 0, 0},
    {"宠物活力", nullptr, 0, 0},
};
constexpr int kSupplyBoxX = 30;
constexpr int kSupplyBoxY[2] = {82, 134};
constexpr int kLimitEditX = 66;
// The first two edits stand under the first supply box (97 and 113 below 82), the third under the
// second box (149 below 134).
constexpr int kLimitEditY[3] = {97, 113, 149};
constexpr int kLimitEditWidth = 80;
constexpr int kLimitEditHeight = 14;
// The supply list stands right of the edits' frames: its folder captions, centred on their
// switches, reach some pixels left of the list, and at x 145 they covered the edits' right end.
constexpr POINT kSupplyListPos{168, 77};
constexpr const char* kLimitEditCaptions[3] = {"体力:", "魔力:", "活力:"};
constexpr int kHandsFreeCheckType = 506;
constexpr int kCheckTextOffset = 17;
// The size of the skin: the close button, the page tabs, the controls of every page and the two
// buttons at its foot, with a margin of some pixels. The window keeps it while the skin loads
// or where the installation lacks it.
constexpr SIZE kWndSize{304, 342};

// The box starts unticked whatever the setting says, so Update has to run after the boxes are
// made. A null caption leaves the text to the window's OnDraw.
CCtrlButtonS* MakeCheckBox(CCtrlWindowS* window, int x, int y, const char* caption) {
  auto* box = new CCtrlButtonS();
  window->AddControl(box, -1);
  box->Create(window, x, y, kHandsFreeCheckType, 2);
  box->SetState(0);
  if (caption != nullptr) {
    box->SetText(caption);
    box->PlaceCaptionAt(kCheckTextOffset);
  }
  return box;
}

}  // namespace

// Saving hangs on the end of the window and not on the close button, so it happens whichever way
// the window goes away.
CHandsFreeWndS::~CHandsFreeWndS() { GetAutoPickMgr().SaveConfig(); }

void CHandsFreeWndS::OnCreate() {
  TRACE_SCOPE("CHandsFreeWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kWndSize.cx, kWndSize.cy);
  SetCloseButton(273, 10, tk::kCloseButtonType);
  // The page is settled first because both the tab group and CreatePage use it; the clamp keeps a
  // start page set out of range from selecting a tab that does not exist.
  m_nPage = std::clamp(s_nStartPage, 0, kPages - 1);
  m_pRestore = CCtrlButtonS::AddTo(this, 20, 307, 502);
  m_pClose = CCtrlButtonS::AddTo(this, 225, 307, 361);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 21, 44, 497, kPages, m_nPage, 91, false);
  CreatePage();
  Update();
}

void CHandsFreeWndS::CreatePage() {
  TRACE_SCOPE("CHandsFreeWndS::CreatePage");
  if (m_nPage == 0) {
    // Flags 0 and 14 get no box on this page, so their slots stay empty and neither Update nor
    // OnDraw touches them.
    for (int flag = 1; flag <= 15; ++flag)
      if (flag != 14)
        m_boxes[flag] = MakeCheckBox(this, kFlagLayout[flag].x, kFlagLayout[flag].y, kFlagLayout[flag].caption);
  } else if (m_nPage == 1) {
    for (int i = 0; i < 2; ++i)
      m_boxes[CXmlAutoPickMgr::kDrink + i] = MakeCheckBox(this, kSupplyBoxX, kSupplyBoxY[i], nullptr);
    for (int i = 0; i < 3; ++i) {
      m_edits[i] = new CCtrlEdit();
      AddControl(m_edits[i], -1);
      m_edits[i]->Create(this, 1, -1, kWhite, 1, kLimitEditX, kLimitEditY[i], kLimitEditWidth, kLimitEditHeight);
      m_edits[i]->SetNumberOnly(true);
      // Ten digits are enough for the largest int, 2147483647. Larger ten-digit numbers can still
      // be typed and are cut down in ThresholdEdited.
      m_edits[i]->SetMaxLen(10);
    }
    OpenPageList(new CAutoDrugType(), kSupplyListPos.x, kSupplyListPos.y);
  } else {
    OpenPageList(new CHandsFreeType(), 20, 77);
  }
}

void CHandsFreeWndS::OpenPageList(CCtrlClubItem* list, int x, int y) {
  m_pPageList = list;
  AddControl(list, -1);
  list->Create(this);
  // The lists build their folders in OnOpenItem, which does nothing while the item is closed, so
  // creating the list alone would show an empty page.
  list->OpenItem(true);
  list->Move(x, y);
}

void CHandsFreeWndS::RemovePage() {
  // The address of the slot is passed, not just the control, so that the slot itself can be reset.
  // The cast relies on CControl lying at the very start of the button and edit objects.
  for (CCtrlButtonS*& box : m_boxes) RemoveControl(reinterpret_cast<CControl**>(&box));
  for (CCtrlEdit*& edit : m_edits) RemoveControl(reinterpret_cast<CControl**>(&edit));
  RemoveControlVar(m_pPageList);
}

void CHandsFreeWndS::Update() {
  TRACE_SCOPE("CHandsFreeWndS::Update");
  const CXmlAutoPickMgr& settings = GetAutoPickMgr();
  for (int flag = 0; flag < kFlags; ++flag)
    if (m_boxes[flag] != nullptr) m_boxes[flag]->SetState(settings.IsAutoFlagOn(flag) ? 1 : 0);
  for (int i = 0; i < 3; ++i)
    if (m_edits[i] != nullptr) m_edits[i]->SetText(std::to_string(settings.GetDrinkValue(i)).c_str());
}

void CHandsFreeWndS::OnDraw() {
  TRACE_SCOPE("CHandsFreeWndS::OnDraw");
  DrawStringAlign(0, 20, m_nWidth, "详细设置", 1, kWhite, 0, 0, 0, 1);
  const DWORD second = GamePalette(CTextColor::GetColorIndex(6));
  if (m_nPage == 0) {
    for (int flag = 0; flag < kFlags; ++flag) {
      if (m_boxes[flag] == nullptr || kFlagLayout[flag].second == nullptr) continue;
      // Flag 1 has its box at y 99, so its second caption is drawn at y 83, starting where the box
      // ends.
      DrawString(kFlagLayout[flag].x + m_boxes[flag]->m_nWidth, kFlagLayout[flag].y - 16, kFlagLayout[flag].second, second,
                 0, 0, 0, 1);
    }
  } else if (m_nPage == 1) {
    for (int i = 0; i < 2; ++i) {
      const CCtrlButtonS* box = m_boxes[CXmlAutoPickMgr::kDrink + i];
      if (box != nullptr) DrawString(kSupplyBoxX + box->m_nWidth + 4, kSupplyBoxY[i], kFlagLayout[CXmlAutoPickMgr::kDrink + i].caption, kWhite, 0, 0, 0, 1);
    }
    for (int i = 0; i < 3; ++i) {
      // Centres the caption on x 48: one that measures 30 starts at 66 - 18 - 15 = 33.
      DrawString(kLimitEditX - 18 - STRLEN(kLimitEditCaptions[i], 0) / 2, kLimitEditY[i], kLimitEditCaptions[i], kWhite,
                 0, 0, 0, 1);
      // DrawRect needs screen coordinates, hence the window's own position is added. Around the
      // first edit the frame runs from (64, 95) to (150, 113) within the window.
      tk::DrawRect(kWhite, m_nScreenX + kLimitEditX - 2, m_nScreenY + kLimitEditY[i] - 2,
                   m_nScreenX + kLimitEditX + kLimitEditWidth + 4,
                   m_nScreenY + kLimitEditY[i] + kLimitEditHeight + 2, 1);
    }
  }
}

void CHandsFreeWndS::ThresholdEdited(CControl* edit) {
  for (int i = 0; i < 3; ++i) {
    // The null test matters on pages without edits, where a null sender would otherwise equal an
    // empty slot.
    if (edit != m_edits[i] || m_edits[i] == nullptr) continue;
    const char* text = m_edits[i]->GetText();
    // Empty text counts as 0. The wider type is needed because ten digits, such as 9999999999, do
    // not fit an int.
    long long value = text != nullptr ? std::atoll(text) : 0;
    // The first two limits are capped at the character's maximum health and mana once the player's
    // data exists; the third is bound only by the int range. The field is not rewritten here: with
    // a maximum of 5000, typing 9000 stores 5000, and the field shows that after the next Update.
    if (g_pSelfData != nullptr && i == 0) value = std::min<long long>(value, g_pSelfData->m_character.m_record.hpMax);
    if (g_pSelfData != nullptr && i == 1) value = std::min<long long>(value, g_pSelfData->m_character.m_record.mpMax);
    GetAutoPickMgr().SetAutoDrinkValue(i, static_cast<int>(std::clamp<long long>(value, 0, 0x7FFFFFFF)));
  }
}

bool CHandsFreeWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHandsFreeWndS::Msg");
  switch (code) {
    case kNtClicked: {
      CControl* sender = ParamCtrl(second);
      if (sender != nullptr && sender == m_pTabs) {
        const int page = static_cast<int>(first);
        // A click on the current tab changes nothing, so its controls are not rebuilt.
        if (page != m_nPage && page >= 0 && page < kPages) {
          RemovePage();
          // Must come before CreatePage, which reads m_nPage. The static copy makes the next
          // window open on the same page.
          m_nPage = s_nStartPage = page;
          CreatePage();
          Update();
        }
        return true;
      }
      if (sender != nullptr && sender == m_pRestore) {
        GetAutoPickMgr().ReloadDefault();
        Update();
        return true;
      }
      if (sender != nullptr && sender == m_pClose) {
        OnClickCloseButton();
        return true;
      }
      for (int flag = 0; flag < kFlags; ++flag) {
        if (sender == nullptr || sender != m_boxes[flag]) continue;
        GetAutoPickMgr().SetAutoFlagOn(flag, m_boxes[flag]->GetState() != 0);
        // Rereads every flag, not just the clicked one, so the boxes show what the manager holds
        // after the change.
        Update();
        return true;
      }
      break;
    }
    case kNtEditEnter:
    case kNtEditEscape:
    case kNtEditKillFocus:
    case kNtEditChanged:
      // Applied on each of these messages, so a limit takes effect while it is being typed. The
      // message then still goes on to the base class.
      ThresholdEdited(ParamCtrl(second));
      break;
    case kCmdWnd:
      // Other values of `first` are consumed without any effect.
      if (first == 3) Update();
      return true;
    case kCmdRefresh:
      Update();
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Only sends a request to the root window; the window does not destroy itself here, so Msg can
// return normally after calling this.
void CHandsFreeWndS::OnClickCloseButton() { RootWndMsg(kCmdWnd, 0); }
