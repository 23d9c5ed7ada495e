/*
 * Keeps the help texts read from a script file and a waiting list of helps to be shown. InitText
 * sorts the file's tags into general entries, beginner pages and a tester, merging entries that
 * share an id; the Get methods then pick one of an entry's scripts at random. AddImportHelp queues
 * a help at either end and PopFrontHelp hands out the next one, remembering it so that it is not
 * queued again straight away. The file is loaded through data steps for start-up and reset, and
 * each load clears everything first.
 */
#include "quests/ImportHelpMgr.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"
#include "platform/Time.h"
#include "ui/ToolkitServices.h"
#include "world/MapCellGrid.h"
#include "quests/Wiring.h"

IMPLEMENT_TAGCLASS(CImportHelpMgr, CHelpScriptor)

namespace {

void SetLinkedScript(int target, const char* text) {
  CScriptData* script = GetPageScript(target);
  if (script == nullptr) return;
  // Only the width is set for these pages; the script keeps the line height it already has.
  script->SetSize(CImportHelp::kPageWidth, script->GetLineHeight());
  script->SetScript(text);
}

int CurrentMapNumber() { return g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapNumber() : 0; }

}  // namespace

CScriptData* PickScript(std::vector<CScriptData>& scripts) {
  // The empty case must leave first, since the remainder by a size of 0 is undefined. The pointer
  // returned points into the vector and holds only until that vector changes.
  if (scripts.empty()) return nullptr;
  return &scripts[static_cast<std::size_t>(Rand()) % scripts.size()];
}

CImportHelpMgr::CImportHelpMgr() = default;
CImportHelpMgr::~CImportHelpMgr() = default;

void CImportHelpMgr::ClearImpHelp() {
  TRACE_SCOPE("CImportHelpMgr::ClearImpHelp");
  m_entries.clear();
  m_newBies.clear();
  m_pTester.reset();
  m_pending.clear();
  m_nNewBieCount = 0;
  // Forgetting the last shown help lets the same one be queued again after a reload.
  m_lastShown = PendingHelp{};
}

void CImportHelpMgr::Init(const char* path) {
  TRACE_SCOPE("CImportHelpMgr::Init");
  const std::string text = ReadHelpFile(path);
  InitText(text);
}

bool CImportHelpMgr::AddEntry(std::vector<std::unique_ptr<CImportHelp>>& list, std::unique_ptr<CImportHelp> entry) {
  for (auto& existing : list) {
    if (existing->GetId() == entry->GetId()) {
      // The first entry with an id stays in its place and takes in the data of later ones; the
      // duplicate itself is destroyed on return.
      existing->MergeData(*entry);
      return false;
    }
  }
  list.push_back(std::move(entry));
  return true;
}

void CImportHelpMgr::InitText(std::string_view text) {
  TRACE_SCOPE("CImportHelpMgr::InitText");
  ClearImpHelp();
  while (CHelpScriptor* raw = CHelpScriptor::GetTag(text)) {
    std::unique_ptr<CHelpScriptor> tag(raw);
    // Each tag is owned from the moment it is read, so one of an unknown kind is simply freed. If
    // the file has several testers, the last one stays.
    if (tag->IsKindOf(TAGCLASS(CScripterTester))) {
      m_pTester.reset(static_cast<CScripterTester*>(tag.release()));
    } else if (tag->IsKindOf(TAGCLASS(CNewBieHelp))) {
      std::unique_ptr<CImportHelp> page(static_cast<CImportHelp*>(tag.release()));
      const WORD number = page->m_wPart1;
      // The count is of pages, not entries, as one page may have an entry for each map: (1, 0),
      // (1, 5) and (2, 0) are three entries but two pages. The check has to run before AddEntry
      // puts the new entry in the list.
      const bool newPage = std::none_of(m_newBies.begin(), m_newBies.end(),
                                        [number](const auto& entry) { return entry->m_wPart1 == number; });
      if (AddEntry(m_newBies, std::move(page)) && newPage) ++m_nNewBieCount;
    } else if (tag->IsKindOf(TAGCLASS(CImportHelp))) {
      AddEntry(m_entries, std::unique_ptr<CImportHelp>(static_cast<CImportHelp*>(tag.release())));
    }
  }
}

CImportHelp* CImportHelpMgr::FindScript(int part1, int part2) {
  // The id holds part1 in the high 16 bits and part2 in the low 16, so 3 and 7 give 0x00030007.
  // Higher bits of either part are cut off.
  const DWORD id = static_cast<DWORD>(part1 & 0xFFFF) << 16 | static_cast<DWORD>(part2 & 0xFFFF);
  for (const auto& entry : m_entries) {
    if (entry->GetId() == id) return entry.get();
  }
  return nullptr;
}

CScriptData* CImportHelpMgr::GetHelpScript(int part1, int part2) {
  CImportHelp* entry = FindScript(part1, part2);
  return entry != nullptr ? PickScript(entry->m_scripts) : nullptr;
}

CScriptData* CImportHelpMgr::GetNewBieHelp(int page) {
  const int map = CurrentMapNumber();
  for (const auto& entry : m_newBies) {
    // A second part of 0 fits every map. The first fitting entry in file order wins, so a general
    // entry placed before one for the current map hides it.
    if (entry->m_wPart1 == page && (entry->m_wPart2 == 0 || entry->m_wPart2 == map)) return PickScript(entry->m_scripts);
  }
  return nullptr;
}

bool CImportHelpMgr::AddImportHelp(int part1, int part2, int kind) {
  TRACE_SCOPE("CImportHelpMgr::AddImportHelp");
  const PendingHelp help{part1, part2, kind};
  if (help == m_lastShown) return false;
  // A full list makes room first, whether the new help is then taken or not.
  if (m_pending.size() >= kMaxWaiting) m_pending.pop_back();
  // Kind 1 queues at the back and kind 2 at the front; other kinds are refused. Only the neighbour
  // at that end is compared, so the same help may still wait elsewhere in the list.
  if (kind == 1) {
    if (!m_pending.empty() && m_pending.back() == help) return false;
    m_pending.push_back(help);
    return true;
  }
  if (kind == 2) {
    if (!m_pending.empty() && m_pending.front() == help) return false;
    m_pending.push_front(help);
    return true;
  }
  return false;
}

PendingHelp CImportHelpMgr::PopFrontHelp() {
  TRACE_SCOPE("CImportHelpMgr::PopFrontHelp");
  // An empty list gives a default PendingHelp and leaves the last shown help as it was.
  if (m_pending.empty()) return PendingHelp{};
  m_lastShown = m_pending.front();
  m_pending.pop_front();
  return m_lastShown;
}

void CImportHelpMgr::SetLinkedHelp(const char* text) { SetLinkedScript(kLinkedHelpTarget, text); }

void CImportHelpMgr::SetLinkedNewBie(const char* text) { SetLinkedScript(kLinkedNewBieTarget, text); }

namespace {

// Read at start-up and again for every new session.
void LoadImportHelps() {
  // A reload also empties the waiting list, because InitText clears the manager before reading.
  if (g_pClientData != nullptr) g_pClientData->m_importHelpMgr.Init(CImportHelpMgr::kFile);
}

const DataStep kLoadImportHelps{DataStage::Startup, 110, LoadImportHelps};
const DataStep kResetImportHelps{DataStage::Reset, 71, LoadImportHelps};

}  // namespace

// The toolkit reaches the linked pages through these function pointers, so this has to run before
// it sets any linked text.
void InstallLinkedPages() {
  InstallPageScriptServices();
  ToolkitServices& services = GetToolkitServices();
  services.setLinkedHelp = &CImportHelpMgr::SetLinkedHelp;
  services.setLinkedNewBie = &CImportHelpMgr::SetLinkedNewBie;
}
