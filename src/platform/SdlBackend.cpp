#include "platform/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/BoxHandOver.h"
#include "platform/DialogFont.h"
#include "platform/DialogModel.h"
#include "platform/DoubleClick.h"
#include "platform/Encoding.h"
#include "platform/SdlDesktopShow.h"
#include "platform/SdlDialog.h"
#include "platform/SdlDisplayTime.h"
#include "platform/Win32Input.h"

namespace platform::win32 {
namespace {

// How long after a window is first shown a place the window manager reports is its own choice.
constexpr Uint32 kFirstPlaceMs = 2000;
constexpr int kFirstPlaceCorrections = 3;

BYTE VirtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<BYTE>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<BYTE>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<BYTE>(VK_F1 + (key - SDLK_F1));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<BYTE>(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
  struct Pair {
    SDL_Keycode sdl;
    BYTE vk;
  };
  static constexpr Pair kKeys[] = {
      {SDLK_BACKSPACE, VK_BACK},     {SDLK_TAB, VK_TAB},           {SDLK_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, VK_RETURN},    {SDLK_ESCAPE, VK_ESCAPE},     {SDLK_SPACE, VK_SPACE},
      {SDLK_PAUSE, VK_PAUSE},        {SDLK_CAPSLOCK, VK_CAPITAL},  {SDLK_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, VK_NEXT},      {SDLK_END, VK_END},           {SDLK_HOME, VK_HOME},
      {SDLK_LEFT, VK_LEFT},          {SDLK_UP, VK_UP},             {SDLK_RIGHT, VK_RIGHT},
      {SDLK_DOWN, VK_DOWN},          {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_INSERT, VK_INSERT},
      {SDLK_DELETE, VK_DELETE},      {SDLK_LGUI, VK_LWIN},         {SDLK_RGUI, VK_RWIN},
      {SDLK_KP_0, VK_NUMPAD0},       {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},
      {SDLK_KP_MINUS, VK_SUBTRACT},  {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_DIVIDE, VK_DIVIDE},
      {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL}, {SDLK_LSHIFT, VK_LSHIFT},
      {SDLK_RSHIFT, VK_RSHIFT},      {SDLK_LCTRL, VK_LCONTROL},    {SDLK_RCTRL, VK_RCONTROL},
      {SDLK_LALT, VK_LMENU},         {SDLK_RALT, VK_RMENU},        {SDLK_SEMICOLON, VK_OEM_1},
      {SDLK_EQUALS, VK_OEM_PLUS},    {SDLK_COMMA, VK_OEM_COMMA},   {SDLK_MINUS, VK_OEM_MINUS},
      {SDLK_PERIOD, VK_OEM_PERIOD},  {SDLK_SLASH, VK_OEM_2},       {SDLK_BACKQUOTE, VK_OEM_3},
      {SDLK_LEFTBRACKET, VK_OEM_4},  {SDLK_BACKSLASH, VK_OEM_5},   {SDLK_RIGHTBRACKET, VK_OEM_6},
      {SDLK_QUOTE, VK_OEM_7},
  };
  for (const Pair& pair : kKeys) {
    if (pair.sdl == key) return pair.vk;
  }
  return 0;
}

BYTE ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return VK_LBUTTON;
    case SDL_BUTTON_RIGHT:
      return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
      return VK_MBUTTON;
    default:
      return 0;
  }
}

struct NativeWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  DWORD style = 0;
  RECT rect{};
  // Full screen: the window fills the monitor and frames are scaled from the window's size.
  bool fullScreen = false;
  // Where the last frame's picture stood in the window's pixels.
  SDL_Rect picture{};
  // Back from full screen a window manager frames the window anew and may place it by the
  // frame's corner: the first place it reports is corrected once.
  bool reframing = false;
  // Shown for the first time, the window is placed by the manager's own rule where the move
  // asked while it was starting was dropped, and by the frame's corner until the manager's frame
  // is known: the places it reports until then are corrected, a few times at most, until it
  // reports the place asked for.
  Uint32 firstPlaceUntil = 0;
  int firstPlaceCorrections = 0;
  // Asked to be shown, not yet shown.
  CShowRequest show;
};

// Windows, events and the pointer are handled only on the thread that opened the display (the
// UI thread); calls from other threads leave them alone. The clipboard, message boxes and the
// desktop size serve any thread.
class SdlBackend final : public Backend {
 public:
  // The host input method starts on, as the starting keyboard layout asks.
  SdlBackend() : displayThread_(GetCurrentThreadId()) {
    SDL_StartTextInput();
    EnableDisplayEvents();
    BoxHandOver().SetDisplay(displayThread_, [this](const HandedBox& box) {
      return ShowMessageBox(box.caption, box.text, box.buttons);
    });
  }

  ~SdlBackend() override {
    for (auto& [handle, native] : windows_) DestroyNative(native);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool HasDisplay() const override { return true; }

  void PumpEvents() override {
    if (!OnDisplayThread()) return;
    SDL_Event event;
    bool windowClosed = false, quit = false;
    HWND lostFocus = nullptr;
    // The display's time of the last press read, when it tells it: the raw event comes just
    // before SDL's own.
    std::uint32_t pressTime = 0;  // of the pending button press, when known
    bool pressTimeKnown = false;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_SYSWMEVENT:
          if (const auto time = ButtonPressTime(event)) {
            pressTime = *time;
            pressTimeKnown = true;
          }
          break;
        case SDL_MOUSEMOTION: {
          const SDL_Point at = GamePoint(event.motion.windowID, event.motion.x, event.motion.y);
          DeliverMouseMove(Handle(event.motion.windowID), at.x, at.y);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (const BYTE button = ButtonFromSdl(event.button.button)) {
            const HWND window = Handle(event.button.windowID);
            const SDL_Point at = GamePoint(event.button.windowID, event.button.x, event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const bool doubleClick =
                down && clicks_.Press(window, button, pressTimeKnown ? pressTime : event.button.timestamp, at.x, at.y);
            pressTimeKnown = false;
            DeliverMouseButton(window, button, down, at.x, at.y, doubleClick);
          }
          break;
        case SDL_MOUSEWHEEL: {
          int steps = event.wheel.y;
          if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
          if (steps != 0) {
            const SDL_Point at = GamePoint(event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY);
            DeliverMouseWheel(Handle(event.wheel.windowID), steps, at.x, at.y);
          }
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (const BYTE key = VirtualKeyFromSdl(event.key.keysym.sym)) {
            DeliverKey(Handle(event.key.windowID), key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
          }
          break;
        case SDL_TEXTINPUT:
          if (TextInputWanted()) DeliverText(Handle(event.text.windowID), event.text.text);
          break;
        case SDL_WINDOWEVENT:
          HandleWindowEvent(event.window, windowClosed, lostFocus);
          break;
        case SDL_QUIT:
          quit = true;
          break;
        default:
          break;
      }
    }
    for (auto& [handle, native] : windows_) {
      if (native.show.Answered(native.window)) FirstShown(native);
    }
    if (AnyMouseButtonDown()) {
      const Uint32 buttons = SDL_GetGlobalMouseState(nullptr, nullptr);
      SyncMouseButtons((buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0,
                       (buttons & SDL_BUTTON_MMASK) != 0);
    }
    // A focus moving between two of our windows arrives as a loss and a gain; only a loss
    // without a gain means the focus left the process.
    if (lostFocus) DeliverActivation(lostFocus, false, nullptr);
    // SDL also reports the last window's close box as a quit; a quit of its own (a signal)
    // closes the first window, whatever its close box would keep open.
    if (quit && !windowClosed && !windows_.empty()) DeliverQuit(windows_.begin()->first);
  }

  void WindowCreated(HWND window, const RECT& rect, DWORD style, const std::string& title) override {
    if (!OnDisplayThread()) return;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* native = SDL_CreateWindow(GbkToUtf8(title).c_str(), rect.left, rect.top,
                                          std::max<LONG>(rect.right - rect.left, 1),
                                          std::max<LONG>(rect.bottom - rect.top, 1), flags);
    if (!native) {
      std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
      return;
    }
    NativeWindow& record = windows_[window];
    record.window = native;
    record.style = style;
    record.rect = rect;
    byId_[SDL_GetWindowID(native)] = window;
    Place(record);
    if (style & WS_VISIBLE) SDL_ShowWindow(native);
  }

  // The frame follows the style once the window has left full screen: a window still full
  // screen keeps no border or resizing asked of it, and would come back without a frame.
  void WindowStyle(HWND window, DWORD style) override {
    if (NativeWindow* record = Record(window)) {
      record->style = style;
      Place(*record);
      SDL_SetWindowBordered(record->window, (style & WS_CAPTION) == WS_CAPTION ? SDL_TRUE : SDL_FALSE);
      SDL_SetWindowResizable(record->window, (style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    }
  }

  void WindowGeometry(HWND window, const RECT& rect) override {
    if (NativeWindow* record = Record(window)) {
      record->rect = rect;
      Place(*record);
    }
  }

  void WindowShown(HWND window, bool visible, bool minimised) override {
    SDL_Window* native = Native(window);
    if (!native) return;
    NativeWindow& record = windows_.at(window);
    if (!visible) {
      if (record.show.Pending()) {
        record.show.Withdraw(native);
      } else {
        SDL_HideWindow(native);
      }
    } else if (minimised) {
      SDL_MinimizeWindow(native);
    } else {
      const bool hidden = (SDL_GetWindowFlags(native) & SDL_WINDOW_HIDDEN) != 0;
      // The desktop's answer is looked for as the events are read (FirstShown).
      if (hidden && record.show.Send(native)) return;
      SDL_ShowWindow(native);
      if (SDL_GetWindowFlags(native) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(native);
      if (hidden) FirstShown(record);
    }
  }

  void WindowTitle(HWND window, const std::string& title) override {
    if (SDL_Window* native = Native(window)) SDL_SetWindowTitle(native, GbkToUtf8(title).c_str());
  }

  void WindowDestroyed(HWND window) override {
    if (!OnDisplayThread()) return;
    const auto found = windows_.find(window);
    if (found == windows_.end()) return;
    byId_.erase(SDL_GetWindowID(found->second.window));
    DestroyNative(found->second);
    windows_.erase(found);
  }

  void Present(HWND window, const std::uint32_t* pixels, int width, int height, const RECT& dest) override {
    const auto found = windows_.find(window);
    if (!OnDisplayThread() || found == windows_.end()) return;
    NativeWindow& native = found->second;
    if (!native.renderer) {
      native.renderer = SDL_CreateRenderer(native.window, -1, 0);
      if (!native.renderer) return;
    }
    if (!native.texture || native.textureWidth != width || native.textureHeight != height) {
      if (native.texture) SDL_DestroyTexture(native.texture);
      native.texture =
          SDL_CreateTexture(native.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
      if (!native.texture) return;
      native.textureWidth = width;
      native.textureHeight = height;
    }
    SDL_UpdateTexture(native.texture, nullptr, pixels, width * 4);
    native.picture = PictureOnOutput(native);
    const double scale = Scale(native);
    const SDL_Rect target{native.picture.x + static_cast<int>(dest.left * scale),
                          native.picture.y + static_cast<int>(dest.top * scale),
                          static_cast<int>((dest.right - dest.left) * scale),
                          static_cast<int>((dest.bottom - dest.top) * scale)};
    SDL_RenderClear(native.renderer);
    SDL_RenderCopy(native.renderer, native.texture, nullptr, &target);
    SDL_RenderPresent(native.renderer);
  }

  void SetPointerVisible(bool visible) override {
    if (OnDisplayThread()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

  // On full screen the recorded desktop is the game's picture: its point is found in the picture
  // as the monitor shows it.
  void WarpPointer(int screenX, int screenY) override {
    if (!OnDisplayThread()) return;
    for (const auto& [handle, native] : windows_) {
      if (!native.fullScreen) continue;
      const double scale = Scale(native);
      SDL_WarpMouseInWindow(native.window, native.picture.x + static_cast<int>(screenX * scale),
                            native.picture.y + static_cast<int>(screenY * scale));
      return;
    }
    SDL_WarpMouseGlobal(screenX, screenY);
  }

  void SetMouseCapture(bool captured) override {
    if (OnDisplayThread()) SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
  }

  void SetTextInput(bool on) override {
    if (!OnDisplayThread()) return;
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }

  void Raise(HWND window) override {
    if (SDL_Window* native = Native(window)) {
      SDL_RaiseWindow(native);
      SDL_SetWindowInputFocus(native);  // without a window manager, raising alone moves no keyboard
    }
  }
  void Flash(HWND window) override {
    if (SDL_Window* native = Native(window)) SDL_FlashWindow(native, SDL_FLASH_UNTIL_FOCUSED);
  }

  std::optional<DisplayMode> HostDesktopMode() const override {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return std::nullopt;
    const DWORD bits = SDL_BITSPERPIXEL(mode.format) > 16 ? 32 : 16;
    const DWORD rate = mode.refresh_rate > 0 ? static_cast<DWORD>(mode.refresh_rate) : 60;
    return DisplayMode{static_cast<DWORD>(mode.w), static_cast<DWORD>(mode.h), bits, rate};
  }

  void SetClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }

  std::optional<std::string> GetClipboardText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string result(text);
    SDL_free(text);
    if (result.empty()) return std::nullopt;
    return result;
  }

  // Drawn by the client where it can: the desktop's own box draws with the X server's core
  // fonts, which may lack every Chinese character. Without a font that has the text's
  // characters the desktop's box stands in. Boxes of other threads come here through the
  // hand-over.
  int ShowMessageBox(const std::string& caption, const std::string& text, UINT buttons) override {
    if (OnDisplayThread()) {
      const auto font = CDialogFont::Open(kDialogFontPixels);
      if (font && font->Covers(Utf8ToUtf32(text))) {
        CDialogModel model(MessageBoxLayout(caption, text, buttons, *font));
        if (RunSdlDialog(model, *font, std::nullopt)) {
          // Escape and the close box answer as the desktop's boxes do: OK alone, or No.
          const int id = model.Result()->id;
          if (id != IDCANCEL || buttons == MB_OKCANCEL) return id;
          return buttons == MB_YESNO ? IDNO : IDOK;
        }
      }
    }
    // Button texts are UTF-8 whatever the execution character set.
    auto label = [](const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); };
    SDL_MessageBoxButtonData data[2]{};
    int count = 1;
    if (buttons == MB_OKCANCEL) {
      data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, label(u8"确定")};
      data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, label(u8"取消")};
      count = 2;
    } else if (buttons == MB_YESNO) {
      data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, label(u8"是")};
      data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, label(u8"否")};
      count = 2;
    } else {
      data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
                 label(u8"确定")};
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, caption.c_str(), text.c_str(), count, data,
                                 nullptr};
    int answer = data[0].buttonid;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
      std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
      return data[0].buttonid;
    }
    return answer < 0 ? data[count - 1].buttonid : answer;
  }

  bool RunDialog(CDialogModel& model, const CDialogFont& font, std::optional<std::pair<int, int>> at) override {
    return OnDisplayThread() && RunSdlDialog(model, font, at);
  }

 private:
  HWND Handle(Uint32 windowId) const {
    const auto found = byId_.find(windowId);
    return found == byId_.end() ? nullptr : found->second;
  }

  bool OnDisplayThread() const { return GetCurrentThreadId() == displayThread_; }

  // Where the window's picture stands on the renderer's output: full screen scales the game's
  // own size to the monitor, keeping its proportions, in the middle; otherwise the picture is
  // the window.
  static SDL_Rect PictureOnOutput(const NativeWindow& native) {
    const int width = native.rect.right - native.rect.left;
    const int height = native.rect.bottom - native.rect.top;
    int outputWidth = 0, outputHeight = 0;
    if (!native.fullScreen || width <= 0 || height <= 0 ||
        SDL_GetRendererOutputSize(native.renderer, &outputWidth, &outputHeight) != 0) {
      return SDL_Rect{0, 0, width, height};
    }
    const double scale = std::min(static_cast<double>(outputWidth) / width, static_cast<double>(outputHeight) / height);
    const int shownWidth = static_cast<int>(width * scale);
    const int shownHeight = static_cast<int>(height * scale);
    return SDL_Rect{(outputWidth - shownWidth) / 2, (outputHeight - shownHeight) / 2, shownWidth, shownHeight};
  }

  static double Scale(const NativeWindow& native) {
    const int width = native.rect.right - native.rect.left;
    return width > 0 && native.picture.w > 0 ? static_cast<double>(native.picture.w) / width : 1.0;
  }

  // A pointer position in a window's pixels as a point of the game: full screen shows the
  // game's picture scaled, so the point is taken back through that scale.
  SDL_Point GamePoint(Uint32 windowId, int x, int y) const {
    const auto handle = byId_.find(windowId);
    if (handle == byId_.end()) return SDL_Point{x, y};
    const NativeWindow& native = windows_.at(handle->second);
    if (!native.fullScreen) return SDL_Point{x, y};
    const double scale = Scale(native);
    return SDL_Point{static_cast<int>(std::floor((x - native.picture.x) / scale)),
                     static_cast<int>(std::floor((y - native.picture.y) / scale))};
  }

  // The pointer's point in a window that took a new place or size, told as a move: the moves
  // reported before it took it are dropped (see Place), and a pointer that rests meanwhile
  // would leave the game's hover, and the tip it shows, where the old place put it (as full
  // screen ends under a resting pointer).
  void TellPointerAnew(HWND window) {
    const NativeWindow* record = Record(window);
    if (!record || SDL_GetMouseFocus() != record->window) return;
    // The window's own place: SDL's may still be the one before (the monitor's corner as full
    // screen ends).
    int pointerX = 0, pointerY = 0;
    SDL_GetGlobalMouseState(&pointerX, &pointerY);
    const int windowX = record->fullScreen ? 0 : static_cast<int>(record->rect.left);
    const int windowY = record->fullScreen ? 0 : static_cast<int>(record->rect.top);
    const SDL_Point at = GamePoint(SDL_GetWindowID(record->window), pointerX - windowX, pointerY - windowY);
    DeliverMouseMove(window, at.x, at.y);
  }

  // Null off the display thread: SDL windows are used only there.
  NativeWindow* Record(HWND window) {
    if (!OnDisplayThread()) return nullptr;
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
  }

  SDL_Window* Native(HWND window) {
    const NativeWindow* record = Record(window);
    return record ? record->window : nullptr;
  }

  // A pop-up covering the whole recorded desktop fills the monitor without a border (the
  // game's full screen); any other window takes its own place and size. A pointer move reported
  // before a window took a new place tells a point of the old place (the pointer the window
  // finds under it as it shows at its start, before it moves to the middle of the desktop):
  // such moves are dropped, and the next one tells the pointer anew.
  static void Place(NativeWindow& native) {
    const bool fullScreen = CoversDesktop(native.style, native.rect);
    int x = 0, y = 0;
    SDL_GetWindowPosition(native.window, &x, &y);
    bool moved = fullScreen != native.fullScreen;
    if (moved) {
      SDL_SetWindowFullscreen(native.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      native.fullScreen = fullScreen;
      native.reframing = !fullScreen;
    }
    // A place the desktop reported is not asked for again: under a window manager that would
    // move the window by its frame once more.
    if (!fullScreen && (x != native.rect.left || y != native.rect.top)) {
      SDL_SetWindowPosition(native.window, native.rect.left, native.rect.top);
      moved = true;
    }
    const int width = std::max<LONG>(native.rect.right - native.rect.left, 1);
    const int height = std::max<LONG>(native.rect.bottom - native.rect.top, 1);
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(native.window, &shownWidth, &shownHeight);
    if (!fullScreen && (shownWidth != width || shownHeight != height)) SDL_SetWindowSize(native.window, width, height);
    if (moved && !fullScreen) {
      SDL_PumpEvents();
      SDL_FlushEvent(SDL_MOUSEMOTION);
    }
  }

  // A window manager frames a window as it first shows it and places it (by the frame's corner,
  // or by a rule of its own where the move asked while it was starting was dropped): placed
  // again once shown, and once more where the manager's first report differs, the window's own
  // area stands where it was asked to.
  static void FirstShown(NativeWindow& native) {
    SDL_ShowWindow(native.window);
    if (native.fullScreen) return;
    SDL_SetWindowPosition(native.window, native.rect.left, native.rect.top);
    native.firstPlaceUntil = SDL_GetTicks() + kFirstPlaceMs;
    native.firstPlaceCorrections = kFirstPlaceCorrections;
  }

  // Whether a place the desktop reports is its own choice, to be corrected.
  static bool DesktopPlaced(NativeWindow& native, int x, int y) {
    const bool reframed = std::exchange(native.reframing, false);
    if (x == native.rect.left && y == native.rect.top) {
      native.firstPlaceCorrections = 0;
      return false;
    }
    const bool firstPlace =
        native.firstPlaceCorrections > 0 && !SDL_TICKS_PASSED(SDL_GetTicks(), native.firstPlaceUntil);
    native.firstPlaceCorrections = firstPlace ? native.firstPlaceCorrections - 1 : 0;
    return reframed || firstPlace;
  }

  static void DestroyNative(NativeWindow& native) {
    if (native.texture) SDL_DestroyTexture(native.texture);
    if (native.renderer) SDL_DestroyRenderer(native.renderer);
    if (native.window) SDL_DestroyWindow(native.window);
    native = NativeWindow{};
  }

  void HandleWindowEvent(const SDL_WindowEvent& event, bool& windowClosed, HWND& lostFocus) {
    const HWND window = Handle(event.windowID);
    if (!window) return;
    switch (event.event) {
      // In full screen the window fills the monitor, whose pixels are not the game's: its place
      // and size stay the game's own.
      case SDL_WINDOWEVENT_MOVED: {
        NativeWindow* record = Record(window);
        // Places reported while the window waits to be shown are the desktop's, as it frames it.
        if (record && (record->fullScreen || record->show.Pending())) break;
        if (record && DesktopPlaced(*record, event.data1, event.data2)) {
          SDL_SetWindowPosition(record->window, record->rect.left, record->rect.top);
          break;
        }
        DeliverMoved(window, event.data1, event.data2);
        TellPointerAnew(window);
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (const NativeWindow* record = Record(window); record && record->fullScreen) break;
        DeliverResized(window, event.data1, event.data2);
        TellPointerAnew(window);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        DeliverMinimised(window, true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        DeliverMinimised(window, false);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (lostFocus) DeliverActivation(lostFocus, false, nullptr);
        lostFocus = window;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: {
        const HWND previous = lostFocus;
        lostFocus = nullptr;
        if (previous == window) break;  // lost and regained at once: nothing changed
        if (previous) DeliverActivation(previous, false, window);
        // SDL may repeat a gain; only a real change is reported.
        if (previous || GetForegroundWindow() != window) DeliverActivation(window, true, previous);
        break;
      }
      case SDL_WINDOWEVENT_CLOSE:
        windowClosed = true;
        DeliverClose(window);
        break;
      default:
        break;
    }
  }

  DWORD displayThread_;
  CDoubleClickCounter clicks_;
  std::map<HWND, NativeWindow> windows_;
  std::map<Uint32, HWND> byId_;
};

constexpr int kDisplayAttempts = 5;
constexpr Uint32 kDisplayRetryMs = 200;

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() {
  // Without a desktop session, only a video driver chosen by hand is tried.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return nullptr;
  // Frames are drawn in software already: SDL's software renderer on the window's own
  // surface shows them without loading the desktop's GL driver (some 80 MB resident with a
  // software GL such as a virtual display's).
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Every press reaches the game, also the one that gives a window the focus back (the click
  // on the main window after the chat window had the focus).
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL falls back to drawing off screen when the named display cannot be opened; that is no
  // desktop either, unless asked for by name. A display that refuses the first connection (one
  // still starting, or too busy to answer) is asked a few times more before the client goes on
  // without a window.
  bool opened = false;
  std::string refusal;
  for (int attempt = 0; attempt < kDisplayAttempts && !opened; ++attempt) {
    if (attempt > 0) SDL_Delay(kDisplayRetryMs);
    opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!opened) {
      refusal = SDL_GetError();
    } else if (!set("SDL_VIDEODRIVER")) {
      const char* driver = SDL_GetCurrentVideoDriver();
      opened = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
      if (!opened) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  if (!opened) {
    // Named but not reached: said once, so that a window that never shows has its reason.
    const char* named = set("DISPLAY") ? "DISPLAY" : set("WAYLAND_DISPLAY") ? "WAYLAND_DISPLAY" : "SDL_VIDEODRIVER";
    std::fprintf(stderr, "no desktop window: %s=%s could not be opened%s%s; running without one\n", named,
                 std::getenv(named), refusal.empty() ? "" : ": ", refusal.c_str());
    SDL_Quit();  // also releases what the start left behind (the desktop bus connection)
    return nullptr;
  }
  return std::make_unique<SdlBackend>();
}

}  // namespace platform::win32
