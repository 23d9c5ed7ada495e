// Replaces one hook of the program's wiring while it lives and puts the program's own filling
// back afterwards, so that a test records one hook and keeps every other as the program set it.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "core/Hook.h"

template <class Signature>
class HookOverride {
 public:
  HookOverride(Hook<Signature>& hook, std::type_identity_t<std::function<Signature>> replacement)
      : m_hook(hook), m_saved(hook.Function()) {
    m_hook = std::move(replacement);
  }
  ~HookOverride() { m_hook = std::move(m_saved); }
  HookOverride(const HookOverride&) = delete;
  HookOverride& operator=(const HookOverride&) = delete;

 private:
  Hook<Signature>& m_hook;
  std::function<Signature> m_saved;
};
