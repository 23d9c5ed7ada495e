// The important-help notices of the server (the help-info message) join the client's queue of
// important help, which the lower-right bar and its help window take from.
#include "gamedata/DataBlocks.h"
#include "protocol/ProtocolServices.h"
#include "protocol/Wiring.h"

void InstallImportHelpLink() {
  GetProtocolServices().importHelpAdd = [](int part1, int part2, int kind) {
    return g_pClientData != nullptr && g_pClientData->m_importHelpMgr.AddImportHelp(part1, part2, kind);
  };
}
