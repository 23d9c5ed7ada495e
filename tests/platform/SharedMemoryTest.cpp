#include "platform/SharedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// A name of this test run only, so that parallel runs do not meet.
std::string UniqueName(const char* base) { return std::string(base) + "_" + std::to_string(::getpid()); }

DWORD ReadCount(HANDLE mapping) {
  auto* view = static_cast<DWORD*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  EXPECT_NE(view, nullptr);
  if (view == nullptr) return 0;
  const DWORD count = *view;
  UnmapViewOfFile(view);
  return count;
}

void AddToCount(HANDLE mapping, DWORD amount) {
  auto* view = static_cast<DWORD*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  *view += amount;
  UnmapViewOfFile(view);
}

TEST(SharedMemory, SecondCreatorSharesTheBlockAndLastCloseRemovesIt) {
  const std::string name = UniqueName("SHARE_MEM");
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  HANDLE first = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(ReadCount(first), 0u);
  AddToCount(first, 1);

  HANDLE second = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  AddToCount(second, 1);
  HANDLE reader = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReadCount(reader), 2u);
  EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_WRITE, 0, 0, 0), nullptr);  // opened for reading only
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  // The whole block is there, zero beyond what was written.
  auto* bytes = static_cast<unsigned char*>(MapViewOfFile(reader, FILE_MAP_READ, 0, 0, 1024));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[1023], 0);
  EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_READ, 0, 0, 1025), nullptr);

  EXPECT_TRUE(CloseHandle(first));
  EXPECT_TRUE(CloseHandle(second));
  // A view keeps the block alive after its handle is closed.
  EXPECT_TRUE(CloseHandle(reader));
  HANDLE again = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ReadCount(again), 2u);
  EXPECT_TRUE(UnmapViewOfFile(bytes));
  EXPECT_TRUE(CloseHandle(again));

  // Everything is gone: the block is removed and a new one starts at zero.
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  HANDLE fresh = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(ReadCount(fresh), 0u);
  EXPECT_TRUE(CloseHandle(fresh));
}

TEST(SharedMemory, OtherProcessesShareTheBlockAndLetGoWhenTheyDie) {
  const std::string name = UniqueName("INSTANCES");
  HANDLE mine = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
  ASSERT_NE(mine, nullptr);
  AddToCount(mine, 1);

  // A second client joins, counts itself and dies without closing anything.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE theirs = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
    const bool joined = theirs != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
    if (joined) {
      auto* view = static_cast<DWORD*>(MapViewOfFile(theirs, FILE_MAP_ALL_ACCESS, 0, 0, 0));
      if (view != nullptr) *view += 1;
    }
    ::_exit(joined ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadCount(mine), 2u);

  // Its share went with it: closing the last handle here removes the block.
  EXPECT_TRUE(CloseHandle(mine));
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
}

// A client killed while it was the only one leaves its block behind with its count; the next
// client finds no block, as if the block had gone with it.
TEST(SharedMemory, ABlockWhoseHoldersAllDiedIsGone) {
  const std::string name = UniqueName("ORPHAN");
  for (const bool reopenOnly : {true, false}) {
    SCOPED_TRACE(reopenOnly ? "opened" : "created");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      HANDLE theirs = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
      auto* view = theirs != nullptr ? static_cast<DWORD*>(MapViewOfFile(theirs, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
      if (view != nullptr) *view += 1;
      ::_exit(view != nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    if (reopenOnly) {
      EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
      EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    } else {
      HANDLE fresh = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
      ASSERT_NE(fresh, nullptr);
      EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
      EXPECT_EQ(ReadCount(fresh), 0u);
      EXPECT_TRUE(CloseHandle(fresh));
    }
  }
}

TEST(SharedMemory, ForeignNamesAndBadHandles) {
  // Separators and other characters in the name cannot leave the shared-memory folder.
  const std::string name = UniqueName("..\\Local/odd name");
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name.c_str());
  ASSERT_NE(mapping, nullptr);
  const char* space = std::getenv("VOREL_SHM_NAMESPACE");
  const std::string prefix = space != nullptr && *space != '\0' ? "/dev/shm/vorel-" + std::string(space) + "-" : "/dev/shm/vorel-";
  EXPECT_EQ(::access((prefix + ".._Local_odd_name_" + std::to_string(::getpid())).c_str(), F_OK), 0);
  EXPECT_TRUE(CloseHandle(mapping));

  int notAHandle = 0;
  EXPECT_FALSE(CloseHandle(&notAHandle));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(MapViewOfFile(&notAHandle, FILE_MAP_READ, 0, 0, 0), nullptr);
  EXPECT_FALSE(UnmapViewOfFile(&notAHandle));
  HANDLE file = reinterpret_cast<HANDLE>(3);
  EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 64, name.c_str()), nullptr);
  EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, name.c_str()), nullptr);
}

}  // namespace
