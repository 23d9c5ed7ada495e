// A one-shot player of a texture's frames: started with a repeat count and a number of draws
// per frame, it shows one frame per draw until the frames have been played that many times,
// then reports that it has finished and counts the draws since.
#pragma once

#include "platform/Types.h"

class ITexture;

class CTexAnimPlayer {
 public:
  enum State : DWORD { kIdle = 0, kPlaying = 1, kFinished = 3 };

  CTexAnimPlayer() = default;
  ~CTexAnimPlayer();
  CTexAnimPlayer(const CTexAnimPlayer&) = delete;
  CTexAnimPlayer& operator=(const CTexAnimPlayer&) = delete;

  // Replaces the held texture with picture `number` of `package`, loaded at once.
  ITexture* LoadTex(int number, int package);
  void Start(int repeat, int ticksPerFrame);
  // 4 without a texture, 0 when idle, 1 after drawing a frame, 2 on the draw that finishes the
  // animation, 3 afterwards.
  int Draw(int x, int y);
  // Draws `frame` (the last frame when negative) without advancing; a frame outside the
  // texture draws nothing and answers the frame count.
  int DrawFrame(int x, int y, int frame = -1);
  int GetOverrun() const;
  void Reset();
  void ReleaseTex();

  ITexture* GetTexture() const { return texture_; }
  DWORD GetState() const { return state_; }

 private:
  void DrawAt(int x, int y, int frame);

  ITexture* texture_ = nullptr;
  DWORD totalTicks_ = 0;
  WORD tick_ = 0;
  WORD ticksPerFrame_ = 1;
  DWORD state_ = kIdle;
};
