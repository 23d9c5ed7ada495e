/*
 * A command-driven window gets its title and help button here, on top of the framed window's own
 * creation, drawing and messages. Creation asks the toolkit services whether the window's class
 * has help; if so, the button is attached to the right edge, the window is widened to hold it, and
 * a frame message may open the help at once. Help and close clicks only send commands to the
 * global control, which gets this window as the parameter.
 */
#include "ui/WindowSAuto.h"

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlWindowSAuto, CCtrlWindowS)

bool CCtrlWindowSAuto::Create(CControl* parent, int page) {
  TRACE_SCOPE("CCtrlWindowSAuto::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  const ToolkitServices& services = GetToolkitServices();
  if (!services.hasWindowHelp || !services.hasWindowHelp(GetDTIName())) return created;
  SetHelpPoper(m_nWidth, 0, kHelpButtonType);
  ReSize(m_pHelpButton->m_nX + m_pHelpButton->m_nWidth, m_nHeight);
  // The id is read here, so SetAutoId must come before Create.
  if (IsAutoHelp()) PushFrameMsg(m_nAutoId, 5, CtrlParam(this), nullptr);
  return created;
}

void CCtrlWindowSAuto::SetHelpPoper(int x, int y, int buttonType) {
  TRACE_SCOPE("CCtrlWindowSAuto::SetHelpPoper");
  if (m_pHelpButton != nullptr) RemoveControlVar(m_pHelpButton);
  m_pHelpButton = new CCtrlButtonS();
  AddControl(m_pHelpButton, -1);
  m_pHelpButton->Create(this, x, y, buttonType, 1);
  m_pHelpButton->SetTips("帮助");
}

bool CCtrlWindowSAuto::IsInMask(int x, int y) {
  const CCtrlButtonS* help = m_pHelpButton;
  // In the button's column only the button itself counts, so the strip below it stays outside the
  // window. With a button at 300, 0 sized 24 by 24, point 310, 10 is inside and 310, 40 is not.
  if (help == nullptr || x < help->m_nX || x >= help->m_nX + help->m_nWidth) return CCtrlWindowS::IsInMask(x, y);
  return help->m_bShow != 0 && y > help->m_nY && y < help->m_nY + help->m_nHeight;
}

void CCtrlWindowSAuto::UpdateHelpStatus(bool hidden) {
  m_bHelpHidden = hidden ? 1 : 0;
  if (m_pHelpButton == nullptr) return;
  m_pHelpButton->SetEnable(!hidden);
  m_pHelpButton->SetShow(!hidden);
}

void CCtrlWindowSAuto::CallWndHelp() {
  TRACE_SCOPE("CCtrlWindowSAuto::CallWndHelp");
  if (g_pControl != nullptr) g_pControl->Msg(kHelpCommand, 1, CtrlParam(this));
}

bool CCtrlWindowSAuto::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlWindowSAuto::Msg");
  if (code == kNtClicked && m_pHelpButton != nullptr && ParamCtrl(second) == m_pHelpButton) {
    CallWndHelp();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CCtrlWindowSAuto::OnClickCloseButton() {
  TRACE_SCOPE("CCtrlWindowSAuto::OnClickCloseButton");
  if (g_pControl != nullptr) g_pControl->Msg(kCloseCommand, 0, CtrlParam(this));
}

void CCtrlWindowSAuto::Draw() {
  TRACE_SCOPE("CCtrlWindowSAuto::Draw");
  CCtrlWindowS::Draw();
  if (m_strTitle.empty()) return;
  // The title's x is its centre: text 60 wide at 200 starts at 170.
  DrawString(m_nTitleX - STRLEN(m_strTitle.c_str(), 1) / 2, m_nTitleY, m_strTitle.c_str(), 0xFFFFFFFF, 0, 0, 1, 1);
}
