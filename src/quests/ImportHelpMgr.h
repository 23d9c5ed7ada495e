// Imported help: the short explanations of "importhelp.txt" that the server, the HUD and game
// events ask to show, the tutorial pages of the same file, the list of at most three helps
// waiting for the important-help window (normal ones at the back, urgent ones in front), and
// the two page scripts that links inside these pages load into.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/Types.h"
#include "quests/HelpScriptor.h"

struct PendingHelp {
  int part1 = 0;
  int part2 = 0;
  static constexpr int kUrgent = 2;

  int kind = 0;  // 1 normal, 2 urgent
  bool operator==(const PendingHelp&) const = default;
};

class CImportHelpMgr : public CHelpScriptor {
  DECLARE_TAGCLASS(CImportHelpMgr);

 public:
  static constexpr std::size_t kMaxWaiting = 3;
  static constexpr char kFile[] = "../data/help/importhelp.txt";
  // The page scripts that links inside help and tutorial pages load into.
  static constexpr int kLinkedHelpTarget = 2;
  static constexpr int kLinkedNewBieTarget = 3;

  CImportHelpMgr();
  ~CImportHelpMgr();
  CImportHelpMgr(const CImportHelpMgr&) = delete;
  CImportHelpMgr& operator=(const CImportHelpMgr&) = delete;

  // Clears everything, then reads the entries and tutorial pages of a tag file.
  void Init(const char* path);
  // Reads the entries of a tag file's text (what Init does after reading the file).
  void InitText(std::string_view text);
  void ClearImpHelp();

  CImportHelp* FindScript(int part1, int part2);
  // One of the entry's scripts at random; null when the entry is missing or has none.
  CScriptData* GetHelpScript(int part1, int part2);
  // A random script of the first tutorial entry of the page serving the current map.
  CScriptData* GetNewBieHelp(int page);
  int GetNewBieCount() const { return m_nNewBieCount; }
  const CScripterTester* GetTester() const { return m_pTester.get(); }

  // Queues a help; false when it is the one shown, equals its neighbour at the place it would
  // take, or its kind is neither 1 nor 2. With three waiting the back one goes to make room.
  bool AddImportHelp(int part1, int part2, int kind);
  // The kind of the first waiting help, 0 when none waits.
  int GetFrontHelp() const { return m_pending.empty() ? 0 : m_pending.front().kind; }
  // The first waiting help taken out (it becomes the one shown); all zeros when none waits.
  PendingHelp PopFrontHelp();
  void ResetLastShown() { m_lastShown = PendingHelp{}; }
  const std::deque<PendingHelp>& GetWaiting() const { return m_pending; }

  // The page texts that links inside help and tutorial pages load.
  static void SetLinkedHelp(const char* text);
  static void SetLinkedNewBie(const char* text);

 private:
  // Merges an entry into one of the same id, or appends it; answers whether it was appended.
  static bool AddEntry(std::vector<std::unique_ptr<CImportHelp>>& list, std::unique_ptr<CImportHelp> entry);

  std::vector<std::unique_ptr<CImportHelp>> m_entries;
  std::deque<PendingHelp> m_pending;
  std::unique_ptr<CScripterTester> m_pTester;
  std::vector<std::unique_ptr<CImportHelp>> m_newBies;
  int m_nNewBieCount = 0;
  PendingHelp m_lastShown;
};

// A random script of a list, or null when it is empty.
CScriptData* PickScript(std::vector<CScriptData>& scripts);
