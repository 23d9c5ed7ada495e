/*
 * Drives CStream against throwaway game folders: a test writes packages or loose files, opens an
 * entry by package and number or by a combined key, and compares the bytes read back. Package
 * files go to disk before the stream is constructed, because the constructor already reads their
 * indexes. Later tests leave packages for the in-memory records, which must be inserted, then
 * filled, before they open, and for the disk cache files that are looked up on demand. Handles are
 * closed before their stream goes away, and a handle left open keeps others from the same package
 * or record.
 */
#include "render/Stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "Packages.h"
#include "platform/Encoding.h"
#include "platform/Time.h"
#include "support/TempDir.h"

namespace {

// With an item size of 1, Read's item count is also a byte count, so the string shrinks to what
// really arrived. Asking for 10 bytes of a 5-byte entry gives a 5-byte string, which lets callers
// over-ask to check where an entry ends.
std::string ReadAll(CStream& stream, StreamHandle* handle, size_t length) {
  std::string out(length, '\0');
  out.resize(stream.Read(out.data(), 1, length, handle));
  return out;
}

// Numbers left out become gaps in the index: entries 1 and 3 give an index of four slots, 0 to 3,
// where 0 and 2 hold nothing.
std::string Package(std::initializer_list<std::pair<WORD, std::string>> entries) {
  datakit::CSglWriter writer;
  for (const auto& [number, bytes] : entries) writer.SetEntry(number, bytes);
  return writer.Build();
}

// Replaces the tick count for one test.
class FakeClock {
 public:
  // The tick source captures this object, so it must be removed before the object dies; the
  // destructor does that. Declare the clock ahead of the stream, so that the stream lives wholly
  // on fake time.
  FakeClock() {
    platform::SetTickSource([this] { return now_.load(); });
  }
  ~FakeClock() { platform::SetTickSource(nullptr); }
  void Advance(std::uint64_t ms) { now_ += ms; }

 private:
  // Atomic, so that a tick read from another thread while the test advances the clock is well
  // defined.
  std::atomic<std::uint64_t> now_{1000};
};

}  // namespace

TEST(Stream, PackageTableNamesAndExtensions) {
  const std::pair<unsigned, const char*> names[] = {
      {1, "mmap"}, {2, "mask"}, {3, "interface"}, {5, "items"}, {8, "cloth1"}, {24, "pattern11"},
      {30, "weapon6"}, {45, "doodad1"}, {52, "effect"}, {74, "objects20"}, {89, "hair5"}, {92, "OVKButton"}};
  for (auto [number, name] : names) EXPECT_STREQ(GetPackageName(number), name) << number;
  for (unsigned unnamed : {0u, 53u, 54u, 75u, 79u, 83u, 84u, 90u, 94u, 95u, 96u, 4096u}) {
    EXPECT_EQ(GetPackageName(unnamed), nullptr) << unnamed;
  }
  EXPECT_STREQ(GetPackageExtension(1), "mmp");
  EXPECT_STREQ(GetPackageExtension(2), "msk");
  EXPECT_STREQ(GetPackageExtension(40), "tex");
  // A key carries the package in its high word and the entry in its low word. 0x0035 is 53, an
  // unnamed package, and 0x2000 lies beyond the table, so both give an empty name.
  EXPECT_EQ(GetPackageFileNameOfKey(0x00050007), "items.sgl");
  EXPECT_EQ(GetPackageFileNameOfKey(0x00350001), "");
  EXPECT_EQ(GetPackageFileNameOfKey(0x20000001), "");
}

TEST(Stream, PackageEntriesByIndex) {
  TempInstall install;
  // The capital letter differs from the table's "items", and the package must be found all the
  // same.
  install.Write("data/Items.sgl", Package({{1, "first"}, {3, "third entry"}}));
  CStream stream;
  ASSERT_TRUE(stream.HasPackageFile(5));
  EXPECT_EQ(stream.GetEntryCount(5), 4u);
  EXPECT_EQ(stream.Open(5, 0), nullptr);  // offset 0: no such entry
  EXPECT_EQ(stream.Open(5, 2), nullptr);
  EXPECT_EQ(stream.Open(5, 4), nullptr);  // the appended file size is never an entry
  EXPECT_EQ(stream.Open(5, -1), nullptr);
  // The one-argument form takes the combined key: package 5, entry 3.
  StreamHandle* handle = stream.Open(0x00050003);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ReadAll(stream, handle, 11), "third entry");
  EXPECT_EQ(stream.Close(handle), 0);
  handle = stream.Open(5, 1);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ReadAll(stream, handle, 5), "first");
  stream.Close(handle);
  EXPECT_EQ(stream.Open(96, 1), nullptr);
  EXPECT_EQ(stream.Open(4095, 1), nullptr);
}

TEST(Stream, LooseFilesStandInForMissingPackages) {
  TempInstall install;
  // The folder is the entry number divided by 100, in three digits, and the file is the number in
  // five: 1234 gives 012/01234. The extension follows the package, hence msk for the masks below.
  install.Write("data/items/012/01234.tex", "loose");
  install.Write("data/mask/000/00007.msk", "mask");
  CStream stream;
  EXPECT_FALSE(stream.HasPackageFile(5));
  StreamHandle* handle = stream.Open(5, 1234);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ReadAll(stream, handle, 10), "loose");
  stream.Close(handle);
  handle = stream.Open(2, 7);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ReadAll(stream, handle, 10), "mask");
  stream.Close(handle);
  EXPECT_EQ(stream.Open(5, 1235), nullptr);
  EXPECT_EQ(stream.Open(53, 1), nullptr);  // unnamed package
}

TEST(Stream, DamagedIndexes) {
  TempInstall install;
  // An entry count above 0xFFFE: the package stays open and none of its entries opens.
  std::string huge = Package({{1, "x"}});
  const DWORD indexAt = static_cast<DWORD>(huge.size() - 12);  // count, then offsets of entries 0 and 1
  // The explicit length of 4 keeps the two zero bytes, which would otherwise end the literal. Read
  // as little-endian, the count becomes 0xFFFF, one above the limit.
  huge.replace(indexAt, 4, std::string("\xFF\xFF\x00\x00", 4));
  install.Write("data/cursor.sgl", huge);
  install.Write("data/cursor/000/00001.tex", "loose cursor");
  CStream stream;
  EXPECT_TRUE(stream.HasPackageFile(4));
  // The loose file for this entry exists, yet is not used: a package that is present, even a
  // damaged one, shuts out the loose files.
  EXPECT_EQ(stream.Open(4, 1), nullptr);
}

// A package that is there but whose index cannot be read (cut in half, cut before its index,
// empty) ends the start with the damaged-image message naming it, where loose files would
// leave every picture of it blank without a word.
TEST(Stream, APackageCutShortOrEmptyIsReportedByName) {
  // The constructor ends the process, so it has to run in a child; this style starts the test
  // afresh there instead of continuing from a fork that may have lost threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string whole = Package({{1, std::string(64, 'x')}, {2, "y"}});
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"half", whole.substr(0, whole.size() / 2)},
               {"index cut", whole.substr(0, whole.size() - 3)},
               {"short", "short"},
               {"empty", ""}};
  for (const Case& c : cases) {
    TempInstall install;
    install.Write("data/interface.sgl", c.bytes);
    install.Write("data/interface/000/00002.tex", "loose");
    // The loose file for entry 2 must not rescue the start. Both the exit code and the file name
    // in the error output are checked.
    EXPECT_EXIT(CStream(), ::testing::ExitedWithCode(1), "interface\\.sgl") << c.name;
  }
}

TEST(Stream, SecondGraphicsSetNeedsItsInterfacePackage) {
  {
    TempInstall install;
    // Asking for the second set is not enough: without dd/interface.sgl the stream stays with the
    // plain folder.
    install.Write("data/config.ini", "[Config]\nGraphicMode=DD\n");
    install.Write("data/tiles.sgl", Package({{1, "plain"}}));
    CStream stream;
    EXPECT_EQ(stream.GetPackageFolder(), "../data/");
    StreamHandle* handle = stream.Open(50, 1);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(ReadAll(stream, handle, 5), "plain");
    stream.Close(handle);
  }
  {
    TempInstall install;
    install.Write("data/config.ini", "[Config]\nGraphicMode=DD\n");
    install.Write("data/dd/interface.sgl", Package({{1, "dd interface"}}));
    install.Write("data/tiles.sgl", Package({{1, "plain"}}));
    CStream stream;
    EXPECT_EQ(stream.GetPackageFolder(), "../data/dd/");
    StreamHandle* handle = stream.Open(3, 1);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(ReadAll(stream, handle, 12), "dd interface");
    stream.Close(handle);
    EXPECT_FALSE(stream.HasPackageFile(50));  // only the second set's folder is used
  }
}

TEST(Stream, SecondOpenerOfABusyPackageWaitsForTheClose) {
  TempInstall install;
  install.Write("data/tiles.sgl", Package({{1, "aaaa"}, {2, "bbbb"}}));
  CStream stream;
  // Both entries lie in one package file and share its position, so the second open has to block
  // until this handle is closed.
  StreamHandle* first = stream.Open(50, 1);
  ASSERT_NE(first, nullptr);
  std::atomic<bool> closed{false};
  std::atomic<bool> sawClosed{false};
  std::string second;
  std::thread other([&] {
    StreamHandle* handle = stream.Open(50, 2);
    // Sampled right after Open returns: an opener that did not wait would still see false here.
    sawClosed = closed.load();
    if (handle) {
      second = ReadAll(stream, handle, 4);
      stream.Close(handle);
    }
  });
  // Gives the other thread time to reach its Open. If it starts later the test still passes, but
  // then it has not exercised the wait.
  Sleep(30);
  // The waiting opener must not have moved the shared file position.
  EXPECT_EQ(ReadAll(stream, first, 4), "aaaa");
  // Set before Close, since the waiting thread may wake and sample the flag before Close has even
  // returned here.
  closed = true;
  stream.Close(first);
  // The string is not atomic; the join makes it readable here.
  other.join();
  EXPECT_TRUE(sawClosed);
  EXPECT_EQ(second, "bbbb");
}

TEST(Stream, MappedFilesReadSeekAndStayExclusive) {
  TempInstall install;
  CStream stream;
  const DWORD id = 0x10020005;
  // One below 0x10000000, where the ids of mapped records begin.
  EXPECT_FALSE(stream.InsertMappedFile(0x0FFFFFFF));
  // The states used throughout are 0 for no record, 1 for inserted but empty and 2 for filled.
  EXPECT_EQ(stream.FindMappedFile(id), 0);
  EXPECT_FALSE(stream.FillMappedFile(id, "abc", 3));  // not inserted
  ASSERT_TRUE(stream.InsertMappedFile(id));
  EXPECT_EQ(stream.FindMappedFile(id), 1);
  EXPECT_EQ(stream.Open(id), nullptr);  // empty records do not open
  EXPECT_FALSE(stream.FillMappedFile(id, nullptr, 3));
  EXPECT_FALSE(stream.FillMappedFile(id, "abc", 0));
  ASSERT_TRUE(stream.FillMappedFile(id, "0123456789", 10));
  EXPECT_FALSE(stream.FillMappedFile(id, "again", 5));  // only empty records are filled
  EXPECT_EQ(stream.FindMappedFile(id), 2);

  StreamHandle* handle = stream.Open(id);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->package, 0x1002);
  EXPECT_EQ(stream.Open(id), nullptr);  // in use
  char buffer[8];
  // Three items of 2 bytes move the position to 6, so the next item is "67" and the position
  // becomes 8.
  EXPECT_EQ(stream.Read(buffer, 2, 3, handle), 3u);
  EXPECT_EQ(stream.Read(buffer, 2, 1, handle), 1u);
  EXPECT_EQ(std::string(buffer, 2), "67");
  EXPECT_EQ(stream.Read(buffer, 4, 1, handle), 0u);  // only 2 bytes left: no whole item
  EXPECT_EQ(stream.Seek(handle, 100, SEEK_SET), 0);
  EXPECT_EQ(stream.Read(buffer, 1, 1, handle), 0u);
  // Three before the end of 10 is position 7; the read asks for 5 bytes and gets the 3 that
  // remain.
  stream.Seek(handle, -3, SEEK_END);
  EXPECT_EQ(ReadAll(stream, handle, 5), "789");
  // Going back 100 from position 10 stops at the start instead of failing.
  stream.Seek(handle, -100, SEEK_CUR);
  EXPECT_EQ(ReadAll(stream, handle, 2), "01");
  stream.Seek(handle, 4, 7);  // unknown origin keeps the position
  EXPECT_EQ(ReadAll(stream, handle, 1), "2");
  EXPECT_EQ(stream.Write("x", 1, 1, handle), 0u);

  // Replacing the record while the stream is open leaves the stream's bytes alone.
  ASSERT_TRUE(stream.InsertMappedFile(id));
  // Inserting an existing id starts it over as an empty record. The open handle stands at position
  // 3 and goes on with "345" from the old bytes.
  EXPECT_EQ(stream.FindMappedFile(id), 1);
  EXPECT_EQ(ReadAll(stream, handle, 3), "345");
  stream.Close(handle);
}

TEST(Stream, PurgeRemovesOldRecordsNotInUse) {
  FakeClock clock;
  TempInstall install;
  CStream stream;
  const DWORD filled = 0x10000001, busy = 0x10000002, empty = 0x10000003, fresh = 0x10000004;
  for (DWORD id : {filled, busy, empty}) ASSERT_TRUE(stream.InsertMappedFile(id));
  ASSERT_TRUE(stream.FillMappedFile(filled, "f", 1));
  ASSERT_TRUE(stream.FillMappedFile(busy, "b", 1));
  StreamHandle* open = stream.Open(busy);
  ASSERT_NE(open, nullptr);
  // The first three records are now over 83 minutes old. The fresh one is inserted after the jump,
  // so its age is zero when the purge runs.
  clock.Advance(5000001);
  ASSERT_TRUE(stream.InsertMappedFile(fresh));
  EXPECT_EQ(stream.Open(1, 1), nullptr);  // any open runs the due purge
  EXPECT_EQ(stream.FindMappedFile(filled), 0);
  EXPECT_EQ(stream.FindMappedFile(empty), 0);
  EXPECT_EQ(stream.FindMappedFile(busy), 2);
  EXPECT_EQ(stream.FindMappedFile(fresh), 1);
  // The next purge is 15 minutes away: a record that has aged meanwhile survives until then.
  clock.Advance(300001);
  EXPECT_EQ(stream.Open(1, 1), nullptr);
  EXPECT_EQ(stream.FindMappedFile(fresh), 1);
  // 900001 ms have now passed since the last purge, just over the 15 minutes, so this open purges
  // again.
  clock.Advance(600000);
  EXPECT_EQ(stream.Open(1, 1), nullptr);
  EXPECT_EQ(stream.FindMappedFile(fresh), 0);
  stream.Close(open);
}

TEST(Stream, DiskCacheFilesAreValidatedBeforeUse) {
  TempInstall install;
  datakit::KitTexture texture;
  texture.frames.push_back({datakit::DrawChecker(8, 8, 2, 0xF000, 0xFFFF), 0, 0});
  texture.encoding = datakit::TileEncoding::Rle16;
  texture.extraFlags = 0x02;
  const std::string valid = datakit::EncodeTexPackRecord(texture, 3);
  std::string version2 = valid;
  version2[0] = 2;
  CStream stream;
  stream.SetCacheFolder("电信一区", "晴岚");
  // The folder name is held in GBK, while the path written to disk needs UTF-8.
  const std::string folder = "Cache/" + platform::GbkToUtf8(stream.GetCacheFolder()) + "/";
  // The subfolder is the last hex digit of the id, and the file name is the id in eight hex
  // digits. The files are written after the stream was built, so they are found by looking at the
  // disk on request.
  install.Write(folder + "A/2000001A.tex", valid);
  install.Write(folder + "B/2000001B.tex", version2);
  install.Write(folder + "C/2000001C.tex", valid.substr(0, 15));
  install.Write(folder + "D/1000001D.tex", valid);
  EXPECT_EQ(stream.FindMappedFile(0x2000001A), 2);
  StreamHandle* handle = stream.Open(0x2000001A);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ReadAll(stream, handle, valid.size() + 5), valid);
  stream.Close(handle);
  EXPECT_EQ(stream.FindMappedFile(0x2000001B), 0);
  EXPECT_EQ(stream.FindMappedFile(0x2000001C), 0);
  EXPECT_EQ(stream.FindMappedFile(0x1000001D), 0);  // below the cached range
  EXPECT_EQ(stream.FindMappedFile(0x2000001E), 0);  // no file
}

// Separators and reserved characters turn into underscores. Two dots on each side may stay, as
// "..-.." is an ordinary name once joined, whereas ".." alone would mean the parent folder and
// becomes "_".
TEST(Stream, CacheFolderNamesCannotLeaveTheCache) {
  struct Case {
    const char* group;
    const char* server;
    const char* folder;
  } cases[] = {
      {"电信一区", "晴岚", "电信一区-晴岚"},
      {"..", "..", "..-.."},
      {"../../etc", "x", ".._.._etc-x"},
      {"a\\b", "c/d", "a_b-c_d"},
      {"a:b*", "c?\"<>|", "a_b_-c_____"},
      {"", "", "-"},
  };
  for (const Case& c : cases) {
    CStream stream;
    stream.SetCacheFolder(c.group, c.server);
    EXPECT_EQ(stream.GetCacheFolder(), c.folder) << c.group << " " << c.server;
  }
  EXPECT_EQ(SanitizeCacheFolderName(".."), "_");
  EXPECT_EQ(SanitizeCacheFolderName(""), "_");
  EXPECT_EQ(SanitizeCacheFolderName("\x81\x5C"), "__");  // a backslash never survives, even as a trail byte
  // A complete two-byte character is kept as it is; the lone lead byte below has no partner and is
  // replaced.
  EXPECT_EQ(SanitizeCacheFolderName("\x81\x40"), "\x81\x40");
  EXPECT_EQ(SanitizeCacheFolderName("\x81"), "_");
}
