// The skill window and the pet skill buttons against the test server: the common skills of an
// other job, a pet skill click and the riding skill each reaching the server as their request.
#include <cstring>

#include "gamedata/MagicDataMgr.h"
#include "items/CtrlSkillButton.h"
#include "items/SkillWndS.h"
#include "mainwnd/RootKeyServices.h"
#include "support/HookOverride.h"
#include "support/ProtocolFixture.h"
#include "support/RootPointer.h"

using namespace testserver;

namespace {

// Places real skill controls under the root window and checks either what they show or which
// messages their clicks send to the server. SetUp empties the global skill book and gives the
// player a fixed id; TearDown empties the book again because it outlives a test. PetButton
// prepares a button, Capture gathers what a click on it sends, and Find and Param pick one message
// and read words from its bytes.
class SkillWindowEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    GetMagicDataMgr().ShutDown();
    g_pSelfData->m_character.m_record.id = 4242;
  }
  void TearDown() override {
    GetMagicDataMgr().ShutDown();
    ProtocolTest::TearDown();
  }
  CCtrlPetSkillBt* PetButton(WORD word, DWORD pet) {
    auto* button = new CCtrlPetSkillBt;
    root_->AddControl(button, -1);
    button->Create(root_.get(), 10, 10, CCtrlPetSkillBt::kSize, CCtrlPetSkillBt::kSize, 0x4004, 0, nullptr);
    // The low byte of word is the skill number: 0x0403 gives 3 and 0x0414 gives 20.
    button->SetSkill(word);
    button->m_dwPetId = pet;
    button->m_bHover = 1;
    return button;
  }
  // The first message of an id, or null.
  static const ReceivedMessage* Find(const std::vector<ReceivedMessage>& got, WORD id) {
    // The result points into got, so that vector must stay alive and unchanged while it is used.
    for (const ReceivedMessage& message : got)
      if (message.header.id == id) return &message;
    return nullptr;
  }
  // The offset counts from the start of raw, header included, and must leave two bytes to read
  // because nothing checks it.
  static WORD Param(const ReceivedMessage& message, std::size_t offset) {
    WORD value;
    std::memcpy(&value, message.raw.data() + offset, sizeof value);
    return value;
  }
};

TEST_F(SkillWindowEndToEnd, AnOtherJobSeesTheCommonSkillsOnly) {
  g_pSelfData->m_character.m_record.classId = 5;
  auto* window = new CSkillWndS;
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->Create(root_.get(), 0));
  std::vector<int> ids;
  // Empty slots are null and are skipped, so ids holds the filled slots in slot order.
  for (int i = 0; i < CSkillWndS::kButtons; ++i)
    if (window->GetButton(i) != nullptr) ids.push_back(window->GetButton(i)->m_wMagicId);
  EXPECT_EQ(ids, (std::vector<int>{100, 102}));
}

TEST_F(SkillWindowEndToEnd, APetSkillClickSendsTheSkill) {
  CCtrlPetSkillBt* button = PetButton(0x0403, 77);  // skill 3, level 1
  CRootPointer pointer(*root_);
  const auto got = Capture([&] { pointer.ClickOn(button); }, 1);
  const ReceivedMessage* skill = Find(got, 1299);
  ASSERT_NE(skill, nullptr) << ServerErrors();
  EXPECT_EQ(skill->header.value, 77);
  EXPECT_EQ(Param(*skill, 6), 1);
  EXPECT_EQ(Param(*skill, 8), 3);
  EXPECT_EQ(Param(*skill, 10), 0);
}

TEST_F(SkillWindowEndToEnd, TheRidingSkillMountsTheReleasedPet) {
  RootKeyServicesTable& keys = RootKeyServices();
  // The overrides are locals of the test so that they still stand when the click asks for them.
  const HookOverride riding(keys.isRiding, [] { return false; });
  const HookOverride curPet(keys.findCurPet, [](RidePet* pet) {
    *pet = RidePet{88, 25, 15};
    return true;
  });
  const HookOverride appearance(keys.ownAppearance, [] { return 206; });
  const HookOverride sex(keys.ownSex, [] { return 0; });
  CCtrlPetSkillBt* button = PetButton(0x0414, 88);  // skill 20
  CRootPointer pointer(*root_);
  const auto got = Capture([&] { pointer.ClickOn(button); }, 1);
  EXPECT_NE(Find(got, 12), nullptr) << ServerErrors();
}

}  // namespace
