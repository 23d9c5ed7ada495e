#include "platform/Shell.h"

#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/Win32.h"

extern char** environ;

namespace {

std::mutex recordMutex;
std::vector<platform::ShellOpenRecord> records;

HINSTANCE Answer(std::uintptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

bool SameWord(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

// The address in host text when `text` is a plain http or https address: a scheme, a host,
// and no blanks or control characters that could make it mean something else.
std::optional<std::string> WebAddress(const std::string& text) {
  const bool http = ::strncasecmp(text.c_str(), "http://", 7) == 0;
  const bool https = ::strncasecmp(text.c_str(), "https://", 8) == 0;
  const size_t hostStart = http ? 7 : (https ? 8 : 0);
  if (hostStart == 0 || text.size() == hostStart || text[hostStart] == '/') return std::nullopt;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return std::nullopt;
  }
  return platform::GbkToUtf8(text);
}

bool IsMailAddressChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' ||
         c == '+';
}

// "name@host": one '@' with text on both sides, nothing else than address characters.
bool IsPlainMailAddress(const std::string& address) {
  const size_t at = address.find('@');
  if (at == 0 || at == std::string::npos || at + 1 == address.size() || address.find('@', at + 1) != std::string::npos) {
    return false;
  }
  return std::all_of(address.begin(), address.end(), [](char c) { return c == '@' || IsMailAddressChar(c); });
}

// Every byte but the unreserved ones as %XX.
std::string PercentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' || c == '~') {
      encoded += ch;
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0xF];
    }
  }
  return encoded;
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The host path of one of the client's own files: a regular file inside the installation root.
std::optional<std::string> OwnFile(const std::string& gbkPath) {
  if (gbkPath.empty()) return std::nullopt;
  const std::string root = RealPath("..");
  const std::string target = RealPath(platform::ResolvePath(gbkPath));
  struct stat st;
  if (root.empty() || target.empty() || ::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return std::nullopt;
  }
  const std::string prefix = root == "/" ? root : root + "/";
  if (target.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return target;
}

// What the call asks to open, when it is one of the two kinds allowed.
std::optional<std::string> TargetOf(const std::string& file, const std::string& parameters) {
  const std::string program = file.substr(platform::FileNameOffset(file));
  if (SameWord(program, "iexplore.exe")) return WebAddress(parameters);
  if (SameWord(program, "notepad.exe")) return OwnFile(parameters);
  if (const auto address = WebAddress(file)) return address;
  return parameters.empty() ? OwnFile(file) : std::nullopt;
}

// Starts a program (looked up on the search path unless it is a path) with at most one
// argument, never through a command interpreter, and reaps it when it finishes.
bool Spawn(const std::string& program, const std::string* argument) {
  std::string name = program;
  std::string value = argument != nullptr ? *argument : std::string();
  char* argv[] = {name.data(), argument != nullptr ? value.data() : nullptr, nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, name.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  std::thread([child] {
    int status = 0;
    ::waitpid(child, &status, 0);
  }).detach();
  return true;
}

bool Spawn(const std::string& target) { return Spawn("xdg-open", &target); }

void Record(const std::string& target, INT showCommand) {
  std::lock_guard lock(recordMutex);
  records.push_back({target, showCommand});
}

// Hands an accepted target to the desktop, or records it without a display.
HINSTANCE Open(const std::string& target, INT showCommand) {
  if (!platform::HasDisplay()) {
    Record(target, showCommand);
    return Answer(42);
  }
  return Answer(Spawn(target) ? 42 : SE_ERR_NOASSOC);
}

}  // namespace

HINSTANCE ShellExecuteA(HWND /*window*/, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR /*directory*/,
                        INT showCommand) {
  if (operation != nullptr && *operation != '\0' && !SameWord(operation, "open")) return Answer(SE_ERR_ACCESSDENIED);
  if (file == nullptr) return Answer(SE_ERR_FNF);
  const auto target = TargetOf(file, parameters != nullptr ? parameters : "");
  return target ? Open(*target, showCommand) : Answer(SE_ERR_ACCESSDENIED);
}

namespace platform {

HINSTANCE OpenSettingsMail(const std::string& address, const std::string& subject, INT showCommand) {
  if (!IsPlainMailAddress(address)) return Answer(SE_ERR_ACCESSDENIED);
  return Open("mailto:" + address + "?subject=" + PercentEncode(GbkToUtf8(subject)), showCommand);
}

bool StartOwnProgram() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  const std::string program(path, static_cast<std::size_t>(length));
  if (!HasDisplay()) {
    Record(kOwnProgramTarget, SW_SHOWNORMAL);
    return true;
  }
  return Spawn(program, nullptr);
}

std::vector<ShellOpenRecord> TakeShellOpenRecords() {
  std::lock_guard lock(recordMutex);
  std::vector<ShellOpenRecord> taken;
  taken.swap(records);
  return taken;
}

}  // namespace platform
