#include "hud/ChatMainWnd.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "hud/ExtraMsgWnd.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTip.h"
#include "mainwnd/GamePointer.h"
#include "render/GraphicD3Dn.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "ui/Window.h"

IMPLEMENT_TAGCLASS(CChatMainWnd, CCtrlMainWin)

// No pointer has reached the window yet: it lies left of the window.
CChatMainWnd::CChatMainWnd() {
  m_nPointerX = -1;
  m_nPointerY = -1;
}

CChatMainWnd::~CChatMainWnd() = default;

bool CChatMainWnd::CreateIn(IToolkitInput* input, int width, int height) {
  TRACE_SCOPE("CChatMainWnd::CreateIn");
  m_pInputQueue = input;
  return CControl::Create(nullptr, 0, 0, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
}

void CChatMainWnd::OnCreate() {
  TRACE_SCOPE("CChatMainWnd::OnCreate");
  CCtrlMainWin::OnCreate();
  m_pExtraMsgWnd = new CExtraMsgWnd;
  AddControl(m_pExtraMsgWnd, -1);
  m_pExtraMsgWnd->Create(this, 0);
  // The input line took the focus as it was made: the window holds it instead, so that the
  // player's keys stay hotkeys until Enter, '/' or space activate the line.
  m_pExtraMsgWnd->SetFocus();
  m_pTip = std::make_unique<CCtrlTip>(true);
  m_pTip->Create(this);
  m_pTip->SetText("", false, false);
  m_pTip->SetShow(true);
}

void CChatMainWnd::OnReSize() {
  TRACE_SCOPE("CChatMainWnd::OnReSize");
  if (m_pExtraMsgWnd != nullptr && m_pExtraMsgWnd->FitsSizeLimit(m_nWidth, m_nHeight))
    m_pExtraMsgWnd->ReSize(m_nWidth, m_nHeight);
}

void CChatMainWnd::OnDraw() {
  TRACE_SCOPE("CChatMainWnd::OnDraw");
  tk::FillRect(kFillColour, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth - 1, m_nScreenY + m_nHeight - 1);
  DrawBackgrounds();
}

// The tile picture repeated over the external window, the single picture in its lower right
// corner.
void CChatMainWnd::DrawBackgrounds() {
  if (g_pClientData == nullptr || m_pExtraMsgWnd == nullptr) return;
  const CExtraMsgMgr& manager = g_pClientData->m_extraMsgMgr;
  const CControl& area = *m_pExtraMsgWnd;
  if (ITexture* tile = tk::GetTex(kBackgroundPackage, kTileBackgrounds + manager.GetTileBackground())) {
    const int step = tile->GetWidth();
    const int rise = tile->GetHeight();
    for (int y = 0; step > 0 && rise > 0 && y < area.m_nHeight; y += rise)
      for (int x = 0; x < area.m_nWidth; x += step)
        tk::DrawTextureNL(area.m_nScreenX + x, area.m_nScreenY + y, tile, 0xFFFFFFFF);
  }
  if (ITexture* single = tk::GetTex(kBackgroundPackage, kSingleBackgrounds + manager.GetSingleBackground())) {
    tk::DrawTextureNL(area.m_nScreenX + area.m_nWidth - single->GetWidth(),
                      area.m_nScreenY + area.m_nHeight - single->GetHeight(), single, 0xFFFFFFFF);
  }
}

// The tree asks again in every frame for the tip of the control under the pointer.
void CChatMainWnd::Draw() {
  TRACE_SCOPE("CChatMainWnd::Draw");
  ClearCursorKind();
  CCtrlMainWin::Draw();
  if (DrawCursor()) DrawTip();
}

// The game's own pointer over this window, which the main root then leaves out; a carried good
// replaces the carrying pointer. False while the pointer lies left of, above or right of the
// window: nothing more is drawn in this frame.
bool CChatMainWnd::DrawCursor() {
  if (g_pGraphic == nullptr || !g_pGraphic->IsOwnCursor() || m_bMouseOutside != 0) return true;
  const int x = m_nPointerX;
  const int y = m_nPointerY;
  if (x < 0 || y < 0 || x >= m_nWidth) return false;
  if (g_pControl != nullptr) g_pControl->m_bMouseOutside = 1;
  const CGoodRecord* held = gamepointer::CurrentShape() == kHoldCursorShape ? CCtrlGoodIcon::HeldGood() : nullptr;
  if (held != nullptr) {
    if (ITexture* icon = tk::GetTex(CCtrlGoodIcon::kItemPackage, held->Wire().Looks))
      tk::DrawTextureNL(x - kHeldGoodOffset, y - kHeldGoodOffset, icon, 0xFFFFFFFF);
    return true;
  }
  if (ITexture* picture = gamepointer::CurrentPicture()) gamepointer::Draw(x, y, picture);
  return true;
}

// The tip of the control the pointer rests on, once its delay has passed; any other request
// hides and empties the tip.
void CChatMainWnd::DrawTip() {
  if (m_pTip == nullptr || GetCursorKind() == 0 || m_bMouseOutside != 0) return;
  const char* text = TipCode() == -1 && TipOwner() != nullptr && !TipsCovered(TipOwner())
                         ? TipOwner()->GetShowTips(tk::FrameCounter())
                         : nullptr;
  if (text != nullptr) {
    m_pTip->DumpControl(text);
  } else {
    m_pTip->SetShow(false);
    m_pTip->SetText("", false, false);
  }
  if (m_pTip->m_bShow != 0) m_pTip->Draw();
}

bool CChatMainWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kEvMouseMove) {
    m_nPointerX = EventX(first);
    m_nPointerY = EventY(first);
  }
  // The main window asks this root to activate its chat input: the external chat window's.
  if (code == CExtraMsgWnd::kCmdFocusInput) return m_pExtraMsgWnd != nullptr && m_pExtraMsgWnd->Msg(code, first, second);
  return CCtrlMainWin::Msg(code, first, second);
}
