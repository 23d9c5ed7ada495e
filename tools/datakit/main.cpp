// datakit <root>: assembles the sample installation below <root>: the client beside the kit
// in bin/, the data files below data/ and the sample account's server script.
#include <cstdio>
#include <exception>

#include "Install.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: datakit <installation root>\n");
    return 2;
  }
  try {
    if (!datakit::AssembleSampleInstallation(argv[1], datakit::FindKitClient())) {
      std::fprintf(stderr, "datakit: the installation below %s is not complete\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "datakit: %s\n", error.what());
    return 1;
  }
  return 0;
}
