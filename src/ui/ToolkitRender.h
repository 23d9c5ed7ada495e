// The toolkit's one door to the renderer, the texture manager and the font cache. Every
// control draws, creates and loads its textures through these calls; while the renderer (or
// the font cache, or the texture manager) does not exist they draw nothing and answer empty,
// so that control logic runs the same with and without a screen.
#pragma once

#include "platform/Types.h"
#include "render/Packages.h"

class ITexture;

namespace tk {

using ::kInterfacePackage;

bool HasRenderer();
int ScreenWidth();
int ScreenHeight();
int ScreenLeft();
int ScreenTop();
int FrameCounter();

// Texture objects created through the renderer, loaded from a package entry. An async load
// goes through the texture loader when one runs, else it happens at once.
ITexture* NewTexture();
void DeleteTexture(ITexture*& texture);
bool LoadTexture(ITexture* texture, int package, int number, bool async = false);
// A texture of the texture manager (pool 0); null until it is available.
ITexture* GetTex(int package, int number);

void SetDrawMode(int mode);
void FillRect(DWORD colour, int left, int top, int right, int bottom);
void DrawRect(DWORD colour, int left, int top, int right, int bottom, int thickness);
void DrawFrameRect(DWORD outline, DWORD fill, int left, int top, int right, int bottom, int thickness);
void DrawHLine(DWORD colour, int extra, int x0, int x1, int y);
void DrawVLine(DWORD colour, int extra, int y0, int y1, int x);
void DrawTextureNL(int x, int y, ITexture* texture, DWORD colour);
// A non-negative number centred on x, one picture firstPicture + digit per digit, each digit
// `digitWidth` pixels on; a negative value draws nothing, 0 one digit.
void DrawDigits(int x, int y, int value, int firstPicture, int digitWidth);
// `source` (null: the whole picture) is the part of the picture drawn.
void DrawTextureZoom(int x, int y, ITexture* texture, float scaleX, float scaleY, DWORD colour,
                     const RECT* source = nullptr);

// Font cache.
int FontHeight(int font);
void DrawText(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background, BYTE outline);
// A text whose top rows are hidden: `cut` above 2 hides cut - 2 rows and draws the rest from y
// down (a cut of 16 or more, or 0 to 2, draws the whole text).
void DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font);
void DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int position, int gap,
                    int spacing, BYTE outline);

}  // namespace tk
