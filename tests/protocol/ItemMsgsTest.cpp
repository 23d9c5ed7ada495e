// The item and package messages: the snapshot's placement, added and taken goods, the answer
// to a move, wear warnings, patches, and the item and pet requests' bytes.
#include <cstring>

#include "core/ScratchText.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/PetWndQ.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "support/WorldMsgFixture.h"
#include "world/AutoPlay.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

namespace {

class ItemMsgs : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    RecordRequests();
  }
  static std::string Wire(DWORD id, WORD stdMode = 10, WORD count = 1, DWORD kind = 0) {
    GoodWire wire{};
    wire.kind = kind;
    wire.id = id;
    wire.StdMode = stdMode;
    wire.count = count;
    std::snprintf(wire.name, sizeof wire.name, "good%u", id);
    return Bytes(&wire, sizeof wire);
  }
  static std::string Entry(int slot, DWORD id) { return std::string(1, static_cast<char>(slot)) + Wire(id); }
  static std::string Group(int code, const std::vector<std::string>& entries) {
    std::string group{static_cast<char>(code), static_cast<char>(entries.size())};
    for (const std::string& e : entries) group += e;
    return group;
  }
  static CGoodRecord* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
  static DWORD IdAt(int pack, int slot) { return Pack(pack)[slot].Wire().id; }
  static CGoodRecord& Put(int pack, int slot, DWORD id, WORD stdMode = 10) {
    CGoodRecord& good = Pack(pack)[slot];
    good.SetId(id);
    good.SetStdMode(stdMode);
    good.SetCount(1);
    return good;
  }
  static std::string Hdr(std::int32_t value, WORD id, WORD p1, WORD p2, WORD p3) {
    const MsgHeader h{value, id, p1, p2, p3};
    return Bytes(&h, sizeof h);
  }
  // The assistant asks to take off a worn-out piece of slot 2 and holds the slot for the
  // answer; then it is switched off again and the request's guard is freed.
  static void HoldWornSlot() {
    g_pSelfData->m_helper.SetStatus(10, true);
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, true);
    Put(CCtrlGoodIcon::kPackEquip, 2, 31, 22).SetDura(299);
    GetAutoPlay().Switch(true);
    GetAutoPlay().Switch(false);
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
    g_pSelfData->m_helper.SetStatus(10, false);
    g_pSelfData->m_helper.EndSubmit();
  }
};

TEST_F(ItemMsgs, SnapshotPlacesEachEntry) {
  Put(47, 3, 500);  // an old good is cleared by mode 0
  // Pet 1 links the good 77: a code-5 entry for it takes slot 1 whatever slot it names.
  Put(3, 1, 9001).SetKind(1);
  GoodWire pet = Pack(3)[1].Wire();
  pet.petLinkedGood = 77;
  Pack(3)[1].SetWire(reinterpret_cast<const BYTE*>(&pet), false);
  std::string pets = Group(3, {std::string(1, '\1') + Bytes(&pet, sizeof pet)});
  const std::string body = pets +
                           Group(1, {Entry(2, 11), Entry(2, 12), Entry(200, 13)}) +  // free, taken, outside
                           Group(99, {Entry(0, 14)}) +                              // unknown: skipped
                           Group(5, {Entry(0, 77)}) + Group(30, {Entry(4, 15)});
  Handle(Message(201, body));
  EXPECT_EQ(IdAt(47, 3), 0u);
  EXPECT_EQ(IdAt(47, 2), 12u) << "the newcomer takes the named slot";
  EXPECT_EQ(IdAt(47, 0), 11u) << "the occupant moves to the first free slot";
  EXPECT_EQ(IdAt(47, 1), 13u) << "a slot outside the pack takes the first free one";
  for (int slot = 0; slot < 43; ++slot) EXPECT_NE(IdAt(47, slot), 14u);
  EXPECT_EQ(IdAt(5, 1), 77u);
  EXPECT_EQ(g_pSelfData->GetGoodsPack(7)[4].Wire().id, 15u);

  // Mode 2 sets pack 30's usable count and tells its windows.
  Handle(Message(201, Group(30, {Entry(1, 16)}), 0, 2, 12));
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(30), 12);
  EXPECT_EQ(IdAt(30, 1), 16u);
  EXPECT_NE(FindCommand(887), nullptr);
  EXPECT_NE(FindCommand(888), nullptr);
}

TEST_F(ItemMsgs, SnapshotRefusesFullPacksAndCutGroups) {
  std::vector<std::string> full;
  for (int i = 0; i < 44; ++i) full.push_back(Entry(i, 100 + static_cast<DWORD>(i)));
  Handle(Message(201, Group(1, full)));
  EXPECT_EQ(IdAt(47, 0), 100u) << "the entry for a full bag is dropped, not written over slot 0";
  EXPECT_EQ(IdAt(47, 42), 142u);

  std::string cut = Group(2, {Entry(0, 20), Entry(1, 21)});
  cut.resize(cut.size() - 10);
  Handle(Message(201, cut));
  EXPECT_EQ(IdAt(2, 0), 20u);
  EXPECT_EQ(IdAt(2, 1), 0u) << "an entry running past the message is not read";
}

TEST_F(ItemMsgs, AddedGoodsFindTheirPlace) {
  Handle(Message(200, Wire(31), 0, 1, 0, 0));
  EXPECT_EQ(IdAt(47, 0), 31u);
  EXPECT_EQ(Pack(47)[0].GetSrcPack(), 1u);
  EXPECT_EQ(LastChatLine(5), "获得good31");
  Handle(Message(200, Wire(32), 0, 4, 0, 7));
  EXPECT_EQ(IdAt(4, 7), 32u);
  Handle(Message(200, Wire(33).substr(0, 100), 0, 1));
  EXPECT_EQ(IdAt(47, 1), 0u) << "a record shorter than 156 bytes is ignored";
  for (int slot = 0; slot < 43; ++slot) Put(47, slot, 1000 + static_cast<DWORD>(slot));
  Handle(Message(200, Wire(34), 0, 1));
  EXPECT_EQ(IdAt(47, 0), 1000u) << "a full bag stores nothing";
  // Pack 5 with both taken: the record no pet links to is replaced.
  Put(5, 0, 40);
  Put(5, 1, 41);
  Put(3, 0, 9000).SetKind(1);
  GoodWire pet = Pack(3)[0].Wire();
  pet.petLinkedGood = 40;
  Pack(3)[0].SetWire(reinterpret_cast<const BYTE*>(&pet), false);
  Handle(Message(200, Wire(42), 0, 5));
  EXPECT_EQ(IdAt(5, 0), 40u);
  EXPECT_EQ(IdAt(5, 1), 42u);
}

TEST_F(ItemMsgs, TakeRejectAndGarnish) {
  Put(47, 5, 50);
  Put(4, 2, 50);
  Handle(Message(202, "", 50));
  EXPECT_EQ(IdAt(47, 5), 0u);
  EXPECT_EQ(IdAt(4, 2), 0u);
  Put(47, 6, 51);
  Handle(Message(600, "", 51));
  EXPECT_EQ(IdAt(47, 6), 0u);
  Put(47, 7, 52).SetSrcPack(0x80000001u);
  Handle(Message(947, "", 52, 0, 0, 0x0100));
  EXPECT_EQ(Pack(47)[7].GetSrcPack(), 1u);
  Handle(Message(947, "", 52));
  EXPECT_EQ(IdAt(47, 7), 0u);
}

TEST_F(ItemMsgs, MoveResultsPutRefusedGoodsBack) {
  struct Case {
    int srcPack;
    int srcSlot;
    int result;
    int occupied;  // a good with the same id in this slot, -1 none
    int wantSlot;  // where the good ends (-1: merged into `occupied`)
  };
  const Case cases[] = {
      {47, 4, 0, -1, -2},  // success: the good stays with the server's answer
      {47, 4, 1, 9, -1},   // a refusal merges with a stack of the same id
      {47, 4, 1, -1, 4},   // else its own slot
      {47, 4, 2, 9, -1},   // whatever the result: one id, one record
      {47, 4, 2, -1, 4},
      {4, 3, 1, -1, 3},    // equipment: its own slot
  };
  // Every result also releases the worn slots the assistant holds for its swaps.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.srcPack * 100 + c.result * 10);
    g_pSelfData->ZeroGoodsPacks();
    HoldWornSlot();
    now_ += 1000;  // past the own helper's pause between two holds of a good
    ASSERT_TRUE(GetAutoPlay().IsSlotHeld(2));
    CGoodRecord good;
    good.SetId(60);
    good.SetStdMode(255);
    good.SetCount(2);
    if (c.occupied >= 0) Put(c.srcPack, c.occupied, 60, 255).SetCount(3);
    ASSERT_TRUE(g_pSelfData->m_helper.Submit(&good, c.srcPack == 47 ? 1 : c.srcPack, c.srcSlot, 253, 0, false));
    const int wire = c.srcPack == 47 ? 1 : c.srcPack;
    Handle(Message(601, "", 60, static_cast<WORD>(wire | 253 << 8), 0, static_cast<WORD>(c.result)));
    EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
    EXPECT_FALSE(GetAutoPlay().IsSlotHeld(2)) << "the assistant's worn slot is released";
    if (c.wantSlot == -1) {
      EXPECT_EQ(Pack(c.srcPack)[c.occupied].Wire().count, 5);
    } else if (c.wantSlot >= 0) {
      EXPECT_EQ(IdAt(c.srcPack, c.wantSlot), 60u);
    } else {
      EXPECT_EQ(IdAt(c.srcPack, c.srcSlot), 0u);
    }
  }
}

// A wardrobe item whose take-out or wearing is refused stays on its shelf only: no copy of it
// reaches the bag or the equipment.
TEST_F(ItemMsgs, ARefusedMoveOutOfTheWardrobeLeavesTheBagAndTheEquipmentAsTheyWere) {
  constexpr DWORD kCoat = 800003;
  g_pSelfData->ZeroGoodsPacks();
  CGoodRecord coat;
  coat.SetId(kCoat);
  coat.SetStdMode(28);
  for (const int dstPack : {1, 4}) {
    SCOPED_TRACE(dstPack);
    now_ += 1000;  // past the own helper's pause between two holds of a good
    ASSERT_GE(g_pGameControl->SEND_Use_Item(&coat, 32, 0, dstPack, 0, 0, 0, 0), 0);
    Handle(Message(601, "", kCoat, static_cast<WORD>(32 | dstPack << 8), 0, 2));
    EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());
    for (const int pack : {47, 4})
      for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(pack); ++slot) EXPECT_NE(IdAt(pack, slot), kCoat) << pack;
    EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0);
  }
}

TEST_F(ItemMsgs, WearWarnings) {
  struct Case {
    int slot;
    WORD stdMode;
    WORD from;
    DWORD to;
    const char* warning;  // null: none
  };
  const Case cases[] = {
      {1, 10, 1600, 1400, "您的good1磨损过度，请赶快进行修理！"},
      {1, 10, 600, 450, "您的good1即将损坏，请赶快进行修理！"},
      {1, 10, 450, 400, nullptr},
      {5, 34, 600, 500, "您的灵力装备快要用完了！"},
      {5, 25, 400, 300, "您的毒药快要用完了！"},
      {5, 25, 1600, 1400, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const std::string before = LastChatLine(5);
    CGoodRecord& good = Put(4, c.slot, 1, c.stdMode);
    good.SetName("good1");
    good.SetDura(c.from);
    Handle(Message(642, "", static_cast<std::int32_t>(c.to), static_cast<WORD>(c.slot), 9000));
    EXPECT_EQ(LastChatLine(5), c.warning != nullptr ? c.warning : before);
    EXPECT_EQ(good.Wire().Dura, c.to);
    EXPECT_EQ(good.Wire().DuraMax, 9000);
  }
}

TEST_F(ItemMsgs, PatchesFindTheRecord) {
  Put(47, 1, 70);
  const WORD run[2] = {2, static_cast<WORD>(offsetof(GoodWire, count))};
  const WORD count = 9;
  const std::string patch = Bytes(run, sizeof run) + Bytes(&count, sizeof count);
  Handle(Message(945, patch, 70, 4));  // named pack 4, found in the bag
  EXPECT_EQ(Pack(47)[1].Wire().count, 9);
  Handle(Message(945, "", 70));
  EXPECT_EQ(Pack(47)[1].Wire().count, 9) << "12 bytes or less are ignored";
}

// An upgraded weapon (203) replaces the good its record names at wire offset 44, worn or in the
// bag, only when the message is the own character's and names a good.
TEST_F(ItemMsgs, AnUpgradedWeaponReplacesTheOwnWornOrBagGoodItNames) {
  const auto upgraded = [](DWORD named, WORD count) {
    std::string wire = Wire(900, 5, count);
    std::memcpy(wire.data() + 44, &named, sizeof named);
    return wire;
  };
  const struct {
    const char* what;
    std::int32_t owner;
    DWORD named;
    WORD wornCount;  // counts afterwards
    WORD bagCount;
  } cases[] = {{"the own worn good", static_cast<std::int32_t>(kSelfId), 70, 7, 1},
               {"the own bag good", static_cast<std::int32_t>(kSelfId), 71, 1, 7},
               {"another player's", static_cast<std::int32_t>(kSelfId + 1), 70, 1, 1},
               {"no good named", static_cast<std::int32_t>(kSelfId), 0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(CCtrlGoodIcon::kPackEquip, 0, 70);
    Put(47, 3, 71);
    Handle(Message(203, upgraded(c.named, 7), c.owner));
    EXPECT_EQ(Pack(CCtrlGoodIcon::kPackEquip)[0].Wire().count, c.wornCount);
    EXPECT_EQ(Pack(47)[3].Wire().count, c.bagCount);
  }
}

TEST_F(ItemMsgs, RequestsBuildTheirBytes) {
  Put(47, 0, 0x11);
  Put(47, 40, 0x12);
  Put(7, 2, 0x13);
  g_pGameControl->SEND_Objects_Position();
  g_pGameControl->SEND_PigDataRequest(0x12345);
  g_pGameControl->SEND_PigDataRequest(0);
  g_pGameControl->SEND_SAFEPACK_OPER(3, "ab", 0);
  g_pGameControl->SEND_QueryResource(0, 5, 0, "x");
  g_pGameControl->SEND_Adorn_SkillStar(7);
  ASSERT_EQ(requests_.size(), 6u);
  const DWORD ids[3] = {0x11, 0x12, 0x13};
  const WORD slots[3] = {0, 40, 2};
  std::string list;
  for (int i = 0; i < 3; ++i) list += Bytes(&ids[i], 4) + Bytes(&slots[i], 2);
  EXPECT_EQ(requests_[0], Hdr(0, 69, 0, 0, 3) + list);
  EXPECT_EQ(requests_[1], Hdr(0, 1713, 1, 0, 0x2345));
  EXPECT_EQ(requests_[2], Hdr(0, 1713, 0, 0, 0));
  EXPECT_EQ(requests_[3], Hdr(0, 290, 0, 0, 3) + "ab");
  EXPECT_EQ(requests_[4], Hdr(0, 1091, 1, 0, 0) + "x");
  EXPECT_EQ(requests_[5], Hdr(0, 928, 7, 0, 0) + std::string(2, '\0'));
}

TEST_F(ItemMsgs, WardrobeWaitAndJumpItem) {
  EXPECT_GE(g_pGameControl->SEND_ClothesWndOper(1, 2, 3), -1);
  EXPECT_EQ(g_pGameControl->SEND_ClothesWndOper(1, 2, 3), -1) << "within 2,000 ms";
  Handle(Message(291, "", 0, 66));
  g_pGameControl->SEND_ClothesWndOper(1, 2, 3);
  EXPECT_EQ(requests_.size(), 2u) << "the reply lifts the wait";
  EXPECT_EQ(FindCommand(904)->word, 1u);

  Handle(Message(1154, "跳", 5));
  EXPECT_STREQ(GetScratchText(), "跳");
  std::vector<std::pair<int, WPARAM>> seen;
  for (const RootCommandSeen& c : commands_)
    if (c.id == 905) seen.emplace_back(static_cast<int>(c.word), static_cast<WPARAM>(c.lParam));
  EXPECT_EQ(seen, (std::vector<std::pair<int, WPARAM>>{{1, 0}, {4, 5}, {3, 2}}));
}

TEST_F(ItemMsgs, PetSkillRequestsNeedTheTable) {
  CXmlPetSkillMgr& table = g_pSelfData->m_xmlPetSkillMgr;
  ASSERT_TRUE(table.LoadXmlText("<r><petskill Id=\"3\"><level/></petskill></r>"));
  table.UpdateSkill(0x0400 | 3);  // learnt at level 1, not usable now
  EXPECT_LT(g_pGameControl->SEND_PetSkill(1, 2, 3, 0, 4), 0);
  table.UpdateSkill(0x0400 | kPetSkillUsable | 3);
  EXPECT_LT(g_pGameControl->SEND_PetSkill(1, 2, 3, CGameControl::kPetRequestBufferSize + 1, 4), 0);
  g_pGameControl->PetRequestBuffer()[0] = 'z';
  g_pGameControl->SEND_PetSkill(1, 2, 3, 1, 4);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0], Hdr(1, 1299, 2, 3, 4) + "z");
  table.Clear();
}

TEST_F(ItemMsgs, PetMessages) {
  Handle(Message(3603, "abc", 0, 0, 30));
  EXPECT_TRUE(commands_.empty()) << "an unknown pet skill gives no command";
  EXPECT_EQ(std::string(GetScratchText() + 4, 4), std::string("abc\0", 4));
  Handle(Message(172, "north"));
  EXPECT_EQ(CPetWndQ::GetPositionText(), "north");
  Handle(Message(172, std::string(63, 'y')));
  EXPECT_EQ(CPetWndQ::GetPositionText(), std::string(63, 'y')) << "a 75-byte message still carries its text";
  for (int size : {76, 80}) {
    Handle(Message(172, "north"));
    Handle(Message(172, std::string(static_cast<std::size_t>(size - 12), 'x')));
    EXPECT_EQ(CPetWndQ::GetPositionText(), "") << "a " << size << "-byte message clears the text";
  }
  Handle(Message(1092));
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"暂时只支持原料以及模具的查询，或者该物品暂无可用配方"});
}

// The stall goods the character tip asked for fill no window; a click's answer opens one.
TEST_F(ItemMsgs, StallAnswerOpensAWindowOnlyForAClick) {
  CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackStallView) = 1;
  g_pSelfData->m_helper.m_bStallTipAsked = true;
  Handle(Message(3603, "", 900, 0, 251));
  EXPECT_EQ(FindCommand(784), nullptr);
  EXPECT_EQ(CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackStallView), 0);
  g_pSelfData->m_helper.m_bStallTipAsked = false;
  Handle(Message(3603, "", 900, 0, 251));
  const RootCommandSeen* window = FindCommand(784);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->word, 1u) << "another player's stall";
}


// The furniture drop box drops the good on the mouse once confirmed (the root window's own box
// only for goods of kind 250), and the money box puts the amount into the bag good it was
// asked for.
TEST_F(ItemMsgs, BoxAnswersDropTheMouseGoodAndPutMoneyIntoABagGood) {
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  const auto carry = [&](DWORD kind) {
    now_ += 1000;
    g_pSelfData->m_helper.EndSubmit();
    mouse.state = 1;
    mouse.srcPack = 47;
    mouse.srcSlot = 3;
    mouse.good.SetId(0x21);
    mouse.good.SetKind(kind);
  };
  const auto answer = [&](int id, BoxAnswerKind kind, WPARAM word = 0, int number = 0) {
    BoxAnswer a;
    a.id = id;
    a.word = word;
    a.number = number;
    RunBoxAnswer(*root_, kind, a);
  };
  carry(0);
  answer(1577, BoxAnswerKind::kRootOk);
  EXPECT_TRUE(requests_.empty()) << "the root box drops only kind 250";
  answer(1577, BoxAnswerKind::kQueued);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0], Hdr(0x21, 1000, 1 | 254 << 8, 3, 0));
  EXPECT_EQ(mouse.state, 0);
  EXPECT_EQ(mouse.good.Wire().id, 0u);
  answer(1577, BoxAnswerKind::kQueued);
  EXPECT_EQ(requests_.size(), 1u) << "nothing on the mouse: nothing to drop";
  carry(250);
  answer(1577, BoxAnswerKind::kRootOk);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1], Hdr(0x21, 1000, 1 | 254 << 8, 3, 0));
  // A drop refused as too fast keeps the good on the mouse.
  carry(0);
  g_pSelfData->m_helper.Submit(&mouse.good, 1, 5, 253, 0, false);
  answer(1577, BoxAnswerKind::kQueued);
  EXPECT_EQ(requests_.size(), 2u);
  EXPECT_EQ(mouse.state, 1);
  EXPECT_EQ(mouse.good.Wire().id, 0x21u);
  TakeAlertTexts();

  mouse = MouseGood{};
  now_ += 1000;
  g_pSelfData->m_helper.EndSubmit();
  Put(47, 40, 0x31, 165);
  answer(1607, BoxAnswerKind::kQueued, 0x31, 0);
  answer(1607, BoxAnswerKind::kQueued, 0x32, 500);
  EXPECT_EQ(requests_.size(), 2u) << "no amount, or no such good in the bag";
  answer(1607, BoxAnswerKind::kQueued, 0x31, 500);
  ASSERT_EQ(requests_.size(), 3u);
  const std::int32_t amount = 500;
  EXPECT_EQ(requests_[2], Hdr(0x31, 1000, 1 | 253 << 8, 500, 0) + Bytes(&amount, 4) + std::string(6, '\0'));
}

}  // namespace
