// The audio engine as the client runs it: built beside the client, loaded through the client's
// own bridge from a scratch installation that holds the kit's sounds and music, and playing
// into SDL's disk output, whose samples the tests read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SoundKit.h"
#include "core/Audio.h"
#include "core/ConfigData.h"
#include "support/CompanionFixture.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace audiotest {

struct Frame {
  std::int16_t left;
  std::int16_t right;
};
using Frames = std::vector<Frame>;

// The engine's output rate, in frames per second.
inline constexpr std::size_t kRate = datakit::kSoundRate;
// Beyond a mark, the output that a call made then may still miss: the mixer's buffer that was
// being filled when the call came and the part of the file not yet flushed.
inline constexpr std::size_t kLatency = kRate / 4;

inline HWND MainWindow() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x5EED)); }

// The disk output, read as it grows. Positions count frames from the start of the output.
class DiskOutput {
 public:
  explicit DiskOutput(std::filesystem::path path) : path_(std::move(path)) {}

  // The frames written so far. What is mixed after a call made now lies behind this mark.
  std::size_t Mark() const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path_, error);
    return error ? 0 : static_cast<std::size_t>(bytes) / sizeof(Frame);
  }

  // The frames [from, from + count), once the output has grown that far.
  Frames Read(std::size_t from, std::size_t count) const {
    // The output grows many times faster than real time; the bound only keeps a stalled
    // output from hanging the run.
    for (int wait = 0; Mark() < from + count && wait < 20000; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames frames(count);
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from * sizeof(Frame)));
    in.read(reinterpret_cast<char*>(frames.data()), static_cast<std::streamsize>(count * sizeof(Frame)));
    EXPECT_EQ(static_cast<std::size_t>(in.gcount()), count * sizeof(Frame)) << "the disk output stopped growing";
    return frames;
  }

 private:
  std::filesystem::path path_;
};

inline int Peak(const Frames& frames, bool right) {
  int peak = 0;
  for (const Frame& frame : frames) peak = std::max(peak, std::abs(static_cast<int>(right ? frame.right : frame.left)));
  return peak;
}

inline int Peak(const Frames& frames) { return std::max(Peak(frames, false), Peak(frames, true)); }

inline std::size_t FirstSound(const Frames& frames) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].left != 0 || frames[i].right != 0) return i;
  }
  return frames.size();
}

class EngineRig : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(datakit::WriteSoundKit(install_.Root()));
    std::filesystem::create_symlink(testpaths::BinaryDir() / "src" / "libSonex.so",
                                    install_.Root() / "bin" / "libSonex.so");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_path_.c_str(), 1);
    // Five milliseconds for each buffer of 46 ms: the output runs ahead of real time.
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    ASSERT_TRUE(LoadAudio(MainWindow()));
    settings_.m_bSound = 1;
    settings_.m_nSoundVol = 100;
    settings_.m_bMusicOn = 1;
    settings_.m_nMusicVol = 100;
    ApplyAudioVolumes(settings_);
  }

  void TearDown() override {
    ShutdownAudio("");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
  }

  std::vector<std::int16_t> KitSound(int group, int number) const {
    return datakit::ReadKitWave(install_.Root() / "data" / "sound" / std::to_string(group) / (std::to_string(number) + ".wav"));
  }

  // What the engine mixes after a call made now: `seconds` of output behind the mark.
  Frames After(std::size_t mark, double seconds) const {
    return output_.Read(mark, kLatency + static_cast<std::size_t>(seconds * kRate));
  }

  TempInstall install_;
  ScopedConfigDir config_{install_};
  std::filesystem::path output_path_ = install_.Root() / "output.raw";
  DiskOutput output_{output_path_};
  CConfigData settings_;
};

}  // namespace audiotest
