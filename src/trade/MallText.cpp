#include "trade/MallText.h"

#include <cstring>

#include "gamedata/GoodRecord.h"

std::string GoodName(const CGoodRecord& good) {
  return std::string(good.Wire().name, strnlen(good.Wire().name, sizeof good.Wire().name));
}

std::string ThousandsText(DWORD amount) {
  const std::string digits = std::to_string(amount);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string MallPriceText(const CGoodRecord& good, bool withCoupons) {
  const char* currency = nullptr;
  switch (good.Wire().moneyType) {
    case 0:
    case 1: currency = "金币"; break;
    case 2: currency = "点券"; break;
    case 4: currency = "声望"; break;
    case 8: currency = "兑奖券"; break;
    case 16: currency = "积分"; break;
    case 32: currency = withCoupons ? "消费券" : nullptr; break;
    default: break;
  }
  if (currency == nullptr) return {};
  return ThousandsText(good.Wire().price) + " " + currency;
}
