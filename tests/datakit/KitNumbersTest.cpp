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
    {2, 5, "the numbered sample entries; the bottom panel's skins"},
    {238, 239, "the trade window's skin; the log-in server list's skin"},
    {364, 364, "the health notice's background; the message board's explanation"},
    {444, 444, "the social skin; the house magic skin"},
    {458, 458, "a status monitor picture; the house magic skin"},
    {506, 507, "the hands-free window's tick pictures; switch button type 2"},
    {590, 592, "button type 30: the skins' tab and the log-in keyboard's key"},
    {620, 622, "button type 40: the skins' plain button and the log-in keyboard's key"},
    {1487, 1489, "button type 329: the clothes shop's tab and the panel's tabs"},
    {2390, 2392, "button type 630: the house upkeep's exchange tab and the catalogue's identify button"},
    {2626, 2626, "the skins' bar unit; a social picture"},
    {3256, 3258, "the item slot pictures; the skill points badge, restaurant, volcano and NPC pictures"},
    {3909, 3909, "the small digit 9; the chat window's first tile"},
    {4496, 4496, "a widget picture; a house magic picture"},
    {4999, 4999, "the crafting list's row; a social picture"},
    {6336, 6399, "the log-in scene's requested pictures; the widget pictures"},
    {8101, 8104, "widget pictures; the garden's side pictures"},
    {10001, 10008, "frame style 0's skins; button types 700-702"},
    {10096, 10098, "button type 732: the restaurant's quick buy and the volcano's buy"},
    {10309, 10324, "frame styles 30 and 31's skins; button types 803-808"},
    {10333, 10356, "frame styles 33, 35 and 36's skins; the garden's button types 811-818"},
    {10365, 10368, "frame style 39's skins; the garden's button types 821 and 822"},
    {10471, 10476, "frame style 45's skins; the garden's button types 857 and 858"},
    {20063, 20063, "the item overlay; a log-in picture"},
    {20086, 20086, "a restaurant picture; a garden side skin"},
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
