/*
 * Builds and judges the fixed records of the relay handshake. Both builders go through one header
 * writer, which stores magic, check word and payload length big-endian, and then fill in their own
 * payload. A received reply takes the reverse path: the header parser recomputes the check word
 * from the length it read, and only after that do version and status decide the verdict. Nothing
 * is kept between calls.
 */
#include "net/Relay.h"

#include "core/FatalError.h"
#include "core/Trace.h"
#include "net/ProtocolValues.h"

namespace {

WORD ReadBig16(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }

void WriteBig16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v >> 8);
  p[1] = static_cast<BYTE>(v);
}

void WriteRelayHeader(BYTE* out, WORD payloadLength) {
  WriteBig16(out, kRelayMagic);
  WriteBig16(out + 2, RelayCheckWord(payloadLength));
  WriteBig16(out + 4, payloadLength);
  out[6] = 0;
  out[7] = 0;
}

}  // namespace

WORD RelayCheckWord(WORD payloadLength) {
  // A connect request has 8 payload bytes: 8 XOR 0xC3A5 is 0xC3AD, and the AND clears the top bit,
  // which gives 0x43AD.
  return static_cast<WORD>((payloadLength ^ netproto::kRelayCheckXor) & netproto::kRelayCheckAnd);
}

int ParseRelayHeader(const void* bytes, std::size_t length) {
  TRACE_SCOPE("ParseRelayHeader");
  if (length < kRelayHeaderSize) return -1;
  const auto* p = static_cast<const BYTE*>(bytes);
  const WORD payload = ReadBig16(p + 4);
  if (ReadBig16(p) != kRelayMagic || ReadBig16(p + 2) != RelayCheckWord(payload)) return -1;
  // Byte 7 counts bytes that follow the payload. The sum is an int because 8 + 65535 + 255 does
  // not fit a WORD.
  return static_cast<int>(kRelayHeaderSize) + payload + p[7];
}

std::array<BYTE, kRelayRequestSize> BuildRelayConnectRequest(DWORD addressNetOrder, WORD portNetOrder) {
  std::array<BYTE, kRelayRequestSize> request{};
  WriteRelayHeader(request.data(), kRelayRequestSize - kRelayHeaderSize);
  request[8] = kRelayCommandConnect;
  // Network order is already the byte order on the wire: copy the bytes as they lie.
  for (int i = 0; i < 4; ++i) request[9 + i] = static_cast<BYTE>(addressNetOrder >> (8 * i));
  // Port 80 in network order reads as 0x5000 on a little-endian machine, so low byte first puts 00
  // 50 on the wire.
  request[13] = static_cast<BYTE>(portNetOrder);
  request[14] = static_cast<BYTE>(portNetOrder >> 8);
  request[15] = 0;
  return request;
}

std::array<BYTE, kRelayReplySize> BuildRelayReply(BYTE version, BYTE status) {
  std::array<BYTE, kRelayReplySize> reply{};
  WriteRelayHeader(reply.data(), kRelayReplySize - kRelayHeaderSize);
  reply[8] = version;
  reply[9] = status;
  return reply;
}

RelayReply CheckRelayReply(const void* bytes, std::size_t length) {
  TRACE_SCOPE("CheckRelayReply");
  if (length < kRelayReplySize) return {RelayVerdict::kShort, 0, 0};
  const auto* p = static_cast<const BYTE*>(bytes);
  // Read before the header is judged, so that a bad-header verdict still reports both bytes.
  const BYTE version = p[8];
  const BYTE status = p[9];
  if (ParseRelayHeader(p, length) != static_cast<int>(kRelayReplySize)) {
    return {RelayVerdict::kBadHeader, version, status};
  }
  if (version != kRelayVersion) return {RelayVerdict::kBadVersion, version, status};
  if (status != 0) return {RelayVerdict::kRefused, version, status};
  return {RelayVerdict::kAccepted, version, status};
}

const char* RelayStatusText(int status) {
  static const char* const kTexts[] = {
      "代理服务器内部错误\n", "认证失败\n",         "远程网络不可达\n",
      "远程主机不可达\n",     "远程主机拒绝连接\n", "DNS失败\n",
      "代理服务器不允许该连接\n", "非法的协议状态\n", "连接远程服务器失败\n",
      "非法的协议包格式\n",
  };
  if (status >= 1 && status <= 10) return kTexts[status - 1];
  return "未知代理服务器错误\n";
}

void PrintRelayError(int status) { DebugPrintf("%s", RelayStatusText(status)); }
