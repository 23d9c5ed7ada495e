/*
 * Checks the registry that files characters and ground items in a 30 by 30 table of buckets, each
 * holding doubly linked lists with the newest node first. A node is found by id, by name and kind,
 * or through the bucket its tile folds to. Its own tile fields are separate from the bucket it is
 * filed in, so tests can make the two disagree. Nodes and what hangs on them come from shared
 * pools, whose used counts show whether the registry released everything.
 */
#include "world/MapArray.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/FixedPool.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace {

using MapArrayTest = WorldFixture;

// Keeps the node's own tile in step with the bucket it is filed in. The final 0 lets AddCharacter
// create a node for a new id.
CSimpleCharacter* AddPlayer(CMapArray& registry, int x, int y, DWORD id, const char* name) {
  CSimpleCharacter* node = registry.AddCharacter(x, y, id, 0);
  node->m_nTileX = x;
  node->m_nTileY = y;
  std::strcpy(node->m_record.texts.name, name);
  return node;
}

TEST_F(MapArrayTest, BucketsFoldTilesModulo30) {
  // Negative tiles wrap upwards, unlike the plain % operator, which gives -1 here: -1 becomes 29,
  // and (29, 4) is index 29 x 30 + 4 = 874.
  EXPECT_EQ(CMapArray::BucketIndex(-1, 4), CMapArray::BucketIndex(29, 4));
  EXPECT_EQ(CMapArray::BucketIndex(5, 7), CMapArray::BucketIndex(35, 7));
  EXPECT_EQ(CMapArray::BucketIndex(1, 0), 30);  // row-major by x
  EXPECT_EQ(CMapArray::BucketIndex(-31, -30), CMapArray::BucketIndex(29, 0));

  CSimpleGoodNode* first = Registry().AddGood(5, 7, 1, 0);
  CSimpleGoodNode* second = Registry().AddGood(35, 7, 2, 0);
  first->m_nTileX = 5;
  second->m_nTileX = 35;
  EXPECT_EQ(Registry().GetGood(1), first);
  EXPECT_EQ(Registry().GetGood(2), second);
  EXPECT_EQ(Registry().GetBucket(5, 7).firstGood, second);  // newest first
  EXPECT_EQ(second->m_pNext, first);
  // A last argument of 1 accepts only an id that is already registered, so id 3 gives null and
  // nothing is filed.
  EXPECT_EQ(Registry().AddGood(5, 7, 3, 1), nullptr);
  EXPECT_EQ(Registry().GetGood(3), nullptr);

  CSimpleCharacter* node = Registry().AddCharacter(-1, 4, 9, 0);
  EXPECT_EQ(Registry().GetBucket(29, 4).firstCharacter, node);
  EXPECT_EQ(node->m_dwArrivalTick, static_cast<DWORD>(m_now));
}

TEST_F(MapArrayTest, MovingRelinksAndStayingDoesNot) {
  CSimpleCharacter* a = AddPlayer(Registry(), 3, 3, 10, "a");
  CSimpleCharacter* b = AddPlayer(Registry(), 3, 3, 11, "b");
  EXPECT_EQ(Registry().AddCharacter(3, 3, 11, 1), b);  // first already: unchanged
  // The bucket runs b, a before this call and a, b after it, so the links on both nodes have to
  // change.
  EXPECT_EQ(Registry().AddCharacter(3, 3, 10, 1), a);  // second: moves to the front
  EXPECT_EQ(Registry().GetBucket(3, 3).firstCharacter, a);
  EXPECT_EQ(a->m_pNext, b);
  EXPECT_EQ(b->m_pPrev, a);
  EXPECT_EQ(Registry().AddCharacter(4, 3, 10, 1), a);  // leaves its bucket
  EXPECT_EQ(Registry().GetBucket(3, 3).firstCharacter, b);
  EXPECT_EQ(b->m_pPrev, nullptr);
  EXPECT_EQ(Registry().GetBucket(4, 3).firstCharacter, a);
}

TEST_F(MapArrayTest, FirstNodeFiledAwayFromItsTileIsFoundByTheBucketSearch) {
  // A failed unlink would be reported to the feedback service.
  TempInstall install;
  LoopbackHttpServer feedbackService;
  install.Write("data/game.ini", "[Config]\nFeedBack=" + feedbackService.HostAndPort() + "\nFDFileName=app/bug/bug.asp\n");
  CSimpleCharacter* node = AddPlayer(Registry(), 3, 3, 10, "a");
  // The node now claims bucket (8, 3) but is still linked in (3, 3), so its own tile leads the
  // deletion to the wrong list.
  node->m_nTileX = 8;  // moved without refiling
  EXPECT_EQ(Registry().DeleteCharacter(10), 1);
  EXPECT_EQ(Registry().GetBucket(3, 3).firstCharacter, nullptr);
  EXPECT_TRUE(feedbackService.Requests().empty());
}

TEST_F(MapArrayTest, DeletingReportsPlayersAndFindingByNameNeedsAName) {
  AddPlayer(Registry(), 1, 1, 20, "甲");
  CSimpleCharacter* monster = AddPlayer(Registry(), 1, 2, 21, "甲");
  monster->m_record.looks.kind = kNodeMonster;
  // The player filed under the same name must be passed over: name and kind both have to match.
  EXPECT_EQ(Registry().FindCharacterByName("甲", kNodeMonster), monster);
  EXPECT_EQ(Registry().FindCharacterByName("", kNodePlayer), nullptr);
  EXPECT_EQ(Registry().FindCharacterByName(nullptr, kNodePlayer), nullptr);
  EXPECT_EQ(Registry().DeleteCharacter(20), 1);
  EXPECT_EQ(Registry().DeleteCharacter(21), 1);
  EXPECT_EQ(Registry().DeleteCharacter(21), 0);
}

TEST_F(MapArrayTest, BucketFlagsAndValuesIgnoreNegativeTiles) {
  Registry().SetBucketFlag(2, 3, 0, true);
  EXPECT_TRUE(Registry().TestBucketFlag(32, 33, 0));
  Registry().SetBucketFlag(2, 3, 0, false);
  EXPECT_FALSE(Registry().TestBucketFlag(2, 3, 0));
  // BucketIndex would fold -1 to 29, but the flag calls do not: the write is dropped and column 29
  // stays clear.
  Registry().SetBucketFlag(-1, 3, 1, true);
  EXPECT_FALSE(Registry().TestBucketFlag(29, 3, 1));
  EXPECT_FALSE(Registry().TestBucketFlag(-1, 3, 1));
  Registry().SetBucketValue(-2, 0, 5);
  Registry().SetBucketValue(28, 0, 6);
  EXPECT_EQ(Registry().GetBucketValue(28, 0), 6u);
}

TEST_F(MapArrayTest, ClearReleasesEveryNodeWithWhatItHolds) {
  CSimpleCharacter* node = AddPlayer(Registry(), 1, 1, 30, "乙");
  SNextAction walk{};
  walk.kind = kActWalk;
  for (int i = 0; i < 3; ++i) node->PushSNextAction(&walk, 0);
  node->PushTexFront(NewTexShow());
  const BYTE hit[16] = {30, 0, 0, 0};
  ParseTargetData(node->m_pQueueHead->hitChain, hit, sizeof(hit), 1, 0);
  Registry().AddGood(2, 2, 40, 0);
  // Without something in use first, the zero counts after Clear would prove nothing.
  ASSERT_GT(GetSNextActionPool().GetUsedCount(), 0u);

  Registry().Clear();
  EXPECT_EQ(GetSNextActionPool().GetUsedCount(), 0u);
  EXPECT_EQ(GetTargetDataPool().GetUsedCount(), 0u);
  EXPECT_EQ(GetTexShowPool().GetUsedCount(), 0u);
  EXPECT_EQ(GetSimpleCharacterPool().GetUsedCount(), 0u);
  EXPECT_EQ(Registry().GetCharacter(30), nullptr);
  EXPECT_EQ(Registry().GetBucket(1, 1).firstCharacter, nullptr);
}

TEST_F(MapArrayTest, GoodNameTakesAtMost31Bytes) {
  CSimpleGoodNode* good = Registry().AddGood(1, 1, 50, 0);
  const char body[] = "长剑\0next";
  // The name takes 4 bytes in this source's encoding, so the result points just past the
  // terminator, at "next".
  EXPECT_EQ(good->SetName(body), body + 5);
  EXPECT_STREQ(good->m_szName, "长剑");
  // One byte over the limit: the name is emptied, not cut to 31 bytes.
  const std::string tooLong(32, 'x');
  good->SetName(tooLong.c_str());
  EXPECT_STREQ(good->m_szName, "");
  EXPECT_EQ(good->m_dwColour, 0xff800080u);
  EXPECT_LT(good->m_nPhase, 100);
}

}  // namespace
