/*
 * Answers HTTP requests on a loopback socket from one background thread, one connection at a time.
 * The constructor opens the listening socket and a wake-up pipe before it starts the thread; the
 * thread waits on both, and the destructor writes to the pipe to end it. A connection passes
 * through reading the head, parsing it, reading the body, recording the request, calling the
 * handler and sending the reply. The recorded requests are shared with callers under the mutex,
 * the streaming settings through atomics.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Checked before each further read, so the buffer can pass this limit by at most one chunk of 4096
// bytes.
constexpr size_t kMaxHead = 64 * 1024;
// A larger declared length ends the connection without a reply, before the rest of the body is
// read.
constexpr size_t kMaxBody = 16 * 1024 * 1024;

bool SendAll(int fd, const std::string& data) {
  for (size_t sent = 0; sent < data.size();) {
    // send may take only a part, hence the loop. MSG_NOSIGNAL turns a closed peer into an error
    // return; without it SIGPIPE could end the whole process.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Parses the head (request line and header lines, CR LF separated) into the request.
bool ParseHead(const std::string& head, LoopbackHttpServer::Request& request) {
  // The head comes without its closing blank line, so a request without headers has no CR LF at
  // all: the whole head is then the request line and the loop below is skipped.
  size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const size_t first = requestLine.find(' ');
  const size_t second = requestLine.find(' ', first + 1);
  if (first == std::string::npos || second == std::string::npos) return false;
  request.method = requestLine.substr(0, first);
  // "GET /a?b HTTP/1.1" has its blanks at 3 and 8, so the target is the 4 characters from 4 on,
  // "/a?b".
  request.target = requestLine.substr(first + 1, second - first - 1);
  request.version = requestLine.substr(second + 1);
  while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    // A line without a colon is passed over; it does not make the request invalid.
    if (colon == std::string::npos) continue;
    const size_t valueStart = line.find_first_not_of(' ', colon + 1);
    request.headers.emplace_back(line.substr(0, colon),
                                 valueStart == std::string::npos ? "" : line.substr(valueStart));
  }
  return true;
}

}  // namespace

std::string LoopbackHttpServer::Request::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (::strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return {};
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe(wakeFds_) != 0) {
    throw std::runtime_error("loopback HTTP server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because Serve uses both the socket and the pipe at once.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  const char stop = 's';
  // The poll in Serve has no timeout, so this byte is what wakes an idle thread.
  [[maybe_unused]] const ssize_t ignored = ::write(wakeFds_[1], &stop, 1);
  // The descriptors may be closed only after the thread has ended, since it still polls them until
  // then.
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LoopbackHttpServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

void LoopbackHttpServer::StreamBodies(std::size_t pieceBytes, int pauseMs) {
  pieceBytes_ = pieceBytes;
  pauseMs_ = pauseMs;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // Looked at before the listening socket, so a stop wins over a client that is waiting to
    // connect.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval timeout{5, 0};  // a silent client never blocks the server for long
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    // Runs on this same thread, the handler included; further clients wait in the listen queue
    // until it returns.
    HandleConnection(fd);
    ::close(fd);
  }
}

void LoopbackHttpServer::HandleConnection(int fd) {
  std::string data;
  char chunk[4096];
  size_t headEnd;
  // Searches the whole buffer again after each read, so an end mark split between two reads is
  // found.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHead) return;
    const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) return;
    data.append(chunk, static_cast<size_t>(n));
  }
  Request request;
  if (!ParseHead(data.substr(0, headEnd), request)) return;
  // Without the header the text is empty and the length 0: the request has no body.
  const size_t bodyLength = std::strtoull(request.Header("Content-Length").c_str(), nullptr, 10);
  if (bodyLength > kMaxBody) return;
  // The reads for the head may already have brought the start of the body.
  request.body = data.substr(headEnd + 4);
  while (request.body.size() < bodyLength) {
    const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) return;
    request.body.append(chunk, static_cast<size_t>(n));
  }
  // Drops what came beyond the declared length; no second request is read from a connection.
  request.body.resize(bodyLength);
  {
    // The lock covers only the recording, so Requests() can be called while the handler runs.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  const Response response = handler_ ? handler_(request) : Response{};
  std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  for (const auto& [name, value] : response.headers) reply += name + ": " + value + "\r\n";
  reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
  // Read once, so that the piece size stays the same through this body.
  const std::size_t pieceBytes = pieceBytes_;
  if (pieceBytes == 0) {
    reply += response.body;
    SendAll(fd, reply);
    return;
  }
  if (!SendAll(fd, reply)) return;
  // A body of 10 bytes in pieces of 4 goes out as 4, 4 and 2 bytes, with a pause before the second
  // and third.
  for (std::size_t at = 0; at < response.body.size(); at += pieceBytes) {
    if (at > 0) ::usleep(static_cast<useconds_t>(pauseMs_) * 1000);
    if (!SendAll(fd, response.body.substr(at, pieceBytes))) return;
  }
}
