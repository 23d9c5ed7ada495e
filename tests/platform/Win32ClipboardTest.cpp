/*
 * Exercises the CF_TEXT clipboard and the global memory blocks that carry its text. Text goes in
 * as a block handed to SetClipboardData and comes back as a block that is read while the clipboard
 * is open. The clipboard outlives a single test, so a test that stores text empties it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/Win32.h"

namespace {

void PutText(const char* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
  GlobalUnlock(block);
  // On success the clipboard owns the block, so it is not freed here.
  EXPECT_NE(SetClipboardData(CF_TEXT, block), nullptr);
  ASSERT_TRUE(CloseClipboard());
}

// The two bracketed results tell a failed open from an empty clipboard. The text is copied into
// the string before the clipboard closes, because the block belongs to the clipboard.
std::string GetText() {
  if (!OpenClipboard(nullptr)) return "<not opened>";
  std::string text = "<none>";
  if (HANDLE data = GetClipboardData(CF_TEXT)) text = static_cast<const char*>(GlobalLock(data));
  CloseClipboard();
  return text;
}

TEST(Win32Clipboard, GbkTextMakesTheRoundTrip) {
  PutText("复制 the 登录 text");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetText(), "复制 the 登录 text");

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetText(), "<none>");
}

TEST(Win32Clipboard, TextWithoutTerminatorEndsAtTheBlock) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 3);
  std::memcpy(GlobalLock(block), "abc", 3);  // no zero byte inside the block
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  EXPECT_EQ(GetText(), "abc");
}

TEST(Win32Clipboard, CallsNeedTheClipboardOpenAndOneThreadHoldsIt) {
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  HGLOBAL block = GlobalAlloc(GHND, 4);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);  // refused: the caller still owns it
  EXPECT_EQ(GlobalFree(block), nullptr);

  ASSERT_TRUE(OpenClipboard(nullptr));
  bool otherOpened = true;
  // The join comes before otherOpened is read, so the plain bool needs no lock.
  std::thread([&] { otherOpened = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(otherOpened);
  EXPECT_EQ(SetClipboardData(2, GlobalAlloc(GHND, 1)), nullptr);  // only CF_TEXT
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
}

TEST(Win32Clipboard, GlobalBlocksRefuseHandlesThatAreNotLiveBlocks) {
  HGLOBAL block = GlobalAlloc(GHND, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 16u);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[15], 0);  // zero-filled
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block);  // a second free is refused, not a double free
  int local = 0;
  // A stack address never came from GlobalAlloc, so a lock has to recognise its own blocks.
  EXPECT_EQ(GlobalLock(&local), nullptr);
}

}  // namespace
