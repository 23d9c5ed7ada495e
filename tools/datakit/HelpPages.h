// Help pages of the kit beside the script box's: the dating centre's three help texts, the pages
// the windows' help links open, and the menu the test server serves over HTTP, with a link of
// every kind (a local page, pages of the help web server that answer at once, slowly, with
// 40 KB or not at all, a web site and the service centre's command). "$PORT" in the web menu is
// the help web server's port, which the server fills in as it serves the page.
#pragma once

#include <filesystem>

namespace datakit {

namespace helppages {
// Relative to the data folder.
constexpr char kWebMenu[] = "help/webmenu.txt";
constexpr char kDatingHelps[3][20] = {"help/jieshi.txt", "help/xuyuan.txt", "help/piaoliu.txt"};
}  // namespace helppages

const char* WebMenuPage();
bool WriteHelpPages(const std::filesystem::path& root);

}  // namespace datakit
