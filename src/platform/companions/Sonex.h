// The audio engine library "Sonex.dll", loaded at run time. Its export "CreateInterf", called
// with ("SONEX_INTERFACE1", 0), answers the interface object: a table of operations that the
// client calls by position, each taking the interface as its first argument. The table tells
// how many positions it has; a position beyond it, or an empty one, is not called.
#pragma once

#include "platform/Types.h"

struct SonexInterface;

using SonexOperation = void (*)();

struct SonexInterface {
  const SonexOperation* operations;
  int operationCount;
};

inline constexpr char kSonexLibrary[] = "Sonex.dll";
inline constexpr char kSonexFactoryName[] = "CreateInterf";
inline constexpr char kSonexInterfaceName[] = "SONEX_INTERFACE1";

using SonexFactory = SonexInterface* (*)(const char* interfaceName, int reserved);

// Positions the client calls and their signatures.
enum SonexSlot : int {
  kSonexInitialise = 0,
  kSonexRelease = 1,
  kSonexSetSetting = 3,
  kSonexPlaySound = 11,
  kSonexPlayPositioned = 12,
  kSonexStopMapMusic = 13,
  kSonexStop = 14,
  kSonexPlayNumber = 15,
  kSonexPauseAll = 16,
  kSonexResumeAll = 17,
  kSonexMusicSwitch = 18,
  kSonexPlayMapMusic = 19,
  kSonexSetMusicOverride = 20,
  kSonexPlayFile = 21,
  kSonexPlayMusic = 22,
  kSonexUpdate = 23,
};
using SonexInitialiseFn = void (*)(SonexInterface* self, const char* basePath, HWND mainWindow);
using SonexReleaseFn = void (*)(SonexInterface* self);
// Setting index: 0 sound on (0 or 1), 1 sound volume, 2 music on, 3 music volume.
using SonexSetSettingFn = void (*)(SonexInterface* self, int index, int value);
using SonexPlaySoundFn = void (*)(SonexInterface* self, int a, int sound, int c, int d, int e, int f, int g);
// A sound at a source tile heard from the listener's tile: (kind, sound, listener x, source x,
// listener y, source y, 0, 0, 1, 0).
using SonexPlayPositionedFn = void (*)(SonexInterface* self, int kind, int sound, int listenerX, int sourceX,
                                       int listenerY, int sourceY, int a, int b, int c, int d);
using SonexStopMapMusicFn = void (*)(SonexInterface* self);
using SonexStopFn = void (*)(SonexInterface* self, int value);
// Plays a sound by its number: (number, 0, 0, 0, 0, 0); answers 0 when it failed.
using SonexPlayNumberFn = int (*)(SonexInterface* self, int number, int a, int b, int c, int d, int e);
// The music that replaces the map's music (a file name), or none (null) to clear it.
using SonexSetMusicOverrideFn = void (*)(SonexInterface* self, const char* file);
// Plays a sound file of the data folder once, with two play values.
using SonexPlayFileFn = void (*)(SonexInterface* self, const char* file, int a, int b);
using SonexPauseAllFn = void (*)(SonexInterface* self);
using SonexResumeAllFn = void (*)(SonexInterface* self);
using SonexMusicSwitchFn = void (*)(SonexInterface* self, int value);
// Plays the music of a map name on a channel (the client passes 0).
using SonexPlayMapMusicFn = void (*)(SonexInterface* self, int channel, const char* mapName);
// Plays a music file of the data folder on a music channel (the client passes 0), fading it in
// over the given milliseconds; it replaces whatever music plays.
using SonexPlayMusicFn = void (*)(SonexInterface* self, int channel, const char* file, int fadeMs);
// Called once a frame.
using SonexUpdateFn = void (*)(SonexInterface* self);
