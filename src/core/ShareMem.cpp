/*
 * Shares one small block between running clients through a named file mapping. The constructor
 * opens or creates the mapping and sets the valid flag that Read, Write and Update test first.
 * Each of these maps a view only for the length of the call. Read and Write copy bytes plainly,
 * while Update changes a single field atomically, which suits counters that several clients alter.
 */
#include "core/ShareMem.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "platform/SharedMemory.h"

CShareMem::CShareMem(const char* name) {
  TRACE_SCOPE("CShareMem::CShareMem");
  // Opening comes first because a block already in use must keep its contents; only the creating
  // path below clears it.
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
  // Cleared before any check, so a failed read leaves zeros, as does the part of a destination
  // longer than the block.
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
  // A shorter source replaces only the front of the block; anything beyond the block's size is not
  // copied.
  std::memcpy(view, source, std::min(length, kBlockSize));
  UnmapViewOfFile(view);
  return 1;
}

// The change function may run several times, once per attempt, so it should only compute the new
// value from its argument. A result of 0 can mean a stored 0 or a block that could not be reached.
DWORD CShareMem::Update(DWORD ShareMemBlock::*field, const std::function<DWORD(const ShareMemBlock&)>& change) {
  TRACE_SCOPE("CShareMem::Update");
  if (!m_bValid || m_hMapping == nullptr) return 0;
  auto* view = static_cast<ShareMemBlock*>(MapViewOfFile(m_hMapping, FILE_MAP_WRITE, 0, 0, kBlockSize));
  if (view == nullptr) return 0;
  const auto load = [](const DWORD& value) { return __atomic_load_n(&value, __ATOMIC_SEQ_CST); };
  DWORD stored = 0;
  for (;;) {
    // The fields are loaded one after another, so together they need not be a snapshot of one
    // moment; the exchange below guards only the chosen field.
    const ShareMemBlock seen{load(view->dwInstanceCount), load(view->dwMinimisedCount), load(view->dwFocusTick)};
    DWORD expected = seen.*field;
    stored = change(seen);
    // Stores only if the field still holds the value seen. If an increment saw 2 and another
    // client has since stored 3, the exchange fails, the loop reads 3 and stores 4, and neither
    // step is lost.
    if (__atomic_compare_exchange_n(&(view->*field), &expected, stored, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
      break;
    }
  }
  UnmapViewOfFile(view);
  return stored;
}

CShareMem& GetShareMem() {
  // Created on the first call, so the mapping is not opened before someone needs it; it then lasts
  // until the process exits.
  static CShareMem shareMem;
  return shareMem;
}
