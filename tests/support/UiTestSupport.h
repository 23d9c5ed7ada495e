// A root window of 800 x 600 with an input queue the test steers, and helpers that feed it
// pointer and key events as the frame loop would.
#pragma once

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

namespace uitest {

class FakeInput : public IToolkitInput {
 public:
  void GetMousePos(int& x, int& y) const override {
    x = x_;
    y = y_;
  }
  bool IsLButtonDown() const override { return left_; }
  bool IsRButtonDown() const override { return right_; }

  int x_ = 0;
  int y_ = 0;
  bool left_ = false;
  bool right_ = false;
};

// A new control of type T made a child of `parent` at `position` in its list (-1: the end).
template <typename T>
T* AddChild(CControlContainer* parent, int x, int y, int w, int h, int position = -1) {
  auto* child = new T();
  parent->AddControl(child, position);
  child->Create(parent, x, y, w, h, kStyleNoBack, 0xFFFFFFFF, nullptr);
  return child;
}

// The class of a control as a reader knows it.
inline std::string ClassName(const CControl& control) {
  const char* mangled = typeid(control).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  std::free(demangled);
  return name;
}

// The middle of a control on the screen, where a player clicks it; a control that is not shown
// with a size cannot be clicked and fails the test by its class name.
inline bool ClickPoint(const CControl* control, POINT& at) {
  if (control == nullptr) {
    ADD_FAILURE() << "no control to click";
    return false;
  }
  if (control->m_bShow == 0 || control->m_nWidth <= 0 || control->m_nHeight <= 0) {
    ADD_FAILURE() << ClassName(*control) << " is not shown with a size (" << control->m_nWidth << " x "
                  << control->m_nHeight << "): a click cannot reach it";
    return false;
  }
  at = POINT{control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY + control->m_nHeight / 2};
  return true;
}

class TestRoot : public CCtrlMainWin {
 public:
  explicit TestRoot(int width = 800, int height = 600) {
    m_pInputQueue = &input;
    g_pControl = this;
    CControl::Create(nullptr, 0, 0, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }
  // The children leave while the input queue they read still exists.
  ~TestRoot() override { DestroyChildren(); }

  // Pointer events as the main window passes them: the position is stored first.
  bool Pointer(int x, int y) {
    input.x_ = x;
    input.y_ = y;
    m_nPointerX = x;
    m_nPointerY = y;
    return Msg(kEvMouseMove, MakeEventPos(x, y), 0);
  }
  bool Down(int x, int y) {
    Pointer(x, y);
    input.left_ = true;
    return Msg(kEvLButtonDown, MakeEventPos(x, y), 0);
  }
  bool Up(int x, int y) {
    Pointer(x, y);
    input.left_ = false;
    return Msg(kEvLButtonUp, MakeEventPos(x, y), 0);
  }
  bool Click(int x, int y) {
    Down(x, y);
    return Up(x, y);
  }
  // A click on the middle of a control, by pointer through this root.
  void ClickOn(const CControl* control) {
    POINT at{};
    if (ClickPoint(control, at)) Click(at.x, at.y);
  }
  bool Key(int code, WPARAM key) { return Msg(code, key, 0); }

  // Commands (codes from 600 on) that reach the root are recorded; pointer events that come
  // from a main input queue leave their position and buttons where the controls read them.
  bool Msg(int code, WPARAM first, LPARAM second) override {
    if (code >= 600) commands.push_back({code, static_cast<int>(first), second});
    if (code == kEvMouseMove) {
      input.x_ = m_nPointerX = EventX(first);
      input.y_ = m_nPointerY = EventY(first);
    }
    if (code == kEvLButtonDown || code == kEvLButtonUp) input.left_ = code == kEvLButtonDown;
    if (code == kEvRButtonDown || code == kEvRButtonUp) input.right_ = code == kEvRButtonDown;
    return CCtrlMainWin::Msg(code, first, second);
  }
  struct Command {
    int code;
    int first;
    LPARAM second;
  };

  FakeInput input;
  std::vector<Command> commands;
};

// Puts the toolkit services back at the end of a test as they were at its start: what the
// link files installed stays for the tests that run after it in the same process.
class ServicesGuard {
 public:
  ServicesGuard() : m_installed(GetToolkitServices()) {}
  ~ServicesGuard() { GetToolkitServices() = m_installed; }
  ServicesGuard(const ServicesGuard&) = delete;
  ServicesGuard& operator=(const ServicesGuard&) = delete;

 private:
  ToolkitServices m_installed;
};

// A control that records what reaches it.
template <typename Base>
class Probe : public Base {
 public:
  bool OnClick(int index) override {
    clicks.push_back(index);
    return Base::OnClick(index);
  }
  bool Msg(int code, WPARAM first, LPARAM second) override {
    if (code >= kNtClicked && code <= kNtItemIcon2) notes.push_back({code, static_cast<int>(first), ParamCtrl(second)});
    return Base::Msg(code, first, second);
  }
  bool OnKeyDown(int high, WPARAM first) override {
    keys.push_back(static_cast<int>(first & 0xFFFF));
    return keyAnswer || Base::OnKeyDown(high, first);
  }

  struct Note {
    int code;
    int first;
    CControl* sender;
  };
  std::vector<int> clicks;
  std::vector<Note> notes;
  std::vector<int> keys;
  bool keyAnswer = false;
};

}  // namespace uitest
