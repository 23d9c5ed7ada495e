#include "platform/SdlDialog.h"

#include <SDL.h>

#include <utility>

#include "platform/DialogModel.h"
#include "platform/DialogPainter.h"

namespace platform {

namespace {

constexpr Uint32 kWaitMs = 100;

std::optional<DialogKey> KeyFromSdl(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return DialogKey::kEnter;
    case SDLK_ESCAPE: return DialogKey::kEscape;
    case SDLK_TAB: return (key.mod & KMOD_SHIFT) != 0 ? DialogKey::kBackTab : DialogKey::kTab;
    case SDLK_SPACE: return DialogKey::kSpace;
    case SDLK_BACKSPACE: return DialogKey::kBackspace;
    case SDLK_DELETE: return DialogKey::kDelete;
    case SDLK_LEFT: return DialogKey::kLeft;
    case SDLK_RIGHT: return DialogKey::kRight;
    case SDLK_HOME: return DialogKey::kHome;
    case SDLK_END: return DialogKey::kEnd;
    default: return std::nullopt;
  }
}

class CSdlDialogWindow {
 public:
  CSdlDialogWindow(const DialogLayout& layout, std::optional<std::pair<int, int>> at) {
    const int x = at ? at->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = at ? at->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(layout.caption.c_str(), x, y, layout.width, layout.height, SDL_WINDOW_SHOWN);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr) {
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, layout.width,
                                   layout.height);
    }
    if (texture_ != nullptr) {
      SDL_RaiseWindow(window_);
      SDL_SetWindowInputFocus(window_);  // without a window manager, raising alone moves no keyboard
    }
  }
  ~CSdlDialogWindow() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }
  CSdlDialogWindow(const CSdlDialogWindow&) = delete;
  CSdlDialogWindow& operator=(const CSdlDialogWindow&) = delete;

  bool Made() const { return texture_ != nullptr; }
  Uint32 Id() const { return SDL_GetWindowID(window_); }

  void Show(const CDialogModel& model, const CDialogFont& font) {
    const std::vector<std::uint32_t> pixels = PaintDialog(model, font);
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), model.Layout().width * 4);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

// Hands one event of the dialog's window to the model.
void Deliver(CDialogModel& model, const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) model.PointerDown(event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) model.PointerUp(event.button.x, event.button.y);
      break;
    case SDL_KEYDOWN:
      if (const auto key = KeyFromSdl(event.key.keysym)) model.Key(*key);
      break;
    case SDL_TEXTINPUT: model.Text(event.text.text); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) model.Close();
      break;
    default: break;
  }
}

// Whether an event is the dialog's: the keyboard is the modal dialog's whichever window the
// desktop last reported it for; pointer and window events only when they are over or about the
// dialog's own window.
bool ForDialog(const SDL_Event& event, Uint32 dialog) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID == dialog;
    case SDL_WINDOWEVENT: return event.window.windowID == dialog;
    default: return false;
  }
}

}  // namespace

bool RunSdlDialog(CDialogModel& model, const CDialogFont& font, std::optional<std::pair<int, int>> at) {
  CSdlDialogWindow window(model.Layout(), at);
  if (!window.Made()) return false;
  // Typing reaches the field whatever the game's own fields had asked of the input method.
  const bool textInput = SDL_IsTextInputActive() == SDL_TRUE;
  SDL_StartTextInput();
  // A pointer the game window holds would keep every press from the dialog.
  SDL_CaptureMouse(SDL_FALSE);
  window.Show(model, font);
  while (!model.Result()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWaitMs) == 0) {
      window.Show(model, font);  // redrawn also when nothing came: an exposed window shows again
      continue;
    }
    if (!ForDialog(event, window.Id())) continue;
    Deliver(model, event);
    window.Show(model, font);
  }
  if (!textInput) SDL_StopTextInput();
  return true;
}

}  // namespace platform
