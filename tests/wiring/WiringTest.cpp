// The running client is wired whole: after the program's own installation (the code the client
// runs at start-up, nothing made here) every hook of every table is filled, except those whose
// target is a companion library that cannot exist on this machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Installation.h"
#include "core/Hook.h"
#include "gamedata/TalkMgr.h"
#include "support/MissingTargets.h"

namespace {

// Hooks that an object made after start-up fills while it lives and empties when it goes.
struct LateHook {
  const char* hook;
  const char* owner;
};
constexpr LateHook kLateHooks[] = {
    {"chat.parseTalkName", "CTalkMgr"},    {"chat.getChannelMark", "CTalkMgr"},
    {"chat.setPrivateName", "CTalkMgr"},   {"chat.currentLine", "CExtraMsgMgr"},
    {"chat.chatOptions", "CExtraMsgMgr"},  {"talk.hundredGridMsg", "CHundredGridWnd"},
};

bool IsLate(const std::string& name) {
  return std::any_of(std::begin(kLateHooks), std::end(kLateHooks), [&](const LateHook& late) { return name == late.hook; });
}

// Whether each hook an owner fills is set.
std::vector<bool> OwnedHooksSet(const std::string& owner) {
  std::vector<bool> set;
  for (const LateHook& late : kLateHooks) {
    if (owner != late.owner) continue;
    ForEachHook([&](const HookBase& hook) {
      if (hook.Name() == std::string(late.hook)) set.push_back(hook.IsSet());
    });
  }
  return set;
}

}  // namespace

TEST(Wiring, TheProgramsInstallationFillsEveryHook) {
  InstallClient();
  std::vector<std::string> empty;
  std::size_t walked = 0;
  ForEachHook([&](const HookBase& hook) {
    ++walked;
    if (!hook.IsSet() && !IsLate(hook.Name()) && missingtargets::AbsentLibraryOf(hook.Name()) == nullptr)
      empty.emplace_back(hook.Name());
  });
  std::sort(empty.begin(), empty.end());
  std::string names;
  for (const std::string& name : empty) names += "  " + name + "\n";
  EXPECT_TRUE(empty.empty()) << empty.size() << " of " << walked << " hooks are empty:\n" << names;
}

TEST(Wiring, AnOwnerMadeAfterStartUpFillsItsHooksWhileItLives) {
  InstallClient();
  EXPECT_EQ(OwnedHooksSet("CTalkMgr"), std::vector<bool>(3, false));
  {
    const auto talk = std::make_unique<CTalkMgr>();
    EXPECT_EQ(OwnedHooksSet("CTalkMgr"), std::vector<bool>(3, true));
  }
  EXPECT_EQ(OwnedHooksSet("CTalkMgr"), std::vector<bool>(3, false)) << "a call after the owner went would reach freed memory";
}

TEST(Wiring, AClientLogLineAboutAMissingTargetIsFound) {
  const std::string log =
      "frame 1\n"
      "hook protocol.mailWalkerStep is not set: nothing done\n"
      "CMainWnd: window class CFooWnd is not available\n"
      "all well\n";
  EXPECT_EQ(missingtargets::MissingTargetLines(log),
            "hook protocol.mailWalkerStep is not set: nothing done\n"
            "CMainWnd: window class CFooWnd is not available\n");
  EXPECT_EQ(missingtargets::MissingTargetLines("frame 1\nframe 2\n"), "");
}
