/*
 * Runs CInternet's background GET against a loopback HTTP server and checks what reaches the main
 * window: the text or an error, each with the target number the caller gave. The fixture puts a
 * window with a recording procedure into g_hMainWnd and a recorder into the status sink, so
 * results land in g_deliveries and status texts in g_statuses. The worker hands its result over by
 * sending a window message to this thread, so a test has to pump messages in WaitIdle before it
 * looks at the deliveries. The busy state is shared by the CInternet objects, which is why one
 * object's request can refuse another's.
 */
#include "net/Internet.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "core/Process.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "support/LoopbackHttpServer.h"

namespace {

// One result as the window received it. The wanted flag is sampled inside the window procedure,
// because it tells whether the requester was still there at the moment of delivery and a later
// query could answer differently.
struct Delivery {
  UINT message = 0;
  std::string text;
  int target = -1;
  bool wanted = false;
};
std::vector<Delivery> g_deliveries;
std::vector<std::pair<int, std::string>> g_statuses;

// The two messages carry the target in different parameters: the text message in lParam, since
// wParam holds the text pointer, and the error message in wParam. The text is copied into a
// std::string here so that the record does not depend on the worker's buffer after the send
// returns.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ADD_INTERNET_MSG) {
    g_deliveries.push_back({message, reinterpret_cast<const char*>(wParam), static_cast<int>(lParam),
                            CInternet::IsResultWanted()});
    return 0;
  }
  if (message == WM_INTERNET_ERROR) {
    g_deliveries.push_back({message, "", static_cast<int>(wParam), CInternet::IsResultWanted()});
    return 0;
  }
  // Window creation sends messages of its own through this procedure, and returning 0 for them
  // would make CreateWindowExA fail.
  return DefWindowProcA(window, message, wParam, lParam);
}

void RecordStatus(int target, const char* text) { g_statuses.emplace_back(target, text); }

class Internet : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = &RecordingProc;
    wndClass.lpszClassName = "InternetMainWindow";
    RegisterClassA(&wndClass);
    window_ = CreateWindowExA(0, "InternetMainWindow", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
    savedWindow_ = g_hMainWnd;
    g_hMainWnd = window_;
    savedSink_ = CInternet::GetStatusSink();
    CInternet::SetStatusSink(&RecordStatus);
    g_deliveries.clear();
    g_statuses.clear();
  }
  void TearDown() override {
    // Has to come first: a worker that is still running would otherwise send to a window that is
    // already destroyed, or report into the restored sink.
    WaitIdle();
    CInternet::SetStatusSink(savedSink_);
    g_hMainWnd = savedWindow_;
    DestroyWindow(window_);
  }
  // Pumps the window's messages until no request runs (at most 20 s).
  static void WaitIdle() {
    // The unsigned difference of two tick counts stays right even when the counter wraps between
    // them.
    const DWORD start = GetTickCount();
    MSG msg;
    // Messages sent from another thread are delivered while this thread is inside PeekMessageA, so
    // the pump is what releases a worker blocked in its send.
    while (CInternet::IsBusy() && GetTickCount() - start < 20000) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(2);
    }
    // A failure here leaves only this helper; the calling test goes on with its own checks.
    ASSERT_FALSE(CInternet::IsBusy());
  }
  HWND window_ = nullptr;
  HWND savedWindow_ = nullptr;
  CInternet::StatusSink savedSink_ = nullptr;
};

TEST_F(Internet, ResultsReachTheMainWindowWithTheirTarget) {
  // The longest text that arrives is 30,719 bytes, so bodies of 30,720 and 50,000 bytes end at the
  // same length. The body in pieces has 9000 + 9000 + 3 = 18,003 bytes, below that cut, so a
  // reader that stopped after the first piece would show up as 9000.
  const struct {
    const char* name;
    int status;
    std::string body;
    std::size_t pieceBytes;
    UINT message;
    std::string text;
  } cases[] = {
      {"200 brings the body", 200, "页面", 0, WM_ADD_INTERNET_MSG, "页面"},
      {"404 is a failure", 404, "missing", 0, WM_INTERNET_ERROR, ""},
      {"a body of 30,720 bytes arrives as 30,719", 200, std::string(30720, 'x'), 0, WM_ADD_INTERNET_MSG,
       std::string(30719, 'x')},
      {"a longer body is cut at the same point", 200, std::string(50000, 'y'), 0, WM_ADD_INTERNET_MSG,
       std::string(30719, 'y')},
      {"a body in pieces is read to its end", 200, std::string(9000, 'a') + std::string(9000, 'b') + "end", 9000,
       WM_ADD_INTERNET_MSG, std::string(9000, 'a') + std::string(9000, 'b') + "end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_deliveries.clear();
    g_statuses.clear();
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
      LoopbackHttpServer::Response response;
      response.status = c.status;
      response.body = c.body;
      return response;
    });
    server.StreamBodies(c.pieceBytes, 30);
    CInternet internet;
    ASSERT_TRUE(internet.InternetGet((server.BaseUrl() + "/page.txt").c_str(), 3));
    // The loading text is checked before any pumping: it is reported within the InternetGet call
    // itself.
    ASSERT_EQ(g_statuses.size(), 1u);
    EXPECT_EQ(g_statuses[0], std::make_pair(3, std::string(CInternet::kLoadingText)));
    WaitIdle();
    ASSERT_EQ(g_deliveries.size(), 1u);
    EXPECT_EQ(g_deliveries[0].message, c.message);
    EXPECT_EQ(g_deliveries[0].target, 3);
    EXPECT_EQ(g_deliveries[0].text, c.text);
    EXPECT_TRUE(g_deliveries[0].wanted);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/page.txt");
  }
}

// The six bytes go out as "one" and "two" with a pause between them, which keeps the first request
// running while the second object asks. The refusal is immediate: false, and the busy text under
// the second caller's target 1. It is the second status, after the first request's loading text.
TEST_F(Internet, ASecondRequestWhileOneRunsIsRefusedWithTheBusyText) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
    LoopbackHttpServer::Response response;
    response.body = "onetwo";
    return response;
  });
  server.StreamBodies(3, 200);
  CInternet first, second;
  ASSERT_TRUE(first.InternetGet((server.BaseUrl() + "/a").c_str(), 0));
  EXPECT_FALSE(second.InternetGet((server.BaseUrl() + "/b").c_str(), 1));
  ASSERT_EQ(g_statuses.size(), 2u);
  EXPECT_EQ(g_statuses[1], std::make_pair(1, std::string(CInternet::kBusyText)));
  WaitIdle();
  ASSERT_EQ(g_deliveries.size(), 1u);
  EXPECT_EQ(g_deliveries[0].text, "onetwo");
  EXPECT_EQ(server.Requests().size(), 1u);  // the refused request sent nothing
  // Once the first has finished, the next one runs.
  EXPECT_TRUE(second.InternetGet((server.BaseUrl() + "/b").c_str(), 1));
  WaitIdle();
  ASSERT_EQ(g_deliveries.size(), 2u);
  EXPECT_EQ(g_deliveries[1].target, 1);
}

TEST_F(Internet, ARequesterThatClosesHalfWayNeitherWaitsNorGetsTheResult) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
    LoopbackHttpServer::Response response;
    response.body = "slowbody";
    return response;
  });
  // The pause between the two halves is longer than the 200 ms allowed below for closing, so a
  // destructor that waited for the rest of the body would fail the test.
  server.StreamBodies(4, 300);
  auto internet = std::make_unique<CInternet>();
  ASSERT_TRUE(internet->InternetGet((server.BaseUrl() + "/slow").c_str(), 2));
  const DWORD before = GetTickCount();
  internet.reset();  // closes while the body is still arriving
  EXPECT_LT(GetTickCount() - before, 200u);
  WaitIdle();  // the worker releases the lock and the busy flag by itself
  // The result is dropped before it is sent, or sent marked unwanted.
  for (const Delivery& delivery : g_deliveries) EXPECT_FALSE(delivery.wanted);
  CInternet next;
  EXPECT_TRUE(next.InternetGet((server.BaseUrl() + "/again").c_str(), 2));
  WaitIdle();
}

TEST_F(Internet, ClosingWhileTheWorkerWaitsInItsSendDoesNotBlock) {
  LoopbackHttpServer server;
  auto internet = std::make_unique<CInternet>();
  ASSERT_TRUE(internet->InternetGet((server.BaseUrl() + "/x").c_str(), 4));
  // Without pumping, the worker ends up blocked in its send to this thread.
  Sleep(300);
  // The worker waits for this thread to take its message, so a destructor that waited for the
  // worker would hang. The message is taken later, in WaitIdle, and is marked unwanted by then.
  internet.reset();
  WaitIdle();
  ASSERT_EQ(g_deliveries.size(), 1u);
  EXPECT_FALSE(g_deliveries[0].wanted);
}

TEST_F(Internet, AnUnreachableAddressIsAFailure) {
  CInternet internet;
  // Starting the request succeeds; the failed connection only shows in the worker and comes back
  // as the error message.
  ASSERT_TRUE(internet.InternetGet("http://127.0.0.1:1/none", 0));
  WaitIdle();
  ASSERT_EQ(g_deliveries.size(), 1u);
  EXPECT_EQ(g_deliveries[0].message, WM_INTERNET_ERROR);
  EXPECT_EQ(g_deliveries[0].target, 0);
}

}  // namespace
