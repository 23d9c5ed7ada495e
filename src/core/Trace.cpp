/*
 * Writes to the exception log under one lock, opening and closing the file for each write. A
 * shared flag decides whether a trace line truncates or appends.
 */
#include "core/Trace.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_traceLock;
bool g_traceOpened = false;  // guarded by g_traceLock

}  // namespace

void ExceptionTrace(const char* name, int line) {
  char text[512];
  std::snprintf(text, sizeof(text), "%05d %s\r\n", line, name ? name : "");
  std::lock_guard<std::mutex> lock(g_traceLock);
  const char* mode = g_traceOpened ? "a+" : "w";
  // Set before the open is tried, so later lines append even when this one fails.
  g_traceOpened = true;
  if (std::FILE* file = std::fopen(kExceptionLogPath, mode)) {
    std::fputs(text, file);
    std::fclose(file);
  }
}

void RestartExceptionTrace() {
  std::lock_guard<std::mutex> lock(g_traceLock);
  g_traceOpened = false;
}

void AppendExceptionLog(const char* text) {
  std::lock_guard<std::mutex> lock(g_traceLock);
  if (std::FILE* file = std::fopen(kExceptionLogPath, "a+")) {
    std::fputs(text ? text : "", file);
    std::fclose(file);
  }
}
