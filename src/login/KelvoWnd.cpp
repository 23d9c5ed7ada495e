/*
 * Asks for single digits of a token and sends them to the server as one string. The digit count is
 * program-wide and must be set before the window is created, because OnCreate makes one edit box
 * per digit from it. SetDigitalPos then supplies the positions named in the heading. Keys arrive
 * either through the focused box or as kCmdLoginKeyInput commands aimed at the last box that had
 * focus, and OnSubmit joins the boxes and picks the request by mode.
 */
#include "login/KelvoWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "login/LoginShared.h"
#include "mainwnd/FeatureWndCommands.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/ToolkitRender.h"
#include "login/Wiring.h"

IMPLEMENT_TAGCLASS_PARAM(CKelvoWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CKelvoWnd, 119)

int CKelvoWnd::s_nDigitCount = 0;

namespace {

constexpr int kSkin = 119;
constexpr int kBoxPicture = 5000;
constexpr int kBoxY = 72;
constexpr int kGameTokenCommand = 923;

}  // namespace

// The root window's command 923 sets the digit count of the game's token window and hands its
// challenge over.
void InstallChallenge() {
  FeatureWndCalls().kelvoSetDigitCount = [](int count) { CKelvoWnd::SetDigitCount(count); };
  FeatureWndCalls().kelvoSetChallenge = [](CControl* window, const std::string& challenge) {
    // The kind check must come before the cast, since the caller passes a plain CControl.
    if (window == nullptr || !window->IsKindOf(TAGCLASS(CKelvoWnd))) return false;
    auto* token = static_cast<CKelvoWnd*>(window);
    token->SetDigitalPos(reinterpret_cast<const BYTE*>(challenge.data()), static_cast<int>(challenge.size()));
    return token->HasUsableDigits();
  };
}

CCtrlBaseTag* CKelvoWnd::CreateWithParam(std::uintptr_t mode) { return new CKelvoWnd(static_cast<int>(mode)); }

// A mode other than kGame falls back to kLogin.
CKelvoWnd::CKelvoWnd(int mode) : m_nMode(mode == kGame ? kGame : kLogin) { m_nSkinNumber = kSkin; }

CKelvoWnd::~CKelvoWnd() { tk::DeleteTexture(m_pBoxTex); }

int CKelvoWnd::Spacing() const {
  // The free width is shared among n + 1 gaps, one before each box and one after the last. With a
  // width of 322 and 3 digits that is (322 - 66) / 4 = 64. The test on n keeps the divisor at 1 or
  // more.
  const int n = s_nDigitCount;
  return n >= 0 ? (m_nWidth - kBoxWidth * n) / (n + 1) : 0;
}

bool CKelvoWnd::HasUsableDigits() const { return s_nDigitCount >= 1 && kBoxWidth * s_nDigitCount <= m_nWidth; }

void CKelvoWnd::OnCreate() {
  TRACE_SCOPE("CKelvoWnd::OnCreate");
  SetCloseButton(306, 14, 1);
  m_pBoxTex = tk::NewTexture();
  if (m_pBoxTex != nullptr) tk::LoadTexture(m_pBoxTex, tk::kInterfacePackage, kBoxPicture);
  AddButton(50, 105, &m_pKeyboardBtn, 273, true, true, nullptr);
  AddButton(225, 105, &m_pSubmitBtn, 81, true, true, nullptr);
  if (HasUsableDigits()) {
    const int a = Spacing();
    for (int i = 0; i < s_nDigitCount; ++i) {
      auto* edit = new CCtrlEdit();
      AddControl(edit, -1);
      // The x must follow the same formula as the box pictures in OnDraw; the extra 3 insets the
      // text within its 22-pixel box.
      edit->Create(this, 1, -1, 0xFF000000, kStyleNoBack, (i + 1) * a + kBoxWidth * i + 3, kBoxY, 20, 14);
      edit->SetMaxLen(1);
      edit->SetCaretColor(0xFFFF0000);
      m_edits.push_back(edit);
    }
    m_edits.front()->SetFocus();
    m_pCurrentEdit = m_edits.front();
  }
  Move((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
}

void CKelvoWnd::SetDigitalPos(const BYTE* positions, int count) {
  TRACE_SCOPE("CKelvoWnd::SetDigitalPos");
  m_strPositions.clear();
  if (positions == nullptr) return;
  for (int i = 0; i < count; ++i) {
    // Each position is a character byte followed by a space, so '2' and '5' become "2 5 " in the
    // heading.
    m_strPositions.push_back(static_cast<char>(positions[i]));
    m_strPositions.push_back(' ');
  }
}

std::string CKelvoWnd::Heading() const {
  if (m_strPositions.empty()) return {};
  char heading[512];
  std::snprintf(heading, sizeof heading, "请依次输入恒岳令匣的第%s位：", m_strPositions.c_str());
  const std::string text = heading;
  return text.substr(0, GbkFitLength(text, kHeadingBytes - 1));
}

void CKelvoWnd::OnDraw() {
  TRACE_SCOPE("CKelvoWnd::OnDraw");
  const std::string heading = Heading();
  if (!heading.empty()) DrawString(30, 45, heading.c_str(), 0xFF000000, 0, 0, 0, 2);
  const int a = Spacing();
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    const int n = static_cast<int>(i);
    DrawTexture(kBoxWidth * n + a * (n + 1), kBoxY, m_pBoxTex, 0xFFFFFFFF);
  }
}

bool CKelvoWnd::OnSubmit() {
  TRACE_SCOPE("CKelvoWnd::OnSubmit");
  // The count is static and may have changed since OnCreate made the boxes, so a mismatch refuses
  // the submission.
  if (static_cast<int>(m_edits.size()) != s_nDigitCount || g_pGameControl == nullptr) return false;
  std::string answer;
  for (const CCtrlEdit* edit : m_edits) answer += edit->GetText();
  // A box left empty makes the answer too short, and nothing is sent.
  if (static_cast<int>(answer.size()) != s_nDigitCount) return false;
  // The game's request closes the window through the root once it is sent.
  if (m_nMode == kGame) {
    g_pGameControl->SEND_Token_Answer(answer.c_str());
  } else {
    g_pGameControl->SEND_PasswordProtection(answer.c_str());
  }
  return true;
}

void CKelvoWnd::OnClickCloseButton() {
  TRACE_SCOPE("CKelvoWnd::OnClickCloseButton");
  // The window does not close itself here; it sends the root window the command that belongs to
  // its mode.
  login::PostRootCmd(m_nMode == kGame ? kGameTokenCommand : kCmdLoginToken);
}

bool CKelvoWnd::IsDigitEdit(const CControl* control) const {
  return control != nullptr && std::find(m_edits.begin(), m_edits.end(), control) != m_edits.end();
}

void CKelvoWnd::OnKeyInput(WPARAM kind, LPARAM data) {
  if (!IsDigitEdit(m_pCurrentEdit)) return;
  // Kind 0 carries a pointer to text, of which the first character goes into the current box if
  // that is still empty. Kind 1 clears the box and kind 2 submits.
  if (kind == 0) {
    const char* character = reinterpret_cast<const char*>(data);
    if (character != nullptr && character[0] != '\0' && std::strlen(m_pCurrentEdit->GetText()) == 0) {
      const char text[2] = {character[0], '\0'};
      m_pCurrentEdit->SetText(text);
    }
  } else if (kind == 1) {
    m_pCurrentEdit->ClearText();
  } else if (kind == 2) {
    OnSubmit();
  }
}

bool CKelvoWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CKelvoWnd::Msg");
  // The null test on the button keeps a click that carries no control from matching a button that
  // was not made.
  if ((code == kNtClicked && ParamCtrl(second) == m_pSubmitBtn && m_pSubmitBtn != nullptr) || code == kNtEditEnter) {
    OnSubmit();
    return true;
  }
  if (code == kNtClicked && ParamCtrl(second) == m_pKeyboardBtn && m_pKeyboardBtn != nullptr) {
    // The flag starts as true, so the first click turns it false and posts 0.
    m_bKeyboardHidden = !m_bKeyboardHidden;
    login::PostRootCmd(kCmdLoginKeyboard, m_bKeyboardHidden ? 1 : 0);
    return true;
  }
  if (code == kCmdLoginKeyInput) {
    // Only a current digit box takes keys; otherwise they go on to the next window.
    if (!IsDigitEdit(m_pCurrentEdit)) return false;
    OnKeyInput(first, second);
    return true;
  }
  // When no box has focus the last one stays current, so key commands still have a target after
  // the focus has gone elsewhere.
  for (CCtrlEdit* edit : m_edits) {
    if (edit->HasFocus()) m_pCurrentEdit = edit;
  }
  return CCtrlWindowS::Msg(code, first, second);
}
