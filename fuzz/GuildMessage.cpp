// Guild messages (883) of any sub-type and body, handed to the guild model over the real game
// data, with the model empty or holding a whole picture (information, two groups, members).
// The first byte picks the start (bit 0) and the sub-type (200 + the rest modulo 125); the
// remaining bytes are the message from its header on.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ProtocolWorldSetup.h"
#include "net/Tlv.h"
#include "social/GuildMgr.h"

namespace {

std::string Message(WORD subType, const std::string& body) {
  MsgHeader header{};
  header.id = CGuildMgr::kMsgId;
  header.at6 = subType;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

CGuildMgr WholePicture() {
  CGuildMgr model;
  std::string info;
  TlvAppend(info, 1, "L", 1);
  TlvAppend(info, 2, "A", 1);
  TlvAppend(info, 3, "V\0W", 3);
  std::string groups;
  GuildMemberData data{};
  data.flags = 2;
  data.level = 30;
  TlvAppend(groups, 6, "<XXX>", 5);
  for (const char* name : {"L", "A", "V"}) {
    TlvAppend(groups, 7, name, 1);
    TlvAppend(groups, 8, &data, sizeof data);
  }
  TlvAppend(groups, 6, "G", 1);
  TlvAppend(groups, 7, "M", 1);
  TlvAppend(groups, 8, &data, sizeof data);
  for (const auto& [subType, body] : {std::pair<WORD, std::string>{200, info}, {201, groups}}) {
    const std::string message = Message(subType, body);
    model.ParseData(message.data(), static_cast<int>(message.size()));
  }
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = MakeProtocolWorld();
  static const CGuildMgr picture = WholePicture();
  if (size < 1) return 0;
  CGuildMgr& model = g_pSelfData->m_guildMgr;
  model = (data[0] & 1) != 0 ? picture : CGuildMgr{};
  std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (message.size() >= 8) {
    const WORD subType = static_cast<WORD>(200 + (data[0] >> 1) % 125);
    std::memcpy(message.data() + 6, &subType, sizeof subType);
  }
  model.ParseData(message.data(), static_cast<int>(message.size()));
  DropQueuedBoxes(*root);
  return 0;
}
