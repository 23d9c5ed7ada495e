// The guide fairy's flight, turns and bubble, and the sparkle particles.
#include "support/LoginRig.h"

namespace logintest {
namespace {

class FairyFlight : public LoginRig {
 protected:
  // Updates until the fairy shows its bubble (or gives up).
  int FlyUntilTalking(CFairy& fairy) {
    int updates = 0;
    while (!fairy.IsTalking() && updates < 2000) {
      fairy.UpdateSelf();
      ++updates;
    }
    return updates;
  }
};

TEST_F(FairyFlight, FliesTheArcAndRestsHoveringWithItsBubbleOnBothScreens) {
  struct Case {
    int width;
    int height;
    float startX;
    float restX;
    float restY;
  };
  for (const Case c : {Case{1024, 768, 80, 680, 260}, Case{800, 600, 60, 540, 180}}) {
    SCOPED_TRACE(c.width);
    Reopen(c.width, c.height);
    CFairy fairy;
    EXPECT_EQ(fairy.GetX(), c.startX);
    EXPECT_FALSE(fairy.IsTalking());
    const int updates = FlyUntilTalking(fairy);
    EXPECT_LT(updates, 2000);
    EXPECT_EQ(fairy.GetState(), CFairy::kHovering);
    EXPECT_EQ(fairy.GetX(), c.restX);
    EXPECT_EQ(fairy.GetY(), c.restY);
    EXPECT_GE(fairy.GetPicture(), CFairy::kHoverBase);
  }
}

// The hint bubble beside the fairy stays on the screen where the fairy rests: after the log-in
// (x 540, 680) and on the character screen, where it moves 20 pixels on (x 560, 700).
TEST_F(FairyFlight, TheBubbleStaysOnTheScreenWhereverTheFairyRests) {
  ITexture* bubble = Loaded(CFairy::kBubblePicture);
  ASSERT_NE(bubble, nullptr);
  for (const auto& [screen, restX] : {std::pair{800, 540}, {800, 560}, {1024, 680}, {1024, 700}}) {
    EXPECT_LE(restX + CFairy::kBubbleOffsetX + bubble->GetWidth(), screen) << "resting at " << restX;
  }
}

TEST_F(FairyFlight, TheDoubleRateTakesTwiceTheUpdatesForTheSameFlight) {
  const auto flight = [] {
    CFairy fairy;
    int updates = 0;
    while (!fairy.IsPathEmpty() && updates < 4000) {
      fairy.UpdateSelf();
      ++updates;
    }
    return updates;
  };
  const int normal = flight();
  gameData_->GetConfig().m_nFrameControl = 2;
  const int doubled = flight();
  EXPECT_NEAR(doubled, 2 * normal, 2);
}

TEST_F(FairyFlight, BubbleTextsRotateEveryFiveSecondsAndTheWaitingTitleCountsDots) {
  const DWORD t0 = 50000;
  CFairy::TalkText talk = CFairy::ComposeTalk(8, t0);
  EXPECT_EQ(talk.title, "登录中");  // no time since the switch yet
  EXPECT_EQ(talk.colour, 0xFF000000u);  // "#r": opaque black
  EXPECT_EQ(talk.line.rfind("在网络", 0), 0u);
  EXPECT_EQ(CFairy::ComposeTalk(8, t0 + 1499).title, "登录中..");
  EXPECT_EQ(CFairy::ComposeTalk(8, t0 + 5000).title, "登录中..........");
  talk = CFairy::ComposeTalk(8, t0 + 5001);  // the next line: "#g"
  EXPECT_EQ(talk.colour, 0xFF000080u);
  EXPECT_EQ(talk.title, "登录中");
  talk = CFairy::ComposeTalk(8, t0 + 10002);
  EXPECT_EQ(talk.colour, 0xFF0000FFu);
  talk = CFairy::ComposeTalk(0, t0 + 15003);  // back to line 1, without the waiting dots
  EXPECT_EQ(talk.title, "帐号登陆");
  EXPECT_EQ(talk.line, CFairy::HintRow(0)[1]);
  EXPECT_EQ(CFairy::ComposeTalk(10, t0).title, "");
  EXPECT_EQ(CFairy::HintRow(10), nullptr);
}

TEST_F(FairyFlight, BubbleLinesWrapAtTheBubbleEdgeAndAtLineBreaks) {
  const auto glyphs = CFairy::LayoutTalkLine("绿色：正常\n黄色ab", 60);  // 12 + x + width <= 55
  ASSERT_EQ(glyphs.size(), 9u);
  EXPECT_EQ(glyphs[0].x, 0);
  EXPECT_EQ(glyphs[3].x, 0);  // the fourth wide character would end at 12 + 36 + 12 > 55
  EXPECT_EQ(glyphs[3].y, 12);
  EXPECT_EQ(glyphs[5].text, "黄");
  EXPECT_EQ(glyphs[5].y, 24);  // after "\n"
  EXPECT_EQ(glyphs[7].text, "a");
  EXPECT_EQ(glyphs[8].x, 30);  // narrow characters take 6 pixels

  // A stop that would begin a row takes the character before it along.
  const auto stop = CFairy::LayoutTalkLine("繁忙程。", 60);
  ASSERT_EQ(stop.size(), 4u);
  EXPECT_EQ(stop[1].y, 0);
  EXPECT_EQ(stop[2].text, "程");
  EXPECT_EQ(stop[2].x, 0);
  EXPECT_EQ(stop[2].y, 12);
  EXPECT_EQ(stop[3].x, 12);
  EXPECT_EQ(stop[3].y, 12);
}

TEST_F(FairyFlight, StepTenHidesTheBubbleWhileTheFairyStillFlies) {
  CFairy& fairy = GetFairy();
  fairy.InitFairy();
  PreloadScene();
  int updates = 0;
  while (!fairy.IsTalking() && updates++ < 2000) fairy.UpdateSelf();
  fairy.SetStep(10);
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  fairy.DrawSelf();
  // The bubble would cover the point to the upper right of the fairy.
  const int x = static_cast<int>(fairy.GetX()) + 75 + 100;
  const int y = static_cast<int>(fairy.GetY()) - 55 + 60;
  EXPECT_EQ(Pixel(x, y), rendertest::kBackground);
  fairy.SetStep(0);
  fairy.DrawSelf();
  EXPECT_NE(Pixel(x, y), rendertest::kBackground);
}

class Particles : public LoginRig {};

TEST_F(Particles, TheFirstPassBornsEveryThirdAndRegionsFollowTheScreenWidth) {
  SRand(7);
  CParticle::SetParticleCount(60);
  CParticle::InitParticles();
  CParticle::UpdataGlobal();
  const auto& particles = CParticle::Particles();
  for (std::size_t j = 0; j < particles.size(); ++j) EXPECT_EQ(particles[j].life != 0, j % 3 == 0) << j;
  EXPECT_EQ(CParticle::GetRegion(3).xFrom, 576);
  for (const auto& p : particles) {
    if (p.life == 0) continue;
    EXPECT_GE(p.life, 128);
    EXPECT_LT(p.life, 384);
    EXPECT_GE(p.size, 2);
    EXPECT_LE(p.size, 6);
  }
}

TEST_F(Particles, ADeadParticleIsBornAgainAfterAboutTenUpdates) {
  SRand(11);
  CParticle::SetParticleCount(50);
  CParticle::InitParticles();
  CParticle::UpdataGlobal();
  long waited = 0;
  int rebirths = 0;
  auto& particles = CParticle::Particles();
  for (int round = 0; round < 400; ++round) {
    for (auto& p : particles) {
      p.life = 0;  // dies at once, having lived
      p.age = 1;
    }
    int updates = 0;
    std::vector<bool> reborn(particles.size(), false);
    std::size_t remaining = particles.size();
    while (remaining > 0 && updates < 500) {
      CParticle::UpdataGlobal();
      ++updates;
      for (std::size_t j = 0; j < particles.size(); ++j) {
        if (!reborn[j] && particles[j].life != 0) {
          reborn[j] = true;
          --remaining;
          waited += updates;
          ++rebirths;
          particles[j].life = 0;
          particles[j].age = 1;
        }
      }
    }
    if (rebirths > 2000) break;
  }
  const double mean = static_cast<double>(waited) / rebirths;
  EXPECT_NEAR(mean, 10.0, 1.5);
}

TEST_F(Particles, AParticleFadesInItsLastTimeUnitsAndDrawsUpsideDown) {
  CParticle::Particle p;
  p.life = 200;
  p.age = 100;  // 100 units left: fading
  p.colour = 0xFF804002;
  CParticle::DrawSelf(p);
  EXPECT_EQ(p.colour, 0xFD7E3E02u);
  p.age = 10;
  CParticle::DrawSelf(p);
  EXPECT_EQ(p.colour, 0xFD7E3E02u);
}

}  // namespace
}  // namespace logintest
