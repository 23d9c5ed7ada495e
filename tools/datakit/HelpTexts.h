// The kit's help texts: the imported-help file (the helps the client queues by itself and the
// tutorial pages for every map and for map 2) and the assistant's little tips.
#pragma once

#include <filesystem>
#include <string>

namespace datakit {

// The texts of `root`/data/help/importhelp.txt and localtips.txt.
std::string ImportHelpText();
std::string LocalTipsText();
bool WriteHelpTexts(const std::filesystem::path& root);

}  // namespace datakit
