// The audio engine's mixing in its busiest case: a map's music and 16 sounds at once. The
// engine plays into SDL's disk output thrown away, without the wait that would keep it to
// real time, so that the mixer thread mixes buffer after buffer; the time between two mixed
// buffers, scaled to 10 ms of audio, is set against memcpy of the same 10 ms of output bytes.
// Well under a millisecond per 10 ms leaves the mixer thread idle most of the time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "BenchInstall.h"
#include "SoundKit.h"
#include "core/Audio.h"
#include "core/ConfigData.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusySounds = 16;
constexpr double kBufferSeconds = 1024.0 / datakit::kSoundRate;
constexpr std::size_t kBytesPer10Ms = datakit::kSoundRate / 100 * 4;

std::atomic<long> g_buffers{0};
std::atomic<Clock::rep> g_lastBuffer{0};
std::atomic<Clock::rep> g_interval{0};

void CountBuffer(void*, Uint8*, int) {
  const Clock::rep now = Clock::now().time_since_epoch().count();
  g_interval = now - g_lastBuffer.exchange(now);
  ++g_buffers;
}

// The engine built beside the client: <build>/src for <build>/bench/bench_SoundMix.
std::filesystem::path EnginePath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "libSonex.so";
}

void BM_MixMusicAndSixteenSounds(benchmark::State& state) {
  BenchInstall install;
  datakit::WriteSoundKit(install.Root());
  std::filesystem::copy_file(install.Root() / "data" / "music" / "102.wav", install.Root() / "data" / "sound" / "busy.wav");
  std::filesystem::create_symlink(EnginePath(), install.Root() / "bin" / "libSonex.so");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  if (!LoadAudio(reinterpret_cast<HWND>(1))) {
    state.SkipWithError("the audio engine did not load");
    return;
  }
  CConfigData settings;
  settings.m_bSound = settings.m_bMusicOn = 1;
  settings.m_nSoundVol = settings.m_nMusicVol = 80;
  ApplyAudioVolumes(settings);
  CallAudioSlot<SonexPlayMapMusicFn>(kSonexPlayMapMusic, 0, "101");
  for (int i = 0; i < kBusySounds; ++i) PlayFileSound("busy.wav", 0, 100);
  Mix_SetPostMix(CountBuffer, nullptr);

  for (auto _ : state) {
    const long seen = g_buffers;
    while (g_buffers < seen + 2) std::this_thread::yield();
    const double seconds = std::chrono::duration<double>(Clock::duration(g_interval.load())).count();
    state.SetIterationTime(seconds * 0.010 / kBufferSeconds);
  }
  Mix_SetPostMix(nullptr, nullptr);
  ShutdownAudio("");
  state.counters["channels"] = kBusySounds + 1;
}
BENCHMARK(BM_MixMusicAndSixteenSounds)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_MixMemcpy(benchmark::State& state) {
  const std::vector<char> from(kBytesPer10Ms, 1);
  std::vector<char> to(kBytesPer10Ms);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MixMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
