/*
 * Keeps a short double-ended queue of helps and remembers the one handed out last. AddImportHelp
 * compares new entries with that memory, PopFrontHelp updates it, and a session reset wipes both.
 */
#include "gamedata/ImportHelpMgr.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"

bool CImportHelpMgr::AddImportHelp(int part1, int part2, int kind) {
  TRACE_SCOPE("CImportHelpMgr::AddImportHelp");
  const Entry entry{part1, part2, kind};
  // Entries compare with their kind, so the same two parts under the other kind count as a
  // different help.
  if (entry == m_lastShown || (kind != 1 && kind != 2)) return false;
  // Leaves at most two waiting, so the push below cannot exceed three.
  if (m_waiting.size() >= kMaxWaiting) m_waiting.pop_back();
  if (kind == 1) {
    if (!m_waiting.empty() && m_waiting.back() == entry) return false;
    m_waiting.push_back(entry);
  } else {
    if (!m_waiting.empty() && m_waiting.front() == entry) return false;
    m_waiting.push_front(entry);
  }
  return true;
}

CImportHelpMgr::Entry CImportHelpMgr::PopFrontHelp() {
  TRACE_SCOPE("CImportHelpMgr::PopFrontHelp");
  if (m_waiting.empty()) return Entry{};
  m_lastShown = m_waiting.front();
  m_waiting.pop_front();
  return m_lastShown;
}

void CImportHelpMgr::ClearImpHelp() {
  TRACE_SCOPE("CImportHelpMgr::ClearImpHelp");
  m_waiting.clear();
  m_lastShown = Entry{};
}

namespace {

// A new session starts with no help waiting and none shown.
void ClearImportHelps() {
  if (g_pClientData != nullptr) g_pClientData->m_importHelpMgr.ClearImpHelp();
}

const DataStep kResetImportHelps{DataStage::Reset, 66, ClearImportHelps};

}  // namespace
