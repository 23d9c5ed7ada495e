/*
 * Checks the file layer that lets Windows-style paths work on a file system with case-sensitive
 * UTF-8 names. Each test but the module path one builds a temporary install tree, then reaches it
 * through "../" paths in GBK with backslashes or other letter case. ResolvePath is tested by
 * itself first; the Win32-named calls for opening, deleting, listing and changing folder are then
 * checked for results, error codes and buffer rules.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "platform/Encoding.h"
#include "support/TempDir.h"

namespace {

// Names go to disk in UTF-8 while paths passed in are GBK, so expected disk names pass through
// here.
std::string Host(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

TEST(ResolvePath, MatchesExistingComponentsWithoutRegardToCase) {
  TempInstall install;
  install.Write("data/Config.INI", "");
  install.Write("Data2/Sub/File.txt", "");
  install.Write("data/" + Host("数据") + "/" + Host("表格") + ".txt", "");
  // 癨 is 0xB0 0x5C in GBK: its trail byte is a backslash but not a separator.
  install.Write("data/" + Host("癨") + "/a.txt", "");

  // Backslashes become slashes and a run of separators becomes one, while a trailing separator is
  // kept. Each existing part takes the spelling it has on disk.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"../data/config.ini", "../data/Config.INI"},
      {"..\\DATA\\CONFIG.ini", "../data/Config.INI"},
      {"..\\\\data//config.ini", "../data/Config.INI"},
      {"../data2/sub/file.TXT", "../Data2/Sub/File.txt"},
      {"../data/数据/表格.TXT", "../data/" + Host("数据") + "/" + Host("表格") + ".txt"},
      {"..\\data\\癨\\A.TXT", "../data/" + Host("癨") + "/a.txt"},
      {"../data/new/Missing.ini", "../data/new/Missing.ini"},  // absent parts keep their spelling
      {"../data/", "../data/"},
      {"../DATA/数据\\", "../data/" + Host("数据") + "/"},  // 据 ends in 0xDD, a lead-byte value
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ResolvePath(c.in), c.out) << c.in;
}

TEST(ResolvePath, AbsolutePathsAndExactMatchesWin) {
  TempInstall install;
  // Two separate files, which needs a case-sensitive file system.
  install.Write("data/abc", "lower");
  install.Write("data/ABC", "upper");
  const std::string root = install.Root().string();
  EXPECT_EQ(platform::ResolvePath(root + "\\data\\ABC"), root + "/data/ABC");
  EXPECT_EQ(platform::ResolvePath(root + "/data/abc"), root + "/data/abc");
  // No exact match here, so both files qualify; "ABC" sorts first because 'A' is 0x41 and 'a' is
  // 0x61.
  EXPECT_EQ(platform::ResolvePath(root + "/data/Abc"), root + "/data/ABC");  // first in sorted order
}

TEST(Files, OpenCreateDeleteAndAttributes) {
  TempInstall install;
  install.Write("data/Sound.CFG", "12345");
  std::FILE* f = platform::OpenFile("..\\data\\sound.cfg", "rb");
  ASSERT_NE(f, nullptr);
  // Not zero, so that the check below proves the call wrote the high half.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(f, &high), 5u);
  EXPECT_EQ(high, 0u);
  std::fclose(f);
  EXPECT_EQ(platform::OpenFile("../data/absent.cfg", "rb"), nullptr);
  EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);

  EXPECT_TRUE(CreateDirectoryA("../SnapShot", nullptr));
  // Differs only in case, so it names the folder just made.
  EXPECT_FALSE(CreateDirectoryA("../snapshot", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Only the last folder of a path is created; a missing parent is a different error from an
  // existing folder.
  EXPECT_FALSE(CreateDirectoryA("../no/such/folder", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(CreateDirectoryA("../截图", nullptr));
  EXPECT_TRUE(install.Exists(Host("截图")));

  EXPECT_EQ(GetFileAttributesA("../snapshot") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA("../data/SOUND.cfg"), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesA("../data/absent"), INVALID_FILE_ATTRIBUTES);

  EXPECT_FALSE(DeleteFileA("../SnapShot"));  // folders are not files
  EXPECT_TRUE(DeleteFileA("../DATA/sound.cfg"));
  EXPECT_FALSE(install.Exists("data/Sound.CFG"));
  EXPECT_FALSE(DeleteFileA("../data/sound.cfg"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Files, ModulePathIsCutToTheBufferLikeWin32) {
  char full[1024];
  const DWORD length = GetModuleFileNameA(nullptr, full, sizeof(full));
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, sizeof(full));
  EXPECT_EQ(std::strlen(full), length);
  EXPECT_EQ(std::filesystem::path(full), std::filesystem::canonical("/proc/self/exe"));

  // Room for four characters and the terminator. A cut path returns the buffer size, 5, where a
  // whole one returns its length without the terminator.
  char small[5];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof(small)), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(small), std::string(full, 4));
}

TEST(Files, WorkingFolderRoundTrip) {
  TempInstall install;
  install.Write("Saves/x", "");
  ASSERT_TRUE(SetCurrentDirectoryA("..\\SAVES"));
  char buffer[1024];
  const DWORD length = GetCurrentDirectoryA(sizeof(buffer), buffer);
  // The folder was entered as "SAVES" but is reported with its spelling on disk.
  EXPECT_EQ(std::string(buffer, length), (std::filesystem::canonical(install.Root()) / "Saves").string());
  // Filled with a marker to show that a buffer too small is left alone.
  char tiny[3] = {'x', 'x', 'x'};
  EXPECT_EQ(GetCurrentDirectoryA(sizeof(tiny), tiny), length + 1);  // size needed, nothing written
  EXPECT_EQ(tiny[0], 'x');
  EXPECT_FALSE(SetCurrentDirectoryA("../nowhere"));
}

TEST(Files, FindFirstFileListsMatchesWithSizes) {
  TempInstall install;
  install.Write("data/Pack1.SGL", "abc");
  install.Write("data/pack2.sgl", "abcdef");
  install.Write("data/pack3.txt", "");
  install.Write("data/" + Host("地图") + ".sgl", "x");

  WIN32_FIND_DATAA data;
  // A set, because the order of the listing is not part of the check.
  std::set<std::string> names;
  HANDLE find = FindFirstFileA("..\\DATA\\*.sgl", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // FindFirstFileA has already filled in the first match, so it must be taken before asking for
  // the next.
  do {
    names.insert(data.cFileName);
  } while (FindNextFileA(find, &data));
  // Read before FindClose, which might set an error of its own.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  // cFileName comes back in GBK, so the Chinese name is compared without Host.
  EXPECT_EQ(names, (std::set<std::string>{"Pack1.SGL", "pack2.sgl", "地图.sgl"}));

  // A pattern without wildcards finds the one file whatever its case, and reports the name as
  // stored.
  find = FindFirstFileA("../data/PACK2.SGL", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 6u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_STREQ(data.cFileName, "pack2.sgl");
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  FindClose(find);

  EXPECT_EQ(FindFirstFileA("../data/pack?.bin", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

}  // namespace
