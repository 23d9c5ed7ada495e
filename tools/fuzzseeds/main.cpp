// fuzzseeds <corpus root>: writes the seed corpus of every fuzz target below the root.
#include <cstdio>

#include "SeedCorpus.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzzseeds <corpus root>\n");
    return 2;
  }
  if (!fuzzseeds::WriteSeedCorpus(argv[1])) {
    std::fprintf(stderr, "fuzzseeds: cannot write below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
