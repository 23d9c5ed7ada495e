/*
 * Checks which targets ShellExecuteA and OpenSettingsMail agree to open and which they refuse.
 * Without a display an accepted call leaves a record instead of starting a program, and
 * TakeShellOpenRecords hands over the records and empties the list. The tests therefore compare
 * two things: the returned handle value and the recorded target. Since the list outlives a single
 * call, it is drained before checks that depend on its content.
 */
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Encoding.h"
#include "platform/Win32.h"
#include "support/TempDir.h"

namespace {

// By Win32 convention ShellExecuteA returns a number dressed as a handle; values up to 32 are
// error codes.
bool Opened(HINSTANCE result) { return reinterpret_cast<std::uintptr_t>(result) > 32; }

TEST(Shell, OpensWebAddressesAndOwnFilesOnly) {
  ASSERT_FALSE(platform::HasDisplay());  // the tests run headless: calls are recorded, not run
  TempInstall install;
  install.Write("exception.log", "00012 CMain::Run\r\n");
  // The file name is UTF-8 on disk, while the matching case passes the name as a GBK literal, so
  // the call has to convert it before it can find the file.
  install.Write("data/help/" + platform::GbkToUtf8("页面") + ".txt", "");
  // Resolves links in the temporary folder's own path, because the expected targets are compared
  // as plain text with resolved paths.
  const std::string root = std::filesystem::canonical(install.Root()).string();
  platform::TakeShellOpenRecords();

  const struct {
    const char* operation;
    const char* file;
    const char* parameters;
    std::string target;  // empty: refused
  } cases[] = {
      {"open", "iexplore.exe", "https://www.example.com/pay?a=1&b=2", "https://www.example.com/pay?a=1&b=2"},
      {"open", "IEXPLORE.EXE", "HTTP://example.com", "HTTP://example.com"},
      {nullptr, "http://example.com/新闻", "", "http://example.com/" + std::string("\xE6\x96\xB0\xE9\x97\xBB")},
      {"open", "notepad.exe", "../exception.log", root + "/exception.log"},
      {"open", "..\\DATA\\help\\页面.txt", nullptr, root + "/data/help/" + "\xE9\xA1\xB5\xE9\x9D\xA2.txt"},
      // refused
      {"open", "iexplore.exe", "file:///etc/passwd", ""},
      {"open", "iexplore.exe", "javascript:alert(1)", ""},
      {"open", "iexplore.exe", "http://example.com/a b", ""},
      {"open", "iexplore.exe", "http://example.com/\n--new-window", ""},
      {"open", "iexplore.exe", "http:///path", ""},
      {"open", "cmd.exe", "/c del *", ""},
      {"open", "sh", "-c reboot", ""},
      {"open", "notepad.exe", "../../../etc/passwd", ""},
      {"open", "notepad.exe", "/etc/passwd", ""},
      {"open", "notepad.exe", "../data", ""},          // a folder, not a file
      {"open", "notepad.exe", "../missing.txt", ""},
      {"open", "../exception.log", "--extra", ""},     // no arguments for a file
      {"runas", "iexplore.exe", "https://example.com", ""},
      {"open", "ftp://example.com/file", nullptr, ""},
      {"open", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    const HINSTANCE result = ShellExecuteA(nullptr, c.operation, c.file, c.parameters, "", SW_SHOWNORMAL);
    // Taken right after the call, so that a record belongs to this case and not to an earlier one.
    const auto recorded = platform::TakeShellOpenRecords();
    const std::string label = std::string(c.file ? c.file : "(null)") + " " + (c.parameters ? c.parameters : "");
    // A refusal needs both signs: an error value and no record. Checking the return value alone
    // would miss a target that was opened anyway.
    if (c.target.empty()) {
      EXPECT_FALSE(Opened(result)) << label;
      EXPECT_TRUE(recorded.empty()) << label;
    } else {
      EXPECT_TRUE(Opened(result)) << label;
      ASSERT_EQ(recorded.size(), 1u) << label;
      EXPECT_EQ(recorded[0].target, c.target) << label;
      EXPECT_EQ(recorded[0].showCommand, SW_SHOWNORMAL);
    }
  }
}

// Mail addresses open only from the settings, and only plain ones; a "mailto:" from any other
// text stays refused.
TEST(Shell, MailOpensOnlyForPlainSettingsAddresses) {
  platform::TakeShellOpenRecords();
  EXPECT_FALSE(Opened(ShellExecuteA(nullptr, "open", "mailto:help@example.com", nullptr, "", SW_SHOWNORMAL)));
  // The subject is percent-encoded: the blank becomes %20 and '&' becomes %26, as a bare '&' would
  // begin another mail field. The dot and the plus sign in the address stay as they are.
  EXPECT_TRUE(Opened(platform::OpenSettingsMail("help.desk+1@example.com", "a b&c", SW_SHOWNORMAL)));
  auto recorded = platform::TakeShellOpenRecords();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].target, "mailto:help.desk+1@example.com?subject=a%20b%26c");
  for (const char* address : {"", "help", "@example.com", "help@", "a@b@c", "help@example.com?cc=x", "help@example.com&body=x",
                              "help me@example.com", "help@example.com\n", "-x@example.com/../"}) {
    EXPECT_FALSE(Opened(platform::OpenSettingsMail(address, "s", SW_SHOWNORMAL))) << address;
  }
  // The accepted mail was already taken above, so any record found here would come from one of the
  // refused addresses.
  EXPECT_TRUE(platform::TakeShellOpenRecords().empty());
}

TEST(Shell, SymbolicLinksCannotLeadOutOfTheInstallation) {
  TempInstall install;
  // The link lies inside the data folder, so its path alone looks acceptable; the outside target
  // appears when the link is resolved.
  std::filesystem::create_symlink("/etc/hostname", install.Root() / "data" / "link.txt");
  EXPECT_FALSE(Opened(ShellExecuteA(nullptr, "open", "notepad.exe", "../data/link.txt", "", SW_SHOWNORMAL)));
  EXPECT_TRUE(platform::TakeShellOpenRecords().empty());
}

}  // namespace
