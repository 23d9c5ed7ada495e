// Start-up and idle frame cost of the client on the sample installation, headless: the time
// from creating the main window to the first presented frame, and the time of one frame of the
// idle root window (the log-in screen) without frame pacing, at 800 x 600 and 1024 x 768, also
// as a ratio to a busy world frame (BusyWorld.h) measured in the same run: at most 1 is the
// aim. The resident memory of a real run is measured by scripts/measure-startup.sh.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "BenchInstall.h"
#include "BusyWorld.h"
#include "Install.h"
#include "app/FrameLoop.h"
#include "app/WinMain.h"
#include "platform/Win32.h"
#include "platform/WindowSurface.h"
#include "render/GraphicD3Dn.h"

namespace {

char g_benchImage;
HINSTANCE BenchInstance() { return reinterpret_cast<HINSTANCE>(&g_benchImage); }

// A scratch sample installation with the given screen mode; the working folder is its bin.
class CScratchInstall : public BenchInstall {
 public:
  explicit CScratchInstall(int screenMode) {
    datakit::AssembleSampleInstallation(Root(), {});
    std::string config = datakit::SampleConfigIni();
    const std::string sampleMode = "ScreenMode=800";
    config.replace(config.find(sampleMode), sampleMode.size(), "ScreenMode=" + std::to_string(screenMode));
    Write("data/config.ini", config);
  }
};

void PumpMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Starts the client as WinMain does, up to its message loop.
bool StartClient() {
  static const bool registered = RegisterMainWindowClass(BenchInstance());
  g_hInstance = BenchInstance();
  ParseVersionNumber(kClientBuildText);
  return registered && InitInstance(BenchInstance(), SW_SHOWNORMAL) != 0;
}

void StopClient() {
  DestroyWindow(g_hMainWnd);
  PumpMessages();  // the quit message the shutdown posted
  g_hMainWnd = nullptr;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("VOREL_HEADLESS", "1", 1);
  const CScratchInstall install(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!StartClient()) {
      state.SkipWithError("the client did not start");
      break;
    }
    while (platform::GetPresentedFrame(g_hMainWnd).count == 0) {
      PumpMessages();
      if (CanRunFrame()) RunFrame();
    }
    state.PauseTiming();
    StopClient();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(800)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(5);

// Seconds of one busy world frame, measured once per run before the client starts; the client
// then gets the adapter it has on its own.
double BusyWorldFrameSeconds() {
  static const double seconds = [] {
    const double measured = busyworld::MeanFrameSeconds(100);
    platform::d3d::ResetAdapterHooks();
    return measured;
  }();
  return seconds;
}

void BM_IdleRootFrame(benchmark::State& state) {
  setenv("VOREL_HEADLESS", "1", 1);
  const double reference = BusyWorldFrameSeconds();
  const CScratchInstall install(static_cast<int>(state.range(0)));
  if (!StartClient()) {
    state.SkipWithError("the client did not start");
    return;
  }
  g_pGraphic->SetFrameControl(0);  // every frame is due: the work of a frame, not its pacing
  double total = 0;
  for (auto _ : state) {
    const double start = worldbench::Now();
    PumpMessages();
    RunFrame();
    total += worldbench::Now() - start;
  }
  state.counters["width"] = g_pGraphic->GetScreenWidth();
  state.counters["ratio_to_busy_world"] = total / static_cast<double>(state.iterations()) / reference;
  StopClient();
}
BENCHMARK(BM_IdleRootFrame)->Arg(800)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
