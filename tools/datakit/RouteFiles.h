// The walkers' files of the sample installation: the jump-point file "data/mail.mjp" (three
// maps joined by jumps, every byte written inverted) and one patrol route file.
#pragma once

#include <filesystem>
#include <string>

namespace datakit {

// The plain text of the jump-point file: maps 101, 102 and 103; 101 and 102 are joined both
// ways, 102 leads on to 103.
std::string JumpPointText();
// The file's bytes: the text with every byte inverted.
std::string JumpPointFile();
// Name and text of the patrol route file: four points inside the walls of the kit's map 101.
inline constexpr const char* kPatrolRouteName = "kit101";
std::string PatrolRouteText();

// Writes data/mail.mjp and data/Patrol/<kPatrolRouteName>.txt below the root.
bool WriteRouteFiles(const std::filesystem::path& root);

}  // namespace datakit
