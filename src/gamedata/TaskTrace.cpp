/*
 * Turns a task-trace body into groups and entries in one pass, where a record that opens an item
 * decides which item the following records fill.
 */
#include "gamedata/TaskTrace.h"

#include "core/Trace.h"
#include "net/Tlv.h"

TaskTrace ReadTaskTrace(const void* body, std::size_t length) {
  TRACE_SCOPE("ReadTaskTrace");
  TaskTrace trace;
  std::vector<TlvView> records;
  TlvSplitBuffer(body, length, records);
  for (const TlvView& record : records) {
    std::string data(record.data, record.length);
    switch (record.type) {
      case 0: trace.groups.push_back(TaskTraceGroup{std::move(data), {}}); break;
      // The text goes to the group opened last, and a second text record replaces the first;
      // without a group it is dropped.
      case 1:
        if (!trace.groups.empty()) trace.groups.back().text = std::move(data);
        break;
      case 2: trace.entries.push_back(TaskTraceEntry{std::move(data), {}, {}}); break;
      case 3:
        if (!trace.entries.empty()) trace.entries.back().third = std::move(data);
        break;
      case 4:
        if (!trace.entries.empty()) trace.entries.back().second = std::move(data);
        break;
      default: break;
    }
  }
  return trace;
}
