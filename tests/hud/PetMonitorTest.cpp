// The pet monitor: pictures by pet type and mood, calling the pets in turn (also by the root's
// Ctrl+A), the casting test, the click mask and its reading, the status line's count-down and the
// pet-changed flag.
#include <cstring>

#include "HudFixture.h"
#include "hud/PetMonitorWnd.h"
#include "items/CtrlGoodIcon.h"
#include "items/PetPicture.h"
#include "mainwnd/RootKeyServices.h"

namespace hudtest {
namespace {

class PetMonitor : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    client_->m_talkMgr.InitTalkCols(400);
    CPetMonitorWnd::TakePetChanged();
  }
  void TearDown() override {
    CPetMonitorWnd::s_classState = WindowClassState{1, 75, 0, true, 0, 0};
    HudTest::TearDown();
  }
  // A pet of a type in pet slot `slot`, out when `mood` is not 0.
  CGoodRecord& PutPet(int slot, DWORD id, int type, int mood, WORD skill = 0) {
    CGoodRecord& pet = CCtrlGoodIcon::FindPackHead(CPetMonitorWnd::kPetPack)[slot];
    GoodWire wire = pet.Wire();
    wire.id = id;
    wire.kind = 1;
    wire.petKind = static_cast<WORD>(type);
    wire.petState = static_cast<BYTE>(mood);
    wire.petSkills[0] = skill;
    pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
    return pet;
  }
  CPetMonitorWnd* Open() {
    auto* monitor = new CPetMonitorWnd;
    root_->AddControl(monitor, -1);
    EXPECT_TRUE(monitor->Create(root_.get(), 0));
    return monitor;
  }
};

TEST_F(PetMonitor, PicturesFollowThePetTypeAndMood) {
  const struct {
    int type;
    int picture;
  } pictures[] = {{0, 1355}, {5, 1370}, {9, 1382}, {10, 3594}, {12, 3606}, {26, 3690}, {42, 6984}, {43, 6984}, {30, 6918}};
  for (const auto& c : pictures) EXPECT_EQ(GetPetTexId(c.type), c.picture) << c.type;
  const struct {
    int type;
    int mood;
    bool hasPet;
    bool pressed;
    int frame;
  } frames[] = {{12, 0, false, false, 1}, {12, 1, true, false, 3}, {12, 2, true, false, 5}, {12, 4, true, false, 4},
                {5, 1, true, false, 99},  {5, 0, true, false, 1},  {5, 4, true, true, 0}};
  for (const auto& c : frames)
    EXPECT_EQ(CPetMonitorWnd::PetFrame(c.type, c.mood, c.hasPet, c.pressed), c.frame) << c.type << " " << c.mood;
}

// Pets in slots 0 and 1, the first one out: slot 0, then slot 1 where the cursor stays.
TEST_F(PetMonitor, CallPetCyclesThroughThePetSlots) {
  CPetMonitorWnd* monitor = Open();
  monitor->CallPet();
  EXPECT_TRUE(requests_.empty()) << "no pets";
  PutPet(0, 71, 5, 1);
  PutPet(1, 72, 12, 0);
  monitor->CallPet();
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  EXPECT_EQ(requests_[0].header.value, 71);
  EXPECT_EQ(requests_[0].Byte(6), 3);
  EXPECT_EQ(requests_[0].Byte(7), 253);
  EXPECT_EQ(monitor->GetCallCursor(), 1);
  monitor->CallPet();
  EXPECT_EQ(requests_.size(), 1u) << "a pending move waits";
  NextMove();
  monitor->CallPet();
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].header.value, 72);
  EXPECT_EQ(monitor->GetCallCursor(), 1);
}

// The root window's Ctrl+A hands its pet monitor to the key's slot, which calls the pets through
// it; a window of another kind calls nothing.
TEST_F(PetMonitor, TheRootsPetKeyCallsThroughTheMonitor) {
  CPetMonitorWnd* monitor = Open();
  PutPet(0, 71, 5, 0);
  RootKeyServices().callPet(root_.get());
  EXPECT_TRUE(requests_.empty());
  RootKeyServices().callPet(monitor);
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  EXPECT_EQ(requests_[0].header.value, 71);
  EXPECT_EQ(requests_[0].Byte(7), 253);
}

TEST_F(PetMonitor, CastingNeedsTheSlotAndTheCastingBit) {
  EXPECT_FALSE(CPetMonitorWnd::IsCasting(1)) << "no pet";
  PutPet(0, 71, 5, 1, 0x41);
  EXPECT_TRUE(CPetMonitorWnd::IsCasting(1));
  EXPECT_FALSE(CPetMonitorWnd::IsCasting(2));
  PutPet(0, 71, 5, 1, 0x01);
  EXPECT_FALSE(CPetMonitorWnd::IsCasting(1));
}

// A mask one byte short reads its last byte as zero; points outside the window are no mask
// pixels.
TEST_F(PetMonitor, MaskReadsWholeOrOneByteShortAndOnlyInsideTheWindow) {
  const std::vector<BYTE> whole = {0x80, 0x01, 0xFF};
  EXPECT_EQ(CPetMonitorWnd::ReadMask(whole, 8, 3), whole);
  EXPECT_EQ(CPetMonitorWnd::ReadMask({0x80, 0x01}, 8, 3), (std::vector<BYTE>{0x80, 0x01, 0x00}));
  EXPECT_TRUE(CPetMonitorWnd::ReadMask({0x80}, 8, 3).empty());
  EXPECT_TRUE(CPetMonitorWnd::ReadMask(whole, 0, 3).empty());

  CPetMonitorWnd* monitor = Open();
  std::vector<BYTE> mask((CPetMonitorWnd::kWidth * CPetMonitorWnd::kHeight + 7) / 8, 0);
  mask[0] = 0x80;                             // (0, 0)
  mask[CPetMonitorWnd::kWidth / 8] = 0x40;    // (1, 1)
  monitor->SetClickMask(mask);
  EXPECT_TRUE(monitor->IsMaskPixel(0, 0));
  EXPECT_TRUE(monitor->IsMaskPixel(1, 1));
  EXPECT_FALSE(monitor->IsMaskPixel(1, 0));
  EXPECT_FALSE(monitor->IsMaskPixel(-1, 0));
  EXPECT_FALSE(monitor->IsMaskPixel(CPetMonitorWnd::kWidth, 0));
  EXPECT_FALSE(monitor->IsMaskPixel(0, CPetMonitorWnd::kHeight));
}

TEST_F(PetMonitor, StatusLineCountsDownAndANewPetIsNoted) {
  CPetMonitorWnd* monitor = Open();
  tagTalkLineInfo info;
  info.type = 10;
  info.text = "宠物正在休息";
  info.colour = 15;
  info.extra = 10;
  client_->m_talkMgr.PushLineMsg(info);
  now_ += 2500;
  DrawFrame();
  const int drawn = Changed(monitor->m_nScreenX + 54, monitor->m_nScreenY + 5, monitor->m_nScreenX + 140,
                            monitor->m_nScreenY + 22);
  EXPECT_GT(drawn, 50) << "the status line";
  const CTalkMsg* store = client_->m_talkMgr.GetTalk(10);
  ASSERT_EQ(store->GetCount(), 1);
  EXPECT_EQ(CPetMonitorWnd::StatusLineText(*store->GetLine(0), static_cast<DWORD>(now_)), "宠物正在休息8");
  EXPECT_EQ(CPetMonitorWnd::StatusLineText(*store->GetLine(0), static_cast<DWORD>(now_ + 7600)), "宠物正在休息");
  EXPECT_FALSE(CPetMonitorWnd::TakePetChanged());
  PutPet(0, 71, 5, 1);
  DrawFrame();
  EXPECT_TRUE(CPetMonitorWnd::TakePetChanged());
  EXPECT_FALSE(CPetMonitorWnd::TakePetChanged());
  DrawFrame();
  EXPECT_FALSE(CPetMonitorWnd::TakePetChanged()) << "the same pet";
}

}  // namespace
}  // namespace hudtest
