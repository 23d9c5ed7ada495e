/*
 * Loads, sizes and draws two kinds of texture button, turns clicks into messages, and looks up the
 * first texture of a window frame style. CCtrlButtonR works out a texture number from its base,
 * state and colour variant, so a change of state or of the player's interface colour means
 * dropping its three textures and loading others. A click first moves the state, then tells the
 * parent, then the root window. CCtrlButton keeps six layers in pairs, and two slots may share one
 * texture, which its release code has to allow for.
 */
#include "ui/ButtonR.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/Audio.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/CtrlLifetime.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/Window.h"

IMPLEMENT_TAGCLASS(CCtrlButtonR, CControl)

namespace {

// Interface colours 1 to 3 become variants 0 to 2. Any other colour leaves the variant as it is.
constexpr int kButtonColourVariants = 3;

// Caption placement shared by both buttons: y by look, x centred at 6 pixels a byte.
int CaptionY(int height, bool pressed, bool hovered) {
  // The caption moves two pixels down when pressed and two up when hovered: at height 30 the y
  // values are 11, 7 and 9 for the normal look.
  if (pressed) return height / 2 - 4;
  if (hovered) return height / 2 - 8;
  return height / 2 - 6;
}

}  // namespace

CCtrlButtonR::CCtrlButtonR() { m_nKind = kKindButtonR; }

CCtrlButtonR::~CCtrlButtonR() { DeleteTextures(); }

void CCtrlButtonR::DeleteTextures() {
  for (ITexture*& texture : m_pTex) {
    if (texture != nullptr) tk::DeleteTexture(texture);
  }
}

// Fails without a parent, before any field changes. A texture base of 0 means a button without
// images, which takes the preset size; the preset also stands in when the normal texture can't be
// loaded.
bool CCtrlButtonR::Create(CControl* parent, int x, int y, int textureBase, int highestState) {
  TRACE_SCOPE("CCtrlButtonR::Create");
  if (parent == nullptr) return false;
  m_nTexBase = textureBase;
  m_nMaxState = highestState;
  // State and variant must be set before LoadTex, which works out its texture numbers from them;
  // the state is -1 until here.
  m_nState = 0;
  m_nColorVariant = 0;
  int width = m_nPresetWidth;
  int height = m_nPresetHeight;
  if (m_nTexBase != 0) {
    const int colour = GetLiveControlColor(m_nKind);
    if (colour >= 1 && colour <= kButtonColourVariants) m_nColorVariant = colour - 1;
    LoadTex();
    if (m_pTex[0] != nullptr) {
      width = m_pTex[0]->GetWidth();
      height = m_pTex[0]->GetHeight();
    }
  }
  return CControl::Create(parent, x, y, width, height, 0x4000 | kStyleTextureBack, 0xFFFFFFFF, nullptr);
}

WORD CCtrlButtonR::CurrentTexNumber() const {
  // Each state owns m_nVariantsPerState groups of three textures. With base 1000, state 1, variant
  // 2 and 4 variants per state this gives 1000 + (1 * 4 + 2) * 3 = 1018, so the button uses 1018
  // to 1020.
  return static_cast<WORD>(m_nTexBase + (m_nState * m_nVariantsPerState + m_nColorVariant) * 3);
}

void CCtrlButtonR::SetState(int state) {
  TRACE_SCOPE("CCtrlButtonR::SetState");
  if (state == m_nState) return;
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs a lower bound
  // that is not above the upper one. With a negative m_nMaxState the state is 0.
  m_nState = std::clamp(state, 0, std::max(0, m_nMaxState));
  RelaseseTex();
  LoadTex();
}

void CCtrlButtonR::RelaseseTex() {
  // The back texture is one of the three; it must not outlive them.
  m_pBackTex = nullptr;
  DeleteTextures();
}

// Fills the three slots for the current state and variant, making texture objects only for empty
// slots. The textures must be numbered in the order normal, hover, pressed, because Draw picks
// them by slot.
void CCtrlButtonR::LoadTex() {
  TRACE_SCOPE("CCtrlButtonR::LoadTex");
  if (m_nTexBase == 0) return;
  const WORD first = CurrentTexNumber();
  int width = 0;
  int height = 0;
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    if (m_pTex[i] == nullptr) m_pTex[i] = tk::NewTexture();
    if (tk::LoadTexture(m_pTex[i], tk::kInterfacePackage, static_cast<WORD>(first + i))) {
      // The largest width and height of the loaded images count, so the control is big enough for
      // each of its looks.
      width = std::max(width, m_pTex[i]->GetWidth());
      height = std::max(height, m_pTex[i]->GetHeight());
      any = true;
    } else {
      tk::DeleteTexture(m_pTex[i]);
    }
  }
  // When no image loads, the button keeps the size it had.
  if (any) ReSize(width, height);
}

bool CCtrlButtonR::SetFunc(int index, int code, int first, LPARAM second) {
  // The click notification code is refused because OnClick sends it to the parent itself. Code 0
  // is accepted and leaves the slot unbound, as OnClick skips it.
  if (index < 0 || index > 2 || code == kNtClicked) return false;
  m_funcs[index] = ClickFunc{code, first, second};
  return true;
}

void CCtrlButtonR::SetClickSound(int sound) {
  // A number outside 0 to 32 is ignored and the earlier sound stays.
  if (sound >= 0 && sound <= 32) m_nClickSound = sound;
}

void CCtrlButtonR::SetAppText(const char* text) {
  m_strAppText.clear();
  // The length is bounded, so a longer text is cut after kMaxTextBytes bytes. Null just clears the
  // text.
  if (text != nullptr) m_strAppText.assign(text, strnlen(text, kMaxTextBytes));
}

bool CCtrlButtonR::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlButtonR::OnRightButtonUp");
  const bool answer = CControl::OnRightButtonUp(x, y);
  // A right click is reported as click 1, and only when m_bRightClick is set. The caller gets the
  // base class's answer, not the click's.
  if (m_bRightClick != 0) OnClick(1);
  return answer;
}

bool CCtrlButtonR::OnClick(int index) {
  // Whoever clicks (the pointer, a key, code that clicks for the player), a box or window that
  // the click removes is retired and deleted after the click has returned.
  CCtrlLifetime::Scope scope(this);
  try {
    if (m_pParent == nullptr) return false;
    // Only click 0 moves the state, wrapping after the highest: with m_nMaxState 2 it goes 0, 1,
    // 2, 0. With m_nMaxState 0 the new state equals the old one and SetState returns without
    // reloading. This comes before the messages, so a handler that asks for the state sees the new
    // one.
    if (index == 0) SetState(m_nState + 1 > m_nMaxState ? 0 : m_nState + 1);
    PlayInterfaceSound(m_nClickSound);
    m_pParent->Msg(kNtClicked, static_cast<WPARAM>(index), CtrlParam(this));
    // The bound message goes out after the parent has handled the click. The root window is
    // checked here, not at the start, so a button without one still notifies its parent.
    if (index >= 0 && index <= 2 && m_funcs[index].code != 0 && m_pRootWnd != nullptr) {
      const ClickFunc& func = m_funcs[index];
      m_pRootWnd->Msg(func.code, static_cast<WPARAM>(func.first), func.second);
    }
    return true;
  } catch (...) {
    // An exception from any step, the handlers included, ends here as a failed click. What was
    // done before it, such as the state change, stays done.
    return false;
  }
}

bool CCtrlButtonR::PassesClip() {
  if (m_pClipCtrl == nullptr) return true;
  const CControl& clip = *m_pClipCtrl;
  const auto axisPasses = [](int start, int size, int clipStart, int clipSize) {
    // Passes when exactly one comparison holds. In a clip area from 100 to 300, a button from 120
    // to 170 passes (false, true), one from 90 to 140 fails (true, true) and one from 280 to 330
    // fails (false, false).
    return (start < clipStart) != (start + size < clipStart + clipSize);
  };
  const bool passes = axisPasses(m_nScreenX, m_nWidth, clip.m_nScreenX, clip.m_nWidth) &&
                      axisPasses(m_nScreenY, m_nHeight, clip.m_nScreenY, clip.m_nHeight);
  // Draw runs this test each time, so while a clip control is set the result replaces whatever
  // enable state was set by other code.
  SetEnable(passes);
  return passes;
}

bool CCtrlButtonR::CanDraw() const { return m_pInput != nullptr && tk::HasRenderer() && m_pRootWnd != nullptr; }

void CCtrlButtonR::CheckHover() {
  int x = 0;
  int y = 0;
  if (IsHover() && GetInputPointer(this, x, y) && !PointInControl(x, y)) m_bPointInside = 0;
}

void CCtrlButtonR::Draw() {
  TRACE_SCOPE("CCtrlButtonR::Draw");
  const int colour = GetLiveControlColor(m_nKind);
  // The interface colour is polled on each draw instead of being announced. Comparing it with the
  // current variant limits the reload to the frame in which it changed.
  if (colour >= 1 && colour <= kButtonColourVariants && colour != m_nColorVariant + 1 && m_nTexBase != 0) {
    m_nColorVariant = colour - 1;
    RelaseseTex();
    LoadTex();
  }
  // The clip test comes first, so the enable state is brought up to date even when nothing can be
  // drawn.
  if (!PassesClip() || !CanDraw()) return;
  CheckHover();
  if (m_bPointInside != 0 && !m_strTips.empty()) m_pRootWnd->SetCursorKind(-1, this);
  const bool pressed = m_bLButtonHeld != 0;
  const bool hovered = !pressed && m_bPointInside != 0;
  // Pressed wins over hover. CControl::Draw paints the chosen texture as the background, so it has
  // to be set before that call.
  m_pBackTex = m_pTex[pressed ? 2 : (hovered ? 1 : 0)];
  CControl::Draw();
  if (m_strText.empty()) return;
  const int n = static_cast<int>(m_strText.size());
  const int y = CaptionY(m_nHeight, pressed, hovered);
  const DWORD textColour = GetColor();
  if (m_strAppText.empty()) {
    // The caption is centred at 6 pixels a byte: 5 bytes on an 80 pixel button start at (80 - 30)
    // / 2 = 25, or 24 when hovered.
    DrawString((m_nWidth - 6 * n) / 2 - (hovered ? 1 : 0), y, m_strText.c_str(), textColour, 0, 0, 0, 1);
  } else {
    const int x = hovered ? 4 : 5;
    DrawString(x, y, m_strText.c_str(), textColour, 0, 0, 0, 1);
    // With a second text both parts run from the left: after a 4 byte caption at 5 the second
    // starts at 5 + 24 + 5 = 34.
    DrawString(x + 6 * n + 5, y, m_strAppText.c_str(), textColour, 0, 0, 0, 1);
  }
}

CCtrlButton::CCtrlButton() { m_nKind = kKindButton; }

CCtrlButton::~CCtrlButton() { ReleaseButtonTex(); }

bool CCtrlButton::Create(CControl* parent, int x, int y, int textureBase, bool toggle) {
  TRACE_SCOPE("CCtrlButton::Create");
  if (parent == nullptr) return false;
  m_nTexBase = textureBase;
  // Must precede LoadButtonTex, which asks IsToggled which set of layers to load.
  m_bToggle = toggle ? 1 : 0;
  int width = 0;
  int height = 0;
  LoadButtonTex(width, height);
  return CControl::Create(parent, x, y, width, height, kStyleOwnCover | kStyleNoBack, 0xFFFFFFFF, nullptr);
}

// Slots 0 and 1 are the normal look, 2 and 3 hover, 4 and 5 pressed; the toggled set lies six
// numbers higher, so base 200 gives 206 to 211. The slots are overwritten without being freed, so
// ReleaseButtonTex has to run before a second load.
void CCtrlButton::LoadButtonTex(int& width, int& height) {
  TRACE_SCOPE("CCtrlButton::LoadButtonTex");
  const int shift = IsToggled() ? 6 : 0;
  for (int i = 0; i < 6; ++i) {
    m_pLayers[i] = tk::NewTexture();
    if (tk::LoadTexture(m_pLayers[i], tk::kInterfacePackage, m_nTexBase + i + shift)) continue;
    tk::DeleteTexture(m_pLayers[i]);
    // A missing layer borrows the first earlier layer of the same position in its pair: slot 4
    // tries 0, then 2, and slot 5 tries 1, then 3.
    for (int j = i % 2; j < i; j += 2) {
      if (m_pLayers[j] != nullptr) {
        m_pLayers[i] = m_pLayers[j];
        break;
      }
    }
  }
  width = 0;
  height = 0;
  // The first layer present sets the size; with none it is 0 by 0.
  for (ITexture* layer : m_pLayers) {
    if (layer != nullptr) {
      width = layer->GetWidth();
      height = layer->GetHeight();
      break;
    }
  }
}

void CCtrlButton::ReleaseButtonTex() {
  // Borrowed layers are cleared first so that each texture is deleted once. If slots 0, 2 and 4
  // hold the same texture, 2 and 4 are emptied and only slot 0 is left to delete.
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < i; ++j) {
      if (m_pLayers[i] != nullptr && m_pLayers[i] == m_pLayers[j]) {
        m_pLayers[i] = nullptr;
        break;
      }
    }
  }
  for (ITexture*& layer : m_pLayers) {
    if (layer != nullptr) tk::DeleteTexture(layer);
  }
}

void CCtrlButton::Reload() {
  ReleaseButtonTex();
  int width = 0;
  int height = 0;
  LoadButtonTex(width, height);
  ReSize(width, height);
}

void CCtrlButton::ReloadTex(int base) {
  if (base == m_nTexBase) return;
  m_nTexBase = base;
  Reload();
}

void CCtrlButton::SetState(bool toggled) {
  // A button that isn't a toggle ignores this. Unlike a click, setting the state here sends the
  // parent no message.
  if (m_bToggle == 0 || (m_bToggled != 0) == toggled) return;
  m_bToggled = toggled ? 1 : 0;
  Reload();
}

bool CCtrlButton::OnClick(int) {
  TRACE_SCOPE("CCtrlButton::OnClick");
  if (m_pParent == nullptr) return false;
  if (m_bToggle != 0) {
    // The toggle flips before the parent is told, so its handler reads the new position. The click
    // index is dropped: the parent gets 0 for any click.
    m_bToggled = m_bToggled != 0 ? 0 : 1;
    Reload();
  }
  m_pParent->Msg(kNtClicked, 0, CtrlParam(this));
  return true;
}

void CCtrlButton::Draw() {
  TRACE_SCOPE("CCtrlButton::Draw");
  if (m_pInput == nullptr || !tk::HasRenderer() || m_pRootWnd == nullptr) return;
  int x = 0;
  int y = 0;
  if (IsHover() && GetInputPointer(this, x, y) && !PointInControl(x, y)) m_bPointInside = 0;
  const bool pressed = m_bLButtonHeld != 0;
  const bool hovered = !pressed && m_bPointInside != 0;
  const int pair = pressed ? 2 : (hovered ? 1 : 0);
  // The first layer of the pair is drawn with the live interface colour, and the second goes over
  // it with plain white.
  DrawTexture(0, 0, m_pLayers[2 * pair], static_cast<DWORD>(GetLiveControlColor(kKindButton)));
  DrawTexture(0, 0, m_pLayers[2 * pair + 1], 0xFFFFFFFF);
  if (m_strText.empty()) return;
  const int n = static_cast<int>(m_strText.size());
  DrawString((m_nWidth - 6 * n) / 2 - (hovered ? 1 : 0), CaptionY(m_nHeight, pressed, hovered), m_strText.c_str(),
             0xFFFF0000, 0, 0, 0, 1);
}

namespace {

struct FrameStyle {
  int style;
  int texture;
};

// Must stay sorted by style, because GetFrameTexNum searches it by halves. The texture numbers
// need no order, and styles may be left out, as 10 and 47 to 99 are.
constexpr FrameStyle kFrameStyles[] = {
    {0, 10001},   {1, 10009},   {2, 10041},   {3, 10049},   {4, 10057},   {5, 10081},   {6, 10433},   {7, 10101},
    {8, 10125},   {9, 10133},   {11, 10109},  {12, 10173},  {13, 10209},  {14, 10181},  {15, 10189},  {16, 10201},
    {17, 10141},  {18, 10149},  {19, 10157},  {20, 10165},  {21, 10033},  {22, 10217},  {23, 10225},  {24, 10117},
    {25, 10233},  {26, 10249},  {27, 10257},  {28, 10265},  {29, 10301},  {30, 10309},  {31, 10317},  {32, 10325},
    {33, 10333},  {34, 10357},  {35, 10341},  {36, 10349},  {37, 10373},  {38, 10381},  {39, 10365},  {40, 10389},
    {41, 10425},  {42, 10449},  {43, 10457},  {44, 10465},  {45, 10469},  {46, 10501},  {100, 11001}, {101, 11013},
    {102, 11037}, {103, 11049}, {104, 11061}, {105, 11085}, {106, 11101}, {107, 12425}, {108, 11125}, {109, 11137},
    {110, 11161}, {111, 11173}, {112, 11185}, {113, 11201}, {114, 11213}, {115, 11225}, {116, 11237}, {117, 11249},
    {118, 11261}, {119, 11273}, {120, 11285}, {121, 11301}, {122, 11313}, {123, 11337}, {124, 11349}, {125, 11361},
    {126, 11373}, {127, 11385}, {128, 12449}, {129, 12461}, {130, 12473}, {131, 12485}, {132, 12585}, {133, 11401},
    {134, 11413}, {135, 11425}, {136, 11437}, {137, 11449}, {138, 11461}, {139, 11473}, {140, 11485}, {141, 11501},
    {142, 11513}, {143, 11525}, {144, 11537}, {145, 11601}, {146, 11613}, {147, 11625}, {148, 11637}, {149, 11649},
    {150, 11661}, {151, 11673}, {152, 11685}, {153, 11701}, {154, 11713}, {155, 11725}, {156, 11737}, {157, 11749},
    {158, 11761}, {159, 11825}, {160, 11837}, {161, 11849}, {162, 11861}, {163, 11873}, {164, 11885}, {165, 11901},
    {166, 11913}, {167, 11925}, {168, 11985}, {169, 12001}, {170, 11937}, {171, 11949}, {172, 11961}, {173, 11973},
    {174, 12025}, {175, 12049}, {176, 12073}, {177, 12101}, {178, 12125}, {179, 12149}, {180, 12173}, {181, 12249},
    {182, 12273}, {183, 12361}, {184, 12401}, {185, 12213}, {186, 12201}, {187, 12237}, {188, 12225}, {189, 12301},
    {190, 12313}, {191, 12325}, {192, 12337}, {193, 12349}, {194, 12501}, {195, 12513}, {196, 12525}, {197, 12537},
    {198, 12549}, {199, 12385}, {200, 12561}, {201, 10901}, {202, 10913}, {203, 10925}, {204, 10937}, {205, 10949},
    {206, 12573}, {207, 10961}, {208, 10973}, {209, 10985}, {210, 10801}, {211, 10813}, {212, 10825}, {213, 10849},
    {214, 10837}, {215, 11549}, {216, 11573}, {217, 11773}, {218, 11801}, {219, 10861}, {220, 10873}, {221, 10885},
    {222, 10701}, {223, 10725}, {224, 10773}, {225, 10785}, {226, 10749}, {227, 10761}, {228, 10401}, {229, 10405},
    {230, 10409}, {231, 10413}, {232, 10417}, {233, 10421},
};

}  // namespace

int GetFrameTexNum(int style) {
  const auto* end = std::end(kFrameStyles);
  const auto* it = std::lower_bound(std::begin(kFrameStyles), end, style,
                                    [](const FrameStyle& entry, int value) { return entry.style < value; });
  // lower_bound gives the first entry not below the style, which need not be the style itself: 11
  // finds 10109, while 10 also lands on the entry for 11 and gives -1. Above 233 the search
  // reaches the end, which must not be read.
  return it != end && it->style == style ? it->texture : -1;
}
