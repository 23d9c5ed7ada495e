// The launch parameters a launcher hands over on the command line: blank-separated tokens
// "-key:value". Keys are read without regard to case; values are kept as given. A value too
// long for its field is not stored and the scan goes on; a key without ":" or with an empty
// value ends the scan. The parameters are never written to any log or report.
#pragma once

#include "platform/Types.h"

struct LaunchParams {
  int bLaunched = 0;  // 1 as soon as one key's value has been read
  int imenable = 0;
  int follow = 0;
  char ip[16] = {};
  int port = 0;
  char areaname[64] = {};  // at most 31 characters are accepted
  char servername[32] = {};
  char user[32] = {};
  char password[32] = {};
};

// The process-wide launch parameters, filled once at start-up.
extern LaunchParams g_LaunchParams;

// Parses the command-line text after the program name into the given record (null is empty).
void ParseCommandLine(const char* commandLine, LaunchParams& params);
// Parses into g_LaunchParams.
void ParseCommandLine(const char* commandLine);
// Overwrites in place the value of every password token of one of the process's arguments,
// once it has been copied, so that the process list shows no password.
void HideLaunchPassword(char* argument);
