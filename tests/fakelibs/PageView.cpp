// A stand-in browser control for the tests. Every page operation the client calls is recorded
// as a line of text ("op#page(values);") that the tests read through FakePageView_Log. Pages
// are numbered from 1 in the order they are made. A navigation reports the page loaded (with
// the address as its text) to the page's receiver; the tests make a page report a watched
// value, a notice, an external call or a loaded text through the FakePageView_ entries, which call the
// receiver exactly as the library would, with the page that reports.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/companions/PageView.h"

namespace {

struct FakePage {
  PageViewPage table;
  int number = 0;
  PageViewSink* sink = nullptr;
  std::vector<std::string> watches;  // "source|event"
  bool released = false;
};

std::string g_log;
std::vector<std::unique_ptr<FakePage>> g_pages;

FakePage* Self(PageViewPage* page) { return reinterpret_cast<FakePage*>(page); }

void Record(PageViewPage* page, const char* op, const std::string& values) {
  g_log += std::string(op) + "#" + std::to_string(Self(page)->number) + "(" + values + ");";
}

std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

template <typename Fn, typename... Args>
void CallSink(FakePage* page, int slot, Args... args) {
  PageViewSink* sink = page->sink;
  if (sink == nullptr || slot >= sink->operationCount || sink->operations[slot] == nullptr) return;
  reinterpret_cast<Fn>(sink->operations[slot])(sink, &page->table, args...);
}

int DeclareExternal(PageViewPage* self, const char* name, const char* entry) {
  Record(self, "declare", Text(name) + "," + Text(entry));
  return 1;
}
void Release(PageViewPage* self) {
  Record(self, "release", "");
  Self(self)->released = true;
  Self(self)->sink = nullptr;
}
int Create(PageViewPage* self, DWORD flags, const PageViewRect* rect, HWND parent, HINSTANCE instance) {
  char values[160];
  std::snprintf(values, sizeof(values), "%08x,%d,%d,%d,%d,%s,%s", static_cast<unsigned>(flags), rect->x, rect->y,
                rect->width, rect->height, parent != nullptr ? "window" : "none", instance != nullptr ? "instance" : "none");
  Record(self, "create", values);
  return 1;
}
int Show(PageViewPage* self, int show) {
  Record(self, "show", std::to_string(show));
  return 1;
}
int SetOptions(PageViewPage* self, int first, int second) {
  Record(self, "options", std::to_string(first) + "," + std::to_string(second));
  return 1;
}
int Move(PageViewPage* self, const PageViewRect* rect, int show) {
  char values[96];
  std::snprintf(values, sizeof(values), "%d,%d,%d,%d,%d", rect->x, rect->y, rect->width, rect->height, show);
  Record(self, "move", values);
  return 1;
}
int SetSink(PageViewPage* self, PageViewSink* sink) {
  Record(self, "sink", sink != nullptr ? "receiver" : "none");
  Self(self)->sink = sink;
  return 1;
}
int Navigate(PageViewPage* self, const char* address, int flags) {
  Record(self, "navigate", Text(address) + "," + std::to_string(flags));
  CallSink<SinkDocCompleteFn>(Self(self), kSinkDocComplete, address);
  return 1;
}
int Watch(PageViewPage* self, const char* source, const char* event) {
  Record(self, "watch", Text(source) + "," + Text(event));
  Self(self)->watches.push_back(Text(source) + "|" + Text(event));
  return 1;
}

template <typename Fn>
PageViewOperation Op(Fn fn) {
  return reinterpret_cast<PageViewOperation>(fn);
}

const PageViewOperation g_operations[10] = {
    Op(DeclareExternal), Op(Release), Op(Create),   Op(Show), Op(SetOptions),
    Op(Move),            Op(SetSink), Op(Navigate), nullptr,  Op(Watch),
};

// The live page of a number, or null.
FakePage* Page(int number) {
  for (auto& page : g_pages) {
    if (page->number == number && !page->released) return page.get();
  }
  return nullptr;
}

bool Watches(FakePage* page, const char* event) {
  for (const std::string& watch : page->watches) {
    if (strcasecmp(watch.substr(watch.find('|') + 1).c_str(), event) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) PageViewPage* CreateInterface(const char* interfaceName, int) {
  if (interfaceName == nullptr || std::strcmp(interfaceName, kPageViewInterfaceName) != 0) return nullptr;
  auto page = std::make_unique<FakePage>();
  page->table = PageViewPage{g_operations, 10};
  page->number = static_cast<int>(g_pages.size()) + 1;
  g_pages.push_back(std::move(page));
  return &g_pages.back()->table;
}

__attribute__((visibility("default"))) const char* FakePageView_Log() { return g_log.c_str(); }
__attribute__((visibility("default"))) void FakePageView_Clear() { g_log.clear(); }

// The page reports a watched value; answers 0 when the page is gone or watches no such event.
__attribute__((visibility("default"))) int FakePageView_Value(int number, const char* event, const char* value) {
  FakePage* page = Page(number);
  if (page == nullptr || !Watches(page, event)) return 0;
  CallSink<SinkValueFn>(page, kSinkValue, event, value);
  return 1;
}

// The page's notice, then the receiver positions the client leaves empty (they must be harmless).
__attribute__((visibility("default"))) int FakePageView_Notify(int number) {
  FakePage* page = Page(number);
  if (page == nullptr) return 0;
  CallSink<SinkNotifyFn>(page, kSinkNotify, 0);
  CallSink<SinkNotifyFn>(page, 3, 0);
  CallSink<SinkNotifyFn>(page, 4, 0);
  return 1;
}

// The page finished loading with `text` (a navigation reports its address).
__attribute__((visibility("default"))) int FakePageView_Loaded(int number, const char* text) {
  FakePage* page = Page(number);
  if (page == nullptr) return 0;
  CallSink<SinkDocCompleteFn>(page, kSinkDocComplete, text);
  return 1;
}

__attribute__((visibility("default"))) int FakePageView_External(int number, const char* name, const char* value) {
  FakePage* page = Page(number);
  if (page == nullptr) return 0;
  CallSink<SinkExternalCallFn>(page, kSinkExternalCall, name, value);
  return 1;
}

// Page `number` reports through the receiver of page `other`: a page that is not the receiver's
// own must not be heard.
__attribute__((visibility("default"))) int FakePageView_ValueThrough(int number, int other, const char* event,
                                                                     const char* value) {
  FakePage* page = Page(number);
  FakePage* owner = Page(other);
  if (page == nullptr || owner == nullptr || owner->sink == nullptr) return 0;
  PageViewSink* sink = owner->sink;
  reinterpret_cast<SinkValueFn>(sink->operations[kSinkValue])(sink, &page->table, event, value);
  return 1;
}

__attribute__((visibility("default"))) int FakePageView_PageCount() { return static_cast<int>(g_pages.size()); }
}
