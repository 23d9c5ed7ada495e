/*
 * Chooses the pointer picture for the global cursor shape and draws it through the toolkit.
 * CurrentPicture decides whether the game's picture or the system cursor shows; a non-null result
 * then goes to Draw, which shifts by shape, while DrawCentred works from the picture's own size.
 */
#include "mainwnd/GamePointer.h"

#include "core/Trace.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "ui/Window.h"

namespace gamepointer {

int CurrentShape() {
  // The reset is written back to the global, so 0 or 13 becomes 1 for its other readers too.
  if (g_nCursorShape <= 0 || g_nCursorShape > kMaxShape) g_nCursorShape = 1;
  return g_nCursorShape;
}

ITexture* CurrentPicture() {
  TRACE_SCOPE("gamepointer::CurrentPicture");
  if (g_pGraphic == nullptr) return nullptr;
  const int shape = CurrentShape();
  ITexture* picture = tk::GetTex(kPackage, shape);
  // Asked again when not on its way: it may have arrived since the first ask, or have left the
  // cache and be brought anew.
  if (picture == nullptr && !PictureOnItsWay(kPackage, shape)) picture = tk::GetTex(kPackage, shape);
  if (picture == nullptr && !PictureOnItsWay(kPackage, shape)) {
    g_pGraphic->SetOwnCursor(false);
    return nullptr;
  }
  g_pGraphic->ShowSystemCursor(picture == nullptr);
  return picture;
}

void Draw(int x, int y, ITexture* picture) {
  const int shape = CurrentShape();
  const bool centred = shape == 2 || shape == 3 || shape == 7;
  tk::DrawTextureNL(centred ? x - 16 : x, centred ? y - 16 : y, picture, 0xFFFFFFFF);
}

void DrawCentred(int x, int y, ITexture* picture) {
  // With x 100, width 32 and offset 4, left is 100 - 16 - 4 = 80.
  const int left = x - picture->GetWidth() / 2 - picture->GetOffsetX();
  const int top = y - picture->GetHeight() / 2 - picture->GetOffsetY();
  tk::DrawTextureNL(left, top, picture, 0xFFFFFFFF);
}

}  // namespace gamepointer
