/*
 * Paints the current state of a dialog model into a new block of pixels, reading the model without
 * changing it. PaintDialog goes through the controls in layout order, so a later control covers an
 * earlier one, and draws each as label, edit field or button. The drawing goes through one
 * CCanvas, which limits fills to the picture and hands the font a clip area for text. Taking the
 * pixels out empties the canvas, so that comes last.
 */
#include "platform/DialogPainter.h"

#include <algorithm>

#include "platform/DialogFont.h"
#include "platform/DialogModel.h"

namespace platform {

namespace {

constexpr std::uint32_t kFace = 0xD4D0C8;
constexpr std::uint32_t kLight = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kDark = 0x404040;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWindow = 0xFFFFFF;
constexpr int kEditPadding = 3;

class CCanvas {
 public:
  // The whole picture starts in the face colour, so labels and the space between controls need no
  // background of their own.
  CCanvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, kFace) {}

  void Fill(int left, int top, int right, int bottom, std::uint32_t colour) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    // Right and bottom are exclusive. The max turns an inverted span into an empty one: left 5
    // with right 3 fills from 5 to 5.
    for (int y = top; y < bottom; ++y) std::fill(&pixels_[y * width_ + left], &pixels_[y * width_ + std::max(left, right)], colour);
  }
  // A one-pixel frame: `topLeft` on the top and left edges, `bottomRight` on the others.
  void Frame(int left, int top, int right, int bottom, std::uint32_t topLeft, std::uint32_t bottomRight) {
    // The bottom and right edges are drawn last, so the bottom-left and top-right corner pixels
    // take their colour.
    Fill(left, top, right, top + 1, topLeft);
    Fill(left, top, left + 1, bottom, topLeft);
    Fill(left, bottom - 1, right, bottom, bottomRight);
    Fill(right - 1, top, right, bottom, bottomRight);
  }
  void DottedFrame(int left, int top, int right, int bottom) {
    for (int x = left; x < right; x += 2) Fill(x, top, x + 1, top + 1, kBlack), Fill(x, bottom - 1, x + 1, bottom, kBlack);
    for (int y = top; y < bottom; y += 2) Fill(left, y, left + 1, y + 1, kBlack), Fill(right - 1, y, right, y + 1, kBlack);
  }
  void Text(const CDialogFont& font, const DialogPlacedControl& clip, int x, int top, std::u32string_view text) {
    // The text is cut both at the control's edges and at the picture's, since the font writes
    // straight into the pixel array.
    const CDialogFont::Clip area{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width_),
                                 std::min(clip.bottom, height_)};
    font.Draw(pixels_.data(), width_, area, x, top, text, kBlack);
  }
  std::vector<std::uint32_t> Take() { return std::move(pixels_); }

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

void PaintButton(CCanvas& canvas, const CDialogFont& font, const DialogPlacedControl& button, bool focused, bool pressed,
                 bool framed) {
  DialogPlacedControl face = button;
  if (framed) {
    canvas.Frame(face.left, face.top, face.right, face.bottom, kBlack, kBlack);
    // The black frame takes one pixel on each side; the bevel, text and focus marks below are
    // placed within what remains.
    face = {face.id, face.kind, face.left + 1, face.top + 1, face.right - 1, face.bottom - 1, face.text};
  }
  if (pressed) {
    canvas.Frame(face.left, face.top, face.right, face.bottom, kShadow, kShadow);
  } else {
    canvas.Frame(face.left, face.top, face.right, face.bottom, kLight, kDark);
    // The second ring, one pixel further in, completes a bevel two pixels thick; a pressed button
    // has just the single flat line.
    canvas.Frame(face.left + 1, face.top + 1, face.right - 1, face.bottom - 1, kFace, kShadow);
  }
  const int shift = pressed ? 1 : 0;
  // Centres the text between the edges: 30 pixels of text on a face from 10 to 90 start at (100 -
  // 30) / 2 = 35. A pressed button moves its text one pixel right and down.
  const int x = (face.left + face.right - font.Measure(face.text)) / 2 + shift;
  const int y = (face.top + face.bottom - font.LineHeight()) / 2 + shift;
  canvas.Text(font, face, x, y, face.text);
  if (focused) canvas.DottedFrame(face.left + 3, face.top + 3, face.right - 3, face.bottom - 3);
}

// A single-line field that scrolls sideways to keep the caret in sight.
void PaintEdit(CCanvas& canvas, const CDialogFont& font, const CDialogModel& model, const DialogPlacedControl& edit,
               bool focused) {
  canvas.Fill(edit.left, edit.top, edit.right, edit.bottom, kWindow);
  canvas.Frame(edit.left, edit.top, edit.right, edit.bottom, kShadow, kLight);
  canvas.Frame(edit.left + 1, edit.top + 1, edit.right - 1, edit.bottom - 1, kDark, kFace);
  const DialogPlacedControl inside{edit.id, edit.kind, edit.left + kEditPadding, edit.top + kEditPadding,
                                   edit.right - kEditPadding, edit.bottom - kEditPadding, {}};
  const std::u32string& text = model.EditText();
  const int caretAt = font.Measure(std::u32string_view(text).substr(0, model.Caret()));
  // One column is held back for the caret. If the inside is 100 wide and the caret stands 150
  // pixels into the text, shown is 99 and scroll 51, which puts the caret in the last column. Text
  // that fits up to the caret isn't scrolled.
  const int shown = inside.right - inside.left - 1;
  const int scroll = std::max(0, caretAt - shown);
  canvas.Text(font, inside, inside.left - scroll, inside.top, text);
  if (focused) {
    const int x = inside.left + caretAt - scroll;
    canvas.Fill(x, inside.top, x + 1, std::min(inside.top + font.LineHeight(), inside.bottom), kBlack);
  }
}

}  // namespace

std::vector<std::uint32_t> PaintDialog(const CDialogModel& model, const CDialogFont& font) {
  const DialogLayout& layout = model.Layout();
  // Enter presses the focused push button, else the default one: that one wears the frame.
  const bool buttonFocused = model.Focus() >= 0 && layout.controls[model.Focus()].IsButton();
  CCanvas canvas(layout.width, layout.height);
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const DialogPlacedControl& control = layout.controls[i];
    const bool focused = model.Focus() == static_cast<int>(i);
    switch (control.kind) {
      case DialogControlKind::kLabel: {
        // Wrapped anew on each paint to the label's own width; lines reaching below its bottom are
        // cut by the clip.
        const std::vector<std::u32string> lines = WrapText(control.text, control.right - control.left, font);
        for (std::size_t line = 0; line < lines.size(); ++line) {
          canvas.Text(font, control, control.left, control.top + static_cast<int>(line) * font.LineHeight(), lines[line]);
        }
        break;
      }
      case DialogControlKind::kEdit: PaintEdit(canvas, font, model, control, focused); break;
      default:
        // With a button focused, that one alone is framed, even if the default button is another.
        PaintButton(canvas, font, control, focused, model.Pressed() == static_cast<int>(i),
                    buttonFocused ? focused : control.kind == DialogControlKind::kDefaultButton);
        break;
    }
  }
  return canvas.Take();
}

}  // namespace platform
