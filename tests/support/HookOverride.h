// Replaces one hook of the program's wiring for a test's time and puts the program's own
// function back when it goes, so that a fixture records one call without emptying the rest.
#pragma once

#include <utility>

#include "core/Hook.h"

template <class Signature>
class HookOverride {
 public:
  template <class Function>
  HookOverride(Hook<Signature>& hook, Function&& function) : m_hook(hook), m_saved(hook) {
    m_hook = std::forward<Function>(function);
  }
  ~HookOverride() { m_hook = m_saved; }
  HookOverride(const HookOverride&) = delete;
  HookOverride& operator=(const HookOverride&) = delete;

 private:
  Hook<Signature>& m_hook;
  Hook<Signature> m_saved;
};
