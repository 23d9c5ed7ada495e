/*
 * Builds a family of small text dialogs on one base class. A subclass hands its Shape to the
 * constructor; SetParam then sets the anchor and has to come before OnCreate, which loads the
 * script text, sizes the window, loads the arrow and places both. The target name arrives later as
 * a message and replaces its token in the text. Buttons send a request or pass anchor and name on
 * to the next dialog, and then the window asks to be closed. Timed dialogs check their clock while
 * drawing.
 */
#include "events/VolcanoDialogs.h"

#include <algorithm>
#include <cstdio>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/SelfFrameMsg.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/ItemPrompt.h"
#include "items/CtrlTemplateIcon.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CVolcanoScriptBassWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CVolcanoScriptBassWnd, 0)
IMPLEMENT_TAGCLASS(CSoleBallWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CSoleBallWnd, 0)
IMPLEMENT_TAGCLASS(CAltarBasicWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CAltarBasicWnd, 0)
IMPLEMENT_TAGCLASS(CPubSoulBallCloseWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CPubSoulBallCloseWnd, 0)
IMPLEMENT_TAGCLASS(CPubSoulBallOpenWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CPubSoulBallOpenWnd, 0)
IMPLEMENT_TAGCLASS(CPubSoulBallExpWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CPubSoulBallExpWnd, 0)
IMPLEMENT_TAGCLASS(CProtectionWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CProtectionWnd, 0)
IMPLEMENT_TAGCLASS(CProtectionDetailWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CProtectionDetailWnd, 0)
IMPLEMENT_TAGCLASS(CUnprotectionWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CUnprotectionWnd, 0)
IMPLEMENT_TAGCLASS(CConfirmUnprotectionWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CConfirmUnprotectionWnd, 0)
IMPLEMENT_TAGCLASS(CAutoSaleWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CAutoSaleWnd, 0)
IMPLEMENT_TAGCLASS(CCommonVolcanoMsgWnd, CVolcanoScriptBassWnd)
IMPLEMENT_WINDOWS_STATE(CCommonVolcanoMsgWnd, 0)

namespace {

constexpr int kFrameBase = 2109;
constexpr int kArrowLeftTexture = 7703;
constexpr int kArrowAboveTexture = 7704;
constexpr int kAltarPicture = 7708;
constexpr int kSlotPicture = 7398;
constexpr int kCountPlate = 3205;
constexpr int kIconSize = 52;
constexpr int kCmdUnprotectConfirm = 4421;
constexpr int kCmdProtectionDetail = 4418;
constexpr int kCmdMessage = 4423;
constexpr const char* kTargetToken = "[TargetName]";
constexpr const char* kTimeToken = "[AltarTIME]";
constexpr const char* kExpLabel = "已存储经验值：";

using DialogShape = CVolcanoScriptBassWnd::Shape;
// The fields are script number, width, height, text box as x, y, width and height, and arrow. A
// script of -1 selects no text: the buy prompt sets its script in SetParam, and the message dialog
// gets its text by message.
constexpr DialogShape kSoleBall{0, 232, 167, {14, 50, 203, 96}, 1};
constexpr DialogShape kAltarBasic{1, 232, 165, {125, 22, 100, 135}, 1};
constexpr DialogShape kAltarClose{2, 232, 165, {120, 30, 90, 100}, 1};
constexpr DialogShape kAltarOpen{3, 232, 165, {120, 30, 90, 100}, 1};
constexpr DialogShape kPubExp{6, 232, 167, {14, 40, 203, 110}, 1};
constexpr DialogShape kProtection{7, 232, 165, {12, 30, 212, 85}, 0};
constexpr DialogShape kProtectionDetail{8, 232, 375, {12, 26, 207, 300}, 0};
constexpr DialogShape kUnprotect{9, 232, 165, {12, 30, 212, 85}, 0};
constexpr DialogShape kConfirmUnprotect{10, 231, 231, {6, 9, 217, 113}, 0};
constexpr DialogShape kAutoSale{-1, 232, 200, {12, 11, 188, 64}, -1};
constexpr DialogShape kMessage{-1, 232, 80, {12, 15, 204, 46}, 1};

// The buy prompt's script, arrow and anchor of an item offered without a text of its own.
struct SaleChoice {
  int item;
  int script;
  int arrow;
  POINT anchor;
};
// An anchor of 0, 0 makes Place centre the window. Item 3121 opens with script 11 and an arrow,
// anchored at 445, 50.
constexpr SaleChoice kSaleChoices[] = {{2855, 13, -1, {0, 0}},
                                       {3120, 12, 1, {150, 10}},
                                       {3121, 11, 1, {445, 50}},
                                       {3486, 15, -1, {0, 0}},
                                       {3690, 14, -1, {0, 0}}};

int TextWidth(const char* text) {
  if (g_pFontCache == nullptr) return 0;
  int width = 0;
  int height = 0;
  g_pFontCache->GetTextSize(1, 0, text, &width, &height);
  return width;
}

CCtrlButtonS* AddDialogButton(CVolcanoScriptBassWnd* window, int x, int y, int type) {
  return CCtrlButtonS::AddTo(window, x, y, type);
}

CCtrlTemplateIcon* AddItemIcon(CVolcanoScriptBassWnd* window, int x, int y, int item) {
  auto* icon = new CCtrlTemplateIcon;
  window->AddControl(icon, -1);
  icon->Create(window, x, y, kTemplatePack, 0);
  icon->ReSize(kIconSize, kIconSize);
  icon->m_nTemplate = item;
  return icon;
}

// The null check covers clicks that arrive before OnCreate has made the button.
bool DialogClicked(int code, LPARAM second, const CControl* button) {
  return code == kNtClicked && button != nullptr && ParamCtrl(second) == button;
}

}  // namespace

void DrawItemFrame(CControl& window, int x, int y, int picture) {
  TRACE_SCOPE("DrawItemFrame");
  window.DrawTextureByNum(x, y, kSlotPicture, tk::kInterfacePackage, kWhite);
  window.DrawTextureByNum(x + 5, y + 4, kCountPlate, tk::kInterfacePackage, kWhite);
  window.DrawTextureByNum(x + 5, y + 4, picture, kItemPackage, kWhite);
}

// ---- The base dialog ----

CVolcanoScriptBassWnd::CVolcanoScriptBassWnd(const Shape& shape)
    : m_textBox(shape.text), m_nWndWidth(shape.width), m_nWndHeight(shape.height), m_nScript(shape.script),
      m_nArrow(shape.arrow) {
  SetStyleEx(kExFramePieces);
  m_nFrameBase = kFrameBase;
}

CVolcanoScriptBassWnd::~CVolcanoScriptBassWnd() { tk::DeleteTexture(m_pArrow); }

// x is in the low 16 bits and y in the next 16: 0x0034010A gives 266, 52. Neither can come out
// negative, and a value of 0 leaves the anchor as it was.
void CVolcanoScriptBassWnd::SetParam(LPARAM value) {
  if (value == 0) return;
  m_anchor = POINT{static_cast<LONG>(value & 0xFFFF), static_cast<LONG>((value >> 16) & 0xFFFF)};
}

void CVolcanoScriptBassWnd::OnCreate() {
  TRACE_SCOPE("CVolcanoScriptBassWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  const char* script = nullptr;
  // A number within the table picks a script, one above kWorkText the shared work text, and -1 an
  // empty text. m_strShown is a copy, so filling in tokens leaves the table as it is.
  if (m_nScript >= 0 && m_nScript < CVolcanoTextTable::kScriptCount) script = g_VolcanoTextTable.GetText(m_nScript);
  if (m_nScript > CVolcanoTextTable::kWorkText) script = g_VolcanoTextTable.GetWorkText().c_str();
  m_strShown = script != nullptr ? script : "";
  // The window size and the arrow's dimensions have to be set before Place, which centres and
  // clamps with them.
  ReSize(m_nWndWidth, m_nWndHeight);
  SetCloseButton(m_nWndWidth - 23, 9, tk::kHomeCloseButtonType);
  if (m_nArrow != kNoArrow) {
    m_pArrow = tk::NewTexture();
    tk::LoadTexture(m_pArrow, tk::kInterfacePackage, m_nArrow == kArrowLeft ? kArrowLeftTexture : kArrowAboveTexture);
    if (m_pArrow != nullptr) {
      m_nArrowWidth = m_pArrow->GetWidth();
      m_nArrowHeight = m_pArrow->GetHeight();
    }
  }
  Place();
}

// Places the window so that the arrow's corner lands on the anchor. With a left arrow 20 wide, the
// anchor at 300, 200 and nothing clamped, the window goes to 319, 100 and the offset is 19, -100;
// Draw subtracts it and the arrow comes back to 300, 200. The one pixel taken off makes arrow and
// window overlap.
void CVolcanoScriptBassWnd::Place() {
  TRACE_SCOPE("CVolcanoScriptBassWnd::Place");
  if (m_nArrow == kArrowLeft) {
    m_arrowOffset = POINT{m_nArrowWidth - 1, -100};
  } else if (m_nArrow == kArrowAbove) {
    m_arrowOffset = POINT{-30, m_nArrowHeight - 1};
  } else {
    m_arrowOffset = POINT{0, 0};
  }
  const int screenHeight = tk::ScreenHeight();
  // A zero coordinate means centred on that axis, so an anchor can fix x and leave y to the
  // screen.
  const int startX = m_anchor.x != 0 ? m_anchor.x : (tk::ScreenWidth() - m_nWidth) / 2;
  const int startY = m_anchor.y != 0 ? m_anchor.y : (screenHeight - m_nHeight) / 2;
  const int x = startX + m_arrowOffset.x;
  int y = startY + m_arrowOffset.y;
  // The outer max wins: a dialog too tall for the screen keeps its top margin and runs over at the
  // bottom.
  y = std::max(std::min(y, screenHeight - kScreenMargin - m_nHeight), kScreenMargin);
  // A clamped window keeps its arrow on the anchor while the arrow still touches the window:
  // a side arrow slides along the left edge, an arrow above stays on the top edge.
  int arrowY = startY;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires, when the arrow is taller than the window.
  if (m_nArrow == kArrowLeft) arrowY = std::clamp(startY, y, std::max(y, y + m_nHeight - m_nArrowHeight));
  if (m_nArrow == kArrowAbove) arrowY = y - (m_nArrowHeight - 1);
  // Stored against the clamped y: a window pushed down to 10 with its arrow at 30 gets -20, and
  // Draw puts the arrow at 10 + 20.
  if (m_nArrow != kNoArrow) m_arrowOffset.y = y - arrowY;
  Move(x, y);
}

bool CVolcanoScriptBassWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CVolcanoScriptBassWnd::Msg");
  // OnCreate has to run before the name comes, since it overwrites m_strShown. The first name uses
  // up the token: a later one changes m_strTarget but not the text. An empty name is swallowed and
  // changes nothing.
  if (code == OwnId() && code != 0 && first == kNameMsg) {
    const char* name = reinterpret_cast<const char*>(second);
    if (name != nullptr && *name != '\0') {
      m_strTarget = name;
      m_strShown = GbkReplaceAll(m_strShown, kTargetToken, m_strTarget);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CVolcanoScriptBassWnd::OnDraw() {
  if (!m_strShown.empty()) DrawBoxText(*this, m_textBox, m_strShown.c_str(), kBlack);
}

void CVolcanoScriptBassWnd::Draw() {
  CCtrlWindowSAuto::Draw();
  if (m_pArrow != nullptr && m_bShow != 0)
    tk::DrawTextureNL(m_nScreenX - m_arrowOffset.x, m_nScreenY - m_arrowOffset.y, m_pArrow, kWhite);
}

// Asks to be closed even when there is no game control to send through.
void CVolcanoScriptBassWnd::SendTeamAndClose(int operation) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Volcano_Team(operation, m_strTarget.c_str(), 0);
  CloseSelf();
}

// Packs the anchor the way SetParam reads it, so the next dialog uses the same one. The name goes
// second because the new dialog's OnCreate would overwrite a text filled in earlier.
void CVolcanoScriptBassWnd::OpenWithTarget(int id) const {
  RootWndMsg(id, 1, (static_cast<LPARAM>(m_anchor.y) << 16) | (m_anchor.x & 0xFFFF));
  RootWndMsg(id, kNameMsg, reinterpret_cast<LPARAM>(m_strTarget.c_str()));
}

void CVolcanoScriptBassWnd::CloseSelf() const { SelfFrameMsg(OwnId(), 0, 0); }

void CVolcanoScriptBassWnd::SetShownText(std::string text) { m_strShown = std::move(text); }

void CVolcanoScriptBassWnd::DrawExpLine(std::uint32_t exp) {
  DrawString(38, 23, kExpLabel, kBlack, 0, 0, 0, 1);
  char value[16];
  std::snprintf(value, sizeof value, "%u", exp);
  DrawString(38 + TextWidth(kExpLabel), 23, value, kBlue, 0, 0, 0, 1);
}

// ---- The soul-gem and altar dialogs ----

CSoleBallWnd::CSoleBallWnd() : CVolcanoScriptBassWnd(kSoleBall) {}

// The value is read afresh on each draw, so the number follows the manager while the dialog is
// open.
void CSoleBallWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  DrawExpLine(g_VolcanoIslandMgr.m_dwPersonalExp);
}

CAltarBasicWnd::CAltarBasicWnd() : CVolcanoScriptBassWnd(kAltarBasic) {}

void CAltarBasicWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  DrawTextureByNum(10, 10, kAltarPicture, tk::kInterfacePackage, kWhite);
}

CPubSoulBallWnd::CPubSoulBallWnd(const Shape& shape, int countDown)
    : CVolcanoScriptBassWnd(shape), m_nCountDown(countDown), m_dwLastTick(GetTickCount()) {}

void CPubSoulBallWnd::OnCreate() {
  TRACE_SCOPE("CPubSoulBallWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  // Kept with its time token, because UpdateTime starts from this text at every call; the shown
  // text no longer has a token to replace.
  m_strScript = GetShownText();
  UpdateTime();
}

bool CPubSoulBallWnd::UpdateTime() {
  // Rounds up to whole minutes: 61 seconds show 2, while 60 and 1 both show 1. A dialog with one
  // second left therefore stays open, and 0 closes it.
  const int minutes = (g_VolcanoIslandMgr.GetRemainSeconds(m_nCountDown) + 59) / 60;
  SetShownText(GbkReplaceAll(m_strScript, kTimeToken, std::to_string(minutes)));
  if (minutes != 0) return true;
  // The window may still be drawn after asking to be closed; the flag keeps it from asking again.
  if (!m_bClosing) CloseSelf();
  m_bClosing = true;
  return false;
}

void CPubSoulBallWnd::OnDraw() {
  const DWORD now = GetTickCount();
  if (now - m_dwLastTick >= 1000) {
    m_dwLastTick = now;
    UpdateTime();
  }
  CVolcanoScriptBassWnd::OnDraw();
  DrawTextureByNum(10, 10, kAltarPicture, tk::kInterfacePackage, kWhite);
}

CPubSoulBallCloseWnd::CPubSoulBallCloseWnd() : CPubSoulBallWnd(kAltarClose, 0) {}
CPubSoulBallOpenWnd::CPubSoulBallOpenWnd() : CPubSoulBallWnd(kAltarOpen, 1) {}

CPubSoulBallExpWnd::CPubSoulBallExpWnd() : CVolcanoScriptBassWnd(kPubExp) {}

void CPubSoulBallExpWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  DrawExpLine(g_VolcanoIslandMgr.m_dwAltarExp);
}

// ---- Protection ----

CProtectionWnd::CProtectionWnd() : CVolcanoScriptBassWnd(kProtection) {}

void CProtectionWnd::OnCreate() {
  TRACE_SCOPE("CProtectionWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  m_pProtect = AddDialogButton(this, 16, 118, 731);
  m_pDetail = AddDialogButton(this, 124, 118, 728);
}

bool CProtectionWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CProtectionWnd::Msg");
  if (DialogClicked(code, second, m_pProtect)) {
    SendTeamAndClose(1);
    return true;
  }
  if (DialogClicked(code, second, m_pDetail)) {
    // Runs before CloseSelf, as it reads this window's anchor and name.
    OpenWithTarget(kCmdProtectionDetail);
    CloseSelf();
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, first, second);
}

CProtectionDetailWnd::CProtectionDetailWnd() : CVolcanoScriptBassWnd(kProtectionDetail) {}

void CProtectionDetailWnd::OnCreate() {
  TRACE_SCOPE("CProtectionDetailWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  m_pProtect = AddDialogButton(this, 62, 335, 735);
}

bool CProtectionDetailWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CProtectionDetailWnd::Msg");
  if (DialogClicked(code, second, m_pProtect)) {
    SendTeamAndClose(2);
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, first, second);
}

CUnprotectionWnd::CUnprotectionWnd() : CVolcanoScriptBassWnd(kUnprotect) {}

void CUnprotectionWnd::OnCreate() {
  TRACE_SCOPE("CUnprotectionWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  m_pNext = AddDialogButton(this, 70, 118, 730);
}

// First of two steps: this button sends nothing to the server and leads to the confirming dialog,
// which gets the same target name.
bool CUnprotectionWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CUnprotectionWnd::Msg");
  if (DialogClicked(code, second, m_pNext)) {
    OpenWithTarget(kCmdUnprotectConfirm);
    CloseSelf();
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, first, second);
}

CConfirmUnprotectionWnd::CConfirmUnprotectionWnd() : CVolcanoScriptBassWnd(kConfirmUnprotect) {}

void CConfirmUnprotectionWnd::OnCreate() {
  TRACE_SCOPE("CConfirmUnprotectionWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  m_pIcon = AddItemIcon(this, 85, 121, kReviveCoin);
  m_pIcon->SetEnable(false);
  m_pBuy = AddDialogButton(this, 16, 194, 732);
  m_pUnprotect = AddDialogButton(this, 124, 194, 734);
}

bool CConfirmUnprotectionWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CConfirmUnprotectionWnd::Msg");
  // Buying closes the dialog without sending operation 3, so the target's protection is left
  // alone.
  if (DialogClicked(code, second, m_pBuy)) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_BuySingleByItemIndex(kReviveCoin, 0, 1);
    CloseSelf();
    return true;
  }
  if (DialogClicked(code, second, m_pUnprotect)) {
    SendTeamAndClose(3);
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, first, second);
}

void CConfirmUnprotectionWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  DrawTextureByNum(85, 121, kSlotPicture, tk::kInterfacePackage, kWhite);
}

// ---- The buy prompt ----

CAutoSaleWnd::CAutoSaleWnd() : CVolcanoScriptBassWnd(kAutoSale) {}

// Takes the value as a pointer to an ItemPromptRecord, not as the packed point of the base. The
// settings come in three layers, later ones winning: a centred window without arrow, then the
// item's entry in kSaleChoices, then the record's own text and position. With an own text the
// arrow of the table entry still applies. A null record changes nothing.
void CAutoSaleWnd::SetParam(LPARAM value) {
  TRACE_SCOPE("CAutoSaleWnd::SetParam");
  const auto* record = reinterpret_cast<const ItemPromptRecord*>(value);
  if (record == nullptr) return;
  m_nItem = record->item & 0xFFFF;
  const std::string_view prompt(record->text);
  const std::string_view text = prompt.substr(0, GbkFitLength(prompt, kPromptBytes));
  // Four bytes or fewer count as no text.
  const bool ownText = text.size() > 4;
  if (ownText) g_VolcanoTextTable.BuildCenteredText(text);
  m_nScript = CVolcanoTextTable::kWorkText;
  m_nArrow = kNoArrow;
  m_anchor = POINT{0, 0};
  for (const SaleChoice& choice : kSaleChoices) {
    if (choice.item != m_nItem) continue;
    m_nScript = choice.script;
    m_nArrow = choice.arrow;
    m_anchor = choice.anchor;
  }
  if (!ownText) return;
  // Used as a script number, an item above kWorkText makes OnCreate take the work text instead of
  // a table script.
  m_nScript = m_nItem;
  m_anchor = POINT{record->x, record->y};
}

void CAutoSaleWnd::OnCreate() {
  TRACE_SCOPE("CAutoSaleWnd::OnCreate");
  CVolcanoScriptBassWnd::OnCreate();
  m_pIcon = AddItemIcon(this, 85, 87, m_nItem);
  m_pBuy = AddDialogButton(this, 0, 160, 732);
  // The button's width is known once it exists, so it is created at 0 and centred afterwards: 80
  // wide in a window of 232 gives x 76.
  m_pBuy->Move((m_nWidth - m_pBuy->m_nWidth) / 2, 160);
}

bool CAutoSaleWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CAutoSaleWnd::Msg");
  if (DialogClicked(code, second, m_pBuy)) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_BuySingleByItemIndex(m_nItem, 0, 1);
    CloseSelf();
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, first, second);
}

void CAutoSaleWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  DrawTextureByNum(82, 84, kSlotPicture, tk::kInterfacePackage, kWhite);
}

// ---- The message dialog ----

CCommonVolcanoMsgWnd::CCommonVolcanoMsgWnd() : CVolcanoScriptBassWnd(kMessage), m_dwOpened(GetTickCount()) {}

void CCommonVolcanoMsgWnd::SetParam(LPARAM) { m_anchor = POINT{266, 52}; }

// Text and display time come as separate commands, 8 and 9. OnCreate leaves the text empty, since
// the shape has script -1, so command 8 has to follow it.
bool CCommonVolcanoMsgWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCommonVolcanoMsgWnd::Msg");
  if (code == kCmdMessage && first == 8) {
    const char* text = reinterpret_cast<const char*>(second);
    SetShownText(text != nullptr ? text : "");
    return true;
  }
  if (code == kCmdMessage && first == 9) {
    // Given in seconds and counted from the construction of the window, not from this message: 5
    // closes it 5000 ms after it was made.
    m_dwDisplay = static_cast<DWORD>(second) * 1000;
    return true;
  }
  return CVolcanoScriptBassWnd::Msg(code, first, second);
}

void CCommonVolcanoMsgWnd::OnDraw() {
  CVolcanoScriptBassWnd::OnDraw();
  // A display time of 0, or none received, turns the timed closing off. The time is checked while
  // drawing, and m_bClosing limits it to one request.
  if (m_bClosing || m_dwDisplay == 0 || GetTickCount() - m_dwOpened < m_dwDisplay) return;
  m_bClosing = true;
  CloseSelf();
}
