/*
 * Serves the files of one folder over a loopback HTTP server, reading each anew for every request.
 * The server's callback enters Answer, which drops the query and picks the generated page, a
 * delayed file or a plain file. File then resolves the path through InsideFolder and fills in the
 * port.
 */
#include "HelpResponder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include <unistd.h>

namespace testserver {

namespace {

constexpr char kSlowPrefix[] = "/slow/";
constexpr char kLargePath[] = "/large.txt";
constexpr char kPortMark[] = "$PORT";

LoopbackHttpServer::Response NotFound() { return {404, "not found", {}}; }

// A request path as a relative path inside the served folder; empty when it would leave it.
std::filesystem::path InsideFolder(const std::string& path) {
  if (path.size() < 2 || path[0] != '/' || path.find('\\') != std::string::npos) return {};
  // Normalizing first lets "/a/../b.txt" pass as "b.txt", while "/../x" keeps its ".." and is
  // refused below; "//x" leaves the absolute "/x", also refused.
  const std::filesystem::path relative = std::filesystem::path(path.substr(1)).lexically_normal();
  if (relative.empty() || relative.is_absolute()) return {};
  for (const auto& part : relative)
    if (part == "..") return {};
  return relative;
}

}  // namespace

CHelpResponder::CHelpResponder(std::filesystem::path folder, int slowMs)
    : folder_(std::move(folder)),
      slowMs_(slowMs),
      server_([this](const LoopbackHttpServer::Request& request) { return Answer(request); }) {}

std::string CHelpResponder::LargePage() {
  std::string page;
  char line[96];
  for (int n = 1; page.size() < kLargeBytes; ++n) {
    std::snprintf(line, sizeof line, "第%04d行：这是一页很长的在线帮助。\r\n", n);
    page += line;
  }
  // The loop stops at or past the limit; this trims the page to exactly kLargeBytes, even
  // mid-line.
  page.resize(kLargeBytes);
  return page;
}

LoopbackHttpServer::Response CHelpResponder::Answer(const LoopbackHttpServer::Request& request) const {
  if (request.method != "GET") return NotFound();
  const std::string path = request.target.substr(0, request.target.find('?'));
  if (path == kLargePath) return {200, LargePage(), {}};
  if (path.rfind(kSlowPrefix, 0) == 0) {
    ::usleep(static_cast<useconds_t>(slowMs_) * 1000);
    // The array size counts the terminating NUL, so 7 - 2 = 5 keeps the prefix's last slash:
    // "/slow/a.txt" becomes "/a.txt".
    return File(path.substr(sizeof kSlowPrefix - 2));
  }
  return File(path);
}

LoopbackHttpServer::Response CHelpResponder::File(const std::string& path) const {
  const std::filesystem::path relative = InsideFolder(path);
  if (relative.empty()) return NotFound();
  std::error_code error;
  const std::filesystem::path file = folder_ / relative;
  if (!std::filesystem::is_regular_file(file, error)) return NotFound();
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string port = std::to_string(Port());
  // Searching resumes after the inserted digits.
  for (std::size_t at = text.find(kPortMark); at != std::string::npos; at = text.find(kPortMark, at + port.size()))
    text.replace(at, sizeof kPortMark - 1, port);
  return {200, std::move(text), {}};
}

}  // namespace testserver
