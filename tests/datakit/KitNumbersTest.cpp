// One picture for each number: the kit writes a (package, number) once, or again only with the
// same bytes, so that no window asks for one picture and is shown another that a later writer
// put there.
#include <gtest/gtest.h>

#include <string>

#include "Install.h"
#include "Packages.h"
#include "support/TempDir.h"

namespace {

TEST(KitPackageWrites, ASecondWriteWithOtherBytesIsAClashAndAnEqualOneIsNot) {
  datakit::CSglWriter package;
  package.SetEntry(7, "seven");
  package.SetEntry(7, "seven");  // drawn alike by two writers
  EXPECT_TRUE(package.Clashes().empty());
  package.SetEntry(7, "SEVEN");
  package.SetButtonLook(322, 0, "tab");  // 3 x 322 + 500 = 1466
  package.SetEntry(1466, "face");
  ASSERT_EQ(package.Clashes().size(), 2u);
  EXPECT_EQ(package.Clashes()[0].number, 7);
  EXPECT_EQ(package.Clashes()[1].number, 1466);
  EXPECT_EQ(package.Clashes()[1].earlier, "button type 322, look 0 (3 bytes)");
  EXPECT_EQ(package.Clashes()[1].later, "picture (4 bytes)");
  EXPECT_EQ(package.ButtonTypeAt(1466), 0);
  EXPECT_EQ(package.ButtonTypeAt(1467), -1);
}

// Entries read from a file the kit wrote before are replaced without a clash: only writes of
// one run count.
TEST(KitPackageWrites, EntriesReadBackAreNotWritesOfThisRun) {
  datakit::CSglWriter earlier;
  earlier.SetEntry(3, "old");
  earlier.SetButtonLook(1, 0, "old look");
  datakit::CSglWriter package;
  package.Merge(earlier);
  EXPECT_EQ(package.ButtonTypeAt(503), 0);
  package.SetEntry(3, "new");
  package.SetButtonLook(1, 0, "new look");
  EXPECT_TRUE(package.Clashes().empty());
  EXPECT_EQ(package.ButtonTypeAt(503), 1);
}

// Numbers of the interface package that the kit still writes twice, with the two uses; each
// is to be settled (one drawing kept, or a free number for the use that does not own it) and
// its row removed.
struct OpenClash {
  int first;
  int last;
  const char* uses;
};
constexpr OpenClash kOpenClashes[] = {
    {238, 239, "the log-in token window's skin 119; the shop sale window's second page (skin 118 + 1)"},
    {444, 444, "the message board's background; the wish settings window's skin 222"},
    {458, 458, "a status monitor picture; the fireplace transport window's skin 229"},
    {1487, 1489, "button type 329: the chat pane's tabs; the clothes shop's fourth tab"},
    {2390, 2392, "button type 630: the house upkeep's exchange tab; the catalogue's identify button"},
    {20086, 20086, "the restaurant friends page's skin; a garden side window's skin"},
};

bool IsOpen(const std::string& package, int number) {
  if (package != "interface.sgl") return false;
  for (const OpenClash& open : kOpenClashes)
    if (number >= open.first && number <= open.last) return true;
  return false;
}

TEST(KitPackageWrites, TheSampleInstallationWritesEachNumberOnce) {
  TempInstall install;
  datakit::KitNumbers numbers;
  ASSERT_TRUE(datakit::AssembleSampleInstallation(install.Root(), {}, datakit::kSampleServerPort, &numbers));
  for (const auto& [package, clash] : numbers.clashes) {
    if (IsOpen(package, clash.number)) continue;
    ADD_FAILURE() << package << " " << clash.number << ": " << clash.earlier << " replaced by " << clash.later;
  }
}

}  // namespace
