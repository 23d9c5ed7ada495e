// Captures the debugger output (OutputDebugStringA, which writes to standard error while
// VOREL_DEBUG is set) for the lifetime of the object.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class CapturedDebugOutput {
 public:
  CapturedDebugOutput() {
    setenv("VOREL_DEBUG", "1", 1);
    ::testing::internal::CaptureStderr();
  }
  ~CapturedDebugOutput() {
    if (!taken_) ::testing::internal::GetCapturedStderr();
    unsetenv("VOREL_DEBUG");
  }
  CapturedDebugOutput(const CapturedDebugOutput&) = delete;
  CapturedDebugOutput& operator=(const CapturedDebugOutput&) = delete;

  // Ends the capture and answers what was written.
  std::string Take() {
    taken_ = true;
    return ::testing::internal::GetCapturedStderr();
  }

 private:
  bool taken_ = false;
};

// How often `text` occurs in `output`.
inline int CountOccurrences(const std::string& output, const std::string& text) {
  int count = 0;
  for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size())) ++count;
  return count;
}
