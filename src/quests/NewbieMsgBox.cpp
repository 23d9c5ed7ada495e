#include "quests/NewbieMsgBox.h"

#include "core/Trace.h"
#include "quests/NewbieGuide.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/RichTextViewer.h"

IMPLEMENT_TAGCLASS(CNewbieMsgBox, CCtrlMsgBoxS)
IMPLEMENT_WINDOWS_STATE(CNewbieMsgBox, CNewbieMsgBox::kPlainStyle)

namespace {

constexpr RECT kText{11, 17, 371, 202};
constexpr int kAnswerButtonY = 207;
constexpr int kHomeLastKey = 26;
constexpr int kGardenLastKey = 20;
constexpr POINT kPictureAt{-8, 0};

}  // namespace

CNewbieMsgBox::CNewbieMsgBox() {
  // The base took the request: its portrait number picks the frame, which holds the text
  // area and the buttons at y 207.
  const int style = m_info.wPicture != 0 ? kPortraitStyle : kPlainStyle;
  SetSkinBase(style);
  m_nSkinBase = GetFrameTexNum(style);
}

void CNewbieMsgBox::OnCreate() {
  TRACE_SCOPE("CNewbieMsgBox::OnCreate");
  CCtrlMsgBoxS::OnCreate();
  // The request's text shows as rich text in a viewer of its own, not as the base box's lines.
  m_bDrawText = 0;
  m_text.Create(this, kText.left, kText.top, kText.right - kText.left, kText.bottom - kText.top);
  m_text.Push(m_info.strText.c_str());
  if ((m_info.dwFlags & kMsgBoxPicture) != 0 && m_pOkButton != nullptr) {
    int picture = kOkPicture;
    if (g_HomeGuide.GetCurStep() != nullptr && g_HomeGuide.GetKey() == kHomeLastKey) {
      g_HomeGuide.Clear();
      picture = kHomeEndPicture;
    } else if (g_GardenGuide.GetCurStep() != nullptr && g_GardenGuide.GetKey() == kGardenLastKey) {
      picture = kGardenEndPicture;
    }
    m_pOkButton->ChangeType(picture);
  }
  for (CCtrlButtonS* button : {m_pOkButton, m_pCancelButton}) {
    if (button != nullptr) button->Move(button->m_nX, kAnswerButtonY);
  }
  // A picture replaces the text.
  if (m_info.wPictureMode != 0) {
    m_text.GetViewer()->SetShow(false);
    m_text.GetViewer()->SetEnable(false);
  }
}

void CNewbieMsgBox::OnDraw() {
  TRACE_SCOPE("CNewbieMsgBox::OnDraw");
  CCtrlMsgBoxS::OnDraw();
  if (m_info.wPictureMode == 1) DrawTextureByNum(kPictureAt.x, kPictureAt.y, kPicture, tk::kInterfacePackage, 0xFFFFFFFF);
  if ((m_info.dwFlags & kMsgBoxPicture) == 0) return;
  if (ITexture* portrait = tk::GetTex(tk::kInterfacePackage, kPortraitBase + m_info.wPicture))
    DrawTexture(-portrait->GetWidth(), 0, portrait, 0xFFFFFFFF);
}
