// Player figures on the map: the own character and every other player, with their mounts,
// marks, effects, name label, mouse claim and footstep sounds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Audio.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseMiscMgr.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "restaurant/RestaurantData.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/NameLabel.h"
#include "world/SimpleCharacter.h"

namespace {

// State bit tested in DrawHumanMarks: while it is set, the party mark is drawn a second time
// during the first 400 ms of every second.
constexpr DWORD kStateBlinkParty = 0x100000;
// Milliseconds the voice bars outlive the last voice tick; after that DrawHumanMarks zeroes the
// counter.
constexpr DWORD kVoiceLife = 1999;

// What the drawing reads of either character kind.
struct HumanView {
  // Null stands for the own character, here and in the drawing methods that take a node.
  CSimpleCharacter* node = nullptr;
  DWORD id = 0;
  DWORD state = 0;
  int recordDirection = 0;
  int sex = 0;
  int classId = 0;
  const LooksRecord* looks = nullptr;
  SActionState* action = nullptr;
  FigureDrawArea* area = nullptr;
  // Pointer members lead back into the character, so counters and plate positions written through
  // the view persist; the plain values are copies and go stale once the record changes.
  DWORD* drawFrames = nullptr;
  int figureHidden = 0;
  int afterImageKey = 0;
  int32_t* afterImage = nullptr;
  tex_show_t* front = nullptr;
  tex_show_t* back = nullptr;
  CMagicStage* stage = nullptr;
  int32_t* plateX = nullptr;
  int32_t* plateY = nullptr;
  int32_t* figureHeight = nullptr;
  BYTE party = 0;
  // Drawn as a decimal number over the head; 0 and 0xFFFFFFFF both mean there is none.
  DWORD figureValue = 0;
  int32_t* voice = nullptr;
  DWORD voiceTick = 0;
  DWORD auraFlags = 0;
  BYTE badge = 0;
  BYTE badge2 = 0;
  // The two character kinds lay these bits out differently: others bring flagWord, the own
  // character statusMask2, so a reader has to pick its masks by node.
  DWORD flags = 0;
  BYTE text10 = 0;
  BYTE text11 = 0;
  int tileX = 0;
  int tileY = 0;
};

// Null selects the own character. The view points into the character it was built from, so it must
// not be kept beyond that character's life.
HumanView ViewOf(CSimpleCharacter* node) {
  HumanView v;
  if (node != nullptr) {
    SimpleCharacterRecord& r = node->m_record;
    v.node = node;
    v.id = r.id;
    v.state = r.state;
    v.recordDirection = r.direction;
    v.sex = r.sex;
    v.classId = r.classId;
    v.looks = &r.looks;
    v.action = &node->m_action;
    v.area = &node->m_drawArea;
    v.drawFrames = &node->m_dwDrawFrames;
    v.figureHidden = node->m_nFigureHidden;
    v.afterImageKey = r.afterImageKey;
    v.afterImage = &node->m_nAfterImage;
    v.front = node->GetTexFront();
    v.back = node->GetTexBack();
    v.stage = node->GetMagicCase();
    v.plateX = &node->m_nPlateX;
    v.plateY = &node->m_nPlateY;
    v.figureHeight = &node->m_nFigureHeight;
    v.party = r.partyByte;
    v.figureValue = r.figureValue;
    v.voice = &node->m_nVoiceTalking;
    v.voiceTick = node->m_dwVoiceTick;
    v.auraFlags = r.auraFlagsOrSource;
    v.badge = r.badge;
    v.badge2 = r.badge2;
    v.flags = r.flagWord;
    v.text10 = r.texts.text10;
    v.text11 = r.texts.text11;
    v.tileX = node->m_nTileX;
    v.tileY = node->m_nTileY;
    return v;
  }
  CCharacter& self = GetSelfCharacter();
  CharacterRecord& r = self.m_record;
  v.id = r.id;
  v.state = r.state;
  v.recordDirection = r.direction;
  v.sex = r.sex;
  v.classId = r.classId;
  v.looks = &r.looks;
  v.action = &self.m_action;
  v.area = &self.m_drawArea;
  v.drawFrames = &self.m_dwDrawFrames;
  v.figureHidden = self.m_nFigureHidden;
  v.afterImageKey = r.afterImageKey;
  v.afterImage = &self.m_nAfterImage;
  v.front = self.GetTexFront();
  v.back = self.GetTexBack();
  v.stage = self.GetStage();
  v.plateX = &self.m_nPlateX;
  v.plateY = &self.m_nPlateY;
  v.figureHeight = &self.m_nFigureHeight;
  v.party = r.partyByte;
  v.figureValue = r.figureValue;
  v.voice = &self.m_nVoiceTalking;
  v.voiceTick = self.m_dwVoiceTick;
  v.auraFlags = r.auraFlags;
  v.badge = r.badge;
  v.badge2 = r.badge2;
  v.flags = r.statusMask2;
  v.text10 = r.texts.text10;
  v.text11 = r.texts.text11;
  v.tileX = self.GetTileX();
  v.tileY = self.GetTileY();
  return v;
}

// The current animation frame of the character of an id (the own character included).
int PartnerFrame(DWORD partnerId, const SActionState& own, DWORD* partnerState) {
  const CCharacter& self = GetSelfCharacter();
  if (partnerId == self.m_record.id) {
    if (partnerState) *partnerState = self.m_record.state;
    return self.m_action.progress;
  }
  CMapArray* registry = FindMapArray();
  const CSimpleCharacter* partner = registry ? registry->GetCharacter(partnerId) : nullptr;
  // An unknown partner leaves the figure on its own frame and partnerState untouched, so the
  // caller has to initialise it.
  if (partner == nullptr) return own.progress;
  if (partnerState) *partnerState = partner->m_record.state;
  return partner->m_action.progress;
}

// An effect over a figure, its picture chosen by the figure's draw counter: one pass of the
// effect's pictures lasts its duration in frames (twice as many at the doubled frame rate).
void DrawFigureEffect(int effect, int x, int y, DWORD drawFrames) {
  const EffectRecord* record = GetMagicShowControl().GetEffectEntry(effect);
  // A record without frames would make the modulo below divide by zero.
  if (record == nullptr || record->frames == 0) return;
  // The lower bound of 1 keeps the division valid for a zero duration.
  const double pass = std::max(1, record->duration * EffectFactor());
  // With 8 pictures, duration 16 and factor 1, counter 6 gives picture 3. Counter 15 gives 7.5,
  // which rounds to 8 and wraps to picture 0, so the modulo is needed even within the first pass.
  const auto picture = static_cast<DWORD>(std::llround(static_cast<double>(drawFrames) * record->frames / pass));
  DrawEffectFrame(effect, x, y, picture % record->frames, 1.0f);
}

// The title aura's effect of text bytes 11 and 10, or 0.
int TitleAuraEffect(BYTE text11, BYTE text10) {
  // Both bytes must carry the same title. The range 114 to 119 maps onto consecutive effects, so
  // 116 gives 3985.
  if (text11 != text10) return 0;
  if (text11 >= 114 && text11 <= 119) return 3983 + (text11 - 114);
  if (text11 == 166) return 4019;
  if (text11 == 167) return 4020;
  return 0;
}

// The costume aura rows {costume, weapon, text}.
int CostumeAura(const LooksRecord& looks, BYTE text11, BYTE text10) {
  struct AuraRow {
    int costume;
    int weapon;
    int text;
  };
  // A row matches when costume and weapon fit and both text bytes equal its text: costume 105 with
  // weapon 35 needs 46 twice. Every row leads to the same effect.
  static constexpr AuraRow kRows[] = {{105, 35, 46}, {106, 35, 47}, {107, 54, 46}, {108, 54, 47}};
  for (const AuraRow& row : kRows) {
    if (looks.costume == row.costume && looks.weapon == row.weapon && text11 == row.text && text10 == row.text)
      return 3734;
  }
  return 0;
}

// True for a full set of back, costume and weapon, such as 93, 113 and 85, and then only if bit 2
// of the colour is set. DrawHuman gives such a set its own running shadow.
bool IsFadeSet(const LooksRecord& looks) {
  const int k = looks.back, f = looks.costume, w = looks.weapon;
  const bool set93 = k == 93 && ((f == 113 && w == 85) || (f == 119 && w == 86));
  const bool set96 = k == 96 && ((f == 114 && w == 85) || (f == 120 && w == 86));
  return (set93 || set96) && (looks.colour & 2);
}

}  // namespace

// Turns record flags into figure marks. The own character's bits lie four places higher than those
// of other players (0x2000 against 0x20000), hence the two branches. Only the own character
// touches the path guide.
void CGameWnd::DealTieRen(CSimpleCharacter* node, FigureDrawParams& params) {
  TRACE_SCOPE("CGameWnd::DealTieRen");
  if (node != nullptr) {
    const WORD flags = node->m_record.flagWord;
    if (flags & 0x2000) params.marks |= kMarkCostumeA;
    if (flags & 0x4000) params.marks |= kMarkCostumeB;
    if (flags & 0x8000) params.marks |= kMarkCostumeC;
    if (flags & 0x1000) params.marks |= kMarkOverlay;
    return;
  }
  const DWORD flags = GetSelfCharacter().m_record.statusMask2;
  // Later tests overwrite earlier ones, so the highest flag decides the target: with A and C both
  // set it is 3. Without any of the three, 0 is handed over on every draw.
  int target = 0;
  if (flags & 0x20000) params.marks |= kMarkCostumeA, target = 1;
  if (flags & 0x40000) params.marks |= kMarkCostumeB, target = 2;
  if (flags & 0x80000) params.marks |= kMarkCostumeC, target = 3;
  if (flags & 0x10000) params.marks |= kMarkOverlay;
  g_HousePathGuide.SetTarget(target);
}

// Starts or ends the pair effects of another player; a null node returns at once. DrawHuman calls
// it on every draw, so both directions have to tolerate repetition.
void CGameWnd::DealLoveEffect(CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DealLoveEffect");
  if (node == nullptr) return;
  const bool a = (node->m_record.state & kStateLove) != 0;
  const bool b = node->HasStatusEx(0x8017);
  const bool c = node->HasStatusEx(0x8018);
  const DWORD id = node->GetId();
  if (!a && !b && !c) {
    // The marker lets the ending run once per episode instead of on each draw without a love
    // state.
    if (node->m_nLoveEffect == 0) return;
    // Every running show of each effect is marked ending at once; the shows stay until they
    // have played out, so asking again would find them still there.
    for (int effect : {790, 791, 794, 795, 796, 797}) GetMagicShowControl().SetShowFlagsOf(effect, id, id, kMagicEnding);
    node->m_nLoveEffect = 0;
    return;
  }
  const CCharacter& self = GetSelfCharacter();
  const DWORD partnerId = node->m_record.partnerId;
  CMapArray* registry = FindMapArray();
  const bool partnerIsSelf = partnerId == self.m_record.id;
  CSimpleCharacter* partner = partnerIsSelf || registry == nullptr ? nullptr : registry->GetCharacter(partnerId);
  // With the partner absent from the map the side cannot be determined, so nothing starts and the
  // next draw tries again.
  if (!partnerIsSelf && partner == nullptr) return;
  const int partnerX = partnerIsSelf ? self.GetTileX() : partner->m_nTileX;
  // A partner in the same column counts as standing to the right.
  const bool partnerRight = partnerX >= node->m_nTileX;
  // A show already running for this figure is left alone; without the lookup every frame would add
  // another one.
  const auto start = [&](int effect) {
    if (GetMagicShowControl().FindShow(effect, id, id, nullptr) == nullptr)
      CreateMagicWithNumber(effect, id, id, 0, 0);
  };
  // One side of the pair starts the shared effect: the figure of sex 0. If that one is the own
  // character, for which this method returns early, the other player's figure starts it instead.
  // State a takes precedence over b.
  if (node->m_record.sex == 0 || (partnerIsSelf && self.m_record.sex == 0)) {
    if (a) start(partnerRight ? 790 : 791);
    else if (b) start(partnerRight ? 794 : 795);
  }
  // Stays false when the partner is the own character, because partner is null then.
  const bool partnerFlagged = partner != nullptr && ((partner->m_record.state & kStateLove) || partner->HasStatusEx(0x8017) ||
                                                     partner->HasStatusEx(0x8018));
  // This effect belongs to a figure whose partner carries none of the three states. Its numbers
  // run the other way round: the higher one is for a partner on the right.
  if (c && !partnerFlagged) start(partnerRight ? 797 : 796);
  node->m_nLoveEffect = 1;
}

// Draws one figure in a fixed sequence: parameters from the record, pose from the action, stage
// adjustments, back layer and shadow, the figure, front layer, marks, mouse claim and sounds.
// Later steps read what earlier ones left in p, height and mouse above all, so the order matters.
void CGameWnd::DrawHuman(int x, int y, CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DrawHuman");
  if (g_pGraphic == nullptr) return;
  m_params = FigureDrawParams{};
  FigureDrawParams& p = m_params;
  HumanView v = ViewOf(node);
  p.afterImage = *v.afterImage;
  // A hidden figure leaves before its draw counter advances, so its effects do not move on either.
  if (v.figureHidden == 1) return;
  SActionState& action = *v.action;

  p.id = v.id;
  p.state = v.state;
  // Another player who walks or runs faces the direction the step began with; the own character
  // takes the record's direction in every case.
  p.direction = node != nullptr && (action.kind == kActWalk || action.kind == kActRun) ? action.startDir : v.recordDirection;
  p.sex = v.sex;
  p.classId = v.classId;
  p.looks = v.looks;
  p.area = v.area;
  if (action.kind == kActState8 ||
      ((action.kind == kActHurt || action.kind == kActDeath) && (v.state & kStateForce8)))
    p.marks |= kMarkLying;
  // For looks of kind 4 the weapon field holds the size in tenths, so 15 draws the own figure at
  // 1.5.
  if (node == nullptr && v.looks->kind == 4) p.scale = v.looks->weapon * 0.1f;
  ++*v.drawFrames;
  p.glow = v.looks->glow & 0x0F;
  p.text11 = v.text11;
  p.text10 = v.text10;
  DealTieRen(node, p);
  // The direction is bounded before the pose code below, which computes with it modulo 8.
  if (p.direction < 0 || p.direction > 7) p.direction = 4;

  // Kind and frame are local copies, so the changes of pose below leave the running action as it
  // is.
  int kind = action.kind;
  int frame = action.progress;
  switch (kind) {
    case kActIdle:
      if (action.value == 7) kind = kActFace;
      break;
    case kActAttack:
    case kActMagic:
      p.value = action.value;
      // Frames past 5 run backwards for these magics: 6 becomes 4, 7 becomes 3 and 10 becomes 0.
      if (frame > 5 && IsMagicKind12To14(action.magicId))
        frame = 10 - frame;
      break;
    case kActHurt:
      // The shake swaps sides each frame and dies out: with base 5 the offsets are -10, +8, -6,
      // +4, -2 and 0. As x itself changes, marks and plate shake along with the figure.
      x += (frame % 2 ? 1 : -1) * 2 * (action.base - frame);
      break;
    case kActState11:
    case kActState12:
    case kActState14: {
      if (kind == kActState14) {
        if (p.direction == 4) p.direction = 0;
      } else if (v.sex == 0) {
        // In these paired poses the direction shrinks to 0 or 1. For direction 2 in kActState11,
        // sex 0 gets 0 and the other gets 1; in kActState12 both get 0.
        p.direction = p.direction != 2 ? 1 : 0;
      } else {
        const bool two = p.direction == 2;
        p.direction = (kind == kActState11 ? two : !two) ? 1 : 0;
      }
      const DWORD partnerId = GetSelfCharacter().m_record.carpetPartnerId;
      DWORD partnerState = 0;
      // The frame comes from the character named by the own record, whichever figure is being
      // drawn, which keeps the figures of a pair in step.
      frame = PartnerFrame(partnerId, action, &partnerState);
      if (node == nullptr && partnerId == v.id) p.state |= partnerState & (kStateForce11 | kStateForce12);
      break;
    }
    default:
      // Kinds beyond kActPlace have no picture here; returning now also keeps the love effects
      // from starting for them.
      if (kind > kActPlace) return;
      break;
  }
  DealLoveEffect(node);

  p.drawMode = kDrawFull;
  p.light = m_dwSceneLight;
  // The overrides below change p.kind alone; kindCopy and the local kind keep the pose as it was
  // chosen above.
  p.kind = p.kindCopy = kind;
  p.frame = frame;
  bool ghost = false;
  if (v.classId == 0 && kind == kActMagic && action.magicId == 101) p.kind = kActAttack;
  // This attack shows the figure twice with a weakened light, here turned one step ahead; the
  // second copy follows after DrawLooks.
  if (v.classId == 0 && kind == kActAttack && action.magicId == 61) {
    ghost = true;
    p.drawMode = 0;
    p.direction = (p.direction + 1) % 8;
    p.light = ModulateColour(p.light, 0x44ffffff);
  }
  // Holds one attack frame and takes the direction from the low three bits of the action's frame,
  // so the figure spins as that frame advances: frame 10 faces 2.
  if (action.detail == 3 || action.detail == 4) {
    p.kind = kActAttack;
    p.value = 1;
    p.frame = 4;
    p.direction = action.frame & 7;
  }
  // The stage gets the parameters after all pose overrides and before the figure is drawn, so its
  // adjustments have the last word on the pose.
  if (v.stage != nullptr) {
    v.stage->PreDraw(p);
    v.stage->AdjustDraw(p);
  }
  // The back layer has to precede DrawLooks and the front layer to follow it, or the figure would
  // cover the wrong one.
  DrawTexShow(v.back);

  const bool flying = CanFly(node) != 0;
  if (kind == kActRun) {
    // The complete set always uses key 253 and hides the record's own after-image key. Neither
    // shadow appears while flying.
    if (IsFadeSet(*v.looks)) {
      if (!flying) DrawFadeShadow(x, y, p, 253);
    } else if (v.afterImageKey != 0 && !flying) {
      DrawFadeShadow(x, y, p, v.afterImageKey);
      ++*v.afterImage;
      // Brings the own character's counter back to 0 should it ever turn negative.
      if (node == nullptr && *v.afterImage < 0) *v.afterImage = 0;
    }
  }
  if (const int aura = CostumeAura(*v.looks, v.text11, v.text10)) DrawFigureEffect(aura, x, y, *v.drawFrames);
  // Stays 0 on the ground. The figure is raised by it, while the plate position below is computed
  // without it.
  int lift = 0;
  if (flying) {
    // Flying may change the parameters, so it is dealt with before they go to DrawLooks.
    DealFly(p.state, p, node);
    lift = GetLift(node);
  }
  if (DrawLooks(x - 96, y - 132 - lift, &p)) {
    if (v.stage != nullptr) v.stage->PostDraw(p, x - 96, y - 132 - lift);
    DrawTexShow(v.front);
    if (ghost) {
      // Seven steps on are one step back: if the first copy faces 4, this one faces 3, the
      // direction before the shift. Working on a copy keeps p, whose height is read below, out of
      // the second draw.
      FigureDrawParams second = p;
      second.direction = (p.direction + 7) % 8;
      DrawLooks(x - 96, y - 132 - lift, &second);
    }
    if (action.detail == 3 || action.detail == 4)
      DrawFigureEffect(action.detail == 7 ? 110 : 1171, x, y, static_cast<DWORD>(action.progress));
  }
  // Read after DrawLooks has had p. The plate hangs 16 pixels below the figure's top: with y 300
  // and height 100, plateY is 216.
  m_nFigureHeight = p.height;
  *v.plateX = x + 32;
  *v.plateY = y - p.height + 16;
  *v.figureHeight = p.height;
  DrawHumanMarks(x, y, node, p, lift);
  // The guide arrow is for the own character on map "1" outside the magic house. The draw mode
  // goes back to 0 afterwards, since what follows draws with the same graphic object.
  if (node == nullptr && !(v.flags & kFlagMagicHouse)) {
    const int direction = GuideArrowDirection();
    if (direction >= 0 && direction <= 7 && g_pMapCellGrid != nullptr && std::strcmp(g_pMapCellGrid->GetMapName(), "1") == 0) {
      g_pGraphic->SetDrawMode(4);
      DrawFigureImage(kFileBadges, 9001 + direction, x, y - 160, m_dwSceneLight);
      g_pGraphic->SetDrawMode(0);
    }
  }
  const bool alive = action.kind != kActDeath;
  if (IsMouseOverView() && p.mouse != 0) ClaimMouse(v.id, node == nullptr, alive, p.mouse, p.height);
  // An answer of 0 means the swing has played out; clearing the magic number keeps it from being
  // asked for again on later draws.
  if (action.kind == kActAttack && action.magicId != 61 && action.magicId != 50) {
    if (DrawSwearLight(x, y, v.id, action, p.direction) == 0) action.magicId = 0;
  }
  PlayFigureSounds(node, action, v.looks->weapon);
}

// Draws what belongs over the head once the figure is done, because p.height has to be known. The
// lift is passed in separately, and some marks do not use it.
void CGameWnd::DrawHumanMarks(int x, int y, CSimpleCharacter* node, const FigureDrawParams& p, int lift) {
  HumanView v = ViewOf(node);
  const int head = y - p.height;
  const bool numbered = v.figureValue != 0 && v.figureValue != 0xFFFFFFFF;
  EffectImages digitImages{};
  if (numbered && GetMagicShowControl().GetEffectImages(3031, digitImages)) {
    char digits[16];
    // Digits stand 20 pixels apart around x: for 47 they are drawn at x - 20 and x, with pictures
    // base + 5 and base + 8.
    const int count = std::snprintf(digits, sizeof(digits), "%u", v.figureValue);
    for (int i = 0; i < count; ++i)
      DrawFigureImage(digitImages.file, digitImages.base + 1 + (digits[i] - '0'), x - count * 10 + i * 20, head - 28,
                m_dwSceneLight);
  }
  // The low half of the byte picks the mark's row and the high half its column: 0x32 gives 5125 +
  // 32 + 3 = 5160. Other low values draw nothing.
  const int low = v.party & 0x0F;
  if (low == 1 || low == 2) {
    // The mark moves up by another 32 pixels when the number already occupies the place above the
    // head.
    const int raise = numbered ? 64 : 32;
    const int py = head - raise - (lift != 0 ? 100 + lift : 0) + (low == 1 ? 3 : 0);
    const int number = 5125 + 16 * low + (v.party >> 4);
    DrawFigureImage(kFileMarks, number, x + 16, py, m_dwSceneLight);
    if ((v.state & kStateBlinkParty) && GetTickCount() % 1000 < 400) {
      g_pGraphic->SetDrawMode(3);
      DrawFigureImage(kFileMarks, number, x + 16, py, m_dwSceneLight);
      g_pGraphic->SetDrawMode(0);
    }
  }
  if (v.auraFlags & 2) DrawFigureEffect(v.sex == 0 ? 4011 : 4012, x, y, *v.drawFrames);
  // One sign at most stands here: badge first, then badge2, then the flag marks, and the title
  // aura last.
  if (v.badge != 0) {
    DrawFigureImage(kFileBadges, v.badge + 128, x - 21, y - 147 - lift, m_dwSceneLight);
  } else if (v.badge2 != 0) {
    DrawFigureImage(kFileBadges, v.badge2 + 117, x - 21, y - 147 - lift, m_dwSceneLight);
  } else {
    // The same three marks begin at 0x2000 in the own character's mask and at 0x200 in other
    // players' flag word; the first bit found wins.
    const DWORD base = node == nullptr ? 0x2000 : 0x200;
    int mark = 0;
    if (v.flags & base) mark = 3995;
    else if (v.flags & (base << 1)) mark = 3996;
    else if (v.flags & (base << 2)) mark = 3997;
    // The title's aura shows only where no badge and no mark stands over the head.
    else mark = TitleAuraEffect(v.text11, v.text10);
    if (mark != 0) DrawFigureEffect(mark, x, y, *v.drawFrames);
  }
  if (*v.voice > 0) {
    // Unsigned subtraction keeps the age right even when the tick counter wraps round.
    if (GetTickCount() - v.voiceTick > kVoiceLife) {
      *v.voice = 0;
    } else {
      // Bar pictures grow along the row: a level of 5 draws four times 5182 and once 5183. The
      // loop is capped at 10, the length of this table.
      static constexpr int kBars[10] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
      DrawFigureImage(kFileMarks, 5181, x - 18, y - p.height + 84, m_dwSceneLight);
      for (int i = 0; i < std::min(*v.voice, 10); ++i)
        DrawFigureImage(kFileMarks, 5181 + kBars[i], x - 3 + 7 * i, y - p.height + 84, m_dwSceneLight);
    }
  }
}

// Decides whether this figure becomes the one under the mouse, competing with figures drawn
// earlier.
void CGameWnd::ClaimMouse(DWORD id, bool own, bool alive, int hit, int height) {
  // Any hit other than 2 counts only for a living figure less than 120 high.
  if (hit != 2 && (!alive || height >= 120)) return;
  // A hit of 2 on another player ranks at 13 alive or 12 dead, far above everything else; the own
  // character never gets past 3.
  const BYTE priority = !own && hit == 2 ? (alive ? 13 : 12) : (alive ? 3 : 2);
  // At equal priority the later figure replaces the earlier one unless it is at least 32 taller:
  // against a height of 80, 111 still wins and 112 does not.
  if (priority > m_byHoverPriority || (priority == m_byHoverPriority && height < m_nHoverHeight + 32)) {
    if (g_pControl != nullptr) g_pControl->SetCursorKind(static_cast<int>(id), nullptr);
    m_byHoverPriority = priority;
    m_nHoverHeight = height;
  }
}

// Picks sounds by the action's progress, so it has to run on every draw; weapon comes from the
// looks DrawHuman used.
void CGameWnd::PlayFigureSounds(CSimpleCharacter* node, SActionState& action, int weapon) {
  const HumanView v = ViewOf(node);
  const bool own = node == nullptr;
  const auto play = [&](int kind, int sound) {
    PlaySoundAtTile(kind, sound, v.tileX, v.tileY, own);
  };
  const auto reaches = [&action](int named) { return action.ReachesSoundFrame(named); };
  switch (action.kind) {
    case kActWalk:
    case kActRun:
      // Two footsteps per cycle, at the start and halfway: with base 8 at frames 0 and 4. Walking
      // picks sounds 4 to 7, running 8 to 11.
      if (reaches(0) || reaches(action.base / 2)) play(2, (action.kind == kActWalk ? 4 : 8) + std::rand() % 4);
      break;
    case kActAttack:
      if (!reaches(1)) break;
      if (weapon != 0) {
        // Each weapon owns a block of four sounds. Class 0 chooses within it by the attack's
        // value, class 9 at random among three, others take the first: weapon 5 with value 2 plays
        // 22.
        const int extra = v.classId == 0 ? action.value : v.classId == 9 ? std::rand() % 3 : 0;
        play(8, 4 * weapon + extra);
      } else {
        play(2, 12 + std::rand() % 4);
      }
      break;
    case kActHurt:
      if (reaches(1)) play(2, (v.sex == 0 ? 16 : 24) + std::rand() % 4);
      break;
    case kActDeath:
      // The frame must still be 0 as well. A figure already in the dead state gets a fixed sound
      // per sex instead of a random cry.
      if (action.frame == 0 && reaches(0)) {
        if (v.state & kStateDead) play(2, 76 + 4 * v.sex);
        else play(2, (v.sex == 0 ? 20 : 28) + std::rand() % 4);
      }
      break;
    default:
      break;
  }
}

// Queues the light of a weapon swing and answers 0 once the swing is over, which tells DrawHuman
// to clear the magic number. Cases it does not handle answer 1 and leave the action alone.
int CGameWnd::DrawSwearLight(int x, int y, DWORD id, SActionState& action, int direction) {
  TRACE_SCOPE("CGameWnd::DrawSwearLight");
  const int magic = action.magicId;
  if (action.kind != kActAttack || magic < 1 || magic > 255 || action.frame > 99) return 1;
  EffectImages images{};
  if (!GetMagicShowControl().GetEffectImages(magic, images)) return 1;
  if (action.progress >= 7) {
    if (magic == 50)
      CreateMagicWithNumber(564, id, action.targetId, action.detail, action.magicId);
    return 0;
  }
  int d = direction;
  bool flipped = false;
  // Effects with fewer than 15 directions have no pictures for 5 to 7; these reuse 3, 2 and 1
  // mirrored by a horizontal scale of -1.
  if (images.directions < 15 && d >= 5 && d <= 7) {
    d = 8 - d;
    flipped = true;
  } else if (images.directions >= 15 && d >= 9 && d <= 15) {
    d = 16 - d;
    flipped = true;
  }
  // Each direction owns a run of stride pictures, counted from 1: direction 2, stride 10 and
  // progress 3 give base + 24.
  const DWORD key = FigureKey(images.file, images.base + d * images.stride + action.progress + 1);
  // The picture goes into the zoom list rather than straight to the screen; one whose texture is
  // not there is skipped for this draw.
  if (ITexture* texture = GetFigureTexture(key))
    m_zoomList.push_back({x - 128, y - 148, texture, m_dwSceneLight, images.blend, flipped ? -1.0f : 1.0f});
  if (action.progress == 1) {
    // The swing sounds at the attacker's tile against its target's; without a target on the
    // map, at the attacker alone.
    int ax = 0, ay = 0, tx = 0, ty = 0, px = 0, py = 0;
    getXYFromID(id, ax, ay, px, py);
    getXYFromID(action.targetId, tx, ty, px, py);
    if (tx == -1) tx = ax, ty = ay;
    const bool own = g_pSelfData != nullptr && id == g_pSelfData->m_character.m_record.id;
    PlayFigureSound(6, magic, ax, ay, tx, ty, own);
  }
  return 1;
}

DWORD NameLabelColour(int sex) { return sex == 1 ? 0xfffdb9db : 0xff69e0c8; }

void DrawNameLabelText(int centreX, int top, const char* text, DWORD colour) {
  if (g_pFontCache == nullptr || text == nullptr) return;
  int width = 0, height = 0;
  g_pFontCache->GetTextSize(0, 12, text, &width, &height);
  g_pFontCache->DrawTextA(centreX - width / 2, top, text, colour, 0, 0, 0, 1);
}

// Unlike the figure methods this one needs a real node, which its caller checks. Restaurant
// figures get a level icon and perhaps a chef effect beside the name.
void CGameWnd::DrawNameLabel(int x, int y, CSimpleCharacter* node, int lift) {
  if (g_pFontCache == nullptr || g_pGameData == nullptr || g_pGameData->GetConfig().m_nNameShow == 0) return;
  const SimpleCharacterRecord& r = node->m_record;
  DWORD colour = NameLabelColour(r.sex);
  // The colours override one another in order: sex, then palette entry 249, then the restaurant
  // level.
  if (r.nameColour == 249) colour = g_pGameData->Palette(249);
  if (r.flagWord & kSimpleFlagRestaurant)
    colour = CRestaurantData::RestaurantLevelColor(r.auraOrRank);
  const char* prefix = node->GetTextField(8);
  // A non-empty text field 8 replaces the name, with at most 9 bytes read from it.
  std::string text = prefix != nullptr && prefix[0] != '\0' ? std::string(prefix, strnlen(prefix, 9)) : node->GetName();
  // The limit applies before the level is appended, so the level is never cut off.
  if (text.size() > 64) text.resize(64);
  if (r.level != 0) text += std::to_string(r.level) + "级";
  const int top = y + 10 - lift;
  DrawNameLabelText(x + 32, top, text.c_str(), colour);
  if (r.flagWord & kSimpleFlagRestaurant) {
    int width = 0, height = 0;
    g_pFontCache->GetTextSize(0, 12, text.c_str(), &width, &height);
    // The icon hangs at the left end of the centred text, so the same string is measured again
    // with the same font size.
    const int left = x + 32 - width / 2;
    const int icon = CRestaurantData::RestaurantLevelIcon(r.auraOrRank);
    DrawFigureImage(3, icon, left - 26, top - 5, m_dwSceneLight);
    // The looks' colour field serves as the rank here: 11 and 12 give 3986, 13 and 14 give 3987,
    // 15 and up 3988, and less gives no effect.
    const int chef = r.looks.colour >= 15 ? 3988 : r.looks.colour >= 13 ? 3987 : r.looks.colour >= 11 ? 3986 : 0;
    if (chef != 0) DrawFigureEffect(chef, left - 95, top - 155, node->m_dwDrawFrames);
  }
}

void CGameWnd::DrawOtherHuman(int x, int y, CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DrawOtherHuman");
  DrawHuman(x, y, node);
  // Hidden figures get no label either. The lift is fetched again because DrawHuman keeps its own
  // to itself.
  if (node != nullptr && node->m_nFigureHidden != 1) DrawNameLabel(x, y, node, GetLift(node));
}

namespace {

// Pixel offset of the passenger from the carrier by the carrier's direction; a direction outside 0
// to 7 puts both on the same spot.
POINT SeatOffset(int d) {
  static constexpr POINT kSeats[8] = {{-55, 0}, {40, 20}, {0, 30}, {-35, 20}, {-55, 0}, {40, 20}, {0, 30}, {-35, 25}};
  return d >= 0 && d <= 7 ? kSeats[d] : POINT{0, 0};
}

int WalkingDirection(const SActionState& action, int facing) {
  return action.kind == kActWalk || action.kind == kActRun ? action.startDir : facing;
}

}  // namespace

// Draws the passenger alone, at its seat beside the carrier's position; the carrier is not drawn
// here. A null passenger is the own character, which gets no name label.
void CGameWnd::DrawDoubleFlyHuman(int x, int y, CSimpleCharacter* carrier, CSimpleCharacter* passenger) {
  TRACE_SCOPE("CGameWnd::DrawDoubleFlyHuman");
  const HumanView c = ViewOf(carrier);
  const int d = WalkingDirection(*c.action, c.recordDirection);
  const POINT seat = SeatOffset(d);
  const bool passengerIsSelf = passenger == nullptr;
  if (passengerIsSelf) {
    CCharacter& self = GetSelfCharacter();
    if (carrier == nullptr) return;  // the own character does not carry itself
    self.m_action.startDir = d;
    self.m_record.direction = static_cast<BYTE>(d);
    DrawHuman(x + seat.x, y + seat.y, nullptr);
    return;
  }
  // DrawHuman reads startDir for a moving player and the record's direction otherwise, so both
  // must be set to turn the passenger with its carrier.
  passenger->m_action.startDir = d;
  passenger->m_record.direction = static_cast<BYTE>(d);
  DrawOtherHuman(x + seat.x, y + seat.y, passenger);
}

// Draws a figure again in the given light from the draw area its last normal draw left behind, so
// DrawHuman has to come first.
void CGameWnd::DrawHumanAlpha(int x, int y, CSimpleCharacter* node, DWORD light) {
  TRACE_SCOPE("CGameWnd::DrawHumanAlpha");
  const HumanView v = ViewOf(node);
  if (v.figureHidden == 1) return;
  const SActionState& action = *v.action;
  // Repeats the shake of DrawHuman so that this picture lies exactly over the first one.
  if (action.kind == kActHurt) x += (action.progress % 2 ? 1 : -1) * 2 * (action.base - action.progress);
  y -= GetLift(node);
  const int marks = v.area->marks;
  // A mere passenger is skipped, as the call for its carrier draws it further down.
  if ((marks & kMarkPassenger) && !(marks & kMarkCarrier)) return;
  DrawLooksAlpha(x - 96, y - 132, v.looks, v.area, light);
  if (!(marks & kMarkCarrier)) return;
  const DWORD partnerId = node != nullptr ? node->m_record.partnerId : GetSelfCharacter().m_record.carpetPartnerId;
  CMapArray* registry = FindMapArray();
  const bool partnerIsSelf = partnerId == GetSelfCharacter().m_record.id;
  CSimpleCharacter* partner = partnerIsSelf || registry == nullptr ? nullptr : registry->GetCharacter(partnerId);
  if (!partnerIsSelf && partner == nullptr) return;
  // A null partner means the own character at this point, which ViewOf resolves. The seat is taken
  // from x and y after shake and lift, so the passenger moves with the carrier.
  const HumanView pv = ViewOf(partner);
  const POINT seat = SeatOffset(WalkingDirection(action, v.recordDirection));
  DrawLooksAlpha(x + seat.x - 96, y + seat.y - 132, pv.looks, pv.area, light);
}
