// The sample world of tools/testserver/world behind the test server, for conversations of the
// real client with it: the world as run.sh serves it, read from the source tree.
#pragma once

#include <memory>
#include <string>

#include "ProtocolFixture.h"
#include "World.h"
#include "support/TestPaths.h"

// For fixtures of their own: null (with a failure) when the world does not load.
inline std::shared_ptr<testserver::CWorld> LoadSampleWorld() {
  std::string error;
  std::shared_ptr<testserver::CWorld> world =
      testserver::CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  EXPECT_NE(world, nullptr) << error;
  return world;
}

class SampleWorld : public ProtocolTest {
 protected:
  std::shared_ptr<testserver::CWorld> LoadWorld() { return LoadSampleWorld(); }
};
