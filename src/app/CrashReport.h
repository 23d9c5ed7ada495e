// The crash report, produced once at the end of a process that failed: by the entry point's
// outermost exception handler, and by the handler of a fatal signal. It appends the player's
// description, version, configuration and hardware facts to the exception trace, reads it
// back and, when the player agreed, posts it to the feedback service; the launch parameters
// (account and password) never appear in it. Headless, the report also goes to standard error.
#pragma once

#include <optional>
#include <string>

#include "platform/Dialog.h"
#include "platform/Types.h"

class CConfigData;

// What the report states about the run, gathered by the entry point.
struct CrashFacts {
  std::string versionText;  // window title followed by "R"
  DWORD dxVersion = 0x888888;
  DWORD startTick = 0;          // GetTickCount at entry
  const CConfigData* settings = nullptr;  // live settings; null while no game-data object exists
  bool inGame = false;          // the root window and its world view exist
  std::string areaName;
  std::string serverName;
  std::string charName;
  int gameWidth = 800;
  HWND owner = nullptr;  // main window
};

// The player's description, or nothing when the player chose not to send.
using CrashReasonPrompt = std::optional<std::string> (*)(HWND owner);

// The crash dialog: a description field with its labels, 发送 and 取消, at (200, 150) on the
// desktop. 发送 with the field empty gives "无". Without a display there is nobody to ask, and
// the answer is not to send; without a font for the dialog a message box asks whether to send.
std::optional<std::string> AskCrashReason(HWND owner);
platform::DialogTemplate CrashReportDialog();
// What the dialog's answer asks for: the description when 发送 ended it, nothing otherwise.
std::optional<std::string> CrashReasonFromDialog(const platform::DialogResult& answer);

enum class CrashReportResult {
  kNoLog,       // the trace file could not be opened
  kNotSent,     // the player chose not to send
  kSent,        // posted; the trace file was deleted
  kSendFailed,  // the player was told where to mail the file, which was opened for them
};

CrashReportResult WriteCrashReport(const CrashFacts& facts, CrashReasonPrompt prompt = AskCrashReason);

// Hardware facts for the report: processor, system version, memory and, when a provider is
// set, the display adapter.
std::string GetHwInformation();
// The renderer sets this while it exists; an exception inside it leaves the adapter out.
using AdapterInfoProvider = std::string (*)();
void SetAdapterInfoProvider(AdapterInfoProvider provider);

// Makes SIGSEGV, SIGFPE, SIGILL, SIGBUS and SIGABRT write a trace line naming the signal and
// call the handler once (it should write the crash report), then end the process by the
// signal as before.
using FatalSignalHandler = void (*)();
void InstallFatalSignalHandlers(FatalSignalHandler handler);
