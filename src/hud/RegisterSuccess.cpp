/*
 * Shows a notice over the message-box base: Create loads the picture and fits the window to it,
 * OnDraw paints it, and Draw lays the fixed sentences around the stored account and phone number.
 * A click on OK goes from Msg to OnClickOKButton, which sends the stored command and value to the
 * root window and changes nothing here itself. The account may come with the constructor, but the
 * phone number arrives only through SetContent.
 */
#include "hud/RegisterSuccess.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "mainwnd/FeatureWndCommands.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS_PARAM(CRegisterSuccess, CCtrlMsgBoxQ)

CRegisterSuccess::CRegisterSuccess(const char* account, int command, int okValue)
    : CCtrlMsgBoxQ(kMsgBoxQOk, 1537), m_nCommand(command), m_nOkValue(okValue) {
  if (account != nullptr) m_strAccount = account;
}

CCtrlBaseTag* CRegisterSuccess::CreateWithParam(std::uintptr_t param) {
  // The parameter is the address of a WndParamPair, with the account text in wParam and the
  // command in lParam. The OK value is not part of it and stays 0.
  const auto* pair = reinterpret_cast<const WndParamPair*>(param);
  if (pair == nullptr) return new (std::nothrow) CRegisterSuccess;
  return new (std::nothrow) CRegisterSuccess(reinterpret_cast<const char*>(pair->wParam), static_cast<int>(pair->lParam));
}

void CRegisterSuccess::SetContent(const char* account, const char* phone) {
  TRACE_SCOPE("CRegisterSuccess::SetContent");
  m_strAccount = account != nullptr ? account : "";
  m_strPhone = phone != nullptr ? phone : "";
}

bool CRegisterSuccess::Create(CControl* parent, int x, int y) {
  TRACE_SCOPE("CRegisterSuccess::Create");
  if (!CCtrlMsgBoxQ::Create(parent, x, y)) return false;
  m_pBackground = tk::NewTexture();
  // If the picture can't be loaded, the window keeps the size the base gave it.
  if (m_pBackground != nullptr && tk::LoadTexture(m_pBackground, tk::kInterfacePackage, kBackground))
    ReSize(m_pBackground->GetWidth(), m_pBackground->GetHeight());
  Move(x, y);
  return true;
}

CRegisterSuccess::~CRegisterSuccess() { tk::DeleteTexture(m_pBackground); }

// The notice's picture lies under its button and texts.
void CRegisterSuccess::OnDraw() {
  TRACE_SCOPE("CRegisterSuccess::OnDraw");
  DrawTexture(0, 0, m_pBackground, 0xFFFFFFFF);
}

bool CRegisterSuccess::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRegisterSuccess::Msg");
  if (code == kNtClicked && m_pOkButton != nullptr && ParamCtrl(second) == m_pOkButton) {
    OnClickOKButton();
    return true;
  }
  // Goes straight to CCtrlWindowS, passing over the direct base CCtrlMsgBoxQ.
  return CCtrlWindowS::Msg(code, first, second);
}

void CRegisterSuccess::OnClickOKButton() {
  TRACE_SCOPE("CRegisterSuccess::OnClickOKButton");
  RootWndMsg(m_nCommand, static_cast<WPARAM>(m_nOkValue), 0);
}

void CRegisterSuccess::Draw() {
  TRACE_SCOPE("CRegisterSuccess::Draw");
  CCtrlMsgBoxQ::Draw();
  const int x = m_nScreenX + 50;
  // Six pixels are allowed for each byte of the account, so that the following text starts where
  // the account ends: 8 bytes shift it by 48, and the phone number starts 218 pixels from the
  // window's left edge.
  const int shift = 6 * static_cast<int>(m_strAccount.size());
  tk::DrawText(x, m_nScreenY + 34, "    恭喜您，您已经成功的注册了《晴岚国度》帐号", kWhite, 1, 0, 0, 0);
  tk::DrawText(x, m_nScreenY + 48, m_strAccount.c_str(), kRed, 1, 0, 0, 0);
  tk::DrawText(x + shift, m_nScreenY + 48, "，并申请将您的手机：", kWhite, 1, 0, 0, 0);
  tk::DrawText(m_nScreenX + 170 + shift, m_nScreenY + 48, m_strPhone.c_str(), kRed, 1, 0, 0, 0);
  tk::DrawText(x, m_nScreenY + 62, "与您的帐号进行绑定。您的手机将会免费收到确认短", kWhite, 1, 0, 0, 0);
  tk::DrawText(x, m_nScreenY + 76, "信，请按照短信的提示信息发送短信完成绑定。 ", kWhite, 1, 0, 0, 0);
}
