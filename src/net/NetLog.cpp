/*
 * Prints diagnostics to stderr only while the environment variable VOREL_DEBUG exists, cutting
 * each at 8191 characters, and ends the process with exit code 1 on a fatal error.
 */
#include "net/NetLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void NetDebugPrint(const char* format, ...) {
  if (std::getenv("VOREL_DEBUG") == nullptr) return;
  char text[8192];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fputs(text, stderr);
}

void FatalNetError(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  std::exit(1);
}
