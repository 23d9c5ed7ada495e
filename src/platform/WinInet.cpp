/*
 * Runs HTTP requests through libcurl behind a handle interface. A session leads to a connection
 * and that to a request, each new handle starting as a copy of its parent; InternetOpenUrlA goes
 * from session to request in one step. Sending blocks until Perform has the whole reply in memory,
 * and only then do HttpQueryInfoA and InternetReadFile serve the status and body from there.
 * Failures are reported through SetLastError.
 */
#include "platform/WinInet.h"

#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <map>
#include <string>

#include "platform/System.h"

namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kTotalTimeoutMs = 30000;
// Limits the memory one reply can take. A longer reply is cut at this size and still counts as a
// success.
constexpr size_t kMaxBody = 8 * 1024 * 1024;

enum class Kind { kSession, kConnection, kRequest };

// One type serves all three kinds, so that a child can be made by copying its parent. The copy
// shares the sessionClosed flag, while agent and direct are plain copies.
struct Handle {
  Kind kind;
  // Set when the session is closed: a transfer still running for it stops at once.
  std::shared_ptr<std::atomic<bool>> sessionClosed;
  bool direct = false;     // sessions and everything opened from them
  std::string agent;
  std::string origin;      // connections and requests: "http://host:port"
  std::string verb;        // requests
  std::string path;
  bool http10 = false;
  bool sent = false;
  long status = 0;
  std::string body;
  // Stays between 0 and body.size(); InternetReadFile relies on this when it subtracts. Perform
  // resets it together with the body.
  size_t readPosition = 0;
};

// Open handles; a call in progress holds its own reference, so closing a handle from another
// thread never pulls it away underneath.
std::mutex handleMutex;
std::map<HINTERNET, std::shared_ptr<Handle>> handles;

HINTERNET Register(std::shared_ptr<Handle> handle) {
  std::lock_guard lock(handleMutex);
  // The object's address serves as the key. The map's reference keeps the object alive, so no
  // other open handle can have the same address. It is read before the pointer is moved from.
  HINTERNET key = handle.get();
  handles.emplace(key, std::move(handle));
  return key;
}

// The handle when it is open and of the kind asked for; sets the last error otherwise.
std::shared_ptr<Handle> FindHandle(HINTERNET h, Kind kind) {
  std::lock_guard lock(handleMutex);
  const auto it = handles.find(h);
  if (it == handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A handle of another kind gets its own error, so a caller can tell it from one that is closed
  // or unknown.
  if (it->second->kind != kind) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return it->second;
}

void InitCurlOnce() {
  static std::once_flag once;
  // curl_global_init must run once before other use of libcurl; call_once makes threads that
  // arrive together wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Percent-encodes the bytes that cannot stand in a request line as they are.
std::string EncodeUnsafe(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Covers control characters, the space, DEL and bytes above ASCII: a space becomes %20. The
    // percent sign passes unchanged, so text that is already encoded is not encoded twice.
    if (u <= 0x20 || u >= 0x7F) {
      // Room for the percent sign, two hex digits and the terminator.
      char escape[4];
      std::snprintf(escape, sizeof(escape), "%%%02X", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

bool IsHostName(const std::string& host) {
  if (host.empty()) return false;
  for (const char c : host) {
    // The cast matters: isalnum is undefined for negative values, which a plain char may hold.
    // Refusing all other characters keeps slashes, spaces and line breaks out of the address built
    // from the name.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
  }
  return true;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  return ::strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// A well-formed http or https address with an acceptable host, or an empty text with the
// last error set.
std::string CheckedUrl(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return {};
  }
  // Checked after the separator, so text without "://" is reported as invalid and a scheme such as
  // ftp as unrecognized.
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return {};
  }
  const size_t hostStart = schemeEnd + 3;
  // The host ends at a port, path, query or fragment, or at the end of the text. A bracketed IPv6
  // address fails the check, as the bracket is not an allowed character.
  const size_t hostEnd = url.find_first_of(":/?#", hostStart);
  if (!IsHostName(url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart))) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return {};
  }
  return EncodeUnsafe(url);
}

curl_slist* HeaderList(LPCSTR headers, DWORD length) {
  if (headers == nullptr) return nullptr;
  // A length of 0xFFFFFFFF means the text is terminated by a zero. With another length, reading
  // stops there or at an earlier zero.
  const std::string text = length == 0xFFFFFFFF ? std::string(headers) : std::string(headers, ::strnlen(headers, length));
  curl_slist* list = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    // Empty pieces are skipped, so CR LF pairs and blank lines add nothing: "A: 1\r\nB: 2" gives
    // two entries. libcurl copies the string, so the temporary may go.
    if (end > start) list = curl_slist_append(list, text.substr(start, end - start).c_str());
    start = end + 1;
  }
  return list;
}

// What the libcurl callbacks need. It lives on the stack of Perform and points into the request,
// which the caller keeps alive for the whole transfer.
struct Transfer {
  std::string* body;
  const std::atomic<bool>* sessionClosed;
  bool truncated = false;
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result makes libcurl abort, which ErrorFor turns into the internal error.
  return static_cast<Transfer*>(user)->sessionClosed->load() ? 1 : 0;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->body->size() + bytes > kMaxBody) {
    // Keeps just what still fits: with 8388000 bytes stored and 1000 arriving, 608 are added to
    // reach 8388608.
    transfer->body->append(data, kMaxBody - transfer->body->size());
    transfer->truncated = true;
    // Fewer bytes than were offered makes libcurl stop with CURLE_WRITE_ERROR; the truncated flag
    // lets Perform tell this from a real failure.
    return 0;  // stops the transfer; the part kept is the reply
  }
  transfer->body->append(data, bytes);
  return bytes;
}

DWORD ErrorFor(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return ERROR_INTERNET_CONNECTION_RESET;
    default: return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// Runs the request to its end and keeps the status and body in it.
bool Perform(Handle& request, const std::string& url, curl_slist* headers, const void* data, size_t dataLength) {
  InitCurlOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  // Takes ownership of the headers before the check below, so they are freed on each way out.
  // libcurl does not copy the list, so it must last until the transfer is done.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
  if (!curl) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  // A request can be sent again; the old reply is dropped so that the new one does not follow it.
  request.body.clear();
  request.readPosition = 0;
  Transfer transfer{&request.body, request.sessionClosed.get()};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Without this libcurl may use signals for timeouts, which does not go well with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // Progress is off by default in libcurl, and OnProgress would then not be called and closing the
  // session would not stop the transfer.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  if (request.direct) curl_easy_setopt(c, CURLOPT_PROXY, "");
  if (!request.agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, request.agent.c_str());
  if (request.http10) curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  if (headerList) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
  if (request.verb == "POST") {
    // The size must be set before the data: COPYPOSTFIELDS copies as many bytes as the size says,
    // and without one it would stop at the first zero byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(dataLength));
    curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, data != nullptr ? static_cast<const char*>(data) : "");
  } else {
    // Only GET follows redirects, five at most and again only to http or https. A POST gets the
    // redirect status itself as its result.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  }
  const CURLcode code = curl_easy_perform(c);
  // An HTTP error such as 404 is not a failure here: the transfer worked, and the caller finds 404
  // in the status.
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.truncated)) {
    SetLastError(ErrorFor(code));
    return false;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &request.status);
  request.sent = true;
  return true;
}

}  // namespace

HINTERNET InternetOpenA(LPCSTR agent, DWORD accessType, LPCSTR /*proxy*/, LPCSTR /*proxyBypass*/, DWORD /*flags*/) {
  auto session = std::make_shared<Handle>();
  session->kind = Kind::kSession;
  // The flag is created here once and shared by every handle that descends from this session.
  session->sessionClosed = std::make_shared<std::atomic<bool>>(false);
  session->direct = accessType == INTERNET_OPEN_TYPE_DIRECT;
  session->agent = agent != nullptr ? agent : "";
  return Register(std::move(session));
}

HINTERNET InternetConnectA(HINTERNET session, LPCSTR serverName, INTERNET_PORT port, LPCSTR /*userName*/,
                           LPCSTR /*password*/, DWORD service, DWORD /*flags*/, DWORD_PTR /*context*/) {
  const std::shared_ptr<Handle> parent = FindHandle(session, Kind::kSession);
  if (parent == nullptr) return nullptr;
  if (service != INTERNET_SERVICE_HTTP) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (serverName == nullptr || !IsHostName(serverName)) {
    SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return nullptr;
  }
  // Copying the session passes on its agent, proxy choice and closed flag; only the kind and
  // origin are new.
  auto connection = std::make_shared<Handle>(*parent);
  connection->kind = Kind::kConnection;
  connection->origin = "http://" + std::string(serverName) + ":" +
                       std::to_string(port == 0 ? INTERNET_DEFAULT_HTTP_PORT : port);
  return Register(std::move(connection));
}

HINTERNET HttpOpenRequestA(HINTERNET connection, LPCSTR verb, LPCSTR objectName, LPCSTR version, LPCSTR /*referrer*/,
                           LPCSTR* /*acceptTypes*/, DWORD /*flags*/, DWORD_PTR /*context*/) {
  const std::shared_ptr<Handle> parent = FindHandle(connection, Kind::kConnection);
  if (parent == nullptr) return nullptr;
  const std::string method = verb != nullptr ? verb : "GET";
  const std::string httpVersion = version != nullptr ? version : "HTTP/1.1";
  // The comparison is exact, so "get" in small letters is refused.
  if ((method != "GET" && method != "POST") || (httpVersion != "HTTP/1.0" && httpVersion != "HTTP/1.1")) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto request = std::make_shared<Handle>(*parent);
  request->kind = Kind::kRequest;
  request->verb = method;
  request->http10 = httpVersion == "HTTP/1.0";
  const std::string path = objectName != nullptr ? objectName : "/";
  // The path must start with a slash because it is appended directly to the origin: "index"
  // becomes "/index", and an empty name becomes "/".
  request->path = EncodeUnsafe(path.empty() || path.front() != '/' ? "/" + path : path);
  return Register(std::move(request));
}

BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength) {
  const std::shared_ptr<Handle> handle = FindHandle(request, Kind::kRequest);
  if (handle == nullptr) return FALSE;
  // Without data the length counts as 0, whatever the caller passed, so no bytes are read through
  // a null pointer.
  const size_t length = optional != nullptr ? optionalLength : 0;
  return Perform(*handle, handle->origin + handle->path, HeaderList(headers, headersLength), optional, length) ? TRUE
                                                                                                            : FALSE;
}

HINTERNET InternetOpenUrlA(HINTERNET session, LPCSTR url, LPCSTR headers, DWORD headersLength, DWORD /*flags*/,
                           DWORD_PTR /*context*/) {
  const std::shared_ptr<Handle> parent = FindHandle(session, Kind::kSession);
  if (parent == nullptr) return nullptr;
  const std::string checked = CheckedUrl(url != nullptr ? url : "");
  if (checked.empty()) return nullptr;
  auto request = std::make_shared<Handle>(*parent);
  request->kind = Kind::kRequest;
  request->verb = "GET";
  // The request is sent before it is registered, so a failed one leaves no handle behind for the
  // caller to close.
  if (!Perform(*request, checked, HeaderList(headers, headersLength), nullptr, 0)) return nullptr;
  return Register(request);
}

BOOL HttpQueryInfoA(HINTERNET request, DWORD infoLevel, LPVOID buffer, DWORD* bufferLength, DWORD* /*index*/) {
  const std::shared_ptr<Handle> handle = FindHandle(request, Kind::kRequest);
  if (handle == nullptr) return FALSE;
  if (bufferLength == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The status code is the only information offered, as a number or as text, and only once a send
  // has succeeded.
  if ((infoLevel & ~HTTP_QUERY_FLAG_NUMBER) != HTTP_QUERY_STATUS_CODE || !handle->sent) {
    SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
    return FALSE;
  }
  if ((infoLevel & HTTP_QUERY_FLAG_NUMBER) != 0) {
    if (buffer == nullptr || *bufferLength < sizeof(DWORD)) {
      *bufferLength = sizeof(DWORD);
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    const DWORD status = static_cast<DWORD>(handle->status);
    std::memcpy(buffer, &status, sizeof(status));
    *bufferLength = sizeof(status);
    return TRUE;
  }
  const std::string text = std::to_string(handle->status);
  // The terminator counts towards the space needed but not towards the length returned: status 200
  // needs 4 bytes, and 3 is reported on success.
  if (buffer == nullptr || *bufferLength < text.size() + 1) {
    *bufferLength = static_cast<DWORD>(text.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *bufferLength = static_cast<DWORD>(text.size());
  return TRUE;
}

BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, DWORD* bytesRead) {
  const std::shared_ptr<Handle> handle = FindHandle(file, Kind::kRequest);
  if (handle == nullptr) return FALSE;
  if (bytesRead == nullptr || (buffer == nullptr && bytesToRead != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const size_t left = handle->body.size() - handle->readPosition;
  // Success with 0 bytes read marks the end. A body of 10 bytes read in steps of 4 gives 4, 4, 2
  // and then 0.
  const size_t count = std::min<size_t>(left, bytesToRead);
  if (count > 0) std::memcpy(buffer, handle->body.data() + handle->readPosition, count);
  handle->readPosition += count;
  *bytesRead = static_cast<DWORD>(count);
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
  std::shared_ptr<Handle> closed;
  {
    std::lock_guard lock(handleMutex);
    const auto it = handles.find(handle);
    if (it == handles.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The reference is moved out of the map so that the object, with its body, is freed after the
    // lock is released, or later still if a call is using it.
    closed = std::move(it->second);
    handles.erase(it);
  }
  // Handles opened from the session stay in the map and must each be closed, but a transfer on
  // them now aborts. Closing a connection or request leaves the flag alone.
  if (closed->kind == Kind::kSession) closed->sessionClosed->store(true);
  return TRUE;
}
