#include "core/Hook.h"

#include <mutex>

#include "core/FatalError.h"
#include "core/Trace.h"

namespace {

// The hooks of the process as a list threaded through the hooks themselves; hooks are made at
// start-up and in tests, possibly before main, so the list is built on first use.
struct HookList {
  std::mutex lock;
  HookBase* first = nullptr;
};

HookList& Hooks() {
  static HookList list;
  return list;
}

}  // namespace

void TraceUnsetHook(const char* name) {
  TRACE_SCOPE("TraceUnsetHook");
  DebugPrintf("hook %s is not set: nothing done\n", name ? name : "?");
}

HookBase::HookBase(const char* name) : m_name(name) {
  HookList& list = Hooks();
  std::lock_guard<std::mutex> guard(list.lock);
  m_next = list.first;
  if (m_next != nullptr) m_next->m_previous = this;
  list.first = this;
}

HookBase::~HookBase() {
  HookList& list = Hooks();
  std::lock_guard<std::mutex> guard(list.lock);
  if (m_previous != nullptr) m_previous->m_next = m_next;
  else list.first = m_next;
  if (m_next != nullptr) m_next->m_previous = m_previous;
}

void ForEachHook(const std::function<void(const HookBase& hook)>& visit) {
  HookList& list = Hooks();
  std::lock_guard<std::mutex> guard(list.lock);
  for (const HookBase* hook = list.first; hook != nullptr; hook = hook->m_next) visit(*hook);
}
