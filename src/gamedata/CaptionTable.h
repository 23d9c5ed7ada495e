// The shop's caption table: the currency names and the purchase refusals the shop windows and
// the item tips show, read by index.
#pragma once

class CCaptionTable {
 public:
  static constexpr int kCount = 5;
  // The indexes of the texts: the two currencies and the two refusals of a purchase.
  enum Caption : int { kCoupon = 1, kMall = 2, kNoMoney = 3, kNoVouchers = 4 };
  virtual ~CCaptionTable() = default;
  // The text of an index, or null for index 0 and any index out of the table.
  const char* GetCaption(int index) const;
};

extern CCaptionTable g_CaptionTable;
