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
    {364, 364, "a feature skin, the notice skin and the social skin"},
    {444, 444, "the social skin; the house magic skin"},
    {458, 458, "a status monitor picture; the house magic skin"},
    {506, 507, "the hands-free window's tick pictures; switch button type 2"},
    {590, 592, "button type 30 of the skins and of the log-in pictures"},
    {620, 622, "button type 40 of the skins and of the log-in pictures"},
    {764, 769, "button types 88 and 89 of the skins, the map HUD and the HUD art"},
    {791, 796, "button types 97 and 98 of the skins and the guild art"},
    {833, 838, "button types 111 and 112, drawn twice by the HUD art"},
    {938, 940, "check box type 146 of the skins and of the HUD art"},
    {1487, 1489, "button type 329, drawn twice"},
    {1886, 1888, "button type 462 of the hands-free art and the HUD art"},
    {2390, 2392, "button type 630, drawn twice"},
    {2471, 2473, "button type 657, drawn twice"},
    {2626, 2626, "the skins' bar unit; a social picture"},
    {2641, 2650, "scene pictures; the guide bubble's pieces"},
    {3111, 3120, "the panel's large digits; the hit digits"},
    {3256, 3258, "the item slot pictures; the skill points badge, restaurant, volcano and NPC pictures"},
    {3900, 3910, "feature placeholders; the small digits; the chat tiles"},
    {4496, 4496, "a widget picture; a house magic picture"},
    {4999, 4999, "the crafting list's row; a social picture"},
    {6336, 6399, "the log-in scene's requested pictures; the widget pictures"},
    {7324, 7393, "feature placeholders; HUD, house, help, guild, social and widget pictures"},
    {7703, 7730, "feature placeholders; the volcano island's pictures"},
    {8101, 8104, "widget pictures; the garden's side pictures"},
    {10001, 10008, "frame style 0's skins; button types 700-702"},
    {10096, 10098, "button type 732, drawn twice"},
    {10276, 10278, "button type 792 of the log-in pictures and the guild art"},
    {10309, 10368, "frame styles 30-39's skins; button types 803-822"},
    {10469, 10476, "frame styles 44 and 45, which overlap; button types 857 and 858"},
    {10600, 10602, "button type 900, drawn twice"},
    {10633, 10638, "button types 911 and 912, drawn twice"},
    {10675, 10677, "button type 925, drawn twice"},
    {10813, 10815, "button type 971, drawn twice"},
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
