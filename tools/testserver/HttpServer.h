// A tiny HTTP server for the test server's help pages and for tests, listening on 127.0.0.1 at a
// free port on a thread of its own.
// It reads one request per connection (head and a Content-Length body), records it, answers
// with what the handler returns and closes the connection. Requests are recorded before the
// reply is sent, so once a client call returns its request can be inspected.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;   // as sent: path and query
    std::string version;  // "HTTP/1.0" or "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The first header of this name (without regard to case), or "".
    std::string Header(const std::string& name) const;
  };
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  using Handler = std::function<Response(const Request&)>;

  // Without a handler every request gets 200 with an empty body.
  explicit LoopbackHttpServer(Handler handler = {});
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;
  // "127.0.0.1:<port>"
  std::string HostAndPort() const;
  std::vector<Request> Requests() const;
  // From now on every body goes out in pieces of at most this many bytes, with the pause
  // before each piece after the first (0 bytes: whole, as at first).
  void StreamBodies(std::size_t pieceBytes, int pauseMs);

 private:
  void Serve();
  void HandleConnection(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::atomic<std::size_t> pieceBytes_{0};
  std::atomic<int> pauseMs_{0};
  std::thread thread_;
};
