// A hook that a higher floor installs at start-up: a function slot that the subsystem owning
// the behaviour fills. Calling a hook that nobody filled does nothing and answers a
// value-initialised result (false, zero, null, empty); the first such call of each hook names
// it in the debugger output, so that a click that does nothing points at the subsystem that
// has not installed its part yet.
#pragma once

#include <functional>
#include <utility>

// Writes "hook <name> is not set" to the debugger output.
void TraceUnsetHook(const char* name);

template <class Signature>
class Hook;

template <class Result, class... Args>
class Hook<Result(Args...)> {
 public:
  explicit Hook(const char* name) : m_name(name) {}

  Hook& operator=(std::function<Result(Args...)> function) {
    m_function = std::move(function);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(m_function); }

  Result operator()(Args... args) const {
    if (m_function) return m_function(std::forward<Args>(args)...);
    if (!m_traced) {
      m_traced = true;
      TraceUnsetHook(m_name);
    }
    return Result();
  }

 private:
  const char* m_name;
  std::function<Result(Args...)> m_function;
  mutable bool m_traced = false;  // the unset hook was named once already
};
