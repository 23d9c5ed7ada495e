// The process entry and the start-up and shutdown of the client: WinMain parses the command
// line, raises the timer resolution, registers the main window class, creates the main window
// and the core objects, reads the settings, creates the managers, the Direct3D device and the
// root window, counts the instance in the shared block and runs the message loop until the
// main window is destroyed. Shutdown frees everything in the reverse order of its creation.
#pragma once

#include "core/Process.h"
#include "platform/Types.h"

inline constexpr char kWindowClassName[] = "VORELCLIENT";
inline constexpr char kTitleVersion[] = "3.0.0.10";
inline constexpr char kClientBuildText[] = "2.2.2.3";
inline constexpr DWORD kUnknownDxVersion = 0x888888;
inline constexpr int kDefaultWindowWidth = 800;
inline constexpr int kDefaultWindowHeight = 600;
inline constexpr int kTrigTableSize = 360;
inline constexpr DWORD kMaxTexMemoryMiB = 128;

// Process-wide application state (the instance and main window are in core/Process.h).
extern DWORD g_dwStartTick;
extern DWORD g_dwClientBuild;  // "2.2.2.3" packed one field per byte
extern DWORD g_dwDxVersion;
extern char g_szWindowTitle[64];
extern char g_szVersionText[72];  // the title followed by "R"
extern int g_nGameWidth;
extern int g_nGameHeight;
extern bool g_bWindowedAllowed;  // the game is narrower than the desktop
extern float* g_pCosTable;
extern float* g_pSinTable;

struct CrashFacts;

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
// What a crash report states about this run: version, DirectX version, run time, live
// settings, area and chosen server, the selected character and whether the player is in the
// world.
CrashFacts GatherCrashFacts();
// The main window class: double clicks, redrawn when resized, WndProc as its procedure.
bool RegisterMainWindowClass(HINSTANCE instance);
// 1 on success, 0 when the main window cannot be created.
BOOL InitInstance(HINSTANCE instance, int showCommand);
void FirstInitGame();
// Creates the managers, the Direct3D device and the root window. A device that cannot be
// created, and managers or static data that are missing, end the process with a message.
bool InitGame(HWND window, int width, int height, bool fullScreen, int lightCellFlag);
// The Direct3D device could not be created: tells the player and ends the process with exit
// code 1; at 1024 x 768 the settings are first set back to 800 x 600 for the next start.
[[noreturn]] void ExitOnDeviceFailure(int width);
// Whether the resource reader exists.
bool CreateCoreObjects();
// False when a manager is missing or the static game data did not load.
bool CreateManagers(HINSTANCE instance, HWND window);
void DestroyManagers();
void DestroyCoreObjects();
void DeleteGame();
// The shutdown when the main window is destroyed: everything created at start-up is freed in
// order, the quit message is posted and the instance leaves the shared count.
void ShutdownGame(HWND window);

// The texture memory budget in bytes (at most 128 MiB) for the physical memory and the
// "MemoryCost" setting; `mode` receives 0 to 3.
DWORD GetMemoryCost(int* mode);
DWORD ComputeMemoryCost(DWORD physicalMiB, const char* setting, int* mode);
// Packs a dotted version text one field per byte, most significant first; also formats the
// window title and the version text.
DWORD ParseVersionNumber(const char* text);
