#include "core/ShareMem.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "platform/SharedMemory.h"

CShareMem::CShareMem(const char* name) {
  TRACE_SCOPE("CShareMem::CShareMem");
  m_hMapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
  if (m_hMapping != nullptr) {
    m_bValid = true;  // another client created it
    return;
  }
  m_hMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockSize, name);
  if (m_hMapping == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) return;
  if (void* view = MapViewOfFile(m_hMapping, FILE_MAP_WRITE, 0, 0, kBlockSize)) {
    std::memset(view, 0, kBlockSize);
    UnmapViewOfFile(view);
    m_bValid = true;
  }
}

CShareMem::~CShareMem() {
  if (m_hMapping != nullptr) CloseHandle(m_hMapping);
}

int CShareMem::Read(void* destination, DWORD length) const {
  TRACE_SCOPE("CShareMem::Read");
  if (destination == nullptr) return 0;
  std::memset(destination, 0, length);
  if (!m_bValid || m_hMapping == nullptr) return 0;
  const void* view = MapViewOfFile(m_hMapping, FILE_MAP_READ, 0, 0, kBlockSize);
  if (view == nullptr) return 0;
  std::memcpy(destination, view, std::min(length, kBlockSize));
  UnmapViewOfFile(view);
  return 1;
}

int CShareMem::Write(const void* source, DWORD length) {
  TRACE_SCOPE("CShareMem::Write");
  if (source == nullptr || !m_bValid || m_hMapping == nullptr) return 0;
  void* view = MapViewOfFile(m_hMapping, FILE_MAP_WRITE, 0, 0, kBlockSize);
  if (view == nullptr) return 0;
  std::memcpy(view, source, std::min(length, kBlockSize));
  UnmapViewOfFile(view);
  return 1;
}

CShareMem& GetShareMem() {
  static CShareMem shareMem;
  return shareMem;
}
