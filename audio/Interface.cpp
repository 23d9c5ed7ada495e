// The library's one export, "CreateInterf": for "SONEX_INTERFACE1" it answers the interface
// whose table of operations the client calls by position (platform/companions/Sonex.h); any
// other name answers null. One engine serves the process.
#include <cstring>
#include <type_traits>

#include "AudioEngine.h"
#include "platform/companions/Sonex.h"

namespace {

AudioEngine& Engine() {
  static AudioEngine engine;
  return engine;
}

void Initialise(SonexInterface*, const char* basePath, HWND) { Engine().Initialise(basePath); }
void Release(SonexInterface*) { Engine().Release(); }
void SetSetting(SonexInterface*, int index, int value) { Engine().SetSetting(index, value); }
// (group, sound, ...): the values after the sound number are not used.
void PlaySound(SonexInterface*, int group, int sound, int, int, int, int, int) { Engine().PlaySound(group, sound); }
// (kind, sound, listener x, source x, listener y, source y, ...): the last four are not used.
void PlayPositioned(SonexInterface*, int kind, int sound, int listenerX, int sourceX, int listenerY, int sourceY, int,
                    int, int, int) {
  Engine().PlayPositioned(kind, sound, listenerX, sourceX, listenerY, sourceY);
}
void StopMapMusic(SonexInterface*) { Engine().StopMapMusic(); }
// Stops the sound played by number; the value is not used.
void Stop(SonexInterface*, int) { Engine().StopNumbered(); }
int PlayNumber(SonexInterface*, int number, int, int, int, int, int) { return Engine().PlayNumber(number) ? 1 : 0; }
void PauseAll(SonexInterface*) { Engine().PauseAll(); }
void ResumeAll(SonexInterface*) { Engine().ResumeAll(); }
void MusicSwitch(SonexInterface*, int value) { Engine().MusicSwitch(value); }
// The channel value is not used: there is one music.
void PlayMapMusic(SonexInterface*, int, const char* mapName) { Engine().PlayMapMusic(mapName); }
void SetMusicOverride(SonexInterface*, const char* file) { Engine().SetMusicOverride(file); }
void PlayFile(SonexInterface*, const char* file, int fadeInMs, int times) { Engine().PlayFile(file, fadeInMs, times); }
// The channel value is not used: there is one music.
void PlayMusic(SonexInterface*, int, const char* file, int fadeMs) { Engine().PlayMusic(file, fadeMs); }

template <typename Fn>
SonexOperation Op(Fn fn) {
  return reinterpret_cast<SonexOperation>(fn);
}

// Positions 2 and 4-10 are not used by the client and stay empty; so does the per-frame update
// (23): the mixer plays and fades on its own thread and needs no call from the frame loop.
const SonexOperation kOperations[] = {
    Op(Initialise), Op(Release),      nullptr,       Op(SetSetting), nullptr,   nullptr,
    nullptr,        nullptr,          nullptr,       nullptr,        nullptr,   Op(PlaySound),
    Op(PlayPositioned), Op(StopMapMusic), Op(Stop),  Op(PlayNumber), Op(PauseAll), Op(ResumeAll),
    Op(MusicSwitch), Op(PlayMapMusic), Op(SetMusicOverride), Op(PlayFile), Op(PlayMusic), nullptr,
};
static_assert(sizeof(kOperations) / sizeof(kOperations[0]) == kSonexUpdate + 1);

// Typed checks that each operation has the signature its position promises.
static_assert(std::is_same_v<decltype(&Initialise), SonexInitialiseFn>);
static_assert(std::is_same_v<decltype(&SetSetting), SonexSetSettingFn>);
static_assert(std::is_same_v<decltype(&PlaySound), SonexPlaySoundFn>);
static_assert(std::is_same_v<decltype(&PlayPositioned), SonexPlayPositionedFn>);
static_assert(std::is_same_v<decltype(&Stop), SonexStopFn>);
static_assert(std::is_same_v<decltype(&PlayNumber), SonexPlayNumberFn>);
static_assert(std::is_same_v<decltype(&PlayMapMusic), SonexPlayMapMusicFn>);
static_assert(std::is_same_v<decltype(&SetMusicOverride), SonexSetMusicOverrideFn>);
static_assert(std::is_same_v<decltype(&PlayFile), SonexPlayFileFn>);
static_assert(std::is_same_v<decltype(&PlayMusic), SonexPlayMusicFn>);

SonexInterface g_interface = {kOperations, static_cast<int>(sizeof(kOperations) / sizeof(kOperations[0]))};

}  // namespace

extern "C" __attribute__((visibility("default"))) SonexInterface* CreateInterf(const char* interfaceName, int) {
  if (interfaceName == nullptr || std::strcmp(interfaceName, kSonexInterfaceName) != 0) return nullptr;
  return &g_interface;
}
