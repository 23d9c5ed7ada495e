/*
 * Builds the text of names and prices from a good's record for the mall windows.
 */
#include "trade/MallText.h"

#include <cstring>

#include "gamedata/GoodRecord.h"

std::string GoodName(const CGoodRecord& good) {
  // The bounded length allows for a name that fills its field without a terminator.
  return std::string(good.Wire().name, strnlen(good.Wire().name, sizeof good.Wire().name));
}

std::string ThousandsText(DWORD amount) {
  const std::string digits = std::to_string(amount);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the 2
    // and the 5.
    if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string MallPriceText(const CGoodRecord& good, bool withCoupons) {
  const int type = good.Wire().moneyType;
  const char* currency = type == 32 && !withCoupons ? nullptr : GetMoneyTypeName(type);
  if (currency == nullptr) return {};
  return ThousandsText(good.Wire().price) + " " + currency;
}
