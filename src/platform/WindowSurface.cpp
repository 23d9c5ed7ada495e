#include "platform/WindowSurface.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Win32Backend.h"
#include "platform/Win32State.h"

namespace platform {
namespace {

struct Frames {
  std::mutex mutex;
  std::map<HWND, PresentedFrame> byWindow;
  std::vector<std::uint32_t> spare;  // the last closed window's pixels, for the next window's frames
};

Frames& TheFrames() {
  static auto* frames = new Frames;
  return *frames;
}

}  // namespace

void PresentToWindow(HWND window, const std::uint32_t* pixels, int width, int height, int pitch, const RECT* dest) {
  if (!pixels || width <= 0 || height <= 0 || pitch < width * 4) return;
  RECT target{};
  if (dest) {
    target = *dest;
  } else if (!GetClientRect(window, &target)) {
    return;
  }
  // The image is packed and shown without holding the frame lock (the desktop's drawing
  // libraries take locks of their own), then swapped into the window's record; the record's
  // previous buffer is kept for the next frame of this thread.
  thread_local std::vector<std::uint32_t> packed;
  packed.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
  for (int row = 0; row < height; ++row) {
    std::memcpy(&packed[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)],
                source + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch),
                static_cast<std::size_t>(width) * 4);
  }
  win32::CurrentBackend().Present(window, packed.data(), width, height, target);
  Frames& frames = TheFrames();
  const std::lock_guard lock(frames.mutex);
  PresentedFrame& frame = frames.byWindow[window];
  frame.width = width;
  frame.height = height;
  frame.pixels.swap(packed);
  // A window's first frame leaves no buffer to pack the next one into: a closed window's serves.
  if (packed.empty()) packed.swap(frames.spare);
  ++frame.count;
}

PresentedFrame GetPresentedFrame(HWND window) {
  Frames& frames = TheFrames();
  const std::lock_guard lock(frames.mutex);
  const auto found = frames.byWindow.find(window);
  return found == frames.byWindow.end() ? PresentedFrame{} : found->second;
}

namespace win32 {

void ForgetPresentedFrame(HWND window) {
  Frames& frames = TheFrames();
  const std::lock_guard lock(frames.mutex);
  const auto found = frames.byWindow.find(window);
  if (found == frames.byWindow.end()) return;
  frames.spare.swap(found->second.pixels);
  frames.byWindow.erase(found);
}

}  // namespace win32
}  // namespace platform
