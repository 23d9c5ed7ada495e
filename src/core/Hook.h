// A hook that a higher floor fills: a function slot that the subsystem owning the behaviour
// fills when the program installs its parts at start-up. Calling a hook that nobody filled does
// nothing and answers a value-initialised result (false, zero, null, empty); the first such call
// of each hook names it in the debugger output.
//
// Every hook of the process is listed while it exists, so that the start-up check can walk
// them all and name the ones that nobody filled (ForEachHook).
#pragma once

#include <functional>
#include <utility>

// Writes "hook <name> is not set" to the debugger output.
void TraceUnsetHook(const char* name);

// What every hook has, whatever its signature: its name, whether it is filled, and its place
// in the list of the process's hooks.
class HookBase {
 public:
  HookBase& operator=(const HookBase&) = delete;

  const char* Name() const { return m_name; }
  virtual bool IsSet() const = 0;

 protected:
  explicit HookBase(const char* name);
  HookBase(const HookBase& other) : HookBase(other.m_name) {}
  virtual ~HookBase();

 private:
  friend void ForEachHook(const std::function<void(const HookBase& hook)>& visit);

  const char* m_name;
  HookBase* m_previous = nullptr;
  HookBase* m_next = nullptr;
};

// Visits every hook that exists now (the tables' hooks and the copies fixtures keep).
void ForEachHook(const std::function<void(const HookBase& hook)>& visit);

template <class Signature>
class Hook;

template <class Result, class... Args>
class Hook<Result(Args...)> final : public HookBase {
 public:
  explicit Hook(const char* name) : HookBase(name) {}
  Hook(const Hook& other) : HookBase(other), m_function(other.m_function) {}
  Hook& operator=(const Hook& other) {
    m_function = other.m_function;
    return *this;
  }

  Hook& operator=(std::function<Result(Args...)> function) {
    m_function = std::move(function);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(m_function); }
  bool IsSet() const override { return static_cast<bool>(m_function); }
  const std::function<Result(Args...)>& Function() const { return m_function; }

  Result operator()(Args... args) const {
    if (m_function) return m_function(std::forward<Args>(args)...);
    NoteUnset();
    return Result();
  }

 private:
  void NoteUnset() const {
    if (m_traced) return;
    m_traced = true;
    TraceUnsetHook(Name());
  }

  std::function<Result(Args...)> m_function;
  mutable bool m_traced = false;  // the unset hook was named once already
};

// Makes a table of hooks before main, so that the start-up check walks its hooks even when
// nothing has used the table yet; stands beside the table's getter.
#define MAKE_HOOK_TABLE_AT_START(getter)                                  \
  namespace {                                                             \
  [[maybe_unused]] const bool g_##getter##MadeAtStart = (getter(), true); \
  }
