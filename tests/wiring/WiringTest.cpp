// The running client is wired whole: after the program's own installation (the code the client
// runs at start-up, nothing made here) every hook of every table is filled, except those whose
// target is a companion library that cannot exist on this machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Installation.h"
#include "core/Hook.h"
#include "support/MissingTargets.h"

TEST(Wiring, TheProgramsInstallationFillsEveryHook) {
  InstallClient();
  std::vector<std::string> empty;
  std::size_t walked = 0;
  ForEachHook([&](const HookBase& hook) {
    ++walked;
    if (!hook.IsSet() && missingtargets::AbsentLibraryOf(hook.Name()) == nullptr) empty.emplace_back(hook.Name());
  });
  std::sort(empty.begin(), empty.end());
  std::string names;
  for (const std::string& name : empty) names += "  " + name + "\n";
  EXPECT_TRUE(empty.empty()) << empty.size() << " of " << walked << " hooks are empty:\n" << names;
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
