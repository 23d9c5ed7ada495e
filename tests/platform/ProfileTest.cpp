/*
 * Exercises reading and writing of INI settings through the Win32 private profile calls.
 * GoogleTest builds a new fixture for each test, and SetUp writes the same settings text into it,
 * so tests do not depend on each other's writes. Most reads go through Read, which also checks the
 * returned length; writes call WritePrivateProfileStringA directly and are judged by the raw bytes
 * of the file or by reading the key back. Paths use either slash and differing case, yet have to
 * reach the same file under data.
 */
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/System.h"
#include "support/TempDir.h"

namespace {

// A settings file the way players and installers leave them: CRLF, comments, odd spacing.
const char* const kConfig =
    "; player settings\r\n"
    "[Config]\r\n"
    "Sound = Yes \r\n"
    "MusicVol=\t45\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Unbalanced=\"abc'\r\n"
    "Inner=a \"b\" c\r\n"
    ";Commented=1\r\n"
    "  ;Indented=1\r\n"
    "Empty=\r\n"
    "Hex=0x1F\r\n"
    "Negative=-12abc\r\n"
    "Word=abc\r\n"
    "Equals=a=b\r\n"
    "Sound=No\r\n"
    "名字=晴岚\r\n"
    "NoEquals\r\n"
    "[  Other Section ]\r\n"
    "Sound=other\r\n"
    "[config]\r\n"
    "Late=ignored, the first section counts\r\n";

class Profile : public ::testing::Test {
 protected:
  void SetUp() override { install_.Write("data/config.ini", kConfig); }

  // Reads one value and checks that the returned count equals the length of the terminated text.
  // The buffer has 8 bytes more than the size passed on and is filled with '#', so a missing
  // terminator makes strlen run into the filler and the check fails. The size must be at least 1,
  // as with 0 nothing is terminated.
  std::string Read(const char* section, const char* key, const char* def = "DEF", DWORD size = 256,
                   const char* file = "..\\DATA\\Config.ini") {
    std::string buffer(size + 8, '#');
    const DWORD n = GetPrivateProfileStringA(section, key, def, buffer.data(), size, file);
    EXPECT_EQ(n, std::strlen(buffer.c_str())) << key;
    return buffer.substr(0, n);
  }

  TempInstall install_;
};

// Each row is one lookup in kConfig. "DEF" as the expected text means the key was not found, which
// is how comment lines, a line without '=' and keys of the repeated [config] section show up. An
// empty expected text means the key was found with nothing after the '='.
TEST_F(Profile, ReadsWithWin32Rules) {
  const struct {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"Config", "Sound", "Yes"},            // blanks trimmed, first key wins
      {"CONFIG", "sound", "Yes"},            // names without regard to case
      {"Config", "MusicVol", "45"},          // tab trimmed
      {"Config", "Quoted", "  padded  "},    // quotes removed, inner blanks kept
      {"Config", "Single", "x"},
      {"Config", "Unbalanced", "\"abc'"},    // only matching quotes go
      {"Config", "Inner", "a \"b\" c"},
      {"Config", "Commented", "DEF"},
      {"Config", "Indented", "DEF"},
      {"Config", ";Commented", "DEF"},
      {"Config", "Empty", ""},               // present but empty is not the default
      {"Config", "Equals", "a=b"},
      {"Config", "名字", "晴岚"},
      {"Config", "NoEquals", "DEF"},
      {"Config", "Late", "DEF"},
      {"other section", "Sound", "other"},
      {"  Config\t", " MusicVol  ", "45"},  // names given with blanks are trimmed as well
      {" other section ", "\tSound", "other"},
      {"Missing", "Sound", "DEF"},
      {"Config", "Missing", "DEF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(Profile, DefaultsAndMissingFiles) {
  EXPECT_EQ(Read("Config", "Sound", "x", 256, "../data/absent.ini"), "x");
  // A missing folder must act like a missing file: the default comes back.
  EXPECT_EQ(Read("Config", "Sound", "x", 256, "../nofolder/absent.ini"), "x");
  EXPECT_EQ(Read("Config", "Missing", nullptr), "");
  // Trailing blanks and tabs are cut from the default, while leading ones stay, as the next case
  // shows.
  EXPECT_EQ(Read("Config", "Missing", "trailing  \t"), "trailing");
  EXPECT_EQ(Read("Config", "Missing", "  leading"), "  leading");
}

TEST_F(Profile, ResultIsCutToTheBuffer) {
  // A size of 4 leaves room for three characters and the terminator, so a "b" c becomes a, blank,
  // quote. A size of 1 holds the terminator alone.
  EXPECT_EQ(Read("Config", "Inner", "", 4), "a \"");
  EXPECT_EQ(Read("Config", "Inner", "", 1), "");
  EXPECT_EQ(Read("Config", "Missing", "default", 3), "de");
  char untouched = '#';
  // Calls the API directly because Read would fail here: with size 0 nothing is written, and
  // strlen would count the '#' filler against a result of 0.
  EXPECT_EQ(GetPrivateProfileStringA("Config", "Sound", "", &untouched, 0, "../data/config.ini"), 0u);
  EXPECT_EQ(untouched, '#');
}

// The number ends at the first character that does not fit, so "-12abc" gives -12, which wraps to
// 4294967284 as a UINT. An empty value yields the default 7, unlike "abc", which yields 0.
TEST_F(Profile, ReadsLeadingNumbers) {
  const struct {
    const char* key;
    UINT expected;
  } cases[] = {
      {"MusicVol", 45},
      {" MusicVol\t", 45},  // a key given with blanks
      {"Hex", 0x1F},
      {"Negative", static_cast<UINT>(-12)},
      {"Word", 0},  // present but not a number: 0, the default is for a missing key
      {"Sound", 0},
      {"Empty", 7},
      {"Missing", 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPrivateProfileIntA("Config", c.key, 7, "../data/config.ini"), c.expected) << c.key;
  }
  EXPECT_EQ(GetPrivateProfileIntA("Config", "MusicVol", 7, "../data/absent.ini"), 7u);
}

TEST_F(Profile, WritingKeepsEveryOtherLine) {
  ASSERT_TRUE(WritePrivateProfileStringA("config", "musicvol", "60", "../data/config.ini"));
  std::string expected = kConfig;
  // The 12 is the length of the old entry: 8 for the name, 1 for '=', 1 for the tab and 2 for the
  // digits. The new entry takes the caller's spelling of the key, and the line's CRLF stays.
  expected.replace(expected.find("MusicVol=\t45"), 12, "musicvol=60");
  EXPECT_EQ(install_.Read("data/config.ini"), expected);

  // A new key goes after the section's last entry; a new section at the end.
  ASSERT_TRUE(WritePrivateProfileStringA("Other Section", "Light", "1", "../data/config.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("ConfigEx", "Key", "  v  ", "../data/config.ini"));
  // The 13 steps over "Sound=other" and its CRLF, so the new line lands directly before the second
  // [config] header.
  expected.replace(expected.find("Sound=other\r\n") + 13, 0, "Light=1\r\n");
  expected += "[ConfigEx]\r\nKey=  v  \r\n";
  EXPECT_EQ(install_.Read("data/config.ini"), expected);
  // The blanks around v are stored in the file as given, but reading trims them, so an unquoted
  // value does not round-trip with its outer blanks.
  EXPECT_EQ(Read("ConfigEx", "Key"), "v");
}

// A null value deletes a key, and a null key deletes the whole section. Deleting a key that does
// not exist counts as success.
TEST_F(Profile, DeletingKeysAndSections) {
  ASSERT_TRUE(WritePrivateProfileStringA("Config", "Sound", nullptr, "../data/config.ini"));
  EXPECT_EQ(Read("Config", "Sound"), "No");  // the second copy is now the first
  ASSERT_TRUE(WritePrivateProfileStringA("Config", "Absent", nullptr, "../data/config.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("other section", nullptr, nullptr, "../data/config.ini"));
  const std::string content = install_.Read("data/config.ini");
  EXPECT_EQ(content.find("Other Section"), std::string::npos);
  EXPECT_EQ(content.find("Sound=other"), std::string::npos);
  // Removing [  Other Section ] has to stop at the next header, so the repeated [config] section
  // behind it must survive with its entry.
  EXPECT_NE(content.find("[config]\r\nLate="), std::string::npos);
}

TEST_F(Profile, CreatesFilesAndReplacesAtomically) {
  ASSERT_TRUE(WritePrivateProfileStringA("ConfigEx", "Mode", "Yes", "../data/HDConfig.dat"));
  EXPECT_EQ(install_.Read("data/HDConfig.dat"), "[ConfigEx]\r\nMode=Yes\r\n");
  // The other spelling of folder and file has to find the existing file. If it made a second one,
  // the first would still say Yes and the count below would be 3.
  ASSERT_TRUE(WritePrivateProfileStringA("ConfigEx", "Mode", "No", "../DATA/hdconfig.DAT"));
  EXPECT_EQ(install_.Read("data/HDConfig.dat"), "[ConfigEx]\r\nMode=No\r\n");
  // Only the two settings files are left: no temporary file beside them.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(install_.Root() / "data")) {
    EXPECT_TRUE(entry.path().filename() == "HDConfig.dat" || entry.path().filename() == "config.ini")
        << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 2u);
  // Writing creates a missing file but not a missing folder.
  EXPECT_FALSE(WritePrivateProfileStringA("ConfigEx", "Mode", "Yes", "../missing/HDConfig.dat"));
}

// The file uses bare LF and its last line has no line end. The write must first end that line, or
// the result would be "A=1B=2", and then use LF for the new one.
TEST_F(Profile, KeepsLineEndingsOfUnixFiles) {
  install_.Write("data/game.ini", "[Config]\nA=1");
  ASSERT_TRUE(WritePrivateProfileStringA("Config", "B", "2", "../data/game.ini"));
  EXPECT_EQ(install_.Read("data/game.ini"), "[Config]\nA=1\nB=2\n");
}

TEST_F(Profile, RefusesWritesThatWouldBreakTheFile) {
  const std::string before = install_.Read("data/config.ini");
  // Stored as given, this value would spill into further lines and add a header and a GM key of
  // its own.
  EXPECT_FALSE(WritePrivateProfileStringA("Config", "User", "x\r\n[Config]\r\nGM=yes", "../data/config.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("Config", "a=b", "1", "../data/config.ini"));
  // A line starting with ';' is read as a comment, so such a key could not be found again.
  EXPECT_FALSE(WritePrivateProfileStringA("Config", ";x", "1", "../data/config.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("Con]fig", "a", "1", "../data/config.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "a", "1", "../data/config.ini"));
  // This checks the error code of the last refusal, the null section; the ones before it are
  // checked by return value alone.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(install_.Read("data/config.ini"), before);
}

}  // namespace
