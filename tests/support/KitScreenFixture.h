// A protocol fixture whose windows a player uses: the kit's screen over the fixture's
// installation and root, made after the fixture is set up and taken down after it.
#pragma once

#include <optional>

#include "support/KitScreen.h"

template <typename Fixture>
class KitScreenFixture : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    screen_.emplace(this->install_, *this->root_);
  }
  void TearDown() override {
    Fixture::TearDown();
    screen_.reset();
  }

  std::optional<CKitScreen> screen_;
};
