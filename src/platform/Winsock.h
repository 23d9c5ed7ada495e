// Winsock 2 for the client's one TCP connection, on POSIX sockets, with the Winsock names,
// structures, error codes and event values. WSAAsyncSelect is served by the message pump: a
// pump source polls the selected sockets without waiting and posts the window message with
// Winsock's event semantics - FD_CONNECT once when a connect ends (its error in the high
// word), FD_WRITE after a connect and again after a send that would have blocked, FD_READ
// while data waits (posted again only after the next WSARecv, so it is level-triggered),
// FD_CLOSE once after the end of the stream (error 0) or a reset (WSAECONNRESET). A SOCKET is
// a handle that is never reused within a process, so an event still queued for a closed
// socket can never be taken for a newer one. Differences: only IPv4 stream sockets exist;
// overlapped I/O is not offered (the overlapped arguments must be null); a non-blocking
// connect always reports WSAEWOULDBLOCK and its outcome, failures included, arrives as
// FD_CONNECT, as on Windows.
#pragma once

#include "platform/Types.h"

using SOCKET = UINT_PTR;
constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
constexpr int SOCKET_ERROR = -1;

constexpr int AF_INET = 2;
constexpr int SOCK_STREAM = 1;
constexpr int IPPROTO_TCP = 6;
constexpr int TCP_NODELAY = 0x0001;
constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;
constexpr ULONG INADDR_NONE = 0xFFFFFFFFu;

// Socket events of WSAAsyncSelect.
constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;

// Error codes.
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENETRESET = 10052;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTDOWN = 10064;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;

struct in_addr {
  ULONG s_addr;  // network byte order
};

struct sockaddr {
  USHORT sa_family;
  char sa_data[14];
};

struct sockaddr_in {
  SHORT sin_family;
  USHORT sin_port;  // network byte order
  in_addr sin_addr;
  char sin_zero[8];
};
using SOCKADDR = sockaddr;
using SOCKADDR_IN = sockaddr_in;
static_assert(sizeof(sockaddr_in) == 16 && sizeof(sockaddr) == 16, "IPv4 addresses are 16 bytes");

struct WSAData {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};
using WSADATA = WSAData;
using LPWSADATA = WSADATA*;

struct WSABUF {
  ULONG len;
  char* buf;
};
using LPWSABUF = WSABUF*;

struct WSAOVERLAPPED;
using LPWSAOVERLAPPED = WSAOVERLAPPED*;
using LPWSAOVERLAPPED_COMPLETION_ROUTINE = void (*)(DWORD, DWORD, LPWSAOVERLAPPED, DWORD);

constexpr WORD WSAGETSELECTEVENT(LPARAM lParam) { return LOWORD(static_cast<std::uintptr_t>(lParam)); }
constexpr WORD WSAGETSELECTERROR(LPARAM lParam) { return HIWORD(static_cast<std::uintptr_t>(lParam)); }
constexpr LPARAM WSAMAKESELECTREPLY(WORD event, WORD error) { return static_cast<LPARAM>(MAKELONG(event, error)); }

// Version 2.2 (or any 2.x) is offered. The first successful call registers the pump source;
// each call must be matched by WSACleanup.
int WSAStartup(WORD versionRequested, LPWSADATA data);
// The last matching call closes every socket still open and removes the pump source.
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

SOCKET socket(int af, int type, int protocol);
int setsockopt(SOCKET s, int level, int optionName, const char* optionValue, int optionLength);
int connect(SOCKET s, const sockaddr* name, int nameLength);
// Events 0 stops the notifications. Any other mask makes the socket non-blocking.
int WSAAsyncSelect(SOCKET s, HWND window, UINT message, long events);
int WSASend(SOCKET s, LPWSABUF buffers, DWORD bufferCount, DWORD* bytesSent, DWORD flags,
            LPWSAOVERLAPPED overlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE completion);
int WSARecv(SOCKET s, LPWSABUF buffers, DWORD bufferCount, DWORD* bytesReceived, DWORD* flags,
            LPWSAOVERLAPPED overlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE completion);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);

// Dotted IPv4 text ("127.0.0.1") to an address in network byte order; INADDR_NONE when the
// text is not four decimal parts of 0 to 255.
ULONG inet_addr(const char* text);
USHORT htons(USHORT value);
USHORT ntohs(USHORT value);
ULONG htonl(ULONG value);
ULONG ntohl(ULONG value);
