#include "app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "core/Trace.h"

LaunchParams g_LaunchParams;

namespace {

bool IsLeadByte(const char* p) { return static_cast<unsigned char>(p[0]) >= 0x81 && p[1] != '\0'; }

// Scans up to the stop byte or the end of the text, passing over double-byte characters whole
// so that their second byte is never taken for the stop byte.
const char* ScanTo(const char* p, char stop) {
  while (*p != '\0' && *p != stop) p += IsLeadByte(p) ? 2 : 1;
  return p;
}

template <std::size_t N>
void StoreText(char (&field)[N], std::string_view value, std::size_t maxLength) {
  if (value.size() > maxLength) return;
  std::memcpy(field, value.data(), value.size());
  field[value.size()] = '\0';
}

void StoreNumber(int& field, std::string_view value) {
  if (value.size() >= 8) return;
  const std::string text(value);  // at most 7 characters: atoi cannot overflow
  field = std::atoi(text.c_str());
}

void StoreValue(LaunchParams& params, std::string_view key, std::string_view value) {
  if (key == "ip") {
    StoreText(params.ip, value, 15);
  } else if (key == "port") {
    StoreNumber(params.port, value);
  } else if (key == "servername") {
    StoreText(params.servername, value, 31);
  } else if (key == "user") {
    StoreText(params.user, value, 31);
  } else if (key == "password") {
    StoreText(params.password, value, 31);
  } else if (key == "areaname") {
    StoreText(params.areaname, value, 31);
  } else if (key == "imenable") {
    StoreNumber(params.imenable, value);
  } else if (key == "follow") {
    StoreNumber(params.follow, value);
  }
}

// Calls visit(key in lower case, value) for each "-key:value" token of the text, until the
// text ends or a token without ':' or without a value ends the scan.
template <typename Visit>
void ForEachToken(const char* text, Visit visit) {
  const char* p = text;
  while (*p != '\0') {
    if (*p != '-') {
      ++p;
      continue;
    }
    const char* keyBegin = p + 1;
    const char* keyEnd = ScanTo(keyBegin, ':');
    if (keyEnd == keyBegin || *keyEnd != ':') return;
    const char* valueBegin = keyEnd + 1;
    const char* valueEnd = ScanTo(valueBegin, ' ');
    if (valueEnd == valueBegin) return;

    // A key longer than any known key is simply unknown; only short keys are compared.
    std::string key(keyBegin, keyEnd);
    GbkToLower(key.data());
    visit(key, std::string_view(valueBegin, static_cast<std::size_t>(valueEnd - valueBegin)));
    if (*valueEnd == '\0') return;
    p = valueEnd + 1;
  }
}

}  // namespace

void ParseCommandLine(const char* commandLine, LaunchParams& params) {
  TRACE_SCOPE("ParseCommandLine");
  if (commandLine == nullptr || *commandLine == '\0') {
    params.bLaunched = 0;
    return;
  }
  ForEachToken(commandLine, [&params](const std::string& key, std::string_view value) {
    StoreValue(params, key, value);
    params.bLaunched = 1;
  });
}

void HideLaunchPassword(char* argument) {
  if (argument == nullptr) return;
  ForEachToken(argument, [argument](const std::string& key, std::string_view value) {
    if (key != "password") return;
    char* begin = argument + (value.data() - argument);
    std::fill(begin, begin + value.size(), '*');
  });
}

void ParseCommandLine(const char* commandLine) { ParseCommandLine(commandLine, g_LaunchParams); }
