/*
 * Binds the four exports of a library loaded at run time and forwards calls to them. Each pointer
 * stays null until Load finds its export, so a call made earlier, or after Unload, does nothing.
 */
#include "platform/companions/Ident.h"

#include "platform/Library.h"

namespace {

template <typename Fn>
Fn Entry(HMODULE module, const char* name) {
  // The cast is unchecked: Fn must match the export's real signature. A missing export gives null.
  return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

}  // namespace

CIdentLibrary::~CIdentLibrary() { Unload(); }

bool CIdentLibrary::Load() {
  if (m_hModule != nullptr) return true;
  m_hModule = LoadLibraryA(kIdentLibrary);
  if (m_hModule == nullptr) return false;
  m_pfnInit = Entry<VoidFn>(m_hModule, "KVIdent_Init");
  m_pfnSetInt = Entry<SetFn>(m_hModule, "KVIdent_Set_Int");
  m_pfnSetCounter = Entry<SetFn>(m_hModule, "KVIdent_Set_Counter");
  m_pfnFin = Entry<VoidFn>(m_hModule, "KVIdent_Fin");
  return true;
}

void CIdentLibrary::Unload() {
  if (m_hModule != nullptr) FreeLibrary(m_hModule);
  // Clearing the handle lets Load run again and keeps the destructor from freeing the library
  // twice.
  m_hModule = nullptr;
  m_pfnInit = m_pfnFin = nullptr;
  m_pfnSetInt = m_pfnSetCounter = nullptr;
}

void CIdentLibrary::Init() const {
  if (m_pfnInit) m_pfnInit();
}

void CIdentLibrary::SetInt(int id, int value, int flag) const {
  if (m_pfnSetInt) m_pfnSetInt(id, value, flag);
}

void CIdentLibrary::SetCounter(int id, int count, int flag) const {
  if (m_pfnSetCounter) m_pfnSetCounter(id, count, flag);
}

void CIdentLibrary::Fin() const {
  if (m_pfnFin) m_pfnFin();
}
