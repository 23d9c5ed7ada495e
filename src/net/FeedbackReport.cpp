/*
 * Posts a player's text as a single URL-encoded form field to a configured web host.
 * SendFeedbackReport builds the form, reads host and path from the settings and passes all three
 * to HttpPostForm, which returns once the request has been sent or has failed. The form is kept
 * within kFeedbackFormLimit by cutting the text, not by refusing it.
 */
#include "net/FeedbackReport.h"

#include <cstdlib>
#include <cstring>

#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/WinInet.h"

namespace {

constexpr char kLineBreakMark[] = "<br>";
constexpr char kFormHeaders[] = "Accept:*/*\r\nContent-Type:application/x-www-form-urlencoded\r\n";
constexpr std::size_t kHostSize = 100;  // at most 99 characters
constexpr std::size_t kPathSize = 64;   // at most 63 characters

void AppendFormEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    // Unsigned, so that bytes from 0x80 up give valid kHex indexes: 0xE5 becomes "%E5".
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '*') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

// The value with line breaks made marks, encoded, and cut before the first character or mark
// whose encoded form would not fit `room` bytes: never inside an escape, a character or a mark.
std::string EncodeFormValue(const char* text, std::size_t room) {
  std::string value;
  std::string encoded;
  char previous = '\0';
  for (const char* p = text; *p != '\0';) {
    const char c = *p;
    std::size_t step = 1;
    std::string_view piece;
    if (c == '\r' || c == '\n') {
      // A line feed after a carriage return or another line feed adds nothing, so "\r\n" gives one
      // mark and "\n\n" also gives one, while "\r\n\r\n" gives two.
      if (!(c == '\n' && (previous == '\r' || previous == '\n'))) piece = kLineBreakMark;
    } else {
      // A byte from 0x81 up is taken together with the next one as a double-byte character, so
      // both are kept or cut as one. At the end of the text it stands alone, which keeps p from
      // stepping over the terminator.
      step = static_cast<unsigned char>(c) >= 0x81 && p[1] != '\0' ? 2 : 1;
      piece = std::string_view(p, step);
    }
    encoded.clear();
    AppendFormEncoded(encoded, piece);
    // With room 10, "ab\r\ncd" gives "ab" and the 8 bytes "%3Cbr%3E", exactly 10; "c" would make
    // 11 and ends the loop.
    if (value.size() + encoded.size() > room) break;
    value += encoded;
    previous = c;
    p += step;
  }
  return value;
}

// "host:port" gives the port when it is a number from 1 to 65535; otherwise port 80.
INTERNET_PORT SplitHostPort(std::string& host) {
  const std::size_t colon = host.rfind(':');
  // The limit of five digits also keeps strtol far from overflow.
  if (colon == std::string::npos || colon + 1 >= host.size() || host.size() - colon - 1 > 5) return INTERNET_DEFAULT_HTTP_PORT;
  if (host.find_first_not_of("0123456789", colon + 1) != std::string::npos) return INTERNET_DEFAULT_HTTP_PORT;
  const long port = std::strtol(host.c_str() + colon + 1, nullptr, 10);
  if (port < 1 || port > 65535) return INTERNET_DEFAULT_HTTP_PORT;
  // The host is shortened only for a valid port; "name:0" keeps its whole text and gets port 80.
  host.resize(colon);
  return static_cast<INTERNET_PORT>(port);
}

}  // namespace

std::string FormatFeedbackForm(const char* name, const char* text) {
  TRACE_SCOPE("FormatFeedbackForm");
  std::string form;
  AppendFormEncoded(form, name ? name : "");
  form += '=';
  // Room for the encoded value once the field, "=" and a terminating zero are counted.
  const std::size_t used = form.size() + 1;
  // The comparison comes first because the subtraction is unsigned and would wrap once the field
  // name alone reaches the limit.
  if (used < kFeedbackFormLimit) form += EncodeFormValue(text ? text : "", kFeedbackFormLimit - used);
  return form;
}

bool HttpPostForm(const std::string& form, const char* host, const char* path) {
  TRACE_SCOPE("HttpPostForm");
  std::string hostName = host ? host : "";
  // Has to run before the connection is opened, since it strips the port from hostName.
  const INTERNET_PORT port = SplitHostPort(hostName);
  HINTERNET session = InternetOpenA("", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (session == nullptr) return false;
  bool sent = false;
  if (HINTERNET connection = InternetConnectA(session, hostName.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)) {
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE;
    if (HINTERNET request = HttpOpenRequestA(connection, "POST", path, "HTTP/1.0", nullptr, nullptr, flags, 0)) {
      // True means only that the request was sent; the server's status code and reply are not
      // read.
      sent = HttpSendRequestA(request, kFormHeaders, static_cast<DWORD>(std::strlen(kFormHeaders)), const_cast<char*>(form.data()),
                              static_cast<DWORD>(form.size())) != FALSE;
      InternetCloseHandle(request);
    }
    InternetCloseHandle(connection);
  }
  // Handles are closed from the innermost outwards, each only if it was opened.
  InternetCloseHandle(session);
  return sent;
}

bool SendFeedbackReport(const char* text) {
  TRACE_SCOPE("SendFeedbackReport");
  const std::string form = FormatFeedbackForm(kFeedbackFieldName, text);
  char host[kHostSize];
  GetGameConfigString(GameKey::FeedBack, host, sizeof(host), GameDefault::FeedBack);
  // A host of four characters or fewer counts as not configured and ends the report before any
  // network call; the path is held to the same rule.
  if (std::strlen(host) <= 4) return false;
  char path[kPathSize];
  GetGameConfigString(GameKey::FDFileName, path, sizeof(path), GameDefault::FDFileName);
  if (std::strlen(path) <= 4) return false;
  return HttpPostForm(form, host, path);
}
