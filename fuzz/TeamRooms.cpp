// The team-room lists of message 1044: the first byte picks the room list or the joined
// rooms' member list, the rest is the body.
#include <cstddef>
#include <cstdint>

#include "social/TeamRooms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* body = reinterpret_cast<const char*>(data + 1);
  if ((data[0] & 1) != 0) {
    CTeamMemberMgr members;
    members.ParseData(body, size - 1);
  } else {
    CTeamRoomMgr rooms;
    rooms.ParseData(body, size - 1);
  }
  return 0;
}
