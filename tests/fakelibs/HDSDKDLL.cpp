// A stand-in help-service library for the tests. The test programs the next answer (result
// flag, result code, the bytes written and the size reported) through FakeHD_SetNext and can
// hold the next call until FakeHD_Release, so that a job outlives its time-out. Calls are
// recorded as "op(values);" lines read through FakeHD_Log; FakeHD_Done counts finished calls.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/companions/HelpService.h"

namespace {

// Plays the help service with answers set in advance. FakeHD_SetNext stores an answer, the client
// calls an operation from the table behind CreateHDClient, and both question operations log their
// arguments and end in Answer, which copies the stored answer out. That answer serves later calls
// too until another is set. FakeHD_HoldNext must come before the call it should stop, and
// FakeHD_Release from another thread than the held one.
struct Next {
  int flag = 1;
  int code = 0;
  std::string bytes;
  int size = 0;
};

std::mutex g_mutex;
std::condition_variable g_released;
std::string g_log;
Next g_next;
// Armed by the test and used up by the next call; g_holding then says that a call is really
// waiting.
bool g_holdNext = false;
bool g_holding = false;
int g_done = 0;

int Answer(const std::string& entry, int* resultCode, char* answer, int* answerSize) {
  std::unique_lock lock(g_mutex);
  g_log += entry;
  // Copied before the wait, so an answer set during a hold goes to later calls and not to the held
  // one.
  const Next next = g_next;
  if (g_holdNext) {
    g_holdNext = false;
    g_holding = true;
    // The wait gives up the mutex, so the test can still read the log and release the call; the
    // condition guards against waking without a release.
    g_released.wait(lock, [] { return !g_holding; });
  }
  std::memcpy(answer, next.bytes.data(), std::min<std::size_t>(next.bytes.size(), kHelpAnswerBytes));
  *resultCode = next.code;
  *answerSize = next.size;
  // Raised under the lock after the answer is written, so a test that sees the new count knows the
  // answer is complete.
  ++g_done;
  return next.flag;
}

// Does not pass through Answer, so it is neither held nor counted as done.
int Connect(HelpServiceClient*, const char* host, int value, int reserved, int mode) {
  std::lock_guard lock(g_mutex);
  g_log += "connect(" + std::string(host) + "," + std::to_string(value) + "," + std::to_string(reserved) + "," +
           std::to_string(mode) + ");";
  return 1;
}

int AskQuestion(HelpServiceClient*, int product, int area, const char* kind, const char* account, const char* question,
                const char* extra, int* resultCode, char* answer, int* answerSize) {
  // Logs the size the caller passed in, before Answer overwrites it.
  const std::string entry = "question(" + std::to_string(product) + "," + std::to_string(area) + "," + kind + "," +
                            account + "," + question + "," + extra + "," + std::to_string(*answerSize) + ");";
  return Answer(entry, resultCode, answer, answerSize);
}

int AskOpeningPage(HelpServiceClient*, int product, int area, const char* kind, const char* account, int* resultCode,
                   char* answer, int* answerSize) {
  const std::string entry = "opening(" + std::to_string(product) + "," + std::to_string(area) + "," + kind + "," +
                            account + "," + std::to_string(*answerSize) + ");";
  return Answer(entry, resultCode, answer, answerSize);
}

// Operations are found by their place in this table, so the order must stay.
const HelpServiceOperation g_operations[] = {reinterpret_cast<HelpServiceOperation>(&Connect),
                                             reinterpret_cast<HelpServiceOperation>(&AskQuestion),
                                             reinterpret_cast<HelpServiceOperation>(&AskOpeningPage)};
HelpServiceClient g_client{g_operations, 3};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HelpServiceClient* CreateHDClient() { return &g_client; }

__attribute__((visibility("default"))) void FakeHD_SetNext(int flag, int code, const char* bytes, int length,
                                                           int size) {
  std::lock_guard lock(g_mutex);
  g_next = Next{flag, code, std::string(bytes, static_cast<std::size_t>(length)), size};
}

__attribute__((visibility("default"))) void FakeHD_HoldNext() {
  std::lock_guard lock(g_mutex);
  g_holdNext = true;
}

__attribute__((visibility("default"))) bool FakeHD_Holding() {
  std::lock_guard lock(g_mutex);
  return g_holding;
}

__attribute__((visibility("default"))) void FakeHD_Release() {
  {
    std::lock_guard lock(g_mutex);
    // Also disarms a hold that no call has met yet.
    g_holdNext = false;
    g_holding = false;
  }
  g_released.notify_all();
}

__attribute__((visibility("default"))) int FakeHD_Done() {
  std::lock_guard lock(g_mutex);
  return g_done;
}

__attribute__((visibility("default"))) const char* FakeHD_Log() {
  static std::string copy;
  std::lock_guard lock(g_mutex);
  // The copy keeps the returned text valid until the next read, while the log itself starts over.
  copy = g_log;
  g_log.clear();
  return copy.c_str();
}

}  // extern "C"
