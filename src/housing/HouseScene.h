// The interior of the house the player stands in: whether the player is inside, the owner, the
// placed furniture (doodads), the floor grid they occupy, the indoor light and the hints drawn
// over the scene. The world view draws it inside its frame, hands it the mouse and keys while
// the player is inside, and asks it which floor cells are walkable; the owner arranges the
// furniture in edit mode (HouseSceneEdit.cpp) and the server decides every change.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "housing/Doodad.h"
#include "housing/HouseHelpers.h"
#include "platform/Types.h"

class CGoodRecord;
class ITexture;

// The view origin the world view sets every frame: the cell at the top left and its pixel offset.
struct HouseViewOrigin {
  int x0 = 0;
  int y0 = 0;
  int ox = 0;
  int oy = 0;
};

class CHouseScene {
 public:
  static constexpr int kFloorKind = 35;
  static constexpr int kCarpetKind = 36;
  static constexpr int kWallKind = 37;
  static constexpr int kDoormatKind = 48;
  static constexpr int kCrystalKind = 49;
  static constexpr int kFloorCategory = 13;
  static constexpr int kWallCategory = 15;
  static constexpr int kDefaultFloorElement = 101;
  static constexpr int kDefaultWallElement = 102;
  static constexpr int kDefaultX = 80;
  static constexpr int kDefaultY = 92;
  static constexpr DWORD kDefaultFloorId = static_cast<DWORD>(-1);
  static constexpr DWORD kDefaultWallId = static_cast<DWORD>(-2);
  static constexpr int kLayers = 4;
  static constexpr int kElementPackage = 7;
  static constexpr DWORD kModeInside = 1;
  static constexpr DWORD kModeEdit = 2;
  enum Operation { kOpNone = 0, kOpCancel = 1, kOpPlacing = 2, kOpReplaceOne = 3, kOpReplaceAll = 5, kOpTurn = 6 };
  enum ClickAction { kClick = 1024, kClickHover = 256, kClickPlay = 512, kClickPlayToo = 4096 };
  enum Cursor { kCursorNormal = 1, kCursorHand = 7, kCursorClickable = 8 };

  struct Cell {
    DWORD slots[kLayers];
  };

  CHouseScene();
  ~CHouseScene();
  CHouseScene(const CHouseScene&) = delete;
  CHouseScene& operator=(const CHouseScene&) = delete;

  // ---- Queries ----
  bool IsInHouse() const { return (m_mode & kModeInside) != 0; }
  bool IsEditMode() const { return (m_mode & kModeEdit) != 0; }
  DWORD GetMode() const { return m_mode; }
  int GetOperation() const { return m_operation; }
  CDoodad* GetSelected();
  CDoodad* GetPickedElement();
  const Cell* GetCell(int x, int y) const;
  BYTE GetCellFlags(int x, int y) const;
  int GetGridWidth() const { return m_gridWidth; }
  int GetGridHeight() const { return m_gridHeight; }
  CDoodad* FindHouseElement(DWORD id);
  std::unique_ptr<CDoodad> TakeHouseElement(DWORD id);
  const std::vector<std::unique_ptr<CDoodad>>& GetDoodads() const { return m_doodads; }
  const char* GetOwner() const { return m_owner; }
  const char* GetMusicName() const { return m_music; }
  bool IsOwner() const;
  // For the world view: whether the player may stand on a map cell.
  bool IsWalkable(int x, int y) const;
  // The carpet or doormat the player walks on, else null.
  const CDoodad* WalkOnPiece(const CDoodad* doodad) const;
  // The element kind of a furniture good whose element exists, else 0.
  static int FurnitureElementKind(const CGoodRecord& good);
  static int AlertNotOpen();
  // Draws the element's picture scaled into the rectangle (centred when fit); the scale.
  float DrawHouseElementIcon(int element, const RECT& rect, bool fit);
  bool IsLoaded() const { return m_loaded; }
  int GetCursor() const { return m_cursor; }
  DWORD GetHitId() const { return m_hitId; }
  DWORD GetHoverId() const { return m_hoverId; }
  CDoodad& Picked() { return m_picked; }
  CDoodad& Backup() { return m_backup; }

  // ---- Changes ----
  bool LoadElements();
  // The default floor and wall from the element table as it stands (the table must outlive them).
  void BuildDefaultPieces();
  CDoodad* FindByKind(int kind, bool withDefaults);
  // Starts a show on a placed piece; false when no piece has the id.
  bool PlayElementShow(DWORD id, int effect);
  void SetHouseMode(DWORD mode);
  void SetOwner(const char* name);
  void AddElement(DWORD id, const void* record, std::size_t length);
  void RemoveElement(DWORD id);
  // Message 1457 on a doodad: false when none has the id.
  bool PatchElement(DWORD id, const BYTE* patches, std::size_t length);
  void RebuildGrid();
  void Reset();
  void SetIndoorView(int value);
  bool IsLightFading() const { return m_fadeTotal != 0; }

  // ---- Input (the world view's order: drag test, right up, left down, left up) ----
  bool IsDragging() const;
  bool OnRightButtonUp(int x, int y);
  bool OnLeftButtonDown(int x, int y);
  bool OnLeftButtonUp(int x, int y);
  bool OnKeyDown(int key);
  // The world view's mouse each frame: screen point and whether it is over the view itself.
  void SetMouse(int x, int y, bool overWorld);

  // ---- Editing ----
  void SetEditMode(bool on);
  void SetOperation(int kind);
  void StartPlacing(const CGoodRecord* good, bool sendNow);
  bool PutHouseElement(CDoodad& doodad, int x, int y, bool dryRun, bool showMessages);
  void Click(CDoodad& doodad, int action);
  void UpdateDrag();
  void LeaveEditMode();
  bool IsDragPlaceable() const { return m_dragPlaceable; }

  // ---- Drawing ----
  void SetViewOrigin(const HouseViewOrigin& origin) { m_view = origin; }
  const HouseViewOrigin& GetViewOrigin() const { return m_view; }
  // The world view's origin this frame, inside a house or out of it (the scene's own while no
  // world view is open).
  HouseViewOrigin CurrentViewOrigin() const;
  void SetDrawColour(DWORD colour) { m_drawColour = colour; }
  void DrawScene();
  void DrawFloorAndWall();
  void DrawCellSlot(int cellX, int cellY, int slot);
  void DrawHouseElement(CDoodad& doodad, int mode, int flags);
  void DrawPlaceHint();
  // The piece the world view reports as faced by the player (hover).
  void SetFacingDoodad(DWORD id) { m_facingId = id; }
  static DWORD TintForDura(int dura);

  // ---- Coordinates ----
  int ScreenToUnitX(int sx) const;
  int ScreenToUnitY(int sy) const;
  static int UnitToCellX(int ux) { return ux * 16 / 64; }
  static int UnitToCellY(int uy) { return uy * 16 / 32; }
  int CellToScreenX(int cx) const { return (cx - m_view.x0) * 64 + m_view.ox; }
  int CellToScreenY(int cy) const { return (cy - m_view.y0) * 32 + m_view.oy; }
  int UnitToScreenX(int ux) const { return m_view.ox + ux * 16 - m_view.x0 * 64; }
  int UnitToScreenY(int uy) const { return m_view.oy + uy * 16 - m_view.y0 * 32; }

  // ---- The owner's board ----
  void ShouldOpenBoard();
  void CallHouseBBS(bool showText);

  // The home guide's placement check (operation, kind, sub-operation, value): its answer; 1
  // while no guide script installs one.
  static int (*s_checkPlaceStep)(int operation, int kind, int subOperation, int value);

 private:
  void SetupGrid();
  void FreeGrid();
  void ClearGrid();
  void PutOnGrid(CDoodad& doodad, bool added);
  bool IsFloorOrWall(const CDoodad& doodad) const;
  bool ElementTest(CDoodad& doodad, int x, int y, bool dryRun, bool showMessages);
  bool SupportsHold(const CDoodad& doodad, const CHEMask& footprint, const std::vector<CDoodad*>& overlapping,
                    bool showMessages);
  bool PlayerStandsOn(const CHEMask& footprint) const;
  void ClearPicked();
  void PutBackupBack();
  void TurnPicked();
  void SendPosition(int subCode, const CDoodad& doodad);
  void SendReturn(DWORD id);
  CDoodad* PickAt(int sx, int sy);
  void AdvanceLightFade();
  void DrawElement(const HElement& element, int x, int y, int mode, int flags, DWORD colour, bool outer,
                   CDoodad* doodad);
  void DrawOutline(int x, int y, ITexture* texture, int flags);
  // The element's shadow picture (none when it has no shadow word) with its texture offset at (x, y).
  static void DrawElementShadow(const HElement& element, int x, int y, DWORD colour);
  // An animated piece: its shadow and its current frame; nothing while the frame is loading.
  void DrawAnimated(const CDoodad& doodad, int x, int y, DWORD colour);
  int MouseUnitX() const { return ScreenToUnitX(m_mouseX); }
  int MouseUnitY() const { return ScreenToUnitY(m_mouseY); }
  void CheckPlaceStep(int operation, const CDoodad& doodad, int subOperation, int value);

  std::vector<std::unique_ptr<CDoodad>> m_doodads;
  DWORD m_hitId = 0;
  DWORD m_underMouseId = 0;
  DWORD m_hoverId = 0;
  DWORD m_facingId = 0;
  CDoodad m_picked;
  CDoodad m_backup;
  CDoodad m_defaultFloor;
  CDoodad m_defaultWall;
  bool m_loaded = false;
  DWORD m_mode = 0;
  int m_operation = kOpNone;
  char m_owner[32] = {};
  char m_music[32] = {};
  int m_gridWidth = 0;
  int m_gridHeight = 0;
  std::vector<BYTE> m_cellFlags;
  std::vector<Cell> m_cells;

  HouseViewOrigin m_view;
  DWORD m_drawColour = 0xFFFFFFFF;
  int m_mouseX = 0;
  int m_mouseY = 0;
  bool m_mouseOverWorld = false;
  int m_cursor = kCursorNormal;
  // The last dragged piece and whether it could stand there.
  DWORD m_dragId = 0;
  int m_dragDirection = -1;
  int m_dragX = -1;
  int m_dragY = -1;
  bool m_dragPlaceable = false;
  // Indoor light fade.
  int m_fadeStep = 0;
  int m_fadeTotal = 0;
  int m_fadeStart = 0;
  int m_fadeGrey = 0;
  // Throttles of the notices.
  housing::CMsgThrottle m_cantPlaceThrottle;
  housing::CMsgThrottle m_noFloorThrottle;
  housing::CMsgThrottle m_supportThrottle;
  housing::CMsgThrottle m_goodThrottle;
  housing::CMsgThrottle m_brokenThrottle;
  housing::CMsgThrottle m_guideThrottle;
};

extern CHouseScene g_HouseScene;
void ClearHouseScene();

