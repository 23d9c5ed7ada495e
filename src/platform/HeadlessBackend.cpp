#include "platform/HeadlessBackend.h"

namespace platform::win32 {
namespace {

class HeadlessBackend final : public Backend {
 public:
  void PumpEvents() override {}
  void WindowCreated(HWND, const RECT&, bool, const std::string&) override {}
  void WindowGeometry(HWND, const RECT&) override {}
  void WindowShown(HWND, bool, bool) override {}
  void WindowTitle(HWND, const std::string&) override {}
  void WindowDestroyed(HWND) override {}
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::win32
