/*
 * Checks the calls to an optional statistics library and the log-in timer that reports through
 * them. A fake library records each call as text, and a fake clock replaces the platform's tick
 * source, so a whole log-in can be played stage by stage and compared with one expected string.
 * Without the library the same calls must simply do nothing.
 */
#include "core/LoginTiming.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Ident.h"
#include "platform/Time.h"
#include "platform/companions/Ident.h"
#include "support/CompanionFixture.h"

namespace {

using LogFn = const char* (*)();
using ClearFn = void (*)();

std::string IdentLog() {
  LogFn log = FakeEntry<LogFn>(kIdentLibrary, "FakeIdent_Log");
  // A missing fake gives a readable mismatch instead of a call through a null pointer.
  return log ? log() : "(no fake library)";
}

class FakeClock {
 public:
  FakeClock() {
    platform::SetTickSource([this] { return now; });
  }
  // The tick source captures this object, so it has to be removed before the object goes.
  ~FakeClock() { platform::SetTickSource(nullptr); }
  std::uint64_t now = 1000;
};

class IdentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library must be in place before KVIdent_Init looks for it.
    InstallFakeLibrary(install_, "KVIdent", "KVIdent");
    KVIdent_Init();
    if (ClearFn clear = FakeEntry<ClearFn>(kIdentLibrary, "FakeIdent_Clear")) clear();
  }
  // Runs before install_ is destroyed, so the library is finished with while its folder still
  // exists.
  void TearDown() override { KVIdent_Fin(); }

  TempInstall install_;
};

TEST(KVIdent, WithoutTheLibraryEveryCallIsSkipped) {
  TempInstall install;
  KVIdent_Init();
  KVIdent_Set_Int(1, 2, 0);
  KVIdent_Set_Counter(4501, 1, 0);
  KVIdent_Fin();
  CLoginTiming timing;
  timing.OnStage(CLoginTiming::kAccountSent);
  timing.OnStage(CLoginTiming::kAccountAccepted);
}

TEST_F(IdentTest, CallsAndValuesReachThePresentLibrary) {
  KVIdent_Set_Int(3, 42, 0);
  KVIdent_Set_Counter(7, 1, 0);
  EXPECT_EQ(IdentLog(), "int(3,42,0);counter(7,1,0);");
}

TEST_F(IdentTest, LoginTimeIsReportedOnceWhenUnderTwoMinutes) {
  const struct {
    const char* name;
    std::uint64_t acceptAfter;
    const char* expected;
  } cases[] = {
      {"quick log-in", 1500, "counter(4501,1,0);int(4004,1500,0);"},
      {"just under two minutes", 119999, "counter(4501,1,0);int(4004,119999,0);"},
      {"two minutes are dropped", 120000, "counter(4501,1,0);"},
      {"125 seconds are dropped", 125000, "counter(4501,1,0);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log gathers calls across cases, so each case starts by emptying it.
    if (ClearFn clear = FakeEntry<ClearFn>(kIdentLibrary, "FakeIdent_Clear")) clear();
    // Declared before the timer, so the fake ticks outlast it.
    FakeClock clock;
    CLoginTiming timing;
    timing.OnStage(CLoginTiming::kLoginWindowCreated);
    timing.OnStage(CLoginTiming::kAccountSent);
    clock.now += c.acceptAfter;
    timing.OnStage(CLoginTiming::kAlternativeAccepted);
    // Two acceptance stages follow one send, yet the log may hold one time at most.
    timing.OnStage(CLoginTiming::kAccountAccepted);
    EXPECT_EQ(IdentLog(), std::string(c.expected));
  }
}

TEST_F(IdentTest, OnlyTheFirstSendAndTheFirstAcceptanceCount) {
  FakeClock clock;
  CLoginTiming timing;
  timing.OnStage(CLoginTiming::kAccountAccepted);  // accepted before anything was sent: nothing
  timing.OnStage(CLoginTiming::kAccountSent);
  clock.now += 300;
  timing.OnStage(CLoginTiming::kAccountSent);  // a second send does not restart the clock
  clock.now += 200;
  timing.OnStage(CLoginTiming::kAccountAccepted);
  // A second full round after a reported log-in adds neither a counter nor a time. The reported
  // 500 is 300 + 200, counted from the first send.
  timing.OnStage(CLoginTiming::kAccountSent);
  timing.OnStage(CLoginTiming::kAccountAccepted);
  timing.OnStage(999);
  EXPECT_EQ(IdentLog(), "counter(4501,1,0);int(4004,500,0);");
}

}  // namespace
