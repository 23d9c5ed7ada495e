/*
 * Checks the table that ties window ids to window pointers. The first test compares a fresh
 * table's ids with the whole range, so adding or dropping an id also means changing the unused
 * list. The second stores a pointer, looks it up both ways, tries ids without an entry and clears
 * the table.
 */
#include <gtest/gtest.h>

#include <set>

#include "mainwnd/AutoWndTable.h"

namespace {

// Only the address counts: an int lies there, so the result may be stored and compared but never
// dereferenced.
CCtrlWindowSAuto* FakeWindow(int& storage) { return reinterpret_cast<CCtrlWindowSAuto*>(&storage); }

TEST(AutoWndTable, CoversTheCommandRangeExceptTheUnusedIds) {
  CAutoWndTable table;
  std::set<int> ids;
  for (const CAutoWndTable::Entry& entry : table.GetEntries()) {
    EXPECT_GE(entry.id, CAutoWndTable::kFirstId);
    EXPECT_LE(entry.id, CAutoWndTable::kLastId);
    EXPECT_EQ(entry.window, nullptr);
    EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
  }
  const std::set<int> unused = {4359, 4362, 4415, 4419, 4454, 4455, 4456, 4457, 4458,
                                4459, 4460, 4461, 4463, 4464, 4465, 4466, 4467, 4469};
  for (int id = CAutoWndTable::kFirstId; id <= CAutoWndTable::kLastId; ++id)
    EXPECT_EQ(ids.count(id) == 0, unused.count(id) == 1) << id;
  EXPECT_EQ(table.GetLinks().size(), 6u);
  EXPECT_EQ(table.GetLinks().front().holder, 4394);
  EXPECT_EQ(table.GetLinks().front().attached, 4393);
}

TEST(AutoWndTable, SlotsHoldOneWindowPerIdAndUnknownIdsReachTheEmptySlot) {
  CAutoWndTable table;
  int a = 0;
  int b = 0;
  EXPECT_TRUE(table.SetAutoWndSlot(4386, FakeWindow(a)));
  EXPECT_EQ(*table.FindAutoWndSlot(4386), FakeWindow(a));
  EXPECT_EQ(table.FindAutoWndId(FakeWindow(a)), 4386);
  EXPECT_TRUE(table.IsAutoWnd(FakeWindow(a)));
  EXPECT_FALSE(table.IsAutoWnd(FakeWindow(b)));
  // Empty slots hold null too, yet a search for null must give 0, not one of their ids.
  EXPECT_EQ(table.FindAutoWndId(nullptr), 0);

  // Ids outside the table share a slot that never keeps what is written into it.
  EXPECT_FALSE(table.SetAutoWndSlot(4359, FakeWindow(b)));
  CCtrlWindowSAuto** empty = table.FindAutoWndSlot(4359);
  EXPECT_EQ(*empty, nullptr);
  *empty = FakeWindow(b);
  EXPECT_EQ(*table.FindAutoWndSlot(9999), nullptr);
  EXPECT_FALSE(table.HasEntry(4359));
  EXPECT_TRUE(table.HasEntry(4477));

  // Slot 4386 still holds the address of a here, so the clearing has something to remove.
  table.ForgetWindows();
  EXPECT_EQ(*table.FindAutoWndSlot(4386), nullptr);
}

}  // namespace
