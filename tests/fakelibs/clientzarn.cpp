// A stand-in packet-hook library: records what the connection layer shows it, so tests
// can read the calls back through the two query exports, and, when asked, fails every send
// by throwing, as a hook that breaks would.
#include <stdexcept>
#include <string>

namespace {
std::string g_sent;
std::string g_received;
bool g_throwOnSend = false;
}  // namespace

extern "C" {

int ZarnSend(int, const char* buffer, int length, int) {
  if (g_throwOnSend) throw std::runtime_error("lost");
  if (buffer && length > 0) g_sent.append(buffer, static_cast<std::size_t>(length));
  return 0;
}

int ZarnRecv(int, const char* buffer, int length, int) {
  if (buffer && length > 0) g_received.append(buffer, static_cast<std::size_t>(length));
  return 0;
}

const char* FakeZarnSent() { return g_sent.c_str(); }
const char* FakeZarnReceived() { return g_received.c_str(); }
void FakeZarnThrowOnSend(int on) { g_throwOnSend = on != 0; }
}
