// What the world view asks of the house interior it shows. The house scene lives beside the
// world view and installs itself here at start-up; while no interior is installed or shown,
// the world view draws and handles the map alone.
#pragma once

#include "platform/Types.h"

struct DoodadTipInfo;

// The part of the frame the interior is drawn into: the first column and row of the ground
// pass, their screen point, the view's size and the scene light.
struct HouseFrame {
  int col0 = 0;
  int row0 = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  DWORD light = 0xFFFFFFFF;
};

class IHouseView {
 public:
  virtual ~IHouseView() = default;
  virtual bool IsShown() const = 0;

  // ---- Drawing, in the frame's order ----
  // Ground pass: the scene itself with the frame's origin and light.
  virtual void DrawScene(const HouseFrame& frame, bool mouseOverView, int mouseX, int mouseY) = 0;
  // Whether the interior's floor grid blocks a map tile.
  virtual bool IsFloorBlocked(int x, int y) const = 0;
  // Whether the own character may step onto a map tile (its floor lies there).
  virtual bool IsWalkable(int x, int y) const = 0;
  // End of the ground pass: wall and floor, then the piece lying first on each cell.
  virtual void DrawGroundPieces(int col0, int row0, int col1, int row1) = 0;
  // Row pass: the piece standing second on a cell.
  virtual void DrawStandingPiece(int column, int row) = 0;
  // End of the frame: the tip of the piece under the mouse (null when none lies there), then
  // the place hints.
  virtual const DoodadTipInfo* PickedElementTip() = 0;
  virtual void DrawPlaceHint() = 0;

  // ---- Input: true when the interior takes the event ----
  virtual bool OnLeftButtonDown(int x, int y) = 0;
  virtual bool OnLeftButtonUp(int x, int y) = 0;
  virtual bool OnRightButtonUp(int x, int y) = 0;
  virtual bool OnKeyDown(int key) = 0;
  // A piece is being placed: right presses and running toward the mouse belong to it.
  virtual bool IsPlacing() const = 0;
  // The piece under the mouse is one the player may walk onto (a carpet or a doormat).
  virtual bool MayWalkOntoPicked() = 0;
};

// The installed interior shown now, else null.
IHouseView* GetShownHouseView();
// Installs the interior; answers the one installed before.
IHouseView* SetHouseView(IHouseView* view);
