/*
 * Plays the frames of one owned texture by counting draws. Start turns the frame count into a
 * total of draws, Draw spends them one at a time, and the same counter then measures the overrun.
 * The total comes from the texture held at that moment, so LoadTex has to come before Start.
 */
#include "render/TexAnimPlayer.h"

#include <algorithm>

#include "core/Trace.h"
#include "render/GraphicD3Dn.h"
#include "render/Texture.h"

CTexAnimPlayer::~CTexAnimPlayer() { ReleaseTex(); }

ITexture* CTexAnimPlayer::LoadTex(int number, int package) {
  TRACE_SCOPE("CTexAnimPlayer::LoadTex");
  ReleaseTex();
  if (!g_pGraphic) return nullptr;
  texture_ = g_pGraphic->NewTexture();
  if (texture_) texture_->LoadTex(package, number, nullptr);
  return texture_;
}

void CTexAnimPlayer::Start(int repeat, int ticksPerFrame) {
  TRACE_SCOPE("CTexAnimPlayer::Start");
  // Fewer than one draw per frame would divide by zero when the frame is chosen.
  ticksPerFrame_ = static_cast<WORD>(std::max(1, ticksPerFrame));
  const int frames = texture_ ? texture_->GetFrameCount() : 0;
  // A repeat of 1 with 3 draws per frame and 4 frames gives 12; a repeat of 0 makes the first Draw
  // report the finish without drawing.
  totalTicks_ = static_cast<DWORD>(std::max(0, repeat)) * ticksPerFrame_ * static_cast<DWORD>(frames);
  tick_ = 0;
  state_ = kPlaying;
}

void CTexAnimPlayer::DrawAt(int x, int y, int frame) {
  texture_->SetFrame(0, frame);
  if (g_pGraphic) g_pGraphic->DrawTextureNL(x, y, texture_, 0xFFFFFFFF);
}

int CTexAnimPlayer::Draw(int x, int y) {
  TRACE_SCOPE("CTexAnimPlayer::Draw");
  if (!texture_) return 4;
  if (state_ == kIdle) return 0;
  if (state_ == kFinished) {
    ++tick_;
    return 3;
  }
  if (tick_ >= totalTicks_) {
    ++tick_;
    state_ = kFinished;
    return 2;
  }
  DrawAt(x, y, tick_ / ticksPerFrame_);
  ++tick_;
  return 1;
}

int CTexAnimPlayer::DrawFrame(int x, int y, int frame) {
  TRACE_SCOPE("CTexAnimPlayer::DrawFrame");
  if (!texture_) return 4;
  const int frames = texture_->GetFrameCount();
  if (frame < 0) frame = frames - 1;
  // A texture without frames arrives here with frame -1 and answers 0.
  if (frame < 0 || frame >= frames) return frames;
  DrawAt(x, y, frame);
  return 1;
}

// The finishing draw already counts: with a total of 12 it raises the tick to 13, an overrun of 1.
int CTexAnimPlayer::GetOverrun() const {
  return state_ == kFinished ? static_cast<int>(tick_) - static_cast<int>(totalTicks_) : 0;
}

void CTexAnimPlayer::Reset() {
  tick_ = 0;
  totalTicks_ = 0;
  state_ = kIdle;
}

void CTexAnimPlayer::ReleaseTex() {
  TRACE_SCOPE("CTexAnimPlayer::ReleaseTex");
  if (!texture_) return;
  if (g_pGraphic) {
    g_pGraphic->DeleteTexture(&texture_);
  } else {
    delete texture_;
  }
  texture_ = nullptr;
}
