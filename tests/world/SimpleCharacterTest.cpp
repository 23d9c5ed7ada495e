/*
 * Exercises one character node placed in the shared world registry: raw bytes copied or patched
 * into its record, status and name lookups, timed scaling, and the landing of queued walks. The
 * fixture adds the node at tile (4, 4) after the world is set up, so that order must hold. Tests
 * then poke its fields directly and read results back through its methods. Timing tests advance
 * the fixture's m_now instead of waiting.
 */
#include "world/SimpleCharacter.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"
#include "world/MapArray.h"

namespace {

class SimpleCharacterTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    node = Registry().AddCharacter(4, 4, 500, 0);
  }
  const BYTE* Bytes() { return reinterpret_cast<const BYTE*>(&node->m_record); }
  CSimpleCharacter* node = nullptr;
};

TEST_F(SimpleCharacterTest, RecordTakes220BytesAndNpcPeriod) {
  std::vector<BYTE> body(300, 0x22);
  body[198] = 101;  // looks code
  body[199] = 0;
  node->SetRecord(body.data(), body.size());
  EXPECT_EQ(Bytes()[219], 0x22);
  EXPECT_EQ(node->m_nTileX, 0);  // members after the record untouched
  EXPECT_EQ(node->GetFramePeriod(), 12);
  // Only bits 0x600000 survive the copy: 0x22222222 & 0x600000 leaves 0x200000.
  EXPECT_EQ(node->m_record.state, 0x22222222u & 0x600000u);  // the dead byte is set
}

TEST_F(SimpleCharacterTest, PatchRules) {
  std::vector<BYTE> run;
  AddPatch(run, 4, 216, {1, 2, 3, 4});  // single byte
  AddPatch(run, 2, 219, {5, 6});        // past 220: skipped
  AddPatch(run, 4, 8, {0x10, 0, 0, 0});
  node->ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(Bytes()[216], 1);
  EXPECT_EQ(Bytes()[217], 0);
  EXPECT_EQ(Bytes()[219], 0);
  EXPECT_EQ(node->m_record.state, 0x10u);

  node->SetPendingState(0x10);
  run.clear();
  AddPatch(run, 4, 8, {0x10, 0, 0, 0});  // replaces the pending state even when equal
  node->ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(node->m_dwPendingState, 0x10u);
}

TEST_F(SimpleCharacterTest, StatusExTestsFlagWordOrStatusMask) {
  node->m_record.flagWord = kSimpleFlagMasked;
  node->m_record.statusMask = 1u << 22;
  EXPECT_TRUE(node->HasStatusEx(0x40));
  EXPECT_TRUE(node->HasStatusEx(0x8017));
  // 0x8017 matches bit 22, so 0x8016 asks for bit 21, which is clear.
  EXPECT_FALSE(node->HasStatusEx(0x8016));
  EXPECT_FALSE(node->HasStatusEx(0));
  EXPECT_STREQ(node->GetShownName(), "?蒙面人?");
  EXPECT_STREQ(node->GetShownText(0), "???");  // every text is masked
}

TEST_F(SimpleCharacterTest, TimedScaleGrowsAndSettles) {
  const DWORD start = static_cast<DWORD>(m_now);
  node->StartShowEffect(0, 15, start, 2000);
  m_now += 1000;
  // Halfway through the 2000 ms the scale is midway between 1.0 and the final 1.5.
  EXPECT_FLOAT_EQ(node->GetScale(), 1.25f);
  node->UpdateScale(start + 2001);
  EXPECT_EQ(node->m_record.scale, 15);
  EXPECT_EQ(node->m_dwScaleDuration, 0u);
  EXPECT_FLOAT_EQ(node->GetScale(), 1.5f);
  // An out-of-range scale falls back to 1.0 instead of growing further.
  node->m_record.scale = 45;
  EXPECT_FLOAT_EQ(node->GetScale(), 1.0f);
}

TEST_F(SimpleCharacterTest, FinishActionLandsTheWalksAndEmptiesTheQueue) {
  node->m_nTileX = node->m_nTileY = 4;
  node->m_action.kind = kActWalk;
  node->m_action.startX = 4;
  node->m_action.startY = 4;
  node->m_action.deltaX = 64;
  node->m_action.deltaY = -32;
  SNextAction walk{};
  walk.kind = kActWalk;
  walk.targetX = 40;
  walk.targetY = 6;
  node->PushSNextAction(&walk, 0);
  node->FinishAction();
  // The queued walk lands too, so its target wins over the end of the running walk, and the map
  // bucket must follow.
  EXPECT_EQ(node->m_nTileX, 40);
  EXPECT_EQ(node->m_nTileY, 6);
  EXPECT_EQ(Registry().GetBucket(40, 6).firstCharacter, node);
  EXPECT_EQ(node->m_pQueueHead, nullptr);
  EXPECT_EQ(node->m_action.kind, kActIdle);
}

}  // namespace
