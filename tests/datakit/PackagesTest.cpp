/*
 * Checks package files from two sides: the raw bytes the writer lays down, and what the resource
 * reader and record parser make of a sample installation's packages. The tests of extending and
 * batching compare the files byte for byte with the output of a writer filled from scratch, so the
 * way a package came about must leave no trace in it. Batched writes reach the disk only through
 * the commit, which therefore comes before the files are read.
 */
#include "Packages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "render/Stream.h"
#include "render/TexPackRecord.h"
#include "support/TempDir.h"

namespace {

// Copies the four bytes out because an offset into the string need not be aligned for a DWORD. The
// caller keeps at + 4 within the string.
DWORD U32At(const std::string& s, size_t at) {
  DWORD v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

// Parses one entry through the resource reader; its frames go to `out`.
TexRecordStatus LoadEntry(CStream& stream, int package, int entry, TexFrameSet& out) {
  StreamHandle* handle = stream.Open(package, entry);
  if (!handle) return TexRecordStatus::Rejected;
  // At most 1 MiB of an entry is read; the buffer then shrinks to the bytes that came, so the
  // parser meets the entry's real end and not the zeros behind it.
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
  // The header is 40 bytes and holds the index's offset at 36. The index is a count, then one
  // four-byte offset for each number from 0 to the highest: entries 2 and 4 give a count of 5 and
  // 4 + 5 * 4 = 24 bytes. Number n stands at index + 4 + 4 * n, so 2 is at +12 and 4 at +20, while
  // the unused 0 holds offset 0.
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
    std::vector<int> entries;
    BYTE flags;
  } expected[] = {{3, {std::begin(datakit::kInterfaceSamples), std::end(datakit::kInterfaceSamples)}, 0},
                  {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, TEXF_RLE},  // every pointer shape
                  {5, {1, 2, 3, 4, 5, 6}, TEXF_BLOCK},
                  {50, {1, 2, 3, 4}, 0}};
  for (const Expect& e : expected) {
    ASSERT_TRUE(stream.HasPackageFile(e.package)) << e.package;
    for (const int entry : e.entries) {
      TexFrameSet set;
      ASSERT_EQ(LoadEntry(stream, e.package, entry, set), TexRecordStatus::Ok) << e.package << "/" << entry;
      // Only the flags asked for must be set; an expected 0 accepts any flags.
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

TEST(KitPackages, ExtendingKeepsTheEntriesWrittenBefore) {
  TempInstall dir;
  const std::filesystem::path path = dir.Root() / "data" / "p.sgl";
  datakit::CSglWriter first;
  first.SetEntry(1, "one");
  first.SetEntry(2, "two");
  ASSERT_TRUE(first.WriteTo(path));
  // Entry 2 is replaced, 5 is new and 1 must survive untouched.
  ASSERT_TRUE(datakit::ExtendPackage(path, [](datakit::CSglWriter& p) { p.SetEntry(2, "TWO"); p.SetEntry(5, "five"); }));
  datakit::CSglWriter expected;
  expected.SetEntry(1, "one");
  expected.SetEntry(2, "TWO");
  expected.SetEntry(5, "five");
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), expected.Build());
}

// Within a batch, writes and extensions meet in memory; the files appear, complete, on commit.
TEST(KitPackages, BatchWritesEachPackageOnceOnCommit) {
  TempInstall dir;
  const std::filesystem::path a = dir.Root() / "data" / "a.sgl";
  const std::filesystem::path b = dir.Root() / "data" / "b.sgl";
  datakit::CSglWriter old;
  old.SetEntry(3, "old");
  ASSERT_TRUE(old.WriteTo(b));
  std::string committedA, committedB;
  {
    // From here until the batch ends, writes and extensions stay in memory. Package b already has
    // entry 3 on disk, so extending it must bring that entry into the batch too.
    datakit::CPackageBatch batch;
    datakit::CSglWriter fresh;
    fresh.SetEntry(1, "fresh");
    ASSERT_TRUE(fresh.WriteTo(a));
    ASSERT_TRUE(datakit::ExtendPackage(a, [](datakit::CSglWriter& p) { p.SetEntry(2, "added"); }));
    ASSERT_TRUE(datakit::ExtendPackage(b, [](datakit::CSglWriter& p) { p.SetEntry(4, "new"); }));
    // Reading a package within the batch has to show its pending entries, although the file does
    // not exist yet.
    datakit::CSglWriter seen;
    datakit::AddExistingEntries(a, seen);
    EXPECT_TRUE(seen.HasEntry(1) && seen.HasEntry(2));
    EXPECT_FALSE(std::filesystem::exists(a));
    // One batch at a time: a second one throws, and the first must still commit afterwards.
    EXPECT_THROW(datakit::CPackageBatch second, std::logic_error);
    ASSERT_TRUE(batch.Commit());
  }
  datakit::CSglWriter wantA, wantB;
  wantA.SetEntry(1, "fresh");
  wantA.SetEntry(2, "added");
  wantB.SetEntry(3, "old");
  wantB.SetEntry(4, "new");
  std::ifstream fileA(a, std::ios::binary), fileB(b, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(fileA), {}), wantA.Build());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(fileB), {}), wantB.Build());
  // Outside the batch the kit writes at once again.
  ASSERT_TRUE(datakit::ExtendPackage(b, [](datakit::CSglWriter& p) { p.SetEntry(6, "later"); }));
  datakit::CSglWriter after;
  datakit::AddExistingEntries(b, after);
  EXPECT_TRUE(after.HasEntry(6));
}
