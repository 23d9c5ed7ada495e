/*
 * Feeds launch texts to ParseCommandLine and compares the resulting record with a table field by
 * field. The two-argument form fills the caller's record and the one-argument form fills
 * g_LaunchParams, which the test puts back afterwards. The last test checks that
 * HideLaunchPassword masks password values in the caller's own buffer.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The defaults describe a record in which nothing was read, so a row names just the fields it
// expects to change.
struct Expected {
  int launched = 0;
  const char* ip = "";
  int port = 0;
  const char* user = "";
  const char* password = "";
  const char* servername = "";
  const char* areaname = "";
  int imenable = 0;
  int follow = 0;
};

struct CommandLineCase {
  const char* name;
  std::string text;
  Expected expected;
};

// Marks a row whose text held at least one key with a value. The mark is independent of whether
// the value was taken: an unknown key or an over-long ip still counts, while "-user:" and "-port"
// leave it 0.
Expected Launched(Expected e) {
  e.launched = 1;
  return e;
}

const std::string kLong300(300, 'a');

}  // namespace

TEST(ParseCommandLine, TableOfCases) {
  const CommandLineCase cases[] = {
      {"keys ignore case, values keep it", "-IP:10.0.0.1 -Port:6000", Launched({.ip = "10.0.0.1", .port = 6000})},
      {"empty text", "", {}},
      {"every known key", "-user:Abc -PASSWORD:Se+cr&t -servername:S1 -areaname:North -imenable:1 -follow:2",
       Launched({.user = "Abc", .password = "Se+cr&t", .servername = "S1", .areaname = "North", .imenable = 1, .follow = 2})},
      {"a 16-character ip is ignored and the next token still parsed", "-ip:1234567890123456 -port:80", Launched({.port = 80})},
      {"a 15-character ip fits", "-ip:123.456.789.12", Launched({.ip = "123.456.789.12"})},
      {"an empty value ends the scan", "-user: -port:80", {}},
      {"a key without a colon ends the scan", "-port", {}},
      {"an empty key ends the scan", "-:x -port:1", {}},
      {"a lone dash at the end ends the scan", "junk -", {}},
      {"text before the first dash is skipped", "launcher.exe -port:5", Launched({.port = 5})},
      {"the key runs up to the colon, blanks included", "-port 80 -ip:1.2.3.4", Launched({})},
      {"unknown keys count as read", "-foo:bar", Launched({})},
      {"unknown keys are skipped", "-foo:bar -port:5", Launched({.port = 5})},
      {"31 characters fit a name", "-user:" + std::string(31, 'u'), Launched({.user = "uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu"})},
      {"32 characters do not", "-user:" + std::string(32, 'u') + " -port:3", Launched({.port = 3})},
      {"the area name field is larger but takes 31 characters too", "-areaname:" + std::string(32, 'n'), Launched({})},
      {"7-digit numbers are read", "-port:1234567 -follow:-12", Launched({.port = 1234567, .follow = -12})},
      {"8-digit numbers are ignored", "-port:12345678 -imenable:99999999", Launched({})},
      {"a value beyond the token buffer is ignored", "-user:" + kLong300 + " -port:9", Launched({.port = 9})},
      {"a key beyond the token buffer is unknown", "-" + kLong300 + ":v -port:9", Launched({.port = 9})},
      {"a later value replaces an earlier one", "-port:1 -port:2", Launched({.port = 2})},
      {"GBK values are kept whole", "-user:张三 -servername:晴岚一区", Launched({.user = "张三", .servername = "晴岚一区"})},
      {"the second byte of a character is never taken for the blank", "-user:\xB0 abc -port:7", Launched({.port = 7, .user = "\xB0 abc"})},
      {"nor for the colon", "-\xB0:port:9", Launched({})},
      {"a lead byte at the very end stands alone", "-user:ab\xB0", Launched({.user = "ab\xB0"})},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each row keeps a value parsed earlier from satisfying a later
    // expectation.
    LaunchParams params;
    ParseCommandLine(c.text.c_str(), params);
    EXPECT_EQ(params.bLaunched, c.expected.launched);
    EXPECT_STREQ(params.ip, c.expected.ip);
    EXPECT_EQ(params.port, c.expected.port);
    EXPECT_STREQ(params.user, c.expected.user);
    EXPECT_STREQ(params.password, c.expected.password);
    EXPECT_STREQ(params.servername, c.expected.servername);
    EXPECT_STREQ(params.areaname, c.expected.areaname);
    EXPECT_EQ(params.imenable, c.expected.imenable);
    EXPECT_EQ(params.follow, c.expected.follow);
  }
}

TEST(ParseCommandLine, NullIsEmptyAndTheGlobalRecordIsFilled) {
  LaunchParams params;
  // Set beforehand to show that a null text resets the record instead of leaving it as it was.
  params.bLaunched = 1;
  ParseCommandLine(nullptr, params);
  EXPECT_EQ(params.bLaunched, 0);

  ParseCommandLine("-port:4321");
  EXPECT_EQ(g_LaunchParams.port, 4321);
  // The record is global to the process, so port 4321 would otherwise reach later tests.
  g_LaunchParams = LaunchParams{};
}

// The mask keeps the length: "secret" becomes six asterisks. The word password counts only as a
// key after a dash, so "-user:password" stays as it is.
TEST(HideLaunchPassword, OverwritesOnlyPasswordValues) {
  const std::pair<std::string, std::string> cases[] = {
      {"-password:secret", "-password:******"},
      {"-PassWord:ab", "-PassWord:**"},
      {"-user:me -password:pw -port:1", "-user:me -password:** -port:1"},
      {"-user:password", "-user:password"},
      {"password:secret", "password:secret"},
      {"-password:", "-password:"},
  };
  for (const auto& [argument, hidden] : cases) {
    // The function writes through the pointer, so it gets a writable copy and the table's text
    // stays intact for comparison.
    std::string copy = argument;
    HideLaunchPassword(copy.data());
    EXPECT_EQ(copy, hidden) << argument;
  }
  HideLaunchPassword(nullptr);
}
