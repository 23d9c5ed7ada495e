/*
 * Checks the own character's record and status bits, the helper's default switches and the map's
 * registry of figures by id, each on a fresh object without a stage.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

namespace {

TEST(OwnCharacter, RecordCopiesAtMostItsSizeAndStatusFlagsReadBothMasks) {
  // Ten bytes more than a record, so SetRecord is given a length above what it may copy.
  std::vector<BYTE> bytes(CCharacter::kRecordSize + 10, 0);
  const DWORD mask1 = 0x80000001;  // status 1, and bit 31, which no status reads
  const DWORD mask2 = 0x00000001;
  std::memcpy(&bytes[CCharacter::kStatusMask1Offset], &mask1, 4);
  std::memcpy(&bytes[CCharacter::kStatusMask2Offset], &mask2, 4);
  bytes[CCharacter::kLevelOffset] = 42;
  CCharacter self;
  self.SetRecord(bytes.data(), bytes.size());
  EXPECT_EQ(self.GetLevel(), 42);
  EXPECT_EQ(self.GetFlags2(), mask1);
  struct Case {
    int n;
    bool on;
  };
  // Status 1 reads bit 0 of the first mask and 32 bit 0 of the second; 0, negatives and 64 read as
  // off.
  for (const Case c : {Case{0, false}, Case{-3, false}, Case{1, true}, Case{2, false}, Case{31, false},
                       Case{32, true}, Case{33, false}, Case{64, false}}) {
    EXPECT_EQ(self.TestStatusEx(c.n), c.on) << c.n;
  }
  self.m_nInputHold = 1;
  self.Clear();
  EXPECT_EQ(self.GetLevel(), 0);
  EXPECT_EQ(self.m_nInputHold, 0);
}

TEST(OwnCharacter, HelperStatusBitsStartWithTheDefaults) {
  CSelfHelper helper;
  std::vector<int> on;
  // The loop steps outside the range at both ends: -1 and 128 must read as off.
  for (int n = -1; n <= 128; ++n) {
    if (helper.IsStatusOn(n)) on.push_back(n);
  }
  EXPECT_EQ(on, (std::vector<int>{0, 1, 6, 7, 8, 9, 10, 11}));
  helper.SetStatus(127, true);
  EXPECT_TRUE(helper.IsStatusOn(127));
  helper.ResetStatus();
  EXPECT_FALSE(helper.IsStatusOn(127));
}

TEST(MapRegistry, CharactersByIdAndTheirTalkLines) {
  CMapArray registry;
  // With true an unknown id gives null; false creates the figure.
  EXPECT_EQ(registry.AddCharacter(1, 1, 9, true), nullptr);
  CSimpleCharacter* node = registry.AddCharacter(1, 1, 9, false);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(registry.AddCharacter(5, 5, 9, true), node);
  // A line longer than 41 bytes is cut before the character that would not fit.
  const std::string text = std::string(40, 'a') + "\xb5\xc7";
  // 40 + 2 makes 42 bytes; cutting at 41 would leave half a character.
  node->SetTalk(0, text.c_str());
  EXPECT_EQ(std::string(node->GetTalk(0)), std::string(40, 'a'));
  EXPECT_EQ(registry.DeleteCharacter(9), 1);
  EXPECT_EQ(registry.DeleteCharacter(9), 0);
  EXPECT_EQ(registry.GetCharacter(9), nullptr);
}

}  // namespace
