// The free routines of the label pass and the view point conversions: the HP bar over a
// figure, the styled talk bubble, and the mapping between tiles, world pixels and screen
// pixels over the view origin of the current frame (its first column and row and their screen
// point, kept by the world view's draw pass in g_actorRange).
#pragma once

#include "platform/Types.h"

// The bar frame centred at (x, y - 16) and the bar (choice 0 or another picture) over it,
// `fraction` of its width wide; the fraction is held within 0-1.
void DrawHpBar(int x, int y, float fraction, int choice);
// The styled bubble of c x r cells of 32 x 16 pixels whose tail points at (x, y); 0 when the
// style's two pictures are missing.
int DrawExpression(int x, int y, int columns, int rows, int style);

void TileToScreen(int tileX, int tileY, int offsetX, int offsetY, int& outX, int& outY);
void WorldToScreen(int worldX, int worldY, int& outX, int& outY);
void ScreenToWorld(int screenX, int screenY, float& outX, float& outY);
