/*
 * Keeps five fixed entries and returns one by index; their order must match the Caption values.
 */
#include "gamedata/CaptionTable.h"

CCaptionTable g_CaptionTable;

namespace {

const char* const kCaptions[CCaptionTable::kCount] = {
    nullptr,
    "点券",
    "商城",
    "您的金钱不够哟，再准备一下吧。\n现在，你可以通过商城购买“临时邮递员证书”，它能帮你快速赚钱，购买这件道具!：）",
    "您的货币凭证点数不够，再准备一下吧！",
};

}  // namespace

const char* CCaptionTable::GetCaption(int index) const {
  return index >= 0 && index < kCount ? kCaptions[index] : nullptr;
}
