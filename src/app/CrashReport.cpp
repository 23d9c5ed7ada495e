/*
 * Turns a crash into a text report in the exception log and, if the player agrees, sends it. On a
 * fatal signal OnFatalSignal writes a trace line, runs the installed handler once and then lets
 * the signal end the process. WriteCrashReport appends the player's reason, the caller's facts and
 * the hardware description to the log, then reads the log back from its start as the text to send.
 * The reason decides the rest: without one the report stays local, and a failed sending asks the
 * player to mail the file.
 */
#include "app/CrashReport.h"

#include <atomic>
#include <cstdarg>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/ConfigData.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "net/FeedbackReport.h"
#include "platform/Dialog.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "platform/Time.h"
#include "platform/Win32.h"

namespace {

constexpr char kCrashCaption[] = "<<晴岚国度>>异常报告";
constexpr char kSendAsk[] =
    "很遗憾，程序出现严重错误，必须关闭。\n"
    "假如是第一次碰到该类问题的您可以填写您认为产生该该错误"
    "错误的原因,然后点击发送。假如已经发送过该错误的话您也"
    "可以直接点击取消。非常感谢您对我们工作的支持！";
constexpr int kSendButton = 1;
constexpr int kCancelButton = 1005;
constexpr int kReasonEdit = 1007;
constexpr int kCrashDialogX = 200, kCrashDialogY = 150;
constexpr char kNoDescription[] = "无";
constexpr std::size_t kMaxReasonBytes = 800;
// The log is read back from its start, so when it is longer than this the end of the report, where
// the hardware description stands, is what gets lost.
constexpr std::size_t kMaxReportBytes = 8000;
constexpr int kMaxCursorSteps = 1000;

AdapterInfoProvider g_adapterInfoProvider = nullptr;
FatalSignalHandler g_fatalSignalHandler = nullptr;
// Set by the first fatal signal and never cleared, so a crash during the reporting does not start
// a second report.
std::atomic<bool> g_fatalSignalSeen{false};

// Cuts a GBK text to at most n bytes without splitting a character.
void CutGbk(std::string& text, std::size_t n) {
  std::size_t i = 0;
  while (i < text.size()) {
    // A lead byte at the very end of the text has no partner and counts as one byte. With n = 4,
    // one ASCII letter and two double-byte characters stop at i = 3, because the next step would
    // reach 5.
    const std::size_t step = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  text.resize(i);
}

void Print(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Print(std::FILE* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
}

std::string RegistryText(HKEY key, const char* name) {
  // The buffer is zeroed and one byte larger than the size passed on, so a value stored without
  // its terminator still ends in a zero. A value over 256 bytes makes the query fail and gives an
  // empty text.
  char value[257] = {};
  DWORD size = sizeof(value) - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS || type != REG_SZ) return {};
  return value;
}

// "%dk/%dM" when less than 1 MiB is available, else "%dM/%dM".
std::string MemoryPair(const char* label, SIZE_T available, SIZE_T total, const char* end) {
  const unsigned long long totalMiB = total >> 20;
  // 524288 available bytes print as "512k", and exactly 1 MiB already prints as "1M". The total is
  // in MiB either way.
  if (available < (1u << 20)) return Fmt("%s%lluk/%lluM%s", label, static_cast<unsigned long long>(available >> 10), totalMiB, end);
  return Fmt("%s%lluM/%lluM%s", label, static_cast<unsigned long long>(available >> 20), totalMiB, end);
}

const char* SignalName(int signalNumber) {
  switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    // Of the five signals that InstallFatalSignalHandlers registers, only SIGABRT is left here.
    default: return "SIGABRT";
  }
}

void OnFatalSignal(int signalNumber) {
  if (!g_fatalSignalSeen.exchange(true)) {
    // A signal unwinds no traced method, so it writes the trace line itself: the first line of
    // a run starts the file afresh and the report cannot carry an earlier run's trace.
    ExceptionTrace(SignalName(signalNumber), signalNumber);
    if (g_fatalSignalHandler != nullptr) g_fatalSignalHandler();
  }
  // With the default action back in place, raising the signal again ends the process with its
  // original signal instead of re-entering this handler.
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

}  // namespace

platform::DialogTemplate CrashReportDialog() {
  using enum platform::DialogControlKind;
  return {kCrashCaption,
          252,
          204,
          {{kSendButton, kDefaultButton, 156, 161, 50, 14, "发    送"},
           {-1, kLabel, 34, 14, 168, 9, "很遗憾，程序出现严重错误，必须关闭。"},
           {kCancelButton, kButton, 44, 161, 50, 14, "取    消"},
           {kReasonEdit, kEdit, 20, 83, 210, 70, ""},
           {-1, kLabel, 18, 69, 112, 9, "请您描述一下产生时的情况："},
           {-1, kLabel, 18, 180, 108, 12, "已经发送过该情况过点击这里"},
           {-1, kLabel, 136, 180, 96, 8, "第一次出现该情况点击这里"},
           {-1, kLabel, 35, 27, 195, 8, "假如是第一次碰到该类问题的您可以填写您认为产生该该错误"},
           {-1, kLabel, 18, 41, 219, 8, "错误的原因,然后点击发送。假如已经发送过该错误的话您也"},
           {-1, kLabel, 18, 55, 209, 8, "可以直接点击取消。非常感谢您对我们工作的支持！"}}};
}

// Any button other than send counts as a refusal. An empty edit field becomes the fixed text,
// since WriteCrashReport treats an empty reason like none and would not send.
std::optional<std::string> CrashReasonFromDialog(const platform::DialogResult& answer) {
  if (answer.id != kSendButton) return std::nullopt;
  return answer.edit.empty() ? std::string(kNoDescription) : answer.edit;
}

std::optional<std::string> AskCrashReason(HWND owner) {
  TRACE_SCOPE("AskCrashReason");
  if (!platform::HasDisplay()) return std::nullopt;
  // A cancelled dialog still yields an answer, so it returns here and does not lead to the second
  // question below.
  if (const auto answer = platform::RunDialog(CrashReportDialog(), kCrashDialogX, kCrashDialogY)) {
    return CrashReasonFromDialog(*answer);
  }
  // Without a font for the dialog the desktop's box asks whether to send, without a description.
  if (MessageBoxA(owner, kSendAsk, kCrashCaption, MB_OKCANCEL) != IDOK) return std::nullopt;
  return std::string(kNoDescription);
}

std::string GetHwInformation() {
  TRACE_SCOPE("GetHwInformation");
  std::string out;
  DWORD mhz = 0;
  std::string name, vendor;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    DWORD size = sizeof(mhz);
    DWORD type = 0;
    // A failed query or a value of another type resets the speed to 0. If the key cannot be
    // opened, the line still appears as "CPU: 0MHz,,".
    if (RegQueryValueExA(key, "~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&mhz), &size) != ERROR_SUCCESS || type != REG_DWORD) mhz = 0;
    name = RegistryText(key, "ProcessorNameString");
    vendor = RegistryText(key, "VendorIdentifier");
    RegCloseKey(key);
  }
  out += Fmt("CPU: %dMHz,%s,%s\r\n", static_cast<int>(mhz), vendor.c_str(), name.c_str());

  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExA(&version);
  out += Fmt("OS: %u,%u,%u,%u\r\n", version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber, version.dwPlatformId);

  MEMORYSTATUS memory{};
  memory.dwLength = sizeof(memory);
  GlobalMemoryStatus(&memory);
  out += Fmt("mem(F/T): %d%%,", static_cast<int>(memory.dwMemoryLoad));
  out += MemoryPair("", memory.dwAvailPhys, memory.dwTotalPhys, ",");
  out += MemoryPair("PF:", memory.dwAvailPageFile, memory.dwTotalPageFile, ",");
  out += MemoryPair("V:", memory.dwAvailVirtual, memory.dwTotalVirtual, "\r\n");

  if (g_adapterInfoProvider != nullptr) {
    try {
      // The provider is called before the label is added, so an exception from it leaves no label
      // without a text.
      const std::string adapter = g_adapterInfoProvider();
      out += "Viedo: ";
      out += adapter.substr(0, 1000);
    } catch (...) {
      // the description ends without the adapter
    }
  }
  return out;
}

void SetAdapterInfoProvider(AdapterInfoProvider provider) { g_adapterInfoProvider = provider; }

CrashReportResult WriteCrashReport(const CrashFacts& facts, CrashReasonPrompt prompt) {
  TRACE_SCOPE("WriteCrashReport");
  // ShowCursor returns the new display count, and the cursor is visible from 0 up: a count of -3
  // takes three calls. The limit ends the loop if the count never gets there.
  for (int i = 0; i < kMaxCursorSteps && ShowCursor(TRUE) < 0; ++i) {
  }

  bool askedToSend = false;
  // Append mode keeps what the log already holds, such as the trace line of a signal, ahead of the
  // report.
  if (std::FILE* file = std::fopen(kExceptionLogPath, "a+")) {
    Print(file, "WinMain\r\n\r\n");
    // An empty prompt asks nothing and has the same effect as a refusal: the report is written but
    // not sent.
    std::optional<std::string> reason = prompt ? prompt(facts.owner) : std::nullopt;
    if (reason && !reason->empty()) {
      CutGbk(*reason, kMaxReasonBytes);
      Print(file, "------------\r\nReason:\r\n%s\r\n------------\r\n", reason->c_str());
      askedToSend = true;
    } else {
      Print(file, "------------\r\nNo Reason!\r\n------------\r\n");
    }
    Print(file, "\r\nversion: %s", facts.versionText.c_str());
    Print(file, "\r\ndxver: %x", facts.dxVersion);
    Print(file, "\r\nruntime: %dS", static_cast<int>((GetTickCount() - facts.startTick) / 1000));
    // Without settings both the area and name lines and the config line are left out; outside the
    // game only the former are.
    if (facts.settings != nullptr) {
      if (facts.inGame) {
        Print(file, "\r\nArea:%s Server:%s\r\nName:%s", facts.areaName.c_str(), facts.serverName.c_str(), facts.charName.c_str());
      }
      const CConfigData& settings = *facts.settings;
      Print(file, "\r\nconfig: %s,%s,%s,%s,%s\r\n", "D3D", facts.gameWidth == 1024 ? "1024" : "800", settings.m_n32BitColor ? "32" : "16",
            settings.m_nLight == 1 ? "lt" : "nlt", settings.m_nWeather == 1 ? "wt" : "nwt");
    }
    // Written with fputs because the text contains percent signs of its own, as in the memory
    // load, which must not be read as a format.
    std::fputs(GetHwInformation().c_str(), file);
    Print(file, "\r\n---------------------------------------------------\r\n");
    std::fclose(file);
  }

  // Reopened even if the append failed, since an existing log may still be readable; askedToSend
  // is then false and nothing is sent.
  std::FILE* file = std::fopen(kExceptionLogPath, "r");
  if (file == nullptr) return CrashReportResult::kNoLog;
  std::vector<char> report(kMaxReportBytes + 1, '\0');
  const std::size_t read = std::fread(report.data(), 1, kMaxReportBytes, file);
  report[read] = '\0';
  std::fclose(file);
  // AskCrashReason gives no reason when there is no display, so standard error is where the report
  // can then be seen.
  if (!platform::HasDisplay()) std::fprintf(stderr, "%s\n", report.data());
  if (!askedToSend) return CrashReportResult::kNotSent;

  if (SendFeedbackReport(report.data())) {
    // Deleted only after a successful sending, because the failure path below asks the player to
    // mail this very file and opens it in an editor.
    std::remove(kExceptionLogPath);
    return CrashReportResult::kSent;
  }
  char mail[128];
  GetGameConfigString(GameKey::SupportMail, mail, sizeof(mail), GameDefault::SupportMail);
  const std::string text = std::string("无法自动提交错误报告，可能的原因是网络错误。\r\n请把启动目录下的exception.log文件以邮件形式提交到以下地址：") + mail;
  MessageBoxA(nullptr, text.c_str(), "提交错误", MB_OK);
  ShellExecuteA(nullptr, "open", "notepad.exe", kExceptionLogPath, "", SW_SHOWNORMAL);
  return CrashReportResult::kSendFailed;
}

void InstallFatalSignalHandlers(FatalSignalHandler handler) {
  // Stored before the signals are registered, so that a signal arriving right afterwards finds it.
  // Null is allowed and leaves only the trace line.
  g_fatalSignalHandler = handler;
  for (int signalNumber : {SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT}) std::signal(signalNumber, OnFatalSignal);
}
