// The help web server of the test server: serves the files below a folder (the installation's
// data folder, where the kit writes its help pages) over loopback HTTP, the way the help browser
// and the help texts fetch them. A served text has every "$PORT" replaced by the responder's
// own port, so that a page can link back to it. Besides the files:
//   /slow/<path>   the file of <path>, answered after a pause
//   /large.txt     a help page of 40 KB, more than the client keeps of a reply
// A missing file, a path that leaves the folder and any method but GET are answered 404.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "HttpServer.h"

namespace testserver {

class CHelpResponder {
 public:
  static constexpr int kSlowMs = 1500;
  static constexpr std::size_t kLargeBytes = 40 * 1024;

  explicit CHelpResponder(std::filesystem::path folder, int slowMs = kSlowMs);

  std::uint16_t Port() const { return server_.Port(); }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const { return server_.BaseUrl(); }
  std::vector<LoopbackHttpServer::Request> Requests() const { return server_.Requests(); }

  // The 40 KB page: numbered lines of text.
  static std::string LargePage();
  // The answer to one request (what the server sends back).
  LoopbackHttpServer::Response Answer(const LoopbackHttpServer::Request& request) const;

 private:
  LoopbackHttpServer::Response File(const std::string& path) const;

  std::filesystem::path folder_;
  int slowMs_;
  LoopbackHttpServer server_;  // last: it answers from its thread once the rest is set
};

}  // namespace testserver
