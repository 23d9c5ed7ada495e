#include "hud/TraceList.h"

#include <algorithm>
#include <memory>

#include "core/Trace.h"
#include "gamedata/StaticData.h"

// Both trace windows stand on the right under the minimap and the feature buttons, the activity
// trace above the task trace, clear of the world round the own character. Their right edge
// keeps left of the shortcut bar and of its arena bar beside it, and of the buttons at the right
// end of the docked chat's top row at any height the player drags it to, at either screen
// width; they grow to the left. The task trace starts where a full activity trace (its caption
// row and the rows it shows at first) ends, so that neither covers the other's caption, which
// drags it.
namespace {
constexpr int kLeftOfShortcutBars = -180;
constexpr int kActivityTop = 201;
constexpr int kFullPanelHeight = (CTraceWnd::kFirstVisibleRows + 1) * CTreeNode::kRowHeight;
}  // namespace
IMPLEMENT_TAGCLASS(CTaskTraceWnd, CTraceWnd)
WindowClassState CTaskTraceWnd::s_classState{kLeftOfShortcutBars, kActivityTop + kFullPanelHeight, 0, true, 0, 0};
IMPLEMENT_TAGCLASS(CActivityTraceWnd, CTraceWnd)
WindowClassState CActivityTraceWnd::s_classState{kLeftOfShortcutBars, kActivityTop, 0, true, 0, 0};

CTraceList g_TaskTraceList("任务追踪");
CTraceList g_ActivityTraceList("活动追踪");

namespace {

void LeaveTraces() {
  g_TaskTraceList.Clear();
  g_ActivityTraceList.Clear();
}
const DataStep kLeaveTraces{DataStage::LeaveGame, 52, LeaveTraces};

}  // namespace

CTraceList::CTraceList(const char* caption) { m_root.SetCaption(caption, kRootColour); }

void CTraceList::Update(const Entries& entries) {
  TRACE_SCOPE("CTraceList::Update");
  auto& children = m_root.Children();
  const auto named = [&entries](const std::unique_ptr<CTreeNode>& child) {
    const std::string& name = static_cast<const CTreeFolderNode&>(*child).GetCaption().m_strText;
    return std::none_of(entries.begin(), entries.end(), [&name](const auto& entry) { return entry.first == name; });
  };
  children.erase(std::remove_if(children.begin(), children.end(), named), children.end());
  for (const auto& pair : entries) {
    const std::string& name = pair.first;
    const auto& content = pair.second;
    const auto found = std::find_if(children.begin(), children.end(), [&name](const std::unique_ptr<CTreeNode>& child) {
      return static_cast<const CTreeFolderNode&>(*child).GetCaption().m_strText == name;
    });
    if (found != children.end()) {
      static_cast<CTreeFolderNode&>(**found).SetText(content);
      continue;
    }
    auto entry = std::make_unique<CTreeFolder>();
    entry->SetCaption(name, kEntryColour);
    entry->SetText(content);
    m_root.AddChild(std::move(entry));
  }
}

void CTraceList::Clear() { m_root.ClearChildren(); }
