// One picture for each number: the kit writes a (package, number) once, or again only with the
// same bytes, so that no window asks for one picture and is shown another that a later writer
// put there.
#include <gtest/gtest.h>

#include "AssembledKit.h"
#include "Packages.h"
#include "items/CtrlSkillButton.h"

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

TEST(KitPackageWrites, TheSampleInstallationWritesEachNumberOnce) {
  const kittest::AssembledKit& kit = kittest::SampleKitNumbers();
  ASSERT_TRUE(kit.assembled);
  for (const auto& [package, clash] : kit.numbers.clashes)
    ADD_FAILURE() << package << " " << clash.number << ": " << clash.earlier << " replaced by " << clash.later;
}

// The pet windows' pictures: every skill of the kit's pets finds the eight looks of its icon,
// and the talent window its four talents.
TEST(KitPackageWrites, ThePetSkillsAndTalentsHaveTheirPictures) {
  const kittest::AssembledKit& kit = kittest::SampleKitNumbers();
  ASSERT_TRUE(kit.assembled);
  const datakit::CSglWriter& interface = kit.numbers.interfacePackage;
  for (const int skill : {1, 2, 3, 4, 5, 7, 10, 16, 20}) {
    const int first = CCtrlPetSkillBt::GetTexIndexStart(skill);
    for (int look = 0; look < 8; ++look) EXPECT_TRUE(interface.HasEntry(static_cast<WORD>(first + look))) << skill << " " << look;
  }
  for (int talent = 3390; talent <= 3393; ++talent) EXPECT_TRUE(interface.HasEntry(static_cast<WORD>(talent))) << talent;
}

}  // namespace
