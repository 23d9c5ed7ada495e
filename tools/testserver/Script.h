// The script of the scripted test server: what it expects the client to send and what it
// sends back, step by step, with the faults it can inject. A script is a C++ table of Steps
// or a small text format, one step per line ('#' starts a comment):
//
//   accept [delay=MS]            take the next connection, optionally after a delay
//   relay [version=V] [status=S] [reply=TEXT] [merge]
//                                act as the relay: read the 16-byte connect request, reply
//                                (reply= gives the reply's bytes as they stand); with merge
//                                the reply goes out in one write with the next send
//   expect ID [body=TEXT]        wait for the client's next message; check its id and body
//   send ID [value=N] [p1=N] [p2=N] [p3=N] [body=TEXT] [plus] [split] [stars]
//                                send a message: plus = '+' frame through the installed
//                                transform, split = one byte per write, stars = '*' between
//                                all characters
//   install MODE KEY             send the transform install (message 65534) for MODE with a
//                                key-stream definition of KEY
//   raw TEXT                     send bytes as they stand
//   closemid ID [body=TEXT]      send the first half of a frame, then close
//   close                        close the connection
//   reset                        abort the connection (the client sees a reset)
//   waitclose                    record what the client still sends until it closes
//
// TEXT may be quoted ("...") and may use \n, \\, \" and \xNN escapes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/MsgHeader.h"

namespace testserver {

enum class StepKind { kAccept, kRelay, kExpect, kSend, kInstall, kRaw, kCloseMidFrame, kClose, kReset, kWaitClose };

struct Step {
  StepKind kind = StepKind::kClose;
  MsgHeader header{};               // send, closemid; expect: header.id
  std::optional<std::string> body;  // send, closemid; expect: the body to match, if given
  bool transformed = false;         // send: '+' frame
  bool splitEveryByte = false;      // send: one byte per write
  bool stars = false;               // send: '*' between characters
  int delayMs = 0;                  // accept
  BYTE relayVersion = 1;            // relay
  BYTE relayStatus = 0;             // relay
  bool mergeWithNext = false;       // relay
  DWORD transformMode = 0;          // install
  std::string data;                 // install: key; raw: bytes; relay: reply bytes if given
};

using Script = std::vector<Step>;

// Builders for C++ scripts.
Step Accept(int delayMs = 0);
Step Relay(BYTE version = 1, BYTE status = 0, bool mergeWithNext = false);
Step RelayRawReply(std::string reply);
Step Expect(WORD id, std::optional<std::string> body = std::nullopt);
Step Send(WORD id, std::string body = {}, std::int32_t value = 0);
Step Install(DWORD mode, std::string key);
Step Raw(std::string bytes);
Step CloseMidFrame(WORD id, std::string body = {});
Step Close();
Step Reset();
Step WaitClose();

// Parses the text form; on an error returns nothing and says which line in `error`.
std::optional<Script> ParseScript(const std::string& text, std::string* error);

// A whole message: the header followed by the body.
std::string MessageBytes(const MsgHeader& header, const std::string& body);

// The key-stream definition of a transform with this key, and the install message (65534)
// that carries it for `mode` (mode 0 switches the transform off and carries no definition).
std::string InstallDefinition(const std::string& key);
std::string InstallMessage(DWORD mode, const std::string& key);

}  // namespace testserver
