/*
 * Runs the WinInet layer against a loopback HTTP server and checks both ends: what the caller
 * reads back and what the server received. Handles are opened from session to connection to
 * request and held in Internet, so leaving a test closes them in reverse order. The tests cover
 * redirects, status queries, path escaping and a raw form post, then the error codes for bad
 * addresses, a dead port and wrong handles.
 */
#include "platform/WinInet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/System.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Server = LoopbackHttpServer;

// Lets unique_ptr close WinInet handles. A failed open returns null, and unique_ptr does not call
// its deleter for null.
struct InternetCloser {
  void operator()(void* handle) const { InternetCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

Internet OpenSession() { return Internet(InternetOpenA(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)); }

DWORD StatusOf(HINTERNET request) {
  DWORD status = 0;
  DWORD length = sizeof(status);
  // HTTP_QUERY_FLAG_NUMBER asks for the status as a DWORD; without it the answer would be text
  // such as "404".
  EXPECT_TRUE(HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
  return status;
}

// Collects the body piece by piece until a read succeeds with 0 bytes, which marks the end. A
// failed read ends the loop too, so a broken transfer shows up as a short body.
std::string ReadAll(HINTERNET request) {
  std::string body;
  char buffer[0x7800];
  DWORD read = 0;
  while (InternetReadFile(request, buffer, sizeof(buffer), &read) && read > 0) body.append(buffer, read);
  return body;
}

TEST(WinInet, GetReadsStatusAndBody) {
  Server server([](const Server::Request& request) {
    // The first answer sends the client on to the second path, so one open call must produce two
    // requests.
    if (request.target == "/old") return Server::Response{302, "", {{"Location", "/new/huodong/20261212.txt"}}};
    if (request.target == "/new/huodong/20261212.txt") return Server::Response{200, "活动\x01一\x02二", {}};
    return Server::Response{404, "missing", {}};
  });
  const Internet session = OpenSession();
  ASSERT_TRUE(session);

  const Internet page(InternetOpenUrlA(session.get(), (server.BaseUrl() + "/old").c_str(), nullptr, 0, 0, 0));
  ASSERT_TRUE(page);
  EXPECT_EQ(StatusOf(page.get()), 200u);
  EXPECT_EQ(ReadAll(page.get()), "活动\x01一\x02二");
  ASSERT_EQ(server.Requests().size(), 2u);  // the redirect was followed
  EXPECT_EQ(server.Requests()[1].method, "GET");
  EXPECT_EQ(server.Requests()[1].target, "/new/huodong/20261212.txt");

  const Internet missing(InternetOpenUrlA(session.get(), (server.BaseUrl() + "/x").c_str(), nullptr, 0, 0, 0));
  ASSERT_TRUE(missing);
  EXPECT_EQ(StatusOf(missing.get()), 404u);
  char text[8];
  // Two bytes cannot hold "404" and its terminator. The failed call writes the needed size, 4,
  // into length, and the second call passes that value back as its buffer size.
  DWORD length = 2;
  EXPECT_FALSE(HttpQueryInfoA(missing.get(), HTTP_QUERY_STATUS_CODE, text, &length, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, 4u);
  ASSERT_TRUE(HttpQueryInfoA(missing.get(), HTTP_QUERY_STATUS_CODE, text, &length, nullptr));
  EXPECT_STREQ(text, "404");

  // Blanks and GBK bytes in a path are escaped, never sent raw.
  const Internet help(InternetOpenUrlA(session.get(), (server.BaseUrl() + "/帮助 1.txt").c_str(), nullptr, 0, 0, 0));
  ASSERT_TRUE(help);
  // The four GBK bytes become %B0%EF%D6%FA and the blank becomes %20, while the slash, digit and
  // dot stay as they are.
  EXPECT_EQ(server.Requests().back().target, "/%B0%EF%D6%FA%201.txt");
}

TEST(WinInet, FormPostArrivesByteForByte) {
  Server server;
  const Internet session = OpenSession();
  const Internet connection(InternetConnectA(session.get(), "127.0.0.1", server.Port(), nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0));
  ASSERT_TRUE(connection);
  // The object name has no leading slash; the server must still see "/app/bug/bug.asp".
  const Internet request(HttpOpenRequestA(connection.get(), "POST", "app/bug/bug.asp", "HTTP/1.0", nullptr, nullptr,
                                          INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT |
                                              INTERNET_FLAG_NO_CACHE_WRITE,
                                          0));
  ASSERT_TRUE(request);
  const char headers[] = "Accept:*/*\r\nContent-Type:application/x-www-form-urlencoded\r\n";
  // The body mixes finished escapes, a plus sign, angle brackets and GBK bytes. It must arrive
  // unchanged, since encoding a%26b a second time would turn it into a%2526b.
  std::string body = "VorelBug=a%26b+c&d=100%25<br>晴岚癨";
  ASSERT_TRUE(HttpSendRequestA(request.get(), headers, static_cast<DWORD>(std::strlen(headers)), body.data(),
                               static_cast<DWORD>(body.size())));
  EXPECT_EQ(StatusOf(request.get()), 200u);

  // Kept in a named vector so that the reference taken below stays valid.
  const std::vector<Server::Request> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const Server::Request& received = requests[0];
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.target, "/app/bug/bug.asp");
  EXPECT_EQ(received.version, "HTTP/1.0");
  EXPECT_EQ(received.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(received.Header("Accept"), "*/*");
  EXPECT_EQ(received.body, body);
}

TEST(WinInet, RefusesOtherSchemesAndHostsAndReportsFailures) {
  const Internet session = OpenSession();
  // Pairs each address with its expected error: another scheme is unrecognised, while user
  // information, a missing scheme or empty text makes the address invalid.
  const struct {
    const char* url;
    DWORD error;
  } cases[] = {
      {"file:///etc/passwd", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"ftp://127.0.0.1/x", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"http://user@127.0.0.1/", ERROR_INTERNET_INVALID_URL},
      {"no address", ERROR_INTERNET_INVALID_URL},
      {"", ERROR_INTERNET_INVALID_URL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InternetOpenUrlA(session.get(), c.url, nullptr, 0, 0, 0), nullptr) << c.url;
    EXPECT_EQ(GetLastError(), c.error) << c.url;
  }
  // A host must be a bare name: a path, a blank, a port with user information, and empty text are
  // each refused.
  for (const char* host : {"evil.example/x?", "a b", "127.0.0.1:80@x", ""}) {
    EXPECT_EQ(InternetConnectA(session.get(), host, 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0), nullptr)
        << host;
  }

  // Nobody listens on a port whose server is gone.
  std::uint16_t port;
  {
    Server gone;
    port = gone.Port();
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  EXPECT_EQ(InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);

  DWORD read = 0;
  char buffer[4];
  // A session is a valid handle of the wrong kind, which is reported differently from the pointer
  // below, which is no handle at all.
  EXPECT_FALSE(InternetReadFile(session.get(), buffer, sizeof(buffer), &read));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  int notAHandle = 0;
  EXPECT_FALSE(InternetCloseHandle(&notAHandle));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
