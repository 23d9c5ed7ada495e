// Fetching a web text in the background: one HTTP GET at a time for the whole process, on a
// worker thread, whose result reaches the main window with SendMessageA (the worker waits
// until the user-interface thread has handled it): WM_ADD_INTERNET_MSG (text, target) on
// success, WM_INTERNET_ERROR (target, 0) on a failed connection, address, status other than
// 200 or read. The text holds at most 30,719 bytes of the body and is valid only while the
// message is handled. The target is the caller's number for the place the text goes; the
// status text ("数据读取中..." or the busy text) goes there at once through the status sink.
//
// A requester that closes does not wait for its worker: the request is abandoned, the worker
// finishes on its own, drops its result (IsResultWanted answers false while it is delivered)
// and releases the process-wide lock and busy flag itself.
#pragma once

#include <memory>
#include <string>

#include "platform/Types.h"
#include "platform/WinInet.h"

inline constexpr UINT WM_ADD_INTERNET_MSG = 1074;
inline constexpr UINT WM_INTERNET_ERROR = 1075;

class CInternet {
 public:
  static constexpr std::size_t kBufferSize = 0x7800;  // the text holds one byte less
  static constexpr char kBusyText[] = "服务器忙，请稍后再试。";
  static constexpr char kLoadingText[] = "数据读取中...";

  // Where status texts go (the same receivers as the results); installed at start-up.
  using StatusSink = void (*)(int target, const char* text);
  static void SetStatusSink(StatusSink sink);
  static StatusSink GetStatusSink();

  CInternet();
  ~CInternet();
  CInternet(const CInternet&) = delete;
  CInternet& operator=(const CInternet&) = delete;

  // Starts a request, or refuses it while another one runs anywhere in the process; the status
  // text goes to the target either way. True when the request started.
  bool InternetGet(const char* url, int target);
  // Closes the handles and abandons a running request of this requester.
  void Close();

  // Whether a request runs anywhere in the process.
  static bool IsBusy();
  // For the main window's handling of the two messages: false when the requester of the
  // result being delivered has closed.
  static bool IsResultWanted();

  struct Request;

 private:
  HINTERNET m_hInternet = nullptr;
  std::shared_ptr<Request> m_pRequest;
};
