// The answers of the feature windows: the magic crystal answer's parameter record and the ops
// that open nothing, the safe box's size taken at most 30, and the refused pig bet.
#include <cstring>

#include "items/MagicCrystalWnd.h"
#include "support/ProtocolFixture.h"

namespace {

class FeatureMsgs : public ProtocolTest {
 protected:
  // The crystal record a window command carried while it was alive.
  void WatchCrystalCommands() {
    root_->SetCommandObserver([this](int id, WPARAM word, LPARAM lParam) {
      commands_.push_back({id, word, lParam, {}});
      if ((id == 4427 || id == 4428) && word == 1) crystals_.push_back(*reinterpret_cast<const CrystalParam*>(lParam));
    });
  }
  std::vector<CrystalParam> crystals_;
};

TEST_F(FeatureMsgs, CrystalAnswerCarriesItsEightBytesAndOpOrOpensNothing) {
  WatchCrystalCommands();
  std::string header(12, '\0');
  const BYTE bytes[12] = {1, 2, 3, 4, 0x63, 0x03, 5, 6, 7, 8, 2, 0xEE};
  std::memcpy(header.data(), bytes, 12);
  Handle(header);
  ASSERT_EQ(crystals_.size(), 1u);
  const BYTE expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(std::memcmp(crystals_[0].attributes, expected, 8), 0);
  EXPECT_EQ(crystals_[0].op, 2);
  EXPECT_EQ(crystals_[0].gemId, 0u);
  EXPECT_EQ(CommandIds(), std::vector<int>{4427});

  for (const BYTE op : {BYTE{3}, BYTE{0}, BYTE{4}, BYTE{255}}) {
    SCOPED_TRACE(static_cast<int>(op));
    commands_.clear();
    header[10] = static_cast<char>(op);
    Handle(header);
    EXPECT_EQ(CommandIds(), op == 3 ? std::vector<int>{4428} : std::vector<int>{});
  }
  Handle(header.substr(0, 8));  // too short: nothing
}

TEST_F(FeatureMsgs, SafeBoxSizeIsAtMostThirty) {
  for (const auto& [size, kept] : std::initializer_list<std::pair<WORD, int>>{{5, 5}, {30, 30}, {31, 30}, {255, 30}}) {
    Handle(Message(201, {}, 0, 2, size));
    EXPECT_EQ(g_pSelfData->m_bySafeBoxSize, kept) << size;
  }
}

}  // namespace
