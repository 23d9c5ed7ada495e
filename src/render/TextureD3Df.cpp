/*
 * Holds a texture as frames of tiles in set_ and answers size, offset and hit-test questions from
 * the current one. Stored records go through ParseTexPackRecord, while BMP, DXT1, JPEG and raw
 * pixels are turned into 16-bit pixels and cut into tiles by BuildFromPixels; both ways release
 * the old contents first and select frame 0 at the end. curFrame_ points into set_.frames, so it
 * must be reset or selected again whenever that vector changes. Two animations share the current
 * frame: StepFrameAt derives it from a counter, AnimationUpdate moves it on by elapsed time.
 */
#include "render/TextureD3Df.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/FatalError.h"
#include "core/LittleEndian.h"
#include "core/Trace.h"
#include "platform/BoxHandOver.h"
#include "platform/Jpeg.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "render/TexImage.h"

namespace {

// A frame of at most 16 tiles of 256 pixels in each direction.
constexpr int kMaxPixelSide = kMaxTilesPerSide * kMaxTileSide;

// The limit of 4096 a side keeps padded sizes within a WORD and tile counts within a BYTE in
// BuildFromPixels.
bool PixelSizeFits(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxPixelSide && height <= kMaxPixelSide;
}

WORD PadToStep(int value, int step) { return static_cast<WORD>((value + step - 1) / step * step); }

// Reads a record through the resource reader.
class CStreamRecordSource : public ITexRecordSource {
 public:
  CStreamRecordSource(CStream& reader, StreamHandle* stream) : reader_(reader), stream_(stream) {}
  bool Read(void* destination, size_t size) override {
    return size == 0 || reader_.Read(destination, 1, size, stream_) == size;
  }

 private:
  CStream& reader_;
  StreamHandle* stream_;
};

}  // namespace

CTextureD3Df::~CTextureD3Df() {
  TRACE_SCOPE("CTextureD3Df::~CTextureD3Df");
  ReleaseTexture(-1);
}

void CTextureD3Df::GetSize(int& width, int& height) {
  width = curFrame_ ? curFrame_->paddedWidth : 0;
  height = curFrame_ ? curFrame_->paddedHeight : 0;
}

int CTextureD3Df::GetWidth() { return curFrame_ ? curFrame_->paddedWidth : 0; }
int CTextureD3Df::GetHeight() { return curFrame_ ? curFrame_->paddedHeight : 0; }
int CTextureD3Df::GetImageWidth() { return curFrame_ ? curFrame_->imageWidth : 0; }
int CTextureD3Df::GetImageHeight() { return curFrame_ ? curFrame_->imageHeight : 0; }
int CTextureD3Df::GetOffsetX() { return curFrame_ ? curFrame_->offsetX : 0; }
int CTextureD3Df::GetOffsetY() { return curFrame_ ? curFrame_->offsetY : 0; }

void CTextureD3Df::SetOffset(int x, int y) {
  if (!curFrame_) return;
  curFrame_->offsetX = static_cast<SHORT>(x);
  curFrame_->offsetY = static_cast<SHORT>(y);
}

// The index must not be negative. It is kept even when no such frame exists, and curFrame_ is then
// null, which also covers selecting frame 0 of an empty texture.
void CTextureD3Df::SelectFrame(int index) {
  curIndex_ = static_cast<WORD>(index);
  curFrame_ = index < static_cast<int>(set_.frames.size()) ? &set_.frames[index] : nullptr;
}

void CTextureD3Df::GetAnimState(TexAnimState& state) {
  state.curFrame = curIndex_;
  state.tick = tick_;
  state.frameDelay = set_.frameDelay;
  state.animating = animating_;
}

void CTextureD3Df::SetAnimState(const TexAnimState& state) {
  TRACE_SCOPE("CTextureD3Df::SetAnimState");
  tick_ = state.tick;
  set_.frameDelay = static_cast<WORD>(state.frameDelay);
  animating_ = state.animating;
  if (set_.frameCount > 0) SelectFrame(state.curFrame % set_.frameCount);
}

int CTextureD3Df::SetFrameDelay(int delay) {
  if (set_.frameCount < 2 || delay < 1) return 0;
  set_.frameDelay = static_cast<WORD>(delay);
  tick_ = 0;
  return 1;
}

int CTextureD3Df::SetFrame(int on, int index) {
  TRACE_SCOPE("CTextureD3Df::SetFrame");
  if (set_.frameCount < 2) return 0;
  if (index >= set_.frameCount) index %= set_.frameCount;
  animating_ = static_cast<BYTE>(on);
  // A negative index changes the running state alone, so SetFrame(0, -1) halts the stepping on the
  // frame now shown.
  if (index >= 0) SelectFrame(index);
  return 1;
}

int CTextureD3Df::StepFrameAt(int counter, int divisor) {
  TRACE_SCOPE("CTextureD3Df::StepFrame");
  if (set_.frameCount <= 1 || !animating_) return 1;
  // A record may carry a delay of 0 and a divisor is never below 1: both count as 1 here.
  const unsigned d = static_cast<unsigned>(std::max(1, divisor));
  const unsigned delay = std::max<unsigned>(1, set_.frameDelay);
  const unsigned c = static_cast<unsigned>(counter);
  // The frame follows from the counter alone, so no position is carried over between calls. With
  // divisor 2, delay 3 and 4 frames, counter 20 gives 20 / 6 = 3, frame 3; counter 21 is no
  // multiple of 2 and changes nothing.
  if (c % d == 0) SelectFrame(static_cast<int>((c / (d * delay)) % set_.frameCount));
  return 1;
}

void CTextureD3Df::StartAnimation(DWORD interval, int repeats) {
  TRACE_SCOPE("CTextureD3Df::StartAnimation");
  timedOn_ = 1;
  SelectFrame(0);
  lastTick_ = GetTickCount();
  interval_ = interval;
  repeats_ = static_cast<DWORD>(std::max(0, repeats));
  repeatsDone_ = 0;
}

void CTextureD3Df::StopAnimation() {
  TRACE_SCOPE("CTextureD3Df::StopAnimation");
  timedOn_ = 0;
  SelectFrame(0);
  lastTick_ = 0;
  interval_ = 0;
  repeats_ = 0;
  repeatsDone_ = 0;
}

void CTextureD3Df::AnimationUpdate() {
  TRACE_SCOPE("CTextureD3Df::AnimationUpdate");
  if (!timedOn_) return;
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the millisecond counter wraps past its 32-bit end.
  if (now - lastTick_ < interval_) return;
  // A late call moves on by one frame and restarts the interval from now, so missed frames are not
  // caught up.
  lastTick_ = now;
  int next = curIndex_ + 1;
  if (next >= set_.frameCount) {
    next = 0;
    ++repeatsDone_;
  }
  SelectFrame(next);
  // A round is counted when it wraps to frame 0, so repeats of 0 and 1 both play the frames once
  // before stopping.
  if (next == 0 && repeatsDone_ >= repeats_) StopAnimation();
}

int CTextureD3Df::IsPointInTex(int x, int y) {
  TRACE_SCOPE("CTextureD3Df::IsPointInTex");
  if (!curFrame_ || curFrame_->tiles.empty() || (set_.flags & TEXF_BLOCK)) return 0;
  const int px = x - curFrame_->offsetX;
  const int py = y - curFrame_->offsetY;
  if (px < 0 || py < 0 || px >= curFrame_->imageWidth || py >= curFrame_->imageHeight) return 0;
  const int column = px / kMaxTileSide, row = py / kMaxTileSide;
  if (column >= curFrame_->tilesAcross || row >= curFrame_->tilesDown) return 1;
  // Tiles lie row by row. With no offset, the point (300, 10) falls into column 1, row 0, at pixel
  // (44, 10) of that tile.
  const TexTile& tile = curFrame_->tiles[static_cast<size_t>(row) * curFrame_->tilesAcross + column];
  const int tx = px % kMaxTileSide, ty = py % kMaxTileSide;
  // A tile smaller than the frame says has no pixel there.
  if (tx >= tile.width || ty >= tile.height) return 1;
  WORD pixel = 0;
  if (!ReadTilePixel(set_.flags, tile, static_cast<size_t>(ty) * tile.width + tx, pixel)) return 1;
  // The alpha nibble is the top one: 0x0FFF >> 8 is 15, transparent, while 0x1000 >> 8 is 16,
  // opaque. Partly transparent pixels therefore count as opaque.
  return (pixel >> 8) < 16 ? 1 : 2;
}

int CTextureD3Df::LoadTex(int package, int number, TexAllocator allocator) {
  // Package 2, number 5 becomes 0x00020005; the mask keeps a large or negative number out of the
  // package half.
  return LoadTex((static_cast<DWORD>(package) << 16) | (static_cast<DWORD>(number) & 0xFFFF), allocator);
}

int CTextureD3Df::LoadTex(DWORD key, TexAllocator allocator) {
  TRACE_SCOPE("CTextureD3Df::LoadTex");
  ReleaseTexture(-1);
  // Number 0 is refused within a package, but keys from kFirstMappedId on may end in 16 zero bits.
  if ((key & 0xFFFF) == 0 && key < kFirstMappedId) return 0;
  if (!g_pStream) return 0;
  // A box raised by a load on another thread is shown while this waits for the package.
  platform::LockServingBoxes(ResourceLock());
  // The lock is already held here; the guard just takes over releasing it when the method is left.
  const std::lock_guard lock(ResourceLock(), std::adopt_lock);
  SetImageReadKey(key);
  int result = 0;
  if (StreamHandle* stream = g_pStream->Open(key)) {
    key_ = key;
    result = LoadTex(stream, allocator);
  }
  SetImageReadKey(0);
  return result;
}

int CTextureD3Df::LoadTex(const char* path, TexAllocator allocator) {
  TRACE_SCOPE("CTextureD3Df::LoadTex");
  ReleaseTexture(-1);
  if (!g_pStream || !path) return 0;
  StreamHandle* stream = g_pStream->Open(path);
  if (!stream) return 0;
  key_ = 0;
  return LoadTex(stream, allocator);
}

int CTextureD3Df::LoadTex(StreamHandle* stream, TexAllocator allocator) {
  TRACE_SCOPE("CTextureD3Df::LoadTex");
  ReleaseTexture(-1);
  TexParseOptions options;
  options.allocator = allocator;
  // Images from the server are checked tile by tile and refused when damaged; those read from
  // the image cache are records in memory.
  const bool fromServer = stream->kind == StreamHandle::Kind::Mapped;
  options.strict = fromServer;
  if (fromServer && stream->mapped->fromDiskCache) options.layout = TexRecordLayout::Memory;
  CStreamRecordSource source(*g_pStream, stream);
  const TexRecordStatus status = ParseTexPackRecord(source, options, set_);
  // The stream is this method's to close, and closing it before the status is looked at covers the
  // error paths below too.
  g_pStream->Close(stream);
  if (status == TexRecordStatus::OutOfMemory) FatalError(nullptr, kFatalOutOfMemory);
  // Damage in a package or file is fatal, whereas a damaged server image just makes the load
  // answer 0, with curFrame_ still null from the release above.
  if (status == TexRecordStatus::Damaged && !fromServer) FatalError(nullptr, kFatalImageRead);
  if (status != TexRecordStatus::Ok) return 0;
  tick_ = 0;
  // Loaded records start out stepping; textures made by CreateTex or from pixels start halted.
  animating_ = 1;
  SelectFrame(0);
  return 1;
}

int CTextureD3Df::LoadTexRecolour(int package, int number, int scheme) {
  TRACE_SCOPE("CTextureD3Df::LoadTexRecolour");
  recolour_ = static_cast<DWORD>(scheme & 0xFFFF) << 16;
  return LoadTex(package, number, nullptr);
}

int CTextureD3Df::CreateTex(const BYTE* record, DWORD length) {
  TRACE_SCOPE("CTextureD3Df::CreateTex");
  ReleaseTexture(-1);
  if (!record || length < 16) return 0;
  TexParseOptions options;
  options.layout = TexRecordLayout::Memory;
  options.strict = true;
  CMemoryRecordSource source(record, length);
  const TexRecordStatus status = ParseTexPackRecord(source, options, set_);
  if (status == TexRecordStatus::OutOfMemory) FatalError(nullptr, kFatalOutOfMemory);
  if (status != TexRecordStatus::Ok) return 0;
  tick_ = 0;
  animating_ = 0;
  SelectFrame(0);
  return 1;
}

// Expects width * height pixels without gaps between rows and copies them, so the temporary
// buffers its callers pass may go away afterwards.
int CTextureD3Df::BuildFromPixels(int width, int height, const WORD* pixels, PixelPadding padding) {
  TRACE_SCOPE("CTextureD3Df::BuildFromPixels");
  ReleaseTexture(-1);
  if (!pixels || !PixelSizeFits(width, height)) return 0;
  set_.flags = TEXF_INMEMORY;
  set_.frameCount = 1;
  set_.frames.resize(1);
  TexFrame& frame = set_.frames[0];
  frame.imageWidth = static_cast<WORD>(width);
  frame.imageHeight = static_cast<WORD>(height);
  switch (padding) {
    case PixelPadding::FromPixels:
      // Padding changes the reported size, not the stored tiles. A width of 200 goes to 208 in
      // steps of 16, one of 100 to 104 in steps of 8; the height's rounding is chosen by the width
      // too, so 100 by 50 becomes 104 by 64.
      frame.paddedWidth = PadToStep(width, width % 256 > 128 ? 16 : 8);
      frame.paddedHeight = width % 256 > 16 ? PadToStep(height, 16) : static_cast<WORD>(height);
      break;
    case PixelPadding::FromRecord:
      frame.paddedWidth = PadRecordSize(frame.imageWidth);
      frame.paddedHeight = PadRecordSize(frame.imageHeight);
      break;
    case PixelPadding::None:
      frame.paddedWidth = frame.imageWidth;
      frame.paddedHeight = frame.imageHeight;
      break;
  }
  // Rounded up so that the remainder gets a tile: a width of 300 gives 2 tiles, 256 and 44 pixels
  // wide.
  frame.tilesAcross = static_cast<BYTE>((width + kMaxTileSide - 1) / kMaxTileSide);
  frame.tilesDown = static_cast<BYTE>((height + kMaxTileSide - 1) / kMaxTileSide);
  frame.tiles.resize(static_cast<size_t>(frame.tilesAcross) * frame.tilesDown);
  for (int row = 0; row < frame.tilesDown; ++row) {
    for (int column = 0; column < frame.tilesAcross; ++column) {
      TexTile& tile = frame.tiles[static_cast<size_t>(row) * frame.tilesAcross + column];
      const int x0 = column * kMaxTileSide, y0 = row * kMaxTileSide;
      tile.width = static_cast<WORD>(std::min(kMaxTileSide, width - x0));
      tile.height = static_cast<WORD>(std::min(kMaxTileSide, height - y0));
      tile.sizeClass = TexSizeClass(tile.width, tile.height);
      tile.dataSize = static_cast<DWORD>(tile.width) * tile.height * 2;
      tile.data = set_.AllocateTileData(tile.dataSize, nullptr);
      if (!tile.data) FatalError(nullptr, kFatalOutOfMemory);
      for (int y = 0; y < tile.height; ++y) {
        // Source rows are as wide as the whole image and tile rows as wide as the tile, so each
        // row is copied by itself.
        std::memcpy(tile.data + static_cast<size_t>(y) * tile.width * 2,
                    pixels + static_cast<size_t>(y0 + y) * width + x0, static_cast<size_t>(tile.width) * 2);
      }
      set_.memSize += tile.dataSize;
    }
  }
  tick_ = 0;
  key_ = 0;
  animating_ = 0;
  SelectFrame(0);
  return 1;
}

int CTextureD3Df::CreateTex(int width, int height, const WORD* pixels) {
  TRACE_SCOPE("CTextureD3Df::CreateTex");
  return BuildFromPixels(width, height, pixels, PixelPadding::FromPixels);
}

int CTextureD3Df::CreateTex2(int width, int height, const void* pixels, int type) {
  TRACE_SCOPE("CTextureD3Df::CreateTex2");
  // Type 4 is already 16-bit and is used as it is; type 3 has 4 bytes a pixel, of which the fourth
  // is dropped.
  if (type == 4) return BuildFromPixels(width, height, static_cast<const WORD*>(pixels), PixelPadding::FromPixels);
  ReleaseTexture(-1);
  if (type != 3 || !pixels || !PixelSizeFits(width, height)) return 0;
  const BYTE* source = static_cast<const BYTE*>(pixels);
  std::vector<WORD> packed(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < packed.size(); ++i, source += 4) packed[i] = PackBgr444(source[0], source[1], source[2]);
  return BuildFromPixels(width, height, packed.data(), PixelPadding::FromPixels);
}

int CTextureD3Df::CreateTexFromBMP(const BYTE* data, size_t length) {
  TRACE_SCOPE("CTextureD3Df::CreateTexFromBMP");
  ReleaseTexture(-1);
  TexImage16 image;
  if (!DecodeBmp24(data, length, image)) return 0;
  return BuildFromPixels(image.width, image.height, image.pixels.data(), PixelPadding::FromPixels);
}

int CTextureD3Df::CreateTexFromDXT1(const Dxt1Image& picture) {
  TRACE_SCOPE("CTextureD3Df::CreateTexFromDXT1");
  ReleaseTexture(-1);
  TexImage16 image;
  if (picture.type != 1 || !DecodeDxt1(picture.data, picture.length, image)) return 0;
  return BuildFromPixels(image.width, image.height, image.pixels.data(), PixelPadding::None);
}

int CTextureD3Df::CreateTexFromJPG(const char* path) {
  TRACE_SCOPE("CTextureD3Df::CreateTexFromJPG");
  ReleaseTexture(-1);
  JpegProperties jpeg;
  if (JpegInit(&jpeg) != JPEG_OK) return 0;
  jpeg.jpegFile = path;
  // The header is read first to size the buffer; an oversized picture is refused before a pixel
  // buffer is allocated for it. Once JpegInit has succeeded, each exit must pass JpegFree.
  if (JpegRead(&jpeg, JPEG_READ_PARAMS) != JPEG_OK || !PixelSizeFits(jpeg.jpegWidth, jpeg.jpegHeight)) {
    JpegFree(&jpeg);
    return 0;
  }
  const int width = jpeg.jpegWidth, height = jpeg.jpegHeight;
  std::vector<BYTE> bgr(static_cast<size_t>(width) * height * 3);
  jpeg.dibBytes = bgr.data();
  jpeg.dibWidth = width;
  jpeg.dibHeight = height;
  jpeg.dibChannels = 3;
  jpeg.dibColor = JPEG_COLOR_BGR;
  const int read = JpegRead(&jpeg, JPEG_READ_WHOLE);
  JpegFree(&jpeg);
  if (read != JPEG_OK) return 0;
  // Dithering works in place and must precede the packing, which keeps 4 bits a channel.
  DitherTo444(bgr.data(), width, height);
  std::vector<WORD> pixels(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = PackBgr444(bgr[i * 3], bgr[i * 3 + 1], bgr[i * 3 + 2]);
  return BuildFromPixels(width, height, pixels.data(), PixelPadding::FromRecord);
}

void CTextureD3Df::ReleaseVideoFrames() {
  TRACE_SCOPE("CTextureD3Df::ReleaseVideoFrames");
  // Gives up the video copies alone; the tiles stay in set_. Frames that are not resident have no
  // cache and are skipped.
  for (TexFrame& frame : set_.frames) {
    if (frame.videoCache) frame.videoCache->ReleaseVideoFrame(&frame);
  }
}

int CTextureD3Df::ReleaseTexture(int frame) {
  TRACE_SCOPE("CTextureD3Df::ReleaseTexture");
  if (frame != -1) {
    // Releasing one frame leaves the current index, curFrame_ and the animation state as they are;
    // an index outside the frames is ignored.
    if (frame >= 0 && frame < static_cast<int>(set_.frames.size())) set_.ReleaseFrame(set_.frames[frame]);
    return 1;
  }
  set_.Release();
  curIndex_ = 0;
  tick_ = 0;
  animating_ = 0;
  curFrame_ = nullptr;
  return 1;
}

int CTextureD3Df::ReflashTexMem(TexAllocator allocator) {
  TRACE_SCOPE("CTextureD3Df::ReflashTexMem");
  if (!set_.external || set_.frames.empty() || !allocator) return 0;
  // The allocator is being compacted: the new block may overlap the old one.
  const auto move = [allocator](BYTE*& block, DWORD size) {
    if (!block) return;
    // Blocks are asked for in frame and tile order, data before alpha. A new block may reach into
    // the one being moved, but must not cover one still waiting, whose bytes would be lost.
    BYTE* fresh = static_cast<BYTE*>(allocator(size));
    if (!fresh) FatalError(nullptr, kFatalOutOfMemory);
    std::memmove(fresh, block, size);
    block = fresh;
  };
  for (TexFrame& frame : set_.frames) {
    for (TexTile& tile : frame.tiles) {
      move(tile.data, tile.dataSize);
      move(tile.alpha, tile.alphaSize);
    }
  }
  return 1;
}

void CTextureD3Df::MakeGray() {
  TRACE_SCOPE("CTextureD3Df::MakeGray");
  if (!(set_.flags & TEXF_INMEMORY) || (set_.flags & TEXF_BLOCK)) return;
  // Remembered for the whole pass: the flag itself must stay set until the last tile is decoded,
  // because DecodeTilePixels goes by it.
  const bool runLength = set_.flags & TEXF_RLE;
  for (TexFrame& frame : set_.frames) {
    for (TexTile& tile : frame.tiles) {
      if (runLength) {
        const DWORD size = static_cast<DWORD>(tile.width) * tile.height * 2;
        BYTE* plain = set_.AllocateTileData(size, nullptr);
        if (!plain) FatalError(nullptr, kFatalOutOfMemory);
        DecodeTilePixels(set_.flags, tile, reinterpret_cast<WORD*>(plain));
        // External data belongs to the allocator and is not deleted here.
        if (!set_.external) delete[] tile.data;
        set_.memSize = set_.memSize - tile.dataSize + size;
        tile.data = plain;
        tile.dataSize = size;
        if (set_.external && tile.alpha) {
          // The tiles are about to own their memory: the alpha block must become theirs too.
          BYTE* alpha = set_.AllocateTileData(tile.alphaSize, nullptr);
          if (!alpha) FatalError(nullptr, kFatalOutOfMemory);
          std::memcpy(alpha, tile.alpha, tile.alphaSize);
          tile.alpha = alpha;
        }
      }
      if (!tile.data || tile.dataSize % 2) continue;
      for (DWORD i = 0; i < tile.dataSize; i += 2) {
        const WORD p = ReadLE16(tile.data + i);
        const unsigned b = p & 0xF, g = (p >> 4) & 0xF, r = (p >> 8) & 0xF;
        // The weights sum to 1, so grey stays within 4 bits. Pixel 0xF48C has r 4, g 8, b 12:
        // 1.196 + 4.696 + 1.368 = 7.26, cut to 7, and the result is 0xF777.
        const unsigned grey = static_cast<unsigned>(g * 0.587 + r * 0.299 + b * 0.114) & 0xF;
        const WORD result = static_cast<WORD>((p & 0xF000) | (grey << 8) | (grey << 4) | grey);
        tile.data[i] = static_cast<BYTE>(result & 0xFF);
        tile.data[i + 1] = static_cast<BYTE>(result >> 8);
      }
    }
  }
  if (runLength) {
    set_.flags &= static_cast<BYTE>(~TEXF_RLE);
    // The tiles now own plain data, so ReflashTexMem refuses the texture from here on.
    set_.external = false;
  }
}
