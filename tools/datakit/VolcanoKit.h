// The volcano island's sixteen dialog scripts, "data/help/volcano" (packed and plain).
#pragma once

#include <filesystem>
#include <string>

namespace datakit {

std::string VolcanoTable();
bool WriteVolcanoTable(const std::filesystem::path& root);

}  // namespace datakit
