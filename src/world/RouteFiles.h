// The text files of the walkers: the jump-point file "..\data\mail.mjp" (every byte stored
// inverted) and the patrol route files "../data/Patrol/<name>.txt". Both are read line by line
// within bounds: a line of 256 characters or more is skipped whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "world/WalkTypes.h"

constexpr const char* kJumpPointFile = "..\\data\\mail.mjp";
constexpr const char* kPatrolRouteFormat = "../data/Patrol/%s.txt";
// Lines are shorter than this.
constexpr std::size_t kRouteLineLimit = 256;
// A file is read up to this size.
constexpr std::size_t kRouteFileLimit = 4 * 1024 * 1024;

// The whole file in 256-byte blocks, up to the size limit; false when it cannot be opened.
bool ReadRouteFile(const char* path, std::string& bytes);
// The lines of a text split at "\n" (the last one ends at the end of the text); lines of
// kRouteLineLimit characters or more are left out.
std::vector<std::string_view> SplitRouteLines(std::string_view text);

// Whether a destination name may name a patrol file: not empty, shorter than 16 bytes, no path
// separator (read GBK-aware), no ".." and no control byte.
bool IsSafeRouteName(const char* name);
// The patrol points of the named file appended in file order; the number of points read. A
// line without all eight fields, or with a text longer than its 15-byte field, is skipped.
int LoadPatrolRoute(const char* name, std::vector<WalkDest>& points);
// The patrol points of a file's text (what LoadPatrolRoute reads).
int ParsePatrolRoute(std::string_view text, std::vector<WalkDest>& points);
