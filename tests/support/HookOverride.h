// A test's own target for one hook of the program's wiring, for the test's scope: what the
// program installed comes back afterwards, however the test ends.
#pragma once

#include <functional>
#include <utility>

#include "core/Hook.h"

template <class Signature>
class HookOverride {
 public:
  HookOverride(Hook<Signature>& hook, std::function<Signature> target) : hook_(hook), installed_(hook) {
    hook_ = std::move(target);
  }
  ~HookOverride() { hook_ = installed_; }
  HookOverride(const HookOverride&) = delete;
  HookOverride& operator=(const HookOverride&) = delete;

 private:
  Hook<Signature>& hook_;
  Hook<Signature> installed_;
};
