// The bitmap-font text renderer. Two fonts, 12 and 14 pixels high, each made of a half-width
// ASCII glyph table and a full-width GBK glyph table, are read once from the data folder.
// A string is rendered whole into one 16-bit texture and kept in a most-recently-used list,
// so that text drawn every frame costs one textured draw. Emoticon codes (a byte 0xFF and a
// number below 200) leave a blank in the string and are drawn over it as interface images.
//
// A cached string is found by its text, colour, background, underline, outline and font. A
// string too wide for the scratch area is rendered cut at the last character that fits.
#pragma once

#include <string>
#include <vector>

#include "core/FixedPool.h"
#include "platform/Types.h"

class ITexture;

// One font: glyph sizes and the two glyph tables as they stand in the font files.
struct BitmapFont {
  int width = 0;   // ASCII glyph width; a GBK glyph is twice as wide
  int height = 0;  // glyph height
  std::vector<WORD> ascii;  // 95 glyphs of width * height values, non-zero = ink
  std::vector<BYTE> gbk;    // 126 * 191 glyphs of height rows of two bytes, bit 7 first
};

// Where an emoticon sits in a rendered string.
struct EmoticonMark {
  int column = 0;  // pixel column where the emoticon's area starts
  int number = 0;  // emoticon number; its image is interface picture number + 100
};

// A string rendered into 16-bit A4R4G4B4 pixels.
struct StringImage {
  int width = 0;
  int height = 0;
  std::vector<WORD> pixels;  // width * height, row by row
  std::vector<EmoticonMark> emoticons;
};

// Room for one rendered string: the scratch area in bytes of 16-bit pixels, and the widest
// texture a string may become.
constexpr int kStringScratchBytes = 159776;
constexpr int kMaxStringWidth = 4096;

// Renders the first `length` bytes of `text` in `font` with the ink, background and outline
// of the given ARGB colours. The text is cut at a character boundary so that the image never
// needs more than kStringScratchBytes.
void RenderStringImage(const BitmapFont& font, const char* text, int length, DWORD colour, DWORD background,
                       bool underline, bool outline, StringImage& out);

// Lines of a scrolling text in font 1: at most `width` pixels wide, cut at CR, LF and CR LF;
// every line holds at least one character and empty lines are left out.
std::vector<std::string> SplitScrollLines(const char* text, int width);

struct SStringCache {
  SStringCache* next = nullptr;
  char* text = nullptr;
  int length = 0;
  DWORD colour = 0;
  DWORD background = 0;
  BYTE underline = 0;
  BYTE outline = 0;
  int font = 0;
  ITexture* texture = nullptr;
  int width = 0;
  int height = 0;
  int emoticonCount = 0;
  EmoticonMark* emoticons = nullptr;
};

class CFontCacheD3D {
 public:
  static constexpr int kDefaultCacheSize = 160;

  // Reads the five font files of the data folder; a missing file is the fatal error 4098, a
  // short or damaged one 4099.
  CFontCacheD3D();
  virtual ~CFontCacheD3D();
  CFontCacheD3D(const CFontCacheD3D&) = delete;
  CFontCacheD3D& operator=(const CFontCacheD3D&) = delete;

  virtual void SetCacheSize(int count);
  virtual int GetCacheSize();
  virtual void ClearCache();
  virtual void GetTextSize(int font, int height, const char* text, int* width, int* outHeight);
  virtual int GetFontHeight(int font);
  virtual bool DeleteText(const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                          BYTE outline);
  virtual void DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline,
                         DWORD background, BYTE outline);
  virtual void DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font, BYTE underline,
                            DWORD background, BYTE outline);
  virtual int DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int position,
                             int gap, int spacing, BYTE outline);
  virtual void DrawTextZoom(int x, int y, const char* text, DWORD colour, float scale, BYTE underline,
                            DWORD background, BYTE outline, int font);

  // For the tests and the overlays: the number of cached strings and the front entry.
  int GetEntryCount() const;
  const SStringCache* GetFirstEntry() const { return m_pFirst; }
  const BitmapFont& GetFont(int font) const;
  int GetFaceCount() const { return m_nFaceCount; }

 private:
  SStringCache* GetStringCache(const char* text, int length, DWORD colour, int font, BYTE underline,
                               DWORD background, BYTE outline);
  void CreateStringTex(SStringCache* entry);
  void FreeEntry(SStringCache* entry);
  ITexture* GetEmoticonImage(int number) const;
  void DrawEmoticonBand(int x, int y, const EmoticonMark& mark, DWORD colour, int cut) const;

  SStringCache* m_pFirst = nullptr;
  int m_nCacheSize = kDefaultCacheSize;
  BitmapFont m_fonts[2];
  int m_nFaceCount = 0;
  std::vector<WORD> m_faces;
  CFixedPool m_pool;
  StringImage m_scratch;
};

// The process-wide font cache, created at start-up; null while absent.
extern CFontCacheD3D* g_pFontCache;
