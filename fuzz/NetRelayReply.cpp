// The relay's reply to the connect request: any bytes.
#include <cstddef>
#include <cstdint>

#include "net/Relay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseRelayHeader(data, size);
  const RelayReply reply = CheckRelayReply(data, size);
  RelayStatusText(reply.status);
  return 0;
}
