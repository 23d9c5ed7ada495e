// The sample world's pets with the real client: they arrive in the pet slots beside the bag; the
// pet monitor's call releases a pet beside the player, where it shows on the map, in its slot
// and in the pet window, and follows his steps; a second call recalls it; releasing the other
// pet recalls the first.
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/PetSkillPanel.h"
#include "items/PetWndQ.h"
#include "support/SampleWorldFixture.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

using namespace testserver;

namespace {

constexpr DWORD kDog = 900;
constexpr DWORD kCat = 901;

class SampleWorldPets : public SampleWorld {
 protected:
  static constexpr DWORD kOwnId = 4242;
  void SetUp() override {
    SampleWorld::SetUp();
    g_pSelfData->m_character.m_record.id = kOwnId;
    EnterGameStage();
    world_ = LoadWorld();
    ASSERT_NE(world_, nullptr);
    StartServer({Accept(), World(), WaitClose()}, world_);
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Pump([&] { return !Pets()[1].IsEmpty(); })) << ServerErrors();
  }
  void TearDown() override {
    g_pGameNet->Close(0);
    EXPECT_TRUE(server_->WaitDone(3000));
    EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
    SampleWorld::TearDown();
  }

  static CGoodRecord* Pets() { return CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot); }
  static CSimpleCharacter* OnMap(DWORD id) { return g_pClientData->m_mapArray.GetCharacter(id); }
  static DWORD OwnPet() { return g_pSelfData->m_character.m_record.petId; }

  CPetWndQ* OpenPetWindow() {
    root_->Msg(CPetWndQ::kCmd, 1, 0);
    return dynamic_cast<CPetWndQ*>(root_->m_pPetWnd);
  }
  // The call of the pet monitor (Ctrl+A): a use of the pet where it lies.
  static void Call(int slot) {
    ASSERT_GE(g_pGameControl->SEND_Use_Item(&Pets()[slot], CCtrlGoodIcon::kPackPetSlot, slot, CGameControl::kPackUse, 0,
                                            0, 0, 0),
              0);
  }
  static std::pair<int, int> Tile(DWORD id) {
    const SimpleCharacterRecord& record = OnMap(id)->m_record;
    return {record.serverTileX, record.serverTileY};
  }

  std::shared_ptr<CWorld> world_;
};

TEST_F(SampleWorldPets, ThePetsArriveInTheirSlotsAndTheBagStays) {
  const CGoodRecord& dog = Pets()[0];
  EXPECT_EQ(dog.Wire().id, kDog);
  EXPECT_EQ(dog.Wire().kind, 1u) << "a pet record";
  EXPECT_STREQ(dog.Wire().name, Gbk("旺财").c_str());
  EXPECT_EQ(PetWord(dog, 72), 12) << "level";
  EXPECT_EQ(PetWord(dog, kPetKind), 5);
  EXPECT_EQ(PetByte(dog, kPetAttributes), 80) << "vitality store";
  EXPECT_EQ(dog.Wire().vitality, 80) << "fed full";
  EXPECT_EQ(PetWord(dog, 68), 40) << "intimacy";
  EXPECT_EQ(PetWord(dog, 70), 120) << "intimacy for the next level";
  EXPECT_EQ(Pets()[1].Wire().id, kCat);
  EXPECT_EQ(PetWord(Pets()[1], kPetKind), 12);
  // Both are hatched, so their tips show level and attributes; each holds its skills, the
  // level from bit 10 of the skill's word.
  EXPECT_EQ(dog.Wire().rcvHP, 100) << "hatched";
  EXPECT_EQ(Pets()[1].Wire().rcvHP, 100);
  EXPECT_EQ(dog.GetPetSkill(0), 1 | 2 << 10);
  EXPECT_EQ(dog.GetPetSkill(2), 10 | 3 << 10);
  EXPECT_EQ(dog.GetPetSkill(3), 0);
  EXPECT_EQ(Pets()[1].GetPetSkill(0), 16 | 1 << 10);
  EXPECT_EQ(dog.GetPetActive(), 0);
  EXPECT_EQ(FindCurPet(), nullptr) << "none is out yet";
  // The pets came after the whole bag and left it as it was.
  EXPECT_NE(CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[2].Wire().id, 0u);
}

// The pet window asks for the current pet's extra data as it opens: the talents of 旺财, called
// out, arrive and the talent page shows their bonuses.
TEST_F(SampleWorldPets, ThePetWindowsTalentPageShowsTheCurrentPetsTalents) {
  Call(0);
  ASSERT_TRUE(PumpPastHold([] { return OwnPet() == 900; })) << ServerErrors();
  ASSERT_NE(OpenPetWindow(), nullptr);
  ASSERT_TRUE(Pump([] {
    const CGoodRecord* pet = FindCurPet();
    return pet != nullptr && pet->Extra()[8] == 3;
  })) << ServerErrors();
  const BYTE* extra = FindCurPet()->Extra();
  EXPECT_EQ(std::vector<int>(extra + 8, extra + 12), (std::vector<int>{3, 2, 0, 1}));
  const WORD factors = static_cast<WORD>(extra[13] | extra[14] << 8);
  EXPECT_EQ(CPetApendWndQ::Bonus(0, extra[12], factors, extra[8]), 18) << "(40 x 0.1 + 2) x 3";
  EXPECT_EQ(CPetApendWndQ::Bonus(1, extra[12], factors, extra[9]), 14);
  EXPECT_EQ(CPetApendWndQ::Bonus(3, extra[12], factors, extra[11]), 6);
}

TEST_F(SampleWorldPets, ACallReleasesThePetBesideThePlayerAndASecondRecallsIt) {
  CPetWndQ* window = OpenPetWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(Call(0));
  ASSERT_TRUE(PumpPastHold([] { return OnMap(kDog) != nullptr && OwnPet() == kDog; })) << ServerErrors();
  EXPECT_NE(Pets()[0].GetPetActive(), 0) << "its slot shows it out";
  EXPECT_EQ(FindCurPet(), &Pets()[0]);
  const CSimpleCharacter& onMap = *OnMap(kDog);
  EXPECT_EQ(onMap.GetKind(), kNodePet);
  EXPECT_EQ(onMap.m_record.looks.body, 5) << "the figure of its kind";
  EXPECT_EQ(Tile(kDog), std::make_pair(23, 21)) << "beside the player at 24,20";
  window->Draw();
  EXPECT_EQ(window->GetPetId(), kDog) << "the window follows the released pet";
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit()) << "the answer ended the use";

  ASSERT_NO_FATAL_FAILURE(Call(0));
  ASSERT_TRUE(PumpPastHold([] { return OnMap(kDog) == nullptr && OwnPet() == 0; })) << ServerErrors();
  EXPECT_EQ(Pets()[0].GetPetActive(), 0);
  EXPECT_EQ(Pets()[0].Wire().id, kDog) << "back in its slot";
  EXPECT_EQ(FindCurPet(), nullptr);
  window->Draw();
  EXPECT_EQ(window->GetPetId(), 0u);
}

TEST_F(SampleWorldPets, TheReleasedPetFollowsThePlayerAndReleasingTheOtherRecallsIt) {
  ASSERT_NO_FATAL_FAILURE(Call(0));
  ASSERT_TRUE(PumpPastHold([] { return OwnPet() == kDog; })) << ServerErrors();
  ASSERT_GE(g_pGameControl->SEND_Player_Walk(26, 22), 0);
  ASSERT_TRUE(Pump([] { return Tile(kDog) == std::make_pair(25, 23); })) << ServerErrors();

  ASSERT_NO_FATAL_FAILURE(Call(1));
  ASSERT_TRUE(PumpPastHold([] { return OwnPet() == kCat && OnMap(kDog) == nullptr; })) << ServerErrors();
  EXPECT_EQ(Pets()[0].GetPetActive(), 0);
  EXPECT_NE(Pets()[1].GetPetActive(), 0);
  ASSERT_NE(OnMap(kCat), nullptr);
  EXPECT_EQ(Tile(kCat), std::make_pair(25, 23)) << "beside where the player walked";
}

}  // namespace
