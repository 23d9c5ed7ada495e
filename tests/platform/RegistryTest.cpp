/*
 * Exercises the registry calls, which keep their keys and values in a registry.ini file below the
 * user config folder. The fixture points VOREL_CONFIG_DIR at a folder inside its own TempInstall
 * before each test and restores the variable afterwards, so the user's real settings stay out of
 * it. One test follows a key from creation through writing, closing and reopening to size queries;
 * the other reads the processor key, whose values come from GetCpuFacts and not from the file.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/System.h"
#include "support/TempDir.h"

namespace {

// Points the registry at a scratch config folder for one test.
class Registry : public ::testing::Test {
 protected:
  // The old value is copied into a string because setenv may invalidate the pointer that getenv
  // returned. The separate flag tells an unset variable from one set to empty text, so that
  // TearDown can restore either state.
  void SetUp() override {
    const char* previous = std::getenv("VOREL_CONFIG_DIR");
    if (previous != nullptr) previous_ = previous;
    hadPrevious_ = previous != nullptr;
    configDir_ = (install_.Root() / "config" / "vorel").string();
    ::setenv("VOREL_CONFIG_DIR", configDir_.c_str(), 1);
  }
  void TearDown() override {
    if (hadPrevious_) {
      ::setenv("VOREL_CONFIG_DIR", previous_.c_str(), 1);
    } else {
      ::unsetenv("VOREL_CONFIG_DIR");
    }
  }
  // The path is relative to the install root and must name the same folder as configDir_.
  std::string RegistryText() const { return install_.Read("config/vorel/registry.ini"); }

  TempInstall install_;
  std::string configDir_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// Passes size() + 1 so that the terminator is stored as part of the value. An empty text is
// therefore one byte long, which the query of "Description" relies on.
LSTATUS SetString(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

TEST_F(Registry, CreatesKeysAndRoundTripsValues) {
  HKEY key = nullptr;
  // Opening must not create: the key is absent until RegCreateKeyExA runs.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SoftWare\\tevo\\Vorel", 0, KEY_ALL_ACCESS, &key),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SoftWare\\tevo\\Vorel", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(SetString(key, "MainProg", "  C:\\游戏\\bin\\vorel.exe "), static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(SetString(key, "Description", ""), static_cast<LSTATUS>(ERROR_SUCCESS));
  // This text looks like a typed number, but it must keep its type and come back as REG_SZ.
  EXPECT_EQ(SetString(key, "Tricky", "dword:5"), static_cast<LSTATUS>(ERROR_SUCCESS));
  // The top bit is set, so a value that passes through a signed 32-bit conversion on its way to or
  // from the file would show up here.
  const DWORD number = 0xDEADBEEF;
  EXPECT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  // A line break inside a string is refused, as a registry file made of lines could not hold it
  // unescaped.
  EXPECT_EQ(SetString(key, "Broken", "a\r\nb"), static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_SUCCESS));

  // Another spelling of the same key finds it, and every value reads back as written.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\TEVO\\vorel", 0, KEY_QUERY_VALUE, &key),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  char text[64];
  DWORD type = 0;
  DWORD size = sizeof(text);
  ASSERT_EQ(RegQueryValueExA(key, "mainprog", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_STREQ(text, "  C:\\游戏\\bin\\vorel.exe ");
  // The reported size counts the terminator as well as the text.
  EXPECT_EQ(size, std::strlen(text) + 1);

  // The size is both input and output: the previous query left the length of its own value in it,
  // so it is set back to the buffer's capacity before each read.
  size = sizeof(text);
  ASSERT_EQ(RegQueryValueExA(key, "Tricky", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_STREQ(text, "dword:5");

  size = sizeof(text);
  ASSERT_EQ(RegQueryValueExA(key, "Description", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(size, 1u);

  DWORD read = 0;
  size = sizeof(read);
  ASSERT_EQ(RegQueryValueExA(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, number);

  // Size queries and short buffers.
  size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "MainProg", nullptr, nullptr, nullptr, &size), static_cast<LSTATUS>(ERROR_SUCCESS));
  // The text has 24 bytes when the two Chinese characters take two bytes each, as in GBK: 2
  // blanks, "C:\" 3, the folder name 4, "\bin\" 5, "vorel.exe" 9 and 1 blank. The terminator makes
  // 25.
  EXPECT_EQ(size, 25u);
  // Four bytes are too few. The call fails but still reports the full 25, so a caller can enlarge
  // its buffer and ask again.
  size = 4;
  EXPECT_EQ(RegQueryValueExA(key, "MainProg", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 25u);
  EXPECT_EQ(RegQueryValueExA(key, "Absent", nullptr, nullptr, nullptr, &size), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_SUCCESS));

  // Parent keys exist; creating an existing key says so.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SoftWare\\tevo", 0, KEY_READ, &key), static_cast<LSTATUS>(ERROR_SUCCESS));
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SoftWare\\tevo\\Vorel", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            &disposition),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  // The two root keys are separate trees: a path created under HKEY_LOCAL_MACHINE is not visible
  // under HKEY_CURRENT_USER.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SoftWare\\tevo\\Vorel", 0, KEY_READ, &key),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  // The section header keeps the spelling used at creation, although lookups ignore case.
  EXPECT_NE(RegistryText().find("[HKEY_LOCAL_MACHINE\\SoftWare\\tevo\\Vorel]"), std::string::npos);
}

TEST_F(Registry, ProcessorKeyServesHostFacts) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                          KEY_QUERY_VALUE, &key),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  const platform::CpuFacts facts = platform::GetCpuFacts();
  // Starts at 1 so that an answer of 0 can be told from a variable that was not written.
  DWORD mhz = 1;
  DWORD size = sizeof(mhz);
  ASSERT_EQ(RegQueryValueExA(key, "~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&mhz), &size),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(mhz, facts.mhz);
  char text[256];
  size = sizeof(text);
  ASSERT_EQ(RegQueryValueExA(key, "VendorIdentifier", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(text, facts.vendor);
  size = sizeof(text);
  ASSERT_EQ(RegQueryValueExA(key, "ProcessorNameString", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_SUCCESS));
  EXPECT_EQ(text, facts.name);
  // The key was opened with KEY_QUERY_VALUE alone, and setting a value through it is denied.
  EXPECT_EQ(SetString(key, "VendorIdentifier", "x"), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_SUCCESS));
  // The first close ends the handle, so a second close must report it as invalid.
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(RegistryText().empty());  // reading never writes the file
}

}  // namespace
