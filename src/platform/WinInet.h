// The HTTP calls of WinINet that the client makes, on libcurl: a session
// (InternetOpenA), a GET of a whole address (InternetOpenUrlA), a request built from a
// connection (InternetConnectA, HttpOpenRequestA, HttpSendRequestA), the status code
// (HttpQueryInfoA) and the body (InternetReadFile), each handle closed with
// InternetCloseHandle. Where it differs: a request runs to its end inside the call that sends
// it (InternetOpenUrlA or HttpSendRequestA) with a bounded time-out (10 s to connect, 30 s in
// all), and its body is kept in memory, at most 8 MiB of it; only http and https are spoken;
// blanks, control characters and non-ASCII bytes in a path are percent-encoded and a host name
// may hold only letters, digits, '.', '-' and '_', so that no text from a settings file can
// change where a request goes; a path without a leading '/' gets one; redirects are followed
// for GET only. Flags about caching and connection reuse are accepted and have no effect.
#pragma once

#include <cstdint>

#include "platform/Types.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;
using DWORD_PTR = std::uintptr_t;

constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;  // proxies from the environment
constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;     // never a proxy
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
constexpr DWORD INTERNET_SERVICE_HTTP = 3;

constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
constexpr DWORD INTERNET_FLAG_EXISTING_CONNECT = 0x20000000;
constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;

constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;

constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;

// Each failure answers null or FALSE with one of the errors above (or a general Win32 one)
// as the last error.
HINTERNET InternetOpenA(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass, DWORD flags);
// The user name and password are not used; only INTERNET_SERVICE_HTTP is offered.
HINTERNET InternetConnectA(HINTERNET session, LPCSTR serverName, INTERNET_PORT port, LPCSTR userName,
                           LPCSTR password, DWORD service, DWORD flags, DWORD_PTR context);
// The verb is "GET" or "POST"; the version "HTTP/1.0" or "HTTP/1.1" (null: 1.1).
HINTERNET HttpOpenRequestA(HINTERNET connection, LPCSTR verb, LPCSTR objectName, LPCSTR version, LPCSTR referrer,
                           LPCSTR* acceptTypes, DWORD flags, DWORD_PTR context);
// Headers are "Name:value" lines separated by CR LF; a length of 0xFFFFFFFF means up to the
// zero. TRUE once a reply arrived, whatever its status.
BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength);
HINTERNET InternetOpenUrlA(HINTERNET session, LPCSTR url, LPCSTR headers, DWORD headersLength, DWORD flags,
                           DWORD_PTR context);
// Only HTTP_QUERY_STATUS_CODE, as a DWORD with HTTP_QUERY_FLAG_NUMBER or else as text.
BOOL HttpQueryInfoA(HINTERNET request, DWORD infoLevel, LPVOID buffer, DWORD* bufferLength, DWORD* index);
// Copies the next part of the body; 0 bytes read means the end.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, DWORD* bytesRead);
BOOL InternetCloseHandle(HINTERNET handle);
