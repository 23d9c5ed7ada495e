// Fetched and local help pages reach the page scripts that the help windows and script boxes
// show.
#include "ui/ScriptData.h"

namespace {

const bool kPageScriptLinkInstalled = [] {
  InstallPageScriptServices();
  return true;
}();

}  // namespace
