// A one-request web server on loopback for the shell tests: it takes one request, keeps its
// bytes (headers and body) and answers 200 with an empty body.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

// Listens on a loopback port picked by the system and serves one connection on a worker thread
// that the constructor starts. A test sends its request to HostAndPort and then calls Request or
// Body, which join the worker before reading, so the bytes no longer change by then. Serve fills
// request_ until Complete finds the headers and the announced body in it.
class HttpCapture {
 public:
  HttpCapture() {
    // Loopback requests must not be sent to a proxy of the environment.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // The port was left 0 for bind to choose, so the real one has to be read back.
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 1);
    // Started last, because Serve polls the listening socket at once.
    worker_ = std::thread([this] { Serve(); });
  }
  ~HttpCapture() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    ::close(listener_);
  }
  HttpCapture(const HttpCapture&) = delete;
  HttpCapture& operator=(const HttpCapture&) = delete;

  int Port() const { return port_; }
  std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

  // The request received (waits for it; empty when none came).
  const std::string& Request() {
    // After the first join the thread is no longer joinable, so later calls return the stored
    // bytes directly.
    if (worker_.joinable()) worker_.join();
    return request_;
  }
  std::string Body() {
    const std::string& request = Request();
    const std::size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
  }

 private:
  void Serve() {
    pollfd waiting{listener_, POLLIN, 0};
    // A hundred waits of 100 ms give the client about ten seconds to connect.
    for (int i = 0; i < 100 && !stop_; ++i) {
      if (::poll(&waiting, 1, 100) > 0) break;
    }
    if (stop_ || !(waiting.revents & POLLIN)) return;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    char buffer[4096];
    while (!Complete()) {
      pollfd readable{client, POLLIN, 0};
      // Five seconds of silence end the reading; the bytes so far are kept and the reply is still
      // sent.
      if (::poll(&readable, 1, 5000) <= 0) break;
      const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
      if (got <= 0) break;
      request_.append(buffer, static_cast<std::size_t>(got));
    }
    // MSG_NOSIGNAL in the send below keeps a client that has already closed from raising SIGPIPE
    // in the test process.
    const char reply[] = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";
    ::send(client, reply, sizeof(reply) - 1, MSG_NOSIGNAL);
    ::close(client);
  }

  bool Complete() const {
    const std::size_t end = request_.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t length = 0;
    for (const char* key : {"Content-Length:", "content-length:"}) {
      const std::size_t at = request_.find(key);
      // 15 is the length of either key with its colon, and strtoul skips the space after it.
      // Matches past the header end are body text and do not count.
      if (at != std::string::npos && at < end) length = std::strtoul(request_.c_str() + at + 15, nullptr, 10);
    }
    // With the blank line found at 60 and a length of 5, the request is complete at 69 bytes.
    return request_.size() >= end + 4 + length;
  }

  int listener_ = -1;
  int port_ = 0;
  bool stop_ = false;
  std::string request_;
  std::thread worker_;
};
