#include "platform/Library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/System.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

using ProbeFunction = unsigned int (*)();
using CountFunction = int (*)();

TEST(Library, AbsentLibrariesAnswerNull) {
  TempInstall install;
  for (const char* name : {"..\\DxProbe.dll", "Sonex.dll", "pageview.dll", "../data/none.dll", ""}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryA(name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << name;
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "DxProbe"), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Library, LoadsAPresentLibraryAndFindsDecoratedNames) {
  TempInstall install;
  // Installed beside the root under another case, as the probe library is found via "..\\".
  std::filesystem::copy_file(testpaths::FakelibDir() / "libSysProbe.so",
                             install.Root() / "libsysprobe.so");
  HMODULE module = LoadLibraryA("..\\SysProbe.dll");
  ASSERT_NE(module, nullptr);

  const auto probe = reinterpret_cast<ProbeFunction>(GetProcAddress(module, "_DxProbe@0"));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe(), 0x00080100u);
  EXPECT_EQ(reinterpret_cast<ProbeFunction>(GetProcAddress(module, "DxProbe")), probe);
  EXPECT_EQ(GetProcAddress(module, "CreateInterf"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(1)), nullptr);  // ordinals do not exist

  // A second load shares the library: its state carries over until the last free.
  HMODULE again = LoadLibraryA("../sysprobe.DLL");
  ASSERT_EQ(again, module);
  const auto counter = reinterpret_cast<CountFunction>(GetProcAddress(again, "ProbeCalls"));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(counter(), 2);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_EQ(counter(), 3);  // still loaded: one load is left
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetProcAddress(module, "DxProbe"), nullptr);

  // A full path with a folder of its own, in another case.
  module = LoadLibraryA((testpaths::FakelibDir() / "SYSPROBE.DLL").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "DxProbe"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
