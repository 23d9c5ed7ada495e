// The garden replies (message 884) with the beehive's: the first byte picks the reply code
// 501-542, the rest is the message (header and body) handed to the garden state over the real
// game data, small garden tables and a headless root window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ProtocolWorldSetup.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"

namespace {

constexpr WORD kFirstCode = 501;
constexpr WORD kCodeCount = 42;

void MakeWorld() {
  MakeProtocolWorld();
  g_XmlGardenMgr.LoadXmlText(
      "<g><plant id=\"1\" growth_cycle=\"8\" need_garden_level=\"2\"/><plant id=\"2\"/>"
      "<steal/><steal strength_daily=\"0\"/><steal strength_daily=\"12\"/><level lvl=\"1\"/>"
      "<celllevel level=\"1\" min_id=\"0\" max_id=\"49\"/><celllevel level=\"2\" min_id=\"50\" max_id=\"98\"/>"
      "<cell number=\"0\" level=\"1\"/><cell number=\"1\" level=\"1\"/><cell number=\"2\" level=\"2\"/>"
      "<cell number=\"99\" level=\"2\"/></g>");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (MakeWorld(), true);
  (void)made;
  if (size < 1) return 0;
  std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (message.size() >= 8) {
    const WORD id = CGameControl::kGardenMsgId;
    const WORD code = static_cast<WORD>(kFirstCode + data[0] % kCodeCount);
    std::memcpy(message.data() + 4, &id, sizeof id);
    std::memcpy(message.data() + 6, &code, sizeof code);
  }
  // An exact-size copy, so that any read past the message is caught.
  char* copy = static_cast<char*>(std::malloc(message.size() + 1));
  std::memcpy(copy, message.data(), message.size());
  g_pGameControl->GCL_DoMsg(copy, static_cast<int>(message.size()));
  std::free(copy);
  return 0;
}
