// The label pass of the world view: information over every character near the view (stall
// signs, HP bars, talk bubbles and emotes), the sparkle of ground items and the name list of
// the items on a tile, and last the own character's bubble and bar.
#include "world/LabelDraw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/KeyState.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/PKMgr.h"
#include "housing/HouseScene.h"
#include "items/CtrlTip.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

// With kLongTalk, picks the pictures DrawTalkEx shows in place of a text bubble; the number is the
// talk's second byte plus a base.
constexpr int kFileEmotes = 4;
constexpr int kSparkleCycle = 75;
constexpr int kSparkles = 8;
constexpr int kBubbleSetFirst = 8;  // view textures 8-37: three bubble sets of ten
constexpr int kBubbleSetImages = 10;
constexpr DWORD kStatePetHidden = 0x40000;
// A talk text that starts with this byte stays up twice as long, and with a second byte of 161 or
// more it is drawn as a picture.
constexpr BYTE kLongTalk = 0xF9;
// The pet stall's text box, left of and above the plate anchor, and its scrolling lines.
constexpr int kStallTextLeft = 96;
constexpr int kStallTextTop = 38;
constexpr int kStallTextWidth = 96;
constexpr int kStallTextHeight = 34;
constexpr int kStallTextGap = 16;
constexpr int kStallTextSpacing = 4;
constexpr int kHelperBarsFlag = 8;
constexpr DWORD kGroundListBack = 0x4f000000;

// Where each set's tail image sits against the tail point.
constexpr POINT kTailOffsets[3] = {{-8, -2}, {-8, -2}, {-10, -2}};

// Milliseconds a talk stays up after its talk tick. The choice is made from the first byte of the
// first line, so an empty talk counts as a short one.
DWORD TalkLife(const char* lines) { return static_cast<BYTE>(lines[0]) == kLongTalk ? 10000 : 5000; }


ITexture* InterfaceImage(int number) { return GetFigureTexture(FigureKey(kFileInterface, number)); }

// x is the middle of the text and y is passed on unchanged. The width is measured first, so a text
// 60 pixels wide at x = 200 starts at 170.
void DrawCentredText(int x, int y, const char* text, DWORD colour) {
  if (g_pFontCache == nullptr) return;
  int width = 0, height = 0;
  g_pFontCache->GetTextSize(0, 12, text, &width, &height);
  g_pFontCache->DrawTextA(x - width / 2, y, text, colour, 1, 0, 0, 0);
}

// The offset of the styled bubble's box for a style.
POINT ExpressionOffset(int style) {
  // A style that is not listed gets no shift. The shift moves the box but not its tail, which
  // DrawExpression places from the unshifted point.
  switch (style) {
    case 151: return {7, 0};
    case 152:
    case 153: return {6, 12};
    case 154: return {6, 6};
    case 156: return {10, -6};
    case 157: return {8, -2};
    case 158: return {8, 2};
    case 160: return {8, 4};
    case 162: return {8, 0};
    case 163: return {9, 0};
    case 164: return {7, -5};
    default: return {0, 0};
  }
}

}  // namespace

// The frame and the bar are looked up separately: without its frame the bar is still drawn, and
// without the bar picture the frame stands alone.
void DrawHpBar(int x, int y, float fraction, int choice) {
  TRACE_SCOPE("DrawHpBar");
  if (g_pGraphic == nullptr) return;
  // A value above 100 % would draw the bar past its frame.
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (ITexture* frame = InterfaceImage(4326))
    g_pGraphic->DrawTex(x - frame->GetWidth() / 2, y - 16 - frame->GetHeight() / 2, frame, 0xFFFFFFFF);
  ITexture* bar = InterfaceImage(choice != 0 ? 4327 : 4328);
  if (bar == nullptr) return;
  // The bar is cut from its left end rather than squeezed: a picture 40 pixels wide at 0.5 shows
  // its first 20 pixels.
  const RECT source = {0, 0, static_cast<LONG>(bar->GetWidth() * fraction), bar->GetHeight()};
  // The cast rounds down, so 40 pixels at 0.02 come to 0 and just the frame is left.
  if (source.right <= 0) return;
  g_pGraphic->DrawTextureZoom(x - bar->GetWidth() / 2, y - 16 - bar->GetHeight() / 2, bar, 1.0f, 1.0f, 0xFFFFFFFF,
                              &source);
}

// Draws one picture as a box of any size by cutting it into nine parts: the corners keep their 16
// pixels and the parts between are stretched. Both pictures are checked before the first draw, so
// a result of 0 means nothing was drawn and DrawTalkEx can put up the plain bubble instead.
int DrawExpression(int x, int y, int columns, int rows, int style) {
  TRACE_SCOPE("DrawExpression");
  if (g_pGraphic == nullptr) return 0;
  // Box and tail are neighbours in the file: style 151 takes pictures 3302 and 3303.
  ITexture* box = GetPictureNow(kFileBadges, 3000 + 2 * style);
  ITexture* tail = GetPictureNow(kFileBadges, 3001 + 2 * style);
  if (box == nullptr || tail == nullptr) return 0;
  const POINT shift = ExpressionOffset(style);
  // Before the style's shift the box is centred on x and its lower edge lies on y, as it measures
  // 32 * columns by 16 * rows pixels.
  const int left = x - 16 * columns + shift.x, top = y - 16 * rows + shift.y;
  const int w = box->GetWidth(), h = box->GetHeight();
  // The max keeps the cuts in order for a picture under 32 pixels: a width of 20 gives 0, 16, 16,
  // 20, and the empty middle part is skipped in the loop.
  const int srcX[4] = {0, 16, std::max(16, w - 16), w};
  const int srcY[4] = {0, 16, std::max(16, h - 16), h};
  // Both counts should be at least 2, or the far corner would start before the near one ends. With
  // 2 rows the cuts are 0, 16, 16, 32, so the middle row has no height.
  const int dstX[4] = {0, 16, 32 * columns - 16, 32 * columns};
  const int dstY[4] = {0, 16, 16 * rows - 16, 16 * rows};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const RECT source = {srcX[i], srcY[j], srcX[i + 1], srcY[j + 1]};
      if (source.right <= source.left || source.bottom <= source.top) continue;
      // For a picture 48 pixels wide and 4 columns, the middle part stretches 16 pixels over 96, a
      // scale of 6, while the corners stay at 1.
      const float sx = static_cast<float>(dstX[i + 1] - dstX[i]) / static_cast<float>(source.right - source.left);
      const float sy = static_cast<float>(dstY[j + 1] - dstY[j]) / static_cast<float>(source.bottom - source.top);
      // The renderer puts the cut at the point plus the picture's origin, scaled.
      g_pGraphic->DrawTextureZoom(left + dstX[i] - static_cast<int>(box->GetOffsetX() * sx),
                                  top + dstY[j] - static_cast<int>(box->GetOffsetY() * sy), box, sx, sy, 0xFFFFFFFF,
                                  &source);
    }
  }
  // The tail comes after the box so that it lies over it. Its height is fixed at 98 pixels above
  // y, whatever the number of rows.
  g_pGraphic->DrawTex(x - tail->GetOffsetX(), y - 98, tail, 0xFFFFFFFF);
  return 1;
}

// Gives the tile's corner plus the caller's offset; half a tile as the offset gives its centre.
// The result holds for the view origin now in g_actorRange, so it should not be kept across
// frames.
void TileToScreen(int tileX, int tileY, int offsetX, int offsetY, int& outX, int& outY) {
  outX = (tileX - g_actorRange.col0) * CGameWnd::kTileWidth + g_actorRange.x + offsetX;
  outY = (tileY - g_actorRange.row0) * CGameWnd::kTileHeight + g_actorRange.y + offsetY;
}

void WorldToScreen(int worldX, int worldY, int& outX, int& outY) {
  outX = worldX - g_actorRange.col0 * CGameWnd::kTileWidth + g_actorRange.x;
  outY = worldY - g_actorRange.row0 * CGameWnd::kTileHeight + g_actorRange.y;
}

// The inverse of WorldToScreen, as long as g_actorRange has not changed between the two calls.
void ScreenToWorld(int screenX, int screenY, float& outX, float& outY) {
  outX = static_cast<float>(g_actorRange.col0 * CGameWnd::kTileWidth - g_actorRange.x + screenX);
  outY = static_cast<float>(g_actorRange.row0 * CGameWnd::kTileHeight - g_actorRange.y + screenY);
}

// Tells whether a bubble is due, with null standing for the own character. It is more than a
// query: for an NPC it also starts the next scripted line and sets the time of the one after, and
// for a hidden or stalled pet it expires the talk. An NPC for which it is not called therefore
// says nothing new.
bool CGameWnd::IsTalkShown(CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::IsTalkShown");
  // Ages are taken as unsigned differences, which stay right when the tick counter wraps to 0.
  const DWORD now = GetTickCount();
  if (node == nullptr) {
    const CCharacter& self = GetSelfCharacter();
    return now - self.m_dwTalkTick < TalkLife(self.m_talk);
  }
  switch (node->GetKind()) {
    case kNodeMonster:
      return now - node->m_dwTalkTick < TalkLife(node->m_talk) && node->m_action.kind != kActDeath;
    case kNodePet:
      if (node->HasState(kStatePetHidden) || node->HasState(kStatePetStall)) {
        // Sets the talk's age to exactly its life, which fails the "less than" test, so an old
        // talk does not reappear when the pet leaves this state.
        node->m_dwTalkTick = now - TalkLife(node->m_talk);
        return false;
      }
      break;
    case kNodeNpc:
      if (g_pClientData != nullptr) {
        // The due time is compared through the sign of a difference, so the test also survives a
        // wrap of the tick counter.
        NpcTalkEntry* talk = g_pClientData->m_npcTalkMgr.FindTalk(node->GetName().c_str());
        // A due time of 0 is unset: the NPC talks as soon as its start delay has passed. An empty
        // line is a pause: the NPC says nothing this time and goes on with the next line.
        if (talk != nullptr && now - node->m_dwArrivalTick >= static_cast<DWORD>(std::max(talk->start, 0)) &&
            (node->m_dwNpcTalkDue == 0 || static_cast<int>(now - node->m_dwNpcTalkDue) >= 0)) {
          const char* text = talk->GetText();
          if (text != nullptr) g_pClientData->m_talkMgr.AddHeadTalk(node->GetId(), text, talk->color, 0, 0);
          // The text and the interval are read before Advance moves the entry on, so both belong
          // to the same line.
          const DWORD next = talk->NextInterval();
          const bool longTalk = text != nullptr && static_cast<BYTE>(text[0]) == kLongTalk;
          // An interval of 0 falls back to 20 seconds after a long talk and 10 after others, twice
          // the time the bubble itself stays up.
          node->m_dwNpcTalkDue = now + (next != 0 ? next : longTalk ? 20000 : 10000);
          // A sum that wraps to exactly 0 would read as unset and make the NPC talk again at once,
          // so it is stored as 1.
          if (node->m_dwNpcTalkDue == 0) node->m_dwNpcTalkDue = 1;
          talk->Advance();
        }
      }
      // The NPC the player talks to keeps its bubble down while its talk window is up.
      if (TalkNpc() != 0 && static_cast<DWORD>(TalkNpc()) == node->GetId()) return false;
      break;
    default:
      break;
  }
  return now - node->m_dwTalkTick < TalkLife(node->m_talk);
}

// Builds the bubble from unscaled cells: corners once, edge and middle cells repeated as often as
// the size needs. A missing cell picture leaves a gap and the rest is still drawn.
void CGameWnd::DrawBubbleBox(int x, int y, int rows, int columns, int cellWidth, int cellHeight, int tails, DWORD light,
                             int tailX, int tailY) {
  TRACE_SCOPE("CGameWnd::DrawBubbleBox");
  if (g_pGraphic == nullptr) return;
  // Values outside 0-2 are held to the nearest set. Set 1, for example, starts at view texture 18.
  const int set = tails < 0 ? 0 : tails > 1 ? 2 : tails;
  ITexture* const* images = &m_textures[kBubbleSetFirst + set * kBubbleSetImages];
  // Maps a position to first, middle or last: a count of 4 gives 0, 1, 1, 2 and a count of 2 gives
  // 0, 2.
  const auto part = [](int i, int count) { return i == 0 ? 0 : i == count - 1 ? 2 : 1; };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      if (ITexture* cell = images[part(j, rows) * 3 + part(i, columns)])
        g_pGraphic->DrawTex(x + i * cellWidth, y + j * cellHeight, cell, light);
    }
  }
  // The tenth image of a set is its tail, after the nine cells.
  if (ITexture* tail = images[9]) g_pGraphic->DrawTex(tailX + kTailOffsets[set].x, tailY + kTailOffsets[set].y, tail, light);
}

// The first bytes choose the form: nothing, a picture, or lines of text in a box. A long talk
// whose second byte is below 161 goes on to the text box.
void CGameWnd::DrawTalkEx(int x, int y, const char* lines, DWORD colour, int width, int height, bool npc, int style,
                          int tails) {
  TRACE_SCOPE("CGameWnd::DrawTalkEx");
  const BYTE first = static_cast<BYTE>(lines[0]), second = static_cast<BYTE>(lines[1]);
  if (first == 0 || first == 0xF2) return;
  if (first == 0xF3 && second != 0) {
    // A second byte of 5 shows picture 1106.
    DrawTex5(-1, 0, x + 2, y - 64, FigureKey(kFileEmotes, second + 1101), 1.0f, 1.0f, 0xFFFFFFFF, nullptr);
    return;
  }
  if (first == kLongTalk && second >= 161) {
    // Second bytes below 210 sit 16 pixels lower: 200 shows picture 540 at y - 48, and 210 shows
    // picture 550 at y - 64.
    DrawTex5(-1, 0, x - 4, y - 64 + (second < 210 ? 16 : 0), FigureKey(kFileEmotes, second + 340), 1.0f, 1.0f,
             0xFFFFFFFF, nullptr);
    return;
  }
  // Rounds the text size to cells with room for the border: a text of 96 x 48 gets 4 columns and 4
  // rows. The minimum of 2 leaves a cell for each corner.
  const int columns = std::max(2, (width + 38) / 32);
  const int rows = std::max(2, (height + 16) / 16);
  // The box is centred on x + 32, which cancels the 32 that the callers take off the plate
  // position.
  const int left = x - 16 * columns + 32, top = y - 16 * rows - 16;
  if (!DrawExpression(x + 32, y - 16, columns, rows, style))
    DrawBubbleBox(left, top, rows, columns, 32, 16, tails, npc ? 0xc0c0ffc0 : 0xc0ffffff, x + 32, y - 16);
  // Shows at most three lines, stopping at the first empty one or where the text height ends.
  int count = 0;
  while (count < std::min(3, height / 16) && lines[count * CCharacter::kTalkLineBytes] != '\0') ++count;
  for (int i = 0; i < count; ++i) {
    const char* text = lines + i * CCharacter::kTalkLineBytes;
    // A line may fill its slot to the last byte without a terminator, so the length is bounded by
    // the slot.
    const std::string line(text, strnlen(text, CCharacter::kTalkLineBytes));
    // The lines are centred in the box's height: 2 lines in 4 rows start (64 - 32) / 2 = 16 pixels
    // below the top.
    DrawCentredText(left + 16 * columns, top + (16 * rows - 16 * count) / 2 + 16 * i, line.c_str(), colour);
  }
}

void CGameWnd::DrawStallSign(CSimpleCharacter* node) {
  const int x = node->m_nPlateX, y = node->m_nPlateY;
  // The last digit of the body number picks the sign: body 13 gives picture 2004.
  DrawTex5(-1, 0, x - 156, y - 138, FigureKey(kFileBadges, 2001 + node->m_record.looks.body % 10), 1.0f, 1.0f,
           0xd0ffffff, nullptr);
  const char* text = node->GetTalk(0);
  // A stall without text keeps its empty sign. With text, the scroll position moves on by one for
  // every five counted draw frames.
  if (text == nullptr || text[0] == '\0') return;
  // The text scrolls through the sign's 96 x 34 box and shows nowhere outside it.
  tk::DrawScrollText(x - kStallTextLeft, y - kStallTextTop, text, 0xff000000, kStallTextWidth, kStallTextHeight,
                     static_cast<int>(node->m_dwDrawFrames / 5), kStallTextGap, kStallTextSpacing, 0);
}

void CGameWnd::DrawCharacterLabels(CSimpleCharacter* node, bool bars) {
  const bool inHouse = g_HouseScene.IsInHouse();
  const int kind = node->GetKind();
  // Both the death action and the dead byte are tested; either one takes away the bar and the
  // plate held up by the keys.
  const bool alive = node->m_action.kind != kActDeath && node->m_record.deadByte == 0;
  // Alt and Ctrl together bring up the plates of the living, NPCs excepted. A monster with the
  // plate flag shows its plate without the keys, even when dead.
  const bool platesHeld = IsAltDown() && IsCtrlDown();
  if ((platesHeld && kind != kNodeNpc && alive) ||
      (kind == kNodeMonster && (node->m_record.flagWord & kSimpleFlagPlate) != 0))
    CCtrlTip::DrawCharPlate(node);
  // The sign and a pet's bubble cannot overlap, because IsTalkShown refuses a pet in the stall
  // state.
  if (!inHouse && kind == kNodePet && node->HasState(kStatePetStall)) DrawStallSign(node);
  // The bar value is a percentage, so 75 becomes a fraction of 0.75.
  if (bars && alive && (node->m_record.flagWord & kSimpleFlagNoHpBar) == 0 &&
      (kind == kNodePlayer || kind == kNodeMonster || kind == kNodeFurther))
    DrawHpBar(node->m_nPlateX, node->m_nPlateY, node->m_record.barValue * 0.01f, node->m_record.sideMark);
  // Inside a house IsTalkShown is not called, so NPC lines do not move on there, but NPC titles
  // are still drawn by the other branch.
  if (!inHouse && IsTalkShown(node)) {
    // A lifted figure has its bubble raised by 100 pixels more than its lift: a lift of 40 moves
    // it up by 140.
    const int lift = GetLift(node);
    DrawTalkEx(node->m_nPlateX - 32, node->m_nPlateY - (lift != 0 ? lift + 100 : 0), node->m_talk,
               node->m_dwTalkColour, node->m_nBubbleWidth, node->m_nBubbleHeight, kind == kNodeNpc,
               node->m_nBubbleStyle, node->m_nBubbleTails);
  } else if (kind == kNodeNpc) {
    CCtrlTip::DrawNPCInfo_Title(node->m_nPlateX, node->m_nPlateY, node);
  }
}

void CGameWnd::DrawGoodLabels(int col0, int row0, int x, int y) {
  CMapArray* registry = FindMapArray();
  if (registry == nullptr) return;
  const bool list = IsAltDown() && !IsCtrlDown();
  for (const auto& [id, good] : registry->GetGoods()) {
    // Items out of range are passed over before their phase is counted, so their sparkle stands
    // still until they are near again.
    if (std::abs(good->m_nTileX - m_nOwnX) > m_nOwnColumn || std::abs(good->m_nTileY - m_nOwnY) > m_nOwnRow) continue;
    const int left = x + (good->m_nTileX - col0) * kTileWidth;
    const int top = y + (good->m_nTileY - row0) * kTileHeight;
    const int phase = ++good->m_nPhase % kSparkleCycle;
    // With a frame factor of 2, phases 0-15 show images 0-7 for two draws each, and the other 59
    // of the 75 pass without a sparkle.
    if (phase < kSparkles * m_nFrameFactor) {
      if (ITexture* sparkle = m_textures[std::min(phase / m_nFrameFactor, kSparkles - 1)]) {
        g_pGraphic->SetDrawMode(4);
        g_pGraphic->DrawTex(left + 17, top, sparkle, 0xFFFFFFFF);
        // The mode is put back at once so that the labels drawn next are not affected.
        g_pGraphic->SetDrawMode(0);
      }
    }
    // A list is started from the head of a chain, so items linked together get one list rather
    // than one apiece.
    if (!list || good->m_pPrev != nullptr) continue;
    bool owned = false;
    // If the pointer is on an item of this chain on the same tile, the list is left out here.
    for (const CSimpleGoodNode* other = good; other != nullptr; other = other->m_pNext) {
      owned |= other->m_nTileX == good->m_nTileX && other->m_nTileY == good->m_nTileY && g_pControl != nullptr &&
               g_pControl->HoveredObjectId() == other->m_dwId;
    }
    if (!owned) DrawGroundList(*good, left + kTileWidth / 2, top + kTileHeight / 2);
  }
}

void CGameWnd::DrawGroundList(const CSimpleGoodNode& first, int centreX, int centreY) {
  TRACE_SCOPE("CGameWnd::DrawGroundList");
  if (m_pHoverTip == nullptr) return;
  CCtrlTip& tip = *m_pHoverTip;
  // Fills the shared tip for this item. A tip that is still not shown afterwards has nothing to
  // list.
  tip.DumpDropGood(first.m_dwId);
  if (tip.m_bShow == 0) return;
  tip.SetBack(kGroundListBack, nullptr, 1);
  tip.m_bFollowMouse = 0;
  // The position depends on the tip's width and height, so the move comes after the fill.
  tip.Move(centreX - tip.m_nWidth / 2 - m_nScreenX, centreY - tip.m_nHeight / 2 - m_nScreenY);
  tip.Draw();
  // Drawn where its tile is; the next tile's list takes the same tip.
  tip.SetShow(false);
}

// Later labels cover earlier ones: other characters first, then ground items, the own bubble and
// bar, and the plates at the end.
void CGameWnd::DrawLabels(int col0, int col1, int row0, int row1, int x, int y) {
  TRACE_SCOPE("CGameWnd::DrawLabels");
  (void)col1, (void)row1;
  // The routines called below, DrawGoodLabels among them, use g_pGraphic without testing it again
  // and rely on this check.
  if (g_pGraphic == nullptr || !g_pGraphic->IsDrawEnabled() || g_pGraphic->IsSkipDraw() || g_pGameData == nullptr ||
      g_pSelfData == nullptr)
    return;
  const CCharacter& self = GetSelfCharacter();
  // Bars need the option, the helper status and an arena state of the own character together; the
  // result serves the own bar as well as the others.
  const bool bars = g_pGameData->GetConfig().m_bShowHP != 0 && g_pSelfData->m_helper.IsStatusOn(kHelperBarsFlag) &&
                    CPKMgr::IsArenaState(self.m_record.pkState);
  if (CMapArray* registry = FindMapArray()) {
    for (const auto& [id, node] : registry->GetCharacters()) {
      // Distance is counted in tiles from the own position. NPCs beyond it do not reach
      // IsTalkShown, so their scripted talk waits.
      if (std::abs(node->m_nTileX - m_nOwnX) > m_nOwnColumn || std::abs(node->m_nTileY - m_nOwnY) > m_nOwnRow) continue;
      DrawCharacterLabels(node, bars);
    }
  }
  DrawGoodLabels(col0, row0, x, y);
  if (IsTalkShown(nullptr)) {
    const int lift = GetLift(nullptr);
    DrawTalkEx(self.m_nPlateX - 32, self.m_nPlateY - (lift != 0 ? lift + 100 : 0), self.m_talk, self.m_dwTalkColour,
               self.m_nBubbleWidth, self.m_nBubbleHeight, false, self.m_nBubbleStyle, self.m_nBubbleTails);
  }
  // The test for 0 guards the division, and the cast keeps it from being a whole-number one: 30 of
  // 120 gives 0.25, not 0.
  if (bars && !self.IsDead() && self.m_record.hpMax != 0)
    DrawHpBar(self.m_nPlateX, self.m_nPlateY, static_cast<float>(self.m_record.hp) / self.m_record.hpMax, 0);
  if (IsAltDown() && IsCtrlDown()) CCtrlTip::DrawOwnPlate();
  // The character under the pointer shows its plate with the world's labels, under the
  // head-up display and the windows.
  if (g_pControl != nullptr && g_pControl->GetCursorKind() > 0)
    CCtrlTip::DrawPlateOf(static_cast<DWORD>(g_pControl->GetCursorKind()));
}
