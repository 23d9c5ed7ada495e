// Drawing the house scene: the per-frame step, the floor and wall, each piece with its tint,
// outline and shadow, the place hints, and the furniture icons of the house windows.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Directions.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "items/WindowText.h"
#include "quests/NewbieGuide.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/Window.h"
#include "world/Character.h"

namespace {

// Paints the house in steps and finds out along the way what the mouse points at and what the
// player faces. DrawScene goes first in a frame: it reads the last frame's m_underMouseId for the
// cursor, clears it, ticks the pieces and moves the hover to the faced one. The later calls go
// through DrawHouseElement, which tints by durability and hands over to DrawElement or
// DrawAnimated; these fill m_underMouseId again, so the last piece drawn under the mouse wins. If
// DrawScene ran after them, the click handlers would find the id already cleared.
constexpr DWORD kTintByClass[] = {0xFFFFFFFF, 0xFFCCCCCC, 0xFFB0B0B0, 0xFF808080, 0xFF606060, 0xFF444444};
// Indexed by the low two bits of the draw flags: 0 means no outline, 1 red, 2 green, 3 blue.
// UpdateDrag passes 2 where the piece can stand and 1 where it cannot.
constexpr DWORD kOutlineColours[] = {0, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
constexpr DWORD kPickedAlpha = 0xA8;
constexpr DWORD kTranslucentAlpha = 0x99;
constexpr int kShadowBase = 15536;
constexpr int kShadowRightBase = 14536;
constexpr int kAnimOffset = 128;
constexpr int kAnimShadowOffset = 256;
constexpr DWORD kKindHover = 0x100;
constexpr int kCrystalBubbleRise = 86;
constexpr int kWallGuideKey = 7;
constexpr int kFloorGuideKey = 23;

// Multiplies two colours byte by byte, alpha included, with 0xFF counting as one: 0xCC times 0x80
// is 204 * 128 / 255 = 102, or 0x66. Fractions are cut off, so the result is at most the smaller
// of the two bytes.
DWORD ColourMultiply(DWORD a, DWORD b) {
  DWORD result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const DWORD x = (a >> shift) & 0xFF;
    const DWORD y = (b >> shift) & 0xFF;
    result |= (x * y / 255) << shift;
  }
  return result;
}

// Caps the alpha instead of setting it: a colour already fainter keeps its own value, so two caps
// in a row leave the lower one, whatever their order.
DWORD WithAlpha(DWORD colour, DWORD alpha) {
  const DWORD current = colour >> 24;
  return (colour & 0x00FFFFFF) | (std::min(current, alpha) << 24);
}

}  // namespace

DWORD CHouseScene::TintForDura(int dura) {
  // A bound belongs to the brighter class: 1000 gives class 1 and 999 class 2, 501 gives class 2
  // and 500 class 3. Zero or less gives the darkest.
  const int tint = dura >= 1500 ? 0 : dura >= 1000 ? 1 : dura >= 501 ? 2 : dura >= 201 ? 3 : dura >= 1 ? 4 : 5;
  return kTintByClass[tint];
}

void CHouseScene::DrawScene() {
  TRACE_SCOPE("CHouseScene::DrawScene");
  if (!IsInHouse()) return;
  AdvanceLightFade();
  // While the owner chooses a piece to move, whatever was drawn under the mouse gives the hand.
  // Otherwise the piece needs an animation value above 1, the same test OnLeftButtonDown makes
  // before it clicks.
  if (IsEditMode() && m_operation == kOpReplaceOne) {
    m_cursor = m_underMouseId != 0 ? kCursorHand : kCursorNormal;
  } else {
    const CDoodad* under = GetPickedElement();
    m_cursor = under != nullptr && under->GetAnimValue() > 1 ? kCursorClickable : kCursorNormal;
  }
  g_nCursorShape = m_cursor;
  // Cleared after the cursor has used it and before the pieces are drawn again; otherwise the id
  // would stay on a piece the mouse has left.
  m_underMouseId = 0;
  int ownX = 0;
  int ownY = 0;
  housing::OwnCell(ownX, ownY);
  const int facing = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.direction : 0;
  const bool owner = IsOwner();
  DWORD facedId = 0;
  int bestAcross = 0;
  int bestDown = 0;
  int bestFace = 0;
  for (const auto& doodad : m_doodads) {
    const int category = GetFurnitureKind(std::max(doodad->GetKind(), 0)).category;
    if (category == kFloorCategory || category == kWallCategory) continue;
    const DoodadTickResult result =
        doodad->Tick(owner, ownX, ownY, POINT{UnitToScreenX(doodad->GetX()), UnitToScreenY(doodad->GetY())});
    if (result.openWindow != 0) RootWndMsg(result.openWindow, 1, static_cast<LPARAM>(doodad->GetId()));
    if (result.clickRequest != 0) g_HouseMiscMgr.DoodadClickMsg(result.clickRequest, doodad->GetId());
    if ((GetFurnitureKind(std::max(doodad->GetKind(), 0)).flags & kKindHover) == 0) continue;
    const int across = std::abs(doodad->GetCellX() - ownX);
    const int down = std::abs(doodad->GetCellY() - ownY);
    const int face = std::abs(GetDirection8(ownX, ownY, doodad->GetCellX(), doodad->GetCellY()) - facing);
    // Two cells down reach as far on the screen as one across, since a cell is 64 pixels wide and
    // 32 high.
    if (across > 1 || down > 2 || face > 1) continue;
    // A later piece takes over only if it is no worse in all three measures, so a tie goes to the
    // later one. With equal facing, a piece at (1, 0) stays when one at (0, 1) follows.
    if (facedId == 0 || (across <= bestAcross && down <= bestDown && face <= bestFace)) {
      facedId = doodad->GetId();
      bestAcross = across;
      bestDown = down;
      bestFace = face;
    }
  }
  m_facingId = facedId;
  if (m_facingId != m_hoverId) {
    if (CDoodad* previous = FindHouseElement(m_hoverId)) previous->SetAnimation(2);
    m_hoverId = 0;
    // Click records the new hover id itself. For a broken piece it returns before that, so
    // m_hoverId stays 0 and the next frame tries again; the throttle in Click holds back the
    // repeated notice.
    if (CDoodad* faced = FindHouseElement(m_facingId)) Click(*faced, kClickHover);
  }
}

void CHouseScene::DrawFloorAndWall() {
  if (!IsInHouse()) return;
  // The wall comes first, so the floor covers it where the two pictures overlap.
  if (CDoodad* wall = FindByKind(kWallKind, false)) DrawHouseElement(*wall, CHEMgr::kBasePointMode, 0);
  if (CDoodad* floor = FindByKind(kFloorKind, false)) DrawHouseElement(*floor, CHEMgr::kBasePointMode, 0);
}

void CHouseScene::DrawCellSlot(int cellX, int cellY, int slot) {
  const Cell* cell = GetCell(cellX, cellY);
  // A slot holds a doodad id, with 0 for empty. An id whose piece is no longer in the list draws
  // nothing.
  if (cell == nullptr || slot < 0 || slot >= kLayers || cell->slots[slot] == 0) return;
  if (CDoodad* doodad = FindHouseElement(cell->slots[slot])) DrawHouseElement(*doodad, CHEMgr::kBasePointMode, 0);
}

void CHouseScene::DrawOutline(int x, int y, ITexture* texture, int flags) {
  const DWORD colour = kOutlineColours[flags & 3];
  if (colour == 0 || texture == nullptr) return;
  // The texture's own offset is added so that the frame surrounds the visible picture and not the
  // draw point.
  const int left = x + texture->GetOffsetX();
  const int top = y + texture->GetOffsetY();
  tk::DrawRect(colour, left, top, left + texture->GetImageWidth(), top + texture->GetImageHeight(), 1);
}

// Draws the shadow, then the element's own picture, then its parts by recursion. Only the outer
// call draws an outline and tests the mouse.
void CHouseScene::DrawElement(const HElement& element, int x, int y, int mode, int flags, DWORD colour, bool outer,
                              CDoodad* doodad) {
  DWORD drawColour = colour;
  if ((flags & 3) != 0) drawColour = WithAlpha(drawColour, kPickedAlpha);
  if ((element.m_flags & CHEMgr::kTranslucent) != 0) drawColour = WithAlpha(drawColour, kTranslucentAlpha);
  DrawElementShadow(element, x, y, drawColour);
  if (element.m_words[0] != 0) {
    if (ITexture* texture = tk::GetTex(kElementPackage, element.m_words[0])) {
      int drawX = x;
      int drawY = y;
      // Both modes cancel the texture's offset, which drawing adds back. Mode 1 centres the
      // picture on the point: with width 100 and offset -30, drawX is x - 20 and the left edge x -
      // 50. Mode 2 puts the lower right corner there.
      if (mode == 1) {
        drawX -= texture->GetImageWidth() / 2 + texture->GetOffsetX();
        drawY -= texture->GetImageHeight() / 2 + texture->GetOffsetY();
      } else if (mode == 2) {
        drawX -= texture->GetImageWidth() + texture->GetOffsetX();
        drawY -= texture->GetImageHeight() + texture->GetOffsetY();
      }
      tk::DrawTextureNL(drawX, drawY, texture, drawColour);
      if (outer) {
        DrawOutline(drawX, drawY, texture, flags);
        const bool floorOrWall = element.m_kind == kFloorKind || element.m_kind == kWallKind;
        // Floor and wall are left out because they lie behind the furniture and would otherwise
        // count as pointed at almost anywhere.
        if (doodad != nullptr && m_mouseOverWorld && !floorOrWall &&
            texture->IsPointInTex(m_mouseX - drawX, m_mouseY - drawY) == 2)
          m_underMouseId = doodad->GetId();
      }
    }
  }
  const std::size_t parts = CHEMgr::SubEntryCount(element);
  const bool variants = (element.m_flags & CHEMgr::kVariantSet) != 0;
  for (std::size_t i = 0; i < parts && (element.m_flags & (CHEMgr::kComposite | CHEMgr::kVariantSet)) != 0; ++i) {
    const HEA_SubEntry_t entry = CHEMgr::SubEntry(element, i);
    const HElement* part = g_HEMgr.Find(entry.element);
    // Parts get the uncapped colour and flags 0, so each applies its own translucency and the
    // alpha of a dragged piece stays on the main picture. The comparison with the element itself
    // stops an entry that names its own element from recursing without end.
    if (part != nullptr && part != &element) DrawElement(*part, x + entry.dx, y + entry.dy, mode, 0, colour, false, nullptr);
    // A variant set lists alternatives, so its first entry alone is drawn; a composite draws its
    // whole list.
    if (variants) break;
  }
}

void CHouseScene::DrawElementShadow(const HElement& element, int x, int y, DWORD colour) {
  if (element.m_words[4] == 0) return;
  // The picture number is the word less a base that depends on the orientation: 15600 gives 64, or
  // 1064 for orientation 2.
  const int shadow = element.m_words[4] - (element.m_orientation == 2 ? kShadowRightBase : kShadowBase);
  if (ITexture* texture = tk::GetTex(kElementPackage, shadow)) tk::DrawTextureNL(x, y, texture, colour);
}

void CHouseScene::DrawAnimated(const CDoodad& doodad, int x, int y, DWORD colour) {
  ITexture* frame = tk::GetTex(doodad.GetAnimPackage(), doodad.GetAnimPicture());
  // Returning before the shadow keeps it from showing without its piece while the frame loads.
  if (frame == nullptr) return;
  if (const HElement* element = doodad.GetElement())
    DrawElementShadow(*element, x - kAnimShadowOffset, y - kAnimShadowOffset, colour);
  const int drawX = x - kAnimOffset;
  const int drawY = y - kAnimOffset;
  tk::DrawTextureNL(drawX, drawY, frame, colour);
  // A piece shows its frame in place of its picture: the frame's pixels are where it is pointed at.
  if (m_mouseOverWorld && frame->IsPointInTex(m_mouseX - drawX, m_mouseY - drawY) == 2) m_underMouseId = doodad.GetId();
}

void CHouseScene::DrawHouseElement(CDoodad& doodad, int mode, int flags) {
  const DWORD colour = ColourMultiply(m_drawColour, TintForDura(doodad.GetDura()));
  const int x = UnitToScreenX(doodad.GetX());
  const int y = UnitToScreenY(doodad.GetY());
  // The last two values reduce to m_view.ox and m_view.oy, so the shows get the piece's screen
  // point together with the view's pixel offset.
  const CDoodadShow::Place place{x, y, CellToScreenX(m_view.x0), CellToScreenY(m_view.y0)};
  doodad.DrawShows(place, true);
  // An animated piece ignores mode and flags, so it has no outline or drag alpha. The two
  // DrawShows calls around the piece put some shows behind it and others in front.
  if (doodad.GetAnimation() != 0) {
    DrawAnimated(doodad, x, y, colour);
  } else if (doodad.GetElement() != nullptr) {
    DrawElement(*doodad.GetElement(), x, y, mode, flags, colour, true, &doodad);
  }
  doodad.DrawShows(place, false);
}

void CHouseScene::DrawPlaceHint() {
  TRACE_SCOPE("CHouseScene::DrawPlaceHint");
  if (!IsInHouse()) return;
  if (g_HomeGuide.IsRunning()) {
    // 1136 and 1184 are cell (17, 37) plus 48 pixels: 17 * 64 + 48 and 37 * 32. A running guide at
    // some other key shows no bubble, and the crystal hint below is skipped too.
    if (g_HomeGuide.GetKey() == kWallGuideKey)
      DrawHintBubble(m_view.ox - m_view.x0 * 64 + 1136, m_view.oy - m_view.y0 * 32 + 1184, "请将墙板拖曳至墙上并单击一下",
                     false);
    else if (g_HomeGuide.GetKey() == kFloorGuideKey)
      DrawHintBubble(CellToScreenX(20) + 48, CellToScreenY(46), "请将地板拖曳至地面并单击一下", false);
    return;
  }
  if (!IsOwner()) return;
  for (const auto& doodad : m_doodads) {
    // The loop stops at the first crystal with flag bit 0 clear, so one bubble shows however many
    // there are.
    if (doodad->GetKind() != kCrystalKind || (doodad->GetFlags() & 1) != 0) continue;
    DrawHintBubble(UnitToScreenX(doodad->GetX()), UnitToScreenY(doodad->GetY()) - kCrystalBubbleRise, "点击这里选择愿望",
                   false);
    break;
  }
}

CDoodad* CHouseScene::PickAt(int sx, int sy) {
  TRACE_SCOPE("CHouseScene::PickAt");
  const int ux = ScreenToUnitX(sx);
  const int uy = ScreenToUnitY(sy);
  CDoodad* best = nullptr;
  int bestArea = 0;
  for (const auto& doodad : m_doodads) {
    HEBox box;
    if (IsFloorOrWall(*doodad) || !doodad->GetDoodadBBox(CHEMgr::kBasePointMode, box, nullptr) || !box.Contains(ux, uy))
      continue;
    const HElement* element = doodad->GetElement();
    // With its picture at hand only an opaque pixel counts; without one the box decides.
    if (ITexture* texture = element->m_words[0] != 0 ? tk::GetTex(kElementPackage, element->m_words[0]) : nullptr) {
      if (texture->IsPointInTex(sx - UnitToScreenX(doodad->GetX()), sy - UnitToScreenY(doodad->GetY())) != 2) continue;
    }
    // The smallest box wins, so a small piece can be picked in front of a large one. Equal areas
    // keep the earlier piece.
    if (best == nullptr || box.Area() < bestArea) {
      best = doodad.get();
      bestArea = box.Area();
    }
  }
  return best;
}

float CHouseScene::DrawHouseElementIcon(int elementId, const RECT& rect, bool fit) {
  TRACE_SCOPE("CHouseScene::DrawHouseElementIcon");
  const HElement* element = g_HEMgr.Find(elementId);
  if (element == nullptr) return 0;
  // An element without a picture of its own is shown by one of its entries. If none is found the
  // element stays as it was, and the check below returns 0.
  if ((element->m_flags & CHEMgr::kVariantSet) != 0 || element->m_words[0] == 0) {
    const int first = g_HEMgr.FindHE(*element, -1);
    if (first >= 0) element = g_HEMgr.Find(CHEMgr::SubEntry(*element, static_cast<std::size_t>(first)).element);
  }
  if (element == nullptr || element->m_words[0] == 0) return 0;
  ITexture* texture = tk::GetTex(kElementPackage, element->m_words[0]);
  if (texture == nullptr || texture->GetImageWidth() <= 0 || texture->GetImageHeight() <= 0) return 0;
  const float width = static_cast<float>(rect.right - rect.left);
  const float height = static_cast<float>(rect.bottom - rect.top);
  // The limit of 1 means a picture is shrunk but not enlarged: 200 by 100 in a 50 by 50 rectangle
  // gives 0.25, so 50 by 25. The size check above keeps both divisions from a zero.
  const float scale = std::min({1.0f, width / static_cast<float>(texture->GetImageWidth()),
                                height / static_cast<float>(texture->GetImageHeight())});
  int x = rect.left;
  int y = rect.top;
  if (fit) {
    // Centred in the rectangle: the picture's offset from its base point does not count here.
    x += static_cast<int>((width - static_cast<float>(texture->GetImageWidth()) * scale) / 2 -
                          static_cast<float>(texture->GetOffsetX()) * scale);
    y += static_cast<int>((height - static_cast<float>(texture->GetImageHeight()) * scale) / 2 -
                          static_cast<float>(texture->GetOffsetY()) * scale);
  }
  tk::DrawTextureZoom(x, y, texture, scale, scale, 0xFFFFFFFF);
  return scale;
}
