// The neighbour mouse's game played on the kit's pictures: the pieces' figures loaded at once,
// a point of a piece's drawn picture, and the pointer moved and clicked there through the root
// window as the frame loop hands it the events.
#pragma once

#include "WorldKit.h"
#include "housing/MouseGameWnd.h"
#include "support/KitFigures.h"
#include "ui/Control.h"

namespace mousegame {

inline void PreloadMousePieces(CTexManage& textures) {
  for (const datakit::world::FigureCode& piece : datakit::world::kMousePieces)
    PreloadFigure(textures, kFileMonsters, piece.code, kMonstersPerFile, kMonsterImages);
}

// The kit's monster picture stands in its box of the figure's 256-pixel frame, whose corner is
// the piece's place: a point in the middle of the box, just below its top.
inline POINT PointOnPiece(const CMouseGameWnd& window, int piece) {
  const CMouseGameWnd::PointF& place = window.Position(piece);
  const datakit::world::FigureBox& box = datakit::world::kMonster;
  return {window.m_nScreenX + static_cast<int>(place.x) + box.left + box.width / 2,
          window.m_nScreenY + static_cast<int>(place.y) + box.top + 8};
}

// The pointer moves to a screen point and a frame is drawn.
inline void PointAt(CControl& root, POINT point) {
  root.Msg(kEvMouseMove, MakeEventPos(point.x, point.y), 0);
  root.Draw();
}

// The same, then the left button goes down and up there.
inline void ClickAt(CControl& root, POINT point) {
  PointAt(root, point);
  root.Msg(kEvLButtonDown, MakeEventPos(point.x, point.y), 0);
  root.Msg(kEvLButtonUp, MakeEventPos(point.x, point.y), 0);
}

}  // namespace mousegame
