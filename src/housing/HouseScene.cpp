/*
 * Keeps the furniture of the house the player is in, the grid that says which piece holds which
 * cell, and the indoor light. m_doodads owns the pieces; the grid stores only their ids by layer
 * plus a blocking flag, and is rebuilt from the pieces whenever one is replaced or removed.
 * SetHouseMode comes before SetOwner on the way in, because SetOwner builds the grid only inside a
 * house; the step to mode 0 undoes everything. Brightness and ambient are pushed on entering or
 * darkening, moved step by step by AdvanceLightFade, and popped on leaving.
 */
#include "housing/HouseScene.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "core/ConfigData.h"
#include "core/Audio.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/StaticData.h"
#include "housing/FireplaceWnds.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/NewbieGuide.h"
#include "world/ActionQueue.h"
#include "world/Light.h"
#include "world/MapCellGrid.h"

CHouseScene g_HouseScene;

namespace {

constexpr int kReturnToPackage = 6;
constexpr int kOwnHouseSound = 33;
constexpr int kFireplaceTransportWnd = 4376;
constexpr DWORD kCantPlaceInterval = 3000;
constexpr DWORD kDarkAmbient = 0x66323232;
constexpr int kDarkBrightness = 25;
constexpr int kFullBrightness = 100;
constexpr int kFadeFramesPerControl = 100;

void ResetHouseScene() { ClearHouseScene(); }
const DataStep kResetHouseScene{DataStage::Reset, 42, ResetHouseScene};

// Without game data the answer is full brightness, which makes SetIndoorView skip the fade.
int CurrentBrightness() { return g_pGameData != nullptr ? g_pGameData->GetConfig().m_nScrSaver : kFullBrightness; }

}  // namespace

int (*CHouseScene::s_checkPlaceStep)(int, int, int, int) = nullptr;

CHouseScene::CHouseScene() = default;
CHouseScene::~CHouseScene() = default;

void ClearHouseScene() { g_HouseScene.Reset(); }

// The picked piece lives in m_picked, apart from m_doodads, and an id of 0 there means that
// nothing is picked.
CDoodad* CHouseScene::GetSelected() { return m_picked.GetId() != 0 ? &m_picked : nullptr; }

// The id is kept instead of a pointer and looked up at each call, so a piece removed meanwhile
// gives null.
CDoodad* CHouseScene::GetPickedElement() { return m_underMouseId != 0 ? FindHouseElement(m_underMouseId) : nullptr; }

const CHouseScene::Cell* CHouseScene::GetCell(int x, int y) const {
  // Cells lie row by row: in a grid 100 wide, cell (3, 2) has index 203. The same index serves
  // m_cellFlags, which is sized together with m_cells.
  if (x < 0 || y < 0 || x >= m_gridWidth || y >= m_gridHeight || m_cells.empty()) return nullptr;
  return &m_cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_gridWidth) + static_cast<std::size_t>(x)];
}

BYTE CHouseScene::GetCellFlags(int x, int y) const {
  if (GetCell(x, y) == nullptr) return 0;
  return m_cellFlags[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_gridWidth) + static_cast<std::size_t>(x)];
}

// The pointer stays valid while other pieces are added, since the vector holds owning pointers and
// not the pieces, but it ends with the removal of its piece.
CDoodad* CHouseScene::FindHouseElement(DWORD id) {
  for (const auto& doodad : m_doodads)
    if (doodad->GetId() == id) return doodad.get();
  return nullptr;
}

bool CHouseScene::PlayElementShow(DWORD id, int effect) {
  TRACE_SCOPE("CHouseScene::PlayElementShow");
  CDoodad* doodad = FindHouseElement(id);
  if (doodad == nullptr) return false;
  doodad->StartShow(effect);
  return true;
}

// Ownership passes to the caller. The grid still carries the piece's id afterwards, so the caller
// has to rebuild it, as RemoveElement does.
std::unique_ptr<CDoodad> CHouseScene::TakeHouseElement(DWORD id) {
  const auto found =
      std::find_if(m_doodads.begin(), m_doodads.end(), [id](const auto& doodad) { return doodad->GetId() == id; });
  if (found == m_doodads.end()) return nullptr;
  std::unique_ptr<CDoodad> taken = std::move(*found);
  m_doodads.erase(found);
  return taken;
}

// Letter case is ignored, and an empty name on either side never makes an owner.
bool CHouseScene::IsOwner() const {
  const std::string own = LoginCharName();
  return m_owner[0] != 0 && !own.empty() && strcasecmp(m_owner, own.c_str()) == 0;
}

bool CHouseScene::IsWalkable(int x, int y) const {
  if (!IsInHouse()) return true;
  const CDoodad* floor = const_cast<CHouseScene*>(this)->FindByKind(kFloorKind, true);
  // Whatever is missing, be it the floor, its element or its box, counts as walkable; only a floor
  // mask can forbid a cell.
  if (floor == nullptr || floor->GetElement() == nullptr) return true;
  HEBox box;
  CHEMask mask;
  if (!floor->GetDoodadBBox(CHEMgr::kBasePointMode, box, &mask)) return true;
  // A cell is 4 units wide and 2 high, and its middle is tested: cell (3, 5) looks at unit (14,
  // 11).
  const BYTE* cell = mask.Cell(4 * x + 2, 2 * y + 1);
  return cell != nullptr && (*cell & 1) != 0;
}

const CDoodad* CHouseScene::WalkOnPiece(const CDoodad* doodad) const {
  if (!IsInHouse() || doodad == nullptr) return nullptr;
  return doodad->GetKind() == kCarpetKind || doodad->GetKind() == kDoormatKind ? doodad : nullptr;
}

int CHouseScene::FurnitureElementKind(const CGoodRecord& good) {
  if (good.Wire().StdMode != CGoodRecord::kFurnitureStdMode) return 0;
  const HElement* element = g_HEMgr.Find(good.Wire().AC1);
  return element != nullptr ? element->m_kind : 0;
}

int CHouseScene::AlertNotOpen() {
  g_MsgBoxMgr.PopSimpleAlert("功能暂未开放。", 0, 0, nullptr, false);
  return 1;
}

bool CHouseScene::LoadElements() {
  TRACE_SCOPE("CHouseScene::LoadElements");
  if (m_loaded) return true;
  // A failed load leaves m_loaded false, so the next call tries again.
  if (g_HEMgr.Load(CHEMgr::kPath) <= 0) return false;
  m_loaded = true;
  BuildDefaultPieces();
  return true;
}

void CHouseScene::BuildDefaultPieces() {
  // Cleared first, so that a default whose element is not found stays without one and FindByKind
  // passes over it.
  m_defaultFloor.Clear();
  m_defaultWall.Clear();
  if (const HElement* floor = g_HEMgr.Find(kDefaultFloorElement)) {
    m_defaultFloor.SetFromElement(*floor, kDefaultX, kDefaultY);
    m_defaultFloor.SetId(kDefaultFloorId);
  }
  if (const HElement* wall = g_HEMgr.Find(kDefaultWallElement)) {
    m_defaultWall.SetFromElement(*wall, kDefaultX, kDefaultY);
    m_defaultWall.SetId(kDefaultWallId);
  }
}

CDoodad* CHouseScene::FindByKind(int kind, bool withDefaults) {
  // A piece really placed in the house wins; the defaults stand in only for a missing floor or
  // wall, and only when asked for.
  for (const auto& doodad : m_doodads)
    if (doodad->GetKind() == kind) return doodad.get();
  if (!withDefaults) return nullptr;
  if (kind == kFloorKind && m_defaultFloor.GetElement() != nullptr) return &m_defaultFloor;
  if (kind == kWallKind && m_defaultWall.GetElement() != nullptr) return &m_defaultWall;
  return nullptr;
}

void CHouseScene::SetHouseMode(DWORD mode) {
  TRACE_SCOPE("CHouseScene::SetHouseMode");
  // Read before anything else, because Reset sets m_mode to 0.
  const bool wasInside = (m_mode & kModeInside) != 0;
  if (wasInside && mode == 0) {
    // Edit mode is left while the pieces still exist; Reset drops them together with the picked
    // one and its backup.
    LeaveEditMode();
    Reset();
    if (g_pGameData != nullptr) {
      g_pGameData->GetConfig().PopScrSaver(true);
      g_pGameData->GetConfig().PopLight(true);
    }
    if (g_pLight != nullptr) {
      g_pLight->PopEnable(true);
      g_pLight->PopAmbient(true);
    }
    // Reset has already emptied the name and the music; this call adds the update of the privacy
    // controls.
    SetOwner(nullptr);
    FreeGrid();
    housing::CloseWnd(kFireplaceTransportWnd);
    housing::CloseWnd(CFireplaceJumpWnd::kId);
  } else if (!wasInside && (mode & kModeInside) != 0 && g_pGameData != nullptr) {
    // Counterpart of the PopScrSaver on leaving: the brightness at entry is pushed before the
    // indoor light changes it.
    g_pGameData->GetConfig().PushScrSaver(CurrentBrightness(), true);
  }
  m_mode = mode;
}

void CHouseScene::SetOwner(const char* name) {
  TRACE_SCOPE("CHouseScene::SetOwner");
  // With the buffer zeroed and one byte held back from the copy, a name that is too long is cut
  // but still ends in a zero.
  std::memset(m_owner, 0, sizeof m_owner);
  if (name != nullptr) std::strncpy(m_owner, name, sizeof m_owner - 1);
  if (name == nullptr || name[0] == 0) std::memset(m_music, 0, sizeof m_music);
  g_HouseMiscMgr.UpdateWndOperPrivacy();
  if (!IsInHouse()) return;
  SetupGrid();
  if (IsOwner()) {
    PlayGroupSound(1, kOwnHouseSound);
    g_HouseMiscMgr.CreateEditWnd();
  }
}

void CHouseScene::SetupGrid() {
  TRACE_SCOPE("CHouseScene::SetupGrid");
  const int width = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetWidth() : 0;
  const int height = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetHeight() : 0;
  // A grid of the right size is reused. Without a map the size is 0 by 0 and m_cells stays empty,
  // so AddElement tries again with each piece.
  if (width != m_gridWidth || height != m_gridHeight || m_cells.empty()) {
    FreeGrid();
    m_gridWidth = std::max(width, 0);
    m_gridHeight = std::max(height, 0);
    const std::size_t count = static_cast<std::size_t>(m_gridWidth) * static_cast<std::size_t>(m_gridHeight);
    m_cells.assign(count, Cell{});
    m_cellFlags.assign(count, 0);
  }
  RebuildGrid();
}

void CHouseScene::FreeGrid() {
  m_cells.clear();
  m_cells.shrink_to_fit();
  m_cellFlags.clear();
  m_cellFlags.shrink_to_fit();
  m_gridWidth = m_gridHeight = 0;
}

void CHouseScene::ClearGrid() {
  std::fill(m_cells.begin(), m_cells.end(), Cell{});
  std::fill(m_cellFlags.begin(), m_cellFlags.end(), BYTE{0});
  m_underMouseId = 0;
}

void CHouseScene::RebuildGrid() {
  TRACE_SCOPE("CHouseScene::RebuildGrid");
  ClearGrid();
  // Pieces claim their slots in list order, so the earlier of two rivals keeps the cell. Passing
  // false keeps the notice about broken furniture from being repeated at each rebuild.
  for (const auto& doodad : m_doodads) PutOnGrid(*doodad, false);
}

bool CHouseScene::IsFloorOrWall(const CDoodad& doodad) const {
  return doodad.GetKind() == kFloorKind || doodad.GetKind() == kWallKind;
}

void CHouseScene::PutOnGrid(CDoodad& doodad, bool added) {
  if (added && doodad.GetDura() == 0 && IsOwner())
    housing::SystemLine(Fmt("家具%s已损坏", doodad.GetName().c_str()));
  const HElement* element = doodad.GetElement();
  if (element == nullptr || IsFloorOrWall(doodad)) return;
  // Units become cells by whole division: a piece at (14, 11) stands in cell (3, 5).
  const int cellX = doodad.GetX() / 4;
  const int cellY = doodad.GetY() / 2;
  // A layer outside the four slots claims none.
  if (element->m_layer < kLayers) {
    const Cell* cell = GetCell(cellX, cellY);
    // A piece whose own cell is off the grid is dropped here and blocks no cells either.
    if (cell == nullptr) return;
    DWORD& slot = const_cast<Cell*>(cell)->slots[element->m_layer];
    // A slot that already carries this piece's id is no conflict.
    if (slot != 0 && slot != doodad.GetId()) {
      if (IsOwner()) {
        // The throttle holds back only the text line; the request to return the piece is sent each
        // time. The piece stays in m_doodads meanwhile, without a slot.
        if (m_cantPlaceThrottle.Allow(doodad.GetId(), kCantPlaceInterval))
          housing::SystemLine(Fmt("家具%s无法放下，自动放回包裹.", doodad.GetName().c_str()));
        SendReturn(doodad.GetId());
      }
      return;
    }
    slot = doodad.GetId();
  }
  if ((element->m_flags & CHEMgr::kBlocksWalking) == 0) return;
  HEBox box;
  CHEMask mask;
  if (!doodad.GetDoodadBBox(CHEMgr::kBasePointMode, box, &mask) || mask.IsEmpty()) return;
  // One sample per 4 units across is one per cell, while each unit row is visited, so either of a
  // cell's two rows can block it.
  for (int uy = mask.top; uy <= mask.bottom; ++uy)
    for (int ux = mask.left; ux <= mask.right; ux += 4) {
      const BYTE* bits = mask.Cell(ux, uy);
      if (bits == nullptr || (*bits & 1) == 0) continue;
      // Units left of or above the map become -1, which GetCell refuses; plain division would turn
      // -3 / 4 into 0 and block the edge cell.
      const int cx = ux < 0 ? -1 : UnitToCellX(ux);
      const int cy = uy < 0 ? -1 : UnitToCellY(uy);
      if (GetCell(cx, cy) != nullptr)
        m_cellFlags[static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_gridWidth) + static_cast<std::size_t>(cx)] |= 1;
    }
}

void CHouseScene::AddElement(DWORD id, const void* record, std::size_t length) {
  TRACE_SCOPE("CHouseScene::AddElement");
  if (record == nullptr || length < CDoodad::kRecordSize) return;
  if (m_cells.empty()) SetupGrid();
  // A known id is updated in place, and the whole grid is rebuilt because the old position has to
  // be given up too.
  if (CDoodad* existing = FindHouseElement(id)) {
    existing->SetRecord(record);
    existing->SetId(id);
    RebuildGrid();
    return;
  }
  auto doodad = std::make_unique<CDoodad>();
  doodad->SetRecord(record);
  doodad->SetId(id);
  m_doodads.push_back(std::move(doodad));
  PutOnGrid(*m_doodads.back(), true);
}

void CHouseScene::RemoveElement(DWORD id) {
  TRACE_SCOPE("CHouseScene::RemoveElement");
  if (TakeHouseElement(id) != nullptr) {
    RebuildGrid();
    return;
  }
  // The id may belong to the piece being moved, which is not in m_doodads; its backup goes with
  // it, leaving nothing to restore.
  if (m_picked.GetId() == id) {
    m_picked.Clear();
    m_backup.Clear();
  }
}

bool CHouseScene::PatchElement(DWORD id, const BYTE* patches, std::size_t length) {
  TRACE_SCOPE("CHouseScene::PatchElement");
  CDoodad* doodad = FindHouseElement(id);
  if (doodad == nullptr) return false;
  // The returned bits tell what changed. They are tested separately, so one patch can cause both
  // the rebuild and the list update.
  const unsigned changed = doodad->ApplyFieldPatch(patches, length);
  if ((changed & CDoodad::kPatchBroken) != 0) RebuildGrid();
  if ((changed & CDoodad::kPatchDurability) != 0) g_HouseMiscMgr.UpdateMappedItems();
  return true;
}

void CHouseScene::Reset() {
  // The loaded elements and the default floor and wall are kept for the next house. Pushed light
  // and brightness are not undone here but in SetHouseMode.
  TRACE_SCOPE("CHouseScene::Reset");
  std::memset(m_owner, 0, sizeof m_owner);
  std::memset(m_music, 0, sizeof m_music);
  m_mode = 0;
  m_operation = kOpNone;
  m_hitId = m_underMouseId = m_hoverId = m_facingId = 0;
  FreeGrid();
  m_doodads.clear();
  m_picked.Clear();
  m_backup.Clear();
  m_fadeStep = m_fadeTotal = 0;
}

// Zero darkens the room at once; any other value lights it, by a fade if the brightness is below
// full.
void CHouseScene::SetIndoorView(int value) {
  TRACE_SCOPE("CHouseScene::SetIndoorView");
  if (!IsInHouse()) return;
  CConfigData* config = g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr;
  if (value == 0) {
    if (g_HomeGuide.IsRunning()) return;
    // Stops a running fade, which would otherwise brighten the room again at its next step.
    m_fadeStep = m_fadeTotal = 0;
    if (g_pLight != nullptr) {
      g_pLight->PushEnable(true, true);
      g_pLight->PushAmbient(kDarkAmbient, true);
    }
    if (config != nullptr) {
      config->ForceScrSaver(kDarkBrightness);
      config->PushLight(1, true);
    }
    return;
  }
  const int start = CurrentBrightness();
  // Nothing to fade, so the state that AdvanceLightFade ends in is set directly.
  if (start >= kFullBrightness) {
    if (g_pLight != nullptr) {
      g_pLight->PushEnable(false, true);
      g_pLight->PushAmbient(0xFFFFFFFF, true);
    }
    if (config != nullptr) {
      config->ForceScrSaver(kFullBrightness);
      config->PushLight(0, true);
    }
    return;
  }
  const int control = GetFrameFactor();
  m_fadeStart = start;
  m_fadeStep = 0;
  // The length grows with the frame factor: a factor of 2 gives 200 steps.
  m_fadeTotal = kFadeFramesPerControl * control;
  // The grey rises from the ambient that stands now, not from the switched-off darkness.
  m_fadeGrey = static_cast<int>((g_pLight != nullptr ? g_pLight->m_dwAmbient : kDarkAmbient) & 0xFF);
}

void CHouseScene::AdvanceLightFade() {
  if (m_fadeTotal == 0) return;
  ++m_fadeStep;
  CConfigData* config = g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr;
  // Multiplying before dividing keeps the small steps: from 25, step 50 of 100 gives 25 + 75 * 50
  // / 100 = 62.
  const int brightness = std::min(kFullBrightness, m_fadeStart + (kFullBrightness - m_fadeStart) * m_fadeStep / m_fadeTotal);
  if (config != nullptr) config->ForceScrSaver(brightness);
  // Runs in step with the brightness: from grey 50, halfway gives 50 + 205 * 50 / 100 = 152, and
  // the last step reaches 255.
  const int grey = m_fadeGrey + (0xFF - m_fadeGrey) * m_fadeStep / m_fadeTotal;
  if (g_pLight != nullptr) {
    const DWORD level = static_cast<DWORD>(grey);
    g_pLight->PushAmbient(0xFF000000 | level << 16 | level << 8 | level, true);
  }
  if (m_fadeStep < m_fadeTotal) return;
  // A total of 0 marks the fade as finished, so later calls return at once.
  m_fadeStep = m_fadeTotal = 0;
  if (g_pLight != nullptr) {
    g_pLight->PushEnable(false, true);
    g_pLight->PushAmbient(0xFFFFFFFF, true);
  }
  if (config != nullptr) config->PushLight(0, true);
}

void CHouseScene::ShouldOpenBoard() {
  TRACE_SCOPE("CHouseScene::ShouldOpenBoard");
  if (IsOwner() || GetConfigInt("AutoOpenBBS", 1) == 0) return;
  const int mode = g_HouseMiscMgr.GetOperMode();
  // Visitors get the board unasked if a topic is set or the house is in mode 1 or 2.
  if (g_HomeDetailMgr.Property().board == 0 && mode != 1 && mode != 2) return;
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Query_BBS(static_cast<std::int32_t>(g_HomeDetailMgr.Property().houseId), 0);
}

void CHouseScene::CallHouseBBS(bool showText) {
  TRACE_SCOPE("CHouseScene::CallHouseBBS");
  const int mode = g_HouseMiscMgr.GetOperMode();
  // The opposite test to ShouldOpenBoard, for a call on request: the owner and the AutoOpenBBS
  // setting play no part, and the refusal can be shown as text.
  if (g_HomeDetailMgr.Property().board == 0 && (mode == 0 || mode == 3)) {
    if (showText) housing::SystemLine("小屋主人尚未发表主题");
    return;
  }
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Query_BBS(static_cast<std::int32_t>(g_HomeDetailMgr.Property().houseId), 0);
}

void CHouseScene::SendPosition(int subCode, const CDoodad& doodad) {
  const DoodadPosition position = doodad.GetPositionRecord();
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(subCode, &position, sizeof position);
}

// Uses the request the recycle window sends for its lists, here with a single id; the piece is not
// removed locally.
void CHouseScene::SendReturn(DWORD id) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kReturnToPackage, &id, sizeof id);
}
