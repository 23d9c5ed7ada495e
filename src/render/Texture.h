// The texture interface every drawing operation takes: one or more frames of tiles, a current
// frame with its sizes and drawing offset, frame animation driven by the renderer's frame
// counter or by time, hit testing, and the load and create operations that fill a texture.
// Each load or create answers 1 on success and 0 on failure; a texture whose load failed has
// no frames.
#pragma once

#include <cstddef>

#include "platform/Types.h"
#include "render/TexPackRecord.h"

struct TexAnimState {
  WORD curFrame = 0;
  WORD tick = 0;
  DWORD frameDelay = 0;
  DWORD animating = 0;
};

// A DXT1 picture held in memory for CreateTexFromDXT1; type must be 1. The length bounds
// every read, whatever size the picture claims.
struct Dxt1Image {
  const BYTE* data = nullptr;
  int type = 0;
  size_t length = 0;
};

class ITexture {
 public:
  virtual ~ITexture() = default;

  virtual void GetSize(int& width, int& height) = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual int GetImageWidth() = 0;
  virtual int GetImageHeight() = 0;
  virtual int GetOffsetX() = 0;
  virtual int GetOffsetY() = 0;
  virtual void SetOffset(int x, int y) = 0;
  virtual int GetFrameDelay() = 0;
  virtual DWORD GetFlags() = 0;
  virtual void SetFlags(DWORD flags) = 0;
  virtual int GetFrameCount() = 0;
  virtual int GetCurFrame() = 0;
  virtual DWORD GetMemSize() = 0;
  virtual void GetAnimState(TexAnimState& state) = 0;
  virtual void SetAnimState(const TexAnimState& state) = 0;
  virtual DWORD GetKey() { return 0; }
  virtual void SetKey(DWORD) {}
  virtual int SetFrameDelay(int delay) = 0;
  virtual int SetFrame(int on, int index) = 0;
  virtual BOOL IsAnimating() = 0;
  virtual void StartAnimation(DWORD, int) {}
  virtual void StopAnimation() {}
  virtual void AnimationUpdate() {}
  // 0: outside the current frame (or not testable), 1: transparent pixel, 2: opaque pixel.
  virtual int IsPointInTex(int x, int y) = 0;
  virtual int LoadTex(int package, int number, TexAllocator allocator) = 0;
  virtual int LoadTex(DWORD key, TexAllocator allocator) = 0;
  virtual int LoadTex(const char* path, TexAllocator allocator) = 0;
  virtual int LoadTexRecolour(int package, int number, int scheme) = 0;
  virtual int CreateTexFromDXT1(const Dxt1Image& image) = 0;
  virtual int CreateTex(const BYTE* record, DWORD length) = 0;
  virtual int CreateTex(int width, int height, const WORD* pixels) = 0;
  virtual int CreateTexFromJPG(const char* path) = 0;
  virtual void ReleaseAll() {}
  virtual int CreateTex2(int, int, const void*, int) { return 0; }
  virtual int CreateTexFromBMP(const BYTE*, size_t) { return 0; }
  virtual int ReleaseTexture(int frame) = 0;
  virtual int ReflashTexMem(TexAllocator allocator) = 0;
  virtual void MakeGray() {}
};
