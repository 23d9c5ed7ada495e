// The texture object of the renderer: frames of tiles kept in system memory in their stored
// encoding, uploaded into the video-memory cache only when drawn. Filled from a texture-pack
// record (a package entry, a mapped server image, a loose file or a record in memory), from
// 16-bit or 32-bit pixels, or from a JPEG, BMP or DXT1 picture.
//
// Damaged records of the game's own packages end the process with the damaged-file error; a
// damaged image that came from the server (a mapped file or a record in memory) is refused and
// leaves the texture empty.
#pragma once

#include "render/Texture.h"

struct StreamHandle;

class CTextureD3Df : public ITexture {
 public:
  CTextureD3Df() = default;
  ~CTextureD3Df() override;
  CTextureD3Df(const CTextureD3Df&) = delete;
  CTextureD3Df& operator=(const CTextureD3Df&) = delete;

  void GetSize(int& width, int& height) override;
  int GetWidth() override;
  int GetHeight() override;
  int GetImageWidth() override;
  int GetImageHeight() override;
  int GetOffsetX() override;
  int GetOffsetY() override;
  void SetOffset(int x, int y) override;
  int GetFrameDelay() override { return set_.frameDelay; }
  DWORD GetFlags() override { return set_.flags; }
  void SetFlags(DWORD flags) override { set_.flags = static_cast<BYTE>(flags); }
  int GetFrameCount() override { return set_.frameCount; }
  int GetCurFrame() override { return curIndex_; }
  DWORD GetMemSize() override { return set_.memSize; }
  void GetAnimState(TexAnimState& state) override;
  void SetAnimState(const TexAnimState& state) override;
  DWORD GetKey() override { return key_; }
  void SetKey(DWORD key) override { key_ = key; }
  int SetFrameDelay(int delay) override;
  int SetFrame(int on, int index) override;
  // Frame animation at renderer frame `counter` with `divisor` frames per animation step.
  int StepFrameAt(int counter, int divisor);
  BOOL IsAnimating() override { return animating_ != 0; }
  void StartAnimation(DWORD interval, int repeats) override;
  void StopAnimation() override;
  void AnimationUpdate() override;
  int IsPointInTex(int x, int y) override;
  int LoadTex(int package, int number, TexAllocator allocator) override;
  int LoadTex(DWORD key, TexAllocator allocator) override;
  int LoadTex(const char* path, TexAllocator allocator) override;
  int LoadTexRecolour(int package, int number, int scheme) override;
  int CreateTexFromDXT1(const Dxt1Image& image) override;
  int CreateTex(const BYTE* record, DWORD length) override;
  int CreateTex(int width, int height, const WORD* pixels) override;
  int CreateTexFromJPG(const char* path) override;
  void ReleaseAll() override { ReleaseTexture(-1); }
  int CreateTex2(int width, int height, const void* pixels, int type) override;
  int CreateTexFromBMP(const BYTE* data, size_t length) override;
  int ReleaseTexture(int frame) override;
  int ReflashTexMem(TexAllocator allocator) override;
  void MakeGray() override;
  // Parses a record from an open stream of the resource reader and closes the stream.
  virtual int LoadTex(StreamHandle* stream, TexAllocator allocator);

  // For the video-memory cache and the drawing layer.
  TexFrame* GetCurFramePtr() { return curFrame_; }
  const TexFrameSet& GetFrames() const { return set_; }
  TexFrameSet& GetFrames() { return set_; }
  DWORD GetRecolour() const { return recolour_; }
  void SetRecolourApplied(WORD scheme) { recolour_ = (recolour_ & 0xFFFF0000u) | scheme; }
  // Takes every frame out of the video-memory cache.
  void ReleaseVideoFrames();

 private:
  enum class PixelPadding { FromPixels, FromRecord, None };

  void SelectFrame(int index);
  // Builds one frame of w by h pixels from a row-major source, tiles of up to 256 by 256.
  int BuildFromPixels(int width, int height, const WORD* pixels, PixelPadding padding);

  TexFrameSet set_;
  WORD curIndex_ = 0;
  WORD tick_ = 0;
  DWORD animating_ = 0;
  DWORD key_ = 0;
  DWORD recolour_ = 0;
  DWORD timedOn_ = 0;
  DWORD lastTick_ = 0;
  DWORD interval_ = 0;
  DWORD repeats_ = 0;
  DWORD repeatsDone_ = 0;
  TexFrame* curFrame_ = nullptr;
};
