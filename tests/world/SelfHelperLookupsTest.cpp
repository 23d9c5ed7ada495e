// The own-character helper's look-ups for other windows: plain worn slots, what a good restores,
// the current pet's skill levels, the drug result slots, the pet stall list, the status mark,
// the composed titles, and the important-help queue the free-time alarm uses.
#include <cstring>

#include "support/HandsFreeFixture.h"
#include "quests/ImportHelpMgr.h"
#include "support/CurrentPet.h"
#include "items/CtrlGoodIcon.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

using handsfree::GoodSpec;
using handsfree::HandsFreeFixture;

// Tests run against the helper owned by g_pSelfData, so member calls and the static look-ups work
// on the one own character that the base fixture builds.
class SelfHelperLookups : public HandsFreeFixture {
 protected:
  CSelfHelper& Helper() { return g_pSelfData->m_helper; }
};

TEST_F(SelfHelperLookups, PlainWornSlots) {
  for (int slot = 0; slot < 19; ++slot) {
    // Seven of the 19 slots are not plain: 9, 10 and 12 to 16. Slot 11 lies between the two groups
    // and is plain, as are 17 and 18.
    const bool plain = slot != 9 && slot != 10 && (slot < 12 || slot > 16);
    EXPECT_EQ(CSelfHelper::IsPlainItemKind(slot), plain) << slot;
  }
}

TEST_F(SelfHelperLookups, WhatAGoodRestores) {
  struct Case {
    GoodSpec spec;
    WORD semiHP;  // AC1 of a semi potion
    // hpListed is the answer for HP when the last argument of IsDrug is true; the other three are
    // the answers when it is false.
    int hp, mp, special, hpListed;
  };
  // The seventh value of a spec is the HP and the eighth the MP that a potion gives. The last row
  // carries the same 3 and 500 as the first and still has to answer 0 to every query.
  const Case cases[] = {
      {{11, "金创药", 0, 3, 0, 0, 500, 0}, 0, 500, 0, 0, 500},
      {{12, "魔法药", 0, 3, 0, 0, 0, 300}, 0, 0, 300, 0, 0},
      {{13, "红色半成品", 255, 2}, 80, 80, 0, 0, 80},   // allowed by the settings
      {{14, "小红半成品", 255, 2}, 60, 60, 0, 0, 0},    // not allowed: counted only unlisted
      {{15, "锁定药", 253, 3, 0, 0, 500, 0}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CGoodRecord& good = Put(CCtrlGoodIcon::kPackWholeBag, 0, c.spec);
    if (c.semiHP != 0) {
      // A patch run is a size word, an offset word and the data, low byte first: 2 bytes at offset
      // 48, which hold AC1. The value is cast to one byte with a zero above it, so a semiHP over
      // 255 would lose its upper part.
      const BYTE patch[] = {2, 0, 48, 0, static_cast<BYTE>(c.semiHP), 0};
      good.ApplyPatches(patch, sizeof patch);
    }
    EXPECT_EQ(CSelfHelper::IsDrug(good, CSelfHelper::kDrugHP, false), c.hp) << c.spec.name;
    EXPECT_EQ(CSelfHelper::IsDrug(good, CSelfHelper::kDrugMP, false), c.mp) << c.spec.name;
    EXPECT_EQ(CSelfHelper::IsDrug(good, CSelfHelper::kDrugSpecial, false), c.special) << c.spec.name;
    // The flag matters only for the semi potion that the settings do not allow: it restores 60 in
    // the plain query and 0 here, while the allowed one keeps its 80.
    EXPECT_EQ(CSelfHelper::IsDrug(good, CSelfHelper::kDrugHP, true), c.hpListed) << c.spec.name;
  }
}

TEST_F(SelfHelperLookups, DrugResultSlotsAreStampedByKindAndSetInPairs) {
  // The clock is set before the stamp because a slot receives the current time; 5000 in slot 0 can
  // then come only from this potion.
  m_now = 5000;
  CGoodRecord& potion = Put(CCtrlGoodIcon::kPackWholeBag, 0, GoodSpec{11, "金创药", 0, 3, 0, 0, 500, 0});
  Helper().StampDrugResultSlots(potion);
  EXPECT_EQ(Helper().GetResultSlot(0), 5000u);
  EXPECT_EQ(Helper().GetResultSlot(1), 0u);
  EXPECT_EQ(Helper().GetResultSlot(2), 0u);
  // Slots 0 and 1 are written together, so 7 also replaces the 5000 stamped in slot 0. Slot 2
  // stands alone and leaves the pair as it is.
  Helper().SetResultSlot(1, 7);
  EXPECT_EQ(Helper().GetResultSlot(0), 7u);
  EXPECT_EQ(Helper().GetResultSlot(1), 7u);
  Helper().SetResultSlot(2, 9);
  // Indexes outside 0 to 2 are ignored. The value 1 differs from what the slots hold, so a stray
  // write into any of them would show below.
  Helper().SetResultSlot(-1, 1);
  Helper().SetResultSlot(3, 1);
  EXPECT_EQ(Helper().GetResultSlot(2), 9u);
  EXPECT_EQ(Helper().GetResultSlot(0), 7u);
}

TEST_F(SelfHelperLookups, TheCurrentPetsSkillLevel) {
  EXPECT_EQ(CSelfHelper::CurPetSkillLevel(18), -1) << "no pet out";
  PutCurrentPet({PetSkillWord(7, 2), static_cast<WORD>(PetSkillWord(18, 5) | 0x40)});
  // A skill word keeps the id in its low bits and the level from bit 10 up. The find returns the
  // whole word, here 18 + 64 + 5120 = 5202. The extra 0x40 neither hides skill 18 nor leaks into
  // its level 5.
  EXPECT_EQ(CSelfHelper::FindCurPetSkill(18), 18 | 0x40 | 5 << 10);
  EXPECT_EQ(CSelfHelper::CurPetSkillLevel(18), 5);
  EXPECT_EQ(CSelfHelper::CurPetSkillLevel(7), 2);
  EXPECT_EQ(CSelfHelper::CurPetSkillLevel(9), -1);
  EXPECT_EQ(CSelfHelper::CurPetSkillLevel(0), -1) << "an empty word is no skill";
}

TEST_F(SelfHelperLookups, ThePetStallHoldsThirtyTwoEntries) {
  // Ids run one ahead of the index, so the last kept entry, index 31, has id 32. Additions 33 to
  // 40 are dropped and do not push out older ones.
  for (DWORD i = 0; i < 40; ++i) Helper().AddPetSaleEntry(i + 1, i * 10);
  ASSERT_NE(Helper().GetPetSaleEntry(31), nullptr);
  EXPECT_EQ(Helper().GetPetSaleEntry(31)->id, 32u);
  EXPECT_EQ(Helper().GetPetSaleEntry(32), nullptr);
  Helper().SetVName("小摊");
  Helper().SetUid("u1", 1, 2);
  Helper().Clear();
  EXPECT_EQ(Helper().GetPetSaleEntry(0), nullptr);
  EXPECT_TRUE(Helper().GetVName().empty());
  EXPECT_TRUE(Helper().GetUid().empty());
}

TEST_F(SelfHelperLookups, StatusMarkPictures) {
  // Asked before the option goes on: status 7 then shows the same 2662 as status 0, while with the
  // option it shows 2668.
  EXPECT_EQ(Helper().GetIloMarkPic(false, 7), 2662) << "option bit 4 off";
  Helper().SetStatus(4, true);
  struct Case {
    bool flag;
    DWORD status;
    int picture;
  };
  // A true flag gives no picture, whatever the status. Otherwise bit 0 has to be set for the
  // picture to change: 1, 3 and 7 each get their own, but 6 lacks that bit and falls back to 2662.
  const Case cases[] = {{true, 7, 0}, {false, 0, 2662}, {false, 1, 2663}, {false, 3, 2664}, {false, 7, 2668},
                        {false, 6, 2662}};
  for (const Case& c : cases) EXPECT_EQ(Helper().GetIloMarkPic(c.flag, c.status), c.picture) << c.status;
}

TEST_F(SelfHelperLookups, ComposedTitlesOfTheOwnCharacterThePetAndOthers) {
  // The composed title comes first in the answer and title2 follows it, so 勇士 and 之星 become 勇士之星.
  // The parameter is auto so that the own record and the other characters' records can share this
  // code.
  const auto setTitle = [](auto& texts, const char* seven, const char* two) {
    std::strcpy(texts.title2, two);
    std::strcpy(texts.composedTitle, seven);
  };
  setTitle(Self().m_record.texts, "勇士", "之星");
  EXPECT_EQ(CSelfHelper::CompTitle(CSelfHelper::kTitleOwn), "勇士之星");

  CSimpleCharacter* pet = Registry().AddCharacter(5, 5, 900, 0);
  pet->m_record.looks.kind = kNodePet;
  setTitle(pet->m_record.texts, "灵", "宠");
  // The own petId has to equal the id under which the pet was registered, here 900; this ties the
  // pet's title to the own character.
  Self().m_record.petId = 900;
  EXPECT_EQ(CSelfHelper::CompTitle(CSelfHelper::kTitlePet), "灵宠");

  CSimpleCharacter* player = Registry().AddCharacter(6, 6, 901, 0);
  player->m_record.looks.kind = kNodePlayer;
  std::strcpy(player->m_record.texts.name, "路人");
  setTitle(player->m_record.texts, "游侠", "");
  // An empty title2 adds nothing. A name that nobody on the map bears, and a selector without a
  // meaning such as 5, both give an empty string and no error.
  EXPECT_EQ(CSelfHelper::CompTitle(CSelfHelper::kTitleByName, "路人"), "游侠");
  EXPECT_EQ(CSelfHelper::CompTitle(CSelfHelper::kTitleByName, "无名"), "");
  EXPECT_EQ(CSelfHelper::CompTitle(5), "");
}

TEST(ImportHelpMgr, QueuesByKindAndRefusesRepeats) {
  CImportHelpMgr helps;
  EXPECT_FALSE(helps.AddImportHelp(1, 1, 3)) << "neither kind 1 nor 2";
  EXPECT_TRUE(helps.AddImportHelp(1, 1, 1));
  EXPECT_FALSE(helps.AddImportHelp(1, 1, 1)) << "equals the back";
  // Kind 2 enters at the front, ahead of the kind 1 help already waiting, which is why the repeat
  // below is compared with the front and not with the back.
  EXPECT_TRUE(helps.AddImportHelp(40, 2, 2));
  EXPECT_FALSE(helps.AddImportHelp(40, 2, 2)) << "equals the front";
  EXPECT_TRUE(helps.AddImportHelp(2, 2, 1));
  // The queue is 40, 1, 2 by now. The new kind 1 help takes the place of the last one, giving 40,
  // 1, 3, so the length stays at three and the urgent front is kept.
  EXPECT_TRUE(helps.AddImportHelp(3, 3, 1)) << "with three waiting the back one goes";
  ASSERT_EQ(helps.GetWaiting().size(), 3u);
  EXPECT_EQ(helps.GetWaiting().back().part1, 3);
  EXPECT_EQ(helps.PopFrontHelp().part1, 40);
  EXPECT_FALSE(helps.AddImportHelp(40, 2, 2)) << "the last shown";
  // Clearing also forgets which help was shown last; without that the same help would still be
  // refused on the next line.
  helps.ClearImpHelp();
  EXPECT_TRUE(helps.AddImportHelp(40, 2, 2));
  // Popping an empty queue gives a blank help of kind 0, a kind that is never accepted for
  // queuing, so a caller can tell it from a real one.
  EXPECT_EQ(CImportHelpMgr().PopFrontHelp().kind, 0);
}

}  // namespace
