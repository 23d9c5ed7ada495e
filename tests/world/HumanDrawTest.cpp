// Figures drawn by the world view: hidden figures, the hurt shake, flying mounts and their
// effect requests, the voice indicator's life, the passenger of a double mount, the sound of a
// weapon's swing, the title aura under badges and marks, and the pet expert's evolution hint.
#include <filesystem>
#include <string>

#include "MagicKit.h"
#include "Skins.h"
#include "support/TestMaps.h"
#include "core/Audio.h"
#include "support/CompanionFixture.h"
#include "support/FakeAudio.h"
#include "support/WorldViewRig.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"

namespace {

using rendertest::kBackground;
using worldtest::PlayerLooks;
using worldtest::WorldViewRig;
namespace kit = datakit::world;

constexpr int kX = 300;
constexpr int kY = 300;

class HumanDrawTest : public WorldViewRig {
 protected:
  // The interface skins too: the pet expert's hint bubble stands on their cells.
  static void SetUpTestSuite() { InstallKit(datakit::WriteInterfaceSkins); }
  void SetUp() override {
    WorldViewRig::SetUp();
    view = OpenView();
    node = AddPlayer(50, 10, 10, 4, PlayerLooks(false));
  }
  RECT DrawNode() {
    graphic_->ClearScreen(nullptr, kBackground);
    view->DrawHuman(kX, kY, node);
    return ChangedBox(0, 0, 800, 600);
  }
  void StartAction(int kind, int progress) {
    SNextAction action{};
    action.kind = kind;
    node->m_action.Start(&action, 0, 0, 0);
    node->m_action.progress = progress;
  }

  CGameWnd* view = nullptr;
  CSimpleCharacter* node = nullptr;
};

TEST_F(HumanDrawTest, AHiddenFigureDrawsNothingNotEvenItsAnchor) {
  node->m_nFigureHidden = 1;
  const RECT box = DrawNode();
  EXPECT_GE(box.left, box.right);
  EXPECT_EQ(node->m_nPlateX, 0);
  node->m_nFigureHidden = 0;
  DrawNode();
  EXPECT_EQ(node->m_nPlateX, kX + 32);
  EXPECT_EQ(node->m_nPlateY, kY - (148 - kit::kBody.top) + 16);
}

TEST_F(HumanDrawTest, AHurtShakesTheFigureLessEachFrame) {
  const LONG still = DrawNode().left;
  const int base = node->m_action.base;
  ASSERT_EQ(base, kit::kFrames);
  const int expected[] = {-2 * base, 2 * (base - 1), -2 * (base - 2), 2 * (base - 3)};
  for (int progress = 0; progress < 4; ++progress) {
    StartAction(kActHurt, progress);
    EXPECT_EQ(DrawNode().left - still, expected[progress]) << progress;
  }
}

TEST_F(HumanDrawTest, FlyingMountsLiftOnlyWhileIdleOrMoving) {
  node->m_record.looks.mount = 140;
  EXPECT_EQ(view->CanFly(node), 1);
  EXPECT_EQ(view->GetLift(node), 35);
  const RECT idle = DrawNode();
  EXPECT_NE(view->GetLastParams().marks & kMarkFlying, 0);
  node->m_record.looks.mount = 0;
  const RECT ground = DrawNode();
  EXPECT_EQ(ground.top - idle.top, 35);

  node->m_record.looks.mount = 140;
  StartAction(kActAttack, 1);
  EXPECT_EQ(view->CanFly(node), 0);
  EXPECT_EQ(view->GetLift(node), 0);
  node->m_record.flagWord = 0x2000;  // a costume mark keeps the figure on the ground
  StartAction(kActIdle, 0);
  EXPECT_EQ(view->CanFly(node), 0);
}

TEST_F(HumanDrawTest, FlyEffectRequestsLastThirtySeconds) {
  node->m_record.looks.mount = 136;
  view->AddFlyEffectRequest(50, 1);
  DrawNode();
  EXPECT_NE(view->GetLastParams().marks & kMarkFlyEffect1, 0);
  now += 30001;
  DrawNode();
  EXPECT_EQ(view->GetLastParams().marks & kMarkFlyEffect1, 0);
  now -= 10000;  // the request is gone, not merely too old
  DrawNode();
  EXPECT_EQ(view->GetLastParams().marks & kMarkFlyEffect1, 0);
}

TEST_F(HumanDrawTest, TheVoiceIndicatorEndsTwoSecondsAfterItsTick) {
  node->m_nVoiceTalking = 3;
  node->m_dwVoiceTick = static_cast<DWORD>(now - 1000);
  DrawNode();
  EXPECT_EQ(node->m_nVoiceTalking, 3);
  node->m_dwVoiceTick = static_cast<DWORD>(now - 2000);
  DrawNode();
  EXPECT_EQ(node->m_nVoiceTalking, 0);
}

TEST_F(HumanDrawTest, APassengerAloneIsNeverRedrawnByTheAlphaPass) {
  DrawNode();
  graphic_->ClearScreen(nullptr, kBackground);
  view->DrawHumanAlpha(kX, kY, node, 0x80ffffff);
  EXPECT_GT(Changed(0, 0, 800, 600), 0);

  node->m_record.state = 0x20000;  // carried on someone's mount
  DrawNode();
  EXPECT_NE(node->m_drawArea.marks & kMarkPassenger, 0);
  graphic_->ClearScreen(nullptr, kBackground);
  view->DrawHumanAlpha(kX, kY, node, 0x80ffffff);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);
}

// The swing of magic 3 (its light has five directions) by a player at (10, 10): the sound plays
// at the attacker's tile against the target's, and counts as the player's own only for the
// own character's swing.
TEST_F(HumanDrawTest, TheSwingSoundsAtTheAttackerAgainstItsTarget) {
  const std::string magic =
      datakit::magic::BuildMagicFile("effect 3 1 8 40 0 0 5 8 1 0\nmagic 3 0 swing 0 0 0\nstage 1 3 0\n");
  CMagicShowControl& shows = GetMagicShowControl();
  shows.LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  ScopedConfigDir config(*install_);
  if (!std::filesystem::exists(install_->Root() / "bin" / "libSonex.so"))
    InstallFakeLibrary(*install_, "Sonex", "Sonex");
  ASSERT_TRUE(LoadAudio(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x99))));
  using LogFn = const char* (*)();
  using ClearFn = void (*)();
  const auto log = FakeEntry<LogFn>(kSonexLibrary, "FakeSonex_Log");
  const auto clear = FakeEntry<ClearFn>(kSonexLibrary, "FakeSonex_Clear");
  ASSERT_TRUE(log && clear);
  // The swing's line of the log (the attack's own sound is another line).
  const auto swing = [&] {
    const std::string all = log();
    const std::size_t at = all.find("at(6,");
    clear();
    return at == std::string::npos ? std::string() : all.substr(at, all.find(';', at) - at + 1);
  };
  PlaceSelf(20, 30);
  AddPlayer(60, 12, 14, 0);
  struct Case {
    const char* label;
    bool own;
    DWORD target;
    const char* expected;  // (kind, sound, listener x, source x, listener y, source y, own, ...)
  };
  const Case cases[] = {
      {"another player's swing", false, 60, "at(6,3,10,12,10,14,0,1,1,0);"},
      {"the own swing", true, 60, "at(6,3,20,12,30,14,1,1,1,0);"},
      {"a target gone from the map", false, 999, "at(6,3,10,10,10,10,0,1,1,0);"},
  };
  for (const Case& c : cases) {
    SActionState& action = c.own ? g_pSelfData->m_character.m_action : node->m_action;
    SNextAction attack{};
    attack.kind = kActAttack;
    action.Start(&attack, 0, 0, 0);
    action.progress = 1;
    action.magicId = 3;
    action.targetId = c.target;
    clear();
    view->DrawHuman(kX, kY, c.own ? nullptr : node);
    EXPECT_EQ(swing(), c.expected) << c.label;
    action.Start(nullptr, 0, 0, 0);
  }
  ShutdownAudio("test");
  shows.LoadDescBuffer(nullptr, 0, "none");
}

// At the doubled frame rate each animation frame of a step lasts two world frames: a walk and a
// run still sound once as the step reaches its first frame and once as it reaches its middle one.
TEST_F(HumanDrawTest, AStepSoundsAtItsFirstAndItsMiddleFrameOnce) {
  FakeAudio audio;
  g_pGameData->GetConfig().m_nFrameControl = 2;
  PlaceSelf(10, 12);
  const auto steps = [](const std::string& log, int first) {
    int count = 0;
    for (int sound = first; sound < first + 4; ++sound) {
      const std::string mark = "at(2," + std::to_string(sound) + ",";
      for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++count;
    }
    return count;
  };
  struct Case {
    int kind;
    int firstSound;
  };
  for (const Case c : {Case{kActWalk, 4}, Case{kActRun, 8}}) {
    SCOPED_TRACE(c.kind);
    SNextAction step{};
    step.kind = c.kind;
    node->m_action.Start(&step, 0, 0, 0);
    ASSERT_EQ(node->m_action.frameCount, 2 * node->m_action.base);
    audio.Take();
    for (int frame = 0; frame < node->m_action.frameCount; ++frame) {
      view->DealCharacter();
      view->DrawHuman(kX, kY, node);
    }
    EXPECT_EQ(steps(audio.Take(), c.firstSound), 2);
  }
}

TEST_F(HumanDrawTest, TheMouseOverAFigureMakesItTheCursorOwner) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(20, 20);
  PointAt(view, kX + 32, kY - 40);
  DrawNode();
  EXPECT_EQ(root_->HoveredObjectId(), 50u);
  EXPECT_EQ(view->GetHoverPriority(), 13);
}

// The title aura (texts 114) and the first mark effect, drawn with the kit's back-layer
// pictures far to either side of the figure: the aura stands only where no mark stands over
// the head.
TEST_F(HumanDrawTest, TheTitleAuraGivesWayToAMarkOverTheHead) {
  const std::string magic = datakit::magic::BuildMagicFile(
      "effect 3983 1202 4 8 300 0 1 4 5 0\neffect 3995 1202 4 8 -300 0 1 4 5 0\n");
  CMagicShowControl& shows = GetMagicShowControl();
  shows.LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  const RECT plain = DrawNode();
  node->m_record.texts.text10 = node->m_record.texts.text11 = 114;
  const RECT aura = DrawNode();
  EXPECT_EQ(aura.left, plain.left);
  EXPECT_GT(aura.right, plain.right);
  node->m_record.flagWord = 0x200;
  const RECT mark = DrawNode();
  EXPECT_LT(mark.left, plain.left);
  EXPECT_EQ(mark.right, plain.right);
  node->m_record.texts.text11 = 115;  // the two bytes differ: no aura
  node->m_record.flagWord = 0;
  const RECT none = DrawNode();
  EXPECT_EQ(none.left, plain.left);
  EXPECT_EQ(none.right, plain.right);
  shows.LoadDescBuffer(nullptr, 0, "none");
}

// The pet expert on the first map offers to evolve the guide pet while the magic house is shut.
TEST_F(HumanDrawTest, ThePetExpertShowsTheEvolutionHintToTheGuidePet) {
  ASSERT_TRUE(LoadTestMap(*install_, *grid_, "1", OpenMapFile(40, 40)));
  // A map load skips the rest of its frame; the next one begins afresh.
  graphic_->SetSkipDraw(false);
  graphic_->BeginFrame(nullptr, kBackground);
  LooksRecord looks{};
  looks.kind = kNodeNpc;
  CSimpleCharacter* npc = AddPlayer(70, 12, 12, 4, looks);
  std::strcpy(npc->m_record.texts.name, "可可尔多");
  const auto bubbleTop = [&] {
    graphic_->ClearScreen(nullptr, kBackground);
    view->DrawNpc(kX, kY, npc);
    return ChangedBox(0, 0, 800, 600).top;
  };
  const LONG plain = bubbleTop();
  CGoodRecord& pet = g_pSelfData->GetGoodsPack(CSelfData::kPetSlotPack)[0];
  GoodWire wire{};
  wire.kind = 1;
  wire.id = 900;
  wire.petState = 1;
  wire.petKind = 15;
  pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  EXPECT_LT(bubbleTop(), plain);
  g_pSelfData->m_character.m_record.statusMask2 |= kFlagMagicHouse;
  EXPECT_EQ(bubbleTop(), plain);
  g_pSelfData->m_character.m_record.statusMask2 = 0;
  std::strcpy(npc->m_record.texts.name, "kekeerduo");
  EXPECT_EQ(bubbleTop(), plain);
  const GoodWire none{};
  pet.SetWire(reinterpret_cast<const BYTE*>(&none), false);
}

}  // namespace
