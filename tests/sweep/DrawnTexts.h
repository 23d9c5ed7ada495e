// The pixels a window leaves on the back buffer and the texts it writes there: a patch of the
// back buffer read as ARGB, how far two colours stand apart for the eye, and the program's font
// cache noting each text with the pixels under it just before and just after it is written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "render/FontCache.h"
#include "support/ColourContrast.h"
#include "support/GameStageRig.h"

namespace drawntexts {

// A rectangle of the back buffer as opaque ARGB, row by row.
struct Patch {
  RECT box{};
  std::vector<DWORD> pixels;
  int Width() const { return box.right - box.left; }
  DWORD At(int x, int y) const { return pixels[static_cast<std::size_t>((y - box.top) * Width() + x - box.left)]; }
};

Patch ReadPatch(IDirect3DDevice8* device, RECT box);

// The colours within a few steps of each other on every channel.
bool Near(DWORD a, DWORD b);
// The contrast of two colours as the eye sees it, 1 (the same) to 21 (black on white).
using colourcontrast::Contrast;
// The colour most pixels of the patch have.
DWORD Dominant(const Patch& patch);

class TextRecorder : public CFontCacheD3D {
 public:
  struct Written {
    std::string text;
    DWORD colour;
    bool outlined;
    DWORD background;  // 0, or the box the text is written on
    Patch before;
    Patch after;
    // The pixels the text changed, and how many of those differ now.
    int Letters() const;
    int Lost(const Patch& now) const;
    // What the text stands on: its own box, else what most of its rectangle showed before.
    DWORD Ground() const;
    // Whether the text is written over another of its colour: more than a twenty-fifth of its
    // rectangle already showed its colour apart from the ground.
    bool OverTextOfItsColour() const;
  };

  TextRecorder(IDirect3DDevice8* device, SIZE screen) : device_(device), screen_(screen) {}

  void DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                 BYTE outline) override;
  void DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font, BYTE underline,
                    DWORD background, BYTE outline) override;

  // The last text written that reads `text`, or null.
  const Written* Find(const std::string& text) const;

  bool recording = false;
  std::vector<Written> written;

 private:
  template <typename Write>
  void Note(int x, int y, const char* text, DWORD colour, int font, DWORD background, BYTE outline, Write write);

  IDirect3DDevice8* device_;
  SIZE screen_;
};

// The game stage with the recording font cache in the program's place.
class TextRig : public stagetest::GameStageRig {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A frame of the whole screen, its texts noted.
  void FrameNotingTexts();
  // The text written last frame, which must be there: how many of its pixels the frame's later
  // drawing covered (0 when none), and its contrast with what it stands on.
  int CoveredPixelsOf(const std::string& text);
  double ContrastOf(const std::string& text);

  std::unique_ptr<TextRecorder> fonts_;

 private:
  CFontCacheD3D* program_ = nullptr;
};

}  // namespace drawntexts
