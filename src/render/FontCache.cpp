/*
 * Turns byte strings into textures and draws them whole, clipped, scaled or scrolling. The draw
 * methods ask GetStringCache for an entry; on a miss it drops the least recently used one if the
 * list is full, and CreateStringTex has RenderStringImage paint the text into the shared m_scratch
 * before it goes to a texture. Emoticons stay out of that texture and are drawn after it from
 * marks kept in the entry. DrawScrollText splits its text into lines and sends them through the
 * same path.
 */
#include "render/FontCache.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "render/GraphicD3Dn.h"
#include "render/Packages.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "render/Texture.h"

CFontCacheD3D* g_pFontCache = nullptr;

namespace {

constexpr int kAsciiGlyphs = 95;
// 126 lead bytes, 0x81 to 0xFE, times 191 trail bytes, 0x40 to 0xFE.
constexpr int kGbkGlyphs = 126 * 191;
constexpr int kEmoticonWidth = 16;
constexpr int kFaceValues = 144;
constexpr int kZoomTextLimit = 200;
// SplitScrollLines measures with this font's widths and kScrollLineHeight is its glyph height, so
// they must change together.
constexpr int kScrollFont = 1;
constexpr int kScrollLineHeight = 12;

enum class CharKind { Single, Double, Emoticon };

struct CharInfo {
  CharKind kind;
  int bytes;
};

// Character classes of the font cache: 0xFF and a byte below 200 is an emoticon, a lead byte
// 0x81-0xFE with a trail byte 0x40-0xFE a double-byte character, anything else one byte. A
// pair is only taken when both of its bytes lie inside the text.
CharInfo ClassifyChar(const BYTE* p, int remaining) {
  if (remaining >= 2) {
    if (p[0] == 0xFF && p[1] < 200) return {CharKind::Emoticon, 2};
    if (p[0] >= 0x81 && p[0] <= 0xFE && p[1] >= 0x40 && p[1] <= 0xFE) return {CharKind::Double, 2};
  }
  return {CharKind::Single, 1};
}

int ScrollCharWidth(CharKind kind) {
  switch (kind) {
    case CharKind::Emoticon:
      return kEmoticonWidth;
    case CharKind::Double:
      return 12;
    case CharKind::Single:
      break;
  }
  return 6;
}

// Top nibble of each channel of an ARGB colour.
WORD ToArgb4444(DWORD colour) {
  // Each shift moves a channel's top nibble into its place: 0xFF8040C0 becomes 0xF84C.
  return static_cast<WORD>(((colour >> 16) & 0xF000) | ((colour >> 12) & 0x0F00) | ((colour >> 8) & 0x00F0) |
                           ((colour >> 4) & 0x000F));
}

// Writes pixels of one glyph cell and remembers which of them are ink.
class GlyphWriter {
 public:
  GlyphWriter(StringImage& image, std::vector<bool>& ink, WORD inkColour, WORD background, bool underline)
      : image_(image), ink_(ink), inkColour_(inkColour), background_(background), underline_(underline) {}

  // Cell of `cellWidth` pixels at image column `left`; `bit` answers whether glyph pixel (i, r) is ink.
  template <typename InkAt>
  void Write(int left, int cellWidth, int glyphHeight, InkAt bit) {
    for (int r = 0; r < glyphHeight; ++r) {
      const bool underlineRow = underline_ && r == glyphHeight - 1;
      for (int i = 0; i < cellWidth; ++i) {
        const int column = left + i;
        if (column < 0 || column >= image_.width) continue;
        // Glyph row 0 goes to image row 1, which leaves row 0 free for an outline above the glyph.
        const size_t at = static_cast<size_t>(r + 1) * image_.width + column;
        const bool isInk = underlineRow || bit(i, r);
        image_.pixels[at] = isInk ? inkColour_ : background_;
        ink_[at] = isInk;
      }
    }
  }

 private:
  StringImage& image_;
  std::vector<bool>& ink_;
  WORD inkColour_;
  WORD background_;
  bool underline_;
};

// Colours the four direct neighbours of each ink pixel. Ink has a mask of its own because ink and
// background may reduce to the same 16-bit value, and so that a new outline pixel doesn't grow an
// outline itself.
void AddOutline(StringImage& image, const std::vector<bool>& ink, WORD background, WORD outline) {
  const int w = image.width;
  // Skipping the outermost rows and columns keeps every neighbour index inside the image.
  for (int y = 1; y < image.height - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      if (!ink[static_cast<size_t>(y) * w + x]) continue;
      const size_t neighbours[] = {static_cast<size_t>(y - 1) * w + x, static_cast<size_t>(y + 1) * w + x,
                                   static_cast<size_t>(y) * w + x - 1, static_cast<size_t>(y) * w + x + 1};
      for (size_t n : neighbours) {
        // Border pixels hold 0 and GlyphWriter doesn't paint them, so they match only when the
        // reduced background is 0 too.
        if (!ink[n] && image.pixels[n] == background) image.pixels[n] = outline;
      }
    }
  }
}

// Number of leading bytes whose image fits the scratch area, ending on a character boundary.
int FittingLength(const BYTE* text, int length, int glyphWidth, int maxWidth, int& emoticons) {
  int position = 0;
  emoticons = 0;
  while (position < length) {
    const CharInfo c = ClassifyChar(text + position, length - position);
    const int nextEmoticons = emoticons + (c.kind == CharKind::Emoticon ? 1 : 0);
    // Must agree with out.width in RenderStringImage. An emoticon's two bytes count as two glyph
    // widths plus 4, which is 16 in the 6-pixel font. At a limit of 4096 that font takes 682
    // single bytes: 682 * 6 + 2 = 4094.
    if (glyphWidth * (position + c.bytes) + 2 + 4 * nextEmoticons > maxWidth) break;
    position += c.bytes;
    emoticons = nextEmoticons;
  }
  return position;
}

}  // namespace

// FittingLength first settles the length and emoticon count that fix the image size, then the loop
// paints cell by cell. Both split the text with ClassifyChar and must go on doing so alike, or the
// cells would not match the image.
void RenderStringImage(const BitmapFont& font, const char* text, int length, DWORD colour, DWORD background,
                       bool underline, bool outline, StringImage& out) {
  TRACE_SCOPE("RenderStringImage");
  const int w = font.width;
  const int h = font.height;
  const auto* bytes = reinterpret_cast<const BYTE*>(text);
  // For both loaded fonts the 4096 limit wins: 159776 / 26 is 6145 at height 12, and 159776 / 30
  // is 5325 at height 14.
  const int maxWidth = std::min(kMaxStringWidth, kStringScratchBytes / ((h + 1) * 2));
  int emoticonCount = 0;
  length = FittingLength(bytes, std::max(length, 0), w, maxWidth, emoticonCount);

  out.width = w * length + 2 + 4 * emoticonCount;
  out.height = h + 1;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  out.emoticons.clear();
  std::vector<bool> ink(out.pixels.size(), false);

  const WORD inkColour = ToArgb4444(colour);
  const WORD backColour = ToArgb4444(background);
  GlyphWriter writer(out, ink, inkColour, backColour, underline);

  int x = 0;
  for (int position = 0; position < length;) {
    const CharInfo c = ClassifyChar(bytes + position, length - position);
    if (c.kind == CharKind::Emoticon) {
      // Nothing is painted here: the area keeps the value 0, fully transparent, and the mark
      // records where the picture goes.
      out.emoticons.push_back({x, bytes[position + 1]});
      x += kEmoticonWidth;
    } else if (c.kind == CharKind::Double) {
      // Bytes 0xB0 0xA1 give 47 * 191 + 97 = glyph 9074. ClassifyChar has already checked both
      // ranges, so the index stays inside the table.
      const size_t glyph = static_cast<size_t>(bytes[position] - 0x81) * 191 + (bytes[position + 1] - 0x40);
      const BYTE* rows = font.gbk.data() + glyph * h * 2;
      writer.Write(x + 1, 2 * w, h, [rows](int i, int r) {
        const BYTE b = rows[r * 2 + (i >> 3)];
        return ((b >> (7 - (i & 7))) & 1) != 0;
      });
      x += 2 * w;
    } else {
      const BYTE ch = bytes[position];
      // Control bytes and unpaired high bytes take glyph 0, the cell of the space character.
      const size_t glyph = (ch >= 32 && ch <= 126) ? ch - 32 : 0;
      const WORD* cells = font.ascii.data() + glyph * w * h;
      writer.Write(x + 1, w, h, [cells, w](int i, int r) { return cells[r * w + i] != 0; });
      x += w;
    }
    position += c.bytes;
  }
  // The outline is black with the alpha nibble of the ink.
  if (outline) AddOutline(out, ink, backColour, static_cast<WORD>(inkColour & 0xF000));
}

// Fills each line up to the width without regard to words. Width 20 takes a double-byte character
// and one ASCII byte, 12 + 6 = 18; another ASCII byte would make 24 and opens a new line.
std::vector<std::string> SplitScrollLines(const char* text, int width) {
  TRACE_SCOPE("SplitScrollLines");
  std::vector<std::string> lines;
  if (!text || width <= 0) return lines;
  const auto* bytes = reinterpret_cast<const BYTE*>(text);
  const int length = static_cast<int>(std::strlen(text));
  std::string line;
  int lineWidth = 0;
  auto flush = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
    lineWidth = 0;
  };
  for (int position = 0; position < length;) {
    if (bytes[position] == '\n' || bytes[position] == '\r') {
      const bool crlf = bytes[position] == '\r' && position + 1 < length && bytes[position + 1] == '\n';
      position += crlf ? 2 : 1;
      flush();
      continue;
    }
    const CharInfo c = ClassifyChar(bytes + position, length - position);
    const int charWidth = ScrollCharWidth(c.kind);
    // An empty line accepts any character, so one wider than the whole width is still placed.
    if (!line.empty() && lineWidth + charWidth > width) flush();
    line.append(text + position, c.bytes);
    lineWidth += charWidth;
    position += c.bytes;
  }
  flush();
  return lines;
}

namespace {

// Reads a whole font file of exactly `size` bytes into `table`.
void ReadFontFile(const char* name, void* table, size_t size) {
  TRACE_SCOPE("ReadFontFile");
  const std::string path = std::string(kBasePath) + "data\\" + name;
  StreamHandle* stream = g_pStream ? g_pStream->Open(path.c_str()) : nullptr;
  // The lines below use the stream untested and so count on FatalError not returning.
  if (!stream) FatalError(name, kFatalFileMissing);
  const size_t got = g_pStream->Read(table, 1, size, stream);
  g_pStream->Close(stream);
  if (got != size) FatalError(name, kFatalFileDamaged);
}

// The table sizes worked out here are also the expected file lengths: 95 * 6 * 12 values of two
// bytes make 13680 bytes for ASC12.fnt.
void LoadFont(BitmapFont& font, int width, int height, const char* asciiName, const char* gbkName) {
  font.width = width;
  font.height = height;
  font.ascii.assign(static_cast<size_t>(kAsciiGlyphs) * width * height, 0);
  font.gbk.assign(static_cast<size_t>(kGbkGlyphs) * height * 2, 0);
  ReadFontFile(asciiName, font.ascii.data(), font.ascii.size() * sizeof(WORD));
  ReadFontFile(gbkName, font.gbk.data(), font.gbk.size());
}

}  // namespace

CFontCacheD3D::CFontCacheD3D() : m_pool(sizeof(SStringCache), kDefaultCacheSize, 16, "SStringCache") {
  TRACE_SCOPE("CFontCacheD3D::CFontCacheD3D");
  LoadFont(m_fonts[0], 6, 12, "ASC12.fnt", "gbk12.fnt");
  LoadFont(m_fonts[1], 7, 14, "ASC14.fnt", "gbk14.fnt");

  std::string path = kBasePath;
  path += "data\\face.fnt";
  StreamHandle* stream = g_pStream ? g_pStream->Open(path.c_str()) : nullptr;
  if (!stream) FatalError("face.fnt", kFatalFileMissing);
  WORD count = 0;
  // The file holds a WORD count and then 144 WORDs per face. A failed read still passes through
  // Close before the fatal error.
  bool whole = g_pStream->Read(&count, sizeof count, 1, stream) == 1;
  if (whole) {
    m_faces.assign(static_cast<size_t>(count) * kFaceValues, 0);
    whole = g_pStream->Read(m_faces.data(), 1, m_faces.size() * sizeof(WORD), stream) == m_faces.size() * sizeof(WORD);
  }
  g_pStream->Close(stream);
  if (!whole) FatalError("face.fnt", kFatalFileDamaged);
  m_nFaceCount = count;
}

CFontCacheD3D::~CFontCacheD3D() {
  TRACE_SCOPE("CFontCacheD3D::~CFontCacheD3D");
  ClearCache();
}

// Just number 2 selects the 14-pixel font; any other number gets the 12-pixel one.
const BitmapFont& CFontCacheD3D::GetFont(int font) const { return m_fonts[font == 2 ? 1 : 0]; }

int CFontCacheD3D::GetEntryCount() const {
  int count = 0;
  for (const SStringCache* e = m_pFirst; e; e = e->next) ++count;
  return count;
}

// Shrinking frees entries from the least recently used end at once; growing only raises the limit.
// With five entries and count 3, last stops at the third and two are freed. The front entry stays
// even for count 0.
void CFontCacheD3D::SetCacheSize(int count) {
  TRACE_SCOPE("CFontCacheD3D::SetCacheSize");
  if (count < m_nCacheSize) {
    const int keep = std::max(count, 1);
    SStringCache* last = m_pFirst;
    for (int i = 1; last && i < keep; ++i) last = last->next;
    if (last) {
      SStringCache* rest = last->next;
      last->next = nullptr;
      while (rest) {
        SStringCache* next = rest->next;
        FreeEntry(rest);
        rest = next;
      }
    }
  }
  m_nCacheSize = count;
}

int CFontCacheD3D::GetCacheSize() { return m_nCacheSize; }

void CFontCacheD3D::ClearCache() {
  TRACE_SCOPE("CFontCacheD3D::ClearCache");
  while (m_pFirst) {
    SStringCache* next = m_pFirst->next;
    FreeEntry(m_pFirst);
    m_pFirst = next;
  }
}

void CFontCacheD3D::GetTextSize(int font, int height, const char* text, int* width, int* outHeight) {
  if (height < 0) height = GetFontHeight(font);
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  // A single-byte glyph is half as wide as it is high and a double-byte character has two bytes,
  // so bytes times half the height gives the width: 5 bytes at height 12 give 30.
  if (width) *width = height * length / 2;
  if (outHeight) *outHeight = height;
}

int CFontCacheD3D::GetFontHeight(int font) { return GetFont(font).height; }

// The entry must be unlinked, or its next pointer saved, before this call.
void CFontCacheD3D::FreeEntry(SStringCache* entry) {
  delete[] entry->text;
  delete[] entry->emoticons;
  // Textures are the renderer's to delete; once the renderer is gone, nothing holds them anymore.
  if (g_pGraphic) g_pGraphic->DeleteTexture(&entry->texture);
  else delete entry->texture;
  // The entry was built by placement new in pool memory, so its destructor runs by hand and the
  // memory goes back to the pool.
  entry->~SStringCache();
  m_pool.Free(entry);
}

bool CFontCacheD3D::DeleteText(const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                               BYTE outline) {
  TRACE_SCOPE("CFontCacheD3D::DeleteText");
  if (!text) return false;
  const int length = static_cast<int>(std::strlen(text));
  SStringCache** link = &m_pFirst;
  // link is the pointer that leads to e, so removing the first entry updates m_pFirst without a
  // special case.
  for (SStringCache* e = m_pFirst; e; link = &e->next, e = e->next) {
    if (e->length == length && e->colour == colour && e->font == font && e->underline == underline &&
        e->background == background && e->outline == outline && std::memcmp(e->text, text, length) == 0) {
      *link = e->next;
      FreeEntry(e);
      return true;
    }
  }
  return false;
}

// Finds the entry for these exact values or creates it, and leaves it at the front. The cache
// keeps ownership and a later call can evict the entry, so callers use it at once.
SStringCache* CFontCacheD3D::GetStringCache(const char* text, int length, DWORD colour, int font, BYTE underline,
                                            DWORD background, BYTE outline) {
  TRACE_SCOPE("CFontCacheD3D::GetStringCache");
  int count = 0;
  SStringCache* previous = nullptr;
  for (SStringCache* e = m_pFirst; e; previous = e, e = e->next) {
    ++count;
    if (e->length != length || e->colour != colour || e->font != font || e->underline != underline ||
        e->background != background || e->outline != outline) {
      continue;
    }
    // Strings in the cache mostly differ at their end (numbers, names), so compare backwards.
    int i = length - 1;
    while (i >= 0 && e->text[i] == text[i]) --i;
    if (i >= 0) continue;
    // Moving a hit to the front keeps the tail the least recently used entry.
    if (previous) {
      previous->next = e->next;
      e->next = m_pFirst;
      m_pFirst = e;
    }
    return e;
  }

  // The search ran to the end, so count is the full list length. Dropping one entry for each one
  // added holds the list at its limit; a limit of 0 still leaves one entry.
  if (count >= m_nCacheSize && m_pFirst) {
    SStringCache** link = &m_pFirst;
    while ((*link)->next) link = &(*link)->next;
    FreeEntry(*link);
    *link = nullptr;
  }

  void* memory = m_pool.Alloc();
  char* copy = new (std::nothrow) char[length + 1];
  if (!memory || !copy) FatalError("SStringCache", kFatalOutOfMemory);
  auto* entry = new (memory) SStringCache;
  std::memcpy(copy, text, length);
  copy[length] = 0;
  entry->text = copy;
  entry->length = length;
  entry->colour = colour;
  entry->background = background;
  entry->underline = underline;
  entry->outline = outline;
  entry->font = font;
  // A string cut during rendering keeps its full text and length in the entry, so the next lookup
  // still finds it.
  CreateStringTex(entry);
  entry->next = m_pFirst;
  m_pFirst = entry;
  return entry;
}

void CFontCacheD3D::CreateStringTex(SStringCache* entry) {
  TRACE_SCOPE("CFontCacheD3D::CreateStringTex");
  RenderStringImage(GetFont(entry->font), entry->text, entry->length, entry->colour, entry->background,
                    entry->underline != 0, entry->outline != 0, m_scratch);
  if (!m_scratch.emoticons.empty()) {
    entry->emoticons = new (std::nothrow) EmoticonMark[m_scratch.emoticons.size()];
    if (!entry->emoticons) FatalError("SStringCache", kFatalOutOfMemory);
    std::copy(m_scratch.emoticons.begin(), m_scratch.emoticons.end(), entry->emoticons);
    entry->emoticonCount = static_cast<int>(m_scratch.emoticons.size());
  }
  entry->width = m_scratch.width;
  entry->height = m_scratch.height;
  // Without a renderer the entry stays cached with its size and a null texture.
  if (!g_pGraphic) return;
  entry->texture = g_pGraphic->NewTexture();
  if (entry->texture) entry->texture->CreateTex(m_scratch.width, m_scratch.height, m_scratch.pixels.data());
}

ITexture* CFontCacheD3D::GetEmoticonImage(int number) const {
  return GetPictureNow(kEmoticonPackage, number + 100);
}

void CFontCacheD3D::DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline,
                              DWORD background, BYTE outline) {
  TRACE_SCOPE("CFontCacheD3D::DrawTextA");
  if (!text || !*text || !g_pGraphic) return;
  const SStringCache* e =
      GetStringCache(text, static_cast<int>(std::strlen(text)), colour, font, underline, background, outline);
  g_pGraphic->DrawTextureNL(x, y, e->texture, 0xFFFFFFFF);
  for (int i = 0; i < e->emoticonCount; ++i) {
    ITexture* image = GetEmoticonImage(e->emoticons[i].number);
    // The picture takes only the alpha of the text colour. The extra column matches the glyphs'
    // left border, and the picture starts two rows above the text.
    if (image) g_pGraphic->DrawTextureNL(x + e->emoticons[i].column + 1, y - 2, image, colour | 0x00FFFFFF);
  }
}

void CFontCacheD3D::DrawEmoticonBand(int x, int y, const EmoticonMark& mark, DWORD colour, int cut) const {
  ITexture* image = GetEmoticonImage(mark.number);
  if (!image) return;
  // Cut 5 takes picture rows 5 to 15, cut -5 rows 0 to 10.
  RECT band = {0, cut >= 0 ? cut : 0, image->GetWidth(), cut >= 0 ? 16 : cut + 16};
  g_pGraphic->DrawTextureZoom(x + mark.column + 1, y, image, 1.0f, 1.0f, colour | 0x00FFFFFF, &band);
}

// Treats the line as a band 16 rows high whose text begins at row 2. A positive cut removes rows
// at the top, a negative one at the bottom; with cut 0 the text lands two rows lower than
// DrawTextA puts it for the same y.
void CFontCacheD3D::DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font, BYTE underline,
                                 DWORD background, BYTE outline) {
  TRACE_SCOPE("CFontCacheD3D::DrawTextPart");
  if (!text || !*text || !g_pGraphic) return;
  const SStringCache* e =
      GetStringCache(text, static_cast<int>(std::strlen(text)), colour, font, underline, background, outline);
  if (cut >= 16 || cut <= -16) cut = 0;
  RECT source = {0, 0, e->width, e->height};
  int drawY = y;
  // The first two rows cut are blank, so the texture stays whole and only moves up: cut 1 draws at
  // y + 1.
  if (cut >= 0 && cut <= 2) {
    drawY = y - cut + 2;
  } else if (cut > 2) {
    // Cut 5 uses up the two blank rows and three texture rows.
    source.top = cut - 2;
  } else {
    source.bottom = std::min(cut + 14, e->height);
    drawY = y + 2;
  }
  g_pGraphic->DrawTextureZoom(x, drawY, e->texture, 1.0f, 1.0f, 0xFFFFFFFF, &source);
  for (int i = 0; i < e->emoticonCount; ++i) DrawEmoticonBand(x, y, e->emoticons[i], colour, cut);
}

void CFontCacheD3D::DrawTextZoom(int x, int y, const char* text, DWORD colour, float scale, BYTE underline,
                                 DWORD background, BYTE outline, int font) {
  TRACE_SCOPE("CFontCacheD3D::DrawTextZoom");
  if (!text || !*text || !g_pGraphic) return;
  const int length = static_cast<int>(std::strlen(text));
  if (length > kZoomTextLimit) return;
  const SStringCache* e = GetStringCache(text, length, colour, font, underline, background, outline);
  // The early returns come before this line, so none of them can leave mode 20 on. The method ends
  // in mode 21 whatever was set before.
  g_pGraphic->SetDrawMode(20);
  g_pGraphic->DrawTextureZoom(x, y, e->texture, scale, scale, 0xFFFFFFFF, nullptr);
  for (int i = 0; i < e->emoticonCount; ++i) {
    ITexture* image = GetEmoticonImage(e->emoticons[i].number);
    if (!image) continue;
    const int ex = x + static_cast<int>((e->emoticons[i].column + 1) * scale);
    const int ey = y - static_cast<int>(2 * scale);
    g_pGraphic->DrawTextureZoom(ex, ey, image, scale, scale, colour | 0x00FFFFFF, nullptr);
  }
  g_pGraphic->SetDrawMode(21);
}

// Shows a window of height rows onto an endless loop of the lines followed by the gap, with
// position as the scroll offset. Text that fits the height is drawn in place and doesn't scroll.
int CFontCacheD3D::DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height,
                                  int position, int gap, int spacing, BYTE outline) {
  TRACE_SCOPE("CFontCacheD3D::DrawScrollText");
  if (!text || width == 0 || height < 1) return 0;
  const std::vector<std::string> lines = SplitScrollLines(text, width);
  if (lines.empty()) return 0;
  const int count = static_cast<int>(lines.size());
  const int pitch = kScrollLineHeight + spacing;
  if (pitch <= 0) return 0;
  const int total = count * pitch;
  if (total <= height) {
    for (int i = 0; i < count; ++i) DrawTextA(x, y + i * pitch, lines[i].c_str(), colour, kScrollFont, 0, 0, outline);
    return 0;
  }

  const int cycle = total + std::max(gap, 0);
  // The second modulo handles a negative position: with cycle 66, -5 becomes 61.
  const int l = ((position % cycle) + cycle) % cycle;
  int line = l < total ? l / pitch : 0;
  int offset = l < total ? 0 : cycle - l;
  auto part = [&](int drawY, int cut) {
    DrawTextPart(x, drawY, lines[line].c_str(), colour, cut, kScrollFont, 0, 0, outline);
  };
  while (true) {
    const int bottom = offset + pitch;
    if (bottom > height) {
      // The cut is the number of rows by which the 12-row line passes the window: height 30 and
      // offset 25 give -7. It is 0 when only the spacing hangs over.
      part(y + offset, offset + kScrollLineHeight > height ? height - offset - kScrollLineHeight : 0);
      break;
    }
    if (offset == 0) {
      // Only the first line drawn can be partly scrolled off. Position 17 at pitch 14 gives 3, so
      // the next line starts at offset 11; when just spacing is left of the line, nothing is
      // drawn.
      const int scrolled = l % pitch;
      if (scrolled < kScrollLineHeight) part(y, scrolled);
      offset = pitch - scrolled;
    } else {
      part(y + offset, 0);
      offset = bottom;
    }
    if (++line == count) {
      line = 0;
      offset += std::max(gap, 0);
    }
    if (offset >= height) break;
  }
  return line != 0 ? l : 0;
}
