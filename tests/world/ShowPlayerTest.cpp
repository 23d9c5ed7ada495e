// The figure of interface windows: its animation on the kit's action rows, the default looks of
// every class and sex on the kit's figures, and the looks with an item tried on.
#include <cstring>
#include <span>

#include "gamedata/GoodRecord.h"
#include "items/DefaultLooks.h"
#include "support/WorldViewRig.h"
#include "world/ShowPlayer.h"

namespace {

using rendertest::Expand4444;
using worldtest::PlayerLooks;
using worldtest::WorldViewRig;
namespace kit = datakit::world;

// Finds the colour in which the kit paints a figure code; the first match wins. The fallback
// answers for codes without a figure of their own, so callers choose whether such a code counts as
// the plain body or as a mismatch.
WORD KitColour(std::span<const kit::FigureCode> codes, int code, WORD fallback) {
  for (const kit::FigureCode& figure : codes)
    if (figure.code == code) return figure.colour;
  return fallback;
}

class ShowPlayerTest : public WorldViewRig {
 protected:
  void SetUp() override {
    WorldViewRig::SetUp();
    PreloadDefaultLooks();
  }
  // Draws looks for a class and sex with a fresh preview at (200, 100).
  void DrawLooks(const LooksRecord& looks, int classId, int sex) {
    // A new player for each drawing starts its animation afresh, so a single draw shows the first
    // frame and the sample points below do not depend on earlier drawings.
    CShowPlayer player;
    player.SetLooks(&looks, classId, sex, kActIdle, 4, 0, 0);
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    player.Draw(200, 100);
  }
  // Points of the figure drawn at (200, 100) where each layer shows alone.
  DWORD BodyPixel() { return Pixel(200 + 120, 100 + kit::kBody.top + 76); }
  DWORD CostumePixel() { return Pixel(200 + kit::kCostume.left + 4, 100 + kit::kCostume.top + 30); }
  DWORD WeaponPixel() { return Pixel(200 + kit::kWeapon.left + 2, 100 + kit::kWeapon.top + 40); }

  // The frames shown by `draws` draws of an action.
  std::vector<int> Play(int action, int draws) {
    // One player is kept for all draws because the ticks add up inside it. The frame is read after
    // each draw, so entry n - 1 is the state after n draws, and lastFrame_ keeps only the flag of
    // the final one.
    CShowPlayer player;
    player.SetLooks(&looks_, 0, 0, action, 4, 0, 0);
    std::vector<int> frames;
    for (int i = 0; i < draws; ++i) {
      player.Draw(100, 50);
      frames.push_back(player.GetFrame());
      lastFrame_ = player.IsLastFrame();
    }
    return frames;
  }

  LooksRecord looks_ = PlayerLooks(false);
  bool lastFrame_ = false;
};

TEST_F(ShowPlayerTest, LoopsItsActionAndHoldsTheDyingOnItsLastFrame) {
  // The kit's rows: four frames; idle lasts 16 ticks over 4 steps, dying 12 over 4.
  struct Case {
    int action;
    int frameControl;
    int ticks;  // draws per frame
  };
  // Draws per frame are ticks divided by steps: 16 / 4 = 4 for idle and 12 / 4 = 3 for dying.
  // Frame control 1 or 2 doubles this, giving 8 and 6.
  const Case cases[] = {{kActIdle, 0, 4}, {kActIdle, 1, 8}, {kActIdle, 2, 8}, {kActDeath, 0, 3}, {kActDeath, 2, 6}};
  for (const Case& c : cases) {
    g_pGameData->GetConfig().m_nFrameControl = c.frameControl;
    const std::vector<int> frames = Play(c.action, 6 * c.ticks);
    for (int draw = 1; draw <= 6 * c.ticks; ++draw) {
      // The frame changes on the draw that completes its time, not on the one after it. With 4
      // ticks, draws 1 to 3 show frame 0 and draw 4 already shows frame 1. After six steps the
      // loop is at 6 % 4 = 2, while dying stops at 3.
      const int steps = draw / c.ticks;
      const int expected = c.action == kActDeath ? std::min(steps, kit::kFrames - 1) : steps % kit::kFrames;
      ASSERT_EQ(frames[static_cast<std::size_t>(draw - 1)], expected) << c.action << " " << c.frameControl << " " << draw;
    }
    // Six steps of four frames: the loop is on frame 2, the dying still on its last.
    EXPECT_EQ(lastFrame_, c.action == kActDeath) << c.action;
  }
}

TEST_F(ShowPlayerTest, TheLastFrameFlagFollowsTheLoop) {
  CShowPlayer player;
  player.SetLooks(&looks_, 0, 0, kActIdle, 4, 0, 0);
  std::vector<bool> flags;
  for (int i = 0; i < 5 * 4; ++i) {
    player.Draw(100, 50);
    // Looks at draws 4, 8, 12, 16 and 20, where the frames are 1, 2, 3, 0 and 1. Only the third is
    // the last frame, and the flag goes off again when the loop starts over.
    if (i % 4 == 3) flags.push_back(player.IsLastFrame());
  }
  EXPECT_EQ(flags, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(ShowPlayerTest, AnActionWithoutStepsCountsOneStep) {
  // A damaged table: idle has 16 ticks and no steps; each frame lasts the 16 ticks.
  g_pClientData->m_charInfo.rows[kActIdle].value[3] = 0;
  // With zero steps taken as one, a frame lasts 16 / 1 draws. The 15th draw is still on frame 0,
  // the 16th moves to frame 1 and the 32nd to frame 2; the list counts from 0, so these are
  // entries 14, 15 and 31.
  const std::vector<int> frames = Play(kActIdle, 33);
  EXPECT_EQ(frames[14], 0);
  EXPECT_EQ(frames[15], 1);
  EXPECT_EQ(frames[31], 2);
  // No frames at all: the action stays on frame 0.
  g_pClientData->m_charInfo.rows[kActDeath].value[2] = 0;
  g_pClientData->m_charInfo.rows[kActDeath].value[3] = 0;
  // Forty draws are more than three times the 12 ticks of dying, so the frame had ample time to
  // move if a count of zero frames were not held at 0.
  EXPECT_EQ(Play(kActDeath, 40).back(), 0);
}

TEST_F(ShowPlayerTest, DrawsTheFigureAtItsPointOrNothingWithoutLooks) {
  // A player that was never given looks must draw nothing at all; the whole screen is compared
  // with its cleared state.
  CShowPlayer empty;
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  empty.Draw(100, 50);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);

  CShowPlayer player;
  // Class, sex and draw mode are cut to their low byte: 0x101 becomes 1, 0x100 becomes 0 and 0x1FF
  // becomes 0xFF. The last argument is only kept and handed back.
  player.SetLooks(&looks_, 0x101, 0x100, kActIdle, 4, 0x1FF, 7);
  EXPECT_EQ(player.GetParams().classId, 1);
  EXPECT_EQ(player.GetParams().sex, 0);
  EXPECT_EQ(player.GetParams().drawMode, 0xFF);
  EXPECT_EQ(player.GetParams().light, 0xFFFFFFFFu);
  EXPECT_EQ(player.GetKept(), 7);
  // The fourth draw is the one that moves idle to frame 1. Clearing before each draw leaves only
  // that frame on the screen, so the box measured below is not widened by earlier ones.
  for (int i = 0; i < 4; ++i) {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    player.Draw(200, 100);
  }
  ASSERT_EQ(player.GetFrame(), 1);
  const RECT box = ChangedBox(0, 0, 800, 600);
  EXPECT_EQ(box.left, 200 + kit::kBody.left);
  EXPECT_EQ(box.bottom, 100 + kit::kBody.top + kit::kBody.height);
  // Frame 1's band lies 18 rows below the body's top.
  const DWORD band = Expand4444(static_cast<WORD>(kit::kBody.colour & 0xF777));
  // The band has the body's colour with the high bit of each colour nibble cleared. Four rows
  // higher the body must look different, which shows that the band sits where frame 1 puts it and
  // not just anywhere on the figure.
  EXPECT_EQ(Pixel(200 + 120, 100 + kit::kBody.top + 18), band);
  EXPECT_NE(Pixel(200 + 120, 100 + kit::kBody.top + 14), band);
}

TEST_F(ShowPlayerTest, DefaultLooksOfEveryClassAndSexOnTheirFigures) {
  struct Case {
    int classId;
    int sex;
    WORD body;
    WORD weapon;
    BYTE back;
    BYTE variant;
  };
  // The back layer follows the parity of class and sex, also for values that have no body or
  // weapon: class 5 with sex 3 is odd and odd, so it gets 26 and 13 like class 1 with sex 1, while
  // class 2 with sex 0 gets 27 and 3 like class 0.
  const Case cases[] = {
      {0, 0, 6, 3, 27, 3}, {0, 1, 7, 3, 30, 13}, {1, 0, 8, 4, 25, 3}, {1, 1, 9, 4, 26, 13},
      {9, 0, 0, 0, 25, 3}, {9, 1, 3, 0, 26, 13},
      // Other classes and sexes keep the body and weapon empty; the back layer goes by parity.
      {2, 0, 0, 0, 27, 3}, {0, 2, 0, 0, 27, 3}, {5, 3, 0, 0, 26, 13},
  };
  std::vector<DWORD> backs;
  for (const Case& c : cases) {
    TryOnLooks block{};
    // The fill shows which bytes are written: a costume of 0 must have been set on purpose, and a
    // sex still at 0xAB was left alone.
    std::memset(&block, 0xAB, sizeof block);
    DefaultLooks(c.sex, c.classId, block);
    EXPECT_EQ(block.looks.kind, 0);
    EXPECT_EQ(block.looks.body, c.body) << c.classId << "/" << c.sex;
    EXPECT_EQ(block.looks.costume, 0);
    EXPECT_EQ(block.looks.weapon, c.weapon) << c.classId << "/" << c.sex;
    EXPECT_EQ(block.looks.back, c.back) << c.classId << "/" << c.sex;
    EXPECT_EQ(block.looks.backColour, c.variant) << c.classId << "/" << c.sex;
    EXPECT_EQ(block.sex, 0xAB);  // only the looks record is filled
    // Only classes 0, 1 and 9 with sex 0 or 1 are drawn. That makes six drawings and explains the
    // count of back colours expected after the loop.
    if ((c.classId > 1 && c.classId != 9) || c.sex > 1) continue;

    // Drawn: the body and the weapon in their kit colours, the back layer tinted.
    DrawLooks(block.looks, c.classId, c.sex);
    // Class 9 with sex 0 has body code 0, for which the plain body colour is the fallback. The
    // weapon look-up falls back to 0 instead, so a weapon code unknown to the kit does not pass
    // unnoticed.
    EXPECT_EQ(BodyPixel(), Expand4444(KitColour(kit::kDefaultBodies, c.body, kit::kBody.colour)))
        << c.classId << "/" << c.sex;
    const DWORD weapon = WeaponPixel();
    if (c.weapon != 0) {
      EXPECT_EQ(weapon, Expand4444(KitColour(kit::kDefaultWeapons, c.weapon, 0))) << c.classId << "/" << c.sex;
    } else {
      EXPECT_EQ(weapon, rendertest::kBackground);
    }
    const DWORD back = Pixel(200 + kit::kBack.left + 2, 100 + kit::kBack.top + 4);
    EXPECT_NE(back, rendertest::kBackground);
    backs.push_back(back);
  }
  // The four back layers and their variants differ on the screen.
  ASSERT_EQ(backs.size(), 6u);
  // Only the first four are compared. The last two belong to class 9, which has the same back
  // codes and variants as class 1, so they are expected to repeat entries 2 and 3.
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j) EXPECT_NE(backs[i], backs[j]) << i << " " << j;
}

TEST_F(ShowPlayerTest, EveryJobAndSexWearsItsDefaultLooksOnTheKitsFigures) {
  for (int job = 1; job <= 4; ++job) {
    for (int sex = 0; sex <= 1; ++sex) {
      // Jobs 2 and 4 go with class 1, jobs 1 and 3 with class 0. The same value is used to fetch
      // the codes and to draw the figure.
      const int kind = job % 2 == 0 ? 1 : 0;
      BYTE first = 0, second = 0, third = 0;
      ASSERT_EQ(GetDefaultLooks(kind, job, sex, first, second, third), 1);
      // The character screens put the three codes into body, weapon and costume.
      LooksRecord looks{};
      looks.body = first;
      looks.weapon = second;
      looks.costume = third;
      DrawLooks(looks, kind, sex);
      // The fallback is 0 for all three layers, so a code that the kit has no figure for fails
      // here and is not mistaken for the plain body.
      EXPECT_EQ(BodyPixel(), Expand4444(KitColour(kit::kDefaultBodies, first, 0))) << job << "/" << sex;
      EXPECT_EQ(CostumePixel(), Expand4444(KitColour(kit::kDefaultCostumes, third, 0))) << job << "/" << sex;
      EXPECT_EQ(WeaponPixel(), Expand4444(KitColour(kit::kDefaultWeapons, second, 0))) << job << "/" << sex;
    }
  }
}

TEST(DefaultLooksTest, JobsOneToFourAnswerFromTheirTableAndOtherKindsNothing) {
  struct Case {
    int kind;
    int job;
    int sex;
    int answer;
    BYTE first, second, third;
  };
  // For jobs 1 to 4 the kind has no say: kinds 5 and 7 are answered too, and so are sexes above 1.
  // For other jobs the kind decides; kind 9 with sex 2 still answers 1 although nothing is
  // written, while the unknown kind 2 answers 0.
  const Case cases[] = {
      {0, 1, 0, 1, 22, 37, 29}, {5, 1, 1, 1, 39, 49, 62}, {7, 2, 0, 1, 44, 16, 63}, {0, 2, 3, 1, 25, 10, 60},
      {0, 3, 0, 1, 38, 11, 57}, {0, 3, 1, 1, 23, 21, 50}, {0, 4, 2, 1, 24, 24, 39}, {0, 4, 1, 1, 33, 12, 76},
      // Other jobs: by kind, the third untouched (0xEE); another sex writes nothing.
      {0, 0, 0, 1, 6, 3, 0xEE}, {1, 5, 1, 1, 9, 4, 0xEE}, {9, 0, 1, 1, 3, 0, 0xEE}, {9, 0, 2, 1, 0xEE, 0xEE, 0xEE},
      {2, 0, 0, 0, 0xEE, 0xEE, 0xEE},
  };
  for (const Case& c : cases) {
    // No expected code equals 0xEE, so a value still at 0xEE proves that the call did not touch
    // it.
    BYTE first = 0xEE, second = 0xEE, third = 0xEE;
    EXPECT_EQ(GetDefaultLooks(c.kind, c.job, c.sex, first, second, third), c.answer) << c.kind << " " << c.job;
    EXPECT_EQ(first, c.first) << c.kind << " " << c.job << " " << c.sex;
    EXPECT_EQ(second, c.second) << c.kind << " " << c.job << " " << c.sex;
    EXPECT_EQ(third, c.third) << c.kind << " " << c.job << " " << c.sex;
  }
}

// Trying on an item depends on the own class, sex and looks, so this fixture makes only the global
// own data and needs no drawing rig.
class ApplyGoodToLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pSelfData = new CSelfData;
    own_ = &g_pSelfData->m_character.m_record;
    // The own looks get values unlike the default ones, so the tests can tell whether a result
    // started from the own looks or from the defaults.
    own_->looks2 = LooksRecord{0, 0x05, 50, 0x1234, 0x0506, 7, 8, 0x90, 2};
  }
  void TearDown() override {
    // The pointer is reset after the delete because it is global; a later test would otherwise
    // find the address of a destroyed object.
    delete g_pSelfData;
    g_pSelfData = nullptr;
  }

  // Makes an item with a non-zero id, since id 0 counts as empty. The two bytes of the shape
  // differ, so a write of the whole word, 0xABCD, can be told from a write of its low byte, 0xCD.
  static CGoodRecord Item(int kind, int need, DWORD recordKind = 0) {
    CGoodRecord item;
    item.SetId(99);
    item.SetKind(recordKind);
    item.SetStdMode(static_cast<WORD>(kind));
    item.SetNeed(static_cast<BYTE>(need));
    item.SetShape(0xABCD);
    return item;
  }
  static LooksRecord Default(int sex, int classId) {
    TryOnLooks block{};
    DefaultLooks(sex, classId, block);
    return block.looks;
  }
  // Copies bytes because the offset may be odd, as with 5, where writing through a WORD pointer
  // would be misaligned. The caller must keep offset plus two within the record.
  static void PutWord(LooksRecord& looks, int at, WORD value) {
    std::memcpy(reinterpret_cast<BYTE*>(&looks) + at, &value, sizeof value);
  }

  CharacterRecord* own_ = nullptr;
};

TEST_F(ApplyGoodToLooksTest, EachKindSetsSexClassLooksAndTheItemsLook) {
  const LooksRecord mine = LooksRecord{0, 0x05, 50, 0x1234, 0x0506, 7, 8, 0x90, 2};
  struct Case {
    const char* what;
    int ownClass;
    int ownSex;
    int kind;
    int need;
    BYTE startSex;
    BYTE sex;
    BYTE classId;
    LooksRecord looks;
    // Values 2 and 5 are byte offsets in the looks where the whole word of the shape goes.
    int writeAt;  // -1 none, 4 the low byte, 100/101 the further words
  };
  // Need 2 matches class 1 and need 1 matches class 0. A matched item keeps the own class; an
  // unmatched 28 or 37 turns to the other one, so own class 0 with need 3 gives class 1. Kinds 24
  // and 28 dress sex 0, 29 and 33 sex 1. The own looks serve as base if class and sex stay the own
  // ones, otherwise the defaults of the new pair do. Kind 37 is the exception: its matched row
  // keeps the own looks although the sexes differ.
  const Case cases[] = {
      {"24 on another sex", 1, 1, 24, 2, 5, 0, 1, Default(0, 1), 5},
      {"24 on own sex", 1, 0, 24, 0, 5, 0, 1, mine, 5},
      {"28 matched, own sex 0", 1, 0, 28, 2, 5, 0, 1, mine, 2},
      {"28 matched, own sex 1", 1, 1, 28, 2, 5, 0, 1, Default(0, 1), 2},
      {"28 not matched", 1, 0, 28, 0, 5, 0, 0, Default(0, 0), 2},
      {"28 not matched, own class 0", 0, 0, 28, 3, 5, 0, 1, Default(0, 1), 2},
      {"29 matched, own sex 1", 0, 1, 29, 1, 5, 1, 0, mine, 2},
      {"29 own sex 0", 0, 0, 29, 1, 5, 1, 0, Default(1, 0), 2},
      {"33 own sex 1", 9, 1, 33, 0, 5, 1, 9, mine, 5},
      {"33 own sex 0", 9, 0, 33, 10, 5, 1, 9, Default(1, 9), 5},
      {"34", 1, 1, 34, 0, 5, 1, 1, mine, 101},
      {"35", 1, 0, 35, 0, 5, 0, 1, mine, 100},
      {"37 matched", 1, 1, 37, 2, 0, 0, 1, mine, 4},
      {"37 not matched", 1, 1, 37, 1, 0, 0, 0, Default(0, 0), 4},
      {"other kind, matched and own sex", 1, 1, 10, 2, 1, 1, 1, mine, -1},
      {"other kind, another sex", 1, 1, 10, 2, 0, 0, 1, Default(0, 1), -1},
  };
  for (const Case& c : cases) {
    own_->classId = static_cast<BYTE>(c.ownClass);
    own_->sex = static_cast<BYTE>(c.ownSex);
    TryOnLooks block{};
    // The starting sex matters for the last rows: other kinds leave it as it is and compare it
    // with the own sex. The further words start at 0x7777 because they must come out as 0 for each
    // kind that does not write them.
    block.sex = c.startSex;
    block.extraLook[0] = block.extraLook[1] = 0x7777;
    const CGoodRecord item = Item(c.kind, c.need);
    ApplyGoodToLooks(&item, block);

    LooksRecord expected = c.looks;
    WORD extra[2] = {0, 0};
    if (c.writeAt == 2 || c.writeAt == 5) PutWord(expected, c.writeAt, 0xABCD);
    // Kind 37 stores only the low byte of the shape; the byte next to it has to keep its base
    // value.
    if (c.writeAt == 4) reinterpret_cast<BYTE*>(&expected)[4] = 0xCD;
    if (c.writeAt >= 100) extra[c.writeAt - 100] = 0xABCD;
    EXPECT_EQ(block.sex, c.sex) << c.what;
    EXPECT_EQ(block.classId, c.classId) << c.what;
    // All bytes of the record are compared, so a write that spills into a neighbouring field fails
    // too.
    EXPECT_EQ(std::memcmp(&block.looks, &expected, sizeof expected), 0) << c.what;
    EXPECT_EQ(block.extraLook[0], extra[0]) << c.what;
    EXPECT_EQ(block.extraLook[1], extra[1]) << c.what;
  }
}

TEST_F(ApplyGoodToLooksTest, APetRecordNeverMatchesAndAnEmptyItemChangesNothing) {
  own_->classId = 1;
  own_->sex = 0;
  TryOnLooks block{};
  // The same kind, need and own class count as matched in the table above. Record kind 1 alone
  // breaks the match, so the class turns to 0 and the looks start from its defaults, with the
  // item's shape as body.
  const CGoodRecord pet = Item(28, 2, 1);
  ApplyGoodToLooks(&pet, block);
  EXPECT_EQ(block.classId, 0);
  EXPECT_EQ(block.looks.body, 0xABCD);
  EXPECT_EQ(block.looks.weapon, Default(0, 0).weapon);

  TryOnLooks untouched{};
  // The whole block is filled and compared byte for byte, so even a reset of the further words
  // would be noticed. An item with id 0 and a null pointer must both return before anything is
  // written.
  std::memset(&untouched, 0x5A, sizeof untouched);
  TryOnLooks before = untouched;
  CGoodRecord empty = Item(28, 2);
  empty.SetId(0);
  ApplyGoodToLooks(&empty, untouched);
  ApplyGoodToLooks(nullptr, untouched);
  EXPECT_EQ(std::memcmp(&untouched, &before, sizeof before), 0);
}

}  // namespace
