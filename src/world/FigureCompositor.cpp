// The figure compositor: a figure of any kind from its looks, action, frame, direction and
// scale, layer by layer (weapon behind, body, overlay, costume, back layer, weapon in front),
// with its shadow, size and mouse test. The images each figure drew last stay in its draw
// area: a figure whose new images are still loading is drawn from there instead.
#include <algorithm>
#include <cmath>

#include "core/Trace.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "world/Character.h"
#include "world/GameWnd.h"

namespace {

constexpr int kFigurePriority = 1;
// DrawLooks moves the draw position by (scale - 1) times this origin, so that the figure grows
// around this point and not from its corner. At scale 1.5 that is 64 pixels left and 74 up.
constexpr float kOriginX = 128.0f;
constexpr float kOriginY = 148.0f;
// Key 0 stands for no image. GetFigureTexture answers null for it and DrawTex5 then draws nothing,
// so an absent layer can be passed on without a test.
constexpr DWORD kNoKey = 0;
constexpr int kHeldLayerFrame = 2;  // the running suits' weapon and back layer

// Our palette of hair colours and of back-layer variants (index 0 is untinted).
constexpr DWORD kHairColours[16] = {
    0xffffffff, 0xff505050, 0xffa06a3c, 0xffd2b48c, 0xff6a8cff, 0xff5cc878, 0xffffd860, 0xff7ab4ff,
    0xfff0f060, 0xffb070e0, 0xff8a9a40, 0xffe8e8f0, 0xffc0a070, 0xffe05050, 0xff4060d0, 0xff30b070,
};
constexpr DWORD kBackColours[16] = {
    0xffffffff, 0xffffe0e0, 0xffe0ffe0, 0xffe0e0ff, 0xffffffd0, 0xffffd0ff, 0xffd0ffff, 0xfff0d0b0,
    0xffc0c0c0, 0xffffb0b0, 0xffb0ffb0, 0xffb0b0ff, 0xffffff90, 0xffff90ff, 0xff90ffff, 0xffd0a080,
};

// A kind outside the table asks for row -1, since adding it to the group could land in the rows of
// another table.
const CharActionRow& ActionRow(int group, int kind) {
  return GetActionRow(kind >= 0 && kind < CharInfoTables::kRowsPerTable ? group + kind : -1);
}
int First(const CharActionRow& row) { return static_cast<int>(row.value[0]); }
int PerDirection(const CharActionRow& row) { return static_cast<int>(row.value[1]); }
int Base(const CharActionRow& row) { return static_cast<int>(row.value[3]); }

// The layers of one figure, in the draw area's order.
enum Layer { kBody = 0, kCostume = 1, kBack = 2, kWeapon = 3 };

struct PlayerLayers {
  DWORD keys[FigureDrawArea::kLayers] = {};
  DWORD tint = 0;
  DWORD backTint = 0;
  int weaponImage = 0;
  int marks = 0;
  int bodyFrame1 = 0;  // the body image of frame 1, for the size
  int lift = 0;
  int glow = 0;
  int weapon = 0;
};

bool Within(int v, int low, int high) { return v >= low && v <= high; }

bool InRanges(int v, std::initializer_list<std::pair<int, int>> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [v](const auto& r) { return Within(v, r.first, r.second); });
}

// The suit rows of the running costumes 137-140 and 145-164: {costume, back, weapon, text}.
struct SuitRow {
  int costume;
  int back;
  int weapon;
  int text;
};
constexpr SuitRow kSuitRows[] = {
    {137, 101, 95, 17}, {138, 102, 95, 17}, {139, 101, 94, 17}, {140, 102, 94, 17},
    {145, 103, 97, 15}, {146, 104, 97, 15}, {147, 103, 96, 15}, {148, 104, 96, 15},
    {149, 105, 99, 16}, {150, 106, 99, 16}, {151, 105, 98, 16}, {152, 106, 98, 16},
    {153, 107, 103, 18}, {154, 108, 103, 18}, {155, 107, 102, 18}, {156, 108, 102, 18},
    {157, 109, 105, 19}, {158, 110, 105, 19}, {159, 109, 104, 19}, {160, 110, 104, 19},
    {161, 111, 107, 41}, {162, 112, 107, 41}, {163, 111, 106, 41}, {164, 112, 106, 41},
};

// Whether the looks wear the whole running set of costume f.
bool MatchesRunningSet(int f, const LooksRecord& looks, BYTE text11, BYTE text10) {
  // ComposePlayer asks here only after IsRunningSetCostume has accepted the costume, so a new set
  // needs an entry in both functions.
  const int k = looks.back, w = looks.weapon, bits = looks.colour;
  if (Within(f, 113, 120)) {
    const bool set95 = k == 95 && ((f == 117 && w == 87) || (f == 115 && w == 84));
    const bool set94 = k == 94 && ((f == 118 && w == 87) || (f == 116 && w == 84));
    return (set95 || set94) && (bits & 1);
  }
  for (const SuitRow& row : kSuitRows) {
    if (row.costume == f) return k == row.back && w == row.weapon && text11 == row.text && text10 == row.text;
  }
  if (Within(f, 181, 184) || Within(f, 301, 304)) return Within(k, 159, 162) && Within(w, 152, 153) && (bits & 0x0C);
  if (Within(f, 245, 248)) return Within(k, 150, 151) && Within(w, 126, 127) && (bits & 2);
  if (Within(f, 249, 252)) return Within(k, 152, 153) && Within(w, 128, 129) && (bits & 1);
  if (f == 289 || f == 291) return k == 173;
  if (f == 290 || f == 292) return k == 174;
  if (Within(f, 357, 360)) return Within(w, 227, 228) && Within(k, 200, 201) && (bits & 1);
  return false;
}

bool IsRunningSetCostume(int f) {
  return InRanges(f, {{113, 120}, {137, 140}, {145, 164}, {181, 184}, {245, 252}, {289, 292}, {301, 304}, {357, 360}});
}

bool IsPlainCostume(int f) {
  return InRanges(f, {{5, 8}, {97, 100}, {145, 168}, {205, 208}, {213, 224}, {233, 236}, {240, 240}, {253, 256},
                      {269, 272}, {293, 296}, {313, 356}, {361, 364}, {369, 408}});
}

// The alternative images of an attack or a magic with a value.
int ValueOffset(int group, int kind, int value) {
  // Eight directions of PerDirection images make one set. The alternative attacks are counted from
  // one magic set further on: with 6 attack and 5 magic images per direction, attack value 2 gives
  // 8 * 5 + 8 * 12 = 136, and magic value 2 gives 8 * 10 = 80. The mask holds the product below
  // 8192.
  if (value == 0) return 0;
  const int perAttack = PerDirection(ActionRow(group, kActAttack));
  const int perMagic = PerDirection(ActionRow(group, kActMagic));
  if (kind == kActAttack) return 8 * perMagic + 8 * ((value * perAttack) & 0x1FFF);
  if (kind == kActMagic) return 8 * ((perMagic * value) & 0x1FFF);
  return 0;
}

// The player figure's image keys and marks.
PlayerLayers ComposePlayer(const FigureDrawParams& p) {
  // The steps build on each other: marks may replace the costume, the costume settles which layers
  // are hidden and may replace the body, and the body may then replace sex, class and costume. The
  // image numbers are worked out last, from the final values. The looks and parameters themselves
  // stay unchanged.
  const LooksRecord& looks = *p.looks;
  PlayerLayers out;
  int b = looks.body, f = looks.costume, w = looks.weapon, k = looks.back;
  const int variant = looks.backColour & 0x0F;
  // The colour is the high half of the colour byte, or of glow when the colour byte is below 16:
  // 0x35 gives 3, while 0x05 with glow 0x70 gives 7.
  const int colour = looks.colour >= 16 ? looks.colour >> 4 : looks.glow >> 4;
  int sex = p.sex, classId = p.classId, kind = p.kind, frame = p.frame;
  int marks = p.marks;
  const int m = ImageDirection(p.direction);

  out.tint = colour != 0 ? ModulateColour(HairColour(colour), p.light) : p.light;
  if (colour == 0) marks |= kMarkNoTint;
  out.backTint = ModulateColour(BackLayerColour(variant), p.light);
  // When several of these marks are set, the last line wins. 305, 306, 309 and 310 then hide the
  // body as costumes below, while 209 and 210 choose a body instead.
  if (marks & kMarkCostumeA) f = sex == 0 ? 310 : 309;
  if (marks & kMarkCostumeB) f = sex == 0 ? 305 : 306;
  if (marks & kMarkCostumeC) f = sex == 0 ? 209 : 210;

  bool costume = false, hideBack = false, hideWeapon = false, runRow = false;
  // The running suits 113-120 keep their weapon and back layer, held at one frame.
  bool heldLayers = false;
  const bool running = kind == kActRun;
  if (IsRunningSetCostume(f)) {
    costume = true;
    // A complete set takes its run frames from the dance row (runRow). Costume 117 with back layer
    // 95, weapon 87 and colour bit 0 keeps both layers, held at frame 2, and has its shadow 16
    // pixels lower; the sets outside 113 to 120 lose weapon and back layer.
    if (running && MatchesRunningSet(f, looks, p.text11, p.text10)) {
      runRow = true;
      if (Within(f, 113, 120)) {
        out.lift = 16;
        b = 2;
        heldLayers = true;
      } else {
        hideWeapon = hideBack = true;
      }
    } else if (Within(f, 301, 304)) {
      f -= 120;
    }
  } else if (Within(f, 109, 112) || Within(f, 121, 128)) {
    costume = true;
    hideBack = (Within(f, 125, 128) && kind == kActDance) || (Within(f, 121, 124) && kind == kActState12);
  } else if (Within(f, 241, 244) && kind == kActState14) {
    costume = hideBack = true;
  } else if (IsPlainCostume(f)) {
    costume = true;
  } else if (Within(f, 209, 212)) {
    hideWeapon = hideBack = true;
    // Pairs share a body: 209 and 210 give 86, 211 and 212 give 88, and back layer 26 adds one, so
    // b ends between 86 and 89. The costume number stays, and its image is still drawn over that
    // body.
    b = f - 123 - (f - 209) % 2 + (k == 26 ? 1 : 0);
    if (running && (variant & 1)) marks |= kMarkOverlay;
  } else if (Within(f, 273, 276)) {
    costume = hideWeapon = hideBack = true;
    if (running && (variant & 1)) marks |= kMarkOverlay;
  } else if (Within(f, 305, 310)) {
    costume = hideWeapon = hideBack = true;
  }
  if (costume) {
    marks |= kMarkBodyHidden;
    // Bodies 46 to 49 would hide the costume further down; as the body is hidden already, the
    // figure would then have neither.
    if (Within(b, 46, 49)) b = 0;
  }
  bool hideCostume = false;
  if (Within(b, 86, 89)) hideWeapon = hideBack = true;
  if (b == 4) {
    sex = 0;
    f = 1;
    classId = kind == kActAttack ? 1 : 0;
  } else if (b == 5) {
    classId = 1;
    sex = 1;
    f = 3;
  } else if (Within(b, 46, 49)) {
    hideCostume = hideBack = true;
  } else if (classId == 9 && b < 4) {
    // Class 9 borrows another class and sex for bodies 0 to 3, since the weapon and back layer
    // below choose their images by class 0 or 1. Body 0 shows as class 0 and sex 0, except in an
    // attack, where it becomes body 2 with class 1.
    if (b != 0) {
      classId = 1;
      sex = 1;
    } else if (kind == kActAttack) {
      classId = 1;
      b = 2;
    } else {
      classId = 0;
      sex = 0;
    }
  }
  if (kind >= 9) hideWeapon = true;
  if (kind == kActIdle && p.direction == 0 && frame == 0) frame = 1;
  const int layerFrame = heldLayers ? kHeldLayerFrame : frame;

  // Body.
  const CharActionRow& bodyRow = ActionRow(kRowsPlayer, runRow ? kActDance : kind);
  const int within = PerDirection(bodyRow) * m + First(bodyRow);
  const int o = frame + within + ValueOffset(kRowsPlayer, kind, p.value);
  const int bodyFile = kFileBodies + b / kBodiesPerFile;
  const int bodyBase = (b % kBodiesPerFile) * kBodyImages;
  if (!(marks & kMarkBodyHidden)) out.keys[kBody] = FigureKey(bodyFile, o + bodyBase);
  // Frame and value are left out, so the size taken from this image holds still through an action.
  // It is set for a hidden body too, since DrawPlayer measures costumed figures by it.
  out.bodyFrame1 = static_cast<int>(FigureKey(bodyFile, 1 + within + bodyBase));

  // Costume.
  if (marks & kMarkLying) {
    // The lying images are blocks without directions: state 8 first, then hurt, then the rest, and
    // the whole again for sex 1. With bases 4 (row 8), 3 (hurt) and 6 (death), hurt frame 2 is
    // image 4 + 1 + 2 = 7, or 7 + 13 = 20 for sex 1.
    int image = 1 + frame;
    if (kind == kActHurt) {
      image = Base(ActionRow(kRowsPlayer, 8)) + 1 + frame;
    } else if (kind != kActState8) {
      image = Base(ActionRow(kRowsPlayer, 8)) + Base(ActionRow(kRowsPlayer, kActHurt)) + 1 + frame;
    }
    if (sex == 1) image += Base(ActionRow(kRowsPlayer, kActDeath)) + Base(ActionRow(kRowsPlayer, 8)) + Base(ActionRow(kRowsPlayer, kActHurt));
    out.keys[kCostume] = FigureKey(kFileCostumes, image);
    out.keys[kBody] = kNoKey;
  } else if (f != 0 && !hideCostume) {
    out.keys[kCostume] = FigureKey(kFileCostumes + f / kCostumesPerFile, o + (f % kCostumesPerFile) * kBodyImages);
  }

  // Back layer.
  if (k != 0 && !hideBack) {
    const CharActionRow& backRow = ActionRow(kRowsPlayer + 22, kind);
    int image = PerDirection(backRow) * m + First(backRow) + layerFrame;
    const int perAttack = PerDirection(ActionRow(22, kActAttack));
    const int perMagic = PerDirection(ActionRow(22, kActMagic));
    if (classId == 1 && (kind == kActIdle || kind == kActWalk || kind == kActRun || kind == kActFace))
      image += 8 * PerDirection(backRow);
    // Attack sets are numbered 0 for other classes, 1 for class 1, and value + 1 for every class
    // once a value is given. With 6 images per direction, value 2 starts 8 * 3 * 6 = 144 images
    // further on. In magic only class 1 leaves set 0.
    if (kind == kActAttack && p.value != 0) image += 8 * (p.value + 1) * perAttack;
    if (kind == kActAttack && p.value == 0 && classId == 1) image += 8 * perAttack;
    if (kind == kActMagic && classId == 1) image += 8 * (p.value + 1) * perMagic;
    if ((k == 157 || k == 158) && kind == kActState14) image = 1041 + frame;
    out.keys[kBack] = FigureKey(kFileBackLayers + k / kBackLayersPerFile, image + (k % kBackLayersPerFile) * kBodyImages);
  }

  // Weapon.
  if (w != 0 && !hideWeapon && kind != kActDeath) {
    const CharActionRow& weaponRow = ActionRow(44, kind);
    int image = PerDirection(weaponRow) * m + First(weaponRow) + layerFrame;
    if (sex == 1) {
      // Sex 1 has its own idle set for every weapon, and its own face set from weapon 3 on.
      // Weapons 1 and 2 run with images that start at the magic row but are spaced like the run
      // row.
      if (kind == kActIdle || (w >= 3 && kind == kActFace)) image += 8 * PerDirection(weaponRow);
      if (w < 3 && kind == kActRun)
        image = PerDirection(ActionRow(44, kActRun)) * m + First(ActionRow(44, kActMagic)) + layerFrame;
    }
    if (w >= 3) image += ValueOffset(44, kind, p.value);
    // Kept without the file base and before the fallback below, because the frame flags and the
    // glow images are numbered by the wanted image.
    out.weaponImage = image;
    out.weapon = w;
    const int file = kFileWeapons + w / kWeaponsPerFile;
    const int base = (w % kWeaponsPerFile) * kWeaponImages;
    DWORD key = FigureKey(file, image + base);
    // A missing weapon image falls back on up to two earlier ones.
    for (int back = 1; back <= 2 && key != kNoKey && GetFigureTexture(key) == nullptr; ++back) {
      // For image 40 this tries 39, then 38. If neither is loaded the wanted key stays, and
      // ResolveKeys then turns to the cached look.
      if (GetFigureTexture(FigureKey(file, image - back + base)) != nullptr) key = FigureKey(file, image - back + base);
    }
    out.keys[kWeapon] = key;
    if (IsWeaponBehind(classId, image)) marks |= kMarkWeaponBehind;
    if (kind == kActFace && sex == 1 && classId == 0) {
      if (p.direction == 3 && (frame == 2 || frame == 3)) marks &= ~kMarkWeaponBehind;
      if (p.direction == 7) marks |= kMarkWeaponBehind;
    }
  }
  if (k >= 51 || Within(k, 35, 42)) marks |= kMarkPlainBack;
  out.marks = marks;
  out.glow = p.glow;
  return out;
}

// Requests the following frames of the action so that they are loaded when they are due.
void RequestFollowingFrames(DWORD key, int frame, int kind) {
  if (key == kNoKey || g_pTexManage == nullptr) return;
  const int base = Base(ActionRow(kRowsPlayer, kind));
  // The key is that of the current frame, and later frames have the keys right after it: from
  // frame 2 with a base of 6 it asks for key + 1, + 2 and + 3.
  for (int next = frame + 1; next < base; ++next) g_pTexManage->GetTex2(kWorldTexPool, key + static_cast<DWORD>(next - frame), 0, kFigurePriority);
}

// The hit test of a figure image drawn at (x, y) at the figure's pointer, or at the world
// view's mouse while the mouse is over the view.
int HitAt(const FigureDrawParams& p, DWORD key, int direction, float scale, int x, int y) {
  if (key == kNoKey) return 0;
  if (p.pointer != nullptr) return FigureHitTestAt(GetFigureTexture(key), direction, scale, x, y, *p.pointer);
  if (!CGameWnd::IsMouseOverView()) return 0;
  return FigureHitTest(GetFigureTexture(key), direction, scale, x, y);
}

void DrawShadow(int x, int y, int image, float scale) {
  CGameWnd::DrawTex5(-1, 0, x - 4, y, FigureKey(kFileShadows, image), scale, scale, 0xFFFFFFFF, nullptr);
}

void DrawWeaponLayer(const PlayerLayers& layers, int direction, int x, int y, float scale, DWORD light) {
  if (!CGameWnd::DrawTex5(kWeapon, direction, x, y, layers.keys[kWeapon], scale, scale, light, nullptr)) return;
  if (layers.glow == 0 || g_pGraphic == nullptr) return;
  int lower = layers.glow == 14 || layers.glow == 15 ? 6 : 0;
  if (layers.glow == 13 && (layers.weapon == 128 || layers.weapon == 129)) lower = 26;
  // Mode 0 has to follow, or the layers drawn next would be drawn in mode 3 as well.
  g_pGraphic->SetDrawMode(3);
  CGameWnd::DrawTex5(kWeapon, direction, x, y + lower,
                     FigureKey(kFileWeaponGlow, layers.weaponImage + layers.glow * kWeaponImages + 9800), scale, scale,
                     light, nullptr);
  g_pGraphic->SetDrawMode(0);
}

// Draws a costume image; one of 256 pixels or more across is drawn in two parts around the
// back layer and the weapon.
void DrawCostumePart(DWORD key, int direction, int x, int y, float scale, DWORD light, bool rightPart) {
  ITexture* texture = GetFigureTexture(key);
  if (texture == nullptr) return;
  // DrawPlayer calls this once before and once after the back layer and the front weapon. An image
  // 300 wide gives columns 0 to 255 on the first call and 256 to 299 on the second, both at the
  // same position; one under 256 is drawn whole on the first call.
  const int width = texture->GetWidth();
  if (width < 256) {
    if (!rightPart) CGameWnd::DrawTex5(kCostume, direction, x, y, key, scale, scale, light, nullptr);
    return;
  }
  const RECT left = {0, 0, 256, texture->GetHeight()};
  const RECT right = {256, 0, width, texture->GetHeight()};
  CGameWnd::DrawTex5(kCostume, direction, x, y, key, scale, scale, light, rightPart ? &right : &left);
}

// Runs after the draw, so the keys are those chosen for showing, which may be the earlier cached
// ones. castingPose is not touched here.
void StoreArea(FigureDrawParams& p, const DWORD keys[FigureDrawArea::kLayers], int marks) {
  if (p.area == nullptr) return;
  std::copy(keys, keys + FigureDrawArea::kLayers, p.area->keys);
  p.area->frame = p.frame;
  p.area->marks = marks;
  p.area->scale = p.scale;
  p.area->direction = p.direction;
  p.area->kind = p.kind;
  p.area->kindCopy = p.kindCopy;
}

// Whether every wanted image is loaded; if not, the cached keys stand in when they are.
bool ResolveKeys(DWORD keys[FigureDrawArea::kLayers], const FigureDrawParams& p) {
  const bool ready = std::all_of(keys, keys + FigureDrawArea::kLayers,
                                 [](DWORD key) { return key == kNoKey || GetFigureTexture(key) != nullptr; });
  if (ready) return true;
  const DWORD main = keys[kBody] != kNoKey ? keys[kBody] : keys[kCostume];
  RequestFollowingFrames(main, p.frame, p.kind);
  if (p.area == nullptr) return false;
  const DWORD cachedMain = p.area->keys[kBody] != kNoKey ? p.area->keys[kBody] : p.area->keys[kCostume];
  // Only the main image has to be loaded for the cached look to be used; DrawTex5 passes over
  // another cached layer that is not. All four keys are replaced together, so old and new images
  // are not mixed.
  if (cachedMain == kNoKey || GetFigureTexture(cachedMain) == nullptr) return false;
  std::copy(p.area->keys, p.area->keys + FigureDrawArea::kLayers, keys);
  return true;
}

int DrawPlayer(float ox, float oy, FigureDrawParams& p) {
  PlayerLayers layers = ComposePlayer(p);
  // Leaving here keeps the size, lift, mouse result and draw area of the last draw.
  if (!ResolveKeys(layers.keys, p)) return 0;
  const int x = static_cast<int>(std::lround(ox));
  const int y = static_cast<int>(std::lround(oy));
  const float s = p.scale;
  const int d = p.direction;
  const int marks = layers.marks;
  const int mount = p.looks->mount;
  p.lift = layers.lift;
  if (p.drawMode & kDrawFull) {
    if (marks & kMarkLying) {
      p.width = 64;
      p.height = 48;
    } else if (ITexture* body = GetFigureTexture(static_cast<DWORD>(layers.bodyFrame1))) {
      p.width = body->GetWidth();
      // 148 is the height of the origin, so an image that starts 40 rows down gives a height of
      // 108.
      p.height = 148 - body->GetOffsetY();
    } else {
      p.width = 48;
      p.height = 104;
    }
    if (!(p.drawMode & kDrawNoShadow))
      DrawShadow(x, y + layers.lift, p.kind == kActWalk || p.kind == kActRun ? 1002 + p.frame : 1001, s);
  }
  if (marks & kMarkFlying) CGameWnd::DrawFlyBottom(x, y, d, p.kind, mount, marks, 0xFFFFFFFF);
  const bool death = p.kind == kActDeath;
  // Later calls cover earlier ones: the weapon goes first or near the end by its mark, and the
  // right part of a wide costume comes after both weapon and back layer. In a death neither weapon
  // call runs.
  if ((marks & kMarkWeaponBehind) && !death) DrawWeaponLayer(layers, d, x, y, s, p.light);
  if (!(marks & kMarkBodyHidden)) CGameWnd::DrawTex5(kBody, d, x, y, layers.keys[kBody], s, s, p.light, nullptr);
  if (marks & kMarkOverlay)
    CGameWnd::DrawTex5(kBody, d, x, y, FigureKey(kFileOverlay, d * 8 + p.frame), s, s, p.light, nullptr);
  DrawCostumePart(layers.keys[kCostume], d, x, y, s, layers.tint, false);
  CGameWnd::DrawTex5(kBack, d, x, y, layers.keys[kBack], s, s, (marks & kMarkPlainBack) ? p.light : layers.backTint,
                     nullptr);
  if (!(marks & kMarkWeaponBehind) && !death) DrawWeaponLayer(layers, d, x, y, s, p.light);
  DrawCostumePart(layers.keys[kCostume], d, x, y, s, layers.tint, true);
  if (marks & kMarkFlying) CGameWnd::DrawFlyTop(x, y, d, p.kind, mount, marks, 0xFFFFFFFF);
  if (p.drawMode & kDrawFull) {
    p.mouse = std::max(HitAt(p, layers.keys[kBody], d, s, x, y), HitAt(p, layers.keys[kCostume], d, s, x, y));
  }
  p.marks = marks;
  StoreArea(p, layers.keys, marks);
  return 1;
}

// Monsters, NPCs and pets: one body image (and a pet's equipment), a shadow and a mouse test.
struct SimpleFigure {
  DWORD keys[FigureDrawArea::kLayers] = {};
  DWORD sizeKey = 0;
  DWORD fallbackSizeKey = 0;
  float scale = 1.0f;
  int dx = 0;
  int dy = 0;
  int lift = 0;
  int shadowLower = 0;
  int shadow = -1;  // -1 by width, 0 none, else the image
  bool linear = false;
  bool scaledHeight = false;
};

// Codes start at 100, taken from the costume field when colour is 1 and from the body field
// otherwise; a lower number draws nothing. Figures with colour 1 use the walk images for running
// and the attack images for magic.
bool ComposeMonster(const FigureDrawParams& p, SimpleFigure& out) {
  const LooksRecord& looks = *p.looks;
  const bool second = looks.colour == 1;
  const int code = (second ? looks.costume : looks.body) - 100;
  if (code < 0) return false;
  int kind = p.kind;
  if (second && kind == kActRun) kind = kActWalk;
  if (second && kind == kActMagic) kind = kActAttack;
  if (code >= 191 && code <= 193) {
    // DrawLooks has allowed for p.scale only, so the extra 1.3 needs its own shift: 0.3 of the
    // origin's 128 and 148 is about 38 and 44.
    out.scale = 1.3f;
    out.dx = -38;
    out.dy = -44;
  }
  const CharActionRow& row = ActionRow(kRowsMonster, kind);
  const int file = kFileMonsters + code / kMonstersPerFile;
  const int base = (code % kMonstersPerFile) * kMonsterImages;
  out.keys[kBody] = FigureKey(file, First(row) + PerDirection(row) * ImageDirection(p.direction) + p.frame + base);
  out.sizeKey = FigureKey(file, 13 + base);
  return true;
}

bool ComposeNpc(const FigureDrawParams& p, SimpleFigure& out) {
  if (p.kind != kActIdle && p.kind != kActWalk) return false;
  const int code = p.looks->body;
  const CharActionRow& row = ActionRow(kRowsNpc, p.kind);
  const int file = kFileNpcs + code / kNpcsPerFile;
  const int base = (code % kNpcsPerFile) * kNpcImages;
  out.keys[kBody] = FigureKey(file, First(row) + PerDirection(row) * ImageDirection(p.direction) + p.frame + base);
  // The size comes from image 1, or from image 25 when 1 is not loaded, so it does not change with
  // action or frame.
  out.sizeKey = FigureKey(file, 1 + base);
  out.fallbackSizeKey = FigureKey(file, 25 + base);
  if (code == 55) out.shadow = 0;
  // A cottage (looks byte 7 = 2) casts the wide shadow, lower down.
  const bool cottage = IsCottageWeapon(p.looks->weapon);
  if (code == 36 || code == 39 || cottage) out.shadow = 1052;
  if (cottage) out.shadowLower = 16;
  return true;
}

bool ComposePet(const FigureDrawParams& p, SimpleFigure& out, int& direction) {
  const int code = p.looks->body;
  const int gear = p.looks->costume & 0xFF;
  int kind = p.kind == kActRun ? kActWalk : p.kind;
  if (code == 9 && (kind == kActFace || kind == kActPet19)) kind = kActIdle;
  // The direction goes back to the caller, so that drawing and mouse test use the same facing as
  // the image number.
  if (kind >= kActPet18) direction = 0;
  const CharActionRow& row = ActionRow(kRowsPet, kind);
  const int image = First(row) + PerDirection(row) * ImageDirection(direction) + p.frame;
  // Gear 95 to 114, and any gear on code 55, takes the place of the body. The size then comes from
  // the gear image. Gear 0 leaves the body in place, so at least one of the two layers is wanted.
  const bool hideBody = Within(gear, 95, 114) || (code == 55 && gear != 0);
  if (!hideBody)
    out.keys[kBody] = FigureKey(kFilePets + code / kPetsPerFile, image + (code % kPetsPerFile) * kPetImages);
  if (gear != 0)
    out.keys[kCostume] = FigureKey(kFilePetGear + gear / kPetGearPerFile, image + (gear % kPetGearPerFile) * kPetImages);
  out.sizeKey = out.keys[kBody] != kNoKey ? out.keys[kBody] : out.keys[kCostume];
  out.lift = code == 52 ? 70 : code == 53 ? 50 : 0;
  out.linear = out.scaledHeight = true;
  return true;
}

int DrawSimpleFigure(float ox, float oy, FigureDrawParams& p) {
  SimpleFigure figure;
  int direction = p.direction;
  bool composed = false;
  switch (p.looks->kind) {
    case 1:
      composed = ComposeMonster(p, figure);
      break;
    case 2:
      composed = ComposeNpc(p, figure);
      break;
    default:
      composed = ComposePet(p, figure, direction);
      break;
  }
  if (!composed) return 0;
  if (!ResolveKeys(figure.keys, p)) return 0;
  const bool npc = p.looks->kind == 2;
  const float s = npc ? 1.0f : p.scale * figure.scale;
  const int x = static_cast<int>(std::lround(ox)) + figure.dx;
  // The lift raises the figure only; the shadow adds it back. Code 52 at y 300 is drawn at 230
  // with its shadow at 300.
  const int y = static_cast<int>(std::lround(oy)) + figure.dy - figure.lift;
  if (p.drawMode & kDrawFull) {
    ITexture* size = GetFigureTexture(figure.sizeKey);
    if (size == nullptr && figure.fallbackSizeKey != kNoKey) size = GetFigureTexture(figure.fallbackSizeKey);
    p.width = size != nullptr ? size->GetWidth() : 48;
    p.height = size != nullptr ? size->GetHeight() : 104;
    if (figure.scaledHeight) p.height = static_cast<int>(p.height * s) + 8;
    int shadow = figure.shadow;
    if (shadow == -1) shadow = p.width >= 129 ? 1052 : 1051;
    if (shadow != 0 && !(p.drawMode & kDrawNoShadow)) DrawShadow(x, y + figure.lift + figure.shadowLower, shadow, s);
  }
  if (figure.linear && g_pGraphic != nullptr) g_pGraphic->SetDrawMode(20);
  CGameWnd::DrawTex5(kBody, direction, x, y, figure.keys[kBody], s, s, p.light, nullptr);
  CGameWnd::DrawTex5(kCostume, direction, x, y, figure.keys[kCostume], s, s, p.light, nullptr);
  if (figure.linear && g_pGraphic != nullptr) g_pGraphic->SetDrawMode(21);
  if (p.drawMode & kDrawFull) p.mouse = std::max(HitAt(p, figure.keys[kBody], direction, s, x, y),
                                                 HitAt(p, figure.keys[kCostume], direction, s, x, y));
  StoreArea(p, figure.keys, p.marks);
  return 1;
}

}  // namespace

// Multiplies the four channels, alpha included. Adding 1 before dividing by 256 makes 0xFF neutral
// on either side, so opaque white leaves the other colour exactly as it was; 0x80 with 0x80 gives
// 128 * 129 / 256 = 64.
DWORD ModulateColour(DWORD a, DWORD b) {
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const DWORD x = (a >> shift) & 0xFF;
    const DWORD y = (b >> shift) & 0xFF;
    out |= ((x * (y + 1)) / 256) << shift;
  }
  return out;
}

// Class 0 reads the first half of the flags, every other class the second. Without client data, or
// for an image outside the table, the weapon counts as being in front.
bool IsWeaponBehind(int classId, int image) {
  if (g_pClientData == nullptr || image < 0 || image >= CharInfoTables::kFrameFlagsPerHalf) return false;
  return g_pClientData->m_charInfo.frameFlags[classId == 0 ? 0 : 1][image] != 0;
}

DWORD HairColour(int index) { return index >= 0 && index < 16 ? kHairColours[index] : 0; }
DWORD BackLayerColour(int variant) { return variant >= 0 && variant < 16 ? kBackColours[variant] : 0; }

// Turns the point into image coordinates by undoing position, scale and mirroring, then asks the
// image. With the figure at 100, scale 2 and the mouse at 160 the column is 30, or 256 - 30 = 226
// when mirrored. Images wider than 256 are mirrored across 512. A scale of 0 or less is refused
// before the division.
int FigureHitTestAt(ITexture* image, int direction, float scale, int x, int y, POINT point) {
  if (image == nullptr || scale <= 0.0f) return 0;
  int px = static_cast<int>((point.x - x) / scale);
  const int py = static_cast<int>((point.y - y) / scale);
  if (IsFlippedDirection(direction)) px = (image->GetWidth() > 256 ? 512 : 256) - px;
  return image->IsPointInTex(px, py);
}

int FigureHitTest(ITexture* image, int direction, float scale, int x, int y) {
  return FigureHitTestAt(image, direction, scale, x, y, POINT{CGameWnd::GetMouseX(), CGameWnd::GetMouseY()});
}

// Null covers key 0, a missing texture manager and an image that is not there yet, so callers ask
// again at each draw and do not take null as final.
ITexture* GetFigureTexture(DWORD key) {
  if (key == kNoKey || g_pTexManage == nullptr) return nullptr;
  return g_pTexManage->GetTex2(kWorldTexPool, key, 0, kFigurePriority);
}

bool CGameWnd::DrawTex5(int layer, int direction, int x, int y, DWORD key, float scaleX, float scaleY, DWORD light,
                        const RECT* source) {
  (void)layer;
  if (g_pGraphic == nullptr) return false;
  ITexture* texture = GetFigureTexture(key);
  if (texture == nullptr) return false;
  if (IsFlippedDirection(direction)) {
    // A negative x scale draws the image leftwards, so it is moved to mirror about column 128: at
    // offset 100 and scale 1 the shift is 28 * 2 = 56.
    const int shift = static_cast<int>(std::lround((kOriginX - texture->GetOffsetX()) * 2 * scaleX));
    g_pGraphic->DrawTextureZoom(x + shift, y, texture, -scaleX, scaleY, light, source);
  } else {
    g_pGraphic->DrawTextureZoom(x, y, texture, scaleX, scaleY, light, source);
  }
  return true;
}

// Repairs the parameters in the caller's own struct before choosing the drawer: a direction
// outside 0 to 7 becomes 4 and a scale under 0.1 becomes 1. Negative marks answer 1 with nothing
// drawn or changed; 0 means that the figure was not drawn.
int CGameWnd::DrawLooks(int x, int y, FigureDrawParams* params) {
  TRACE_SCOPE("CGameWnd::DrawLooks");
  if (g_pGraphic == nullptr || params == nullptr || params->looks == nullptr) return 0;
  FigureDrawParams& p = *params;
  if (p.marks < 0) return 1;
  if (p.direction < 0 || p.direction > 7) p.direction = 4;
  if (p.scale < 0.1f) p.scale = 1.0f;
  const float ox = x - (p.scale - 1.0f) * kOriginX;
  const float oy = y - (p.scale - 1.0f) * kOriginY;
  switch (p.looks->kind) {
    case 0:
      return DrawPlayer(ox, oy, p);
    case 1:
    case 2:
    case 3:
    case 4:
      return DrawSimpleFigure(ox, oy, p);
    default:
      return 0;
  }
}

// The parameters are local, so the size, mouse result and marks that the draw writes are dropped.
int CGameWnd::DrawLooks(int x, int y, const FigureRecord& figure) {
  FigureDrawParams params{};
  params.looks = reinterpret_cast<const LooksRecord*>(figure.looks);
  params.light = 0xFFFFFFFF;
  params.direction = figure.direction;
  params.sex = figure.sex;
  params.classId = figure.job;
  params.kind = figure.action;
  params.frame = figure.frame;
  return DrawLooks(x, y, &params);
}

// Repeats the last full draw from the keys, marks and pose in the draw area, without composing the
// figure anew. An area still at zero has scale 0, which is read as 1, and no keys, so nothing
// appears.
void CGameWnd::DrawLooksAlpha(int x, int y, const LooksRecord* looks, const FigureDrawArea* area, DWORD light) {
  TRACE_SCOPE("CGameWnd::DrawLooksAlpha");
  if (g_pGraphic == nullptr || looks == nullptr || area == nullptr) return;
  const float s = area->scale < 0.1f ? 1.0f : area->scale;
  const int d = area->direction;
  const int ox = static_cast<int>(std::lround(x - (s - 1.0f) * kOriginX));
  const int oy = static_cast<int>(std::lround(y - (s - 1.0f) * kOriginY));
  if (looks->kind != 0) {
    for (DWORD key : area->keys) DrawTex5(kBody, d, ox, oy, key, s, s, light, nullptr);
    return;
  }
  const int marks = area->marks;
  if (marks & kMarkFlying) DrawFlyBottom(ox, oy, d, area->kind, looks->mount, marks, light);
  if (marks & kMarkLying) {
    DrawTex5(kCostume, d, ox, oy, area->keys[kCostume], s, s, light, nullptr);
  } else {
    // Has to pick the colour by the same rule as ComposePlayer, or the redraw would change it.
    const int colour = looks->colour >= 16 ? looks->colour >> 4 : looks->glow >> 4;
    // A tinted costume gets alpha 0xC0 whatever the alpha of light; an untinted one takes light as
    // it is.
    const DWORD costumeLight = (marks & kMarkNoTint) ? light : ModulateColour(HairColour(colour), (light & 0x00FFFFFF) | 0xC0000000);
    // The back layer is see-through in every redraw; only its variant's tint depends on mark 4.
    const DWORD backAlpha = (light & 0x00FFFFFF) | 0xE0000000;
    const DWORD backLight = (marks & kMarkPlainBack)
                                ? backAlpha
                                : ModulateColour(BackLayerColour(looks->backColour & 0x0F), backAlpha);
    if (!(marks & kMarkBodyHidden)) DrawTex5(kBody, d, ox, oy, area->keys[kBody], s, s, light, nullptr);
    DrawTex5(kCostume, d, ox, oy, area->keys[kCostume], s, s, costumeLight, nullptr);
    DrawTex5(kBack, d, ox, oy, area->keys[kBack], s, s, backLight, nullptr);
    if (!(marks & kMarkWeaponBehind)) DrawTex5(kWeapon, d, ox, oy, area->keys[kWeapon], s, s, light, nullptr);
  }
  if (marks & kMarkFlying) DrawFlyTop(ox, oy, d, area->kind, looks->mount, marks, light);
}
