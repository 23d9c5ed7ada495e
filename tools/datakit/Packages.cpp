/*
 * Turns kit images into the byte formats of the packages and keeps the packages' entries, on disk
 * or in memory. A KitTexture goes through EncodeTexPackRecord, which cuts its frames into tiles
 * and codes them; CSglWriter stores such records by number and Build joins them with an index. A
 * thread's open CPackageBatch, held in t_batch, diverts WriteTo, AddExistingEntries and
 * ExtendPackage to packages in memory, which reach the disk only through Commit. WriteKitPackages
 * starts its four packages empty, so additions to them have to come after it.
 */
#include "Packages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "CursorArt.h"
#include "KitBytes.h"
#include "SceneArt.h"
#include "WorldKit.h"
#include "ui/ButtonS.h"

namespace datakit {

namespace {

// Length of the run of equal items starting at `i`, at most `limit`.
template <typename T>
size_t RunLength(const T* items, size_t count, size_t i, size_t limit) {
  size_t n = 1;
  while (i + n < count && n < limit && items[i + n] == items[i]) ++n;
  return n;
}

// Pixels hold four bits each of alpha, red, green and blue from the top down: 0xFEC4 is opaque
// with red 14, green 12 and blue 4. These helpers ignore the alpha.
unsigned Red(WORD p) { return (p >> 8) & 0xF; }
unsigned Green(WORD p) { return (p >> 4) & 0xF; }
unsigned Blue(WORD p) { return p & 0xF; }
// Green weighs most and blue least. The sum only ranks the pixels of a block against each other,
// so it is not scaled back.
unsigned Brightness(WORD p) { return Red(p) * 3 + Green(p) * 6 + Blue(p); }

// The reader's rounding of one third of the way between two 4-bit components.
unsigned Blend3(unsigned a, unsigned b) { return (((((2 * a + b) << 4) * 21846u) >> 16) + 8) >> 4; }

unsigned Distance(WORD a, WORD b) {
  const auto d = [](unsigned x, unsigned y) { return x > y ? x - y : y - x; };
  return d(Red(a), Red(b)) + d(Green(a), Green(b)) + d(Blue(a), Blue(b));
}

}  // namespace

// Codes pixels as a control byte and its data: 3 to 127 means that many copies of the one word
// that follows, 129 to 255 means that number less 128 of words taken as they are. A A A B C
// becomes 3, A, 130, B, C.
std::string EncodeRle16(const WORD* pixels, size_t count) {
  std::string out;
  size_t i = 0;
  while (i < count) {
    const size_t run = RunLength(pixels, count, i, 127);
    if (run >= 3) {
      PutU8(out, static_cast<unsigned>(run));
      PutU16(out, pixels[i]);
      i += run;
      continue;
    }
    // The first item is sure to count, since its run was just found shorter than three, so the
    // outer loop moves on by at least one. The stretch ends at 127 items or where a run of three
    // begins.
    size_t literal = 0;
    while (i + literal < count && literal < 127 && RunLength(pixels, count, i + literal, 3) < 3) ++literal;
    PutU8(out, 128 + static_cast<unsigned>(literal));
    for (size_t k = 0; k < literal; ++k) PutU16(out, pixels[i + k]);
    i += literal;
  }
  return out;
}

// The scheme of EncodeRle16 with single bytes as items: five zeros and a 7 become 5, 0, 129, 7.
std::string EncodeByteRle(const std::string& bytes) {
  std::string out;
  const size_t count = bytes.size();
  size_t i = 0;
  while (i < count) {
    // Runs stop at 127 so that the same coding also reads as a cache file's alpha block.
    const size_t run = RunLength(bytes.data(), count, i, 127);
    if (run >= 3) {
      PutU8(out, static_cast<unsigned>(run));
      out.push_back(bytes[i]);
      i += run;
      continue;
    }
    size_t literal = 0;
    while (i + literal < count && literal < 127 && RunLength(bytes.data(), count, i + literal, 3) < 3) ++literal;
    PutU8(out, 128 + static_cast<unsigned>(literal));
    out.append(bytes, i, literal);
    i += literal;
  }
  return out;
}

// Codes a 4 x 4 block in seven bytes: three for its two end colours and one for each row of 2-bit
// palette indices. A 32 x 32 icon makes 64 blocks, 448 bytes. Alpha is not kept here;
// EncodeAlphaBlock carries it.
std::string EncodeBlocks(const KitImage& image, int x0, int y0, int w, int h) {
  std::string out;
  for (int by = 0; by < h; by += 4) {
    for (int bx = 0; bx + 4 <= w; bx += 4) {
      // Both ends start at the block's first pixel, so a block of one colour gets equal ends and
      // index 0 throughout.
      WORD bright = image.At(x0 + bx, y0 + by), dark = bright;
      for (int y = by; y < std::min(by + 4, h); ++y) {
        for (int x = bx; x < bx + 4; ++x) {
          const WORD p = image.At(x0 + x, y0 + y);
          if (Brightness(p) > Brightness(bright)) bright = p;
          if (Brightness(p) < Brightness(dark)) dark = p;
        }
      }
      // Index 0 is the bright end, 1 the dark one, 2 lies a third of the way from bright to dark
      // and 3 a third of the way back. Using the reader's rounding here means pixels are matched
      // against the colours it will show.
      const WORD palette[4] = {
          bright, dark,
          static_cast<WORD>((Blend3(Red(bright), Red(dark)) << 8) | (Blend3(Green(bright), Green(dark)) << 4) |
                            Blend3(Blue(bright), Blue(dark))),
          static_cast<WORD>((Blend3(Red(dark), Red(bright)) << 8) | (Blend3(Green(dark), Green(bright)) << 4) |
                            Blend3(Blue(dark), Blue(bright)))};
      // Components go out blue, green, red, the bright end in the high four bits: blues 14 and 6
      // give 0xE6.
      PutU8(out, (Blue(bright) << 4) | Blue(dark));
      PutU8(out, (Green(bright) << 4) | Green(dark));
      PutU8(out, (Red(bright) << 4) | Red(dark));
      // Four rows are written even where the tile ends inside the block; the rows below it are 0,
      // which keeps the block at seven bytes.
      for (int y = by; y < by + 4; ++y) {
        unsigned row = 0;
        for (int x = bx; x < bx + 4 && y < h; ++x) {
          const WORD p = image.At(x0 + x, y0 + y);
          unsigned best = 0;
          for (unsigned k = 1; k < 4; ++k) {
            if (Distance(p, palette[k]) < Distance(p, palette[best])) best = k;
          }
          // The leftmost pixel takes the lowest two bits: indices 0, 1, 2, 3 make 0xE4.
          row |= best << (2 * (x - bx));
        }
        PutU8(out, row);
      }
    }
  }
  return out;
}

// Packs the pixels' top four bits two to a byte, the earlier pixel high, and run-length codes the
// result. Rows follow each other without padding, so with an odd width one byte can hold the end
// of a row and the start of the next.
std::string EncodeAlphaBlock(const KitImage& image, int x0, int y0, int w, int h) {
  std::string pairs;
  std::vector<unsigned> alphas;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) alphas.push_back(image.At(x0 + x, y0 + y) >> 12);
  }
  // An odd count is filled up with an opaque value, because the loop below reads in pairs.
  if (alphas.size() % 2) alphas.push_back(0xF);
  for (size_t i = 0; i < alphas.size(); i += 2) pairs.push_back(static_cast<char>((alphas[i] << 4) | alphas[i + 1]));
  // Same coding as the byte run-length of block data: runs up to 128, literals above.
  return EncodeByteRle(pairs);
}

// The tile coding sits in bits 0x30 and the alpha blocks in 0x40. EncodeTexPackRecord tests the
// same bits to decide which lengths and blocks to write, so the two must change together and
// extraFlags must leave these bits clear.
BYTE RecordFlags(const KitTexture& texture) {
  BYTE flags = texture.extraFlags;
  switch (texture.encoding) {
    case TileEncoding::Plain: break;
    case TileEncoding::Rle16: flags |= 0x10; break;
    case TileEncoding::Block: flags |= 0x20; break;
    case TileEncoding::BlockRle: flags |= 0x30; break;
  }
  if (texture.alphaBlocks) flags |= 0x40;
  return flags;
}

namespace {

std::string EncodeTileData(const KitTexture& texture, const KitImage& image, int x0, int y0, int w, int h) {
  switch (texture.encoding) {
    case TileEncoding::Plain: {
      // The pixels' little-endian words as the host holds them, a row at a time.
      static_assert(std::endian::native == std::endian::little);
      const std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof(WORD);
      std::string out(rowBytes * static_cast<std::size_t>(h), '\0');
      for (int y = 0; y < h; ++y) {
        // Rows are stepped by the whole image's width, not the tile's, since the tile is a window
        // into the image.
        const WORD* row = image.pixels.data() + static_cast<std::size_t>(y0 + y) * image.width + x0;
        std::memcpy(out.data() + rowBytes * static_cast<std::size_t>(y), row, rowBytes);
      }
      return out;
    }
    case TileEncoding::Rle16: {
      std::vector<WORD> tile;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) tile.push_back(image.At(x0 + x, y0 + y));
      }
      return EncodeRle16(tile.data(), tile.size());
    }
    case TileEncoding::Block: return EncodeBlocks(image, x0, y0, w, h);
    // The run-length coding covers the finished blocks, so a reader has to undo it before it can
    // address a single block.
    case TileEncoding::BlockRle: return EncodeByteRle(EncodeBlocks(image, x0, y0, w, h));
  }
  return {};
}

}  // namespace

// Writes six bytes of header, flags, frame count and delay, then for each frame its size, offsets
// and tile counts, followed by its tiles row by row. Tiles are at most 256 x 256: a 300 x 200 skin
// is two across and one down, 256 and 44 wide. DescribeWrite reads the frame count and first size
// back at fixed places, so it depends on this order.
std::string EncodeTexPackRecord(const KitTexture& texture, BYTE header, bool memoryLayout) {
  std::string out;
  const BYTE flags = RecordFlags(texture);
  PutU8(out, header);
  PutU8(out, flags);
  PutU16(out, static_cast<unsigned>(texture.frames.size()));
  PutU16(out, texture.frameDelay);
  for (const KitFrame& frame : texture.frames) {
    const KitImage& image = frame.image;
    const int across = (image.width + 255) / 256;
    const int down = (image.height + 255) / 256;
    PutU16(out, image.width);
    PutU16(out, image.height);
    PutU16(out, static_cast<WORD>(frame.offsetX));
    PutU16(out, static_cast<WORD>(frame.offsetY));
    PutU8(out, across);
    PutU8(out, down);
    for (int ty = 0; ty < down; ++ty) {
      for (int tx = 0; tx < across; ++tx) {
        const int x0 = tx * 256, y0 = ty * 256;
        const int w = std::min(256, image.width - x0), h = std::min(256, image.height - y0);
        // Stored less one so that a full side of 256 fits a byte, as 255.
        PutU8(out, w - 1);
        PutU8(out, h - 1);
        const std::string data = EncodeTileData(texture, image, x0, y0, w, h);
        // A plain tile's length follows from its width and height; the coded ones vary and need
        // theirs written.
        if (flags & 0x30) PutU32(out, static_cast<DWORD>(data.size()));
        out += data;
        if (flags & 0x40) {
          // The memory layout has four zero bytes ahead of the alpha block's length; the other
          // layout goes straight to the length.
          if (memoryLayout) PutU32(out, 0);
          const std::string alpha = EncodeAlphaBlock(image, x0, y0, w, h);
          PutU32(out, static_cast<DWORD>(alpha.size()));
          out += alpha;
        }
      }
    }
  }
  return out;
}

// Writes a DDS file with one DXT1 surface and no mipmaps. Alpha shrinks to a single bit: pixels
// with alpha below 8 become transparent, the rest opaque.
std::string EncodeDxt1Dds(const KitImage& image) {
  std::string out = "DDS ";
  std::string header(124, '\0');
  const auto set32 = [&header](size_t at, DWORD v) {
    // Offsets count from the start of the header, which follows the four magic bytes; values go in
    // low byte first.
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  set32(0, 124);
  set32(4, 0x1007);  // caps, height, width, pixel format
  set32(8, static_cast<DWORD>(image.height));
  set32(12, static_cast<DWORD>(image.width));
  set32(72, 32);    // pixel format size
  set32(76, 0x4);   // four-character code present
  header.replace(80, 4, "DXT1");
  set32(104, 0x1000);  // texture
  out += header;
  const auto to565 = [](WORD p) {
    // Each 4-bit component goes to the top of its 5- or 6-bit field and the bits below stay 0.
    // White becomes 0xF79E, so no converted pixel equals the 0xFFFF that `dark` starts from.
    return static_cast<WORD>((((p >> 8) & 0xF) << 12) | (((p >> 4) & 0xF) << 7) | ((p & 0xF) << 1));
  };
  for (int by = 0; by < image.height; by += 4) {
    for (int bx = 0; bx < image.width; bx += 4) {
      WORD bright = 0, dark = 0xFFFF;
      bool transparent = false;
      for (int y = by; y < std::min(by + 4, image.height); ++y) {
        for (int x = bx; x < std::min(bx + 4, image.width); ++x) {
          const WORD p = image.At(x, y);
          if ((p >> 12) < 8) {
            transparent = true;
            continue;
          }
          bright = std::max(bright, to565(p));
          dark = std::min(dark, to565(p));
        }
      }
      // An opaque pixel would have lowered `dark`, so 0xFFFF here means that the block is wholly
      // transparent. Both ends become 0 and its pixels take index 3.
      if (dark == 0xFFFF) dark = bright;
      // Three-colour mode (c0 <= c1) when the block needs transparency; four colours otherwise.
      const WORD c0 = transparent ? dark : bright;
      const WORD c1 = transparent ? bright : dark;
      DWORD indices = 0;
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          if (by + y >= image.height || bx + x >= image.width) continue;
          const WORD p = image.At(bx + x, by + y);
          unsigned index;
          if ((p >> 12) < 8) {
            // Index 3 means transparent only in three-colour mode, which the same alpha test has
            // already selected for this block.
            index = 3;
          } else {
            const WORD c = to565(p);
            // Nearness is measured on the 565 value as one number, so red counts most; a tie goes
            // to the first colour. The in-between colours are not used.
            const bool nearFirst = (c > c1 ? c - c1 : c1 - c) >= (c > c0 ? c - c0 : c0 - c);
            index = nearFirst ? 0 : 1;
          }
          indices |= index << (2 * (y * 4 + x));
        }
      }
      PutU16(out, c0);
      PutU16(out, c1);
      PutU32(out, indices);
    }
  }
  return out;
}

std::string EncodeBmp24(const KitImage& image) {
  // BMP rows are rounded up to a multiple of four bytes: 3 pixels need 9 bytes and are stored in
  // 12.
  const DWORD stride = (static_cast<DWORD>(image.width) * 3 + 3) & ~3u;
  const DWORD pixelBytes = stride * static_cast<DWORD>(image.height);
  std::string out = "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
  // pixels written below.
  PutU32(out, 54 + pixelBytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, static_cast<DWORD>(image.width));
  PutU32(out, static_cast<DWORD>(image.height));
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);
  PutU32(out, pixelBytes);
  PutU32(out, 2835);
  PutU32(out, 2835);
  PutU32(out, 0);
  PutU32(out, 0);
  // With a positive height in the header, BMP rows run from the bottom up.
  for (int y = image.height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) {
      const WORD p = image.At(x, y);
      // Times 17 spreads 0-15 evenly over 0-255, with 15 giving 255. BMP wants blue first.
      PutU8(row, Blue(p) * 17);
      PutU8(row, Green(p) * 17);
      PutU8(row, Red(p) * 17);
    }
    row.resize(stride, '\0');
    out += row;
  }
  return out;
}

KitImage DrawGradient(int w, int h, WORD from, WORD to) {
  KitImage image(w, h);
  // The bottom right pixel has x + y equal to w + h - 2 and so gets exactly `to`. The floor of 1
  // keeps a 1 x 1 image from dividing by zero.
  const int span = std::max(1, w + h - 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int t = x + y;
      WORD p = 0;
      for (int shift = 0; shift < 16; shift += 4) {
        const int a = (from >> shift) & 0xF, b = (to >> shift) & 0xF;
        // The four components, alpha included, are blended separately and in signed arithmetic,
        // since `b - a` may be negative: from 4 to 2, halfway gives 3.
        p |= static_cast<WORD>((a + (b - a) * t / span) << shift);
      }
      image.At(x, y) = p;
    }
  }
  return image;
}

KitImage DrawChecker(int w, int h, int cell, WORD a, WORD b) {
  KitImage image(w, h);
  cell = std::max(1, cell);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.At(x, y) = ((x / cell + y / cell) % 2) ? b : a;
  }
  return image;
}

// Draws the text from the top left, as large as the image allows. Characters other than digits are
// left blank but keep their place.
KitImage DrawDigits(int w, int h, const std::string& text, WORD ink, WORD paper) {
  // 3x5 glyphs of 0-9, one row of three bits a line, top line first.
  static constexpr unsigned kGlyphs[10][5] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
  };
  KitImage image(w, h, paper);
  if (text.empty()) return image;
  const int cells = static_cast<int>(text.size()) * 4;  // 3 columns and a gap per glyph
  // For 3656 on a 40 x 24 label there are 16 columns, so the smaller of 40 / 16 = 2 and 24 / 6 = 4
  // gives scale 2. A text too long for the width still gets scale 1 and is cut off at the edge.
  const int scale = std::max(1, std::min(w / cells, h / 6));
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') continue;
    const auto& glyph = kGlyphs[text[i] - '0'];
    for (int gy = 0; gy < 5; ++gy) {
      for (int gx = 0; gx < 3; ++gx) {
        if (!((glyph[gy] >> (2 - gx)) & 1)) continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) {
            const int x = (static_cast<int>(i) * 4 + gx) * scale + sx + scale / 2;
            const int y = gy * scale + sy + scale / 2;
            if (x < w && y < h) image.At(x, y) = ink;
          }
        }
      }
    }
  }
  return image;
}

// Lays out a 40-byte head, the entries back to back in number order, then the index: a count and
// one offset per number. ReadEntriesInto relies on that order to work out where entries end.
std::string CSglWriter::Build() const {
  std::string out = "VOREL DATAKIT RESOURCE PACKAGE";
  out.resize(40, '\0');  // 36 free bytes, then the index offset at 36
  // The index runs from 0 to the highest number, so entries 1 and 3 make four slots. Absent
  // numbers keep offset 0, which no entry can have because the head comes first.
  const WORD count = entries_.empty() ? 0 : static_cast<WORD>(entries_.rbegin()->first + 1);
  std::vector<DWORD> offsets(count, 0);
  for (const auto& [number, bytes] : entries_) {
    offsets[number] = static_cast<DWORD>(out.size());
    out += bytes;
  }
  const DWORD indexOffset = static_cast<DWORD>(out.size());
  PutU32(out, count);
  for (DWORD offset : offsets) PutU32(out, offset);
  // Filled in last, as the index's place is known only once the entries are laid down.
  for (int i = 0; i < 4; ++i) out[36 + i] = static_cast<char>((indexOffset >> (8 * i)) & 0xFF);
  return out;
}

namespace {

// The batch open on this thread, or null while packages are read from and written to disk
// directly.
thread_local CPackageBatch* t_batch = nullptr;

bool WritePackageFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // Replaced, never written into: an installation may share the file with others by a link.
  std::filesystem::remove(path, error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

DWORD ReadU32At(const std::string& bytes, size_t at) {
  DWORD value = 0;
  // Going through BYTE keeps a char above 0x7F from spreading its sign into the higher bytes. The
  // caller must have checked that four bytes are there.
  for (int i = 0; i < 4; ++i) value |= static_cast<DWORD>(static_cast<BYTE>(bytes[at + i])) << (8 * i);
  return value;
}

// Entries of a package file the kit wrote (entries back to back in number order, then the index).
void ReadEntriesInto(const std::filesystem::path& path, CSglWriter& package) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return;
  std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
  file.seekg(0);
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return;
  if (bytes.size() < 40) return;
  const DWORD indexOffset = ReadU32At(bytes, 36);
  // Leaves room for the count itself; the size check above keeps the subtraction from wrapping.
  if (indexOffset > bytes.size() - 4) return;
  const DWORD count = ReadU32At(bytes, indexOffset);
  // Dividing the space left, rather than multiplying the count, means a huge count cannot overflow
  // and pass.
  if (count > (bytes.size() - indexOffset - 4) / 4) return;
  std::vector<DWORD> offsets(count);
  for (DWORD i = 0; i < count; ++i) offsets[i] = ReadU32At(bytes, indexOffset + 4 + 4 * i);
  // The file stores no lengths, so the walk goes down from the highest number and ends an entry
  // where the next present one starts. With entries 1 and 3 at 40 and 90 and the index at 120,
  // entry 3 is bytes 90 to 119 and entry 1 is 40 to 89.
  DWORD end = indexOffset;
  for (DWORD i = count; i-- > 0;) {
    if (offsets[i] == 0) continue;
    if (offsets[i] < end) package.SetEntry(static_cast<WORD>(i), bytes.substr(offsets[i], end - offsets[i]));
    end = offsets[i];
  }
}

// The entries of a file the kit wrote before count as read, not as writes of this run.
void ReadEntries(const std::filesystem::path& path, CSglWriter& package) {
  CSglWriter read;
  ReadEntriesInto(path, read);
  package.Merge(read);
}

// What one write of an entry was, for a clash's report: the button look or picture and the
// first frame's size where the bytes are a texture record.
std::string DescribeWrite(const std::string& bytes, int buttonType, WORD number) {
  std::string what = buttonType > 0 ? "button type " + std::to_string(buttonType) + ", look " +
                                          std::to_string(number - CCtrlButtonS::ButtonTexIndex(buttonType))
                                    : "picture";
  // Too few bytes for a first frame's size, or a frame count of zero, leaves nothing to measure,
  // so the byte length is reported instead.
  if (bytes.size() < 10 || (static_cast<BYTE>(bytes[2]) | static_cast<BYTE>(bytes[3])) == 0)
    return what + " (" + std::to_string(bytes.size()) + " bytes)";
  const auto u16At = [&bytes](size_t at) {
    return static_cast<unsigned>(static_cast<BYTE>(bytes[at])) | static_cast<unsigned>(static_cast<BYTE>(bytes[at + 1])) << 8;
  };
  return what + " (" + std::to_string(u16At(6)) + "x" + std::to_string(u16At(8)) + ")";
}

}  // namespace

// Stores an entry and remembers who wrote it; the last write wins. A clash is noted only when the
// number has a recorded writer and the bytes differ, so repeating the same picture is harmless to
// the report.
void CSglWriter::Write(WORD number, std::string bytes, int writer) {
  const auto written = writers_.find(number);
  // The descriptions have to be made before the old bytes are replaced and the new ones moved
  // away.
  if (written != writers_.end() && entries_[number] != bytes)
    clashes_.push_back({number, DescribeWrite(entries_[number], written->second, number), DescribeWrite(bytes, writer, number)});
  entries_[number] = std::move(bytes);
  writers_[number] = writer;
}

// The button type goes along as the writer, which lets DescribeWrite subtract the same base index
// and name the look again.
void CSglWriter::SetButtonLook(int type, int look, std::string bytes) {
  Write(static_cast<WORD>(CCtrlButtonS::ButtonTexIndex(type) + look), std::move(bytes), type);
}

// Gives -1 for a number with no entry, and kPicture for an entry with no recorded writer.
int CSglWriter::ButtonTypeAt(WORD number) const {
  if (!HasEntry(number)) return -1;
  const auto written = writers_.find(number);
  return written != writers_.end() ? written->second : kPicture;
}

bool CSglWriter::WriteTo(const std::filesystem::path& path) const {
  if (t_batch != nullptr) {
    // The batch takes a copy that replaces whatever it held for this path, and later changes to
    // this writer do not reach it. The true returned says nothing about the disk; Commit reports
    // that.
    t_batch->packages_[path] = *this;
    return true;
  }
  return WritePackageFile(path, Build());
}

void AddExistingEntries(const std::filesystem::path& path, CSglWriter& package) {
  if (t_batch == nullptr) {
    ReadEntries(path, package);
    return;
  }
  package.Merge(t_batch->Open(path));
}

// With a batch open, `add` works directly on the batch's package and nothing is written yet.
// Otherwise the file is read, extended and written back in one go, and a missing file simply
// starts an empty package.
bool ExtendPackage(const std::filesystem::path& path, const std::function<void(CSglWriter&)>& add) {
  if (t_batch != nullptr) {
    add(t_batch->Open(path));
    return true;
  }
  CSglWriter package;
  ReadEntries(path, package);
  add(package);
  return package.WriteTo(path);
}

CPackageBatch::CPackageBatch() {
  // Thrown before t_batch is touched, and a failed constructor runs no destructor, so the batch
  // already open stays in force.
  if (t_batch != nullptr) throw std::logic_error("a package batch is already open on this thread");
  t_batch = this;
}

// Only detaches the batch: packages not committed by now are lost. It must run on the thread that
// opened the batch, as t_batch is separate for each thread.
CPackageBatch::~CPackageBatch() { t_batch = nullptr; }

// The file is read on the first call for a path; later calls return the same package with the
// changes made since.
CSglWriter& CPackageBatch::Open(const std::filesystem::path& path) {
  const auto found = packages_.find(path);
  if (found != packages_.end()) return found->second;
  CSglWriter& package = packages_[path];
  ReadEntries(path, package);
  return package;
}

std::vector<std::pair<std::string, EntryClash>> CPackageBatch::Clashes() const {
  std::vector<std::pair<std::string, EntryClash>> clashes;
  for (const auto& [path, package] : packages_) {
    for (const EntryClash& clash : package.Clashes()) clashes.emplace_back(path.filename().string(), clash);
  }
  return clashes;
}

// Unlike Open, this reads nothing from disk: a path the batch does not hold gives null.
const CSglWriter* CPackageBatch::Find(const std::filesystem::path& path) const {
  const auto found = packages_.find(path);
  return found != packages_.end() ? &found->second : nullptr;
}

bool CPackageBatch::Commit() {
  bool written = true;
  // The write stands left of `&&` so that one failure does not keep the remaining packages from
  // being written.
  for (const auto& [path, package] : packages_) written = WritePackageFile(path, package.Build()) && written;
  return written;
}

namespace {

KitTexture Single(KitImage image, TileEncoding encoding, bool alpha = false) {
  KitTexture texture;
  texture.frames.push_back({std::move(image), 0, 0});
  texture.encoding = encoding;
  texture.alphaBlocks = alpha;
  return texture;
}

// An image of entry `number`: a gradient with the number on it.
// A gradient with its number in digits along the top, or along the bottom where the top-left
// corner is kept free (an item picture, on which the window writes a stack's count).
KitImage Numbered(int w, int h, int number, WORD from, WORD to, bool labelBelow = false) {
  KitImage image = DrawGradient(w, h, from, to);
  const KitImage label = DrawDigits(w, std::min(h, 24), std::to_string(number), 0xFFFF, 0);
  // On a 40 x 40 picture the label is 24 high, so placed below it starts at row 16.
  const int top = labelBelow ? h - label.height : 0;
  for (int y = 0; y < label.height; ++y) {
    for (int x = 0; x < label.width; ++x) {
      // The label was drawn on paper 0, so only the digits' pixels cover the gradient.
      if (label.At(x, y)) image.At(x, top + y) = label.At(x, y);
    }
  }
  return image;
}

}  // namespace

// Builds the sample packages from nothing and does not merge in existing entries, so whatever the
// four files, or an open batch, held under these paths is replaced.
bool WriteKitPackages(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";

  // Interface: plain, run-length and a multi-tile window skin. The numbered samples leave 2-5 to
  // the bottom panel's skins.
  CSglWriter interfacePackage;
  for (const int n : kInterfaceSamples) {
    const TileEncoding encoding = n % 2 ? TileEncoding::Plain : TileEncoding::Rle16;
    interfacePackage.SetEntry(static_cast<WORD>(n),
                              EncodeTexPackRecord(Single(Numbered(64, 32, n, 0xF236, 0xF8AE), encoding)));
  }
  interfacePackage.SetEntry(100, EncodeTexPackRecord(Single(Numbered(300, 200, 100, 0xF124, 0xF9BD), TileEncoding::Plain)));

  CSglWriter cursorPackage;
  AddCursorShapes(cursorPackage);
  world::AddFigureShadows(cursorPackage);
  world::AddPlateIcons(cursorPackage);

  // Items: block-compressed icons, with and without byte run-length and alpha.
  CSglWriter itemsPackage;
  for (int n = 1; n <= 6; ++n) {
    KitImage icon = Numbered(32, 32, n, 0xF400, 0xFFC4);
    // Clears the alpha and keeps the colour, so the row differs only where alpha is stored.
    for (int i = 0; i < 32; ++i) icon.At(i, 0) &= 0x0FFF;  // a transparent top row
    const TileEncoding encoding = n <= 3 ? TileEncoding::Block : TileEncoding::BlockRle;
    // Even numbers get alpha blocks, so 1-6 cover both block codings with and without alpha: 2 is
    // plain blocks with it, 5 run-length blocks without.
    itemsPackage.SetEntry(static_cast<WORD>(n), EncodeTexPackRecord(Single(icon, encoding, n % 2 == 0)));
  }

  // Item pictures 101-115, the numbers the item tests and the sample world give their goods'
  // looks: 40 x 40, numbered below the corner where a stack's count goes.
  for (int n = 101; n <= 115; ++n) {
    itemsPackage.SetEntry(static_cast<WORD>(n),
                          EncodeTexPackRecord(Single(Numbered(40, 40, n, static_cast<WORD>(0xF040 + (n - 100) * 0x0110), 0xFFFF, true),
                                                     TileEncoding::Plain)));
  }

  // The gold the player moves on the pointer (2121).
  itemsPackage.SetEntry(2121, EncodeTexPackRecord(Single(Numbered(40, 40, 2121, 0xFEC4, 0xFFFF), TileEncoding::Plain)));
  // The revive coin (2396) and the teleporter's introduction picture (2103).
  itemsPackage.SetEntry(2396, EncodeTexPackRecord(Single(Numbered(40, 40, 2396, 0xFC84, 0xFFFF, true), TileEncoding::Plain)));
  itemsPackage.SetEntry(2103, EncodeTexPackRecord(Single(Numbered(120, 120, 2103, 0xF6A8, 0xFFFF), TileEncoding::Plain)));
  // The treasure bag the monitor's 百宝 button offers (template and picture 3656), the picking
  // card the garden offers (picture 4210, a number no other item picture takes), the ten bags'
  // picture and the repair liquid's.
  for (const int number : {3656, 4210, 2159, 2164})
    itemsPackage.SetEntry(static_cast<WORD>(number),
                          EncodeTexPackRecord(Single(Numbered(40, 40, number, 0xF964, 0xFFFF, true), TileEncoding::Plain)));

  // Tiles: ground checkers, plain.
  CSglWriter tilesPackage;
  for (int n = 1; n <= 4; ++n) {
    tilesPackage.SetEntry(static_cast<WORD>(n),
                          EncodeTexPackRecord(Single(DrawChecker(64, 32, 8, 0xF363, 0xF252 + n), TileEncoding::Plain)));
  }
  // The sea: blue water with a lighter ripple.
  tilesPackage.SetEntry(static_cast<WORD>(world::kWaterTile),
                        EncodeTexPackRecord(Single(DrawChecker(64, 32, 16, 0xF36A, 0xF37B), TileEncoding::Plain)));

  // The chain stops at the first failure, leaving the packages after it unwritten.
  return interfacePackage.WriteTo(data / "interface.sgl") && cursorPackage.WriteTo(data / "cursor.sgl") &&
         itemsPackage.WriteTo(data / "items.sgl") && tilesPackage.WriteTo(data / "tiles.sgl");
}

}  // namespace datakit
