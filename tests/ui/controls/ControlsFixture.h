// Shared pieces of the stock-control tests: a root control window of 800 x 600 with a
// recording parent window, modifier keys held through the platform's key state, and clipboard
// helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "ui/ControlContainer.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

// A notification as the parent saw it.
struct Notice {
  int code;
  WPARAM first;
  LPARAM second;
};

// A container that records every notification it is sent (a code from 513, or any code with
// a sender) and consumes it.
class CRecordingParent : public CControlContainer {
 public:
  bool Msg(int code, WPARAM first, LPARAM second) override {
    if (code >= 513 || second != 0) {
      notices.push_back({code, first, second});
      return true;
    }
    return CControlContainer::Msg(code, first, second);
  }
  int Count(int code) const {
    int n = 0;
    for (const Notice& notice : notices) n += notice.code == code ? 1 : 0;
    return n;
  }
  std::vector<Notice> notices;
};

// A root window that records the commands that reach it (codes above the input events that
// the root window does not handle itself).
class CRecordingRoot : public CCtrlMainWin {
 public:
  bool Msg(int code, WPARAM first, LPARAM second) override {
    if (code > 270 && code != 526) {
      commands.push_back({code, first, second});
      return true;
    }
    return CCtrlMainWin::Msg(code, first, second);
  }
  std::vector<Notice> commands;
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new CRecordingRoot();
    root->Create();
    root->ReSize(800, 600);
    parent = new CRecordingParent();
    root->AddControl(parent, -1);
    parent->Create(root, 0, 0, 800, 600, 1, 0xFFFFFFFF, nullptr);
  }
  void TearDown() override {
    ReleaseKeys();
    delete root;
  }

  static void Hold(BYTE key, bool down) { platform::InjectKey(nullptr, key, down); }
  static void ReleaseKeys() {
    Hold(VK_SHIFT, false);
    Hold(VK_CONTROL, false);
  }
  static void SetClipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(0, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
  }
  static std::string GetClipboard() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    HANDLE block = GetClipboardData(CF_TEXT);
    if (block != nullptr) {
      const char* data = static_cast<const char*>(GlobalLock(block));
      if (data != nullptr) text.assign(data, strnlen(data, GlobalSize(block)));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
  }

  CRecordingRoot* root = nullptr;
  CRecordingParent* parent = nullptr;
};
