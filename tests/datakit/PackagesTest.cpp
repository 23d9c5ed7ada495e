#include "Packages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/Stream.h"
#include "render/TexPackRecord.h"
#include "support/TempDir.h"

namespace {

DWORD U32At(const std::string& s, size_t at) {
  DWORD v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

// Parses one entry through the resource reader; its frames go to `out`.
TexRecordStatus LoadEntry(CStream& stream, int package, int entry, TexFrameSet& out) {
  StreamHandle* handle = stream.Open(package, entry);
  if (!handle) return TexRecordStatus::Rejected;
  std::vector<BYTE> bytes(1 << 20);
  bytes.resize(stream.Read(bytes.data(), 1, bytes.size(), handle));
  stream.Close(handle);
  CMemoryRecordSource source(bytes.data(), bytes.size());
  TexParseOptions strict;
  strict.strict = true;
  return ParseTexPackRecord(source, strict, out);
}

}  // namespace

TEST(KitPackages, SglLayoutHasTheIndexWhereTheHeaderSays) {
  datakit::CSglWriter writer;
  writer.SetEntry(2, "two");
  writer.SetEntry(4, "four!");
  const std::string file = writer.Build();
  const DWORD index = U32At(file, 36);
  ASSERT_EQ(index + 4 + 5 * 4, file.size());
  EXPECT_EQ(U32At(file, index), 5u);
  EXPECT_EQ(U32At(file, index + 4), 0u);
  EXPECT_EQ(U32At(file, index + 12), 40u);
  EXPECT_EQ(file.substr(U32At(file, index + 12), 3), "two");
  EXPECT_EQ(file.substr(U32At(file, index + 20), 5), "four!");
  EXPECT_EQ(datakit::CSglWriter().Build().size(), 44u);  // header and an empty index
}

TEST(KitPackages, SampleInstallationPackagesReadBack) {
  TempInstall install;
  ASSERT_TRUE(datakit::WriteKitPackages(install.Root()));
  CStream stream;
  struct Expect {
    int package;
    int entries;
    BYTE flags;
  } expected[] = {{3, 8, 0}, {4, 1, TEXF_RLE}, {5, 6, TEXF_BLOCK}, {50, 4, 0}};
  for (const Expect& e : expected) {
    ASSERT_TRUE(stream.HasPackageFile(e.package)) << e.package;
    for (int entry = 1; entry <= e.entries; ++entry) {
      TexFrameSet set;
      ASSERT_EQ(LoadEntry(stream, e.package, entry, set), TexRecordStatus::Ok) << e.package << "/" << entry;
      EXPECT_EQ(set.flags & e.flags, e.flags);
      EXPECT_FALSE(set.frames.empty());
    }
  }
  TexFrameSet skin;
  ASSERT_EQ(LoadEntry(stream, 3, 100, skin), TexRecordStatus::Ok);
  EXPECT_EQ(skin.frames[0].tilesAcross, 2);
  EXPECT_EQ(skin.frames[0].paddedWidth, 304);
  TexFrameSet cursor;
  ASSERT_EQ(LoadEntry(stream, 4, 1, cursor), TexRecordStatus::Ok);
  EXPECT_EQ(cursor.frameCount, 2);
  EXPECT_EQ(cursor.frameDelay, 8);
}
