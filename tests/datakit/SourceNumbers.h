// The numbers the program's source hands to the calls that fetch what the installation holds:
// pictures of the interface and item packages, effects of the magic table, button and slider
// types, the item templates the buy prompts offer and help pages. A number counts where the source writes it as a literal, a named
// integer constant (defined once with one value), a sum of those or either side of a choice
// (`a ? b : c`); a number that the program takes from its data, a table or a sum with a
// variable is not a constant the source names and is left out.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace kittest {

// Where the source names a number: "folder/file.cpp:line".
using Places = std::map<int, std::set<std::string>>;

struct SourceNumbers {
  Places interfacePictures;
  Places itemPictures;
  Places effects;
  Places buttonTypes;  // standard buttons added by their window's AddButton
  Places sliderTypes;  // scroll bars and sliders made with a skin
  Places offeredGoods;  // item templates the buy prompts offer
  std::map<std::string, std::set<std::string>> helpPages;  // below the data folder
};

// Reads every source file below `sourceRoot` (the program's src folder).
SourceNumbers ScanSourceNumbers(const std::filesystem::path& sourceRoot);

}  // namespace kittest
