// Everything on the map that is not a player figure: monsters, pets and the further figure
// kind, NPCs, their highlight redraws, ground items, the animated cell effects and the
// after-images of running figures, with their mouse claims, cursor images and sounds.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlTip.h"
#include "items/WindowText.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr DWORD kStateIdleFace = 0x8000;
constexpr int kFileItems = 5;
constexpr int kFileEffects = 52;
constexpr int kCellPool = 1;
constexpr int kCursorGood = 7;
constexpr int kCursorNpc = 8;
constexpr int kCursorChest = 9;
// One alpha per group of seven after-images, from 66 down to 3, so the trail fades with distance.
constexpr BYTE kAfterImageAlpha[7] = {0x42, 0x35, 0x28, 0x21, 0x14, 0x07, 0x03};
// Pixel offset from one after-image to the next, indexed by direction 0-7; DrawFadeShadow widens
// the x part for even directions.
constexpr POINT kAfterImageStep[8] = {{0, 8}, {-12, 12}, {-8, 0}, {-12, -12}, {0, -8}, {12, -12}, {8, 0}, {12, 12}};

// Puts the draw mode back to 0, not to its earlier value, so it must be called while mode 0 is in
// force.
void DrawAdditive(int file, int number, int x, int y, DWORD light) {
  g_pGraphic->SetDrawMode(4);
  DrawFigureImage(file, number, x, y, light);
  g_pGraphic->SetDrawMode(0);
}

// Number 0 in a cell means no image. Callers must expect null and leave that part undrawn.
ITexture* CellTexture(int number) {
  return g_pTexManage != nullptr && number > 0 && number <= 0xFFFF
             ? g_pTexManage->GetTex(kCellPool, kFileEffects, number, kDrawPriority, 2)
             : nullptr;
}

// The direction a figure is drawn in: the step's while it walks or runs, else its own.
int FigureDirection(const CSimpleCharacter& node) {
  const SActionState& a = node.m_action;
  const int d = a.kind == kActWalk || a.kind == kActRun ? a.startDir : node.m_record.direction;
  // A direction outside 0-7 falls back to 4, so later code can use it as an index.
  return d >= 0 && d <= 7 ? d : 4;
}

// The parameters monsters and NPCs share.
void FillParams(FigureDrawParams& p, CSimpleCharacter& node, DWORD light) {
  p = FigureDrawParams{};
  p.drawMode = kDrawFull;
  p.looks = &node.m_record.looks;
  p.area = &node.m_drawArea;
  p.light = light;
  p.direction = FigureDirection(node);
  p.frame = node.m_action.progress;
  p.kind = p.kindCopy = node.m_action.kind;
  p.id = node.m_record.id;
  p.state = node.m_record.state;
  // Counts draws of this node; DrawPetMarks uses it to pick the effect's frame.
  ++node.m_dwDrawFrames;
}

// Swings left and right with a shrinking reach: with base 6, progress 1 gives +10 pixels, 2 gives
// -8, 3 gives +6, and 6 gives 0.
int HurtShake(const SActionState& a) {
  return a.kind == kActHurt ? (a.progress % 2 ? 1 : -1) * 2 * (a.base - a.progress) : 0;
}

// The death action alone already counts as dead, whatever deadByte says.
bool IsLiveMonster(const CSimpleCharacter& node) {
  return node.m_action.kind != kActDeath && node.m_record.deadByte == 0;
}

// The pet expert points the way to the magic house while the guide pet leads on the first map.
bool IsEvolutionHintShown(const CSimpleCharacter& npc) {
  if (g_pSelfData == nullptr || (GetSelfCharacter().m_record.statusMask2 & kFlagMagicHouse) != 0) return false;
  return IsGuidePetOnGuideMap() && npc.GetName() == "可可尔多";
}

}  // namespace

// Decides which figure owns the mouse. A higher priority wins; at equal priority the later figure
// takes over unless it is 32 or more pixels taller, so against a holder of height 100 a figure of
// 131 wins and one of 132 does not. Cursor 0 leaves the current shape alone.
void CGameWnd::ClaimFigure(CSimpleCharacter* node, BYTE priority, int height, int cursor) {
  if (priority < m_byHoverPriority || (priority == m_byHoverPriority && height >= m_nHoverHeight + 32)) return;
  if (g_pControl != nullptr) g_pControl->SetCursorKind(static_cast<int>(node->GetId()), nullptr);
  m_byHoverPriority = priority;
  m_nHoverHeight = height;
  if (cursor != 0) g_nCursorShape = cursor;
}

// Draws one monster or pet from back to front, then settles the mouse claim and sounds. Changes of
// pose go into the shared parameters, not into the node's record.
void CGameWnd::DrawMonster(int x, int y, CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DrawMonster");
  if (g_pGraphic == nullptr || node == nullptr) return;
  FigureDrawParams& p = m_params;
  FillParams(p, *node, m_dwSceneLight);
  SActionState& a = node->m_action;
  p.scale = node->GetScale();
  if (a.kind == kActIdle && node->HasState(kStateIdleFace)) p.kind = p.kindCopy = kActFace;
  // Shifting x itself makes the glow, plate, marks and chest bar shake along with the figure.
  x += HurtShake(a);
  CMagicStage* stage = node->GetMagicCase();
  // The stage sees the parameters before the fixed poses below, so for those bodies the fixed pose
  // has the last word.
  if (stage != nullptr) {
    stage->PreDraw(p);
    stage->AdjustDraw(p);
  }
  const int code = node->m_record.looks.body;
  // The after-images go first so that the figure covers them.
  if (code == 180 && a.kind == kActAttack) DrawFadeShadow(x, y, p, 254);
  if (code == 183 || code == 221 || code == 224) p.direction = 0;
  // These eight bodies each stand for one direction: body 209 is drawn in direction 3.
  if (code >= 206 && code <= 213) p.direction = code - 206;
  if (code == 214) p.frame = p.direction = 0;
  if (code == 271) {
    p.kind = p.kindCopy = kActIdle;
    p.direction = 0;
  }
  // The glow lies under the figure, which then goes without its shadow. Value 3 picks image 8713;
  // dead figures get none.
  const BYTE glow = node->m_record.glowImage;
  if (glow != 0 && IsLiveMonster(*node) && p.marks >= 0) {
    DrawAdditive(kFileMarks, glow + 8710, x - 96, y - 132, m_dwSceneLight);
    p.drawMode |= kDrawNoShadow;
  }
  DrawTexShow(node->GetTexBack());
  // The height is read only after DrawLooks, since FillParams has reset it. If nothing is drawn,
  // the plate position stays that of the last successful draw.
  if (DrawLooks(x - 96, y - 132, &p)) {
    if (stage != nullptr) stage->PostDraw(p, x - 96, y - 132);
    DrawTexShow(node->GetTexFront());
    node->m_nPlateX = x + 32;
    node->m_nPlateY = y - p.height + 16;
    node->m_nFigureHeight = m_nFigureHeight = p.height;
  }
  DrawChestProgress(x, y, node);
  const bool alive = IsLiveMonster(*node);
  const bool stall = node->GetKind() == kNodePet && node->HasState(kStatePetStall);
  // A mouse value of 2 is the stronger hit and counts at any height; a weaker one needs a living
  // figure under 120 pixels.
  if (IsMouseOverView() && p.mouse != 0 && (p.mouse == 2 || (alive && p.height < 120))) {
    // All kinds share one scale. Strong hits: living monster or stall pet 16, ground item 15, NPC
    // 14, other living pet 13, dead figure 12. Weak hits rank ten lower, so a strong hit on a
    // corpse still beats a weak one on a living monster.
    BYTE priority = !alive ? 2 : node->GetKind() == kNodeMonster ? 6 : 3;
    if (p.mouse == 2) priority = !alive ? 12 : (node->GetKind() == kNodeMonster || stall) ? 16 : 13;
    int cursor = 0;
    if (IsChestLooks(code)) cursor = kCursorChest;
    else if (stall) cursor = kCursorGood;
    else if (alive && code > 102) cursor = kCursorMonster;
    ClaimFigure(node, priority, p.height, cursor);
  }
  // Comes after the claim because a stall pet's bubble may claim the mouse as well, and it needs
  // the plate position set above.
  if (node->GetKind() == kNodePet) DrawPetMarks(x, y, node, p);
  PlayMonsterSounds(node);
}

// Draws only over the chest named in the mark, and only while its seconds are above zero, which
// also keeps the division below from dividing by zero.
void CGameWnd::DrawChestProgress(int x, int y, CSimpleCharacter* node) {
  if (!m_chestMark.active || m_chestMark.seconds <= 0 || node->GetId() != m_chestMark.chestId ||
      !IsChestLooks(node->m_record.looks.body))
    return;
  DrawFigureImage(kFileBadges, 111, x - 31, y + 58, m_dwSceneLight);
  // The unsigned difference stays right when the tick count wraps. For a 5 second mark, 2000 ms
  // give 0.4, and the fill stops at 1.
  const float elapsed = static_cast<float>(GetTickCount() - m_chestMark.startTick);
  const float done = std::min(1.0f, elapsed / (static_cast<float>(m_chestMark.seconds) * 1000.0f));
  CGameWnd::DrawTex5(-1, 0, x - 31, y + 58, FigureKey(kFileBadges, 112), done, 1.0f, m_dwSceneLight, nullptr);
  if (g_pFontCache != nullptr) g_pFontCache->DrawTextA(x - 1, y + 43, "开启宝箱中", 0xffffff00, 1, 0, 0, 0);
}

// Zero or negative seconds switch the mark off. Each call starts the time afresh.
void CGameWnd::SetChestMark(int seconds, DWORD chestId) {
  const int clamped = std::clamp(seconds, 0, 999);
  m_chestMark = ChestMark{clamped > 0, clamped, chestId, GetTickCount()};
}

void CGameWnd::DrawPetMarks(int x, int y, CSimpleCharacter* node, const FigureDrawParams& p) {
  const SimpleCharacterRecord& r = node->m_record;
  if (node->HasState(kStatePetStall)) {
    const int code = r.looks.body;
    const int sx = node->m_nPlateX - 128;
    // Bodies 52 and 53 get their bubble 70 and 50 pixels higher than the rest.
    const int sy = node->m_nPlateY - 128 - (code == 52 ? 70 : code == 53 ? 50 : 0);
    const DWORD key = FigureKey(kFileBadges, 4001 + node->m_nBubbleStyle);
    DrawTex5(-1, 0, sx, sy, key, 1.0f, 1.0f, m_dwSceneLight, nullptr);
    // The bubble counts as part of the pet: pointing at it claims the same node, with the top
    // priority of a stall.
    if (IsMouseOverView() && FigureHitTest(GetFigureTexture(key), 0, 1.0f, sx, sy) != 0)
      ClaimFigure(node, 16, p.height, kCursorGood);
    const char* text = node->GetTalk(0);
    if (g_pFontCache != nullptr && text != nullptr && text[0] != '\0') {
      int width = 0, height = 0;
      g_pFontCache->GetTextSize(0, 12, text, &width, &height);
      // Half the measured width is taken off to centre the text: 60 pixels wide starts 30 left of
      // the plate position.
      g_pFontCache->DrawTextA(node->m_nPlateX - width / 2, node->m_nPlateY - 28, text, 0xff000000, 1, 0, 0, 0);
    }
  } else if (node->HasState(0x200000)) {
    DrawFigureImage(kFileBadges, 2, x + 16, y - p.height, m_dwSceneLight);
  } else if (node->HasState(0x100000)) {
    DrawFigureImage(kFileBadges, 1, x + 16, y - p.height, m_dwSceneLight);
  }
  if (r.looks.body == 9 && node->HasState(0x400000)) {
    const SActionState& a = node->m_action;
    // The two states outrank movement, so a walking pet with 0x10000 shows 3530, not 3533.
    int effect = 3531;
    if (node->HasState(0x10000)) effect = 3530;
    else if (node->HasState(0x20000)) effect = 3532;
    else if (a.kind == kActWalk || a.kind == kActRun) effect = 3533;
    // These effects are drawn a fifth larger than the pet itself.
    const float scale = 1.2f * (p.scale < 0.1f ? 1.0f : p.scale);
    DrawEffectFrame(effect, x, y, node->m_dwDrawFrames, scale);
  }
}

// Each body owns a block of seven sound ids, and the action picks one in it: body 10 being hurt
// plays 7 * 10 + 2 = 72. Other actions are silent.
void CGameWnd::PlayMonsterSounds(CSimpleCharacter* node) {
  SActionState& a = node->m_action;
  int offset = 0;
  switch (a.kind) {
    case kActWalk: offset = 5; break;
    case kActRun: offset = 4; break;
    case kActAttack: offset = 1; break;
    case kActHurt: offset = 2; break;
    case kActDeath: offset = 3; break;
    case kActPet18: offset = 6; break;
    default: return;
  }
  // This runs on every draw, so the frame test is what ties the sound to one point of the action.
  if (!a.ReachesSoundFrame(1)) return;
  const int kind = node->GetKind() == kNodePet ? 4 : 3;
  const auto play = [&](int soundKind, int id) {
    PlaySoundAtTile(soundKind, id, node->m_nTileX, node->m_nTileY, false);
  };
  play(kind, 7 * node->m_record.looks.body + offset);
  // Being hurt adds a second sound that is the same for all bodies.
  if (a.kind == kActHurt) play(10, 64);
}

void CGameWnd::DrawNpc(int x, int y, CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DrawNpc");
  if (g_pGraphic == nullptr || node == nullptr) return;
  // A positive value counts down by one per call and suppresses the NPC meanwhile, mouse claim and
  // title included: 3 skips three draws.
  if (node->m_nFramePeriod > 0) {
    --node->m_nFramePeriod;
    return;
  }
  const SActionState& a = node->m_action;
  if (node->m_nFigureHidden != 0 || (a.kind != kActIdle && a.kind != kActWalk)) return;
  FigureDrawParams& p = m_params;
  FillParams(p, *node, m_dwSceneLight);
  // Plays the idle images forwards and then backwards: frames 6 to 11 show images 5 to 0.
  if (a.kind == kActIdle && p.frame > 5) p.frame = 11 - p.frame;
  const int code = node->m_record.looks.body;
  int ox = x - 96, oy = y - 132;
  switch (code) {
    case 20:
    case 28:
      p.direction = 4;
      break;
    case 47:
      p.kind = p.kindCopy = kActIdle;
      p.direction = 0;
      break;
    case 75:
      p.direction = 0;
      break;
    // Body 55 is drawn 32 pixels further right and 256 higher than the others. DrawNpcAlpha
    // repeats this shift, so the two must change together.
    case 55:
      ox = x - 64;
      oy = y - 388;
      [[fallthrough]];
    case 50:
    case 63:
    case 64:
    case 81:
    case 83:
      p.kind = p.kindCopy = kActIdle;
      p.frame = p.direction = 0;
      break;
    case 72:
    case 73:
      p.kind = p.kindCopy = kActIdle;
      p.frame = 0;
      // Only two directions are used here, chosen by odd or even: 5 becomes 1 and 6 becomes 0.
      p.direction &= 1;
      break;
    case 101:
    case 102:
      // The action kind is kept here, unlike in the cases above.
      p.frame = p.direction = 0;
      break;
    default:
      break;
  }
  if (DrawLooks(ox, oy, &p)) {
    node->m_nPlateX = x + 32;
    node->m_nPlateY = y - p.height + 16;
    node->m_nFigureHeight = m_nFigureHeight = p.height;
    if (IsEvolutionHintShown(*node)) DrawHintBubble(x + 32, y - p.height, "点此进化宠物。", false);
    const BYTE badge = node->m_record.plateBadge;
    if (badge != 0) DrawFigureImage(kFileBadges, badge + 112, x + 16, y - p.height - 55, m_dwSceneLight);
  }
  const bool alive = IsLiveMonster(*node);
  // NPCs of 120 pixels or more get only priority 4 even on a strong hit, so they yield to smaller
  // things near them. A weak hit needs a living NPC under 200 pixels.
  if (IsMouseOverView() && p.mouse != 0 && (p.mouse == 2 || (alive && p.height < 200)))
    ClaimFigure(node, p.mouse == 2 && p.height < 120 ? 14 : 4, p.height, alive ? kCursorNpc : 0);
  if (code == 50) DrawAdditive(kFileNpcs, 15002, x - 96, y - 132, m_dwSceneLight);
  // Boards and cottages keep their name plate while a bubble shows over them.
  if (IsBoardLooks(code) || IsCottageWeapon(node->m_record.looks.weapon))
    CCtrlTip::DrawNPCInfo_Title(node->m_nPlateX, node->m_nPlateY, node);
}

// Uses the same shake and origin as DrawMonster so that the highlight covers the figure exactly.
// It leaves plates, claims and sounds alone.
void CGameWnd::DrawMonsterAlpha(int x, int y, CSimpleCharacter* node, DWORD light) {
  TRACE_SCOPE("CGameWnd::DrawMonsterAlpha");
  if (node == nullptr) return;
  DrawLooksAlpha(x + HurtShake(node->m_action) - 96, y - 132, &node->m_record.looks, &node->m_drawArea, light);
}

void CGameWnd::DrawNpcAlpha(int x, int y, CSimpleCharacter* node, DWORD light) {
  TRACE_SCOPE("CGameWnd::DrawNpcAlpha");
  if (node == nullptr) return;
  const bool raised = node->m_record.looks.body == 55;
  DrawLooksAlpha(x - 96 + (raised ? 32 : 0), y - 132 - (raised ? 256 : 0), &node->m_record.looks, &node->m_drawArea,
                 light);
}

void CGameWnd::DrawGood(int x, int y, CSimpleGoodNode* good) {
  TRACE_SCOPE("CGameWnd::DrawGood");
  if (g_pGraphic == nullptr || good == nullptr) return;
  const int picture = static_cast<int>(good->m_dwKind & 0xFFFF);
  ITexture* texture = GetFigureTexture(FigureKey(kFileItems, picture));
  // Only the head of a chain draws the marker and uses up the flag, so a pile gets one marker. It
  // comes before the texture check and therefore shows even if the item's own picture is absent.
  const bool first = good->m_pPrev == nullptr;
  if (first && m_bGoodHover) {
    m_bGoodHover = false;
    if (ITexture* marker = GetFigureTexture(FigureKey(kFileInterface, 3205))) {
      const int raise = picture == 2121 ? 4 : 0;
      // At zoom 0.6 half the width is 0.3 of it: a marker 100 wide starts 30 pixels left of the
      // tile's centre.
      g_pGraphic->DrawTextureZoom(static_cast<int>(x + 32 - 0.3f * marker->GetWidth()),
                                  static_cast<int>(y + 16 - 0.3f * marker->GetHeight()) - raise, marker, 0.6f, 0.6f,
                                  (m_dwSceneLight & 0x00FFFFFF) | 0xa0000000, nullptr);
    }
  }
  if (texture == nullptr) return;
  const SActionState& motion = good->m_action;
  int lift = 0;
  if (motion.frameCount > 0 && motion.frame < motion.frameCount) {
    // The item bounces ever lower. 0.3925 is about an eighth of pi, so the lift peaks every 8
    // frames: with 20 frames and a frame factor of 1, frame 0 lifts 39 pixels, frame 4 none and
    // frame 8 lifts 23. The cap of 32 limits long motions.
    const double swing = std::sin((motion.frame + 4) * 0.3925) * std::min(motion.frameCount - motion.frame, 32);
    lift = static_cast<int>(std::fabs(swing) * 2 / m_nFrameFactor);
  }
  const int dx = static_cast<int>(x + 32 - 0.3f * texture->GetWidth());
  const int dy = static_cast<int>(y + 16 - 0.3f * texture->GetHeight()) - lift;
  g_pGraphic->DrawTextureZoom(dx, dy, texture, 0.6f, 0.6f, m_dwSceneLight, nullptr);
  const int mx = GetMouseX(), my = GetMouseY();
  // A cheap box test that spares distant items the pixel test.
  if (!IsMouseOverView() || std::abs(mx - x) > 64 || std::abs(my - y) > 32) return;
  // Dividing by the zoom turns screen pixels into texture pixels: 30 right of the edge is column
  // 50.
  const int hit = texture->IsPointInTex(static_cast<int>((mx - dx) / 0.6f), static_cast<int>((my - dy) / 0.6f));
  if (hit == 0) return;
  const BYTE priority = hit == 2 ? 15 : 5;
  const int height = texture->GetHeight();
  // Stricter than ClaimFigure: at equal priority only a lower picture takes over, so of two equal
  // items the first drawn keeps the mouse.
  if (priority < m_byHoverPriority || (priority == m_byHoverPriority && height >= m_nHoverHeight)) return;
  if (g_pControl != nullptr) g_pControl->SetCursorKind(static_cast<int>(good->m_dwId), nullptr);
  m_byHoverPriority = priority;
  m_nHoverHeight = height;
  m_claimedGood = {x, y};
  g_nCursorShape = kCursorGood;
}

void CGameWnd::DrawEffect(int x, int y, const MapCell& cell) {
  TRACE_SCOPE("CGameWnd::DrawEffect");
  if (g_pGraphic == nullptr) return;
  const DWORD word = cell.dwObject;
  // The low byte names the mask and the next one the colour image: 0x01000203 gives images 259 and
  // 514. If either is absent, the base is drawn plain.
  if ((word >> 24) == 1) {
    ITexture* base = CellTexture(cell.wGroundTile);
    if (base == nullptr) return;
    const int maskByte = static_cast<int>(word & 0xFF), colourByte = static_cast<int>((word >> 8) & 0xFF);
    ITexture* mask = maskByte != 0 ? CellTexture(maskByte + 256) : nullptr;
    ITexture* colour = colourByte != 0 ? CellTexture(colourByte + 512) : nullptr;
    if (mask != nullptr && colour != nullptr) g_pGraphic->DrawTexture(x, y, base, colour, mask, m_dwSceneLight);
    else g_pGraphic->DrawTex(x, y, base, m_dwSceneLight);
  } else if ((word >> 24) == 2) {
    // Bits 20-23 choose the image and offset, bits 16-19 the colour: 0x02350000 takes image 804,
    // the place of spot 3 and the colour of spot 5.
    const int spot = static_cast<int>((word >> 20) & 15);
    ITexture* light = CellTexture(801 + spot);
    if (light == nullptr) return;
    const LightSpot& place = m_lightSpots[spot];
    const DWORD colour = m_lightSpots[(word >> 16) & 15].colour;
    g_pGraphic->DrawLight(x + 32 + place.x - light->GetWidth() / 2, y + 16 + place.y - light->GetHeight() / 2, light,
                          colour, 250, 250);
  }
}

void CGameWnd::DrawFadeShadow(int x, int y, FigureDrawParams& params, int key) {
  TRACE_SCOPE("CGameWnd::DrawFadeShadow");
  const LastShadowRow* row = g_pClientData != nullptr ? g_pClientData->m_lastShadowTable.Find(key) : nullptr;
  if (row == nullptr || row->count <= 0) return;
  DWORD colours[49];
  for (int level = 0; level < 7; ++level) {
    // The alpha is added on top, which relies on the row's colours having a zero top byte. Entry 8
    // is colour 1 at the second alpha, 0x35.
    for (int c = 0; c < 7; ++c) colours[level * 7 + c] = row->colours[c] + (static_cast<DWORD>(kAfterImageAlpha[level]) << 24);
  }
  const int d = params.direction >= 0 && params.direction <= 7 ? params.direction : 4;
  const POINT step = kAfterImageStep[d];
  // A cycle of 0 (or less) has no counter to run: the counter stays 0 instead of dividing.
  int counter = row->cycle > 0 ? (params.afterImage / 10) % row->cycle : 0;
  if (counter > row->cycle || counter > 6) counter = 0;
  params.afterImage = counter;
  // Light and draw mode are saved because the caller draws the figure itself with the same
  // parameters afterwards.
  const DWORD light = params.light;
  const int drawMode = params.drawMode;
  params.drawMode |= kDrawNoShadow;
  // Even directions have the x step tripled: direction 2 moves 24 pixels per image, direction 7
  // keeps its 12 by 12.
  const int across = d % 2 == 0 ? 3 : 1;
  // Goes from the farthest image to the nearest, so the stronger ones end on top. The limit of 49
  // is the size of the colour array.
  for (int i = std::min(row->count, 49); i >= 1; --i) {
    params.light = ModulateColour(colours[i - 1], light);
    DrawLooks(x - 96 + i * step.x * across, y - 132 + i * step.y, &params);
  }
  params.light = light;
  params.drawMode = drawMode;
}

void CGameWnd::InitLightColors() {
  TRACE_SCOPE("CGameWnd::InitLightColors");
  static constexpr DWORD kColours[kLightSpots] = {0xFFC0C0FC, 0xFFBC9AFA, 0xFFBA90C8, 0xFFC890BB, 0xFFA77A93, 0xFFC48990,
                                                  0xFFE4B3A4, 0xFFE4CEA4, 0xFFE4DDA4, 0xFFB7B180, 0xFFB3CF84, 0xFFA5CE93,
                                                  0xFF7DAE94, 0xFF99D3D4, 0xFFA1C1D8, 0xFFFFFFFF};
  // Every spot starts without an offset. The sixteen colours cover the 4-bit indices that
  // DrawEffect takes from a cell.
  for (int i = 0; i < kLightSpots; ++i) m_lightSpots[i] = {0, 0, kColours[i]};
}
