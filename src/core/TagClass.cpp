/*
 * Builds the linked list of class records and answers lookups by name, kind tests and object
 * creation from it. Constructing a record puts it at the head, so static initialisation fills the
 * list and FindType meets the newest first. Objects lead back to their record through the virtual
 * GetRuntimeClass, and kind tests climb from there along the base pointers.
 */
#include "core/TagClass.h"

#include <cstring>

#include "core/Trace.h"

// Null by constant initialisation, before any record's constructor runs, so records in different
// source files can register in whatever order they are initialised.
const CTagClass* g_pFirstClass = nullptr;

CTagClass::CTagClass(const char* className, const CTagClass* base, std::uint32_t objectSize, Factory factory,
                     const char* tagName, ParamFactory paramFactory)
    : m_lpszClassName(className),
      m_pBaseClass(base),
      m_pNextClass(g_pFirstClass),
      m_nObjectSize(objectSize),
      m_pfnCreateObject(factory),
      m_lpszTagName(tagName),
      m_pfnCreateWithParam(paramFactory) {
  g_pFirstClass = this;
}

const CTagClass* CTagClass::FindType(const char* name) {
  TRACE_SCOPE("CTagClass::FindType");
  if (!name) return nullptr;
  for (const CTagClass* record = g_pFirstClass; record; record = record->m_pNextClass) {
    if (record->Matches(name)) return record;
  }
  return nullptr;
}

bool CTagClass::Matches(const char* name) const {
  if (m_lpszClassName && std::strcmp(m_lpszClassName, name) == 0) return true;
  return m_lpszTagName && std::strcmp(m_lpszTagName, name) == 0;
}

CCtrlBaseTag* CTagClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

CCtrlBaseTag* CTagClass::CreateObject(std::uintptr_t param) const {
  return m_pfnCreateWithParam ? m_pfnCreateWithParam(param) : CreateObject();
}

const CTagClass CCtrlBaseTag::classCCtrlBaseTag("CCtrlBaseTag", nullptr, sizeof(CCtrlBaseTag),
                                                &CCtrlBaseTag::CreateObject, "CCtrlBaseTag");

const CTagClass* CCtrlBaseTag::GetRuntimeClass() const { return &classCCtrlBaseTag; }

CCtrlBaseTag* CCtrlBaseTag::CreateObject() { return TagClassCreate<CCtrlBaseTag>(); }

// Compares record addresses, not names, beginning with the object's own class; a null record is
// never matched, because the walk ends before comparing null.
bool CCtrlBaseTag::IsKindOf(const CTagClass* record) const {
  TRACE_SCOPE("CCtrlBaseTag::IsKindOf");
  for (const CTagClass* own = GetRuntimeClass(); own; own = own->m_pBaseClass) {
    if (own == record) return true;
  }
  return false;
}

const char* CCtrlBaseTag::GetDTIName() const {
  TRACE_SCOPE("CCtrlBaseTag::GetDTIName");
  const CTagClass* own = GetRuntimeClass();
  return own ? own->m_lpszClassName : nullptr;
}
