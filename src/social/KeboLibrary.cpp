/*
 * Loads the library and resolves its entry points by name, replacing whatever was loaded before.
 */
#include "social/KeboLibrary.h"

#include <string>

#include "core/Trace.h"
#include "platform/Win32.h"

bool CKeboLibrary::Load(const char* path) {
  TRACE_SCOPE("CKeboLibrary::Load");
  Unload();
  m_hModule = LoadLibraryA(path);
  if (m_hModule == nullptr) {
    OutputDebugStringA("Load keboVorel.dll failed\n");
    return false;
  }
  for (const KeboEntryName& name : kKeboEntryNames) {
    FARPROC entry = GetProcAddress(m_hModule, name.entry);
    if (entry == nullptr) OutputDebugStringA((std::string(name.missing) + "\n").c_str());
    m_slots[static_cast<std::size_t>(name.slot)] = entry;
  }
  return true;
}

void CKeboLibrary::Unload() {
  // The slots are emptied before the library is freed, so none is left pointing into unloaded
  // code. Clearing the handle afterwards makes a repeated call harmless.
  m_slots.fill(nullptr);
  if (m_hModule != nullptr) FreeLibrary(m_hModule);
  m_hModule = nullptr;
}
