/*
 * Checks that a copy puts the given number of bytes on the clipboard and that a failed copy leaves
 * the old text there.
 */
#include "core/ClipboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/Win32.h"
#include "support/ClipboardFixture.h"

namespace {

TEST(CopyTextToClipboard, CopiesTheGivenBytes) {
  ASSERT_TRUE(CopyTextToClipboard("中文abc", 5));
  EXPECT_EQ(ClipboardText(), "中文a");
  ASSERT_TRUE(CopyTextToClipboard("", 0));
  EXPECT_EQ(ClipboardText(), "");
}

TEST(CopyTextToClipboard, FailsWhileTheClipboardIsOpen) {
  ASSERT_TRUE(CopyTextToClipboard("old", 3));
  ASSERT_TRUE(OpenClipboard(nullptr));
  bool copied = true;
  // Copies from a second thread while this one holds the clipboard open; closing it before the
  // join could let the copy succeed.
  std::thread other([&copied] { copied = CopyTextToClipboard("new", 3); });
  other.join();
  CloseClipboard();
  EXPECT_FALSE(copied);
  EXPECT_EQ(ClipboardText(), "old");
  EXPECT_FALSE(CopyTextToClipboard(nullptr, 3));
}

}  // namespace
