// Page files of the data folder: the help pages that links and settings name. A page address
// leads only to a file inside the data folder.
#pragma once

#include <string>
#include <string_view>

// The text an unreadable page shows.
inline constexpr char kPageOpenError[] = "文件打开错误";

// Whether a page path stays inside the data folder: relative, without a drive and without a
// ".." component (separators are found GBK-aware: a trail byte may look like one).
bool IsInsideDataFolder(std::string_view path);

// The page text of a file inside the data folder, read up to the scratch buffer less one byte
// and cut on a character boundary; the open error text when it cannot be read.
std::string ReadLocalPage(const char* path);
