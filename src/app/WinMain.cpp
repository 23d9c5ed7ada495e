/*
 * Starts the client, owns its global objects and takes them down again. WinMain guards RunClient,
 * which installs the hooks, parses the launch parameters, creates the window and enters the
 * message loop; InitInstance and InitGame build the objects in between. Construction order counts,
 * because later steps reach earlier objects through globals. ShutdownGame frees them, clears the
 * pointers and posts the quit message that ends the loop. Failures that escape RunClient, and
 * fatal signals, end in a crash report built from the same globals.
 */
#include "app/WinMain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/FrameLoop.h"
#include "app/Installation.h"
#include "app/Overlays.h"
#include "app/WndProc.h"
#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/HsvColor.h"
#include "core/Ident.h"
#include "core/PerfCounter.h"
#include "core/ScratchText.h"
#include "core/Settings.h"
#include "core/ShareMem.h"
#include "core/Trace.h"
#include "events/OVKMgr.h"
#include "gamedata/GameData.h"
#include "gamedata/StaticData.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/Files.h"
#include "platform/Library.h"
#include "platform/System.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "login/LoginShared.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "social/KeboVorel.h"
#include "world/Light.h"
#include "world/MapCellGrid.h"
#include "world/Weather.h"

DWORD g_dwStartTick = 0;
DWORD g_dwClientBuild = 0;
DWORD g_dwDxVersion = kUnknownDxVersion;
char g_szWindowTitle[64] = {};
// Eight bytes larger than the title, so the title and its added "R" fit even when the title fills
// its buffer.
char g_szVersionText[72] = {};
int g_nGameWidth = kDefaultWindowWidth;
int g_nGameHeight = kDefaultWindowHeight;
bool g_bWindowedAllowed = false;
// Cosine and sine by whole degree, indexed from 0 to kTrigTableSize - 1; null before
// BuildTrigTables and after DestroyManagers.
float* g_pCosTable = nullptr;
float* g_pSinTable = nullptr;

namespace {

constexpr float kRadiansPerDegree = 0.01745328f;
constexpr int kProfilerCounters = 34;
constexpr int kDepthClass32 = 3;
constexpr int kDepthClass16 = 1;
constexpr int kFrameControlFps = 25;

// The renderer draws the own cursor where the main input queue last saw the pointer.
bool MainInputPointer(POINT* pointer) {
  // Answers false without touching the output while there is no queue, which is the case before
  // CreateManagers and during shutdown.
  if (g_pMainInput == nullptr) return false;
  *pointer = POINT{g_pMainInput->m_nMouseX, g_pMainInput->m_nMouseY};
  return true;
}
constexpr UINT kNetEventMask = 51;  // FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE
constexpr DWORD kModulePathBytes = 256;
constexpr char kMultipleInstanceText[] =
    "由于您开启多个游戏程序，将有可能会影响游戏正常运行速度，建议您关闭其他无关程序以保持游戏正常运行速度！";
constexpr char kDeviceFailedText[] = "初始化游戏失败！请确认你的DX版本(8.1以上)和显卡的驱动程序安装正确！";
constexpr char kDeviceFailed1024Text[] = "初始化游戏失败，游戏程序将使用最佳兼容模式(800*600)！\n请重新启动程序！";

HINSTANCE g_hManagerInstance = nullptr;
HWND g_hManagerWindow = nullptr;

// Each shutdown step is named in the debugger output, so that a run can be checked for its
// order.
void NoteShutdown(const char* step) {
  char line[96];
  std::snprintf(line, sizeof(line), "shutdown: %s\n", step);
  OutputDebugStringA(line);
}

// Takes the pointer by reference so that the global itself becomes null. A second call, or one
// after a start that broke off early, then does nothing.
template <typename T>
void FreeManager(T*& manager, const char* name) {
  if (manager == nullptr) return;
  delete manager;
  manager = nullptr;
  NoteShutdown(name);
}

void FreeTable(float*& table, const char* name) {
  if (table == nullptr) return;
  // The tables come from an array new and need delete[], which is why they do not go through
  // FreeManager.
  delete[] table;
  table = nullptr;
  NoteShutdown(name);
}

// Needs the game-data object, so it may be called after CreateCoreObjects and before
// DestroyCoreObjects.
CConfigData& LiveSettings() { return g_pGameData->GetConfig(); }

void ProbeDirectXVersion() {
  g_dwDxVersion = kUnknownDxVersion;
  try {
    // The path is relative to the working folder, so the probe runs before FindWorkingFolder may
    // change that folder.
    if (HMODULE probe = LoadLibraryA("..\\DxProbe.dll")) {
      if (FARPROC entry = GetProcAddress(probe, "_DxProbe@0")) {
        g_dwDxVersion = reinterpret_cast<DWORD (*)()>(entry)();
      }
      FreeLibrary(probe);
    }
  } catch (...) {
    // The version is only reported; a probe that fails leaves it unknown.
  }
}

// The executable runs one level below the installation root. When the fonts are not found
// from the working folder, the executable's own folder becomes the working folder.
void FindWorkingFolder() {
  char probe[MAX_PATH];
  std::snprintf(probe, sizeof(probe), "%sdata/asc12.fnt", kBasePath);
  if (std::FILE* file = platform::OpenFile(probe, "rb")) {
    std::fclose(file);
    return;
  }
  char path[kModulePathBytes] = {};
  GetModuleFileNameA(nullptr, path, sizeof(path));
  const char* backslash = std::strrchr(path, '\\');
  const char* slash = std::strrchr(path, '/');
  // The later separator ends the folder part, whichever of the two kinds it is. A path without one
  // leaves the working folder as it was.
  const char* cut = std::max(backslash, slash);
  if (cut == nullptr) return;
  path[cut - path] = '\0';
  SetCurrentDirectoryA(path);
}

void CountInstance() {
  const DWORD instances = GetShareMem().Update(&ShareMemBlock::dwInstanceCount,
                                               [](const ShareMemBlock& block) { return block.dwInstanceCount + 1; });
  if (instances > 1) g_MsgBoxMgr.PopSimpleAlert(kMultipleInstanceText, 0, 0, nullptr, false);
}

// The instance leaves the shared counts: its own instance and, when it was minimised, its
// minimised share, so that the remaining instances keep counting right.
void UncountInstance() {
  CShareMem& shared = GetShareMem();
  shared.Update(&ShareMemBlock::dwInstanceCount,
                [](const ShareMemBlock& block) { return block.dwInstanceCount > 0 ? block.dwInstanceCount - 1 : 0; });
  const bool minimised = !g_WindowState.restored;
  shared.Update(&ShareMemBlock::dwMinimisedCount, [minimised](const ShareMemBlock& block) {
    const DWORD left = minimised && block.dwMinimisedCount > 0 ? block.dwMinimisedCount - 1 : block.dwMinimisedCount;
    // The instance count was already lowered above, so this bound uses the new value. With 3
    // instances, 2 of them minimised and this one among them, 2 and 1 remain; the last instance
    // leaves 0 and 0.
    return std::min(left, block.dwInstanceCount);
  });
}

// Asks for a 1 ms timer, or for the device's minimum when that is coarser. The Sleep(1) calls of
// the frame loop would otherwise last as long as the system's default timer step.
void RaiseTimerResolution() {
  TIMECAPS caps{};
  UINT period = 1;
  if (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR && caps.wPeriodMin >= 2) period = caps.wPeriodMin;
  timeBeginPeriod(period);
}

void CreateBlankCursor() {
  // AND bits of 1 with XOR bits of 0 leave the screen pixel unchanged, which makes the one-pixel
  // cursor invisible.
  const BYTE andPlane[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  const BYTE xorPlane[4] = {};
  if (!g_hBlankCursor) g_hBlankCursor = CreateCursor(g_hInstance, 0, 0, 1, 1, andPlane, xorPlane);
}

// Allocates a table when it is missing but refills both on every call, so repeating it leaks
// nothing. Entry 90 holds the cosine and sine of 90 degrees, about 0 and 1.
void BuildTrigTables() {
  if (!g_pCosTable) g_pCosTable = new float[kTrigTableSize];
  if (!g_pSinTable) g_pSinTable = new float[kTrigTableSize];
  for (int i = 0; i < kTrigTableSize; ++i) {
    g_pCosTable[i] = std::cos(static_cast<float>(i) * kRadiansPerDegree);
    g_pSinTable[i] = std::sin(static_cast<float>(i) * kRadiansPerDegree);
  }
}

void ApplyInterfaceColours(CConfigData& live) {
  for (int i = 0; i <= 4; ++i) {
    const int colour = live.GetControlColor(i);
    // A value of -1 means that the slot has no colour; other values are passed on one lower, so 3
    // selects scheme 2.
    if (colour == -1) continue;
    g_pGraphic->SetColorScheme(colour - 1);
    if (i == 4) live.SetControlColor(4, colour);
  }
  g_pGraphic->SetColorScheme(live.GetControlColor(4));
}

// The root window covers the screen and takes the main input queue's events.
void CreateRootWindow() {
  // The global is set before Create runs, so code reached from Create already finds the root
  // window through it.
  g_pMainWnd = new CMainWnd;
  g_pMainWnd->Create();
}

// Translates the mode from ComputeMemoryCost into the one kept in the settings: 1 stays 1, 2 and
// anything above 3 become 2, and 0 and 3 become 0. The "debug" setting thus ends as 0, like an
// unknown one.
int ToTexMemoryMode(int mode) {
  if (mode == 1) return 1;
  if (mode == 2 || mode > 3) return 2;
  return 0;
}

}  // namespace

// Can be called at any stage of the run, because missing objects leave the defaults in place. The
// settings pointer is borrowed from the game-data object, so the facts must be used while that
// object exists.
CrashFacts GatherCrashFacts() {
  TRACE_SCOPE("GatherCrashFacts");
  CrashFacts facts;
  facts.versionText = g_szVersionText;
  facts.dxVersion = g_dwDxVersion;
  facts.startTick = g_dwStartTick;
  if (g_pGameData) {
    facts.settings = &g_pGameData->GetConfig();
    facts.areaName = g_pGameData->GetAreaName();
    facts.serverName = g_pGameData->GetServerName();
    facts.charName = g_pGameData->GetCharName();
  }
  facts.inGame = g_pMainWnd && g_pMainWnd->m_pGameWnd;
  facts.gameWidth = g_nGameWidth;
  facts.owner = g_hMainWnd;
  return facts;
}

namespace {

void ReportCrashOnSignal() { WriteCrashReport(GatherCrashFacts()); }

int RunClient(HINSTANCE instance, LPSTR commandLine, int showCommand) {
  TRACE_SCOPE("RunClient");
  InstallClient();
  ParseCommandLine(commandLine);
  // The login code gets its own copy of the launch parameters, which must be filled before
  // InitInstance, since that already brings up the login stage.
  LoginLaunchParams& login = GetLoginLaunch();
  login.given = g_LaunchParams.bLaunched != 0;
  login.user = g_LaunchParams.user;
  login.password = g_LaunchParams.password;
  login.servername = g_LaunchParams.servername;
  g_hInstance = instance;
  g_dwStartTick = GetTickCount();
  RaiseTimerResolution();
  // Has to come before InitInstance: besides the build number it fills the window title, which is
  // used to create the window and to start the messenger bridge.
  g_dwClientBuild = ParseVersionNumber(kClientBuildText);
  RegisterMainWindowClass(instance);
  if (!InitInstance(instance, showCommand)) return 0;

  // The area settings are read before the area ID is passed on below. The game-data object exists
  // here because InitInstance succeeded.
  g_pGameData->ReadAreaSettings();
  KVIdent_Init();
  KVIdent_Set_Int(1, 2, 0);
  KVIdent_Set_Int(3, g_pGameData->GetAreaID(), 0);
  KVIdent_Set_Int(4, 3, 0);
  return RunMessageLoop();
}

}  // namespace

bool RegisterMainWindowClass(HINSTANCE instance) {
  TRACE_SCOPE("RegisterMainWindowClass");
  // CS_DBLCLKS is needed for the window to get double-click messages at all, and the background
  // follows the Win32 convention of a system colour index plus one.
  const WNDCLASSA mainClass{CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, WndProc, 0, 0, instance, nullptr,
                            LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1)), nullptr,
                            kWindowClassName};
  return RegisterClassA(&mainClass) != 0;
}

void ExitOnDeviceFailure(int width) {
  TRACE_SCOPE("ExitOnDeviceFailure");
  if (width != 1024) FatalError(kDeviceFailedText, 0);
  // At a width of 1024 the smaller screen mode is stored before the message appears, because the
  // text asks the player to start again and the next start reads these settings.
  SetConfigString(ConfigKey::ScreenMode, "800");
  SetConfigString(ConfigKey::Smooth, "2");
  FatalError(kDeviceFailed1024Text, 0);
}

DWORD ParseVersionNumber(const char* text) {
  TRACE_SCOPE("ParseVersionNumber");
  std::snprintf(g_szWindowTitle, sizeof(g_szWindowTitle), "%s-v%s", kGameTitle, kTitleVersion);
  std::snprintf(g_szVersionText, sizeof(g_szVersionText), "%sR", g_szWindowTitle);
  DWORD packed = 0;
  const char* field = text ? text : "";
  for (int k = 0; k < 4; ++k) {
    packed |= static_cast<DWORD>(std::atoi(field)) << (24 - 8 * k);
    const char* dot = std::strchr(field, '.');
    if (dot == nullptr) break;
    field = dot + 1;
  }
  return packed;
}

// Turns physical memory into a texture budget in bytes: a share by size class, times the factor of
// the setting, cut to whole MiB at both steps. With 128 MiB and "small", 128 * 0.6 gives 76 and 76
// * 0.75 gives 57 MiB, if the upper limit allows it. Above 280 MiB the base stays at 165. The
// class bounds are exclusive, so exactly 138 still takes the 0.6 share.
DWORD ComputeMemoryCost(DWORD physicalMiB, const char* setting, int* mode) {
  DWORD base = 0;
  if (physicalMiB > 280) {
    base = 165;
  } else if (physicalMiB > 138) {
    base = static_cast<DWORD>(physicalMiB * 0.55);
  } else if (physicalMiB > 100) {
    base = static_cast<DWORD>(physicalMiB * 0.6);
  } else if (physicalMiB > 90) {
    base = static_cast<DWORD>(physicalMiB * 0.55);
  } else {
    base = static_cast<DWORD>(physicalMiB * 0.5);
  }
  struct Choice {
    const char* name;
    double factor;
    int mode;
  };
  static constexpr Choice kChoices[] = {
      {"normal", 0.88, 2}, {"auto", 0.88, 1}, {"large", 1.0, 2}, {"small", 0.75, 2}, {"debug", 0.88, 3}};
  // Stays in force for a null or unknown setting: the factor of "normal" but mode 0.
  Choice chosen{"", 0.88, 0};
  for (const Choice& choice : kChoices) {
    if (setting != nullptr && std::strcmp(setting, choice.name) == 0) chosen = choice;
  }
  if (mode) *mode = chosen.mode;
  const DWORD mib = std::min(static_cast<DWORD>(base * chosen.factor), kMaxTexMemoryMiB);
  return mib << 20;
}

DWORD GetMemoryCost(int* mode) {
  TRACE_SCOPE("GetMemoryCost");
  MEMORYSTATUS status{};
  status.dwLength = sizeof(status);
  GlobalMemoryStatus(&status);
  // Bytes become MiB, and the result is limited before it is narrowed to 32 bits.
  const auto physicalMiB = static_cast<DWORD>(std::min<SIZE_T>(status.dwTotalPhys >> 20, 0xFFFFFFFFu));
  char setting[32] = {};
  GetConfigString(ConfigKey::MemoryCost, setting, sizeof(setting), ConfigDefault::MemoryCost);
  return ComputeMemoryCost(physicalMiB, setting, mode);
}

bool CreateCoreObjects() {
  TRACE_SCOPE("CreateCoreObjects");
  g_pD3D = nullptr;
  // The probe is set before the game data is built and looks at the global on each call, so it
  // follows the reader's creation here and its release in DestroyCoreObjects.
  CConfigData::SetResourceReaderProbe([] { return g_pStream != nullptr; });
  g_pStream = new CStream;
  g_pGameData = new CGameData;
  // Needs the main window's handle, so InitInstance must have created the window before this
  // function runs.
  LoadAudio(g_hMainWnd);
  g_pPerfCounter = new CPerfCounter(kProfilerCounters);
  return g_pStream != nullptr;
}

// Builds the managers that InitGame goes on to use, then the static data and the shared tables. It
// answers false when a required object or handle is missing or the static data does not load, and
// InitGame treats that as fatal.
bool CreateManagers(HINSTANCE instance, HWND window) {
  TRACE_SCOPE("CreateManagers");
  g_hManagerInstance = instance;
  g_hManagerWindow = window;
  g_pGameNet = new CGameNet(1, window, WM_NET_EVENT, kNetEventMask);
  g_pMapCellGrid = new CMapCellGrid;
  g_pGameControl = new CGameControl;
  g_pTexManage = new CTexManage;
  g_pMainInput = new CInput(window);
  g_pChatInput = new CInput(window);
  g_pLight = new CLight;
  g_pWeather = new CWeather;
  g_pGraphic = new CGraphicD3Dn;
  g_pGraphic->SetPointerSource(MainInputPointer);
  g_pFontCache = new CFontCacheD3D;

  const bool complete = g_hManagerInstance && g_hManagerWindow && g_pGraphic && g_pStream && g_pLight &&
                        g_pFontCache && g_pWeather && g_pMainInput && g_pGameNet && g_pMapCellGrid && g_pTexManage &&
                        g_pGameControl;
  if (!complete || !LoadGameStaticData()) return false;

  BuildTrigTables();
  AllocScratchText();
  BuildColorTable();
  if (g_pGameData != nullptr) ApplyAudioVolumes(g_pGameData->GetConfig());
  return true;
}

bool InitGame(HWND window, int width, int height, bool fullScreen, int lightCellFlag) {
  TRACE_SCOPE("InitGame");
  g_nGameWidth = width;
  g_nGameHeight = height;
  g_Overlays.Reset(GetTickCount());
  CreateBlankCursor();

  // Later steps use every manager and table: a start without them ends here with a message
  // instead of failing somewhere later.
  if (!CreateManagers(g_hInstance, window)) FatalError(nullptr, kFatalInitFailed);

  CConfigData& live = LiveSettings();
  // Kept at 1 or more because it multiplies the frame rate below: a setting of 0 gives 25 frames
  // per second, and 2 gives 50.
  const int frameControl = std::max(live.m_nFrameControl, 1);
  g_pGraphic->SetVSync(live.m_bVSync != 0);
  g_pGraphic->SetAnimDivisor(frameControl);
  const int depthClass = live.m_n32BitColor ? kDepthClass32 : kDepthClass16;
  // Any answer other than 1 counts as failure. The steps after this one need the created device.
  if (g_pGraphic->CreateWindowDX(window, 0, 0, width, height, depthClass, fullScreen, -1) != 1) {
    ExitOnDeviceFailure(width);
  }
  g_pGraphic->InitTexMemoryCache(-1);
  g_pGraphic->SetFrameControl(kFrameControlFps * frameControl);
  g_pGraphic->SetOwnCursor(live.m_nSelfCursor != 0);

  int memoryMode = 0;
  // Called before the assignment below so that memoryMode is filled in; the budget itself goes to
  // the texture manager.
  const DWORD budget = GetMemoryCost(&memoryMode);
  live.m_nTexMemoryMode = ToTexMemoryMode(memoryMode);
  g_pTexManage->SetMaxTexMemory(budget);

  CreateRootWindow();
  g_pLight->Resize(width, height, lightCellFlag != 0 ? 16 : 8);
  g_pWeather->Init(width, height);

  g_pMainInput->EnableChar(true);
  g_pMainInput->EnableMouseMove(true);
  g_pMainInput->EnableDblClick(true);
  g_pMainInput->Acquire();

  // Lighting starts enabled with full white ambient light, and the whole map is rendered once.
  // FirstInitGame afterwards switches it to what the player's settings say.
  g_pLight->Enable(true);
  g_pLight->SetAmbient(0xFFFFFFFF);
  g_pLight->AddDirtyRect(nullptr);
  g_pLight->Render();
  g_pGraphic->ResetFrameClock();
  return true;
}

void FirstInitGame() {
  TRACE_SCOPE("FirstInitGame");
  // Stays 0 when the screen cannot be queried; the comparison at the end then keeps windowed mode
  // off.
  int desktopWidth = 0;
  if (HDC screen = GetDC(nullptr)) {
    desktopWidth = GetDeviceCaps(screen, HORZRES);
    ReleaseDC(nullptr, screen);
  }
  CConfigData& live = LiveSettings();
  const StartupSettings startup = ReadStartupSettings(live, g_pGameData->GetEditConfig(), desktopWidth);
  InitGame(g_hMainWnd, startup.width, startup.height, startup.fullScreen, 1);

  ApplyInterfaceColours(live);
  // Sent after InitGame has built the root window and its renderer, and after the colours are
  // applied.
  if (g_pMainWnd) g_pMainWnd->Msg(kCmdStageLogin, 0, 0);
  g_pLight->Enable(live.m_nLight != 0);
  g_pGraphic->SetHalfRate(live.m_bHalfSpeed != 0);
  // Windowed mode needs a desktop wider than the game: 1024 on 1920 qualifies, 1024 on 1024 does
  // not.
  g_bWindowedAllowed = startup.width < desktopWidth;
}

// Answers 0 when the window cannot be created, which makes RunClient return before it reaches the
// game-data object. Otherwise it answers 1.
BOOL InitInstance(HINSTANCE instance, int showCommand) {
  TRACE_SCOPE("InitInstance");
  ProbeDirectXVersion();
  g_hMainWnd = CreateWindowExA(0, kWindowClassName, g_szWindowTitle, WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                               kDefaultWindowWidth, kDefaultWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!g_hMainWnd) return 0;
  ShowWindow(g_hMainWnd, showCommand);
  UpdateWindow(g_hMainWnd);
  SRand(GetTickCount());
  // Must precede the two calls below, since data files are opened relative to the working folder.
  FindWorkingFolder();

  CreateCoreObjects();
  FirstInitGame();
  // The messenger bridge starts with the version text: the window title followed by "R".
  g_KeboVorel.Init((std::string(g_szWindowTitle) + "R").c_str());
  CountInstance();
  return 1;
}

// Windows are freed before the texture manager, font cache and renderer they draw with, so the
// renderer goes last among the objects. Null pointers are skipped, which lets this also clean up
// after an incomplete start.
void DestroyManagers() {
  TRACE_SCOPE("DestroyManagers");
  FreeManager(g_pLight, "light map");
  FreeManager(g_pWeather, "weather");
  FreeManager(g_pMainInput, "main input queue");
  FreeManager(g_pChatInput, "chat input queue");
  FreeManager(g_pMainWnd, "root window");
  FreeManager(g_pChatMainWnd, "chat content window");
  FreeManager(g_pGameNet, "network layer");
  FreeManager(g_pMapCellGrid, "map grid");
  FreeManager(g_pGameControl, "game-control object");
  FreeManager(g_pTexManage, "texture manager");
  FreeManager(g_pFontCache, "font cache");
  FreeManager(g_pGraphic, "renderer");
  FreeTable(g_pSinTable, "sine table");
  FreeTable(g_pCosTable, "cosine table");
  FreeScratchText();
  FreeColorTable();
  FreeGameStaticData();
  NoteShutdown("static game data");
}

void DestroyCoreObjects() {
  TRACE_SCOPE("DestroyCoreObjects");
  // The reader goes first, so the probe set in CreateCoreObjects already answers false while the
  // game-data object is being destroyed.
  FreeManager(g_pStream, "resource reader");
  FreeManager(g_pGameData, "game-data object");
  ShutdownAudio(g_szWindowTitle);
  NoteShutdown("audio interface");
  FreeManager(g_pPerfCounter, "profiler");
}

void DeleteGame() {
  TRACE_SCOPE("DeleteGame");
  DestroyManagers();
  if (g_hBlankCursor) {
    DestroyCursor(g_hBlankCursor);
    g_hBlankCursor = nullptr;
    NoteShutdown("blank cursor");
  }
}

// Ends the session in order: the messenger stops while the objects still exist, then managers are
// freed before the core objects they may refer to. Window messages that arrive afterwards run no
// frame, because CanRunFrame finds the pointers null.
void ShutdownGame(HWND window) {
  TRACE_SCOPE("ShutdownGame");
  COVKMgr::GetSingleton()->CloseAirHaven();
  ShowWindow(window, SW_MINIMIZE);
  NoteShutdown("main window minimised");
  g_KeboVorel.StopService(g_KeboVorel.GetGroupName().c_str());
  NoteShutdown("messenger stopped");
  try {
    DeleteGame();
    DestroyCoreObjects();
  } catch (...) {
    // The process is ending; what could not be freed is left to it.
  }
  // Reached even when freeing threw, as the handler above swallows the exception. Without this
  // message RunMessageLoop would go on forever.
  PostQuitMessage(0);
  NoteShutdown("quit posted");
  KVIdent_Fin();
  UncountInstance();
  NoteShutdown("instance count");
}

int WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR commandLine, int showCommand) {
  // Installed before anything else because the catch block below sees C++ exceptions but not
  // signals such as SIGSEGV.
  InstallFatalSignalHandlers(ReportCrashOnSignal);
  try {
    return RunClient(instance, commandLine, showCommand);
  } catch (...) {
    // The stack of RunClient is gone by now, but the objects behind the globals are still there
    // unless shutdown freed them, so the facts can still be gathered.
    WriteCrashReport(GatherCrashFacts());
    return 0;
  }
}
