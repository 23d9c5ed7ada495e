// The task-trace message read into its two lists: the groups (a title and a text) for the task
// trace panel and the entries (a name and two texts) for the activity trace panel.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TaskTraceGroup {
  std::string title;
  std::string text;
};

struct TaskTraceEntry {
  std::string name;
  std::string second;
  std::string third;
};

struct TaskTrace {
  std::vector<TaskTraceGroup> groups;
  std::vector<TaskTraceEntry> entries;
};

// Reads the TLV records of a task-trace body in order: type 0 opens a group (its title), 1
// gives the current group's text, 2 opens an entry (its name), 3 and 4 give the current entry's
// third and second texts. A record with nothing to fill and any other type are skipped; a
// record that runs past the body is not read.
TaskTrace ReadTaskTrace(const void* body, std::size_t length);
