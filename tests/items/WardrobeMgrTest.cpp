// The wardrobe manager: menus of main and sub types, items filed by main and sub id with their
// keys, the collected shares, item patches that keep or change an id, the looks reset, and
// records that are short or unknown.
#include <cmath>

#include "WardrobeBodies.h"
#include "items/ClothesMgr.h"
#include "support/ItemsFixture.h"

namespace itemstest {
namespace {

class WardrobeMgr : public ItemsTest {
 protected:
  void Menu(const WardrobeBody& body) { mgr_.ParseMenu(body.Data(), body.Size()); }
  void Items(const WardrobeBody& body) { mgr_.ParseItems(body.Data(), body.Size()); }
  std::vector<DWORD> Ids(const CClothesMgr::CSubClothesType* type) const {
    std::vector<DWORD> ids;
    for (const auto& entry : type->items) ids.push_back(entry.id);
    return ids;
  }
  CClothesMgr mgr_;
};

TEST_F(WardrobeMgr, MenuNamesMainAndSubTypesAndCutsLongNames) {
  mgr_.SetKind(1);
  Menu(WardrobeBody().Name("before").Main(3, "上衣").Sub(7, "A").Sub(8, "B").Main(0x10004, "一二三四五六七八"));
  EXPECT_EQ(mgr_.GetKind(), 0);
  ASSERT_EQ(mgr_.GetMainTypeCount(), 3);
  EXPECT_EQ(mgr_.GetMainType(0)->id, 0);  // a name before any type names a new type of id 0
  EXPECT_STREQ(mgr_.GetMainType(0)->name, "before");
  EXPECT_STREQ(mgr_.GetMainType(1)->name, "上衣");
  ASSERT_EQ(mgr_.GetMainType(1)->subTypes.size(), 2u);
  EXPECT_EQ(mgr_.GetMainType(1)->subTypes[1].id, 8);
  EXPECT_STREQ(mgr_.GetMainType(1)->subTypes[1].name, "B");
  EXPECT_EQ(mgr_.GetMainType(2)->id, 4);                      // the low 16 bits
  EXPECT_STREQ(mgr_.GetMainType(2)->name, "一二三四五六七");  // 15 bytes, cut before a split character
  // A sub record before any main type adds a main type of id 0 first.
  Menu(WardrobeBody().Sub(5, "S"));
  ASSERT_EQ(mgr_.GetMainTypeCount(), 1);
  EXPECT_EQ(mgr_.GetMainType(0)->id, 0);
  EXPECT_STREQ(mgr_.GetMainType(0)->subTypes[0].name, "S");
}

TEST_F(WardrobeMgr, ItemsGoToTheirTypeAndUnknownSubIdsStayInTheMainList) {
  Menu(WardrobeBody().Main(1, "M").Sub(1, "A").Sub(2, "B").Main(2, "N"));
  Items(WardrobeBody().Main(1).Sub(2).Key(5).Item(10).Sub(7).Item(11).Main(2).Item(12).Main(9).Item(13));
  const auto* main = mgr_.GetMainType(0);
  EXPECT_EQ(Ids(&main->subTypes[1]), std::vector<DWORD>{10});
  EXPECT_EQ(Ids(main), std::vector<DWORD>{11});  // sub id 7 matches no sub type
  EXPECT_EQ(Ids(mgr_.GetMainType(1)), std::vector<DWORD>{12});
  EXPECT_EQ(mgr_.GetItemCount(), 4);  // main id 9 has no type: kept in the map only
  // No shelf of main type 0 shows item 11: its sub types stand for it.
  EXPECT_EQ(CClothesMgr::GetSubType(mgr_.GetMainType(0), 0), &main->subTypes[0]);
  EXPECT_EQ(CClothesMgr::GetSubType(mgr_.GetMainType(1), 3), mgr_.GetMainType(1));
  EXPECT_EQ(CClothesMgr::GetSubType(mgr_.GetMainType(0), 2), nullptr);
  // It still counts in the main share: 2 of 2 collected.
  EXPECT_FLOAT_EQ(main->percent, 1.0f);
}

TEST_F(WardrobeMgr, ItemsBeforeAnyTypeRecordUseTypeZero) {
  Menu(WardrobeBody().Main(5, "M"));
  Items(WardrobeBody().Item(20));
  EXPECT_TRUE(mgr_.GetMainType(0)->items.empty());
  EXPECT_NE(mgr_.GetItem(20), nullptr);
  Menu(WardrobeBody().Main(0, "Z").Sub(0, "z"));
  Items(WardrobeBody().Item(21));
  EXPECT_EQ(Ids(&mgr_.GetMainType(0)->subTypes[0]), std::vector<DWORD>{21});
}

TEST_F(WardrobeMgr, SharesCountCollectedItemsAndSortKeysOrderTheLists) {
  Menu(WardrobeBody().Main(1, "M").Main(2, "N").Sub(1, "A").Sub(2, "B"));
  Items(WardrobeBody()
            .Main(1).Key(9).Item(1).Key(3).Item(2, 28, 0x40).Key(6).Item(3, 0, 0x40, 1)
            .Main(2).Sub(1).Item(4, 28, 0x40).Sub(2).Item(5));
  const auto* first = mgr_.GetMainType(0);
  EXPECT_NEAR(first->percent * 100.0, 66.67, 0.01);  // a greyed goods record is not collected; a pet is
  EXPECT_EQ(Ids(first), (std::vector<DWORD>{2, 3, 1}));
  const auto* second = mgr_.GetMainType(1);
  EXPECT_FLOAT_EQ(second->subTypes[0].percent, 0.0f);
  EXPECT_FLOAT_EQ(second->subTypes[1].percent, 1.0f);
  EXPECT_FLOAT_EQ(second->percent, 0.5f);
  int collected = 0;
  int total = 0;
  EXPECT_EQ(mgr_.IsRealItem(99, collected, total), -1);
  EXPECT_EQ(mgr_.IsRealItem(2, collected, total), 0);
  EXPECT_EQ(mgr_.IsRealItem(3, collected, total), 1);
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(total, 2);
}

TEST_F(WardrobeMgr, OneIdTwiceWithOneKeyIsListedOnce) {
  Menu(WardrobeBody().Main(1, "M"));
  Items(WardrobeBody().Main(1).Key(4).Item(7).Item(7));
  EXPECT_EQ(Ids(mgr_.GetMainType(0)), std::vector<DWORD>{7});
  Items(WardrobeBody().Main(1).Key(5).Item(7));  // a second message adds to the first
  EXPECT_EQ(Ids(mgr_.GetMainType(0)), (std::vector<DWORD>{7, 7}));
  EXPECT_EQ(mgr_.GetItemCount(), 1);
}

TEST_F(WardrobeMgr, ShortRecordsAreSkippedWithoutReadingPastTheBody) {
  Menu(WardrobeBody().Main(1, "M").Main(2, "N"));
  WardrobeBody body;
  body.Raw(10, std::string("\x02\x00", 2)).Raw(1, std::string(155, '\x01')).Raw(13, "\x01").Item(8);
  Items(body);
  EXPECT_EQ(mgr_.GetItemCount(), 1);  // the 155-byte record is skipped
  EXPECT_EQ(Ids(mgr_.GetMainType(0)), std::vector<DWORD>{});  // the short main value changed nothing
  // Menu records shorter than their width are skipped as well.
  Menu(WardrobeBody().Raw(10, "\x01").Name("X"));
  ASSERT_EQ(mgr_.GetMainTypeCount(), 1);
  EXPECT_EQ(mgr_.GetMainType(0)->id, 0);
}

TEST_F(WardrobeMgr, PatchChangingTheIdMovesEveryEntryAndKeepsItsPlace) {
  Menu(WardrobeBody().Main(1, "M").Sub(1, "A"));
  Items(WardrobeBody().Main(1).Sub(1).Key(1).Item(30).Key(2).Item(31).Sub(9).Key(3).Item(31));
  struct Patch {
    WORD length, offset;
    DWORD value;
  };
  const Patch patch{4, 4, 40};  // the id field
  EXPECT_TRUE(mgr_.UpdateItem(31, reinterpret_cast<const BYTE*>(&patch), sizeof patch));
  EXPECT_EQ(Ids(&mgr_.GetMainType(0)->subTypes[0]), (std::vector<DWORD>{30, 40}));
  EXPECT_EQ(Ids(mgr_.GetMainType(0)), std::vector<DWORD>{40});
  EXPECT_EQ(mgr_.GetItem(31), nullptr);
  ASSERT_NE(mgr_.GetItem(40), nullptr);
  const Command* refresh = FindCommand(904);
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->first, 3);
  // A patch that keeps the id changes the stored record; an unknown id changes nothing.
  const Patch price{4, 8, 77};
  EXPECT_TRUE(mgr_.UpdateItem(40, reinterpret_cast<const BYTE*>(&price), sizeof price));
  EXPECT_EQ(mgr_.GetItem(40)->Wire().price, 77u);
  EXPECT_FALSE(mgr_.UpdateItem(31, reinterpret_cast<const BYTE*>(&price), sizeof price));
  // A patch run past the record is left out.
  const Patch outside{4, 154, 1};
  EXPECT_TRUE(mgr_.UpdateItem(40, reinterpret_cast<const BYTE*>(&outside), sizeof outside));
  EXPECT_EQ(mgr_.GetItem(40)->Wire().id, 40u);
}

TEST_F(WardrobeMgr, TypeLookupAndPackFollowTheKind) {
  Menu(WardrobeBody().Main(1, "M").Sub(2, "A"));
  EXPECT_EQ(mgr_.FindType(1, 2), &mgr_.GetMainType(0)->subTypes[0]);
  EXPECT_EQ(mgr_.FindType(1, 0x10002), mgr_.GetMainType(0));
  EXPECT_EQ(mgr_.FindType(0x10001, 2), nullptr);
  EXPECT_EQ(mgr_.GetPack(), 32);
  mgr_.SetKind(1);
  EXPECT_EQ(mgr_.GetPack(), 35);
  EXPECT_EQ(CClothesMgr::GetItemId(mgr_.GetMainType(0), 0), 0u);
}

TEST_F(WardrobeMgr, ResetKeepsTheOwnerAndTakesTheOwnLooks) {
  self_->m_character.m_record.looks.body = 0x1234;
  CLooksPreviewer& previewer = mgr_.GetPreviewer();
  previewer.SetOwnerId(0);
  mgr_.ResetLooks(0);
  EXPECT_EQ(previewer.GetSlotWord(0, 0) >> 16, 0x1234u);
  previewer.SetOwnerId(55);
  mgr_.ResetLooks(0);
  EXPECT_EQ(previewer.GetOwnerId(), 55u);
}

TEST_F(WardrobeMgr, PacksThirtyTwoAndThirtyFiveCountTheItems) {
  CClothesMgr::InstallPacks();
  g_ClothesMgr.ParseMenu(nullptr, 0);
  const WardrobeBody items = WardrobeBody().Item(1).Item(2).Item(3);
  g_ClothesMgr.ParseItems(items.Data(), items.Size());
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(32), 3);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(35), 3);
  g_ClothesMgr.ParseMenu(nullptr, 0);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(32), 0);
}

}  // namespace
}  // namespace itemstest
