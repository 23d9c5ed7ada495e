// What one assembly of the whole sample installation wrote under each number, made once per
// process: the suites that read it run in one process (tests/CMakeLists.txt), so that the kit is
// assembled once for all of them. It is only read.
#pragma once

#include "Install.h"
#include "support/TempDir.h"

namespace kittest {

struct AssembledKit {
  bool assembled = false;
  datakit::KitNumbers numbers;
};

inline const AssembledKit& SampleKitNumbers() {
  static const AssembledKit kit = [] {
    AssembledKit made;
    TempInstall install;
    made.assembled = datakit::AssembleSampleInstallation(install.Root(), {}, datakit::kSampleServerPort, &made.numbers);
    return made;
  }();
  return kit;
}

}  // namespace kittest
