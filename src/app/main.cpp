// The process entry: the arguments after the program name become the command-line text that
// WinMain parses, and WinMain's answer is the exit code. A password among the arguments is
// overwritten once copied.
#include <string>

#include "app/CommandLine.h"
#include "app/WinMain.h"
#include "platform/Win32.h"

namespace {
// Stands in for the module handle of the process image.
char g_processImage;
}  // namespace

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
    HideLaunchPassword(argv[i]);
  }
  return WinMain(reinterpret_cast<HINSTANCE>(&g_processImage), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
