/*
 * Records texts as they are drawn and measures what became of them on the back buffer. While
 * recording is on, both drawing overrides go through Note, which reads the text's rectangle before
 * and after the base class draws it. TextRig puts the recorder in g_pFontCache, runs one frame
 * with recording on, and then compares the stored patches with the back buffer as that frame left
 * it.
 */
#include "sweep/DrawnTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

namespace drawntexts {

Patch ReadPatch(IDirect3DDevice8* device, RECT box) {
  if (box.right <= box.left || box.bottom <= box.top) return Patch{{0, 0, 0, 0}, {}};
  return Patch{box, rendertest::ReadBackBuffer(device, box)};
}

namespace {

int Channel(DWORD colour, int shift) { return static_cast<int>(colour >> shift & 0xFF); }

}  // namespace

bool Near(DWORD a, DWORD b) {
  constexpr int kTolerance = 24;
  // Alpha is ignored. Channels 0x10 and 0x28 differ by 24 and still match; 0x10 and 0x29 do not.
  for (const int shift : {16, 8, 0})
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > kTolerance) return false;
  return true;
}

DWORD Dominant(const Patch& patch) {
  std::map<DWORD, int> counts;
  for (const DWORD pixel : patch.pixels) ++counts[pixel];
  if (counts.empty()) return 0;
  // The map is ordered by colour, so a tie goes to the lowest value.
  return std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
}

int TextRecorder::Written::Letters() const {
  int letters = 0;
  for (std::size_t i = 0; i < after.pixels.size(); ++i) letters += before.pixels[i] != after.pixels[i] ? 1 : 0;
  return letters;
}

int TextRecorder::Written::Lost(const Patch& now) const {
  int lost = 0;
  // The size check on `now` lets a shorter or empty patch count no loss beyond its end.
  for (std::size_t i = 0; i < after.pixels.size() && i < now.pixels.size(); ++i)
    lost += before.pixels[i] != after.pixels[i] && now.pixels[i] != after.pixels[i] ? 1 : 0;
  return lost;
}

DWORD TextRecorder::Written::Ground() const { return background != 0 ? (background | 0xFF000000) : Dominant(before); }

bool TextRecorder::Written::OverTextOfItsColour() const {
  const DWORD ground = Ground();
  // In a patch of 1000 pixels, 40 of ink give 1000, which is not enough; 41 are. An empty patch
  // gives false.
  const auto ink = std::ranges::count_if(before.pixels, [&](DWORD pixel) { return pixel != ground && Near(pixel, colour); });
  return ink * 25 > static_cast<std::ptrdiff_t>(before.pixels.size());
}

void TextRecorder::DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                             BYTE outline) {
  // The qualified call skips virtual dispatch; an unqualified one would come back here without
  // end.
  Note(x, y, text, colour, font, background, outline,
       [&] { CFontCacheD3D::DrawTextA(x, y, text, colour, font, underline, background, outline); });
}

void TextRecorder::DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font, BYTE underline,
                                DWORD background, BYTE outline) {
  Note(x, y, text, colour, font, background, outline,
       [&] { CFontCacheD3D::DrawTextPart(x, y, text, colour, cut, font, underline, background, outline); });
}

const TextRecorder::Written* TextRecorder::Find(const std::string& text) const {
  // Searches backwards, so a text written twice gives its later entry. The pointer holds only
  // until `written` changes.
  for (auto it = written.rbegin(); it != written.rend(); ++it)
    if (it->text == text) return &*it;
  return nullptr;
}

template <typename Write>
void TextRecorder::Note(int x, int y, const char* text, DWORD colour, int font, DWORD background, BYTE outline,
                        Write write) {
  if (!recording || text == nullptr || *text == '\0' || (colour >> 24) < 0x80) {
    write();
    return;
  }
  int width = 0;
  int height = 0;
  GetTextSize(font, -1, text, &width, &height);
  // Clipped to the screen: x = -5 with width 40 gives 0 to 35. A text wholly outside gives an
  // empty patch.
  const RECT box = {std::max<LONG>(x, 0), std::max<LONG>(y, 0), std::min<LONG>(x + width, screen_.cx),
                    std::min<LONG>(y + height, screen_.cy)};
  Written entry{text, colour, outline != 0, background, ReadPatch(device_, box), {}};
  write();
  // The same box as before, so equal indexes in both patches mean the same pixel.
  entry.after = ReadPatch(device_, box);
  written.push_back(std::move(entry));
}

void TextRig::SetUp() {
  GameStageRig::SetUp();
  fonts_ = std::make_unique<TextRecorder>(graphic_->GetDevice(), screen_);
  program_ = g_pFontCache;
  g_pFontCache = fonts_.get();
}

void TextRig::TearDown() {
  // Put back first, so the base teardown runs with the program's own cache.
  g_pFontCache = program_;
  GameStageRig::TearDown();
}

void TextRig::FrameNotingTexts() {
  fonts_->written.clear();
  fonts_->recording = true;
  Frame();
  fonts_->recording = false;
}

int TextRig::CoveredPixelsOf(const std::string& text) {
  const TextRecorder::Written* written = fonts_->Find(text);
  if (written == nullptr) {
    ADD_FAILURE() << "\"" << text << "\" is not written";
    // -1 keeps a missing text apart from 0, a text with nothing covered.
    return -1;
  }
  EXPECT_GT(written->Letters(), 0) << "\"" << text << "\" leaves no pixel";
  return written->Lost(ReadPatch(graphic_->GetDevice(), written->after.box));
}

double TextRig::ContrastOf(const std::string& text) {
  const TextRecorder::Written* written = fonts_->Find(text);
  if (written == nullptr) {
    ADD_FAILURE() << "\"" << text << "\" is not written";
    return 0;
  }
  return Contrast(written->colour | 0xFF000000, written->Ground());
}

}  // namespace drawntexts
