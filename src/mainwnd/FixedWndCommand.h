// The vocabulary of the fixed-window commands (769-924): what a command does with the one
// member of the root window that holds its window, chosen by the command's word. A command
// table is a list of rows; each row names its window class, its member, the stages it acts in
// and the operation for each word. Rows with more than the vocabulary are handled by the root
// window before the table is consulted.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Types.h"
#include "ui/MainWin.h"

class CControl;
class CMainWnd;

enum class WndOp : std::uint8_t {
  kNothing,
  kClose,        // remove and delete the window, empty the member
  kOpen,         // make the window when the member is empty and give it the focus
  kOpenQuiet,    // as kOpen without taking the focus (it lies on top of its layer all the same)
  kFocusOrOpen,  // an open window gets the focus, else as kOpen
  kToggle,       // close when open, else open
  kToggleQuiet,  // close when open, else open on top of its layer without taking the focus
  kReopen,       // close when open, then open
  kForward,      // an open window gets the same command
};

// The operation for the words 0, 1, 2 and every other word.
struct WndShape {
  WndOp w0;
  WndOp w1;
  WndOp w2;
  WndOp other;

  constexpr WndOp For(WPARAM word) const {
    switch (word) {
      case 0:
        return w0;
      case 1:
        return w1;
      case 2:
        return w2;
      default:
        return other;
    }
  }
};

namespace wndshape {
inline constexpr WndShape S{WndOp::kClose, WndOp::kReopen, WndOp::kToggle, WndOp::kForward};
inline constexpr WndShape O{WndOp::kClose, WndOp::kOpen, WndOp::kToggle, WndOp::kForward};
inline constexpr WndShape R{WndOp::kClose, WndOp::kReopen, WndOp::kToggle, WndOp::kNothing};
inline constexpr WndShape C{WndOp::kClose, WndOp::kToggle, WndOp::kOpen, WndOp::kToggle};
inline constexpr WndShape T{WndOp::kToggle, WndOp::kToggle, WndOp::kToggle, WndOp::kToggle};
// Word 0 closes an open window and never opens one.
inline constexpr WndShape T1{WndOp::kClose, WndOp::kToggle, WndOp::kToggle, WndOp::kToggle};
// T1 for a pop-up that opens beside the control holding the focus and leaves it there.
inline constexpr WndShape T1Quiet{WndOp::kClose, WndOp::kToggleQuiet, WndOp::kToggleQuiet, WndOp::kToggleQuiet};
}  // namespace wndshape

enum class WndStage : std::uint8_t { kInGame, kAny };

struct FixedWndRow {
  int id;
  WndStage stage;
  const char* className;
  CControl* CMainWnd::*member;
  WndShape shape;
  int createPage = 0;  // the page of Create(root, page)
  bool screenWidthParam = false;  // the window is built with the screen width as its parameter
  WndLayer layer = WndLayer::kWindow;  // the layer the window opens in
};

// The row of a command id, or null.
const FixedWndRow* FindFixedWndRow(std::span<const FixedWndRow> table, int id);
