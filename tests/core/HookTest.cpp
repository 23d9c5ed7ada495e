/*
 * Checks a named, typed slot for a function that may be called before it has been set. An unset
 * hook answers with a value-initialised result and writes its name to the debug output on the
 * first call only. Once a callable is assigned, calls pass straight through to it and write
 * nothing.
 */
#include "core/Hook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/DebugOutput.h"

TEST(Hook, AnUnsetHookAnswersNothingAndNamesItselfOnce) {
  Hook<std::pair<const int*, int>(int kind)> records{"records"};
  Hook<bool(const std::string& name)> menu{"menu"};
  CapturedDebugOutput debug;
  EXPECT_EQ(records(1), (std::pair<const int*, int>{nullptr, 0}));
  EXPECT_EQ(records(2), (std::pair<const int*, int>{nullptr, 0}));
  EXPECT_FALSE(menu("tom"));
  EXPECT_FALSE(static_cast<bool>(menu));
  const std::string output = debug.Take();
  // records was called twice yet leaves one line, and menu still leaves its own, so the reminder
  // is kept per hook.
  EXPECT_EQ(CountOccurrences(output, "hook records is not set"), 1) << output;
  EXPECT_EQ(CountOccurrences(output, "hook menu is not set"), 1) << output;
}

TEST(Hook, ASetHookIsCalledWithItsArgumentsAndTracesNothing) {
  Hook<int(const std::string& text, int add)> measure{"measure"};
  CapturedDebugOutput debug;
  EXPECT_EQ(measure("early", 1), 0);  // before its subsystem installs it
  std::string seen;
  measure = [&](const std::string& text, int add) {
    seen = text;
    return static_cast<int>(text.size()) + add;
  };
  EXPECT_TRUE(static_cast<bool>(measure));
  EXPECT_EQ(measure("abc", 10), 13);
  EXPECT_EQ(seen, "abc");
  // The single line comes from the early call.
  EXPECT_EQ(CountOccurrences(debug.Take(), "is not set"), 1);
}
