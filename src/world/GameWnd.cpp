/*
 * Sets up and tears down the world view, and holds the tile arithmetic and id lookups that go with
 * it. A hook registered at start-up creates the window; the constructor publishes it in
 * g_pGameWnd, and Create then picks the tile grid from the screen width and loads the textures.
 * Blocked flags live in a 30 x 30 window of cells whose origin turns map tiles into cells. The id
 * lookups try the own character before the registry, and the resource probe keeps its first answer
 * until it is reset.
 */
#include "world/GameWnd.h"

#include <cstring>

#include "core/Directions.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlTip.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "ui/ToolkitRender.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

IMPLEMENT_TAGCLASS(CGameWnd, CCtrlWindow)

CGameWnd* g_pGameWnd = nullptr;
ActorRange g_actorRange{};
DWORD g_dwWorldFrames = 0;

bool CGameWnd::s_bMouseOverView = false;
int CGameWnd::s_nMouseX = 0;
int CGameWnd::s_nMouseY = 0;

namespace {

constexpr int kNarrowViewWidth = 800;

// The textures the figure drawing uses: {package, first number, count}.
struct TextureRun {
  int package;
  int first;
  int count;
};
// The counts add up to 38, the size of m_textures, which Create fills with one running index; a
// longer run needs a larger kViewTextures.
constexpr TextureRun kViewTextureRuns[] = {
    {tk::kInterfacePackage, 2611, 8},
    {tk::kInterfacePackage, 2641, 10},
    {kOthersPackage, 10001, 10},
    {kOthersPackage, 10011, 10},
};

// ceil(a / b) for b > 0.
int CeilDiv(int a, int b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

// One axis of the view: start and end tile and the shift of the tile edges.
void ViewAxis(int tile, int offset, int ownIndex, int count, int side, int& start, int& end, int& shift) {
  // Without an offset the own tile sits exactly in its view column or row, and the range covers
  // count tiles.
  start = tile - ownIndex;
  end = start + count - 1;
  shift = 0;
  if (offset > 0) {
    // Tile 100 in column 8 of 16 with offset 70 and side 64: start 92 + 1 = 93, end 107 + 2 = 109,
    // shift -6. The own tile then lands at 7 * 64 - 6 = 442, which is 70 left of its resting place
    // at 512.
    start += offset / side;
    end += CeilDiv(offset, side);
    shift = -(offset % side);
  } else if (offset < 0) {
    start -= CeilDiv(-offset, side);
    end += offset / side;
    // The remainder of a negative number is negative or zero in C++, so subtracting three sides
    // first keeps the shift at or below 0 for offsets down to -3 * side. Offset -70 gives -122 %
    // 64 = -58 with start 90, so the own tile lands at 582, 70 right of 512.
    shift = (-3 * side - offset) % side;
  }
}

// The view's hook of the root window: constructs nothing, creates the window made by name.
bool CreateStageView(CControl* window, CControl* root) {
  // A null window or one of another class fails the cast and is refused.
  auto* view = dynamic_cast<CGameWnd*>(window);
  return view != nullptr && view->Create(root);
}
// The comma expression runs the registration while the program's globals are initialised; the bool
// exists only to carry that call.
[[maybe_unused]] const bool g_stageViewInstalled = (SetStageWindowCreate("CGameWnd", &CreateStageView), true);

}  // namespace

ViewGeometry ComputeViewGeometry(int x, int y, int ox, int oy, int column, int row, int columns, int rows) {
  ViewGeometry view{};
  // Rounds toward the higher tile: from tile 100, offset 70 gives centre 102 and offset -70 gives
  // 99.
  view.centreX = x + CeilDiv(ox, CGameWnd::kTileWidth);
  view.centreY = y + CeilDiv(oy, CGameWnd::kTileHeight);
  ViewAxis(x, ox, column, columns, CGameWnd::kTileWidth, view.startX, view.endX, view.shiftX);
  ViewAxis(y, oy, row, rows, CGameWnd::kTileHeight, view.startY, view.endY, view.shiftY);
  return view;
}

// Copies the id and name so that they outlast the node pointer, which holds for one frame only.
// Null empties the whole track; in both cases found starts again at 0.
void TargetTrack::Set(CSimpleCharacter* character) {
  found = 0;
  if (character == nullptr) {
    active = armed = 0;
    id = 0;
    node = nullptr;
    std::memset(name, 0, sizeof(name));
    return;
  }
  active = armed = 1;
  id = character->GetId();
  node = character;
  const std::string text = character->GetName();
  std::memset(name, 0, sizeof(name));
  // Copies at most 127 bytes; the cleared buffer supplies the ending zero.
  std::memcpy(name, text.data(), std::min(text.size(), sizeof(name) - 1));
}

CGameWnd::CGameWnd() {
  TRACE_SCOPE("CGameWnd::CGameWnd");
  m_nKind = kKindWorldView;
  // The world view stays at the bottom of the root's windows and is never dragged: clicks into
  // it do not raise it over the panels, and the root adds every later window in front of it.
  m_bFixedPos = 1;
  m_bFixedOrder = 1;
  m_nFrameFactor = GetFrameFactor();
  const DWORD now = GetTickCount();
  m_dwFrameTick = m_dwLastClickTick = now;
  if (g_pSelfData != nullptr) {
    const CCharacter& self = g_pSelfData->m_character;
    m_nOwnX = self.GetTileX();
    m_nOwnY = self.GetTileY();
    m_nOwnPixelX = self.GetPixelX();
    m_nOwnPixelY = self.GetPixelY();
    // Target ids chosen before this view existed are dropped.
    g_pSelfData->m_dwCurTargetId = 0;
    g_pSelfData->m_dwLockedTargetId = 0;
  }
  InitLightColors();
  LoadKeyboardLayoutA("00000804", KLF_ACTIVATE);
  GetAutoPlay().Reset();
  g_pGameWnd = this;
}

CGameWnd::~CGameWnd() {
  TRACE_SCOPE("CGameWnd::~CGameWnd");
  ClearShowLists();
  for (ITexture*& texture : m_textures) tk::DeleteTexture(texture);
  if (g_pGameControl != nullptr) g_pGameControl->SendMapLeaveReports();
  // Another view may have published itself already, so the pointer is cleared only if it still
  // names this one.
  if (g_pGameWnd == this) g_pGameWnd = nullptr;
}

bool CGameWnd::Create(CControl* parent) {
  TRACE_SCOPE("CGameWnd::Create");
  const int width = tk::HasRenderer() ? tk::ScreenWidth() : kNarrowViewWidth;
  // The height is either 600 or 768: any screen height other than 600 counts as 768, and without a
  // renderer the view is 800 x 600.
  const int height = tk::HasRenderer() && tk::ScreenHeight() != 600 ? 768 : 600;
  const bool narrow = width == kNarrowViewWidth;
  m_nViewColumns = narrow ? 13 : 16;
  m_nViewRows = narrow ? 19 : 24;
  m_nOwnColumn = narrow ? 6 : 8;
  m_nOwnRow = narrow ? 10 : 12;
  // The middle of the own tile: 6 * 64 + 32 = 416 across and 10 * 32 + 16 = 336 down in the narrow
  // view, 544 and 400 in the wide one.
  m_nOwnScreenX = m_nOwnColumn * kTileWidth + kTileWidth / 2;
  m_nOwnScreenY = m_nOwnRow * kTileHeight + kTileHeight / 2;
  if (g_pSelfData != nullptr) g_pSelfData->m_character.m_action.Start(nullptr, 0, 0, 0);
  int index = 0;
  for (const TextureRun& run : kViewTextureRuns) {
    for (int n = 0; n < run.count; ++n, ++index) {
      m_textures[index] = tk::NewTexture();
      tk::LoadTexture(m_textures[index], run.package, run.first + n, true);
    }
  }
  // A missing setting yields -1, which becomes 0xFFFFFFFF, the field's initial value.
  m_dwDefaultLight = static_cast<DWORD>(static_cast<int>(GetGameConfigInt("DefaultLight", -1)));
  return CControl::Create(parent, 0, 0, width, height, kStyleNoBack, 0, nullptr);
}

void CGameWnd::OnCreate() {
  TRACE_SCOPE("CGameWnd::OnCreate");
  SetText("");
  m_pHoverTip = std::make_unique<CCtrlTip>(false);
  m_pHoverTip->Create(this);
  m_pHoverTip->SetText("", false, false);
}

// A new shake replaces one still running, as there is a single set of fields.
void CGameWnd::StartShake(int durationMs, int amplitude) {
  m_nShakeDuration = durationMs;
  m_nShakeAmplitude = amplitude;
  m_dwShakeEnd = GetTickCount() + static_cast<DWORD>(durationMs);
}

// Takes cells of the block window, not map tiles, and ignores those outside it. Only bit 0 of a
// mark is changed; the other bits keep their value.
void CGameWnd::MarkCell(int column, int row, bool on) {
  if (column < 0 || column >= kBlockSide || row < 0 || row >= kBlockSide) return;
  DWORD& mark = m_blockMarks[row * kBlockSide + column];
  mark = on ? (mark | 1u) : (mark & ~1u);
}

bool CGameWnd::IsCellMarked(int column, int row) const {
  if (column < 0 || column >= kBlockSide || row < 0 || row >= kBlockSide) return false;
  return (m_blockMarks[row * kBlockSide + column] & 1u) != 0;
}

// With the origin at 85, map tile 100 is cell 15. Tiles beyond the window are dropped by MarkCell.
void CGameWnd::MarkBlocked(int x, int y) { MarkCell(x - m_nBlockOriginX, y - m_nBlockOriginY, true); }

// A null node or one that is neither player nor pet returns 0 and leaves the present target in
// place, so this cannot be used to stop following.
int CGameWnd::SetFollowTarget(CSimpleCharacter* node) {
  if (node == nullptr || (node->GetKind() != kNodePlayer && node->GetKind() != kNodePet)) return 0;
  m_follow.Set(node);
  return 1;
}

// Keyed by id: a second request for the same id overwrites the first and restarts its tick.
void CGameWnd::AddFlyEffectRequest(DWORD id, int kind) { m_flyEffects[id] = {id, kind, GetTickCount()}; }

void CGameWnd::ClearShowLists() {
  ClrTexShowList(m_pGroundList);
  ClrTexShowList(m_pTopList);
  for (tex_show_t*& list : m_rowLists) ClrTexShowList(list);
}

// ---- Lookups by character id -------------------------------------------------------------

void getXYFromID(DWORD id, int& tileX, int& tileY, int& pixelX, int& pixelY) {
  TRACE_SCOPE("getXYFromID");
  // An unknown id keeps tile (-1, -1), yet its pixel offset still gets the half tile added below
  // and comes out as (32, 16). Callers must therefore judge by the tile.
  tileX = tileY = -1;
  pixelX = pixelY = 0;
  CSimpleCharacter* node = nullptr;
  if (id == 0 || g_pSelfData == nullptr) {
    // no character
  } else if (const CCharacter& self = g_pSelfData->m_character; id == self.m_record.id) {
    tileX = self.GetTileX();
    tileY = self.GetTileY();
    pixelX = self.GetPixelX();
    pixelY = self.GetPixelY();
  } else if (CMapArray* registry = FindMapArray(); registry != nullptr && (node = registry->GetCharacter(id))) {
    tileX = node->m_nTileX;
    tileY = node->m_nTileY;
    pixelX = node->m_nPixelX;
    pixelY = node->m_nPixelY;
  }
  // For the own character node is still null here, which is how GetLift is asked about it.
  if (tileX != -1 && g_pGameWnd != nullptr) pixelY -= g_pGameWnd->GetLift(node);
  pixelX += CGameWnd::kTileWidth / 2;
  pixelY += CGameWnd::kTileHeight / 2;
}

bool CGameWnd::IsPlayerId(DWORD id) {
  if (id != 0 && g_pSelfData != nullptr && id == g_pSelfData->m_character.m_record.id) return true;
  CMapArray* registry = FindMapArray();
  const CSimpleCharacter* node = registry != nullptr ? registry->GetCharacter(id) : nullptr;
  return node != nullptr && node->GetKind() == kNodePlayer;
}

bool getDirBetweenIDs(DWORD idA, DWORD idB, int& direction) {
  TRACE_SCOPE("getDirBetweenIDs");
  int ax = 0, ay = 0, bx = 0, by = 0, px = 0, py = 0;
  getXYFromID(idA, ax, ay, px, py);
  getXYFromID(idB, bx, by, px, py);
  // On failure direction is left untouched, so the caller must check the result first.
  if (ax == -1 || ay == -1 || bx == -1 || by == -1) return false;
  direction = GetDirection16(ax, ay, bx, by);
  return true;
}

POINT GetMagicDirOffset(int magic, int direction) {
  using Points = POINT[8];
  static constexpr Points kLong = {{0, -48}, {14, -14}, {32, 0}, {32, 16}, {0, 64}, {-32, 16}, {-32, 0}, {-14, 14}};
  static constexpr Points kShort = {{0, -32}, {14, -14}, {32, 0}, {32, 16}, {0, 48}, {-32, 16}, {-32, 0}, {-14, 14}};
  static constexpr Points kRing = {{0, 80}, {-48, 68}, {-68, 0}, {-48, -60}, {0, -80}, {40, -60}, {68, 0}, {48, 68}};
  struct Row {
    int magic;
    const Points* points;
  };
  static constexpr Row kRows[] = {{180, &kLong}, {154, &kShort}, {229, &kShort}, {232, &kRing}};
  if (direction < 0 || direction > 15) return POINT{0, 0};
  for (const Row& row : kRows) {
    // Two neighbouring directions share a point: 4 and 5 both take entry 2. The range check above
    // keeps the index within 0 to 7.
    if (row.magic == magic) return (*row.points)[direction / 2];
  }
  return POINT{0, 0};
}

// ---- Resource patch level ------------------------------------------------------------------

namespace {

// -1 means not probed yet, while 0 is a real answer: no set was complete.
int g_nPatchLevel = -1;

}  // namespace

// Bit i stands for entry i, so count may be at most 32. A result of 0 means nothing asked for is
// missing; without a texture manager every entry with a number counts as missing.
DWORD FindMissingProbeTextures(const ProbeTexture* entries, int count) {
  TRACE_SCOPE("FindMissingProbeTextures");
  DWORD missing = 0;
  for (int i = 0; i < count; ++i) {
    if (entries[i].number == 0) continue;
    const bool present = g_pTexManage != nullptr &&
                         g_pTexManage->GetTexImm(0, entries[i].package, entries[i].number, 0) != nullptr;
    if (!present) missing |= 1u << i;
  }
  return missing;
}

int ProbeResourcePatchLevel() {
  TRACE_SCOPE("ProbeResourcePatchLevel");
  if (g_nPatchLevel >= 0) return g_nPatchLevel;
  struct PatchSet {
    int level;
    ProbeTexture entries[3];
  };
  // Ordered from the highest level down, since the first complete set wins: with 27601 missing but
  // all three textures of the second row present, the answer is 2201.
  static constexpr PatchSet kSets[] = {
      {2207, {{88, 27601}, {0, 0}, {0, 0}}},
      {2201, {{22, 1}, {88, 48905}, {92, 305}}},
      {2000, {{5, 16003}, {14, 7441}, {91, 500}}},
  };
  // Finding no set is remembered too, so the texture manager must exist before the first call, or
  // 0 stays until the level is reset.
  g_nPatchLevel = 0;
  for (const PatchSet& set : kSets) {
    if (FindMissingProbeTextures(set.entries, 3) == 0) {
      g_nPatchLevel = set.level;
      break;
    }
  }
  return g_nPatchLevel;
}

void ResetResourcePatchLevel() { g_nPatchLevel = -1; }
