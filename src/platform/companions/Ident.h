// The identity/reporting library "KVIdent.dll", loaded at run time. It exports
// "KVIdent_Init" (), "KVIdent_Set_Int" (id, value, flag), "KVIdent_Set_Counter" (id, count,
// flag) and "KVIdent_Fin" (); none of them answers anything the client uses. While the library
// is absent, or lacks an entry, that call is skipped.
#pragma once

#include "platform/Types.h"

inline constexpr char kIdentLibrary[] = "KVIdent.dll";

class CIdentLibrary {
 public:
  CIdentLibrary() = default;
  ~CIdentLibrary();
  CIdentLibrary(const CIdentLibrary&) = delete;
  CIdentLibrary& operator=(const CIdentLibrary&) = delete;

  // Loads the library and looks up its entries; true when it is loaded (also when it already was).
  bool Load();
  void Unload();
  bool IsLoaded() const { return m_hModule != nullptr; }

  void Init() const;
  void SetInt(int id, int value, int flag) const;
  void SetCounter(int id, int count, int flag) const;
  void Fin() const;

 private:
  using VoidFn = void (*)();
  using SetFn = void (*)(int, int, int);

  HMODULE m_hModule = nullptr;
  VoidFn m_pfnInit = nullptr;
  SetFn m_pfnSetInt = nullptr;
  SetFn m_pfnSetCounter = nullptr;
  VoidFn m_pfnFin = nullptr;
};
