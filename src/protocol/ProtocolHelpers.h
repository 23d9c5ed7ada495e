// Helpers every message family shares: reading a received message safely, reaching the root
// window and the message boxes, the own character and the map registry, and moving the one
// server connection from server to server.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "net/MsgHeader.h"
#include "platform/Types.h"
#include "ui/MainWin.h"

class CCharacter;
class CMapArray;

namespace protocol {

// The header of a message that holds one; false for a message shorter than 12 bytes, whose
// handler then ignores it.
bool ReadHeader(const char* msg, int length, MsgHeader& header);
// The bytes after the header (empty when there are none).
std::string_view Body(const char* msg, int length);
// The body as a text: up to its first zero or its end.
std::string BodyText(const char* msg, int length);
// The message's bytes from an offset on; the caller has checked the length.
inline const BYTE* Bytes(const char* msg, int offset) { return reinterpret_cast<const BYTE*>(msg) + offset; }

// Reads a '/'-separated body that may also carry raw bytes, never past its end. Each read
// answers false when the body is used up or the field is malformed, and the caller stops.
class CSlashBodyReader {
 public:
  explicit CSlashBodyReader(std::string_view body) : m_text(body), m_end(static_cast<int>(body.size())) {}
  bool AtEnd() const { return m_position >= m_end; }
  // The field up to the next '/', cut on a character boundary to fit size - 1 bytes.
  bool Text(char* output, std::size_t size);
  // A field of the digits 0-9 only.
  bool Number(int& output);
  // The next count bytes as they stand (no separator follows them).
  bool Raw(void* output, std::size_t count);

 private:
  std::string m_text;
  int m_end;
  int m_position = 0;
};

// A message longer than the protocol allows: the stream can no longer be trusted, and the
// client ends with the network error box.
[[noreturn]] void StopOnBadNetworkData();

// Window command of the root window (a direct call that has done its work when it returns);
// nothing while the root window does not exist.
// An alert of the message-box queue whose OK sends the answer (0: none) with its word.
void Alert(const char* text, int answer = 0, int word = 0);
void CloseAllMsgBoxes();

// The weather's type, while the weather object exists.
void SetWeatherType(int type);

// The own character and the registry of the current map; null before start-up.
CCharacter* OwnCharacter();
// The player's input, paused while the character enters the world, taken again: the entry went
// through, or it failed and the player must answer the alert that says so.
void ReleaseInputHold();
CMapArray* MapRegistry();

// Whether the installation sends the game connection through the relay ("UseProxy" = "yes");
// when it does, the relay's address and port are handed to the connection.
bool ApplyRelaySetting();
// Closes connection 0 (no connection-error message), names the server and connects, through
// the relay when asked.
bool Reconnect(const char* address, int port, bool useRelay);

// Milliseconds the UI thread waits before it connects to the next server.
inline constexpr DWORD kServerChangeWaitMs = 1000;

}  // namespace protocol
