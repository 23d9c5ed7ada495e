#include "hud/ChatMainWnd.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "hud/ExtraMsgWnd.h"
#include "render/GraphicD3Dn.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "ui/Window.h"

IMPLEMENT_TAGCLASS(CChatMainWnd, CCtrlMainWin)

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

void CChatMainWnd::Draw() {
  TRACE_SCOPE("CChatMainWnd::Draw");
  CCtrlMainWin::Draw();
  DrawCursor();
}

// The game's own pointer over this window (the main root leaves it out while the pointer is
// here); nothing while the pointer is outside.
void CChatMainWnd::DrawCursor() {
  if (g_pGraphic == nullptr || !g_pGraphic->IsOwnCursor() || m_bMouseOutside != 0) return;
  if (m_ptMouse.x < 0 || m_ptMouse.y < 0 || m_ptMouse.x >= m_nWidth || m_ptMouse.y >= m_nHeight) return;
  if (g_nCursorShape <= 0 || g_nCursorShape > kMaxCursorShape) g_nCursorShape = 1;
  ITexture* texture = tk::GetTex(kCursorPackage, g_nCursorShape);
  if (texture == nullptr) return;
  const bool centred = g_nCursorShape == 2 || g_nCursorShape == 3 || g_nCursorShape == 7;
  tk::DrawTextureNL(centred ? m_ptMouse.x - 16 : m_ptMouse.x, centred ? m_ptMouse.y - 16 : m_ptMouse.y, texture,
                    0xFFFFFFFF);
}

bool CChatMainWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kEvMouseMove) m_ptMouse = POINT{EventX(first), EventY(first)};
  return CCtrlMainWin::Msg(code, first, second);
}
