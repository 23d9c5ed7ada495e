// Overrides one hook of the program's wiring for the life of a test object and puts the
// program's own function back afterwards, so that a fixture records one call without
// emptying the rest of the table.
#pragma once

#include <functional>
#include <utility>

#include "core/Hook.h"

template <class Signature>
class ScopedHook {
 public:
  ScopedHook(Hook<Signature>& hook, std::function<Signature> replacement)
      : m_hook(hook), m_saved(hook.Function()) {
    m_hook = std::move(replacement);
  }
  ~ScopedHook() { m_hook = std::move(m_saved); }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

 private:
  Hook<Signature>& m_hook;
  std::function<Signature> m_saved;
};
