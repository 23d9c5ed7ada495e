/*
 * Implements the windows for sending a drift bottle or blessing, making a wish and reading a
 * received bottle. The two input windows remember the NPC being talked to when they are
 * constructed, and on OK send it the edit's text before telling the root window. The reading
 * window is filled by a message that carries the sender's name and the text, and its buttons then
 * act on that sender.
 */
#include "social/DrifterWnds.h"

#include <cstring>
#include <new>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS_PARAM(CDrifterSendWnd, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CMakeAWishWnd, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CDrifterRecvWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CDrifterSendWnd, 137)
IMPLEMENT_WINDOWS_STATE(CMakeAWishWnd, 140)
IMPLEMENT_WINDOWS_STATE(CDrifterRecvWnd, 138)

namespace {

constexpr int kBottleOkTexture = 425;
constexpr int kBottleCancelTexture = 426;
constexpr const char* kBottleTitle = "恋 爱 漂 流 瓶";

// Adds the edit to the window before creating it, the same order the club windows use for their
// items.
CCtrlMultiEdit* AddTextEdit(CControlContainer* window, int maxLen, int columns, int x, int y, int width, int height,
                            bool editable) {
  auto* edit = new CCtrlMultiEdit(maxLen, columns, 3, editable);
  window->AddControl(edit, -1);
  edit->Create(window, 1, x, y, width, height);
  return edit;
}

void AnswerNpc(std::int32_t npc, const CCtrlMultiEdit* edit) {
  // A missing edit sends an empty answer. The length passed on leaves out the terminating zero.
  const std::string text = edit != nullptr ? edit->GetText() : "";
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Npc_Msgbox(npc, text.data(), static_cast<int>(text.size()));
}

void DrawTitled(const CControl& window, const char* title, const char* text) {
  DrawWndText(window, 30, 18, title, kWhite);
  // The scroll text takes screen coordinates, so the window's position is added; the title above
  // is placed relative to the window.
  tk::DrawScrollText(window.m_nScreenX + 23, window.m_nScreenY + 43, text, kWhite, 108, 64, 0, 0, 16, 0);
}

}  // namespace

// ---- CDrifterSendWnd ----

CDrifterSendWnd::CDrifterSendWnd(int kind) : m_nNpc(TalkNpc()), m_nKind(kind) {}

CCtrlBaseTag* CDrifterSendWnd::CreateWithParam(std::uintptr_t kind) {
  return new (std::nothrow) CDrifterSendWnd(static_cast<int>(kind));
}

void CDrifterSendWnd::OnCreate() {
  TRACE_SCOPE("CDrifterSendWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  // A blessing may hold 100, any other kind 64.
  m_pEdit = AddTextEdit(this, m_nKind == kBlessing ? 100 : 64, 26, 141, 46, 154, 56, true);
  m_pOk = CCtrlButtonS::AddTo(this, 64, 113, kBottleOkTexture);
  m_pCancel = CCtrlButtonS::AddTo(this, 197, 113, kBottleCancelTexture);
}

bool CDrifterSendWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CDrifterSendWnd::Msg");
  if (partner::Clicked(code, second, m_pOk)) {
    // The text is read and sent before the root window is told, while the edit certainly still
    // exists. Cancel tells the root window only, and the NPC gets no answer.
    AnswerNpc(m_nNpc, m_pEdit);
    RootWndMsg(kCommand, 0, 0);
    return true;
  }
  if (partner::Clicked(code, second, m_pCancel)) {
    RootWndMsg(kCommand, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CDrifterSendWnd::Draw() {
  CCtrlWindowS::Draw();
  // A kind other than bottle or blessing is drawn without title or text.
  if (m_nKind == kBottle) DrawTitled(*this, kBottleTitle, "把思念寄托在这小小\n的瓶子里，随着海浪，\n漂到最心爱的人那里。");
  else if (m_nKind == kBlessing) DrawTitled(*this, "登记祝福信息", "请输入祝福文字\n注意：GM有随时删除有不文明或不良信息的权利");
}

// ---- CMakeAWishWnd ----

CMakeAWishWnd::CMakeAWishWnd() : m_nNpc(TalkNpc()) {}

void CMakeAWishWnd::OnCreate() {
  TRACE_SCOPE("CMakeAWishWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(396, 9, 1);
  m_pEdit = AddTextEdit(this, 42, 44, 120, 36, 270, 55, true);
  m_pOk = CCtrlButtonS::AddTo(this, 46, 72, kBottleOkTexture);
}

bool CMakeAWishWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMakeAWishWnd::Msg");
  if (partner::Clicked(code, second, m_pOk)) {
    AnswerNpc(m_nNpc, m_pEdit);
    RootWndMsg(kCommand, 2, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Sends the root window the same command as OK, but no answer to the NPC.
void CMakeAWishWnd::OnClickCloseButton() { RootWndMsg(kCommand, 2, 0); }

// ---- CDrifterRecvWnd ----

void CDrifterRecvWnd::OnCreate() {
  TRACE_SCOPE("CDrifterRecvWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  m_pEdit = AddTextEdit(this, 128, 44, 30, 53, 270, 55, false);
  m_pPropose = CCtrlButtonS::AddTo(this, 34, 115, partner::kProposeTexture);
  m_pBefriend = CCtrlButtonS::AddTo(this, 124, 115, partner::kBefriendTexture);
  m_pClose = CCtrlButtonS::AddTo(this, 214, 115, kBottleCancelTexture);
}

// Splits a block made of the sender's name, a zero byte and the text. For "Ann", zero, "Hello" the
// length is 9: the zero is found at 3, the text starts at 4 and is 5 long. A block without a zero
// is refused and leaves sender and text unchanged; a zero as last byte gives an empty text. The
// edit must exist, so a bottle that comes before OnCreate is refused too.
bool CDrifterRecvWnd::TakeBottle(const char* data, std::size_t length) {
  TRACE_SCOPE("CDrifterRecvWnd::TakeBottle");
  if (data == nullptr || m_pEdit == nullptr) return false;
  const auto* end = static_cast<const char*>(std::memchr(data, '\0', length));
  if (end == nullptr) return false;
  m_sender.assign(data, end);
  const std::size_t textStart = m_sender.size() + 1;
  // The text need not end in a zero within the block; the string is cut by the length and supplies
  // its own.
  m_pEdit->SetText(std::string(data + textStart, length - textStart).c_str());
  return true;
}

bool CDrifterRecvWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CDrifterRecvWnd::Msg");
  if (code == kBottleArrived) {
    // The length travels in the first parameter and the address in the second. A refused block
    // still counts as handled.
    TakeBottle(reinterpret_cast<const char*>(second), static_cast<std::size_t>(first));
    return true;
  }
  // Proposing and befriending use the name TakeBottle stored and send no close command; only the
  // third button does that.
  if (partner::Clicked(code, second, m_pPropose)) partner::ProposeTo(m_sender);
  else if (partner::Clicked(code, second, m_pBefriend)) partner::BefriendPlayer(m_sender);
  else if (partner::Clicked(code, second, m_pClose)) RootWndMsg(kCommand, 2, 0);
  else return CCtrlWindowS::Msg(code, first, second);
  return true;
}

void CDrifterRecvWnd::Draw() {
  CCtrlWindowS::Draw();
  DrawWndText(*this, 30, 18, kBottleTitle, kWhite);
  DrawWndText(*this, 175, 95, (m_sender + " 书...").c_str(), kWhite);
}
