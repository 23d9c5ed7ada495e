/*
 * Holds the jump-point and patrol texts as literals and writes them below the installation root,
 * the jump points with every byte inverted.
 */
#include "RouteFiles.h"

#include <fstream>
#include <system_error>

namespace datakit {

namespace {

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // Binary mode keeps the inverted bytes from newline translation. A folder that could not be
  // created shows up here as a failed open.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

std::string JumpPointText() {
  // No landing tile is itself a jump tile: the way back to 101 lands on 45,30, beside the jump
  // column 46.
  return "; jump points of the sample maps\n"
         "[MAPLOAD]\n"
         "101    ,东郊          1       ,0\n"
         "102    ,西郊          2       ,0\n"
         "103    ,北岭          3       ,0\n"
         "[JUMPPOINT]\n"
         "101  46,20 -> 102  2,20\n"
         "101  46,22 -> 102  2,22\n"
         "102  1,30 -> 101  45,30\n"
         "102  20,2 -> 103  20,37\n";
}

std::string JumpPointFile() {
  std::string bytes = JumpPointText();
  // Inverting twice restores the text: '1' is 0x31 and becomes 0xCE.
  for (char& c : bytes) c = static_cast<char>(~static_cast<unsigned char>(c));
  return bytes;
}

std::string PatrolRouteText() {
  return "; name\tkind\tmap\tx\ty\tvalue\tmap name\tNPC name\n"
         "东门\t16\t101\t20\t20\t0\t东郊\t卫兵\n"
         "南门\t16\t101\t20\t34\t0\t东郊\t卫兵\n"
         "西门\t16\t101\t40\t34\t0\t东郊\t卫兵\n"
         "北门\t16\t101\t40\t20\t0\t东郊\t卫兵\n";
}

bool WriteRouteFiles(const std::filesystem::path& root) {
  return WriteBytes(root / "data" / "mail.mjp", JumpPointFile()) &&
         WriteBytes(root / "data" / "Patrol" / (std::string(kPatrolRouteName) + ".txt"), PatrolRouteText());
}

}  // namespace datakit
