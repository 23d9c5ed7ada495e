// What the client may leave unwired: the hooks whose target is a companion library that cannot
// exist on this machine, each with the library's name, and the check of a client's debugger
// output for calls that reached a slot, hook, service or window class nobody installed.
#pragma once

#include <string>

namespace missingtargets {

// The absent library a hook reaches, or null when the hook must be filled by the program.
const char* AbsentLibraryOf(const std::string& hookName);

// The lines of a client's debugger output that report a missing target (a slot, hook, service
// or window class that is not available, not installed or not set), except those of hooks
// that reach an absent library; empty when there are none.
std::string MissingTargetLines(const std::string& log);

}  // namespace missingtargets
