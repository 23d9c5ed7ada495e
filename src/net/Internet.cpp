/*
 * Downloads one web text at a time on a detached worker thread and hands it to the main window.
 * InternetGet claims the busy flag and starts RunRequest, which calls Fetch, sends the outcome
 * synchronously and then gives the flag back. Requester and worker share ownership of the request
 * record, so either may finish first. Close marks the record abandoned; the worker tests that mark
 * before delivery, and IsResultWanted tests it during delivery. The busy flag, lock, delivery
 * pointer and status sink are process-wide.
 */
#include "net/Internet.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Process.h"
#include "core/Trace.h"
#include "platform/Win32.h"

struct CInternet::Request {
  std::string url;
  int target = 0;
  std::atomic<bool> abandoned{false};
};

namespace {

std::mutex& RequestLock() {
  static std::mutex s_lock;
  return s_lock;
}
std::atomic<bool> s_bBusy{false};
std::atomic<CInternet::Request*> s_pDelivering{nullptr};
std::atomic<CInternet::StatusSink> s_statusSink{nullptr};

// The three handles of one request, closed together whatever happens.
struct RequestHandles {
  HINTERNET internet = nullptr;
  HINTERNET url = nullptr;
  HINTERNET third = nullptr;
  ~RequestHandles() {
    for (HINTERNET handle : {third, url, internet}) {
      if (handle != nullptr) InternetCloseHandle(handle);
    }
  }
};

// The body up to the buffer less one byte, read to its end; false on any failure.
bool Fetch(const std::string& url, std::vector<char>& text) {
  TRACE_SCOPE("CInternet::Fetch");
  RequestHandles handles;
  handles.internet = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (handles.internet == nullptr) return false;
  handles.url = InternetOpenUrlA(handles.internet, url.c_str(), nullptr, 0, 0, 0);
  if (handles.url == nullptr) return false;
  DWORD status = 0, size = sizeof(status);
  // The number flag makes WinInet write a DWORD into status instead of text, which is why size
  // starts as the size of that DWORD.
  if (!HttpQueryInfoA(handles.url, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
      status != 200) {
    return false;
  }
  text.assign(CInternet::kBufferSize, '\0');
  const DWORD limit = CInternet::kBufferSize - 1;
  DWORD total = 0;
  // One read may return only part of the body, so reading goes on until a successful read of 0
  // bytes. A body of 40,000 bytes stops at 30,719 and still counts as fetched.
  while (total < limit) {
    DWORD got = 0;
    if (!InternetReadFile(handles.url, text.data() + total, limit - total, &got)) return false;
    if (got == 0) break;
    total += got;
  }
  text[total] = '\0';
  return true;
}

void RunRequest(std::shared_ptr<CInternet::Request> request) {
  TRACE_SCOPE("CInternet::RunRequest");
  {
    std::lock_guard<std::mutex> lock(RequestLock());
    try {
      std::vector<char> text;
      const bool fetched = Fetch(request->url, text);
      if (!request->abandoned.load()) {
        s_pDelivering.store(request.get());
        if (fetched) {
          SendMessageA(g_hMainWnd, WM_ADD_INTERNET_MSG, reinterpret_cast<WPARAM>(text.data()), request->target);
        } else {
          SendMessageA(g_hMainWnd, WM_INTERNET_ERROR, static_cast<WPARAM>(request->target), 0);
        }
        s_pDelivering.store(nullptr);
      }
    } catch (...) {
      // An exception leaving a thread function would end the process, so it stops here and the
      // delivery pointer is cleared.
      s_pDelivering.store(nullptr);
    }
  }
  // Cleared only after the lock's scope has ended, so the next worker does not find the lock still
  // held by this one.
  s_bBusy.store(false);
}

}  // namespace

void CInternet::SetStatusSink(StatusSink sink) { s_statusSink.store(sink); }

CInternet::StatusSink CInternet::GetStatusSink() { return s_statusSink.load(); }

CInternet::CInternet() {
  TRACE_SCOPE("CInternet::CInternet");
  m_hInternet = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
}

CInternet::~CInternet() { Close(); }

bool CInternet::InternetGet(const char* url, int target) {
  TRACE_SCOPE("CInternet::InternetGet");
  if (url == nullptr) return false;
  const char* status = kBusyText;
  bool started = false;
  bool expected = false;
  // The exchange lets a single caller turn false into true; a caller that loses only reports the
  // busy text.
  if (s_bBusy.compare_exchange_strong(expected, true)) {
    auto request = std::make_shared<Request>();
    request->url = url;
    request->target = target;
    try {
      std::thread(RunRequest, request).detach();
      m_pRequest = std::move(request);
      status = kLoadingText;
      started = true;
    } catch (...) {
      // No worker exists to clear the flag when the thread cannot start, and later requests would
      // all be refused.
      s_bBusy.store(false);
    }
  }
  if (StatusSink sink = s_statusSink.load()) sink(target, status);
  return started;
}

void CInternet::Close() {
  TRACE_SCOPE("CInternet::Close");
  if (m_hInternet != nullptr) InternetCloseHandle(m_hInternet);
  m_hInternet = nullptr;
  if (m_pRequest) m_pRequest->abandoned.store(true);
  m_pRequest.reset();
}

bool CInternet::IsBusy() { return s_bBusy.load(); }

bool CInternet::IsResultWanted() {
  const Request* request = s_pDelivering.load();
  return request != nullptr && !request->abandoned.load();
}
