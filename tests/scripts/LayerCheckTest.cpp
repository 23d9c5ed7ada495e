// The include check of scripts/check-layers.sh on small trees written for each case, and on
// the project itself.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

// Runs the layer script in a shell against a directory and judges it by its exit code and printed
// text. Each table row becomes one parameterized test: a temporary tree gets the row's source file
// and, where the row has one, an allow list, and RunCheck turns the script's run into a
// CheckResult. The last test hands the same helper the project's own source directory, so its
// outcome depends on the real tree.
struct CheckResult {
  int exitCode = -1;
  std::string output;
};

CheckResult RunCheck(const std::string& root) {
  const std::string command = "bash " + (testpaths::SourceDir() / "scripts/check-layers.sh").string() + " '" + root + "' 2>&1";
  CheckResult result;
  FILE* pipe = popen(command.c_str(), "r");
  // The result keeps exitCode -1 here, which matches neither expected code, so a shell that did
  // not start fails clean and unclean rows alike.
  if (pipe == nullptr) return result;
  // A line longer than 511 characters arrives in pieces, which the appending joins again.
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) result.output += chunk.data();
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit code; a shell ended by a signal becomes -1 and
  // cannot pass for the script's own 1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

struct LayerCase {
  const char* name;
  const char* file;
  const char* content;
  const char* allowList;  // null: no allow-list file
  bool clean;
  const char* reported;  // a part of the report when not clean
};

// The line number in a report counts from 1: render/Stream.h stands on the second line of its
// content, so that row expects ":2:".
const LayerCase kCases[] = {
    {"same floor and below", "src/ui/Edit.cpp", "#include \"ui/Control.h\"\n#include \"core/Trace.h\"\n#include \"net/Tlv.h\"\n#include <vector>\n", nullptr, true, ""},
    {"subsystems share a floor", "src/world/Actor.cpp", "#include \"items/Bag.h\"\n#include \"mainwnd/MainWnd.h\"\n", nullptr, true, ""},
    {"core reaching the renderer", "src/core/Fatal.cpp", "#include \"core/Trace.h\"\n#include \"render/Stream.h\"\n", nullptr, false, "src/core/Fatal.cpp:2: core (floor 1) includes render/Stream.h"},
    {"toolkit reaching the application", "src/ui/Tip.cpp", "  #  include \"app/WinMain.h\"\n", nullptr, false, "src/ui/Tip.cpp:1: ui (floor 3) includes app/WinMain.h"},
    {"platform reaching core", "src/platform/Files.h", "#include \"core/Trace.h\"\n", nullptr, false, "src/platform/Files.h:1: platform (floor 0)"},
    {"allow-listed spot", "src/render/Draw.cpp", "#include \"world/Light.h\"\n", "src/render/Draw.cpp world/Light.h  # the light map\n", true, ""},
    {"allow-list names another file", "src/render/Draw.cpp", "#include \"world/Light.h\"\n", "src/render/Other.cpp world/Light.h  # why\n", false, "src/render/Draw.cpp:1:"},
    {"folder on no floor", "src/misc/Thing.cpp", "#include \"core/Trace.h\"\n", nullptr, false, "src/misc is on no floor"},
};

class LayerCheckTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerCheckTest, ReportsIncludesOfHigherFloors) {
  const LayerCase& c = GetParam();
  TempInstall tree;
  tree.Write(c.file, c.content);
  if (c.allowList != nullptr) tree.Write("scripts/layers.allow", c.allowList);
  const CheckResult result = RunCheck(tree.Root().string());
  if (c.clean) {
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // A clean tree must print nothing at all, not even a summary.
    EXPECT_EQ(result.output, "");
  } else {
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(c.reported), std::string::npos) << result.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so
                           // "allow-listed spot" becomes allow_listed_spot; row names must still
                           // differ after this.
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(LayerCheckProjectTest, TheProjectStandsOnItsFloors) {
  const CheckResult result = RunCheck(testpaths::SourceDir().string());
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
