// The lists of the task and activity trace panels (windows 4473 and 4474): a root folder
// captioned "任务追踪" or "活动追踪" with one child folder per tracked entry, holding the
// entry's text. The task-trace message refreshes them whether or not the panels are open;
// leaving the game empties them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/TraceWnd.h"
#include "ui/TreeNode.h"

class CTraceList {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;
  static constexpr DWORD kRootColour = 0xFFFFFF00;
  static constexpr DWORD kEntryColour = 0xFF00FFFF;

  explicit CTraceList(const char* caption);

  // Children whose name no new entry has go; an existing name gets the new content in its
  // place; new names are appended in the entries' order.
  void Update(const Entries& entries);
  void Clear();

  CTreeFolder& GetRoot() { return m_root; }

 private:
  CTreeFolder m_root;
};

extern CTraceList g_TaskTraceList;
extern CTraceList g_ActivityTraceList;

class CTaskTraceWnd : public CTraceWnd {
  DECLARE_TAGCLASS(CTaskTraceWnd);
  DECLARE_WINDOWS_STATE();

 public:
  CTreeNode* GetTraceTree() override { return &g_TaskTraceList.GetRoot(); }
  int GetTraceCommand() override { return 4473; }
};

class CActivityTraceWnd : public CTraceWnd {
  DECLARE_TAGCLASS(CActivityTraceWnd);
  DECLARE_WINDOWS_STATE();

 public:
  CTreeNode* GetTraceTree() override { return &g_ActivityTraceList.GetRoot(); }
  int GetTraceCommand() override { return 4474; }
};
