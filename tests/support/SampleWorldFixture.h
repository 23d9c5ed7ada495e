// The sample world of tools/testserver/world behind the test server, for conversations of the
// real client with it: the world as run.sh serves it, read from the source tree.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "World.h"
#include "items/CtrlGoodIcon.h"
#include "support/ProtocolFixture.h"
#include "support/TestPaths.h"

// For fixtures of their own: null (with a failure) when the world does not load.
inline std::shared_ptr<testserver::CWorld> LoadSampleWorld() {
  std::string error;
  std::shared_ptr<testserver::CWorld> world =
      testserver::CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  EXPECT_NE(world, nullptr) << error;
  return world;
}

// The text of one of the sample world's files.
inline std::string SampleWorldText(const std::string& file) {
  std::stringstream text;
  text << std::ifstream(testpaths::SourceDir() / "tools/testserver/world" / file).rdbuf();
  return text.str();
}

class SampleWorld : public ProtocolTest {
 protected:
  std::shared_ptr<testserver::CWorld> LoadWorld() { return LoadSampleWorld(); }

  // How many of an item the client's bag holds.
  static int CountInBag(const char* name) {
    const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
    int count = 0;
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
      if (!bag[i].IsEmpty() && std::strcmp(bag[i].Wire().name, name) == 0) count += bag[i].Wire().count;
    return count;
  }

  // The game stage, connected to the world; true once its start has arrived (the bag's first
  // good), from when the requests a test sends reach it.
  bool EnterWorld(std::shared_ptr<testserver::CWorld> world) {
    EnterGameStage();
    StartServer({testserver::Accept(), testserver::World(), testserver::WaitClose()}, std::move(world));
    g_pGameNet->Connect(0, false);
    return Pump([] { return CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[0].Wire().id != 0; });
  }

  // The sample world copied into the test's installation with some files replaced: {file, text}.
  std::shared_ptr<testserver::CWorld> LoadWorldWith(const std::map<std::string, std::string>& files) {
    const std::filesystem::path folder = install_.Root() / "world";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(testpaths::SourceDir() / "tools/testserver/world", folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const auto& [file, text] : files) std::ofstream(folder / file, std::ios::trunc) << text;
    std::string error;
    std::shared_ptr<testserver::CWorld> world = testserver::CWorld::Load(folder.string(), &error);
    EXPECT_NE(world, nullptr) << error;
    return world;
  }
};
