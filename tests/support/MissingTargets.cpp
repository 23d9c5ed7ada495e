/*
 * Sorts debugger output by line: a line with one of three phrases reports a missing target, and it
 * is dropped again when it names a hook of the absent-library table. The lookup by hook name reads
 * the same table, so both functions agree on which hooks may stay unwired.
 */
#include "support/MissingTargets.h"

#include <map>
#include <sstream>

namespace missingtargets {

namespace {

// Hook name -> the companion library it reaches.
const std::map<std::string, const char*>& AbsentLibraryHooks() {
  static const std::map<std::string, const char*> hooks = {
  };
  return hooks;
}

bool ReportsMissingTarget(const std::string& line) {
  for (const char* phrase : {"is not available", "is not installed", "is not set"}) {
    if (line.find(phrase) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

const char* AbsentLibraryOf(const std::string& hookName) {
  const auto found = AbsentLibraryHooks().find(hookName);
  return found != AbsentLibraryHooks().end() ? found->second : nullptr;
}

std::string MissingTargetLines(const std::string& log) {
  std::istringstream lines(log);
  std::string line, missing;
  while (std::getline(lines, line)) {
    if (!ReportsMissingTarget(line)) continue;
    bool absentLibrary = false;
    for (const auto& [hook, library] : AbsentLibraryHooks()) {
      // The blank after the name keeps a hook from matching a longer name that begins with it.
      absentLibrary = absentLibrary || line.find("hook " + hook + " ") != std::string::npos;
    }
    if (!absentLibrary) missing += line + "\n";
  }
  return missing;
}

}  // namespace missingtargets
