// Replaces one hook of the program's wiring for the life of a test scope and puts the
// program's own function back afterwards, so that a fixture records one call without touching
// the rest of the table.
#pragma once

#include <functional>
#include <utility>

#include "core/Hook.h"

template <class Signature>
class HookOverride {
 public:
  HookOverride(Hook<Signature>& hook, std::function<Signature> replacement) : hook_(hook), saved_(hook) {
    hook_ = std::move(replacement);
  }
  ~HookOverride() { hook_ = saved_; }
  HookOverride(const HookOverride&) = delete;
  HookOverride& operator=(const HookOverride&) = delete;

 private:
  Hook<Signature>& hook_;
  Hook<Signature> saved_;
};
