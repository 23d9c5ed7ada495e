// What the log-in, character and game-entry families share with each other, the answers of
// the message boxes and the frame loop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace protocol {

// Message-box answers these families use: log out to the log-in screen, and hand a typed
// text to the window command given as the word.
inline constexpr int kAnswerLogout = 1550;
inline constexpr int kAnswerForwardInput = 1606;
inline constexpr int kAnswerEnterGame = 1541;
inline constexpr int kAnswerSelectChar = 1543;
inline constexpr int kAnswerDeleteChar = 1544;
inline constexpr int kAnswerPatchNotice = 1625;
// The own character's option flag that is set once the entry notices have been seen.
inline constexpr DWORD kLoginFlagNoticesDone = 0x10000;
// The root command of the hardware token window: a challenge opens it, an answer closes it.
inline constexpr int kCmdTokenWnd = 923;
// The longest token challenge code a prompt shows.
inline constexpr std::size_t kMaxChallenge = 63;
// The notice shown on entering the world for a resource patch level, or null when none is due
// (also for level 0: nothing probed).
const char* PatchNotice(DWORD level);

// A server address a redirect names: "address/port" or "address/port/ticket", the address
// under 16 characters, the port digits, the ticket an unsigned number; the body at most 127
// bytes.
struct ServerAddress {
  std::string address;
  int port = 0;
  DWORD ticket = 0;
};
bool ParseServerAddress(std::string_view body, ServerAddress& out, bool withTicket);

// Verification failures counted over the run (tests reset them).
int CodeImageFailures();
void ResetCodeImageFailures();

// The parts of the entry into the world that the entry callback and the entry box's answer
// share: the entry requests with the input released and the map view asked for; the
// start-up window once per run (`shown` is the caller's flag) when status 7 is on, the
// no-start-window flag is off and the level is above `minLevel`; a frame message to the root;
// hands-free mode switched on.
void BeginWorldEntry();
void OfferStartWindow(bool& shown, int minLevel);
void QueueFrameMsg(int id);
void EndWorldEntry();

// Milliseconds after the connect text within which the greeting is awaited; after them the
// frame loop enters the world itself.
inline constexpr DWORD kEntryFallbackMs = 5000;
// Called once per frame after the server messages: enters the world when the greeting has not
// come in time.
void RunEntryFallback();

}  // namespace protocol

// The entry callback: enters the world once the greeting was confirmed, or from the frame loop
// when no greeting came in time (the argument is not used).
void Self_EnterGame(int unused);
