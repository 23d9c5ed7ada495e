// The root window's keys as the program wires them: the own character, its pets and helper,
// the panel's house button, the island's auto-fight switch and the low-health warning answer
// from their owners, with nothing in between but the requests the keys send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/RootKeys.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "support/HookOverride.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/EmotionCounter.h"
#include "world/XmlAutoPickMgr.h"

using namespace mainwndtest;

namespace {

constexpr WORD kPetRideRequest = 12;
constexpr WORD kPetSkillRequest = 1299;

class RootKeyOwners : public RootKeys {
 protected:
  void SetUp() override {
    RootKeys::SetUp();
    self_ = std::make_unique<CSelfData>();
    client_ = std::make_unique<CClientData>();
    g_pSelfData = self_.get();
    g_pClientData = client_.get();
    Self().m_record.id = 4242;
    EnterGame();
  }
  void TearDown() override {
    g_pClientData = nullptr;
    g_pSelfData = nullptr;
    RootKeys::TearDown();
  }
  static CCharacter& Self() { return g_pSelfData->m_character; }
  // A pet of a kind and level in pet slot `slot`, out when `out` is set.
  static void PutPet(int slot, DWORD id, int kind, int level, bool out) {
    CGoodRecord& pet = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot)[slot];
    GoodWire wire = pet.Wire();
    wire.id = id;
    wire.kind = 1;
    wire.petKind = static_cast<WORD>(kind);
    wire.petLevel = static_cast<WORD>(level);
    wire.petState = out ? 1 : 0;
    pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  }
  std::vector<SentRequest> Sent(WORD id) const {
    std::vector<SentRequest> found;
    for (const SentRequest& r : sent_)
      if (r.id == id) found.push_back(r);
    return found;
  }

  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CClientData> client_;
};

// Alt with a digit plays the own character's face action: the actions with a gesture go to
// the server with the character's direction, Alt+0 sits down.
TEST_F(RootKeyOwners, AltDigitsPlayTheOwnFaceActions) {
  constexpr WORD kFaceActionRequest = 3021;
  Self().m_record.direction = 3;
  EXPECT_TRUE(KeyDown('1', false, true));
  EXPECT_TRUE(KeyDown('3', false, true));
  std::vector<std::pair<int, int>> gestures;
  for (const SentRequest& r : Sent(kFaceActionRequest)) gestures.push_back({r.at6, r.at10 & 0xFF});
  EXPECT_EQ(gestures, (std::vector<std::pair<int, int>>{{23, 3}, {11, 3}}));
  EXPECT_TRUE(KeyDown('0', false, true));
  EXPECT_EQ(Self().GetPendingCommand().kind, kActState8);
}

TEST_F(RootKeyOwners, CtrlEAdvancesTheOwnEmotionCounterRoundFourStates) {
  std::vector<int> seen;
  for (int press = 0; press < 5; ++press) {
    EXPECT_TRUE(KeyDown('E', true));
    seen.push_back(GetOwnEmotionCounter().Get());
  }
  const int first = seen[0];
  for (int& state : seen) state = (state - first + 4) % 4;
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

// Ctrl+R reads the released pet, the dress looks and the riding suit of the own records.
TEST_F(RootKeyOwners, CtrlRMountsTheReleasedPetAndDismountsTheSuitsPet) {
  PutPet(0, 700, 25, 15, true);
  Self().m_record.looks.costume = 206;
  EXPECT_TRUE(KeyDown('R', true));
  ASSERT_EQ(Sent(kPetRideRequest).size(), 1u);
  EXPECT_EQ(Sent(kPetRideRequest)[0].value, 0);

  // The wrong suit for the pet: the box says so and nothing goes out.
  Clear();
  Self().m_record.looks.costume = 270;
  EXPECT_TRUE(KeyDown('R', true));
  EXPECT_TRUE(Sent(kPetRideRequest).empty());
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"您的宠物跟骑乘套装不匹配"});

  // Riding in the suit of kind 36: the pet record of that kind is left, not the first one.
  Clear();
  PutPet(1, 701, 36, 30, false);
  Self().m_record.statusMask2 |= 0x1000;  // riding
  Self().m_record.looks.costume = 274;
  Self().m_record.looks.back = 36;
  EXPECT_TRUE(KeyDown('R', true));
  ASSERT_EQ(Sent(kPetRideRequest).size(), 1u);
  EXPECT_EQ(Sent(kPetRideRequest)[0].value, 701);

  // Both pet records of the suit's kind: each is asked to leave.
  Clear();
  PutPet(0, 700, 36, 30, false);
  EXPECT_TRUE(KeyDown('R', true));
  std::vector<int> left;
  for (const SentRequest& request : Sent(kPetRideRequest)) left.push_back(request.value);
  EXPECT_EQ(left, (std::vector<int>{700, 701}));
}

TEST_F(RootKeyOwners, LComposesWithThePetAndXShowsTheHouseBox) {
  EXPECT_TRUE(root_->DoAccelKey('L'));
  const std::vector<SentRequest> skill = Sent(kPetSkillRequest);
  ASSERT_EQ(skill.size(), 1u);
  EXPECT_EQ(skill[0].value, 4242);
  EXPECT_FALSE(root_->DoAccelKey('X'));
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"小屋功能即将推出，敬请期待"});
}

// On the volcano island Ctrl+F follows the hands-free master flag alone.
TEST_F(RootKeyOwners, CtrlFOnTheIslandFollowsTheHandsFreeFlag) {
  CXmlAutoPickMgr& flags = GetAutoPickMgr();
  const bool masterWas = flags.IsAutoFlagOn(CXmlAutoPickMgr::kMaster);
  const bool drinkWas = flags.IsAutoFlagOn(CXmlAutoPickMgr::kDrink);
  g_VolcanoIslandMgr.m_byFlag5 = 1;
  level_ = 1;
  for (const bool on : {false, true}) {
    flags.SetAutoFlagOn(CXmlAutoPickMgr::kMaster, on);
    Clear();
    Hold(VK_CONTROL, true);
    EXPECT_FALSE(root_->DoAccelKey('F'));
    ReleaseModifiers();
    // 3100 goes to the HUD's auto-fight switch, which may answer with commands of its own.
    const std::vector<int> ids = CommandIds();
    EXPECT_EQ(!ids.empty() && ids.front() == 3100, on) << on;
    if (!on) {
      EXPECT_TRUE(ids.empty());
    }
  }
  flags.SetAutoFlagOn(CXmlAutoPickMgr::kMaster, masterWas);
  flags.SetAutoFlagOn(CXmlAutoPickMgr::kDrink, drinkWas);
  g_VolcanoIslandMgr.m_byFlag5 = 0;
}

// The warning shows at a fifth of the own health while the "ColorHP" option is on.
TEST_F(RootKeyOwners, LowHealthWarningReadsTheOwnHealthAndTheOption) {
  root_->m_pGamePanelWnd = AddRecorder();
  Self().m_record.hpMax = 100;
  const struct {
    int hp;
    bool option;
    bool warning;
  } cases[] = {{20, true, true}, {21, true, false}, {20, false, false}, {0, true, true}};
  for (const auto& c : cases) {
    Self().m_record.hp = static_cast<WORD>(c.hp);
    gameData_->GetConfig().m_bColorHP = c.option ? 1 : 0;
    root_->Msg(kEvMouseMove, 0, 0);
    EXPECT_EQ(root_->GetKeyState().lowHealth, c.warning) << c.hp << " " << c.option;
  }
  root_->m_pGamePanelWnd = nullptr;
}

}  // namespace
