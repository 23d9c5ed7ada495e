/*
 * Turns the text form of a script into the steps the test server runs, and builds the same steps
 * and their message bytes for scripts written in C++. ParseScript takes the text line by line,
 * Tokenize splits a line into words, and ParseStep picks a builder by the first word and lets
 * ApplyOption change the step it made. A bad number, file or option comes back as a failure
 * through these calls up to ParseScript, which names the line. The type and length fields of
 * bodies are copied straight from memory, so they have the machine's byte order.
 */
#include "Script.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/Compression.h"
#include "net/ProtocolValues.h"

namespace testserver {

Step Accept(int delayMs) {
  Step s;
  s.kind = StepKind::kAccept;
  s.delayMs = delayMs;
  return s;
}

Step Relay(BYTE version, BYTE status, bool mergeWithNext) {
  Step s;
  s.kind = StepKind::kRelay;
  s.relayVersion = version;
  s.relayStatus = status;
  s.mergeWithNext = mergeWithNext;
  return s;
}

// The server sends these bytes in place of the reply it would build; an empty string leaves it
// with the built one of version 1 and status 0.
Step RelayRawReply(std::string reply) {
  Step s = Relay();
  s.data = std::move(reply);
  return s;
}

// Without a body any body is accepted; an empty string demands an empty one.
Step Expect(WORD id, std::optional<std::string> body) {
  Step s;
  s.kind = StepKind::kExpect;
  s.header.id = id;
  s.body = std::move(body);
  return s;
}

Step ExpectConnect(std::string text) {
  Step s;
  s.kind = StepKind::kExpectConnect;
  s.body = std::move(text);
  return s;
}

Step ExpectNone(int ms) {
  Step s;
  s.kind = StepKind::kExpectNone;
  s.delayMs = ms;
  return s;
}

// Turns a finished send step into a rule. Only the kind and trigger change, so the header, body
// and frame options still describe the reply, and header.id stays the id that is sent, not the one
// that is answered.
Step On(WORD trigger, Step reply) {
  reply.kind = StepKind::kOn;
  reply.trigger = trigger;
  return reply;
}

Step OnBody(WORD trigger, std::string body, Step reply) {
  Step rule = On(trigger, std::move(reply));
  rule.match = std::move(body);
  return rule;
}

// The first message is due as soon as the step is reached, the next ones `ms` after the last was
// sent. The server sends them from its read loop, so none goes out while it is not reading.
Step Every(int ms, Step message) {
  message.kind = StepKind::kEvery;
  message.delayMs = ms;
  return message;
}

Step SleepFor(int ms) {
  Step s;
  s.kind = StepKind::kSleep;
  s.delayMs = ms;
  return s;
}

Step Send(WORD id, std::string body, std::int32_t value) {
  Step s;
  s.kind = StepKind::kSend;
  s.header.id = id;
  s.header.value = value;
  s.body = std::move(body);
  return s;
}

Step Install(DWORD mode, std::string key) {
  Step s;
  s.kind = StepKind::kInstall;
  s.transformMode = mode;
  s.data = std::move(key);
  return s;
}

// These bytes go out as they are: no header, no frame and no "$PORT" replacement.
Step Raw(std::string bytes) {
  Step s;
  s.kind = StepKind::kRaw;
  s.data = std::move(bytes);
  return s;
}

// Built like a send step, as the server makes the whole frame first, then writes half of it and
// closes.
Step CloseMidFrame(WORD id, std::string body) {
  Step s = Send(id, std::move(body));
  s.kind = StepKind::kCloseMidFrame;
  return s;
}

namespace {

// A step of a kind that takes no value.
Step Bare(StepKind kind) {
  Step s;
  s.kind = kind;
  return s;
}

}  // namespace

Step World() { return Bare(StepKind::kWorld); }

// A default Step already has the kind kClose.
Step Close() { return Step{}; }

Step Mark() { return Bare(StepKind::kMark); }

Step Again() { return Bare(StepKind::kAgain); }

Step Reset() { return Bare(StepKind::kReset); }

Step WaitClose() { return Bare(StepKind::kWaitClose); }

std::string MessageBytes(const MsgHeader& header, const std::string& body) {
  std::string bytes(netproto::kMsgHeaderSize, '\0');
  WriteMsgHeader(bytes.data(), header);
  return bytes + body;
}

std::string SubstitutePort(std::string text, int port) {
  static const std::string kPort = "$PORT";
  const std::string digits = std::to_string(port);
  // The search goes on behind the digits just written. With port 8080, "a$PORTb" is found at 1,
  // becomes "a8080b", and the next search starts at 5.
  for (std::size_t at = text.find(kPort); at != std::string::npos; at = text.find(kPort, at + digits.size())) {
    text.replace(at, kPort.size(), digits);
  }
  return text;
}

// One byte for the kind, then the key: a key of 8 bytes gives a definition of 9.
std::string InstallDefinition(const std::string& key) {
  return std::string(1, static_cast<char>(netproto::kTransformKindKeyStream)) + key;
}

std::string InstallMessage(DWORD mode, const std::string& key) {
  const std::string definition = InstallDefinition(key);
  MsgHeader header{static_cast<std::int32_t>(mode), netproto::kMsgChangeDyndec, 0, 0, 0};
  const DWORD length = static_cast<DWORD>(definition.size());
  // The length is a 32-bit number lying across at8 and at10; 9 bytes give at8 = 9 and at10 = 0 on
  // a little-endian machine.
  std::memcpy(&header.at8, &length, sizeof length);
  return MessageBytes(header, mode == 0 ? std::string() : definition);
}

bool Tokenize(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // '#' starts a comment only where a word would begin; in "a#b" it is an ordinary character.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    // Quotes may open in the middle of a word, so body="a b" is the single word body=a b. A
    // carriage return counts as a blank, which lets lines ending in CR LF pass.
    while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
      const char c = line[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '\\' && i < line.size()) {
        // Escapes work outside quotes too. A backslash that ends the line has nothing to escape
        // and is kept as it is.
        const char e = line[i++];
        if (e == 'n') {
          word += '\n';
        } else if (e == 'x' && i + 2 <= line.size() && std::isxdigit(static_cast<unsigned char>(line[i])) &&
                   std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
          // "\x41" gives 'A'. Without two hexadecimal digits after it the 'x' itself is added by
          // the last branch.
          word += static_cast<char>(std::strtol(line.substr(i, 2).c_str(), nullptr, 16));
          i += 2;
        } else {
          word += e;
        }
      } else {
        word += c;
      }
    }
    // The words before the open one have already been added to `words`.
    if (quoted) return false;
    words.push_back(std::move(word));
  }
  return true;
}

namespace {

bool ToNumber(const std::string& text, long min, long max, long& out) {
  // strtol would take an empty text for a valid 0.
  if (text.empty()) return false;
  char* end = nullptr;
  // Base 0 reads "0x10" as 16 and "010" as 8. A number too large for long is clamped to its end,
  // which the range check refuses as long as `max` lies below that.
  const long value = std::strtol(text.c_str(), &end, 0);
  if (*end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

// Bytes written as pairs of hexadecimal digits.
std::optional<std::string> FromHex(const std::string& text) {
  // An empty text passes and gives no bytes, so "body=" on an expect step demands an empty body.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) || !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
      return std::nullopt;
    }
    bytes += static_cast<char>(std::strtol(text.substr(i, 2).c_str(), nullptr, 16));
  }
  return bytes;
}

std::optional<std::string> ReadFile(const std::string& baseDir, const std::string& name) {
  std::ifstream file(baseDir.empty() || name.front() == '/' ? name : baseDir + "/" + name, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream bytes;
  // An empty file makes this insertion fail, but str() still returns an empty string, so it counts
  // as an empty body and not as an error.
  bytes << file.rdbuf();
  return bytes.str();
}

// "TYPE:HEX,TYPE:HEX...": records {u16 type, u16 length, bytes}.
std::optional<std::string> FromTlv(const std::string& text) {
  std::string bytes;
  std::stringstream records(text);
  std::string record;
  // On a little-endian machine "0x10:4142" gives the bytes 10 00 02 00 41 42. A comma at the very
  // end is accepted, while an empty record between two commas has no colon and is refused.
  while (std::getline(records, record, ',')) {
    const std::size_t colon = record.find(':');
    long type = 0;
    if (colon == std::string::npos || !ToNumber(record.substr(0, colon), 0, 0xFFFF, type)) return std::nullopt;
    const auto data = FromHex(record.substr(colon + 1));
    // The length field has only 16 bits.
    if (!data || data->size() > 0xFFFF) return std::nullopt;
    const WORD head[2] = {static_cast<WORD>(type), static_cast<WORD>(data->size())};
    bytes.append(reinterpret_cast<const char*>(head), sizeof head);
    bytes += *data;
  }
  return bytes;
}

std::optional<std::string> Compressed(const std::string& hex) {
  const auto data = FromHex(hex);
  if (!data) return std::nullopt;
  const auto packed = CompMsg(data->data(), data->size());
  if (!packed) return std::nullopt;
  return std::string(packed->begin(), packed->end());
}

// Turns a failed conversion into a refused option and leaves the step's body as it was.
bool SetBody(Step& step, std::optional<std::string> bytes) {
  if (!bytes) return false;
  step.body = std::move(bytes);
  return true;
}

// Applies one "key=value" or flag word to a step.
bool ApplyOption(Step& step, const std::string& word, const std::string& baseDir) {
  // Splits at the first '=' only, so "text=a=b" has the value "a=b".
  const std::size_t eq = word.find('=');
  const std::string key = word.substr(0, eq);
  const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
  const bool expect = step.kind == StepKind::kExpect;
  long n = 0;
  if (eq == std::string::npos) {
    // The flags shape what is sent, so an expect step takes none.
    if (expect) return false;
    if (key == "plus") return (step.transformed = true);
    if (key == "split") return (step.splitEveryByte = true);
    if (key == "stars") return (step.stars = true);
    if (key == "merge") return (step.mergeWithNext = true);
    return false;
  }
  // Tested before the other forms of body, so a leading '@' names a file for expect and send steps
  // alike. A sent body that itself begins with '@' can be given with hex=.
  if (key == "body" && !value.empty() && value.front() == '@') return SetBody(step, ReadFile(baseDir, value.substr(1)));
  // The same key reads differently by kind: "body=4142" is the two bytes "AB" for an expect step
  // and the four characters "4142" for a send step.
  if (key == "body") return expect ? SetBody(step, FromHex(value)) : SetBody(step, value);
  if (key == "text" && expect) return SetBody(step, value);
  if (key == "hdr" && expect) {
    const auto bytes = FromHex(value);
    if (!bytes || bytes->size() != netproto::kMsgHeaderSize) return false;
    step.check.header = bytes;
    return true;
  }
  if (!expect && key == "hex") return SetBody(step, FromHex(value));
  if (!expect && key == "tlv") return SetBody(step, FromTlv(value));
  if (!expect && key == "zbody") return SetBody(step, Compressed(value));
  if (key == "reply" && step.kind == StepKind::kRelay && !value.empty()) {
    step.data = value;
    return true;
  }
  // A number out of range makes this condition false; the word then matches nothing further down
  // and is refused at the p1 to p3 test. "delay=70000" goes that way, as does an empty "reply=".
  if (key == "delay" && ToNumber(value, 0, 60000, n)) return step.delayMs = static_cast<int>(n), true;
  if (key == "version" && ToNumber(value, 0, 255, n)) return step.relayVersion = static_cast<BYTE>(n), true;
  if (key == "status" && ToNumber(value, 0, 255, n)) return step.relayStatus = static_cast<BYTE>(n), true;
  if (key == "value" && ToNumber(value, INT32_MIN, INT32_MAX, n)) {
    // An expect step keeps the number among its checks, where an unset field means "not checked";
    // a 0 in its header could not say that.
    if (expect) step.check.value = static_cast<std::int32_t>(n);
    else step.header.value = static_cast<std::int32_t>(n);
    return true;
  }
  // p1, p2 and p3 stand for the header fields at6, at8 and at10, and index the pointer tables
  // below.
  const int index = key == "p1" ? 0 : key == "p2" ? 1 : key == "p3" ? 2 : -1;
  if (index < 0 || !ToNumber(value, 0, 0xFFFF, n)) return false;
  const WORD param = static_cast<WORD>(n);
  if (expect) {
    std::optional<WORD>* checks[] = {&step.check.at6, &step.check.at8, &step.check.at10};
    *checks[index] = param;
  } else {
    WORD* params[] = {&step.header.at6, &step.header.at8, &step.header.at10};
    *params[index] = param;
  }
  return true;
}

}  // namespace

// `words` must not be empty; ParseScript skips blank lines before it calls this. Verbs that take
// options only set `step` and go on to the loop at the end, the others check their exact word
// count and return at once.
std::optional<Step> ParseStep(const std::vector<std::string>& words, const std::string& baseDir) {
  const std::string& verb = words[0];
  std::size_t firstOption = 1;
  Step step;
  long n = 0;
  if (verb == "accept") {
    step = Accept();
  } else if (verb == "relay") {
    step = Relay();
  } else if (verb == "expect" || verb == "send" || verb == "closemid") {
    if (words.size() < 2 || !ToNumber(words[1], 0, 0xFFFF, n)) return std::nullopt;
    const WORD id = static_cast<WORD>(n);
    step = verb == "expect" ? Expect(id) : verb == "send" ? Send(id) : CloseMidFrame(id);
    firstOption = 2;
  } else if (verb == "on" || verb == "every") {
    const long max = verb == "on" ? 0xFFFF : 3600000;
    // on ID [text=TEXT|body=HEX] send ...: the rule answers only the messages with that body.
    std::optional<std::string> match;
    std::size_t send = 2;
    if (verb == "on" && words.size() > 2 && words[2] != "send") {
      // A throwaway expect step makes ApplyOption read the word by the rules for expected bodies.
      // An option that sets no body, such as p1=3, is refused by the second test.
      Step check = Expect(0);
      if (!ApplyOption(check, words[2], baseDir) || !check.body) return std::nullopt;
      match = check.body;
      send = 3;
    }
    // Besides "send" its id must be there: "on 5 send 6" has 4 words with send = 2, and "on 5
    // text=hi send 6" has 5 with send = 3. The interval of `every` must be at least 1 ms.
    if (words.size() < send + 2 || words[send] != "send" || !ToNumber(words[1], verb == "on" ? 0 : 1, max, n)) {
      return std::nullopt;
    }
    // The rest is parsed as a line of its own, so the message takes the options of a send step. As
    // it begins with "send", rules cannot be nested.
    auto message = ParseStep(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(send), words.end()), baseDir);
    if (!message) return std::nullopt;
    // Every stores the interval in delayMs and so replaces a delay= given with the message.
    if (verb == "every") return Every(static_cast<int>(n), std::move(*message));
    return match ? OnBody(static_cast<WORD>(n), std::move(*match), std::move(*message)) : On(static_cast<WORD>(n), std::move(*message));
  } else if (verb == "expectconnect" || verb == "raw") {
    // Exactly one word may follow, so a text with blanks has to be quoted.
    if (words.size() != 2) return std::nullopt;
    return verb == "raw" ? Raw(words[1]) : ExpectConnect(words[1]);
  } else if (verb == "expectnone" || verb == "sleep") {
    if (words.size() != 2 || !ToNumber(words[1], 0, 600000, n)) return std::nullopt;
    return verb == "sleep" ? SleepFor(static_cast<int>(n)) : ExpectNone(static_cast<int>(n));
  } else if (verb == "install") {
    if (words.size() != 3 || !ToNumber(words[1], 0, 0xFFFFFFFF, n)) return std::nullopt;
    return Install(static_cast<DWORD>(n), words[2]);
  } else if (verb == "close" || verb == "reset" || verb == "waitclose" || verb == "world" || verb == "mark" ||
             verb == "again") {
    if (words.size() != 1) return std::nullopt;
    if (verb == "world") return World();
    if (verb == "mark" || verb == "again") return verb == "mark" ? Mark() : Again();
    return verb == "close" ? Close() : verb == "reset" ? Reset() : WaitClose();
  } else {
    return std::nullopt;
  }
  // Options apply from left to right, so a later one replaces an earlier one for the same field; a
  // single refused word rejects the whole step.
  for (std::size_t i = firstOption; i < words.size(); ++i) {
    if (!ApplyOption(step, words[i], baseDir)) return std::nullopt;
  }
  return step;
}

std::optional<Script> ParseScript(const std::string& text, std::string* error, const std::string& baseDir) {
  Script script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool marked = false;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so that the number in the error fits the text.
    ++number;
    std::vector<std::string> words;
    const bool ok = Tokenize(line, words);
    if (ok && words.empty()) continue;
    std::optional<Step> step = ok ? ParseStep(words, baseDir) : std::nullopt;
    if (step && step->kind == StepKind::kAgain && !marked) step.reset();  // nothing to go back to
    if (!step) {
      if (error != nullptr) *error = "line " + std::to_string(number) + ": " + line;
      return std::nullopt;
    }
    // Set only after the `again` test above, which therefore sees just the marks of earlier lines.
    marked = marked || step->kind == StepKind::kMark;
    script.push_back(std::move(*step));
  }
  return script;
}

}  // namespace testserver

namespace testserver {

// The size is cut to 16 bits, so `data` may have at most 65535 bytes if the length is to match.
std::string TlvItem(WORD type, const std::string& data) {
  const WORD head[2] = {type, static_cast<WORD>(data.size())};
  return std::string(reinterpret_cast<const char*>(head), sizeof head) + data;
}

std::string Records(std::size_t size, const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& record : records) {
    // With size 4, "abcdef" is cut to "abcd" and "ab" is filled up with two zero bytes.
    std::string fitted = record.substr(0, size);
    fitted.resize(size, '\0');
    bytes += fitted;
  }
  return bytes;
}

std::string RecordListItem(WORD type, WORD size, const std::vector<std::string>& records) {
  // The head is 6 bytes long and holds the number of records, not of bytes: two records of size 4
  // make an item of 6 + 8 = 14 bytes.
  const WORD head[3] = {type, static_cast<WORD>(records.size()), size};
  return std::string(reinterpret_cast<const char*>(head), sizeof head) + Records(size, records);
}

std::string Deflated(const std::string& bytes) {
  const auto packed = CompMsg(bytes.data(), bytes.size());
  // A failed compression gives an empty string, where Compressed above gives nothing and so
  // refuses the option.
  return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

Step SendMessage(const MsgHeader& header, std::string body) {
  Step step = Send(header.id, std::move(body), header.value);
  // Send fills in only the id and the value; the whole header is copied over them to bring in at6,
  // at8 and at10.
  step.header = header;
  return step;
}

}  // namespace testserver
