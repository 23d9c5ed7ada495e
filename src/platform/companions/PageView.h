// The browser-control library "pageview.dll", loaded at run time. Its export "CreateInterface",
// called with ("IPAGEVIEW_INTERFACE2", 0), answers a new page object: a table of operations
// that the client calls by position, each taking the page as its first argument. The page
// window lives over the main window; it reports back through a receiver object of the
// client's, again a table of operations called by position, each given the receiver and the
// page that calls. A position beyond a table, or an empty one, is not called. Operations that
// answer an int answer 0 when they failed. The library is a Windows component: here it is
// normally absent, and the client then shows no pages.
#pragma once

#include "platform/Types.h"
#include "platform/companions/SlotTable.h"

using PageViewOperation = void (*)();

struct PageViewPage {
  const PageViewOperation* operations;
  int operationCount;
};

// The client's receiver: the library calls its operations on the user-interface thread.
struct PageViewSink {
  const PageViewOperation* operations;
  int operationCount;
};

// A page rectangle in pixels, from the main window's outer top-left corner.
struct PageViewRect {
  int x;
  int y;
  int width;
  int height;
};

inline constexpr char kPageViewLibrary[] = "pageview.dll";
inline constexpr char kPageViewFactoryName[] = "CreateInterface";
inline constexpr char kPageViewInterfaceName[] = "IPAGEVIEW_INTERFACE2";
// The flag word the client creates every page window with.
inline constexpr DWORD kPageViewCreateFlags = 0x80000000u;

using PageViewFactory = PageViewPage* (*)(const char* interfaceName, int reserved);

// Positions of the page table and their signatures.
enum PageViewSlot : int {
  kPageDeclareExternal = 0,
  kPageRelease = 1,
  kPageCreate = 2,
  kPageShow = 3,
  kPageSetOptions = 4,
  kPageMove = 5,
  kPageSetSink = 6,
  kPageNavigate = 7,
  kPageWatch = 9,
};
// Makes a name the page's script may call, reported as an external call (name, value).
using PageDeclareExternalFn = int (*)(PageViewPage* self, const char* name, const char* entry);
// The page is gone afterwards.
using PageReleaseFn = void (*)(PageViewPage* self);
using PageCreateFn = int (*)(PageViewPage* self, DWORD flags, const PageViewRect* rect, HWND parent, HINSTANCE instance);
using PageShowFn = int (*)(PageViewPage* self, int show);
using PageSetOptionsFn = int (*)(PageViewPage* self, int first, int second);
// Places the page window; with `show` 1 it is shown there too.
using PageMoveFn = int (*)(PageViewPage* self, const PageViewRect* rect, int show);
// The receiver, or null for none.
using PageSetSinkFn = int (*)(PageViewPage* self, PageViewSink* sink);
using PageNavigateFn = int (*)(PageViewPage* self, const char* address, int flags);
// When the page holds a value for the source, the receiver hears (event, value).
using PageWatchFn = int (*)(PageViewPage* self, const char* source, const char* event);

// Positions of the receiver table and their signatures.
enum PageViewSinkSlot : int {
  kSinkDocComplete = 0,
  kSinkExternalCall = 1,
  kSinkNotify = 2,
  kSinkValue = 5,
};
using SinkDocCompleteFn = void (*)(PageViewSink* self, PageViewPage* page, const char* text);
using SinkExternalCallFn = void (*)(PageViewSink* self, PageViewPage* page, const char* name, const char* value);
using SinkNotifyFn = void (*)(PageViewSink* self, PageViewPage* page, int value);
using SinkValueFn = void (*)(PageViewSink* self, PageViewPage* page, const char* event, const char* value);
