// The kit's resource packages: texture-pack records in every tile encoding, drawn by the kit
// itself (gradients, checkers, digits), and the ".sgl" package files that hold them. Tests use
// the encoders to build fixtures; the sample installation gets a few packages below its data
// folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"

namespace datakit {

// A picture of A4R4G4B4 pixels, row by row.
struct KitImage {
  int width = 0;
  int height = 0;
  std::vector<WORD> pixels;

  KitImage() = default;
  KitImage(int w, int h, WORD fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  WORD& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  WORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// How the tiles of a record are stored.
enum class TileEncoding {
  Plain,     // 16-bit pixels as they stand
  Rle16,     // 16-bit run-length (flag 0x10)
  Block,     // 4x4 colour blocks (flag 0x20)
  BlockRle,  // 4x4 colour blocks, run-length coded by bytes (flags 0x10 and 0x20)
};

struct KitFrame {
  KitImage image;
  SHORT offsetX = 0;
  SHORT offsetY = 0;
};

struct KitTexture {
  std::vector<KitFrame> frames;
  WORD frameDelay = 0;
  TileEncoding encoding = TileEncoding::Plain;
  bool alphaBlocks = false;  // adds an alpha block to every tile (block encodings only)
  BYTE extraFlags = 0;       // further flag bits, e.g. 0x01 (never uploaded)
};

// Encoders of the single pieces.
std::string EncodeRle16(const WORD* pixels, size_t count);
std::string EncodeByteRle(const std::string& bytes);
std::string EncodeBlocks(const KitImage& image, int x0, int y0, int w, int h);
std::string EncodeAlphaBlock(const KitImage& image, int x0, int y0, int w, int h);

// A whole record. The first byte is `header` (a version of at least 3 for records in memory
// and cache files). With `memoryLayout` each alpha part is two blocks, of which the first
// (ignored by the reader) is empty.
BYTE RecordFlags(const KitTexture& texture);
std::string EncodeTexPackRecord(const KitTexture& texture, BYTE header = 3, bool memoryLayout = false);

// A DXT1 picture in a DDS container (colour endpoints chosen per block from its darkest and
// brightest pixel; pixels with alpha below 8 become transparent).
std::string EncodeDxt1Dds(const KitImage& image);

// A 24-bit BMP file of the picture (blue, green, red taken from the 4-bit components).
std::string EncodeBmp24(const KitImage& image);

// Pictures the kit draws.
KitImage DrawGradient(int w, int h, WORD from, WORD to);
KitImage DrawChecker(int w, int h, int cell, WORD a, WORD b);
// `text` of digits drawn 3x5 per glyph, scaled, in `ink` on `paper`.
KitImage DrawDigits(int w, int h, const std::string& text, WORD ink, WORD paper);

// A number the kit wrote twice in one package with different bytes: the later write replaced
// the earlier one, so a window that asks for the earlier picture shows the later.
struct EntryClash {
  WORD number = 0;
  std::string earlier;  // what each write was: "button type 322, look 0 (48x24)" or "picture 56x56"
  std::string later;
};

// A ".sgl" package: numbered entries, each a self-describing record. The package remembers
// which entries were written since it was made or read (as a button type's look or as another
// picture) and every number written twice with different bytes.
class CSglWriter {
 public:
  void SetEntry(WORD number, std::string bytes) { Write(number, std::move(bytes), kPicture); }
  // Look `look` (0-2) of button type `type`, at the type's picture number plus the look.
  void SetButtonLook(int type, int look, std::string bytes);
  bool HasEntry(WORD number) const { return entries_.count(number) != 0; }
  // The button type whose look was written under `number` in this run; 0 for another picture
  // or an entry only read from an earlier file; -1 for no entry.
  int ButtonTypeAt(WORD number) const;
  const std::vector<EntryClash>& Clashes() const { return clashes_; }
  // Takes every entry of `other` as entries read before (no write of this package), replacing
  // those of the same number.
  void Merge(const CSglWriter& other) {
    for (const auto& [number, bytes] : other.entries_) {
      entries_[number] = bytes;
      writers_.erase(number);
    }
  }
  // Forgets which entries were written: they count as read from an earlier file.
  void MarkAllRead() {
    writers_.clear();
    clashes_.clear();
  }
  // The whole file: a 36-byte header, the entries, then the index (count and offsets).
  std::string Build() const;
  // Within a CPackageBatch the file is written when the batch commits.
  bool WriteTo(const std::filesystem::path& path) const;

 private:
  static constexpr int kPicture = 0;
  void Write(WORD number, std::string bytes, int writer);

  std::map<WORD, std::string> entries_;
  std::map<WORD, int> writers_;  // entries written in this run: the button type, or kPicture
  std::vector<EntryClash> clashes_;
};

// Adds to a package the entries of a package file the kit wrote before (nothing for a missing
// or malformed file).
void AddExistingEntries(const std::filesystem::path& path, CSglWriter& package);

// Runs `add` on the package file at `path`, keeping the entries the kit wrote there before (an
// added entry replaces one of the same number). False when the file cannot be written.
bool ExtendPackage(const std::filesystem::path& path, const std::function<void(CSglWriter&)>& add);

// While a batch lives on a thread, the package files the kit writes or extends there stay in
// memory and are written once, by Commit: a kit that many writers extend in turn is read and
// written once instead of once per writer. A thread has one batch at a time.
class CPackageBatch {
 public:
  CPackageBatch();
  ~CPackageBatch();
  CPackageBatch(const CPackageBatch&) = delete;
  CPackageBatch& operator=(const CPackageBatch&) = delete;

  // Writes every package of the batch; false when one cannot be written. The batch stays open.
  bool Commit();
  // Every number written twice with different bytes in a package of the batch, by file name.
  std::vector<std::pair<std::string, EntryClash>> Clashes() const;
  // The package at `path` as the batch holds it; null when the batch has not opened it.
  const CSglWriter* Find(const std::filesystem::path& path) const;

 private:
  friend class CSglWriter;
  friend void AddExistingEntries(const std::filesystem::path& path, CSglWriter& package);
  friend bool ExtendPackage(const std::filesystem::path& path, const std::function<void(CSglWriter&)>& add);
  // The open package at `path`, read from the file the first time.
  CSglWriter& Open(const std::filesystem::path& path);

  std::map<std::filesystem::path, CSglWriter> packages_;
};

// The numbered sample entries of the interface package.
constexpr int kInterfaceSamples[] = {1, 6, 7, 8};

// Writes the sample packages below `root`/data. Answers false when a file cannot be written.
bool WriteKitPackages(const std::filesystem::path& root);

}  // namespace datakit
