// The server's prompt message (4627) through the root window: the first input byte is the
// prompt kind, the second its argument, the rest the body; the windows a prompt opens are
// drawn. Messages over 1,024 bytes are made too, to reach the length check.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ProtocolWorldSetup.h"

namespace {

CMainWnd* s_pRoot = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (s_pRoot = MakeProtocolWorld(), true);
  (void)made;
  if (size < 2) return 0;
  const MsgHeader header{0, 4627, static_cast<WORD>(data[0] | data[1] << 8), 0, 0};
  std::string message(reinterpret_cast<const char*>(&header), sizeof header);
  message.append(reinterpret_cast<const char*>(data) + 2, size - 2);
  g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  DropQueuedBoxes(*s_pRoot);
  s_pRoot->Draw();
  return 0;
}
