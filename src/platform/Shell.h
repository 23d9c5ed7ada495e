// ShellExecuteA in its safe form, in place of the Windows shell. Only two kinds of target
// are opened, with xdg-open started directly (posix_spawn, never through a command
// interpreter): web addresses starting "http://" or "https://", given as the file or as the
// parameters of "iexplore.exe"; and the client's own files, a path that resolves to a regular
// file inside the installation root (the folder above the working folder), given as the file
// or as the parameters of "notepad.exe". Everything else (other programs, other addresses,
// paths leading out of the installation, verbs other than "open") is refused with
// SE_ERR_ACCESSDENIED. Without a display (the headless backend) an accepted call is recorded
// for tests instead of being run.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

constexpr std::uintptr_t SE_ERR_FNF = 2;
constexpr std::uintptr_t SE_ERR_ACCESSDENIED = 5;
constexpr std::uintptr_t SE_ERR_NOASSOC = 31;

// Answers a value above 32 when the target was opened (or recorded), else one of the SE_ERR_
// codes above.
HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand);

namespace platform {

struct ShellOpenRecord {
  std::string target;  // the address (UTF-8) or the host path handed to xdg-open
  INT showCommand;
};

// The client's restart, in place of opening its own executable through the shell: the
// executable of this process runs again as a new process with this process's working folder
// and environment and no arguments, started directly (posix_spawn). Without a display the
// start is recorded under kOwnProgramTarget instead. False when it cannot be started.
inline constexpr char kOwnProgramTarget[] = "<own program>";
bool StartOwnProgram();

// A new mail to an address from the installation's own settings, opened with the desktop's
// mail handler as a "mailto:" address with the subject (GBK) encoded into it. Addresses from
// page or server text never come here: ShellExecuteA refuses every "mailto:". The address must
// be a plain "name@host" of letters, digits and ".-_+", which can carry no further mail fields.
// Answers as ShellExecuteA does, and is recorded the same way without a display.
HINSTANCE OpenSettingsMail(const std::string& address, const std::string& subject, INT showCommand);

// The calls accepted without a display since the last call, oldest first.
std::vector<ShellOpenRecord> TakeShellOpenRecords();

}  // namespace platform
