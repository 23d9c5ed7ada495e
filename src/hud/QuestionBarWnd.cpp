/*
 * Ties an embedded web page to its window: the page is created and opened with the window, placed
 * again on each move, and destroyed with it.
 */
#include "hud/QuestionBarWnd.h"

#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "trade/EmbedIE.h"

IMPLEMENT_TAGCLASS(CQuestionBarWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CQuestionBarWnd, CQuestionBarWnd::kSkin)

CQuestionBarWnd* CQuestionBarWnd::s_pOpen = nullptr;

CQuestionBarWnd::~CQuestionBarWnd() {
  CEmbedIE::DestroyWeb(m_pPage);
  // A bar created later may have replaced the pointer, which then must stay.
  if (s_pOpen == this) s_pOpen = nullptr;
}

std::string CQuestionBarWnd::HomePage() {
  return GetGameConfigAddress(GameKey::VorelCharge, kAddressLength, kShortestSetting, kDefaultPage);
}

void CQuestionBarWnd::OnCreate() {
  TRACE_SCOPE("CQuestionBarWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  s_pOpen = this;
  m_pPage = CEmbedIE::CreateWeb(this);
  // The bar remains registered without a page; OnMove tests for that.
  if (m_pPage == nullptr) return;
  if (!m_pPage->Navigate(HomePage().c_str())) DebugPrintf("CQuestionBarWnd: the page did not open\n");
  CEmbedIE::MoveWeb(m_pPage, this, kPageRect);
}

void CQuestionBarWnd::OnMove() {
  CCtrlWindowSAuto::OnMove();
  if (m_pPage != nullptr) CEmbedIE::MoveWeb(m_pPage, this, kPageRect);
}
