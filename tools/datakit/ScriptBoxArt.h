// The sample help page the script box opens first (game.ini "Help"), with a page of its own
// that it links to, and the two pictures they use: the page's background and a small picture
// inside the text.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace scriptboxart {
constexpr int kBackground = 8160;  // 260 x 400, the paper the page lies on
constexpr int kPicture = 8161;     // 24 x 24
// Relative to the data folder.
constexpr char kStartPage[] = "help/start.txt";
constexpr char kSecondPage[] = "help/second.txt";
}  // namespace scriptboxart

// The start page's mark-up and the second page's.
const char* ScriptBoxStartPage();
const char* ScriptBoxSecondPage();

void AddScriptBoxArt(CSglWriter& package);
// The two pictures in `root`/data/interface.sgl and the two pages below `root`/data/help.
bool WriteScriptBoxKit(const std::filesystem::path& root);

}  // namespace datakit
