/*
 * Lends a fixed stock of Direct3D 8 textures to image frames on demand, and draws sea tides,
 * sectors and noise layers for clouds and sandstorms. InitTexMemoryCache measures the memory and
 * lets CTexVideoStock::Build create the textures. From then on Upload takes textures from the
 * stock, fills them through a system memory copy, and evicts the longest unused frames when a size
 * class runs dry. Free stacks and per-class frame lists are the state these steps share. Noise is
 * composed in five small render targets, then stretched over the scene. The stock needs a live
 * device, so it is released before the base class closes the window.
 */
#include "render/GraphicD3Df.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/FatalError.h"
#include "core/HsvColor.h"
#include "core/NumberHelpers.h"
#include "core/PerfCounter.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/TextureD3Df.h"

TexFrameStats g_TexFrameStats;
TexMemoryStats g_TexMemoryStats;

namespace {

// Width and height per size class; the row number is the class number that tiles, stacks and
// statistics use.
constexpr int kClassSize[CTexVideoStock::kClassCount][2] = {{256, 256}, {128, 128}, {64, 256}, {64, 64},
                                                             {32, 32},   {256, 16},  {128, 16}, {256, 256}};
// FillWeighted tests these limits before it serves a class in a round, so a class can end slightly
// above its number. Class 0 stands at 49 after 26 rounds, gets 2 more in round 27 (1.9 * 27 =
// 51.3), and is skipped from then on at 51.
constexpr int kClassMax[5] = {50, 250, 300, 600, 500};
// Class 0 under the large budget: the still log-in scene draws 52 textures of 256 by 256 at
// 800 wide and 64 at 1024, besides its windows. A smaller class gives up the scene's own
// frames to upload the next ones, and then decodes every layer again in every frame.
constexpr int kLargeClass0Max = 90;
// Strip bytes per texture of the two strip classes. The wide strips get as many textures as the
// narrow ones: a text line wider than 256 pixels takes two of them, and a screen of 40 such
// lines must stay in the stock from one frame to the next instead of evicting its own strings
// every frame.
constexpr DWORD kStripBytesPerTexture = 4096;
// Textures added to the target of classes 0 to 4 per round of FillWeighted. Fractions add up over
// the rounds: class 4 gets 5 in the first round and 6 in the second, since 5.5 becomes 11.
constexpr float kFillStep[5] = {1.9f, 5.0f, 5.0f, 7.0f, 5.5f};
// Class 0 textures that Build creates before the weighted fill, so the largest size has its share
// before the smaller classes use up memory. FillWeighted starts its count here, too.
constexpr int kInitialClass0 = 12;
constexpr int kProfileUpload = 19;

// The texture memory budget of the stock, raised once a device reports plenty.
DWORD g_dwTexBudget = CGraphicD3Df::kInitialTexBudget;

// Two bytes per pixel, as the stock is A4R4G4B4 throughout. Class 0 comes to 131072 bytes, class 4
// to 2048.
DWORD TileBytes(int sizeClass) { return static_cast<DWORD>(kClassSize[sizeClass][0] * kClassSize[sizeClass][1] * 2); }

bool IsOutOfVideoMemory(HRESULT result) { return result == D3DERR_OUTOFVIDEOMEMORY; }

}  // namespace

// Pairs Begin with End through the scope's lifetime, so a function with many early returns, such
// as Upload, still closes its measurement. Without a counter object both ends do nothing.
CProfileScope::CProfileScope(int counter) : counter_(counter) {
  if (g_pPerfCounter) g_pPerfCounter->Begin(counter_);
}

CProfileScope::~CProfileScope() {
  if (g_pPerfCounter) g_pPerfCounter->End(counter_);
}

// Gives 0 for a class number out of range, so callers may pass the class of a tile that has none.
int TexClassWidth(int sizeClass) {
  return sizeClass >= 0 && sizeClass < CTexVideoStock::kClassCount ? kClassSize[sizeClass][0] : 0;
}

int TexClassHeight(int sizeClass) {
  return sizeClass >= 0 && sizeClass < CTexVideoStock::kClassCount ? kClassSize[sizeClass][1] : 0;
}

// Keeps two sums for the frame: the bytes of the drawn area and the bytes of the whole textures
// behind it. A tile drawn at 40 by 40 from class 3 adds 3200 to the first and 8192 to the second.
// Once closed is set the numbers stay as they are, and class 7 is not counted.
void TexFrameStats::AddTile(int sizeClass, int drawnWidth, int drawnHeight) {
  if (closed || sizeClass < 0 || sizeClass >= 7) return;
  bytes += static_cast<DWORD>(drawnWidth * drawnHeight * 2);
  classUnits += TileBytes(sizeClass);
  ++counts[sizeClass];
}

// ---- The stock ---------------------------------------------------------------------------

bool CTexVideoStock::CreateClassTexture(int sizeClass, DWORD& created, HRESULT& result) {
  IDirect3DTexture8* texture = nullptr;
  result = device_->CreateTexture(kClassSize[sizeClass][0], kClassSize[sizeClass][1], 1, 0, D3DFMT_A4R4G4B4,
                                  D3DPOOL_DEFAULT, &texture);
  // On failure the stack and the byte count stay as they were; the caller reads the reason from
  // result.
  if (FAILED(result) || !texture) return false;
  classes_[sizeClass].stack.push_back(texture);
  created += TileBytes(sizeClass);
  return true;
}

// Creates the stock from nothing and returns the video memory bytes used. The order sets the
// priority when memory is short: strips first, then the initial class 0 textures, then the
// weighted mix. The system memory copies are not part of the returned sum.
DWORD CTexVideoStock::Build(IDirect3DDevice8* device, const Limits& limits) {
  TRACE_SCOPE("CGraphicD3Df::InitTexMemoryCache");
  Release();
  device_ = device;
  DWORD created = 0;
  for (int c = 0; c < kStockedClasses; ++c) {
    // One system memory texture per class serves all uploads of that class. UpdateTexture copies
    // from system memory to the default pool and needs the same format on both sides, so size and
    // format match those in CreateClassTexture.
    if (FAILED(device_->CreateTexture(kClassSize[c][0], kClassSize[c][1], 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM,
                                      &classes_[c].staging))) {
      FatalError("不能创建纹理，请确定您安装了正确的驱动程序。", 0);
    }
  }

  // Strip memory grows with usable memory: up to 10 MB gives 0x20000, up to 20 MB 0x30000, above
  // that 0x60000. Divided by 4096 this makes 32, 48 or 96 textures for each of classes 5 and 6.
  const DWORD stripBytes = limits.usable <= 0xA00000 ? 0x20000 : limits.usable <= 0x1400000 ? 0x30000 : 0x60000;
  HRESULT result = D3D_OK;
  for (DWORD i = 0; i < stripBytes / kStripBytesPerTexture; ++i) {
    if (!CreateClassTexture(5, created, result) && (IsOutOfVideoMemory(result) || result == E_OUTOFMEMORY)) {
      FatalError(nullptr, kFatalVideoMemory);
    }
  }
  for (DWORD i = 0; i < stripBytes / kStripBytesPerTexture; ++i) {
    if (CreateClassTexture(6, created, result)) continue;
    if (IsOutOfVideoMemory(result)) FatalError(nullptr, kFatalVideoMemory);
    DisplayHardwareError();
  }
  for (int i = 0; i < kInitialClass0; ++i) {
    if (CreateClassTexture(0, created, result)) continue;
    if (IsOutOfVideoMemory(result)) FatalError(nullptr, kFatalVideoMemory);
    DisplayHardwareError();
  }
  FillWeighted(limits, created);

  for (TexMemClass& c : classes_) {
    // Capacity comes from what was really created, not from what was asked for. From here on the
    // stack keeps its length, and top alone tells how many entries are free; top is -1 for an
    // empty class.
    c.capacity = static_cast<int>(c.stack.size());
    c.top = c.capacity - 1;
  }
  // Decoding space for one tile of the largest side. It survives Release, so a rebuild reuses it.
  if (!scratch_) scratch_ = std::make_unique_for_overwrite<WORD[]>(static_cast<size_t>(kMaxTileSide) * kMaxTileSide);
  return created;
}

// Fills classes 0 to 4 in rounds. A round brings each class up to its target and then raises the
// target by its step, so the mix keeps its proportions wherever memory ends. Class 0 starts with
// 12 textures and gets its next one in round 7, when 1.9 * 7 passes 13; class 1 may hold 35 by
// then. It ends when the budget is passed, the reserve is reached, class 4 cannot be created or
// all five classes are at their limits.
void CTexVideoStock::FillWeighted(const Limits& limits, DWORD& created) {
  const int lowCap[2] = {limits.screenWidth == 1024 ? 30 : 22, limits.screenWidth == 1024 ? 100 : 70};
  float target[5];
  std::copy(std::begin(kFillStep), std::end(kFillStep), target);
  int count[5] = {kInitialClass0, 0, 0, 0, 0};
  int classMax[5];
  std::copy(std::begin(kClassMax), std::end(kClassMax), classMax);
  if (limits.budget >= CGraphicD3Df::kLargeTexBudget) classMax[0] = kLargeClass0Max;
  DWORD reserve = limits.reserve;
  HRESULT result = D3D_OK;
  while (true) {
    int skipped = 0;
    for (int c = 0; c < 5; ++c) {
      // The test comes before creation, so the sum may pass the budget by up to one texture.
      if (created > limits.budget) return;
      // Below 20 MB in total the two large classes stop early and leave the rest to the small
      // ones. At 1024 wide they may hold more, as a larger screen shows more tiles.
      if (limits.total < 0x1400000 && c < 2 && count[c] > lowCap[c]) {
        ++skipped;
        continue;
      }
      if (count[c] > classMax[c]) {
        // Only a round in which all five classes were skipped gets past 4, which means nothing is
        // left to fill.
        if (++skipped > 4) return;
        continue;
      }
      while (count[c] < static_cast<int>(target[c])) {
        if (created > limits.budget) break;
        // The reserve is memory to be left free. It ends the fill once class 4 has at least 10
        // textures, which takes two rounds; if it is hit earlier, it is dropped and the fill goes
        // on without it. With 16 MB usable and a 13 MB reserve, the fill stops in round 3, just
        // past 3 MB created.
        if (reserve != 0 && created + reserve > limits.usable) {
          if (count[4] >= 10) return;
          reserve = 0;
        }
        if (!CreateClassTexture(c, created, result)) {
          // Class 4 is the smallest texture, so if even that fails there is no room for others. A
          // failure in a larger class just passes the turn to the next one.
          if (c == 4) return;
          break;
        }
        ++count[c];
      }
      target[c] += kFillStep[c];
    }
  }
}

// Takes back all lent textures, then frees them. A second call finds empty lists and stacks and
// does nothing, so the destructor can follow DestoryWindowDX.
void CTexVideoStock::Release() {
  TRACE_SCOPE("CGraphicD3Df::DestoryWindowDX");
  // All frames must give back their textures before a stack is freed. Lending leaves the pointer
  // in its slot, and returning overwrites the slot at top + 1. With A and B lent and only B
  // returned, the stack would read B, B: B would be released twice and A not at all. The loops are
  // separate because a frame in one list may hold tiles of other classes.
  for (TexMemClass& c : classes_) {
    while (c.head) ReleaseVideoFrame(c.head);
  }
  for (TexMemClass& c : classes_) {
    for (IDirect3DTexture8* texture : c.stack) texture->Release();
    c.stack.clear();
    if (c.staging) c.staging->Release();
    c.staging = nullptr;
    c.top = -1;
    c.capacity = 0;
  }
  device_ = nullptr;
}

int CTexVideoStock::GetCapacity(int sizeClass) const {
  return sizeClass >= 0 && sizeClass < kClassCount ? classes_[sizeClass].capacity : 0;
}

int CTexVideoStock::GetFreeCount(int sizeClass) const {
  return sizeClass >= 0 && sizeClass < kClassCount ? classes_[sizeClass].top + 1 : 0;
}

// Head is the most recently used frame, tail the next to be evicted. The frame must not be in a
// list already.
void CTexVideoStock::LinkAtHead(TexMemClass& list, TexFrame* frame) {
  frame->prev = nullptr;
  frame->next = list.head;
  if (list.head) list.head->prev = frame;
  list.head = frame;
  if (!list.tail) list.tail = frame;
}

// The list must be the one the frame is in, since head and tail are corrected here when the frame
// stood at an end.
void CTexVideoStock::Unlink(TexMemClass& list, TexFrame* frame) {
  if (frame->prev) frame->prev->next = frame->next;
  else list.head = frame->next;
  if (frame->next) frame->next->prev = frame->prev;
  else list.tail = frame->prev;
  frame->next = frame->prev = nullptr;
}

// Returns the frame's textures to the stock and takes it off its list. A frame with listNumber -1
// is in no list and is left alone, so repeated calls do no harm. The pixels in system memory stay,
// and the next Upload brings them back.
void CTexVideoStock::ReleaseVideoFrame(TexFrame* frame) {
  if (!frame || frame->listNumber < 0 || frame->listNumber >= kClassCount) return;
  for (TexTile& tile : frame->tiles) {
    if (tile.sizeClass < 0 || tile.sizeClass >= kClassCount || !tile.videoTexture) continue;
    // The texture goes back to the class of the tile, which may differ from the class whose list
    // holds the frame.
    TexMemClass& c = classes_[tile.sizeClass];
    if (c.top + 1 < c.capacity) {
      c.stack[++c.top] = tile.videoTexture;
      tile.videoTexture = nullptr;
    }
  }
  Unlink(classes_[frame->listNumber], frame);
  frame->listNumber = -1;
  frame->videoCache = nullptr;
}

// Makes sure the class has a free texture, evicting up to two frames from the tail of its list.
// The frame being uploaded must already be linked, because the checks against the tail of its own
// list keep it from evicting itself.
bool CTexVideoStock::MakeRoom(int sizeClass, TexFrame* uploading) {
  TexMemClass& c = classes_[sizeClass];
  if (c.top >= 0) return true;
  TexMemClass& own = classes_[uploading->listNumber];
  // When the uploading frame is the last in its own list nothing is evicted, even if the texture
  // is needed from another class.
  if (!c.tail || own.tail == uploading) return false;
  ReleaseVideoFrame(c.tail);
  // The first evicted frame may have held no texture of this class, for instance if its own upload
  // broke off, so one more is tried.
  if (c.top < 0 && own.tail != uploading && c.tail) ReleaseVideoFrame(c.tail);
  return c.top >= 0;
}

// Decodes a tile into scratch_, recolours it if needed, writes it to the staging texture of its
// class and copies that to video memory. False means that a Direct3D call failed.
bool CTexVideoStock::UploadTile(CTextureD3Df* texture, TexTile& tile, int lockWidth, int lockHeight, int scheme) {
  const BYTE flags = static_cast<BYTE>(texture->GetFlags());
  if (!DecodeTilePixels(flags, tile, scratch_.get())) {
    SetImageReadKey(texture->GetKey());
    FatalError(nullptr, kFatalImageRead);
  }
  const DWORD recolour = texture->GetRecolour();
  const WORD* table = GetColorTable();
  // Recolouring applies to run-length tiles without block coding, for textures whose upper
  // recolour word is set. Scheme 0 leaves the colours as they are; scheme 1 uses the first row of
  // the table.
  const bool recolourTile = (flags & TEXF_RLE) && !(flags & TEXF_BLOCK) && (recolour >> 16) != 0 && scheme > 0 &&
                            table != nullptr;
  if (recolourTile) {
    const WORD* row = table + static_cast<size_t>(scheme - 1) * kColorPaletteSize;
    const size_t pixels = static_cast<size_t>(tile.width) * tile.height;
    // The 12 colour bits are the index into the row, and the top 4 bits, the alpha, are kept. A
    // pixel 0xF123 whose entry 0x123 holds 0x0A5C becomes 0xFA5C.
    for (size_t i = 0; i < pixels; ++i) scratch_[i] = static_cast<WORD>((scratch_[i] & 0xF000) | (row[scratch_[i] & 0x0FFF] & 0x0FFF));
  }

  TexMemClass& c = classes_[tile.sizeClass];
  // Locking marks just this rectangle as changed, and UpdateTexture copies the changed part. A
  // small tile thus costs a small copy, while texels outside the rectangle keep what an earlier
  // tile left there.
  RECT lock = {0, 0, lockWidth, lockHeight};
  D3DLOCKED_RECT locked;
  if (FAILED(c.staging->LockRect(0, &locked, &lock, 0))) return false;
  const int copyWidth = std::min<int>(tile.width, lockWidth);
  const int copyHeight = std::min<int>(tile.height, lockHeight);
  for (int y = 0; y < lockHeight; ++y) {
    // Rows are stepped by the pitch, which the driver may make larger than the row of pixels.
    auto* out = reinterpret_cast<WORD*>(static_cast<BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch);
    int x = 0;
    if (y < copyHeight) {
      std::memcpy(out, scratch_.get() + static_cast<size_t>(y) * tile.width, static_cast<size_t>(copyWidth) * 2);
      x = copyWidth;
    }
    // The staging texture still holds the previous tile of the class, so what the new one does not
    // cover is set to 0, which is fully transparent.
    std::fill(out + x, out + lockWidth, WORD{0});
  }
  // The lock has to end before the device may read the staging texture.
  c.staging->UnlockRect(0);
  return SUCCEEDED(device_->UpdateTexture(c.staging, tile.videoTexture));
}

// Makes the current frame of a texture resident and marks it as most recently used. True means the
// frame is in a list, which alone does not prove that its tiles have textures: an upload that
// broke off leaves the frame listed. Callers therefore test videoTexture as well.
bool CTexVideoStock::Upload(CTextureD3Df* texture, int scheme) {
  TRACE_SCOPE("CGraphicD3Df::LoadTexToViedoMemory");
  CProfileScope profile(kProfileUpload);
  if (!device_ || !texture || (texture->GetFlags() & TEXF_NOUPLOAD)) return false;
  if (!texture->GetCurFramePtr()) return false;
  const DWORD recolour = texture->GetRecolour();
  // The low word of the recolour value is the scheme already applied. The colours are written into
  // the uploaded pixels, so a new scheme invalidates the frames in video memory, and they are
  // uploaded again as they are needed.
  if ((recolour >> 16) != 0 && static_cast<int>(recolour & 0xFFFF) != scheme) {
    texture->ReleaseVideoFrames();
    texture->SetRecolourApplied(static_cast<WORD>(scheme));
  }
  TexFrame* frame = texture->GetCurFramePtr();
  if (frame->listNumber >= 0) {
    TexMemClass& list = classes_[frame->listNumber];
    if (list.head != frame) {
      Unlink(list, frame);
      LinkAtHead(list, frame);
    }
    return true;
  }
  if (frame->tiles.empty()) return false;
  // The first tile decides which list the frame joins, even if its other tiles use other classes.
  const int listClass = frame->tiles[0].sizeClass;
  if (listClass < 0 || listClass >= kStockedClasses) return false;
  // Linking comes before the tile loop because MakeRoom reads listNumber and relies on this frame
  // standing at the head, away from the tail it evicts from.
  frame->listNumber = listClass;
  frame->videoCache = this;
  LinkAtHead(classes_[listClass], frame);

  for (int row = 0; row < frame->tilesDown; ++row) {
    for (int column = 0; column < frame->tilesAcross; ++column) {
      TexTile& tile = frame->tiles[static_cast<size_t>(row) * frame->tilesAcross + column];
      if (tile.sizeClass < 0 || tile.sizeClass >= kStockedClasses) continue;
      if (!tile.videoTexture) {
        if (!MakeRoom(tile.sizeClass, frame)) return false;
        TexMemClass& c = classes_[tile.sizeClass];
        // The pointer stays in its slot; lowering top is what marks it as taken.
        tile.videoTexture = c.stack[c.top--];
      }
      const int classWidth = kClassSize[tile.sizeClass][0];
      const int classHeight = kClassSize[tile.sizeClass][1];
      // Size of this tile within the padded frame: what is left from its column and row on, cut to
      // the tile side and the texture.
      int lockWidth = std::min({frame->paddedWidth - column * kMaxTileSide, kMaxTileSide, classWidth});
      int lockHeight = std::min({frame->paddedHeight - row * kMaxTileSide, kMaxTileSide, classHeight});
      // One more column and row are locked where the texture has room, and UploadTile fills them
      // with zero. A tile 40 wide in a 64 wide texture locks 41. Filtering at the edge then blends
      // with transparent texels instead of remains of another tile.
      if (lockWidth < kMaxTileSide && lockWidth < classWidth) ++lockWidth;
      if (lockHeight < kMaxTileSide && lockHeight < classHeight) ++lockHeight;
      if (lockWidth < 1 || lockHeight < 1) continue;
      if (!UploadTile(texture, tile, lockWidth, lockHeight, scheme)) return false;
    }
  }
  return true;
}

// ---- The layer ---------------------------------------------------------------------------

CGraphicD3Df::CGraphicD3Df() { TRACE_SCOPE("CGraphicD3Df::CGraphicD3Df"); }

// Runs before the base class destructor, so the textures created here go first. Release drops the
// frames' links to this stock, too.
CGraphicD3Df::~CGraphicD3Df() {
  TRACE_SCOPE("CGraphicD3Df::~CGraphicD3Df");
  m_stock.Release();
  ReleaseResource(m_pTempMemTex);
  ReleaseResource(m_pTempVidTex);
  ReleaseEffectTargets();
}

int CGraphicD3Df::CreateWindowDX(HWND window, int left, int top, int width, int height, int depthClass,
                                 bool fullScreen, int gridLevel) {
  TRACE_SCOPE("CGraphicD3Df::CreateWindowDX");
  const int result = CGraphicD3D::CreateWindowDX(window, left, top, width, height, depthClass, fullScreen, gridLevel);
  // The capabilities are read after the base class reports success with 1 and a device exists. If
  // the query fails, both flags keep their former values.
  if (result != 1 || !GetDevice()) return result;
  D3DCAPS8 caps = {};
  if (SUCCEEDED(GetDevice()->GetDeviceCaps(&caps))) {
    m_bModulate2X = (caps.TextureOpCaps & D3DTEXOPCAPS_MODULATE2X) ? 1 : 0;
    m_bBlendStages = caps.MaxTextureBlendStages > 2 ? 1 : 0;
  }
  return result;
}

void CGraphicD3Df::ReleaseEffectTargets() {
  for (IDirect3DTexture8*& target : m_pEffectTargets) ReleaseResource(target);
}

// Targets 0 to 3 take one noise octave each, from coarse to fine, and target 4 takes their sum. A
// target that could not be created stays null, and the noise code tests for that. The pointers are
// overwritten without a release, so ReleaseEffectTargets has to come first on a rebuild.
void CGraphicD3Df::CreateEffectTargets() {
  if (!SupportCloud()) return;
  static constexpr UINT kSizes[5] = {32, 64, 128, 256, 256};
  for (int i = 0; i < 5; ++i) {
    if (FAILED(GetDevice()->CreateTexture(kSizes[i], kSizes[i], 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                          D3DPOOL_DEFAULT, &m_pEffectTargets[i]))) {
      m_pEffectTargets[i] = nullptr;
    }
  }
}

// Everything created on the device here must be gone before the base class closes it, hence the
// base call at the end.
void CGraphicD3Df::DestoryWindowDX() {
  TRACE_SCOPE("CGraphicD3Df::DestoryWindowDX");
  m_stock.Release();
  ReleaseResource(m_pTempMemTex);
  ReleaseResource(m_pTempVidTex);
  ReleaseEffectTargets();
  CGraphicD3D::DestoryWindowDX();
}

int CGraphicD3Df::InitDXStates() {
  TRACE_SCOPE("CGraphicD3Df::InitDXStates");
  CreateEffectTargets();
  return CGraphicD3D::InitDXStates();
}

namespace {

// The description must be in lower case already. The words match anywhere in it, numbers included.
bool AdapterDescriptionContains(const std::string& lower, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (lower.find(w) != std::string::npos) return true;
  }
  return false;
}

// Low texture memory: the smooth setting goes down, and at 1024 wide the player is offered
// 800 x 600 now and then.
void AdviseLowTextureMemory(int screenWidth) {
  if (g_pGameData) g_pGameData->GetConfig().m_nFrameControl = 0;
  SetConfigString(ConfigKey::Smooth, "2");
  if (screenWidth != 1024) return;
  const int trans = static_cast<int>(GetConfigInt(ConfigKey::Trans, 0)) + 1;
  SetConfigInt(ConfigKey::Trans, trans);
  const bool shadowMarked = g_pGameData && g_pGameData->GetConfig().m_nShadow2D != 0;
  // The question comes up while the shadow setting is not yet marked, and then at every twentieth
  // count: a stored 19 becomes 20 and asks. Marking the setting below is what keeps the starts in
  // between quiet.
  if (trans % 20 != 0 && shadowMarked) return;
  SetConfigString(ConfigKey::Shadow2D, "Yes");
  if (g_pGameData) g_pGameData->GetConfig().m_nShadow2D = 1;
  if (MessageBoxA(nullptr, "游戏程序检测到你的机器分辨率设置为800*600会运行的更加流畅\n你准备这样设置吗?", "建议设置",
                  MB_OKCANCEL) == IDOK) {
    // The screen mode is read at the next start, so accepting saves it and ends the program.
    SetConfigString(ConfigKey::ScreenMode, "800");
    std::exit(1);
  }
}

}  // namespace

// Measures texture memory, chooses budget and reserve, and rebuilds the stock. It can be called
// again on a live device, as the old textures are released first; that also has to precede the
// measurement, or their memory would count as used. Returns 0 without a device, 1 when done.
int CGraphicD3Df::InitTexMemoryCache(int) {
  TRACE_SCOPE("CGraphicD3Df::InitTexMemoryCache");
  IDirect3DDevice8* device = GetDevice();
  if (!device) return 0;
  m_stock.Release();
  ReleaseResource(m_pTempMemTex);
  ReleaseResource(m_pTempVidTex);

  CTexVideoStock::Limits limits;
  limits.screenWidth = GetScreenWidth();
  limits.total = device->GetAvailableTextureMem();
  // More than 48 MB raises the budget. It is a global and is not lowered again here, so a later
  // call that measures less still uses the large one.
  if (limits.total > 0x3000000) g_dwTexBudget = kLargeTexBudget;
  limits.budget = g_dwTexBudget;
  limits.usable = std::min(limits.budget, limits.total);
  limits.reserve = 0x20000;

  IDirect3D8* d3d = nullptr;
  D3DADAPTER_IDENTIFIER8 identifier = {};
  if (SUCCEEDED(device->GetDirect3D(&d3d)) && d3d) {
    const bool known = SUCCEEDED(d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, D3DENUM_NO_WHQL_LEVEL, &identifier));
    d3d->Release();
    if (known) {
      identifier.Description[MAX_DEVICE_IDENTIFIER_STRING - 1] = 0;
      std::string lower = identifier.Description;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // These adapters get a far larger reserve, 13 MB, which ends the fill early. The second
      // group gets 6 MB, and only with more than 12 MB usable, so that enough is left for the
      // stock.
      if (AdapterDescriptionContains(lower, {"intel", "810", "815", "830", "845"})) {
        limits.reserve = 0xD00000;
      } else if (AdapterDescriptionContains(lower, {"via"}) && limits.usable > 0xC00000) {
        limits.reserve = 0x600000;
      }
      if (limits.total < 0x2400000) AdviseLowTextureMemory(limits.screenWidth);
    }
  }
  // The mode is saved before the error is raised, so the next start comes up in the smaller one.
  if (limits.screenWidth == 1024 && limits.usable < 0x400000) {
    SetConfigString(ConfigKey::Smooth, "2");
    SetConfigString(ConfigKey::ScreenMode, "800");
    FatalError("您的空闲显存小于4兆，无法启动1024×768屏幕模式！\n下一次启动程序将使用800×600分辨率进入游戏。", 0);
  }
  if (limits.usable <= 0xFFFFF) {
    FatalError("您的空闲显存小于1兆，无法启动本游戏。\n请确认正确安装了显卡驱动程序以及至少DX8.1及其以上的版本", 0);
  }

  m_dwUsableMem = limits.usable;
  DWORD created = m_stock.Build(device, limits);
  if (FAILED(device->CreateTexture(128, 128, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &m_pTempMemTex))) {
    FatalError("不能创建TempMemTex纹理，请确定您安装了正确的驱动程序。", 0);
  }
  if (FAILED(device->CreateTexture(128, 128, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &m_pTempVidTex))) {
    FatalError("不能创建TempVidTex纹理，请确定您安装了正确的驱动程序。", 0);
  }
  // 128 * 128 * 2 bytes for the video memory texture; its partner in system memory is not counted.
  created += 0x8000;
  m_dwCreatedMem = created;
  m_nTexMemTotal = static_cast<int>(limits.total);
  m_nTexMemFree = static_cast<int>(limits.usable);
  g_TexMemoryStats.total = limits.total;
  g_TexMemoryStats.created = created;
  return 1;
}

// Writes the tiles counted this frame against the capacity for each stocked class, such as
// "007/096 ". With numbers below 1000 the buffer needs 8 bytes per class, because the terminator
// takes the place of the last space.
void CGraphicD3Df::GetTexClassUsage(char* text) {
  if (!text) return;
  std::string usage;
  char part[32];
  for (int c = 0; c < CTexVideoStock::kStockedClasses; ++c) {
    std::snprintf(part, sizeof part, "%03d/%03d ", g_TexFrameStats.counts[c], m_stock.GetCapacity(c));
    usage += part;
  }
  usage.pop_back();
  std::memcpy(text, usage.c_str(), usage.size() + 1);
}

bool CGraphicD3Df::LoadTexToViedoMemory(ITexture* texture) {
  // A texture of another implementation casts to null and counts as not loaded.
  auto* own = dynamic_cast<CTextureD3Df*>(texture);
  return own && m_stock.Upload(own, m_nColorScheme);
}

ITexture* CGraphicD3Df::NewTexture() {
  TRACE_SCOPE("CGraphicD3Df::NewTexture");
  auto* texture = new (std::nothrow) CTextureD3Df;
  if (!texture) FatalError(nullptr, kFatalOutOfMemory);
  return texture;
}

void CGraphicD3Df::DeleteTexture(ITexture** texture) {
  TRACE_SCOPE("CGraphicD3Df::DeleteTexture");
  if (!texture || !*texture) return;
  delete *texture;
  *texture = nullptr;
}

// Replaces the pixels of a full-size single tile with a section of a larger image. width and
// height describe that image, x and y the section's corner, which lands at the tile's top left.
// Textures of another size or with packed data are left untouched.
void CGraphicD3Df::UpdateTextureSimple(ITexture* texture, int width, int height, const WORD* pixels, int x, int y,
                                       int sourceWidth, int sourceHeight) {
  TRACE_SCOPE("CGraphicD3Df::UpdateTextureSimple");
  auto* own = dynamic_cast<CTextureD3Df*>(texture);
  if (!own || !pixels || own->GetWidth() != kMaxTileSide || own->GetHeight() != kMaxTileSide) return;
  TexFrame* frame = own->GetCurFramePtr();
  if (!frame || frame->tiles.empty()) return;
  TexTile& tile = frame->tiles[0];
  constexpr DWORD kTileBytes = kMaxTileSide * kMaxTileSide * 2;
  if (!tile.data || tile.dataSize < kTileBytes || tile.width != kMaxTileSide || (own->GetFlags() & (TEXF_RLE | TEXF_BLOCK))) {
    return;
  }
  std::memset(tile.data, 0, kTileBytes);
  // The section is clipped to the image and to the tile. A negative x leaves a gap on the left:
  // with x = -4 the image's column 0 lands in the tile's column 4, and columns 0 to 3 stay
  // cleared.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min({x + sourceWidth, width, x + kMaxTileSide});
  const int y1 = std::min({y + sourceHeight, height, y + kMaxTileSide});
  auto* out = reinterpret_cast<WORD*>(tile.data);
  for (int sy = y0; sy < y1; ++sy) {
    for (int sx = x0; sx < x1; ++sx) {
      out[(sy - y) * kMaxTileSide + (sx - x)] = pixels[static_cast<size_t>(sy) * width + sx];
    }
  }
  // Upload skips a frame that is already resident, so without this the old picture would stay on
  // screen.
  m_stock.ReleaseVideoFrame(frame);
}

// -1 steps through schemes 1 to 7 and back to 1; other values are taken unchecked. Nothing is
// recoloured here: Upload notices the difference when a texture is next used.
void CGraphicD3Df::SetColorScheme(int scheme) {
  if (scheme == -1) m_nColorScheme = m_nColorScheme >= 7 ? 1 : m_nColorScheme + 1;
  else m_nColorScheme = scheme;
}

bool CGraphicD3Df::SupportSeaTide() {
  TRACE_SCOPE("CGraphicD3Df::SupportSeaTide");
  D3DCAPS8 caps = {};
  if (!GetDevice() || FAILED(GetDevice()->GetDeviceCaps(&caps))) return false;
  constexpr DWORD kLinear = D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFLINEAR;
  // The tide needs two blend stages, linear filtering and additive blending weighted by source
  // alpha.
  return caps.MaxTextureBlendStages >= 2 && (caps.TextureFilterCaps & kLinear) == kLinear &&
         (caps.SrcBlendCaps & D3DPBLENDCAPS_SRCALPHA) && (caps.DestBlendCaps & D3DPBLENDCAPS_ONE);
}

bool CGraphicD3Df::SupportCloud() {
  TRACE_SCOPE("CGraphicD3Df::SupportCloud");
  IDirect3DDevice8* device = GetDevice();
  D3DCAPS8 caps = {};
  if (!device || FAILED(device->GetDeviceCaps(&caps))) return false;
  constexpr DWORD kLinear = D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFLINEAR;
  constexpr DWORD kBlends =
      D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR | D3DPBLENDCAPS_INVSRCCOLOR | D3DPBLENDCAPS_SRCALPHA;
  // The whole mask is compared, since a nonzero result would already pass with a single one of the
  // blend modes.
  if ((caps.TextureFilterCaps & kLinear) != kLinear || (caps.SrcBlendCaps & kBlends) != kBlends ||
      (caps.DestBlendCaps & kBlends) != kBlends) {
    return false;
  }
  IDirect3D8* d3d = nullptr;
  D3DDISPLAYMODE mode = {};
  if (FAILED(device->GetDirect3D(&d3d)) || !d3d) return false;
  // Asks whether a texture in this format can be a render target in the current display mode,
  // which the capability bits do not tell.
  bool ok = SUCCEEDED(device->GetDisplayMode(&mode)) &&
            SUCCEEDED(d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, D3DUSAGE_RENDERTARGET,
                                             D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8));
  d3d->Release();
  return ok;
}

// Copies the vertices into the next buffer of the ring and draws them. Moving on with each call
// gives the device time to finish reading a buffer before it is locked again. Lists longer than
// one buffer are not drawn at all. The caller sets texture, blending and vertex format beforehand.
void CGraphicD3Df::DrawRingVertices(D3DPRIMITIVETYPE type, const TLVertex* vertices, int count, int primitives) {
  if (m_nVertexBufferCount < 1 || count <= 0 || count > m_nVerticesPerBuffer) return;
  m_nVertexBufferIndex = (m_nVertexBufferIndex + 1) % m_nVertexBufferCount;
  IDirect3DVertexBuffer8* buffer = m_pVertexBuffers[m_nVertexBufferIndex];
  if (!buffer) return;
  BYTE* data = nullptr;
  if (FAILED(buffer->Lock(0, count * sizeof(TLVertex), &data, 0)) || !data) return;
  std::memcpy(data, vertices, count * sizeof(TLVertex));
  buffer->Unlock();
  GetDevice()->SetStreamSource(0, buffer, sizeof(TLVertex));
  GetDevice()->DrawPrimitive(type, 0, primitives);
}

void CGraphicD3Df::DrawTextureQuad(int x, int y, int width, int height, IDirect3DTexture8* texture) {
  if (!GetDevice()) return;
  const float l = static_cast<float>(x), t = static_cast<float>(y);
  const float r = static_cast<float>(x + width), b = static_cast<float>(y + height);
  // Strip order: bottom left, top left, bottom right, top right. The other quads here use it as
  // well.
  const TLVertex quad[4] = {{l, b, 0.5f, 1.0f, 0xFFFFFFFF, 0.0f, 1.0f},
                            {l, t, 0.5f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
                            {r, b, 0.5f, 1.0f, 0xFFFFFFFF, 1.0f, 1.0f},
                            {r, t, 0.5f, 1.0f, 0xFFFFFFFF, 1.0f, 0.0f}};
  GetDevice()->SetTexture(0, texture);
  DrawRingVertices(D3DPT_TRIANGLESTRIP, quad, 4, 2);
}

void CGraphicD3Df::DrawTexturePair(ITexture*, ITexture*) {}

// Fills the part of a square from the given angle clockwise round to the top, so the filled area
// shrinks as the angle grows from 0, at the top centre, to a full turn. It is a fan from the
// centre: one point where the angle meets the edge, the corners still ahead, and the top centre.
void CGraphicD3Df::DrawSector(int x, int y, int halfSize, float angle, DWORD colour) {
  if (!GetDevice() || angle >= 6.28318f) return;
  const float cx = static_cast<float>(x), cy = static_cast<float>(y), r = static_cast<float>(halfSize);
  struct Point {
    float x, y;
  };
  const Point topRight{cx + r, cy - r}, bottomRight{cx + r, cy + r}, bottomLeft{cx - r, cy + r},
      topLeft{cx - r, cy - r}, topCentre{cx, cy - r};
  std::vector<Point> fan = {{cx, cy}};
  const float t = std::tan(angle);
  // The limits are 45, 135, 225 and 315 degrees, where the edge being cut changes. On the right
  // edge at 90 degrees, r / t is practically 0 and the point lies at centre height. At angle 0 the
  // fan has 7 points and 5 triangles; in the last range it has 3 points and 1 triangle.
  if (angle < 0.7853975f) {
    fan.insert(fan.end(), {{cx + r * t, cy - r}, topRight, bottomRight, bottomLeft, topLeft});
  } else if (angle < 2.3561926f) {
    fan.insert(fan.end(), {{cx + r, cy - r / t}, bottomRight, bottomLeft, topLeft});
  } else if (angle < 3.9269876f) {
    fan.insert(fan.end(), {{cx - r * t, cy + r}, bottomLeft, topLeft});
  } else if (angle < 5.4977827f) {
    fan.insert(fan.end(), {{cx - r, cy + r / t}, topLeft});
  } else {
    fan.push_back({cx + r * t, cy - r});
  }
  fan.push_back(topCentre);
  std::vector<TLVertex> vertices;
  for (const Point& p : fan) vertices.push_back({p.x, p.y, 0.5f, 1.0f, colour, 0.0f, 0.0f});
  DWORD shader = 0;
  GetDevice()->GetVertexShader(&shader);
  GetDevice()->SetVertexShader(D3DFVF_TLVERTEX);
  // Without a texture the fan shows its plain vertex colour.
  GetDevice()->SetTexture(0, nullptr);
  DrawRingVertices(D3DPT_TRIANGLEFAN, vertices.data(), static_cast<int>(vertices.size()),
               static_cast<int>(vertices.size()) - 2);
  if (shader != D3DFVF_TLVERTEX) GetDevice()->SetVertexShader(shader);
}

// ---- Effects -----------------------------------------------------------------------------

void CGraphicD3Df::DrawSeaTideTexture(float x, float y, ITexture* texture, int grey, int size, int direction,
                                      DWORD modulation) {
  TRACE_SCOPE("CGraphicD3Df::DrawSeaTideTexture");
  auto* own = dynamic_cast<CTextureD3Df*>(texture);
  if (!own || !GetDevice()) return;
  // The animation has to step first, because the frame fetched next supplies the offsets and the
  // texture.
  own->StepFrameAt(GetFrameCounter(), GetAnimDivisor());
  TexFrame* frame = own->GetCurFramePtr();
  if (!frame || frame->tiles.empty()) return;
  x += frame->offsetX;
  y += frame->offsetY;
  if (!LoadTexToViedoMemory(own) || !frame->tiles[0].videoTexture) return;

  const DWORD level = static_cast<DWORD>(std::clamp(grey, 0, 255));
  // Spreads the grey level over the three colour bytes: 128 gives 0xFF808080.
  DWORD colour = 0xFF000000 | level * 0x010101;
  if (modulation != 0xFFFFFFFF) colour = ModulateColor(colour, modulation);

  // The quad is size long and half as wide. s and t are its corner (h, h/2) turned by 45 degrees:
  // 0.35355 is 0.5 * 0.7071 and 1.06065 is 1.5 * 0.7071. For size 64 this gives h = 32, s = 11.3
  // and t = 33.9.
  const float h = size / 2.0f, s = 0.35355f * h, t = 1.06065f * h;
  // Offsets that involve h/2, s or t are cut to whole pixels and moved a quarter pixel inwards.
  auto in = [](float centre, float offset) {
    // With centre 100 and offset 11.3 the result is 110.75; with -11.3 it is 88.25.
    const float cut = std::trunc(centre + offset);
    return cut < centre ? cut + 0.25f : cut > centre ? cut - 0.25f : cut;
  };
  auto whole = [](float centre, float offset) { return centre + offset; };
  struct Corner {
    float dx, dy;
    bool cutX, cutY;
  };
  const float hh = h / 2;
  // One row per direction in steps of 45 degrees, with corners in the order of kUv below. Rows 0,
  // 2, 4 and 6 lie along the axes and cut just the short side; the others cut both coordinates.
  const Corner table[8][4] = {
      {{h, -hh, false, true}, {h, hh, false, true}, {-h, -hh, false, true}, {-h, hh, false, true}},
      {{t, s, true, true}, {s, t, true, true}, {-s, -t, true, true}, {-t, -s, true, true}},
      {{hh, h, true, false}, {-hh, h, true, false}, {hh, -h, true, false}, {-hh, -h, true, false}},
      {{-s, t, true, true}, {-t, s, true, true}, {t, -s, true, true}, {s, -t, true, true}},
      {{-h, hh, false, true}, {-h, -hh, false, true}, {h, hh, false, true}, {h, -hh, false, true}},
      {{-t, -s, true, true}, {-s, -t, true, true}, {s, t, true, true}, {t, s, true, true}},
      {{-hh, -h, true, false}, {hh, -h, true, false}, {-hh, h, true, false}, {hh, h, true, false}},
      {{s, -t, true, true}, {t, -s, true, true}, {-t, s, true, true}, {-s, t, true, true}},
  };
  // The upper half of the texture is drawn, which matches the two to one shape of the quad.
  static constexpr float kUv[4][2] = {{0.0f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 0.0f}};
  const Corner* corners = table[direction & 7];
  TLVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    const Corner& c = corners[i];
    quad[i] = {c.cutX ? in(x, c.dx) : whole(x, c.dx), c.cutY ? in(y, c.dy) : whole(y, c.dy), 0.5f, 1.0f, colour,
               kUv[i][0], kUv[i][1]};
  }
  SetDrawMode(20);
  SetDrawMode(3);
  GetDevice()->SetTexture(0, frame->tiles[0].videoTexture);
  DrawRingVertices(D3DPT_TRIANGLESTRIP, quad, 4, 2);
  SetDrawMode(21);
  SetDrawMode(0);
}

void CGraphicD3Df::DrawEffectQuad(IDirect3DTexture8* texture, float x0, float y0, float x1, float y1, float u0,
                                  float v0, float u1, float v1, DWORD colour) {
  const TLVertex quad[4] = {{x0, y1, 0.5f, 1.0f, colour, u0, v1},
                            {x0, y0, 0.5f, 1.0f, colour, u0, v0},
                            {x1, y1, 0.5f, 1.0f, colour, u1, v1},
                            {x1, y0, 0.5f, 1.0f, colour, u1, v0}};
  GetDevice()->SetTexture(0, texture);
  DrawRingVertices(D3DPT_TRIANGLESTRIP, quad, 4, 2);
}

namespace {

void SetBlend(IDirect3DDevice8* device, D3DBLEND source, D3DBLEND dest) {
  device->SetRenderState(D3DRS_SRCBLEND, source);
  device->SetRenderState(D3DRS_DESTBLEND, dest);
}

DWORD Grey(int level) { return 0xFF000000 | static_cast<DWORD>(std::clamp(level, 0, 255)) * 0x010101; }

// Renders into `target` with a viewport of its size.
bool TargetSurface(IDirect3DDevice8* device, IDirect3DTexture8* target, IDirect3DSurface8*& surface, float& side) {
  D3DSURFACE_DESC desc = {};
  // GetSurfaceLevel adds a reference that the caller releases after a true result. On false the
  // render target has not been changed.
  if (!target || FAILED(target->GetSurfaceLevel(0, &surface)) || !surface) return false;
  surface->GetDesc(&desc);
  device->SetRenderTarget(surface, nullptr);
  D3DVIEWPORT8 viewport = {0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
  device->SetViewport(&viewport);
  side = static_cast<float>(desc.Width);
  return true;
}

}  // namespace

// Renders the four octaves, sums them into target 4 and, for clouds, turns the sum into patches.
// The periods are milliseconds per animation frame and must not be 0. Render target and viewport
// are restored; the blend mode is not, so the caller sets its own afterwards.
void CGraphicD3Df::ComposeNoise(ITexture* const noise[4], const DWORD periods[4], bool cloud, int density) {
  IDirect3DDevice8* device = GetDevice();
  IDirect3DSurface8* savedTarget = nullptr;
  D3DVIEWPORT8 savedViewport = {};
  device->GetRenderTarget(&savedTarget);
  device->GetViewport(&savedViewport);

  auto renderInto = [&](IDirect3DTexture8* target, auto&& body) {
    IDirect3DSurface8* surface = nullptr;
    float side = 0;
    if (!TargetSurface(device, target, surface, side)) return;
    body(side);
    surface->Release();
  };
  auto clear = [&](DWORD colour) { device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 0.0f, 0); };

  for (int k = 0; k < 4; ++k) {
    auto* octave = dynamic_cast<CTextureD3Df*>(noise[k]);
    if (!octave) continue;
    const DWORD now = GetTickCount();
    // Each octave fades through four frames in a loop. With a period of 1000 at tick 5250, frame
    // is 1 and fade is 63, so frame 1 is drawn with grey 192 and frame 2 with 63. The two greys
    // add up to 255, which keeps the brightness level.
    const int frame = static_cast<int>((now % (4 * periods[k])) / periods[k]);
    const int fade = static_cast<int>((now % periods[k]) * 255 / periods[k]);
    renderInto(m_pEffectTargets[k], [&](float side) {
      const int frames[2] = {frame, (frame + 1) % 4};
      const int greys[2] = {255 - fade, fade};
      for (int pass = 0; pass < 2; ++pass) {
        octave->SetFrame(0, frames[pass]);
        if (!LoadTexToViedoMemory(octave)) continue;
        TexFrame* f = octave->GetCurFramePtr();
        if (!f || f->tiles.empty() || !f->tiles[0].videoTexture) continue;
        // The first pass replaces the target's contents, so no clear is needed, and the second
        // adds to it.
        SetBlend(device, D3DBLEND_ONE, pass == 0 ? D3DBLEND_ZERO : D3DBLEND_ONE);
        DrawEffectQuad(f->tiles[0].videoTexture, 0, 0, side, side, 0, 0, 1, 1, Grey(greys[pass]));
      }
    });
  }
  // Each finer octave weighs about half as much as the one before. The sum is 236, so adding them
  // cannot saturate.
  static constexpr int kOctaveGrey[4] = {127, 63, 31, 15};
  renderInto(m_pEffectTargets[4], [&](float side) {
    clear(0xFF000000);
    SetBlend(device, D3DBLEND_ONE, D3DBLEND_ONE);
    for (int k = 0; k < 4; ++k) DrawEffectQuad(m_pEffectTargets[k], 0, 0, side, side, 0, 0, 1, 1, Grey(kOctaveGrey[k]));
  });
  if (cloud) {
    struct Step {
      int into, from;
      DWORD clearColour;
      D3DBLEND source, dest;
    };
    // A texture cannot be read while it is the render target, so the steps alternate between
    // targets 3 and 4; octave 3 is already in the sum. Step one adds 255 - density, saturating,
    // step two inverts, and the last two double. With density 100 a noise value of 60 becomes 215,
    // 40, 80 and 160, while values from 100 up end at 0 and leave open sky.
    const Step steps[4] = {{3, 4, Grey(255 - density), D3DBLEND_ONE, D3DBLEND_ONE},
                           {4, 3, 0xFFFFFFFF, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
                           {3, 4, 0xFFFFFFFF, D3DBLEND_ONE, D3DBLEND_SRCCOLOR},
                           {4, 3, 0xFFFFFFFF, D3DBLEND_ONE, D3DBLEND_SRCCOLOR}};
    for (const Step& s : steps) {
      renderInto(m_pEffectTargets[s.into], [&](float side) {
        clear(s.clearColour);
        SetBlend(device, s.source, s.dest);
        DrawEffectQuad(m_pEffectTargets[s.from], 0, 0, side, side, 0, 0, 1, 1, 0xFFFFFFFF);
      });
    }
  }
  // The target goes back before the viewport, because a viewport has to fit inside the bound
  // target. GetRenderTarget added a reference, which is released here.
  if (savedTarget) {
    device->SetRenderTarget(savedTarget, nullptr);
    savedTarget->Release();
  }
  device->SetViewport(&savedViewport);
}

// Composing is costly and the noise changes slowly, so clouds are renewed on every 7th call and
// storms on every 4th, starting with the first. Between those calls target 4 keeps its picture,
// and a changed density shows at the next renewal.
void CGraphicD3Df::GenerateNoiseEffect(ITexture* const noise[4], const DWORD periods[4], bool cloud, int density) {
  static int s_cloudCalls = 0;
  static int s_stormCalls = 0;
  int& calls = cloud ? s_cloudCalls : s_stormCalls;
  const int every = cloud ? 7 : 4;
  if (calls == 0) ComposeNoise(noise, periods, cloud, density);
  calls = (calls + 1) % every;
}

void CGraphicD3Df::GenerateCloudTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset, int vOffset,
                                        int screenX, int screenY, int density) {
  TRACE_SCOPE("CGraphicD3Df::GenerateCloudTexture");
  static constexpr DWORD kPeriods[4] = {32000, 32000, 64000, 64000};
  DrawNoiseLayer(noise, kPeriods, true, density, colour, time, uOffset, vOffset, screenX, screenY, 1);
}

void CGraphicD3Df::GenerateSandStormTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset,
                                            int vOffset, int screenX, int screenY) {
  TRACE_SCOPE("CGraphicD3Df::GenerateSandStormTexture");
  // One second per frame for a fast storm, against 32 and 64 seconds for clouds. The layer is
  // drawn twice to make it denser.
  static constexpr DWORD kPeriods[4] = {1000, 1000, 1000, 1000};
  DrawNoiseLayer(noise, kPeriods, false, 0, colour, time, uOffset, vOffset, screenX, screenY, 2);
}

void CGraphicD3Df::DrawNoiseLayer(ITexture* const noise[4], const DWORD periods[4], bool cloud, int density,
                                  DWORD colour, int time, int uOffset, int vOffset, int screenX, int screenY,
                                  int passes) {
  IDirect3DDevice8* device = GetDevice();
  // Leaves without drawing if the device is lost or target 4 does not exist, as on hardware that
  // SupportCloud rejects.
  if (!device || device->TestCooperativeLevel() != D3D_OK || !m_pEffectTargets[4] || !m_pVertexBuffers[0]) return;
  if (!noise || !noise[0] || !noise[1] || !noise[2] || !noise[3]) return;
  SetDrawMode(20);
  // The texture coordinates run past 1, so the picture has to repeat. Clamping is set again at the
  // end for the code that draws after this.
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
  GenerateNoiseEffect(noise, periods, cloud, density);
  // Comes after GenerateNoiseEffect, which changes the blend mode. This one adds the layer to the
  // scene scaled by what is left to white, so it brightens without overflowing.
  SetBlend(device, D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR);
  // A time step of 2048 moves the picture by one full repeat. The offset wraps every 32 units of
  // uOffset and every 64 of vOffset: uOffset 10 gives 40 / 128 = 0.3125, and 32 gives 0 again.
  const float tu = time / 2048.0f + static_cast<float>((4 * uOffset) % 128) / 128.0f;
  const float tv = time / 2048.0f + static_cast<float>((2 * vOffset) % 128) / 128.0f;
  const float x0 = static_cast<float>(screenX), y0 = static_cast<float>(screenY);
  for (int i = 0; i < passes; ++i) {
    DrawEffectQuad(m_pEffectTargets[4], x0, y0, x0 + 2048, y0 + 2040, tu, tv, tu + 1, tv + 1, colour);
  }
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  SetDrawMode(21);
  SetDrawMode(0);
}

// ---- Drawing of the most-derived layer -----------------------------------------------------

void CGraphicD3Df::DrawPixel(DWORD, POINT) { LogFatalError("e48"); }
// The bodies here draw nothing. Each logs a code of its own, so the log tells which drawing call
// ended up in this class.
void CGraphicD3Df::DrawRect(DWORD, int, int, int, int, int) { LogFatalError("e51"); }
void CGraphicD3Df::FillRect(DWORD, int, int, int, int) { LogFatalError("e52"); }
void CGraphicD3Df::DrawFrameRect(DWORD, DWORD, int, int, int, int, int) { LogFatalError("e53"); }
void CGraphicD3Df::DrawHLine(DWORD, int, int, int, int) { LogFatalError("e54"); }
void CGraphicD3Df::DrawVLine(DWORD, int, int, int, int) { LogFatalError("e55"); }
void CGraphicD3Df::DrawTexture(int, int, ITexture*, ITexture*, ITexture*, DWORD) { LogFatalError("e57"); }
void CGraphicD3Df::DrawTexMasked(int, int, ITexture*, ITexture*, DWORD) { LogFatalError("e58"); }
void CGraphicD3Df::DrawTex(int, int, ITexture*, DWORD) { LogFatalError("e59"); }
void CGraphicD3Df::DrawTextureNL(int, int, ITexture*, ITexture*, DWORD) { LogFatalError("e60"); }
void CGraphicD3Df::DrawTextureNL(int, int, ITexture*, DWORD) { LogFatalError("e61"); }
void CGraphicD3Df::DrawTextureMagic(int, int, ITexture*, DWORD, ITexture*, int, int, int, int) { LogFatalError("e62"); }
void CGraphicD3Df::DrawLight(int, int, ITexture*, DWORD, int, int) { LogFatalError("e63"); }
void CGraphicD3Df::DrawTextureWeather(int, int, ITexture*, int, int, DWORD) { LogFatalError("e64"); }
void CGraphicD3Df::DrawTextureZoom(int, int, ITexture*, float, float, DWORD, const RECT*) { LogFatalError("e65"); }
void CGraphicD3Df::DrawTextureStrip(int, int, ITexture*, int, int, DWORD) { LogFatalError("e66"); }
void CGraphicD3Df::DrawTextureRect(int, int, ITexture*, int, int, int, int, int, int, DWORD) { LogFatalError("e67"); }
void CGraphicD3Df::DrawTextureTransform(int, int, ITexture*, DWORD, const RECT*, const D3DXVECTOR2*, float, float,
                                        float) {
  LogFatalError("e69");
}
void CGraphicD3Df::DrawTextureDyed(int, int, ITexture*, int, DWORD, int, int) { LogFatalError("e70"); }
