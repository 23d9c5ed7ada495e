// A window rig with the own player's data and the stand-in page library, for the windows that lay
// web pages over the game: the embedded pages start and end without a page and with the token
// the fixture names.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "gamedata/DataBlocks.h"
#include "support/FakePageLibrary.h"
#include "support/UiRig.h"
#include "trade/EmbedIE.h"

namespace uitest {

class PageLibraryRig : public UiRig {
 protected:
  explicit PageLibraryRig(std::string token) : token_(std::move(token)) {}

  void SetUp() override {
    UiRig::SetUp();
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    pages_ = std::make_unique<FakePageLibrary>(*install_);
    CEmbedIE::GetInstance()->Reset();
    CEmbedIE::GetInstance()->SetToken(token_.c_str(), 12, 3, 2);
  }
  void TearDown() override {
    CEmbedIE::GetInstance()->Reset();
    root_.reset();
    pages_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    UiRig::TearDown();
  }

  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<FakePageLibrary> pages_;

 private:
  std::string token_;
};

}  // namespace uitest
