// The exception trace: every method that does work opens with TRACE_SCOPE("CClass::Method").
// The guard costs nothing on the normal path; only while an exception unwinds through it does
// it append "%05d %s\r\n" (its source line and its name) to "../exception.log". The first line
// of a run truncates the file, later lines append, so after a crash the file holds the path of
// the exception from the innermost method outwards.
#pragma once

#include <exception>

// The trace file, relative to the working folder (one level below the installation root).
inline constexpr char kExceptionLogPath[] = "../exception.log";

// Appends one trace line. Safe to call from any thread: lines are never interleaved.
void ExceptionTrace(const char* name, int line);

// Appends a text to the trace file as it stands (the file is never truncated by this);
// nothing is written when the file cannot be opened.
void AppendExceptionLog(const char* text);

// Starts a new run of the trace: the next line truncates the file again.
void RestartExceptionTrace();

class CTraceScope {
 public:
  CTraceScope(const char* name, int line) noexcept
      : name_(name), line_(line), uncaught_(std::uncaught_exceptions()) {}
  ~CTraceScope() {
    if (std::uncaught_exceptions() > uncaught_) ExceptionTrace(name_, line_);
  }
  CTraceScope(const CTraceScope&) = delete;
  CTraceScope& operator=(const CTraceScope&) = delete;

 private:
  const char* name_;
  int line_;
  int uncaught_;
};

#define VOREL_TRACE_CONCAT2(a, b) a##b
#define VOREL_TRACE_CONCAT(a, b) VOREL_TRACE_CONCAT2(a, b)
#define TRACE_SCOPE(name) const CTraceScope VOREL_TRACE_CONCAT(traceScope_, __LINE__)(name, __LINE__)
