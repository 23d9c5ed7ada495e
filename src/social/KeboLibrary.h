// The messenger library as the bridge holds it: the library handle and the table of its
// entry points, filled by name when it is loaded. An empty slot makes the call that needs it
// a no-op. UI thread only.
#pragma once

#include <array>

#include "platform/Library.h"
#include "platform/companions/KeboVorel.h"

class CKeboLibrary {
 public:
  CKeboLibrary() = default;
  ~CKeboLibrary() { Unload(); }
  CKeboLibrary(const CKeboLibrary&) = delete;
  CKeboLibrary& operator=(const CKeboLibrary&) = delete;

  // Loads the library at that path and fills the 50 named slots; a missing library or
  // entry writes its debugger line and leaves the slot empty. False without a library.
  bool Load(const char* path);
  // Unloads the library and empties every slot.
  void Unload();
  bool IsLoaded() const { return m_hModule != nullptr; }
  bool Has(int slot) const { return Slot(slot) != nullptr; }

  // The entry of a slot as its signature, null when empty.
  template <typename Fn>
  Fn Entry(int slot) const {
    return reinterpret_cast<Fn>(Slot(slot));
  }

 private:
  FARPROC Slot(int slot) const {
    return slot >= 0 && slot < kKeboSlots ? m_slots[static_cast<std::size_t>(slot)] : nullptr;
  }

  HMODULE m_hModule = nullptr;
  std::array<FARPROC, kKeboSlots> m_slots{};
};
