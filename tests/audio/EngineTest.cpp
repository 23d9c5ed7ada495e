// The audio engine heard through its output: the kit's sounds at the set volume, silence for
// volume 0, the off switch and a pause, positioned sounds by distance and side, the map music
// on entering a map, and names and files that must open nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "EngineRig.h"
#include "gamedata/DataBlocks.h"
#include "support/TestMaps.h"
#include "world/Character.h"
#include "world/MapCellGrid.h"

namespace audiotest {
namespace {

constexpr int kButtonSound = 5;

bool Silent(const Frames& frames) { return FirstSound(frames) == frames.size(); }

// The frames behind the latency: what was surely mixed after the call.
Frames Settled(const Frames& frames) { return Frames(frames.begin() + kLatency, frames.end()); }

// The largest difference between the output and the kit's samples scaled to a mixer volume
// (0-128), at the alignment where they match best.
int Deviation(const Frames& output, const std::vector<std::int16_t>& kit, int volume) {
  const std::size_t onset = FirstSound(output);
  int best = 1 << 20;
  for (std::size_t start = onset > 8 ? onset - 8 : 0; start <= onset + 8 && start + kit.size() <= output.size(); ++start) {
    int worst = 0;
    for (std::size_t i = 0; i < kit.size(); ++i) {
      const int expected = kit[i] * volume / 128;
      worst = std::max({worst, std::abs(output[start + i].left - expected), std::abs(output[start + i].right - expected)});
    }
    best = std::min(best, worst);
  }
  return best;
}

TEST_F(EngineRig, AnInterfaceSoundIsTheKitsSoundAtTheSetVolume) {
  const std::vector<std::int16_t> click = KitSound(1, kButtonSound);
  ASSERT_FALSE(click.empty());
  // Volume in percent and on the mixer's scale.
  for (const auto& [percent, volume] : {std::pair{100, 128}, std::pair{50, 64}, std::pair{20, 26}}) {
    settings_.m_nSoundVol = percent;
    ApplyAudioVolumes(settings_);
    const std::size_t mark = output_.Mark();
    PlayInterfaceSound(kButtonSound);
    const Frames frames = After(mark, 0.2);
    ASSERT_FALSE(Silent(frames)) << percent;
    // The format change from the file's mono to the output's stereo may round by one.
    EXPECT_LE(Deviation(frames, click, volume), 2) << percent;
  }
}

TEST_F(EngineRig, VolumeZeroAndTheOffSwitchGiveSilence) {
  for (const auto& [on, percent] : {std::pair{1, 0}, std::pair{0, 100}}) {
    settings_.m_bSound = static_cast<BYTE>(on);
    settings_.m_nSoundVol = percent;
    ApplyAudioVolumes(settings_);
    const std::size_t mark = output_.Mark();
    PlayInterfaceSound(kButtonSound);
    PlaySoundNumber(1);
    EXPECT_TRUE(Silent(After(mark, 0.2))) << on << " " << percent;
  }
}

// A scratch map for the grid, so that entering it goes through the client's own map change.
class MapMusic : public EngineRig {
 protected:
  void Enter(const char* name) { ASSERT_TRUE(LoadTestMap(install_, grid_, name, OpenMapFile(8, 8))); }

  // The pitch of the output round a position, from its zero crossings (0 for silence).
  double Pitch(std::size_t from) const {
    const Frames frames = output_.Read(from, kRate / 4);
    int crossings = 0;
    int sign = 0;
    for (const Frame& frame : frames) {
      const int now = frame.left > 0 ? 1 : frame.left < 0 ? -1 : 0;
      if (now != 0 && sign != 0 && now != sign) ++crossings;
      if (now != 0) sign = now;
    }
    return crossings * 2.0;  // a quarter of a second: two crossings a cycle
  }

  // Reads on from the mark until the music is in a pitch range; false when it never is within
  // a minute of output. Answers the position after the first window in range.
  bool ReachesPitch(std::size_t& at, double low, double high) const {
    for (const std::size_t end = at + 60 * kRate; at < end; at += kRate / 4) {
      const double pitch = Pitch(at);
      if (pitch >= low && pitch <= high) {
        at += kRate / 4;
        return true;
      }
    }
    return false;
  }

  CMapCellGrid grid_;
};

// The kit's tracks: "101" between 220 and 554 Hz, "102" two octaves higher, the menu's
// between 110 and 165 Hz.
constexpr double kLowTrack[] = {180, 650};
constexpr double kHighTrack[] = {800, 2400};
constexpr double kMenuTrack[] = {80, 175};

// The log-in screens' music plays from its Ogg file, goes on when it is asked for again, and
// gives way to the map's music on entering a map.
TEST_F(MapMusic, TheMenuMusicPlaysUntilAMapsMusicTakesItsPlace) {
  std::size_t at = output_.Mark();
  PlayMusic(0, "menu.ogg", 1000);
  ASSERT_TRUE(ReachesPitch(at, kMenuTrack[0], kMenuTrack[1]));
  PlayMusic(0, "menu.ogg", 1000);
  EXPECT_TRUE(ReachesPitch(at, kMenuTrack[0], kMenuTrack[1]));
  Enter("102");
  EXPECT_TRUE(ReachesPitch(at, kHighTrack[0], kHighTrack[1]));
}

TEST_F(MapMusic, StartsOnEnteringAMapAndChangesWithIt) {
  std::size_t at = output_.Mark();
  Enter("101");
  ASSERT_TRUE(ReachesPitch(at, kLowTrack[0], kLowTrack[1]));
  // Entering the same map again leaves the track alone.
  Enter("101");
  EXPECT_TRUE(ReachesPitch(at, kLowTrack[0], kLowTrack[1]));
  Enter("102");
  ASSERT_TRUE(ReachesPitch(at, kHighTrack[0], kHighTrack[1]));
  const double later = Pitch(at + kRate);
  EXPECT_GE(later, kHighTrack[0]);
  EXPECT_LE(later, kHighTrack[1]);
}

TEST_F(MapMusic, PauseHoldsEverythingAndResumeBringsItBack) {
  std::size_t at = output_.Mark();
  Enter("101");
  ASSERT_TRUE(ReachesPitch(at, kLowTrack[0], kLowTrack[1]));

  PauseAllSound();
  std::size_t mark = output_.Mark();
  // Nothing starts while paused: neither a sound nor the music of a new map.
  PlayInterfaceSound(kButtonSound);
  Enter("102");
  EXPECT_TRUE(Silent(Settled(After(mark, 1.0))));

  ResumeAllSound();
  at = output_.Mark();
  EXPECT_TRUE(ReachesPitch(at, kHighTrack[0], kHighTrack[1]));
}

TEST_F(MapMusic, SwitchingTheMusicOffFadesItAndKeepsItOffAcrossMaps) {
  std::size_t at = output_.Mark();
  Enter("101");
  ASSERT_TRUE(ReachesPitch(at, kLowTrack[0], kLowTrack[1]));
  settings_.m_bMusicOn = 0;
  ApplyAudioVolumes(settings_);
  Enter("102");
  // The fade takes a second of real time; the output then stays silent.
  at = output_.Mark();
  bool silent = false;
  for (const std::size_t end = at + 60 * kRate; !silent && at < end; at += kRate / 4) silent = Pitch(at) == 0;
  EXPECT_TRUE(silent);
  EXPECT_TRUE(Silent(output_.Read(at, kRate)));
}

// Figure sounds through the world's slot, heard at the own character's tile.
class PositionedSound : public EngineRig {
 protected:
  void SetUp() override {
    EngineRig::SetUp();
    g_pSelfData = self_.get();
    self_->m_character.SetTile(kOwnX, kOwnY);
  }
  void TearDown() override {
    g_pSelfData = nullptr;
    EngineRig::TearDown();
  }

  // The left and right peaks of a step sound at an offset from the own character.
  std::pair<int, int> Heard(int dx, int dy) {
    const std::size_t mark = output_.Mark();
    PlaySoundAtTile(2, kStep, kOwnX + dx, kOwnY + dy, false);
    const Frames frames = After(mark, 0.2);
    return {Peak(frames, false), Peak(frames, true)};
  }

  static constexpr int kOwnX = 30;
  static constexpr int kOwnY = 40;
  static constexpr int kStep = 4;
  std::unique_ptr<CSelfData> self_ = std::make_unique<CSelfData>();
};

TEST_F(PositionedSound, IsLouderNearThanFarAndOnItsSide) {
  const auto [ownLeft, ownRight] = Heard(0, 0);
  const auto [nearLeft, nearRight] = Heard(2, 0);
  const auto [farLeft, farRight] = Heard(10, 0);
  const auto [westLeft, westRight] = Heard(-5, 0);
  const auto [southLeft, southRight] = Heard(0, 5);
  EXPECT_GT(ownLeft, 0);
  EXPECT_EQ(ownLeft, ownRight);
  EXPECT_GT(ownRight, nearRight);
  EXPECT_GT(nearRight, farRight);
  EXPECT_GT(farRight, 0);
  EXPECT_GT(nearRight, nearLeft);
  EXPECT_GT(farRight, farLeft);
  EXPECT_GT(westLeft, westRight);
  EXPECT_EQ(southLeft, southRight);
  EXPECT_EQ(Heard(16, 0), std::make_pair(0, 0));
  EXPECT_EQ(Heard(-12, 12), std::make_pair(0, 0));
}

// A WAV file of a steady level.
std::string WaveFile(std::size_t frames) { return datakit::WaveFile(std::vector<std::int16_t>(frames, 0x1010)); }

TEST_F(EngineRig, NamesThatLeaveTheirFolderAndBadFilesOpenNothing) {
  // A sound where each bad name would lead.
  install_.Write("data/secret.wav", WaveFile(kRate / 10));
  install_.Write("data/music/a\x01.wav", WaveFile(kRate / 10));
  install_.Write("data/sound/1/90.wav", WaveFile(kRate / 10));  // a good file, heard
  install_.Write("data/sound/1/91.wav", "RIFF, but not a sound");
  install_.Write("data/sound/1/92.wav", WaveFile(5 << 20));  // ten megabytes
  struct Case {
    const char* what;
    std::function<void()> call;
    bool heard;
  };
  const Case cases[] = {
      {"a good file", [] { PlayInterfaceSound(90); }, true},
      {"not a sound", [] { PlayInterfaceSound(91); }, false},
      {"too large", [] { PlayInterfaceSound(92); }, false},
      {"a map name going up", [] { CallAudioSlot<SonexPlayMapMusicFn>(kSonexPlayMapMusic, 0, "../secret"); }, false},
      {"a map name with a control byte", [] { CallAudioSlot<SonexPlayMapMusicFn>(kSonexPlayMapMusic, 0, "a\x01"); }, false},
      {"a file going up", [] { PlayFileSound("../secret.wav", 0, 1); }, false},
      {"a file with a separator", [] { PlayFileSound("1/90.wav", 0, 1); }, false},
      {"an override going up",
       [] {
         SetMusicOverride("../secret.wav");
         CallAudioSlot<SonexPlayMapMusicFn>(kSonexPlayMapMusic, 0, "101");
       },
       false},
  };
  for (const Case& c : cases) {
    const std::size_t mark = output_.Mark();
    c.call();
    EXPECT_EQ(!Silent(After(mark, 0.2)), c.heard) << c.what;
    CallAudioSlot<SonexStopMapMusicFn>(kSonexStopMapMusic);
  }
}

TEST(EngineWithoutOutput, TheClientRunsSilently) {
  TempInstall install;
  ScopedConfigDir config(install);
  std::filesystem::create_symlink(testpaths::BinaryDir() / "src" / "libSonex.so", install.Root() / "bin" / "libSonex.so");
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  ASSERT_TRUE(LoadAudio(MainWindow()));
  CConfigData settings;
  ApplyAudioVolumes(settings);
  PlayInterfaceSound(kButtonSound);
  PlayPositionedSound(2, 4, 0, 0, 1, 1);
  EXPECT_FALSE(PlaySoundNumber(1));
  PauseAllSound();
  ResumeAllSound();
  ShutdownAudio("");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace audiotest
