// Feeds the audio engine's positions random arguments through the client's bridge. The input
// is a series of calls, each a position byte, six 32-bit values and a text ending at a zero
// byte (or at the input's end). The engine plays on SDL's dummy output from a scratch
// installation that holds a few small sounds under the names the seeds use.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "SoundKit.h"
#include "core/Audio.h"

namespace {

constexpr std::size_t kValues = 6;

void WriteSound(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << datakit::WaveFile(std::vector<std::int16_t>(2205, 0x2020));
}

// The engine, loaded once from a scratch installation whose bin/ is the working folder.
bool LoadEngine() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vorel-fuzz-sonex-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "bin");
  for (const char* name : {"sound/1/5.wav", "sound/2/4.wav", "sound/0/1.wav", "sound/1.wav", "music/1.wav"})
    WriteSound(root / "data" / name);
  // The engine built beside the client: <build>/src for <build>/fuzz/fuzz_SonexPositions.
  const std::filesystem::path engine =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "libSonex.so";
  std::error_code ignored;
  std::filesystem::create_symlink(engine, root / "bin" / "libSonex.so", ignored);
  std::filesystem::current_path(root / "bin");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return LoadAudio(reinterpret_cast<HWND>(1));
}

void Call(int position, const int (&v)[kValues], const char* text) {
  switch (position) {
    case kSonexSetSetting: CallAudioSlot<SonexSetSettingFn>(position, v[0], v[1]); break;
    case kSonexPlaySound: CallAudioSlot<SonexPlaySoundFn>(position, v[0], v[1], v[2], v[3], v[4], v[5], 0); break;
    case kSonexPlayPositioned:
      CallAudioSlot<SonexPlayPositionedFn>(position, v[0], v[1], v[2], v[3], v[4], v[5], 0, 1, 1, 0);
      break;
    case kSonexStopMapMusic: CallAudioSlot<SonexStopMapMusicFn>(position); break;
    case kSonexStop: CallAudioSlot<SonexStopFn>(position, v[0]); break;
    case kSonexPlayNumber: CallAudioSlotResult<SonexPlayNumberFn>(position, 0, v[0], v[1], v[2], v[3], v[4], v[5]); break;
    case kSonexPauseAll: CallAudioSlot<SonexPauseAllFn>(position); break;
    case kSonexResumeAll: CallAudioSlot<SonexResumeAllFn>(position); break;
    case kSonexMusicSwitch: CallAudioSlot<SonexMusicSwitchFn>(position, v[0]); break;
    case kSonexPlayMapMusic: CallAudioSlot<SonexPlayMapMusicFn>(position, v[0], text); break;
    case kSonexSetMusicOverride: CallAudioSlot<SonexSetMusicOverrideFn>(position, v[0] != 0 ? text : nullptr); break;
    case kSonexPlayFile: CallAudioSlot<SonexPlayFileFn>(position, text, v[0], v[1]); break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool loaded = LoadEngine();
  if (!loaded) return 0;
  std::size_t at = 0;
  while (at + 1 + kValues * 4 <= size) {
    const int position = data[at++];
    int values[kValues];
    std::memcpy(values, data + at, sizeof(values));
    at += sizeof(values);
    const std::size_t end = std::find(data + at, data + size, 0) - data;
    const std::string text(reinterpret_cast<const char*>(data + at), end - at);
    at = end + 1;
    Call(position, values, text.c_str());
  }
  // Each input starts from the engine's defaults and leaves nothing playing.
  CallAudioSlot<SonexResumeAllFn>(kSonexResumeAll);
  CallAudioSlot<SonexSetSettingFn>(kSonexSetSetting, 0, 0);
  for (int index = 0; index < 4; ++index) CallAudioSlot<SonexSetSettingFn>(kSonexSetSetting, index, 100);
  CallAudioSlot<SonexStopMapMusicFn>(kSonexStopMapMusic);
  CallAudioSlot<SonexMusicSwitchFn>(kSonexMusicSwitch, 0);
  CallAudioSlot<SonexSetMusicOverrideFn>(kSonexSetMusicOverride, nullptr);
  CallAudioSlot<SonexStopFn>(kSonexStop, 0);
  return 0;
}
