// The renderer of rich text on the client's own renderer, font cache and texture manager: the
// one the process uses unless another was set. While those do not exist it draws nothing and
// measures no picture.
#include "core/Colours.h"
#include "core/Trace.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/RichTextServices.h"

namespace {

// Pictures are asked for in the toolkit's pool, ahead of queued loads.
constexpr DWORD kTexBias = 0x80000000u;

ITexture* FindLoaded(int package, int number) {
  return GetPicture(package, number, kTexBias);
}

RichPicture Describe(ITexture& texture) {
  return {texture.GetWidth(), texture.GetHeight(), texture.GetOffsetX(), texture.GetOffsetY()};
}

class CRichTextD3DRenderer : public IRichTextRenderer {
 public:
  bool MeasurePicture(int package, int number, RichPicture& picture) override {
    TRACE_SCOPE("CRichTextD3DRenderer::MeasurePicture");
    if (!tk::HasRenderer()) return false;
    ITexture* texture = tk::NewTexture();
    const bool loaded = tk::LoadTexture(texture, package, number);
    if (loaded) picture = Describe(*texture);
    tk::DeleteTexture(texture);
    return loaded;
  }

  bool GetLoadedPicture(int package, int number, RichPicture& picture) override {
    ITexture* texture = FindLoaded(package, number);
    if (!texture) return false;
    picture = Describe(*texture);
    return true;
  }

  void DrawPicture(int package, int number, int x, int y, const RECT* source) override {
    TRACE_SCOPE("CRichTextD3DRenderer::DrawPicture");
    ITexture* texture = FindLoaded(package, number);
    if (!texture || g_pGraphic == nullptr) return;
    if (source)
      g_pGraphic->DrawTextureZoom(x, y, texture, 1.0f, 1.0f, kWhite, source);
    else
      g_pGraphic->DrawTextureNL(x, y, texture, kWhite);
  }

  void DrawText(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD back,
                BYTE outline) override {
    tk::DrawText(x, y, text, colour, font, underline, back, outline);
  }

  void DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font, BYTE underline, DWORD back,
                    BYTE outline) override {
    if (g_pFontCache != nullptr && text != nullptr)
      g_pFontCache->DrawTextPart(x, y, text, colour, cut, font, underline, back, outline);
  }

  void FillRect(int left, int top, int right, int bottom, DWORD colour) override {
    tk::FillRect(colour, left, top, right, bottom);
  }
};

}  // namespace

IRichTextRenderer& DefaultRichRenderer() {
  static CRichTextD3DRenderer renderer;
  return renderer;
}
