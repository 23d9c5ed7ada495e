/*
 * Reads the wish slots of the house and draws a single wish as a clickable icon. The magicwish
 * functions work from a slot number, looking up its wish or pricing it for a chosen duration.
 * CCtrlWish works from its own wish id and display byte instead, and reports clicks to its parent.
 */
#include "housing/MagicWish.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/WishMgr.h"
#include "housing/HomeDetailMgr.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CCtrlWish, CControl)

namespace magicwish {

namespace {
constexpr int kMultipliers[kDurations] = {1, 2, 3, 4, 5, 6, 12};
}  // namespace

int ClampSlot(int slot) { return std::clamp(slot, 0, kSlots - 1); }

int Multiplier(int choice) {
  // A remainder keeps the sign of the choice, so negative results are shifted up by kDurations: -1
  // picks the last entry, and kDurations itself wraps to the first.
  const int index = choice % kDurations;
  return kMultipliers[index < 0 ? index + kDurations : index];
}

WORD WishId(int slot) { return House().wishIds[static_cast<std::size_t>(ClampSlot(slot))]; }
BYTE DisplayByte(int slot) { return House().wishIcon[static_cast<std::size_t>(ClampSlot(slot))]; }

DWORD UseEnergy(int slot, int choice) {
  // The multiplier applies to both parts: choice 2 gives 3, so a unit energy of 10 and a base of 5
  // cost 45.
  return static_cast<DWORD>(Multiplier(choice)) * (House().WishUnitEnergy(slot) + House().WishBaseEnergy(slot));
}

const CMagicWish* SlotWish(int slot) { return g_WishMgr.FindWish(WishId(slot)); }

const CWishEffect* LevelEffect(const CMagicWish* wish, int level) {
  return wish != nullptr ? wish->GetEffect(level) : nullptr;
}

}  // namespace magicwish

void CCtrlWish::OnCreate() {
  TRACE_SCOPE("CCtrlWish::OnCreate");
  ReSize(kSize, kSize);
}

int CCtrlWish::PictureNumber() const {
  const CMagicWish* wish = g_WishMgr.FindWish(m_nWishId);
  // An unknown wish falls back to the picture at kIconBase itself.
  return kIconBase + (wish != nullptr ? wish->m_wishTex : 0);
}

void CCtrlWish::SetClip(int left, int top, int right, int bottom) {
  m_clip[0] = left;
  m_clip[1] = top;
  m_clip[2] = right;
  m_clip[3] = bottom;
}

void CCtrlWish::OnDraw() {
  TRACE_SCOPE("CCtrlWish::OnDraw");
  ITexture* picture = tk::GetTex(tk::kInterfacePackage, PictureNumber());
  const DWORD colour = m_byDisplay == 0 ? kDimmed : 0xFFFFFFFF;
  if (picture != nullptr) {
    if (!HasClip()) {
      DrawTexture(0, 0, picture, colour);
    } else {
      // Only the part of the picture inside the clip rectangle (screen coordinates).
      const int left = std::max(m_clip[0], m_nScreenX);
      const int top = std::max(m_clip[1], m_nScreenY);
      const int right = std::min(m_clip[2], m_nScreenX + picture->GetWidth());
      const int bottom = std::min(m_clip[3], m_nScreenY + picture->GetHeight());
      if (left < right && top < bottom) {
        // The source rectangle is relative to the picture: an icon at screen x 100 clipped at 110
        // starts from its column 10.
        const RECT source{left - m_nScreenX, top - m_nScreenY, right - m_nScreenX, bottom - m_nScreenY};
        tk::DrawTextureZoom(left, top, picture, 1.0f, 1.0f, colour, &source);
      }
    }
  }
  if (m_bSelected) DrawTextureByNum(-6, -6, kFrame, tk::kInterfacePackage, 0xFFFFFFFF);
}

bool CCtrlWish::OnClick(int index) {
  TRACE_SCOPE("CCtrlWish::OnClick");
  // An empty icon still consumes the click, but the parent hears nothing.
  if (m_nWishId == 0 || m_pParent == nullptr) return true;
  m_pParent->Msg(kNtClicked, static_cast<WPARAM>(index), CtrlParam(this));
  return true;
}
