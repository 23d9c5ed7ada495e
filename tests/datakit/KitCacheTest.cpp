// The data kit's installation as the tests place it from the build's cache: a test that writes
// one of its files, large or small, by the kit's package writer or by the scratch
// installation's own, changes its own installation only, never the cache or another test's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Packages.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int g_sharedRuns = 0;

bool WriteCountedFile(const fs::path& root) {
  ++g_sharedRuns;
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "counted.txt") << "counted";
  return true;
}

bool FailAfterAFile(const fs::path& root) {
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "half.txt") << "half";
  return false;
}

TEST(KitCache, AFileRewrittenInOneInstallationStaysAsTheKitWroteItInTheOthers) {
  const struct {
    const char* file;
    bool byPackageWriter;
  } cases[] = {
      {"data/garden.sgl", true},  // a large package, extended as a suite adds its pictures
      {"Data/Map/house.nmp", false},
      {"data/game.ini", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempInstall first;
    ASSERT_TRUE(kitcache::Write(first.Root(), KitInstall::kDataKit));
    const std::string kit = first.Read(c.file);
    ASSERT_FALSE(kit.empty());
    {
      TempInstall second;
      ASSERT_TRUE(kitcache::Write(second.Root(), KitInstall::kDataKit));
      if (c.byPackageWriter) {
        ASSERT_TRUE(datakit::ExtendPackage(second.Root() / c.file,
                                           [](datakit::CSglWriter& package) { package.SetEntry(60000, "added"); }));
      } else {
        second.Write(c.file, "rewritten");
      }
      ASSERT_NE(second.Read(c.file), kit);
      EXPECT_EQ(first.Read(c.file), kit);
    }
    TempInstall third;
    ASSERT_TRUE(kitcache::Write(third.Root(), KitInstall::kDataKit));
    EXPECT_EQ(ReadFile(third.Root() / c.file), kit);
  }
}

TEST(KitCache, ASharedWriterRunsOnceAndAFailingOneWritesEachInstallationItself) {
  TempInstall first, second;
  ASSERT_TRUE(kitcache::Write(first.Root(), {"kitcache-test-counted", WriteCountedFile}));
  const int runs = g_sharedRuns;
  ASSERT_TRUE(kitcache::Write(second.Root(), {"kitcache-test-counted", WriteCountedFile}));
  EXPECT_EQ(g_sharedRuns, runs);
  EXPECT_EQ(second.Read("data/counted.txt"), "counted");

  // Nothing is kept of a series that failed: each installation gets what the writer wrote.
  for (const TempInstall* install : {&first, &second}) {
    EXPECT_FALSE(kitcache::Write(install->Root(), {"kitcache-test-failing", FailAfterAFile}));
    EXPECT_EQ(install->Read("data/half.txt"), "half");
  }
}

}  // namespace
