// testserver: runs one script on 127.0.0.1, with the sample world behind its `world` step.
//   testserver --port N --script FILE [--timeout MS] [--world DIR] [--http DIR]
// Prints every departure from the script and exits with 1 when there was one. With --http it
// also serves the help pages below DIR over HTTP while the script runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HelpResponder.h"
#include "TestServer.h"

// Turns the options into a parsed script, an optional world and an optional help responder, then
// lets the server run and polls until it is done. Setup failures return 2 before the server is
// started, so 0 and 1 are left to tell how the run itself went.
int main(int argc, char** argv) {
  int port = 7000;
  int timeoutMs = 60000;
  const char* scriptPath = nullptr;
  const char* worldPath = nullptr;
  const char* httpFolder = nullptr;
  // Arguments are taken in pairs: an unknown name is skipped with its value, a last name without a
  // value is ignored, and a repeated option keeps its later value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port") == 0) port = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--script") == 0) scriptPath = argv[i + 1];
    else if (std::strcmp(argv[i], "--timeout") == 0) timeoutMs = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--world") == 0) worldPath = argv[i + 1];
    else if (std::strcmp(argv[i], "--http") == 0) httpFolder = argv[i + 1];
  }
  // atoi gives 0 for text that is not a number, so "--port abc" ends here too.
  if (scriptPath == nullptr || port <= 0 || port > 65535 || timeoutMs <= 0) {
    std::fprintf(stderr, "usage: testserver --port N --script FILE [--timeout MS] [--world DIR] [--http DIR]\n");
    return 2;
  }
  std::ifstream file(scriptPath);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const std::string path(scriptPath);
  // The parser also gets the script's folder: "demo/a.txt" passes "demo", while a bare "a.txt"
  // passes an empty string.
  const std::size_t slash = path.rfind('/');
  auto script = testserver::ParseScript(text.str(), &error, slash == std::string::npos ? "" : path.substr(0, slash));
  // Copying through rdbuf leaves the state of file alone, so !file here means that opening failed.
  if (!file || !script) {
    std::fprintf(stderr, "testserver: cannot use %s: %s\n", scriptPath, error.c_str());
    return 2;
  }
  std::shared_ptr<testserver::CWorld> world;
  if (worldPath != nullptr) {
    world = testserver::CWorld::Load(worldPath, &error);
    if (!world) {
      std::fprintf(stderr, "testserver: the world in %s cannot be used: %s\n", worldPath, error.c_str());
      return 2;
    }
    world->SetLog([](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    });
  }
  testserver::CTestServer server(std::move(*script), port, timeoutMs);
  // Without --world this passes a null pointer.
  server.SetWorld(world);
  if (!server.Listening()) {
    std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
    return 2;
  }
  std::printf("testserver: listening on 127.0.0.1:%d\n", server.Port());
  std::unique_ptr<testserver::CHelpResponder> help;
  if (httpFolder != nullptr) {
    help = std::make_unique<testserver::CHelpResponder>(httpFolder);
    std::printf("testserver: help pages of %s on %s\n", httpFolder, help->BaseUrl().c_str());
  }
  // Piped output is usually buffered, so without this flush a waiting parent process might not see
  // the lines above until much later.
  std::fflush(stdout);
  server.Start();
  // The loop has no limit of its own and ends only when WaitDone returns true.
  while (!server.WaitDone(1000)) {
  }
  for (const auto& m : server.Received()) std::printf("received %u (%zu body bytes)\n", m.header.id, m.body.size());
  const auto errors = server.Errors();
  for (const auto& e : errors) std::printf("error: %s\n", e.c_str());
  return errors.empty() ? 0 : 1;
}
