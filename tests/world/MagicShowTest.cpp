// Magic shows on the headless world view with the kit's description file: a flight with its
// blast and hits, hit numbers, the draw kinds, next stages, status and aura shows, last uses,
// the cast entry and the frame-sequence animation.
#include <cmath>
#include <string>
#include <vector>

#include "MagicKit.h"
#include "core/FixedPool.h"
#include "gamedata/MagicDataMgr.h"
#include "net/GameControl.h"
#include "support/RootPointer.h"
#include "support/WorldFixture.h"
#include "support/WorldViewRig.h"
#include "world/FrameAnim.h"
#include "world/MagicDraw.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

using rendertest::Expand4444;
namespace magic = datakit::magic;

class MagicShowTest : public worldtest::WorldViewRig {
 protected:
  static void SetUpTestSuite() {
    WorldViewRig::SetUpTestSuite();
    ASSERT_TRUE(magic::WriteMagicKit(install_->Root()));
    // The reader takes the packages the kit just added.
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
  }

  void SetUp() override {
    WorldViewRig::SetUp();
    LoadKit();
    ASSERT_TRUE(grid_->LoadMap("101"));
    PlaceSelf(20, 20);
    view_ = OpenView();
    const auto load = [&](int file, int first, int count) {
      for (int n = first; n < first + count; ++n) textures_->GetTexImm2(0, (static_cast<DWORD>(file) << 16) | n, 1);
    };
    load(81, 1, 110);
    load(3, 3111, 10);
  }

  void TearDown() override {
    GetMagicShowControl().ClearShows();
    GetMagicShowControl().Reset();
    GetMagicDataMgr().Clear();
    CGameControl::s_bRebirthPending = false;
    WorldViewRig::TearDown();
  }

  static void LoadKit() {
    GetMagicShowControl().LoadDescFile("../data/magicfile.mag");
    ASSERT_NE(GetMagicShowControl().GetMagic(magic::kProjectile), nullptr);
  }

  static void LoadText(const std::string& text) {
    const std::string bytes = magic::BuildMagicFile(text);
    GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), "test");
  }

  // One tick of every show, as the frame runs it, without drawing.
  void Tick() {
    const ViewGeometry& g = view_->GetGeometry();
    view_->DealMagic(g.startX, g.startY, 0, 0);
  }

  std::vector<magic_show_t*> ShowsOf(int kind) {
    std::vector<magic_show_t*> shows;
    for (magic_show_t* show = GetMagicShowControl().GetRunning(); show != nullptr; show = show->next)
      if (show->ref != nullptr && show->ref->kind == kind) shows.push_back(show);
    return shows;
  }

  int CountColour(WORD colour, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += Pixel(x, y) == Expand4444(colour);
    return count;
  }

  static int Count(const tex_show_t* list) {
    int n = 0;
    for (; list != nullptr; list = list->next) ++n;
    return n;
  }

  CGameWnd* view_ = nullptr;
};

TEST_F(MagicShowTest, AFlightBlastsAtItsTargetAppliesItsHitsAndNumbersPop) {
  CSimpleCharacter* target = AddPlayer(900, 24, 20, 6);
  magic_show_t* flight = CreateMagicOnView(magic::kProjectile, 0, 7, 900);
  ASSERT_NE(flight, nullptr);
  // A hit that sets the target's bar value rides with the magic.
  STargetData* hit = static_cast<STargetData*>(GetTargetDataPool().Alloc());
  *hit = STargetData{};
  hit->entry.id = 900;
  hit->entry.kind = 2;
  hit->entry.value = 55;
  CMagicShowControl::AttachTargets(flight, hit);

  // Own tile (20, 20) is drawn at (384, 320); the target's centre is at (672, 336).
  std::vector<int> ballX;
  for (int frame = 0; frame < 4; ++frame) {
    DrawView(view_);
    const RECT box = [&] {
      RECT b = {800, 600, 0, 0};
      for (int y = 300; y < 370; ++y)
        for (int x = 380; x < 720; ++x)
          if (Pixel(x, y) == Expand4444(magic::kProjectileColour)) {
            b.left = std::min<LONG>(b.left, x);
            b.right = std::max<LONG>(b.right, x + 1);
          }
      return b;
    }();
    ASSERT_LT(box.left, box.right) << frame;
    ballX.push_back((box.left + box.right) / 2);
    EXPECT_EQ(target->m_record.barValue, 0);
  }
  // About 42.7 pixels a frame toward the target.
  for (std::size_t i = 1; i < ballX.size(); ++i) EXPECT_NEAR(ballX[i] - ballX[i - 1], 43, 2);
  EXPECT_NEAR(ballX[0], 384 + 32 + 43, 3);

  // The fifth frame comes within 40 pixels: the flight ends, its hits land, the blast starts.
  DrawView(view_);
  EXPECT_EQ(target->m_record.barValue, 55);
  ASSERT_EQ(ShowsOf(magic::kProjectile).size(), 1u);
  EXPECT_EQ(ShowsOf(magic::kProjectile)[0]->node->effect, static_cast<DWORD>(magic::kEffectBlast));
  DrawView(view_);
  EXPECT_EQ(CountColour(magic::kProjectileColour, 0, 0, 800, 600), 0);
  EXPECT_GT(CountColour(magic::kBlastColour, 640, 300, 704, 372), 0);
  EXPECT_EQ(CountColour(magic::kBlastColour, 0, 0, 560, 600), 0);
  for (int frame = 0; frame < 30; ++frame) Tick();
  EXPECT_TRUE(ShowsOf(magic::kProjectile).empty());
  EXPECT_EQ(GetMagicRefPool().GetUsedCount(), 0u);

  // A hit number over the target, as the hit code asks for it.
  CreateMagicWithNumber(magic::kNumberBounce, 900, 900, 37, 0);
  for (int frame = 0; frame < 6; ++frame) DrawView(view_);
  const int digits = CountColour(magic::kDigitColour, 560, 100, 800, 330);
  EXPECT_GT(digits, 0);
  if (const char* path = std::getenv("VOREL_SCREENSHOT_MAGIC")) graphic_->SaveScreenShot(path, 0);
  for (int frame = 0; frame < 30; ++frame) Tick();
  EXPECT_TRUE(ShowsOf(magic::kNumberBounce).empty());
}

TEST_F(MagicShowTest, APressOnTheGroundRaisesTheWaveAtThePressedPixel) {
  CRootPointer pointer(*root_);
  constexpr int kX = 700, kY = 500;  // tile (24, 25) around the own tile (20, 20), pixel (60, 20) in it
  pointer.PointAt(kX, kY);
  DrawView(view_);
  const DWORD ground = Pixel(kX, kY);
  pointer.ClickAt(kX, kY);
  const std::vector<magic_show_t*> waves = ShowsOf(magic::kMouseWave);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0]->ref->targetX, 24);
  EXPECT_EQ(waves[0]->ref->targetY, 25);
  EXPECT_EQ(waves[0]->x, 60.0f + 128.0f);
  EXPECT_EQ(waves[0]->y, 20.0f + 150.0f);
  DrawView(view_);
  EXPECT_NE(Pixel(kX, kY), ground) << "the wave is drawn around the pressed pixel";

  // A second press ends the first wave and raises a new one.
  pointer.ClickAt(kX - 64, kY);
  Tick();
  ASSERT_EQ(ShowsOf(magic::kMouseWave).size(), 1u);
  EXPECT_EQ(ShowsOf(magic::kMouseWave)[0]->ref->targetX, 23);
}

TEST_F(MagicShowTest, WillBlastAtEqualTilesAndAtTheDistanceBoundary) {
  magic_show_t* show = CreateMagicOnView(magic::kMouseWave, 0, 7, 0);
  ASSERT_NE(show, nullptr);
  magic_ref_count_t& ref = *show->ref;
  ref.target = 0;
  ref.targetX = ref.casterX;
  ref.targetY = ref.casterY;
  EXPECT_TRUE(view_->WillBlast(show));
  struct Case {
    int dx, dy;
    float x, y;
    bool blast;
  };
  // Without a target the distance runs to the target tile's centre; across counts half.
  const Case cases[] = {
      {1, 0, 16.0f, 16.0f, true},   // ex 80: 1600
      {1, 0, 15.0f, 16.0f, false},  // ex 81: 1640.25
      {0, 1, 32.0f, 8.0f, true},    // ey 40
      {0, 1, 32.0f, 7.0f, false},   // ey 41
  };
  for (const Case& c : cases) {
    ref.targetX = static_cast<WORD>(ref.casterX + c.dx);
    ref.targetY = static_cast<WORD>(ref.casterY + c.dy);
    show->x = c.x;
    show->y = c.y;
    EXPECT_EQ(view_->WillBlast(show), c.blast) << c.dx << "," << c.x << "," << c.y;
  }
}

TEST_F(MagicShowTest, TheDoubledFrameRateDoublesDurationsAndHalvesFlight) {
  AddPlayer(900, 24, 20, 6);
  float speed[2] = {};
  int duration[2] = {};
  for (int factor = 1; factor <= 2; ++factor) {
    g_pGameData->GetConfig().m_nFrameControl = factor == 2 ? 2 : 0;
    magic_show_t* show = CreateMagicOnView(magic::kProjectile, 0, 7, 900);
    ASSERT_NE(show, nullptr);
    duration[factor - 1] = show->duration;
    Tick();
    speed[factor - 1] = show->vx;
    GetMagicShowControl().ClearShows();
  }
  EXPECT_EQ(duration[1], 2 * duration[0]);
  EXPECT_NEAR(speed[0], 64.0f * 128 / 192, 0.01f);
  EXPECT_NEAR(speed[1], speed[0] / 2, 0.01f);
}

TEST_F(MagicShowTest, KindsWithoutStagesMakeNothingAndACasterLeavingEndsItsShow) {
  LoadText("effect 1 1 4 4 0 0 1 4 1 0\nmagic 30 0 a 0 0 0\nmagic 31 0 b 0 0 0\nstage 1 99 0x8\n"
           "magic 32 0 c 0 0 0\nstage 1 1 0x28\nmagic 33 0x8000000 d 0 0 0\nstage 1 1 0x8\n");
  const std::size_t refs = GetMagicRefPool().GetUsedCount();
  EXPECT_EQ(CreateMagicOnView(30, 0, 7, 0), nullptr);
  EXPECT_EQ(CreateMagicOnView(31, 0, 7, 0), nullptr);  // its only stage names no effect
  EXPECT_EQ(CreateMagicOnView(33, 0, 7, 0), nullptr);  // only on request
  EXPECT_NE(CreateMagicOnView(33, 0x8000000, 7, 0), nullptr);
  EXPECT_EQ(CreateMagicOnView(32, 0, 4242, 0), nullptr);  // not on the map
  EXPECT_EQ(GetMagicRefPool().GetUsedCount(), refs + 1);
  GetMagicShowControl().ClearShows();

  AddPlayer(901, 22, 20, 2);
  ASSERT_NE(CreateMagicOnView(32, 0, 901, 0), nullptr);
  Tick();
  EXPECT_EQ(ShowsOf(32).size(), 1u);
  g_pClientData->m_mapArray.DeleteCharacter(901);
  Tick();
  EXPECT_TRUE(ShowsOf(32).empty());
  EXPECT_EQ(GetMagicRefPool().GetUsedCount(), refs);
}

TEST_F(MagicShowTest, KindThreeSixtyFiveTakesItsChildrenInTurn) {
  LoadText("effect 1 1 2 2 0 0 1 2 1 0\neffect 2 1 2 2 0 0 1 2 1 0\neffect 3 1 2 2 0 0 1 2 1 0\n"
           "effect 4 1 2 2 0 0 1 2 1 0\nmagic 365 0 a 0 0 0\nstage 1 1 0x1000008\nstage 2 2 0x8\n"
           "stage 2 3 0x8\nstage 2 4 0x8\n");
  std::vector<DWORD> started;
  for (int cast = 0; cast < 4; ++cast) {
    ASSERT_NE(CreateMagicOnView(365, 0, 7, 0), nullptr);
    Tick();
    const std::vector<magic_show_t*> shows = ShowsOf(365);
    ASSERT_EQ(shows.size(), 1u);
    started.push_back(shows[0]->node->effect);
    GetMagicShowControl().ClearShows();
  }
  for (std::size_t i = 1; i < started.size(); ++i) EXPECT_EQ((started[i] - 2 + 3 - (started[i - 1] - 2)) % 3, 1u);
}

TEST_F(MagicShowTest, EffectDigitalSignsAndCentres) {
  struct Case {
    int value;
    bool withSign;
    DWORD first;  // the first record's image
    int firstX;
    int count;
    int width;
  };
  const Case cases[] = {
      {-5, true, (6u << 16) | 8003, 86, 2, 6 + 8 + 16 + 16},  // minus, then 5 centred as three digits
      {0, true, (6u << 16) | 8004, 86, 2, 46},
      {123, false, (3u << 16) | 3112, 108, 3, 56},
      {4567, false, (3u << 16) | 3115, 100, 4, 64},  // four digits are not centred: the shift is 0
  };
  for (const Case& c : cases) {
    ClrTexShowList(view_->TopList());
    EXPECT_EQ(view_->EffectDigital(100, 50, c.value, 0xFFFFFFFF, c.withSign), c.width) << c.value;
    std::vector<tex_show_t*> records;
    for (tex_show_t* tex = view_->TopList(); tex != nullptr; tex = tex->next) records.insert(records.begin(), tex);
    ASSERT_EQ(static_cast<int>(records.size()), c.count) << c.value;
    EXPECT_EQ(records[0]->image, c.first) << c.value;
    EXPECT_EQ(records[0]->x, c.firstX) << c.value;
  }
  ClrTexShowList(view_->TopList());
}

TEST_F(MagicShowTest, TwoBlackScreensInOneFrameDrawOneOverlay) {
  ASSERT_NE(CreateMagicOnView(magic::kBlackScreen, 0, 7, 0), nullptr);
  ASSERT_NE(CreateMagicOnView(magic::kBlackScreen, 0, 7, 0), nullptr);
  Tick();
  EXPECT_EQ(Count(view_->TopList()), 12);
  Tick();
  EXPECT_EQ(Count(view_->TopList()), 12);
  DrawView(view_);
  // 40 % of black over the map darkens every corner of the screen.
  EXPECT_LT(Pixel(1, 1) & 0xFF, 0x80u);
  EXPECT_LT(Pixel(790, 590) & 0xFF, 0x80u);
}

TEST_F(MagicShowTest, TheCoinFountainSplitsItsTotalIntoPieces) {
  magic_show_t* show = CreateMagicOnView(magic::kFountain, 0, 7, 7);
  ASSERT_NE(show, nullptr);
  const DWORD total = 120000;
  show->param2 = 396;
  show->ref->values[0] = show->ref->values[2] = static_cast<WORD>(total);
  show->ref->values[1] = show->ref->values[3] = static_cast<WORD>(total >> 16);
  for (int frame = 0; frame < show->duration; ++frame) Tick();
  std::vector<int> pieces;
  for (magic_show_t* coin : ShowsOf(magic::kCoin)) pieces.insert(pieces.begin(), coin->dir & 0xFFFF);
  EXPECT_EQ(pieces, (std::vector<int>{50000, 50000, 20000}));
}

TEST_F(MagicShowTest, NoticeLinesFollowTheirBitsOneWindowApart) {
  magic_show_t* show = CreateMagicOnView(magic::kNotice, 0, 7, 7);
  ASSERT_NE(show, nullptr);
  show->param1 = 0x5;  // lines of icons 3515 and 3517
  show->locked = 6;    // a line every six ticks
  show->value = 4;     // each shown for four
  show->ref->values[0] = 11;
  show->ref->values[2] = 33;
  const auto icons = [&] {
    std::vector<DWORD> shown;
    for (tex_show_t* tex = view_->TopList(); tex != nullptr; tex = tex->next)
      if ((tex->image >> 16) == 81 && (tex->image & 0xFFFF) >= 81 && (tex->image & 0xFFFF) <= 84) shown.push_back(tex->y);
    return shown;
  };
  Tick();  // tick 1: the first line only
  const std::vector<DWORD> first = icons();
  ASSERT_EQ(first.size(), 1u);
  for (int t = 2; t <= 6; ++t) Tick();  // tick 6: the second line only, one line lower, risen 10 pixels
  const std::vector<DWORD> second = icons();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(static_cast<int>(second[0]) - static_cast<int>(first[0]), 32 - 10);
  for (int t = 7; t <= 11; ++t) Tick();  // both windows over
  EXPECT_TRUE(icons().empty());
}

TEST_F(MagicShowTest, MissWordsAndPoppingNumbersFailOnOtherSubKinds) {
  ASSERT_NE(CreateMagicOnView(magic::kMissLarge, 0, 7, 7), nullptr);
  Tick();
  // Four glyphs and the board.
  EXPECT_EQ(Count(view_->TopList()), 5);
  GetMagicShowControl().ClearShows();

  magic_show_t* number = CreateMagicOnView(magic::kNumberPop, 0, 7, 7);
  ASSERT_NE(number, nullptr);
  number->locked = 2;
  Tick();
  EXPECT_TRUE(ShowsOf(magic::kNumberPop).empty());
}

// At the end of its bounce a miss word stands 40 pixels above its base; its board, still by then,
// stands 26 above it, so the word's glyphs lie 14 pixels above the board.
TEST_F(MagicShowTest, TheMissWordsBoardStandsAboveTheWordsBase) {
  for (int kind : {magic::kMissLarge, magic::kMissSmall}) {
    SCOPED_TRACE(kind);
    magic_show_t* show = CreateMagicOnView(kind, 0, 7, 7);
    ASSERT_NE(show, nullptr);
    show->duration = 100;  // the word grows to tick 10 and bounces to 60; the board bounces to 40
    for (int t = 0; t < 60; ++t) Tick();
    const tex_show_t* glyph = nullptr;
    const tex_show_t* board = nullptr;
    for (const tex_show_t* tex = view_->TopList(); tex != nullptr; tex = tex->next) {
      if (tex->image - tex->first == 1) glyph = tex;
      if (tex->image - tex->first == 4) board = tex;
    }
    ASSERT_NE(glyph, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(static_cast<int>(board->y) - static_cast<int>(glyph->y), 40 - 26);
    GetMagicShowControl().ClearShows();
  }
}

TEST_F(MagicShowTest, StatusShowsTurnOnOnceAndReviveAndAurasFollowTheAuraByte) {
  CMagicShowControl& control = GetMagicShowControl();
  control.SetStatusShow(7, magic::kStatusAura, true);
  control.SetStatusShow(7, magic::kStatusAura, true);
  ASSERT_EQ(ShowsOf(magic::kStatusAura).size(), 1u);
  magic_show_t* show = ShowsOf(magic::kStatusAura)[0];
  control.SetStatusShow(7, magic::kStatusAura, false);
  EXPECT_NE(show->ref->flags & kMagicFinishLoop, 0u);
  control.SetStatusShow(7, magic::kStatusAura, true);
  EXPECT_EQ(ShowsOf(magic::kStatusAura).size(), 1u);
  EXPECT_EQ(show->ref->flags & kMagicFinishLoop, 0u);

  // The status mask's bit 3 (mask bit 2) keeps it; a mask without it finishes its loop.
  control.SyncStatusShows(7, 0);
  EXPECT_NE(show->ref->flags & kMagicFinishLoop, 0u);
  for (int frame = 0; frame < 20; ++frame) Tick();
  EXPECT_TRUE(ShowsOf(magic::kStatusAura).empty());

  g_pSelfData->m_character.m_record.auraByte = magic::kAuraValue;
  control.RefreshAura(7);
  control.RefreshAura(7);
  EXPECT_EQ(ShowsOf(magic::kAuraByte).size(), 1u);
  // The aura is filed into the own character's front layer.
  Tick();
  EXPECT_NE(g_pSelfData->m_character.GetTexFront(), nullptr);
}

TEST_F(MagicShowTest, LastUsesRollBackAndStampsStayInRange) {
  CMagicShowControl& control = GetMagicShowControl();
  now = 1000;
  control.OnMagicUse(5);
  control.SetLastUseFlags(5, 2);
  now = 2000;
  control.OnMagicUse(6);
  EXPECT_EQ(control.GetPreviousUse().kind, 5u);
  // The server refuses kind 9, which is not the current use: the previous use comes back all the same.
  control.RestoreLastMagicUse(9);
  DWORD kind = 0, tick = 0;
  ASSERT_TRUE(control.GetLastUse(kind, tick));
  EXPECT_EQ(kind, 5u);
  EXPECT_EQ(tick, 1000u);
  EXPECT_TRUE(control.GetConfirmedUse(5, tick));

  // The stamps live as long as the control: a stamp answers the tick of the use before it.
  now = 3000;
  control.StampUse(3);
  now = 3500;
  EXPECT_EQ(control.StampUse(3), 3000);
  EXPECT_EQ(control.GetStamp(3), 3500);
  EXPECT_EQ(control.StampUse(22), -1);
  EXPECT_EQ(control.GetStamp(-1), -1);
}

TEST_F(MagicShowTest, CastingKindOneHundredTwiceWithinHalfASecondSendsOneRequest) {
  const RecordedConnection connection;
  MagicEntry entry{};
  entry.record.id = 100;
  entry.record.kind = 1;
  GetMagicDataMgr().Add(entry);
  const WORD request[2] = {100, 0};
  EXPECT_TRUE(view_->FireMagic(request));
  now += 400;
  EXPECT_TRUE(view_->FireMagic(request));
  EXPECT_EQ(connection.sent.size(), 1u);
  now += 101;
  EXPECT_TRUE(view_->FireMagic(request));
  EXPECT_EQ(connection.sent.size(), 2u);
  const WORD unknown[2] = {99, 0};
  EXPECT_FALSE(view_->FireMagic(unknown));
}

TEST_F(MagicShowTest, TheRebirthEffectSendsItsRequestWhenItsLastShowEnds) {
  LoadText("effect 1 1 2 2 0 0 1 2 1 0\nmagic 522 0 a 0 0 0\nstage 1 1 0x8\nmagic 389 0 b 0 0 0\nstage 1 1 0x8\n");
  const RecordedConnection connection;
  CGameControl::s_bRebirthPending = true;
  ASSERT_NE(CreateMagicOnView(522, 0, 7, 0), nullptr);
  for (int frame = 0; frame < 3; ++frame) Tick();
  ASSERT_EQ(connection.sent.size(), 1u);
  EXPECT_EQ(connection.sent[0].id, 840);
  EXPECT_EQ(connection.sent[0].at6, 5);
  EXPECT_FALSE(CGameControl::s_bRebirthPending);
}

TEST_F(MagicShowTest, FrameAnimationModesPauseAndStall) {
  LoadText("effect 1 1 2 4 0 0 1 2 1 0\neffect 2 11 3 6 0 0 1 3 1 0\neffect 3 11 0 0 0 0 1 0 1 0\n");
  struct Case {
    DWORD mode;
    int ticks;
    bool drawing;
    int index;
  };
  // Effect 1 lasts 4 ticks and effect 2 six: a cycle of ten.
  const Case cases[] = {{1, 10, true, 0}, {1, 14, true, 1}, {2, 20, true, 1}, {0, 10, false, 2}};
  for (const Case& c : cases) {
    CFrameAnim anim;
    EXPECT_FALSE(anim.Draw(0, 0));  // empty: nothing, index stays
    EXPECT_EQ(anim.GetIndex(), 0);
    anim.AddFrame(1);
    anim.AddFrame(2);
    anim.SetMode(c.mode | 0x100);
    bool drawing = true;
    for (int t = 0; t <= c.ticks; ++t) drawing = anim.Draw(10, 10);
    EXPECT_EQ(drawing, c.drawing) << c.mode;
    EXPECT_EQ(anim.GetIndex(), c.index) << c.mode;
  }
  CFrameAnim paused;
  paused.AddFrame(2);
  paused.Draw(0, 0);
  paused.TogglePause();
  for (int t = 0; t < 5; ++t) paused.Draw(0, 0);
  EXPECT_EQ(paused.GetElapsed(), 1);
  EXPECT_EQ(paused.Resume(), 0);
  paused.Draw(0, 0);
  EXPECT_EQ(paused.GetElapsed(), 2);

  // An id without a record stalls; an effect without frames or length draws nothing and never divides.
  CFrameAnim stalled;
  stalled.AddFrame(77);
  for (int t = 0; t < 3; ++t) EXPECT_FALSE(stalled.Draw(0, 0));
  EXPECT_EQ(stalled.GetIndex(), 0);
  CFrameAnim empty;
  empty.AddFrame(3);
  empty.Draw(0, 0);
  EXPECT_EQ(empty.GetIndex(), 1);

  // At the doubled frame rate the first effect takes eight ticks.
  g_pGameData->GetConfig().m_nFrameControl = 2;
  CFrameAnim slow;
  slow.AddFrame(1);
  slow.AddFrame(2);
  for (int t = 0; t <= 8; ++t) slow.Draw(0, 0);
  EXPECT_EQ(slow.GetIndex(), 1);
}

TEST_F(MagicShowTest, EmptyEffectsRunOutWithoutDividing) {
  LoadText("effect 1 1 0 0 0 0 1 0 1 0\nmagic 40 0 a 0 0 0\nstage 1 1 0x8\nmagic 41 0 b 0 0 0\nstage 1 1 0x90020\n");
  ASSERT_NE(CreateMagicOnView(40, 0, 7, 0), nullptr);
  ASSERT_NE(CreateMagicOnView(41, 0, 7, 0), nullptr);
  ShowsOf(41)[0]->locked = 1;
  DrawView(view_);
  DrawView(view_);
  EXPECT_TRUE(ShowsOf(40).empty());
}

}  // namespace
