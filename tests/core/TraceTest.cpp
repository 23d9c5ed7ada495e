/*
 * Checks the log that guarded scopes write while an exception unwinds through them. A guard adds
 * its line number and name as the exception passes, so entries run from the innermost call
 * outwards. RestartExceptionTrace makes the log behave as in a new run: the first exception after
 * it replaces the old file, and later ones append.
 */
#include "core/Trace.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TempDir.h"

namespace {

struct Guarded {
  // Counts two lines down to the TRACE_SCOPE call, whose line number the log reports. A line
  // inserted between them would break the expected text.
  static constexpr int kInnerLine = __LINE__ + 2;
  static int Inner() {
    TRACE_SCOPE("CInner::Throw");
    throw std::runtime_error("boom");
  }
  static constexpr int kMiddleLine = __LINE__ + 2;
  static int Middle() {
    TRACE_SCOPE("CMiddle::Call");
    return Inner();
  }
  static constexpr int kOuterLine = __LINE__ + 2;
  static int Outer() {
    TRACE_SCOPE("COuter::Run");
    return Middle();
  }
  static int Quiet() {
    TRACE_SCOPE("CQuiet::Run");
    try {
      return Inner();
    } catch (const std::runtime_error&) {
      return 1;  // handled here: this guard must stay silent
    }
  }
};

std::string Line(int line, const char* name) {
  char text[64];
  std::snprintf(text, sizeof(text), "%05d %s\r\n", line, name);
  return text;
}

}  // namespace

TEST(ExceptionTrace, WritesThePathFromTheInnermostMethodOutwards) {
  TempInstall install;
  install.Write("exception.log", "left over from an earlier run\r\n");
  RestartExceptionTrace();

  EXPECT_THROW(Guarded::Outer(), std::runtime_error);

  const std::string expected = Line(Guarded::kInnerLine, "CInner::Throw") + Line(Guarded::kMiddleLine, "CMiddle::Call") + Line(Guarded::kOuterLine, "COuter::Run");
  EXPECT_EQ(install.Read("exception.log"), expected);

  // A second exception in the same run appends.
  EXPECT_THROW(Guarded::Middle(), std::runtime_error);
  EXPECT_EQ(install.Read("exception.log"), expected + Line(Guarded::kInnerLine, "CInner::Throw") + Line(Guarded::kMiddleLine, "CMiddle::Call"));
}

TEST(ExceptionTrace, AnExceptionCaughtInsideAGuardedMethodTracesOnlyWhereItPassed) {
  TempInstall install;
  RestartExceptionTrace();

  EXPECT_EQ(Guarded::Quiet(), 1);
  EXPECT_EQ(install.Read("exception.log"), Line(Guarded::kInnerLine, "CInner::Throw"));
}

TEST(ExceptionTrace, NoExceptionLeavesTheOldFileUntouched) {
  TempInstall install;
  install.Write("exception.log", "previous run\r\n");
  RestartExceptionTrace();
  { TRACE_SCOPE("CCalm::Run"); }
  EXPECT_EQ(install.Read("exception.log"), "previous run\r\n");
}
