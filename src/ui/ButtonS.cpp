/*
 * Refines the three-texture button with numbered button types, radio behaviour, a grey disabled
 * look, a flashing highlight for guides and freely placed captions. LoadTex turns type and state
 * into textures and takes size and drawing offsets from the normal one, so it has to run before
 * the control is created. Draw settles on one look per frame, and that look picks both background
 * and caption colour; the flash goes over the background and the caption on top. Clicks are noted
 * for the guides and then handled by CCtrlButtonR.
 */
#include "ui/ButtonS.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ControlContainer.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/Window.h"

IMPLEMENT_TAGCLASS(CCtrlButtonS, CCtrlButtonR)

namespace {

// The values index both m_pTex and m_dwTextColor, so they must keep the order of the textures.
enum ButtonLook { kLookNormal = 0, kLookHover = 1, kLookPressed = 2 };

}  // namespace

CCtrlButtonS::CCtrlButtonS() {
  m_nKind = kKindWindowS;
  m_bFocusToParent = 1;
}

// Three textures per type, in two number ranges: type 10 starts at 530, type 699 at 2597 and type
// 700 at 10000.
int CCtrlButtonS::ButtonTexIndex(int type) { return 3 * type + (type < 700 ? 500 : 7900); }

bool CCtrlButtonS::Create(CControl* parent, int x, int y, int buttonType, int stateCount) {
  TRACE_SCOPE("CCtrlButtonS::Create");
  if (parent == nullptr) return false;
  m_nButtonType = buttonType;
  // A count of 1 gives a highest state of 0, so clicks leave such a button's state alone.
  m_nMaxState = stateCount - 1;
  m_nState = 0;
  LoadTex();
  SetColorIndex(255);
  m_dwTextColor[kLookNormal] = GetColor();
  m_dwTextColor[kLookHover] = GetLiveShade(2);
  m_dwTextColor[kLookPressed] = GetLiveShade(0);
  // The normal texture's offset becomes part of the control's position; DrawFlash and DrawCaption
  // take it off again where they need the unshifted place.
  return CControl::Create(parent, x + m_nTexOffsetX, y + m_nTexOffsetY, m_nWidth, m_nHeight, kStyleTextureBack,
                          0xFFFFFFFF, nullptr);
}

void CCtrlButtonS::ChangeType(int type) {
  TRACE_SCOPE("CCtrlButtonS::ChangeType");
  if (type == m_nButtonType) return;
  m_nButtonType = type;
  LoadTex();
}

void CCtrlButtonS::RelaseseTex() {
  m_pBackTex = nullptr;
  DeleteTextures();
}

void CCtrlButtonS::LoadTex() {
  TRACE_SCOPE("CCtrlButtonS::LoadTex");
  // Types below 1 have no images, and their size comes from the preset fields.
  if (m_nButtonType < 1) {
    ReSize(m_nPresetWidth, m_nPresetHeight);
    return;
  }
  // Each further state uses the next type's textures: type 20 in state 1 loads type 21, that is
  // 563 to 565. A radio button keeps its own type, as Draw shows its set state with the pressed
  // texture.
  const int first = ButtonTexIndex(m_nButtonType + (m_bRadio != 0 ? 0 : m_nState));
  for (int i = 0; i < 3; ++i) {
    if (m_pTex[i] == nullptr) m_pTex[i] = tk::NewTexture();
    tk::LoadTexture(m_pTex[i], tk::kInterfacePackage, first + i, m_bAsyncLoad != 0);
  }
  ReSize(m_pTex[0]->GetWidth(), m_pTex[0]->GetHeight());
  m_nTexOffsetX = m_pTex[0]->GetOffsetX();
  m_nTexOffsetY = m_pTex[0]->GetOffsetY();
}

void CCtrlButtonS::SetState(int state) {
  TRACE_SCOPE("CCtrlButtonS::SetState");
  if (m_bRadio == 0) {
    CCtrlButtonR::SetState(state);
    return;
  }
  // A radio button's textures don't depend on the state, so only the number changes and nothing is
  // reloaded.
  if (state != m_nState) m_nState = std::clamp(state, 0, std::max(0, m_nMaxState));
}

void CCtrlButtonS::SetEnable(bool enable) {
  TRACE_SCOPE("CCtrlButtonS::SetEnable");
  // PassesClip calls SetEnable on every draw of a clipped button; without this test the textures
  // would be reloaded each frame.
  if ((m_bEnable != 0) == enable) return;
  CControl::SetEnable(enable);
  // Greying changes the loaded textures themselves, so enabling needs fresh ones. Radio buttons
  // are not greyed.
  RelaseseTex();
  LoadTex();
  if (enable || m_bRadio != 0) return;
  for (ITexture* texture : m_pTex) {
    if (texture != nullptr) texture->MakeGray();
  }
}

bool CCtrlButtonS::OnMouseMove(int, int) { return true; }

CCtrlButtonS* CCtrlButtonS::AddTo(CControlContainer* parent, int x, int y, int buttonType, const char* tip) {
  TRACE_SCOPE("CCtrlButtonS::AddTo");
  auto* button = new CCtrlButtonS();
  parent->AddControl(button, -1);
  button->Create(parent, x, y, buttonType, 1);
  if (tip != nullptr) button->SetTips(tip);
  return button;
}

CCtrlButtonS* CCtrlButtonS::AddHotSpot(CControlContainer* parent, int x, int y, int width, int height) {
  TRACE_SCOPE("CCtrlButtonS::AddHotSpot");
  auto* button = new CCtrlButtonS();
  parent->AddControl(button, -1);
  // The preset size must be set before Create, because type 0 makes LoadTex take the size from it.
  button->m_nPresetWidth = width;
  button->m_nPresetHeight = height;
  button->Create(parent, x, y, 0, 1);
  return button;
}

bool CCtrlButtonS::OnClick(int index) {
  TRACE_SCOPE("CCtrlButtonS::OnClick");
  // Marked before the click is passed on, since the handlers it reaches may change what the guides
  // look at.
  MarkClickedGuideStep();
  return CCtrlButtonR::OnClick(index);
}

bool CCtrlButtonS::AnalyseNewbieAim() { return AnalyseUnclickedAim(kGuideMain); }
bool CCtrlButtonS::AnalyseHomeGuideNewbieAim() { return AnalyseUnclickedAim(kGuideHouse); }
bool CCtrlButtonS::AnalyseGardenGuideNewbieAim() { return AnalyseUnclickedAim(kGuideGarden); }
bool CCtrlButtonS::AnalyseRestaurantGuideNewbieAim() { return AnalyseUnclickedAim(kGuideRestaurant); }

void CCtrlButtonS::Draw() {
  TRACE_SCOPE("CCtrlButtonS::Draw");
  if (!PassesClip() || !CanDraw()) return;
  if (m_bPointInside != 0 && IsHover()) {
    int x = 0;
    int y = 0;
    if (GetInputPointer(this, x, y) && !PointInControl(x, y)) {
      m_bPointInside = 0;
      // Here the held flag goes too, so a button pressed and then left doesn't stay in its pressed
      // look.
      m_bLButtonHeld = 0;
    }
  }
  // Hovered means the root's pointer rests on this button. The pointer-inside flag alone can be
  // stale: a move that ends outside the window never reaches the button, so a button the player
  // has just clicked and left would keep its hover look.
  const bool hovered = m_bPointInside != 0 && IsHover();
  // Held, or a radio button that is set, comes before hover. A disabled button gets no hover look,
  // not even with m_bAlwaysHighlight.
  if (m_bLButtonHeld != 0 || (m_bRadio != 0 && IsStateSet())) {
    m_nLook = kLookPressed;
  } else if ((hovered || m_bAlwaysHighlight != 0) && IsEnabled()) {
    m_nLook = kLookHover;
  } else {
    m_nLook = kLookNormal;
  }
  m_pBackTex = m_pTex[m_nLook];
  CControl::Draw();
  DrawFlash();
  DrawCaption();
}

void CCtrlButtonS::DrawFlash() {
  ITexture* pressed = m_pTex[kLookPressed];
  if (pressed == nullptr || !(AnalyseNewbieAim() || m_bFlashing != 0)) return;
  // The alpha climbs from 0 to 159 over 500 milliseconds and starts again: 250 ms into a round it
  // is 80.
  const DWORD alpha = static_cast<DWORD>(static_cast<float>(GetTickCount() % 500) * 0.32f);
  const DWORD colour = (alpha << 24) | 0xFFFFFF;
  tk::SetDrawMode(3);
  if (m_fScale != 1.0f) {
    const float x = static_cast<float>(m_nScreenX) + (1.0f - m_fScale) * static_cast<float>(pressed->GetOffsetX()) -
                    static_cast<float>(m_nTexOffsetX);
    const float y = static_cast<float>(m_nScreenY) + (1.0f - m_fScale) * static_cast<float>(pressed->GetOffsetY()) -
                    static_cast<float>(m_nTexOffsetY);
    tk::DrawTextureZoom(static_cast<int>(x), static_cast<int>(y), pressed, m_fScale, m_fScale, colour);
  } else {
    DrawTexture(-m_nTexOffsetX, -m_nTexOffsetY, pressed, colour);
  }
  // Back to mode 0, so the caption and later drawing don't inherit the flash's mode.
  tk::SetDrawMode(0);
}

void CCtrlButtonS::PlaceCaptionAt(int x) {
  // DrawCaption centres the caption on the button's width and moves it by the offsets.
  const int width = m_strText.empty() ? 0 : STRLEN(m_strText.c_str(), 1);
  // Reverses DrawCaption's centring: for x 20, a 100 pixel button and a 40 pixel text the offset
  // is 20 - 30 = -10, and DrawCaption adds the 30 back. Text and size must therefore be set before
  // this call.
  m_nCaptionOffsetX = x - (m_nWidth - width) / 2;
  m_nCaptionOffsetY = m_nHeight / 2 - 6 + m_nTexOffsetY;
  m_bCaptionLeft = 1;
}

void CCtrlButtonS::DrawCaption() {
  if (m_strText.empty()) return;
  const char* text = m_strText.c_str();
  const int w = STRLEN(text, 1);
  int y = m_nHeight / 2 - 6;
  int x = (m_nWidth - w) / 2;
  if (m_nLook == kLookHover && IsEnabled()) {
    --x;
    --y;
  } else if (m_nLook == kLookPressed) {
    ++x;
    ++y;
  }
  const DWORD colour = m_dwTextColor[m_nLook];
  // A non-zero offset replaces the position worked out above, including the one pixel shift of the
  // hover and pressed looks. For a scrolling caption the x offset counts from the left edge,
  // otherwise from the centred place.
  if (m_nCaptionOffsetX != 0 || m_nCaptionOffsetY != 0) {
    if (m_bScrollCaption != 0) {
      y = m_nHeight / 2 + m_nCaptionOffsetY - 6;
      x = m_nCaptionOffsetX;
    } else {
      y = m_nCaptionOffsetY - m_nTexOffsetY;
      x = m_nCaptionOffsetX + (m_nWidth - w) / 2;
    }
  }
  if (m_bScrollCaption != 0) {
    // Scrolling text takes screen coordinates, unlike DrawString, which adds the button's position
    // itself.
    tk::DrawScrollText(m_nScreenX + x, m_nScreenY + y, text, colour, tk::ScreenWidth(), tk::ScreenHeight(), 0, 16, 4,
                       0);
  } else {
    // A caption of several lines goes down a line at a time, each line centred on the button
    // (a check box's long caption keeps its lines at its left edge).
    constexpr int kLineStep = 14;
    std::string_view rest = m_strText;
    for (int line = 0;; ++line) {
      const std::size_t end = rest.find('\n');
      const std::string part(rest.substr(0, end));
      // With w at 60, a 24 pixel line starts (60 - 24) / 2 = 18 pixels right of x.
      const int lineX = m_bCaptionLeft != 0 ? x : x + (w - STRLEN(part.c_str(), 1)) / 2;
      DrawString(lineX, y + line * kLineStep, part.c_str(), colour, 0, 0, 1, 1);
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  if (m_strAppText.empty()) return;
  const char* app = m_strAppText.c_str();
  // The second text is centred by its own width and offsets. It shares the caption's colour but
  // doesn't shift with the look.
  DrawString((m_nWidth - STRLEN(app, 1)) / 2 + m_nAppTextOffsetX, m_nHeight / 2 + m_nAppTextOffsetY - 6, app, colour,
             0, 0, 1, 1);
}
