// The bridge to the audio engine library: one process-wide interface, null while the library
// or its factory is missing, in which case every call is skipped and the client runs silent.
// Also the install information written to the registry when the audio engine shuts down.
#pragma once

#include "platform/Types.h"
#include "platform/companions/Sonex.h"

class CConfigData;

// The audio interface, or null.
SonexInterface* GetAudioInterface();

// Calls the operation at a slot with the interface as its first argument; skipped while there
// is no interface or the slot is outside its table or empty.
template <typename Fn, typename... Args>
void CallAudioSlot(int slot, Args... args) {
  SonexInterface* audio = GetAudioInterface();
  if (audio == nullptr || audio->operations == nullptr || slot < 0 || slot >= audio->operationCount) return;
  if (SonexOperation operation = audio->operations[slot]) reinterpret_cast<Fn>(operation)(audio, args...);
}

// The same for an operation that answers a value; the fallback while it cannot be called.
template <typename Fn, typename R, typename... Args>
R CallAudioSlotResult(int slot, R fallback, Args... args) {
  SonexInterface* audio = GetAudioInterface();
  if (audio == nullptr || audio->operations == nullptr || slot < 0 || slot >= audio->operationCount) return fallback;
  if (SonexOperation operation = audio->operations[slot]) return reinterpret_cast<Fn>(operation)(audio, args...);
  return fallback;
}

// Loads the library and creates and initialises the interface, only when none exists yet and
// the main window does. True when an interface exists afterwards.
bool LoadAudio(HWND mainWindow);
// Passes sound on, sound volume, music on and music volume of the settings, in that order.
void ApplyAudioVolumes(const CConfigData& settings);
// Plays sound n of a group once (group 7: the item sounds).
void PlayGroupSound(int group, int sound);
// Interface sounds of the toolkit: 4 close buttons, 5 page change, 8 scroll bar, 9 switches.
void PlayInterfaceSound(int sound);
// A sound of a kind at a source tile, heard at the listener's tile.
void PlayPositionedSound(int kind, int sound, int listenerX, int listenerY, int sourceX, int sourceY);
// The same for a figure's sound, which also says whether the figure is the own character.
void PlayFigureSound(int kind, int sound, int listenerX, int listenerY, int sourceX, int sourceY, bool own);
void StopMapMusic();
// Plays a sound by number; when the library cannot play it, it is told to stop (0). False then.
bool PlaySoundNumber(int number);
// The music file that replaces the map's music; null clears it.
void SetMusicOverride(const char* file);
// Plays a sound file once with the engine's two play values.
void PlayFileSound(const char* file, int a, int b);
// Plays a music file on a music channel in place of whatever music plays, faded in over fadeMs.
void PlayMusic(int channel, const char* file, int fadeMs);
// The engine's duty once a frame.
void UpdateAudio();
void PauseAllSound();
void ResumeAllSound();
// Releases the interface, drops it and writes the install information with the window title.
void ShutdownAudio(const char* windowTitle);

// Writes the install information under HKEY_LOCAL_MACHINE "SoftWare\tevo\Vorel": version
// values taken from the window title, the executable's path and the installation root found
// in it, the home page, and the time of this exit. True when "LastRunTime" was written.
bool WriteInstallInfo(const char* windowTitle, const char* executablePath);
