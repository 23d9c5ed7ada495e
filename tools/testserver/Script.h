// The script of the scripted test server: what it expects the client to send and what it
// sends back, step by step, with the faults it can inject. A script is a C++ table of Steps
// or the text format that tools/testserver/README.md documents.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/MsgHeader.h"

namespace testserver {

enum class StepKind {
  kAccept,
  kRelay,
  kExpect,
  kExpectConnect,
  kExpectNone,
  kSend,
  kOn,
  kEvery,
  kSleep,
  kInstall,
  kRaw,
  kCloseMidFrame,
  kClose,
  kReset,
  kWaitClose,
  kWorld,
  kMark,
  kAgain
};

// What an expect step checks of the next message; an unset field is not checked.
struct HeaderCheck {
  std::optional<std::int32_t> value;
  std::optional<WORD> at6;
  std::optional<WORD> at8;
  std::optional<WORD> at10;
  std::optional<std::string> header;  // all 12 bytes
};

struct Step {
  StepKind kind = StepKind::kClose;
  MsgHeader header{};               // send, on, every, closemid; expect: header.id
  std::optional<std::string> body;  // send, on, every, closemid; expect: the body to match;
                                    // expectconnect: the connect text ($PORT is replaced)
  HeaderCheck check;                // expect
  WORD trigger = 0;                 // on: the message id that is answered
  std::optional<std::string> match; // on: the body a message of that id must have (any if unset)
  bool transformed = false;         // send: '+' frame
  bool splitEveryByte = false;      // send: one byte per write
  bool stars = false;               // send: '*' between characters
  int delayMs = 0;                  // accept; sleep, expectnone, every: milliseconds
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
Step ExpectConnect(std::string text);
Step ExpectNone(int ms);
Step Send(WORD id, std::string body = {}, std::int32_t value = 0);
Step On(WORD trigger, Step reply);
// A rule that answers only the messages of the id whose body is `body`.
Step OnBody(WORD trigger, std::string body, Step reply);
Step Every(int ms, Step message);
Step SleepFor(int ms);
Step Install(DWORD mode, std::string key);
Step Raw(std::string bytes);
Step CloseMidFrame(WORD id, std::string body = {});
Step Close();
Step Reset();
Step WaitClose();
// From here until the connection closes the server's world answers what it knows.
Step World();
// A client may come back as often as it likes: at `again` its next connection is taken up by
// the `mark` before it whose stage (`accept`, then `expect`) expects the message it sends first.
Step Mark();
Step Again();

// Body builders for C++ scripts. An item {u16 type, u16 length, data}; a list item of walked
// bodies {u16 type, u16 count, u16 size, records}, each record cut or zero-padded to the size;
// records back to back for the counted bodies (count and size go in the header); one zlib
// stream of the bytes, for compressed bodies and the compressed items inside them.
std::string TlvItem(WORD type, const std::string& data);
std::string RecordListItem(WORD type, WORD size, const std::vector<std::string>& records);
std::string Records(std::size_t size, const std::vector<std::string>& records);
std::string Deflated(const std::string& bytes);
// A message with the whole header given (its id included).
Step SendMessage(const MsgHeader& header, std::string body = {});

// Splits a line of the text form into words: blanks separate them, '#' starts a comment, a
// quoted word keeps its blanks and takes the escapes; false for a quote left open.
bool Tokenize(const std::string& line, std::vector<std::string>& words);
// One step from the words of its line; nothing when they do not make a step.
std::optional<Step> ParseStep(const std::vector<std::string>& words, const std::string& baseDir);

// Parses the text form; on an error returns nothing and says which line in `error`. Files
// named with "@FILE" are read relative to `baseDir` (empty: the working folder).
std::optional<Script> ParseScript(const std::string& text, std::string* error, const std::string& baseDir = "");

// A whole message: the header followed by the body.
std::string MessageBytes(const MsgHeader& header, const std::string& body);
// Replaces every "$PORT" with the port's decimal digits.
std::string SubstitutePort(std::string text, int port);

// The key-stream definition of a transform with this key, and the install message (65534)
// that carries it for `mode` (mode 0 switches the transform off and carries no definition).
std::string InstallDefinition(const std::string& key);
std::string InstallMessage(DWORD mode, const std::string& key);

}  // namespace testserver
