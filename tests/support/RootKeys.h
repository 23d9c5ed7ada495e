// The root window with the program's keyboard hooks (the own level and the newbie guide are
// the test's), the request observer, the replaceable clock and the game data, for the tests of
// the keys and of the feature window commands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/RootWindow.h"
#include "core/Settings.h"
#include "gamedata/GameData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/HookOverride.h"
#include "support/QueuedBoxes.h"
#include "support/RequestRecorder.h"
#include "support/TempDir.h"

namespace mainwndtest {

// One request kept by value, so a test can compare it later. The observer in SetUp fills it by
// position, so the order of the fields must match the braces there.
struct SentRequest {
  WORD id;
  std::int32_t value;
  std::string body;
  WORD at10 = 0;
  WORD at6 = 0;
};

class RootKeys : public RootWindow {
 protected:
  void SetUp() override {
    RootWindow::SetUp();
    // The clock reads now_ at each call, so a test moves time by changing that field.
    platform::SetTickSource([this] { return now_; });
    gameData_ = std::make_unique<CGameData>();
    g_pGameData = gameData_.get();
    g_pGameControl = &control_;
    // This runs when a test looks at sent_, not when the client sends. Its push_back asks for
    // another sync, which does nothing from inside an observer. The body is copied by length, so
    // zero bytes in it are kept.
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      sent_.push_back(
          {header.id, header.value, std::string(static_cast<const char*>(body), length), header.at10,
           header.at6});
    });
    root_->SetCommandObserver(
        [this](int id, WPARAM wParam, LPARAM lParam) { commands_.push_back({id, wParam, lParam}); });
    g_MsgBoxMgr.SetRootCommand(nullptr);  // boxes stay queued, where the tests read them
    RootKeyServicesTable& services = RootKeyServices();
    // Both tables are saved whole, so a test may replace any entry and TearDown puts it back.
    savedFeature_ = FeatureWndServices();
    savedCalls_ = FeatureWndCalls();
    // The two hooks read level_ and guide_ when called, so a test can change either halfway.
    ownLevel_.emplace(services.ownLevel, [this] { return level_; });
    guideRunning_.emplace(services.guideRunning, [this] { return guide_; });
  }
  void TearDown() override {
    guideRunning_.reset();
    ownLevel_.reset();
    FeatureWndServices() = savedFeature_;
    FeatureWndCalls() = savedCalls_;
    ReleaseModifiers();
    root_->SetCommandObserver(nullptr);
    link_.reset();
    g_pGameControl = nullptr;
    g_pGameData = nullptr;
    platform::SetTickSource(nullptr);
    tagMsgBoxInfo box;
    while (g_MsgBoxMgr.PopMsg(box)) {
    }
    RootWindow::TearDown();
  }
  static void Hold(BYTE key, bool down) { platform::InjectKey(nullptr, key, down); }
  static void ReleaseModifiers() {
    Hold(VK_CONTROL, false);
    Hold(VK_MENU, false);
  }
  // A key down straight to the root, with the modifiers held as given.
  bool KeyDown(int vk, bool ctrl = false, bool alt = false) {
    // Both modifiers are set either way, so one that a test held through Hold is overridden here
    // and is up after the call.
    Hold(VK_CONTROL, ctrl);
    Hold(VK_MENU, alt);
    const bool consumed = root_->Msg(kEvKeyDown, static_cast<WPARAM>(vk), 0);
    ReleaseModifiers();
    return consumed;
  }
  std::vector<int> CommandIds() const {
    std::vector<int> ids;
    for (const Received& r : commands_) ids.push_back(r.id);
    return ids;
  }
  std::vector<std::string> AlertTexts() {
    return TakeQueuedTexts();
  }
  // Clearing sent_ first takes in what the client has already sent, so those requests do not turn
  // up in a later look.
  void Clear() {
    commands_.clear();
    sent_.clear();
  }

  TempInstall install_;
  std::uint64_t now_ = 100000;
  std::unique_ptr<CGameData> gameData_;
  CGameControl control_;
  // Declared before link_ and so destroyed after it, because the link's observer writes into this
  // list.
  netrec::RecordedList<SentRequest> sent_;
  std::optional<netrec::CRecordedLink> link_;
  std::vector<Received> commands_;
  std::optional<HookOverride<int()>> ownLevel_;
  std::optional<HookOverride<bool()>> guideRunning_;
  FeatureWndServicesTable savedFeature_;
  FeatureWndCallsTable savedCalls_;
  int level_ = 30;
  bool guide_ = false;
};

}  // namespace mainwndtest
