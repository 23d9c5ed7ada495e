/*
 * Runs one small guild dialog whose mode decides its skin, its controls, its text and what OK
 * sends. The skin is chosen before the base class creates the window, and the mode's controls are
 * made afterwards, which leaves the pointers of the others null. Message handling and text reading
 * test those pointers. Names go out through the global game control, and closing is a request to
 * the root window.
 */
#include "social/GuildCreateWndQ.h"

#include <string>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "social/GuildMgr.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"

IMPLEMENT_TAGCLASS_PARAM(CGuildCreateWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CGuildCreateWndQ, 44)

namespace {

constexpr int kGuildOkTexture = 4;
constexpr int kGuildCancelTexture = 5;
constexpr int kDetectTexture = 277;
constexpr int kCheckTexture = 144;
constexpr int kEditStyle = 2049;
constexpr int kParticipationCloseY = 55;

struct Line {
  int x;
  int y;
  const char* text;
};
// Lines left out of an entry are zero-initialised, so their text is null and OnDraw skips them.
struct ModeTexts {
  int mode;
  Line lines[3];
};
constexpr ModeTexts kModeTexts[] = {
    {2, {{75, 65, "你确定要解散旅团吗？"}}},
    {3,
     {{30, 26, "请输入你要建立敌对关系的旅团名字。"},
      {30, 40, "注意，敌对关系是相互的，对方旅团也会把己方"},
      {30, 54, "旅团列为敌对关系。"}}},
    {4, {{30, 26, "请输入你要建立友好关系的旅团名字。"}, {30, 40, "对方团长必须在线，并选择同意建立关系才可以。"}}},
    {5, {{30, 26, "    请输入新团长的名字，新的团长首先必须是"}, {30, 40, "你们旅团的成员，才有资格接收你的让贤哦。"}}},
    {6, {{75, 65, "你确定要把团长之位让出吗？"}}},
    {8, {{120, 88, "参加旅团功能"}}},
    {9, {{75, 65, "你确定要退出旅团吗？"}}},
};

bool IsNameMode(int mode) { return mode >= 3 && mode <= 5; }

}  // namespace

CGuildCreateWndQ::CGuildCreateWndQ(int mode) : m_nMode(mode) {}

CCtrlBaseTag* CGuildCreateWndQ::CreateWithParam(std::uintptr_t mode) {
  return new (std::nothrow) CGuildCreateWndQ(static_cast<int>(mode));
}

bool CGuildCreateWndQ::Create(CControl* parent, int page) {
  TRACE_SCOPE("CGuildCreateWndQ::Create");
  m_nSkinNumber = m_nMode == 1 ? 57 : IsNameMode(m_nMode) ? 45 : 44;
  return CCtrlWindowS::Create(parent, page);
}

// Puts the centres of the two buttons 50 pixels either side of the window's middle, whatever their
// widths. In a window 300 wide, buttons 60 wide go to x 70 and 170, with centres at 100 and 200. A
// null button is passed over.
void CGuildCreateWndQ::PlacePair(CCtrlButtonS* left, CCtrlButtonS* right, int y) {
  if (left != nullptr) left->Move((m_nWidth - left->m_nWidth - 100) / 2, y);
  if (right != nullptr) right->Move((m_nWidth - right->m_nWidth + 100) / 2, y);
}

void CGuildCreateWndQ::OnCreate() {
  TRACE_SCOPE("CGuildCreateWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(m_nWidth - 90, m_nHeight - 55, 5);
  if (m_nMode == 1) {
    m_pChoices = new CCtrlRadioGroup;
    AddControl(m_pChoices, -1);
    m_pChoices->Create(this, 205, 48, 168, 3, 0, -28, true);
    m_pEdit = new CCtrlEdit;
    AddControl(m_pEdit, -1);
    m_pEdit->Create(this, 1, -1, -1, kEditStyle, 127, 30, 166, 14);
    m_pEdit->SetMaxLen(kNameLimit);
    m_pDetect = CCtrlButtonS::AddTo(this, 240, 48, kDetectTexture);
    m_pOk = CCtrlButtonS::AddTo(this, m_nWidth - 90, m_nHeight - 83, kGuildOkTexture);
  } else if (IsNameMode(m_nMode)) {
    m_pEdit = new CCtrlEdit;
    AddControl(m_pEdit, -1);
    m_pEdit->Create(this, 1, -1, -1, kEditStyle, 28, 105, 210, 18);
    m_pDetect = CCtrlButtonS::AddTo(this, 238, 105, kDetectTexture);
    // Centres the button on the edit's 18-pixel row, using the height it has after creation: one
    // 24 high goes to 105 - 3 = 102.
    m_pDetect->Move(238, 105 + (18 - m_pDetect->m_nHeight) / 2);
    m_pOk = CCtrlButtonS::AddTo(this, 0, 0, kGuildOkTexture);
    // The close button is the right half of the pair here, so m_pCancel stays null and Msg leaves
    // that button's click to the base class.
    PlacePair(m_pOk, m_pCloseBtn, 67);
  } else if (m_nMode == 8) {
    m_pCheck = new CCtrlButtonS;
    AddControl(m_pCheck, -1);
    m_pCheck->Create(this, 255, 87, kCheckTexture, 2);
    // The close button's usual place covers the check box: it stands above the box instead,
    // clear of both lines of text.
    if (m_pCloseBtn != nullptr) m_pCloseBtn->Move(m_pCloseBtn->m_nX, kParticipationCloseY);
  } else {
    m_pOk = CCtrlButtonS::AddTo(this, 0, 0, kGuildOkTexture);
    m_pCancel = CCtrlButtonS::AddTo(this, 0, 0, kGuildCancelTexture);
    PlacePair(m_pOk, m_pCancel, 108);
  }
}

std::string CGuildCreateWndQ::EditText() const {
  return m_pEdit != nullptr && m_pEdit->GetText() != nullptr ? m_pEdit->GetText() : "";
}

void CGuildCreateWndQ::OnOK() {
  TRACE_SCOPE("CGuildCreateWndQ::OnOK");
  // Recorded before the name is checked: the confirmation modes have no edit, so their name is
  // empty and they set this flag without sending anything here.
  m_bOkPressed = 1;
  const std::string name = EditText();
  if (name.empty() || g_pGameControl == nullptr) return;
  if (m_nMode == 3 || m_nMode == 4) {
    // The relation number is not the mode: hostile mode 3 goes as 5, friendly mode 4 as 4.
    g_pGameControl->SEND_Guild_Batch_Add_Member(name.c_str(), m_nMode == 3 ? 5 : 4);
  } else if (m_nMode == 1 || m_nMode == 5) {
    g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), name.c_str(), static_cast<int>(name.size()));
  }
}

void CGuildCreateWndQ::OnDetect() {
  TRACE_SCOPE("CGuildCreateWndQ::OnDetect");
  if (g_pGameControl == nullptr) return;
  // Modes that get no detect button in OnCreate yield -1 and send nothing.
  const int kind = m_nMode == 1 ? 0 : m_nMode == 3 || m_nMode == 4 ? 2 : m_nMode == 5 ? 1 : -1;
  if (kind >= 0) g_pGameControl->SEND_Guild_Detect(kind, EditText().c_str());
}

bool CGuildCreateWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuildCreateWndQ::Msg");
  if (code == kNtClicked) {
    if (m_pOk != nullptr && second == CtrlParam(m_pOk)) {
      // OnOK reads the edit, so it comes before the close request. The request follows even when
      // the name was empty.
      OnOK();
      OnClickCloseButton();
      return true;
    }
    if (m_pCancel != nullptr && second == CtrlParam(m_pCancel)) {
      OnClickCloseButton();
      return true;
    }
    if (m_pDetect != nullptr && second == CtrlParam(m_pDetect)) {
      OnDetect();
      return true;
    }
    if (m_pCheck != nullptr && second == CtrlParam(m_pCheck)) {
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Group_Open_Team(m_pCheck->GetState(), 2);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CGuildCreateWndQ::OnDraw() {
  TRACE_SCOPE("CGuildCreateWndQ::OnDraw");
  // The box is set from the config on every draw, so after a click it keeps the new state only if
  // the config agrees.
  if (m_pCheck != nullptr && g_pGameData != nullptr)
    m_pCheck->SetState(g_pGameData->GetConfig().m_bGuildFunction != 0 ? 1 : 0);
  for (const ModeTexts& texts : kModeTexts) {
    if (texts.mode != m_nMode) continue;
    for (const Line& line : texts.lines)
      if (line.text != nullptr) DrawString(line.x, line.y, line.text, TextTypeColour(0), 0, 0, 0, 1);
  }
  if (m_nMode == 8) DrawString(100, 125, "想了解旅团的情况，到蘑菇房找彩菱妹妹帮忙吧", TextTypeColour(5), 0, 0, 0, 1);
  if (m_nMode == 7) {
    const CGuildMgr* guild = OwnGuild();
    const std::string text = (guild != nullptr ? guild->name : std::string()) + "旅团希望你接任新一代的团长";
    DrawString(75, 65, text.c_str(), TextTypeColour(0), 0, 0, 0, 1);
  }
}

void CGuildCreateWndQ::OnClickCloseButton() { RootWndMsg(kCommand, 0, CtrlParam(this)); }
