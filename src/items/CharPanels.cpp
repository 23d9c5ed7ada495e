// The two panels the equipment window opens (settings and relations) and the property grid.
#include <algorithm>
#include <cstdio>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CharEquipWndS.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/GoodIconEx.h"
#include "net/GameControl.h"
#include "ui/ChoiceEdit.h"
#include "ui/LockButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CCharSettingWndS, CCtrlWindowSAuto)
IMPLEMENT_TAGCLASS(CRalationCharWndS, CCtrlWindowSAuto)
IMPLEMENT_TAGCLASS(CCharPropWndS, CCtrlWindowS)
// The panels are placed anew on every opening: their state is never stored.
WindowClassState CCharSettingWndS::s_classState{90, 340, 0, true, 0, 0};
// Under the equipment window (352 high), right of the settings panel's column: hung under its
// own button at (90, 320) it would cover the settings button, and right of it at the button's
// height the values column and the guild skills; both panels can be open at once.
WindowClassState CRalationCharWndS::s_classState{190, 352, 0, true, 0, 0};
IMPLEMENT_WINDOWS_STATE(CCharPropWndS, CCharPropWndS::kSkin)

namespace {

constexpr int kPanelMargin = 2;
constexpr int kPanelSpacing = 2;
constexpr int kPanelWidth = 100;
constexpr int kSettingsStatus = 7;
constexpr int kTitleKinds = 16;
constexpr int kCmdChoiceList = 825;
constexpr int kCmdChoiceAsked = 826;
constexpr int kCmdChoiceMade = 523;
constexpr int kCmdRankChanged = 1328;
constexpr int kCmdPropGridClosed = 801;

struct LockOption {
  const char* label;
  int bit;
  int buttonType;
};
constexpr LockOption kLockOptions[CCharSettingWndS::kLockCount] = {
    {"公开信息", 0, 144},  {"显示帽子", 11, 146}, {"师徒头衔", 14, 144}, {"冒险称号", 15, 146},
    {"爵位称号", 23, 146}, {"订婚称号", 27, 146}, {"结婚称号", 31, 146}};

bool RankShown() { return g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(CCharSettingWndS::kRankStatus); }

// The grade (0 none) of a ranking kind 1-16 in the held-titles word.
int HeldGrade(DWORD held, int kind) { return static_cast<int>(held >> (2 * (kind - 1)) & 3u); }

}  // namespace

// ---- Settings panel ----

CCharSettingWndS::CCharSettingWndS() { m_nPageCount = 1; }

void CCharSettingWndS::OnCreate() {
  TRACE_SCOPE("CCharSettingWndS::OnCreate");
  int y = kPanelSpacing;
  for (int i = 0; i < kLockCount; ++i) {
    auto* box = new CCtrlLockButtonS();
    AddControl(box, -1);
    box->Create(this, 0, y, kLockOptions[i].buttonType, kLockOptions[i].bit);
    box->Move(kPanelWidth - kPanelMargin - box->m_nWidth, y);
    m_locks[static_cast<std::size_t>(i)] = box;
    y += box->m_nHeight + kPanelSpacing;
  }
  m_pRankBox = nullptr;
  if (RankShown()) {
    m_pRankBox = new CChoiceEdit();
    AddControl(m_pRankBox, -1);
    m_pRankBox->Create(this, 1, -1, 0xFFFFFFFF, 2049, kPanelMargin, y, kPanelWidth - 2 * kPanelMargin, 14);
    UpdateRank();
    y += m_pRankBox->m_nHeight + kPanelSpacing;
  }
  // Without a skin the panel shows the framed window's panel under its labels and boxes.
  TakeCodeSize(kPanelWidth, y);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(kSettingsStatus);
}

void CCharSettingWndS::OnDraw() {
  TRACE_SCOPE("CCharSettingWndS::OnDraw");
  for (int i = 0; i < kLockCount; ++i) {
    const CCtrlLockButtonS* box = m_locks[static_cast<std::size_t>(i)];
    if (box == nullptr) continue;
    DrawString(kPanelMargin, box->m_nY + box->m_nHeight / 2 - FontHeight(1) / 2, kLockOptions[i].label, 0xFFFFFFFF, 0, 0,
               0, 1);
  }
  if (m_pRankBox == nullptr) return;
  const int left = m_pRankBox->m_nScreenX;
  const int top = m_pRankBox->m_nScreenY;
  const int right = left + m_pRankBox->m_nWidth;
  const int bottom = top + m_pRankBox->m_nHeight;
  tk::FillRect(0x40000000, left, top, right, bottom);
  tk::DrawHLine(0xFF000000, 0, left, right, top);
  tk::DrawHLine(0xC0FFFFFF, 0, left, right, bottom);
  tk::DrawVLine(0xC0404040, 0, top, bottom, left);
  tk::DrawVLine(0xC0808080, 0, top, bottom, right);
}

void CCharSettingWndS::UpdateRank() {
  TRACE_SCOPE("CCharSettingWndS::UpdateRank");
  const CharacterRecord* r = feature::OwnRecord();
  if (m_pRankBox == nullptr || r == nullptr) return;
  if (r->rankValue == 0) {
    m_pRankBox->SetText("没有进入排行榜");
    return;
  }
  // The shown title: the kind in the high four bits of record byte 362, the grade in bits 2-3.
  const BYTE shown = r->looks.colour;
  const char* title = CSelfHelper::GetRankValue(shown >> 4, shown >> 2 & 3);
  if (title == nullptr) return;
  char text[64];
  std::snprintf(text, sizeof text, "显示%s", title);
  m_pRankBox->SetText(text);
}

void CCharSettingWndS::CallRankList() {
  TRACE_SCOPE("CCharSettingWndS::CallRankList");
  const CharacterRecord* r = feature::OwnRecord();
  if (r == nullptr || r->rankValue == 0) return;
  for (int kind = 1; kind <= kTitleKinds; ++kind) {
    const int grade = HeldGrade(r->rankValue, kind);
    const char* title = grade != 0 ? CSelfHelper::GetRankValue(kind, grade) : nullptr;
    if (title != nullptr) CEditPoper::PushChoice(title);
  }
  if (g_pControl != nullptr) g_pControl->Msg(kCmdChoiceList, 1, reinterpret_cast<LPARAM>(m_pRankBox));
}

// The index counts every held kind, titled or not.
void CCharSettingWndS::ChangeRank(int index) {
  TRACE_SCOPE("CCharSettingWndS::ChangeRank");
  const CharacterRecord* r = feature::OwnRecord();
  if (r == nullptr || index < 0) return;
  for (int kind = 1; kind <= kTitleKinds; ++kind) {
    const int grade = HeldGrade(r->rankValue, kind);
    if (grade == 0 || index-- != 0) continue;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_RankAppear(kind, grade);
    return;
  }
}

bool CCharSettingWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCharSettingWndS::Msg");
  if (code == kCmdChoiceMade) {
    UpdateRank();
    ChangeRank(static_cast<int>(first));
    return true;
  }
  if (code == kCmdChoiceAsked && m_pRankBox != nullptr && ParamCtrl(second) == m_pRankBox) {
    CallRankList();
    return true;
  }
  if (code == kCmdRankChanged) {
    UpdateRank();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Relations panel ----

CRalationCharWndS::CRalationCharWndS() { m_nPageCount = 1; }

void CRalationCharWndS::OnCreate() { TakeCodeSize(100, 108); }

void CRalationCharWndS::OnDraw() {
  TRACE_SCOPE("CRalationCharWndS::OnDraw");
  static const char* const kLabels[3] = {"伴侣宝贝", "伴侣关系", "归属旅团"};
  for (int i = 0; i < 3; ++i) {
    DrawString(2, 2 + 36 * i, kLabels[i], 0xFFFFFF00, 0, 0, 0, 1);
    const char* text = g_pSelfData != nullptr ? g_pSelfData->m_character.GetTextField(3 + i) : nullptr;
    if (text != nullptr && text[0] != '\0') DrawString(7, 20 + 36 * i, text, 0xFFFFFFFF, 0, 0, 0, 1);
  }
}

// ---- Property grid ----

void CCharPropWndS::OnCreate() {
  TRACE_SCOPE("CCharPropWndS::OnCreate");
  SetSwitchButton(294, 5, 2);
  m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  SetCloseButton(324, 20, 1);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      auto* icon = new CGoodIconEx();
      AddControl(icon, -1);
      icon->Create(this, 46 + 55 * j, 78 + 50 * i, CCtrlGoodIcon::kPackEquip, 6 * i + j);
    }
  }
}

void CCharPropWndS::OnClickCloseButton() { PushFrameMsg(kCmdPropGridClosed, 0, 0, nullptr); }

CCharPropWndS::~CCharPropWndS() {
  StoreClassState();
}
