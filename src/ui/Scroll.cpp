/*
 * Keeps the scroll position only as the thumb's pixel offset along the bar: SetPos turns a
 * position into an offset and GetPos turns the offset back, both by the range and the track
 * length. Create loads the pictures, and OnCreate and ReSize work out the track length. Track
 * clicks, dragging and the wheel end in MoveThumb, which clamps the offset and tells the parent
 * when the position changed; SetPos and SetRange send no message. Draw paints the track first and
 * the thumb over it.
 */
#include "ui/Scroll.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Audio.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlScroll, CControl)

namespace {

constexpr int kScrollSound = 8;
constexpr int kSkinWithTrack = 338;
constexpr int kTrackPieces = 339;

// a * b / c to the nearest integer, halves upward.
int MulDivRound(std::int64_t a, std::int64_t b, std::int64_t c) {
  // The product is formed in 64 bits, so two ints cannot overflow it. 2.5 becomes 3 and -2.5
  // becomes -2. c must not be zero, which the callers check.
  return static_cast<int>(std::floor(static_cast<double>(a * b) / static_cast<double>(c) + 0.5));
}

// An eighth of the bar, within 4 to 16 pixels: a bar of 100 gives 12, one of 20 gives 4, one of
// 200 gives 16.
int DefaultThumbHeight(int barHeight) { return std::clamp(barHeight / 8, 4, 16); }

}  // namespace

CCtrlScroll::CCtrlScroll(int skin) : m_nSkin(skin) { m_nKind = kKindButtonR; }

// Deletes the thumb pictures Create made; the track picture is not among them, as Create passed it
// to the base control.
CCtrlScroll::~CCtrlScroll() {
  for (ITexture*& texture : m_pThumbTex) tk::DeleteTexture(texture);
}

bool CCtrlScroll::Create(CControl* parent, int x, int y, int width, int height, int trackSkin) {
  TRACE_SCOPE("CCtrlScroll::Create");
  if (m_nSkin != 0) {
    for (int i = 0; i < 3; ++i) {
      m_pThumbTex[i] = tk::NewTexture();
      if (m_pThumbTex[i] == nullptr) return false;
      m_pThumbTex[i]->LoadTexRecolour(tk::kInterfacePackage, CCtrlButtonS::ButtonTexIndex(m_nSkin) + i, 1);
    }
    m_nThumbWidth = m_pThumbTex[0]->GetWidth();
    m_nThumbHeight = m_pThumbTex[0]->GetHeight();
    if (m_bVertical != 0) {
      width = m_nThumbWidth;
    } else {
      height = m_nThumbHeight;
    }
  } else {
    m_nThumbWidth = width;
    m_nThumbHeight = DefaultThumbHeight(height);
  }
  ITexture* track = nullptr;
  if (trackSkin != 0) {
    track = tk::NewTexture();
    if (track != nullptr) {
      track->LoadTexRecolour(tk::kInterfacePackage, CCtrlButtonS::ButtonTexIndex(trackSkin), 1);
      if (m_pThumbTex[0] != nullptr) {
        if (m_bVertical != 0) {
          m_nThumbX -= (m_nThumbWidth - track->GetWidth()) / 2;
        } else {
          m_nThumbY -= (m_nThumbHeight - track->GetHeight()) / 2;
        }
      }
    }
  }
  // The track picture lies along the whole bar (see DrawTrackPicture). The game's bars take
  // their thumb's own look as track picture: drawn once at the bar's start, as the base control
  // draws a back texture, it would stand there as a second, still thumb and leave the rest of
  // the bar without a track. So the base control is left without the texture-back style.
  constexpr DWORD kStyle = 6148 & ~static_cast<DWORD>(kStyleTextureBack);
  return CControl::Create(parent, x, y, width, height, kStyle, 0xFFFFFFFF, track);
}

// SetButtonHeight calls this too, so it also puts the step back to 4; a step of the owner's own
// has to be set afterwards.
void CCtrlScroll::OnCreate() {
  ReSize(m_nWidth, m_nHeight);
  m_nStep = 4;
}

bool CCtrlScroll::ReSize(int width, int height) {
  TRACE_SCOPE("CCtrlScroll::ReSize");
  // The position is read before the sizes change, because the offset can only be translated with
  // the track length it was made for; SetPos then places the thumb on the new track.
  const int position = GetPos();
  if (m_nSkin == 0) {
    m_nThumbWidth = width;
    m_nThumbHeight = DefaultThumbHeight(height);
  }
  // The track is how far the thumb's start can travel: a bar of 200 with buttons of 16 and a thumb
  // of 20 leaves 148. At least 1 is kept, as GetPos divides by it.
  const int track = m_bVertical != 0 ? height - 2 * m_nButtonSize - m_nThumbHeight
                                     : width - 2 * m_nButtonSize - m_nThumbWidth;
  m_nTrackLength = std::max(track, 1);
  SetPos(position);
  return CControl::ReSize(width, height);
}

void CCtrlScroll::SetButtonHeight(int size) {
  m_nButtonSize = size;
  // With the thumb at the start, the position read in ReSize is 0, so changing the button size
  // scrolls the bar back to its beginning.
  Offset() = size;
  OnCreate();
}

// Returns the position after clamping it to the range. Positions share pixels when the range
// exceeds the track: without buttons, track 50 and range 200 put 77 at offset 19, which GetPos
// reads as 76.
int CCtrlScroll::SetPos(int position) {
  TRACE_SCOPE("CCtrlScroll::SetPos");
  Offset() = m_nButtonSize;
  if (m_nRange == 0) return 0;
  position = std::clamp(position, 0, m_nRange);
  Offset() += MulDivRound(m_nTrackLength, position, m_nRange);
  return position;
}

void CCtrlScroll::UpdateEnable() { SetEnable(ThumbLength() < BarLength()); }

// Reading the position also refreshes the enabled state, so this is not a pure query.
int CCtrlScroll::GetPos() {
  if (m_nTrackLength == 0) return 0;
  UpdateEnable();
  return MulDivRound(ThumbOffset() - m_nButtonSize, m_nRange, m_nTrackLength);
}

void CCtrlScroll::SetRange(int range) {
  TRACE_SCOPE("CCtrlScroll::SetRange");
  if (range == m_nRange) return;
  m_nRange = std::max(range, 0);
  if (m_nRange != 0) {
    // GetPos already uses the new range here, so the thumb roughly stays put and the position
    // scales: halfway on a range of 10 is 5, on 20 it becomes 10. To keep the old position, the
    // owner must call SetPos afterwards.
    SetPos(GetPos());
  } else {
    Offset() = m_nButtonSize;
  }
  UpdateEnable();
}

// Compares positions, not pixels: on a track of 100 with range 10 and no buttons, going from
// offset 30 to 33 moves the thumb but stays at 3 and sends nothing, while 35 gives 4. Where the
// bounds cross, low wins.
void CCtrlScroll::MoveThumb(int offset, int low, int high) {
  const int before = GetPos();
  Offset() = std::max(std::min(offset, high), low);
  const int after = GetPos();
  if (after != before && m_pParent != nullptr) {
    m_pParent->Msg(kNtScrollPos, static_cast<WPARAM>(after), CtrlParam(this));
  }
}

// Moves toward the end of the range, GoDown toward 0. The step becomes pixels, rounded down but at
// least 1 so that a long range still moves: track 148, step 4 and range 100 give 5.
void CCtrlScroll::GoUp() {
  TRACE_SCOPE("CCtrlScroll::GoUp");
  const int end = m_nButtonSize + m_nTrackLength;
  if (m_nRange == 0) {
    Offset() = end;
    return;
  }
  const int move = std::max(1, static_cast<int>(static_cast<std::int64_t>(m_nTrackLength) * m_nStep / m_nRange));
  MoveThumb(ThumbOffset() + move, m_nButtonSize, end);
}

void CCtrlScroll::GoDown() {
  TRACE_SCOPE("CCtrlScroll::GoDown");
  if (m_nRange == 0) {
    Offset() = m_nButtonSize;
    return;
  }
  const int move = std::max(1, static_cast<int>(static_cast<std::int64_t>(m_nStep) * m_nTrackLength / m_nRange));
  MoveThumb(ThumbOffset() - move, m_nButtonSize, m_nButtonSize + m_nTrackLength);
}

bool CCtrlScroll::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlScroll::OnLeftButtonDown");
  const bool onThumb = x > m_nThumbX && x < m_nThumbX + m_nThumbWidth && y > m_nThumbY &&
                       y < m_nThumbY + m_nThumbHeight;
  if (onThumb) {
    m_bDragging = 1;
  } else {
    const int across = m_bVertical != 0 ? x : y;
    const int along = m_bVertical != 0 ? y : x;
    const int thickness = m_bVertical != 0 ? m_nWidth : m_nHeight;
    if (across >= 0 && across < thickness) {
      PlayInterfaceSound(kScrollSound);
      // A press before the thumb goes one step back, one behind it a step on. The thumb's border
      // pixels count as neither, so there only the sound plays.
      if (along < ThumbOffset()) {
        GoDown();
      } else if (along > ThumbOffset() + ThumbLength() && along < BarLength()) {
        GoUp();
      }
    }
  }
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlScroll::OnLeftButtonUp(int x, int y) {
  m_bDragging = 0;
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlScroll::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CCtrlScroll::OnMouseMove");
  if (m_bDragging == 0) return CControl::OnMouseMove(x, y);
  int offset = 0;
  if (m_bVertical != 0) {
    offset = y - m_nButtonSize;
  } else {
    int pointerX = x + m_nScreenX;
    int pointerY = 0;
    if (m_pInput != nullptr) m_pInput->GetMousePos(pointerX, pointerY);
    offset = pointerX - m_nScreenX - m_nButtonSize;
  }
  const int high = std::max(BarLength() - ThumbLength() - m_nButtonSize, 0);
  MoveThumb(std::max(std::min(offset, high), m_nButtonSize), 0, high);
  return true;
}

bool CCtrlScroll::OnWheel(SHORT delta) {
  TRACE_SCOPE("CCtrlScroll::OnWheel");
  if (m_nRange == 0) return true;
  // One wheel notch (120) moves about one position, whatever m_nStep says: track 148 and range 10
  // give 14 pixels. A result of 0 becomes one pixel in the wheel's direction. A positive delta
  // moves toward 0.
  int step = static_cast<int>(static_cast<std::int64_t>(delta / 120) * m_nTrackLength / m_nRange);
  if (step == 0) step = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
  MoveThumb(ThumbOffset() - step, m_nButtonSize, m_nButtonSize + m_nTrackLength);
  return true;
}

bool CCtrlScroll::OnClick(int) {
  TRACE_SCOPE("CCtrlScroll::OnClick");
  MarkClickedGuideStep();
  return true;
}

bool CCtrlScroll::AnalyseNewbieAim() { return AnalyseUnclickedAim(kGuideMain); }
bool CCtrlScroll::AnalyseHomeGuideNewbieAim() { return AnalyseUnclickedAim(kGuideHouse); }
bool CCtrlScroll::AnalyseGardenGuideNewbieAim() { return AnalyseUnclickedAim(kGuideGarden); }
bool CCtrlScroll::AnalyseRestaurantGuideNewbieAim() { return AnalyseUnclickedAim(kGuideRestaurant); }

void CCtrlScroll::DrawSkinTrack() {
  ITexture* pieces[3];
  for (int i = 0; i < 3; ++i) {
    pieces[i] = tk::GetTex(tk::kInterfacePackage, CCtrlButtonS::ButtonTexIndex(kTrackPieces) + i);
    if (pieces[i] == nullptr) return;
  }
  const auto centred = [this](ITexture* piece) { return m_nScreenX + (m_nWidth - piece->GetWidth()) / 2; };
  const int topHeight = pieces[0]->GetHeight();
  const int bottomHeight = pieces[2]->GetHeight();
  tk::DrawTextureNL(centred(pieces[0]), m_nScreenY, pieces[0], FadeMasked(0xFFFFFFFF));
  const int middle = m_nHeight - topHeight - bottomHeight;
  // The middle fills what both ends leave: on a bar of 200 with ends of 10, a middle piece of 20
  // is stretched 9 times. On a bar too short for a middle only the ends are drawn.
  if (middle > 0 && pieces[1]->GetHeight() > 0) {
    tk::DrawTextureZoom(centred(pieces[1]), m_nScreenY + topHeight, pieces[1], 1.0f,
                        static_cast<float>(middle) / static_cast<float>(pieces[1]->GetHeight()),
                        FadeMasked(0xFFFFFFFF));
  }
  tk::DrawTextureNL(centred(pieces[2]), m_nScreenY + m_nHeight - bottomHeight, pieces[2], FadeMasked(0xFFFFFFFF));
}

void CCtrlScroll::DrawTrackPicture() {
  if (m_pBackTex == nullptr) return;
  const bool vertical = m_bVertical != 0;
  const int along = BarLength() - 2 * m_nButtonSize;
  const int pictureAlong = vertical ? m_pBackTex->GetHeight() : m_pBackTex->GetWidth();
  const int pictureAcross = vertical ? m_pBackTex->GetWidth() : m_pBackTex->GetHeight();
  if (along <= 0 || pictureAlong <= 0 || pictureAcross <= 0) return;
  // A track as thick as the thumb would hide it: it narrows to a groove half the thumb's thickness.
  const int thumbAcross = vertical ? m_nThumbWidth : m_nThumbHeight;
  int across = pictureAcross;
  if (m_pThumbTex[0] != nullptr && across > thumbAcross / 2) across = std::max(thumbAcross / 2, 1);
  const int thickness = vertical ? m_nWidth : m_nHeight;
  const float zoomAcross = static_cast<float>(across) / static_cast<float>(pictureAcross);
  // The picture's ends (a quarter of it each) close the track unstretched; its middle spans the rest.
  const int cap = std::min(pictureAlong / 4, along / 2);
  const auto piece = [&](int from, int to, int at, int length) {
    if (to <= from || length <= 0) return;
    const float zoomAlong = static_cast<float>(length) / static_cast<float>(to - from);
    const int side = (thickness - across) / 2;
    const RECT source = vertical ? RECT{0, from, pictureAcross, to} : RECT{from, 0, to, pictureAcross};
    if (vertical) {
      tk::DrawTextureZoom(m_nScreenX + side, m_nScreenY + at, m_pBackTex, zoomAcross, zoomAlong, m_dwBackColor, &source);
    } else {
      tk::DrawTextureZoom(m_nScreenX + at, m_nScreenY + side, m_pBackTex, zoomAlong, zoomAcross, m_dwBackColor, &source);
    }
  };
  const int start = m_nButtonSize;
  // A picture 40 long on a track of 200 has caps of 10, and its middle 20 pixels cover the other
  // 180. A track of 12 has caps of 6 and no middle.
  piece(0, cap, start, cap);
  piece(cap, pictureAlong - cap, start + cap, along - 2 * cap);
  piece(pictureAlong - cap, pictureAlong, start + along - cap, cap);
}

void CCtrlScroll::Draw() {
  TRACE_SCOPE("CCtrlScroll::Draw");
  CControl::Draw();
  if (m_bShow == 0) return;
  bool hovered = false;
  if (m_pRootWnd != nullptr) {
    const int px = m_pRootWnd->m_nPointerX;
    const int py = m_pRootWnd->m_nPointerY;
    // The whole bar counts for hovering, not the thumb alone.
    hovered = px > m_nScreenX && px < m_nScreenX + m_nWidth && py > m_nScreenY && py < m_nScreenY + m_nHeight;
  }
  const int left = m_nScreenX + m_nThumbX;
  const int top = m_nScreenY + m_nThumbY;
  if (m_nSkin == 0) {
    tk::FillRect(FadeMasked(0xD0808080), m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight);
    DWORD fill = 0xFFB0B0B0;
    if (hovered) fill = m_bLButtonHeld != 0 ? 0xFF909090 : 0xFFD0D0D0;
    tk::FillRect(FadeMasked(fill), left, top, left + m_nThumbWidth, top + m_nThumbHeight);
    const DWORD edge = m_bLButtonHeld != 0 ? fill - 0x505050 : fill + 0x303030;
    tk::DrawHLine(FadeMasked(edge), 0, left, left + m_nThumbWidth, top);
    tk::DrawHLine(FadeMasked(edge), 0, left, left + m_nThumbWidth, top + m_nThumbHeight - 1);
    return;
  }
  // Skin 338 stands on the track pieces of skin 339, whichever way the bar lies.
  if (m_nSkin == kSkinWithTrack) {
    DrawSkinTrack();
  } else {
    DrawTrackPicture();
  }
  ITexture* thumb = m_pThumbTex[hovered ? 1 : 0];
  if (thumb != nullptr) tk::DrawTextureNL(left, top, thumb, FadeMasked(0xFFFFFFFF));
}
