/*
 * Checks number, colour, compression and direction helpers, largely through tables of inputs and
 * expected results. The tests share no state. Where two helpers are inverses they are also run
 * against each other: packed data must unpack to the same bytes, and a step must quantise back to
 * the direction it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Compression.h"
#include "core/Directions.h"
#include "core/NumberHelpers.h"
#include "core/TextColor.h"

namespace {

TEST(FormatThousands, GroupsByThree) {
  struct Case {
    long long value;
    int radix;
    const char* text;
  };
  // The sign does not count towards a group, so -999 gets no comma. Other radixes also group by
  // three digits, and the unusable radix 1 still gives "5".
  const Case cases[] = {
      {0, 10, "0"},           {999, 10, "999"},         {1000, 10, "1,000"},
      {1234567, 10, "1,234,567"}, {100000, 10, "100,000"}, {-1234, 10, "-1,234"},
      {-999, 10, "-999"},     {0xABCDEF, 16, "abc,def"}, {5, 1, "5"},
      {9223372036854775807LL, 10, "9,223,372,036,854,775,807"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatThousands(c.value, c.radix), c.text) << c.value;
}

TEST(FormatDuration, JoinsTheNonZeroParts) {
  struct Case {
    int seconds;
    bool withSeconds;
    const char* text;
  };
  // Without seconds, a remainder counts as one minute only if the minute part is zero: 3630 gives
  // 1小时1分, while 7 minutes 9 seconds stays 7分. Zero and negative times give the one-minute text.
  const Case cases[] = {
      {59, false, "1分"},
      {59, true, "59秒"},
      {0, false, "1分钟"},
      {0, true, "1分钟"},
      {-5, true, "1分钟"},
      {3600 + 30, false, "1小时1分"},
      {3600 + 30, true, "1小时30秒"},
      {86400 * 2 + 3600 * 5 + 60 * 7 + 9, true, "2天5小时7分9秒"},
      {86400 * 2 + 3600 * 5 + 60 * 7 + 9, false, "2天5小时7分"},
      {86400, false, "1天"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDuration(c.seconds, c.withSeconds), c.text) << c.seconds;
  }
}

TEST(ModulateColor, MultipliesEachChannel) {
  EXPECT_EQ(ModulateColor(0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
  // FF acts as one and 00 as zero: 80 * FF stays 80, FF * 7F gives 7F, and the last two channels
  // vanish.
  EXPECT_EQ(ModulateColor(0x80FF4000, 0xFF7F00FF), 0x807F0000u);
  EXPECT_EQ(ModulateColor(0x12345678, 0x00000000), 0x00000000u);
}

TEST(GetChartMaxValue, RoundsUpToTheScale) {
  struct Case {
    std::vector<int> values;
    long long top;
  };
  // The top lies above the largest value, not on it: 100 gives 200 and 200 gives 500. From 10000
  // on it is the next multiple of 10000, so 2147483647 gives 2147490000, which no longer fits an
  // int.
  const Case cases[] = {
      {{}, 100},        {{0}, 100},       {{-50}, 100},     {{99}, 100},
      {{100}, 200},     {{199}, 200},     {{5, 150}, 200},  {{200}, 500},
      {{999}, 1000},    {{4999}, 5000},   {{5000}, 10000},  {{9999}, 10000},
      {{10000}, 20000}, {{12345}, 20000}, {{2147483647}, 2147490000LL},
  };
  for (const Case& c : cases) EXPECT_EQ(GetChartMaxValue(c.values), c.top);
}

TEST(Compression, RoundTripsAndRejectsBadStreams) {
  const std::string body = "中文 item record 中文 item record 中文 item record";
  const auto packed = CompMsg(body.data(), body.size());
  ASSERT_TRUE(packed);
  EXPECT_LT(packed->size(), body.size());
  const auto unpacked = DeCompMsg(packed->data(), packed->size());
  ASSERT_TRUE(unpacked);
  EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), body);

  EXPECT_FALSE(DeCompMsg("not zlib", 8));
  EXPECT_FALSE(DeCompMsg(packed->data(), packed->size() / 2));  // cut short
  EXPECT_FALSE(DeCompMsg(nullptr, 0));
}

TEST(Compression, OutputIsLimitedToOneMebibyte) {
  // Zeros pack into far less than the limit, so packing succeeds and the one byte too many shows
  // only when unpacking.
  const std::vector<BYTE> zeros(kCompressionCapacity + 1);
  const auto packed = CompMsg(zeros.data(), zeros.size());
  ASSERT_TRUE(packed);
  EXPECT_FALSE(DeCompMsg(packed->data(), packed->size()));  // would inflate past 1 MiB

  // Exactly 1 MiB still fits; the pattern shows any byte lost or doubled while the output grows.
  std::vector<BYTE> full(kCompressionCapacity);
  // 251 is prime, so the pattern does not line up with power-of-two blocks and a misplaced block
  // would show.
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<BYTE>(i % 251);
  const auto packedFull = CompMsg(full.data(), full.size());
  ASSERT_TRUE(packedFull);
  const auto unpackedFull = DeCompMsg(packedFull->data(), packedFull->size());
  ASSERT_TRUE(unpackedFull);
  EXPECT_EQ(*unpackedFull, full);

  std::vector<BYTE> noise(kCompressionCapacity + 1024);
  unsigned int state = 12345;
  for (BYTE& b : noise) {
    // The top byte is used because the low bits of this generator repeat after short periods and
    // would compress. The fixed seed makes the noise the same in each run.
    state = state * 1103515245u + 12345u;
    b = static_cast<BYTE>(state >> 24);
  }
  EXPECT_FALSE(CompMsg(noise.data(), noise.size()));  // does not fit compressed either
}

TEST(Directions, ThresholdBands) {
  struct Case {
    int x1, y1, x2, y2;
    int eight, sixteen;
  };
  // In the notes m is |dy| * 1000 / |dx|, so 4 over 10 gives 400. Direction 0 means the second
  // point has the larger y, 2 the smaller x, 4 the smaller y and 6 the larger x; the 16-way form
  // doubles these. Equal points give 4 and 8.
  const Case cases[] = {
      {0, 0, 0, 0, 4, 8},
      {0, 0, 0, 5, 0, 0},
      {0, 0, 10, 0, 6, 12},
      {10, 0, 0, 0, 2, 4},
      {0, 0, 10, 4, 6, 13},     // m = 400
      {0, 0, 10, 5, 7, 13},     // m = 500
      {0, 0, 10, -5, 5, 11},
      {0, 0, 1000, 413, 6, 13}, // just below tan 22.5°
      {0, 0, 1000, 414, 7, 13},
      {0, 0, 1000, 198, 6, 12},
      {0, 0, 1000, 199, 6, 13},
      {0, 0, 10, 24, 7, 15},    // m = 2400
      {0, 0, 10, 25, 0, 15},    // m = 2500
      {0, 0, 10, 51, 0, 0},     // m = 5100
      {10, 0, 0, 4, 2, 3},
      {10, 0, 0, -4, 2, 5},
      {10, 0, 0, -30, 4, 7},     // m = 3000
      {10, 0, 0, -60, 4, 8},     // m = 6000
      {-2147483647, 0, 2147483647, 1, 6, 12},  // no overflow in the differences
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetDirection8(c.x1, c.y1, c.x2, c.y2), c.eight)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_EQ(GetDirection16(c.x1, c.y1, c.x2, c.y2), c.sixteen)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(Directions, StepsAndQuantisingAgree) {
  for (int direction = 0; direction < 8; ++direction) {
    int dx = 9, dy = 9;
    DirectionToStep(direction, dx, dy);
    // A point one step away in a direction lies in that direction, seen from the origin.
    EXPECT_EQ(GetDirection8(dx * 10, dy * 10, 0, 0), direction);
    EXPECT_EQ(GetDirection16(dx * 10, dy * 10, 0, 0), direction * 2);
  }
  for (int direction : {-1, 8, 100}) {
    // Starts at 9 so that the zeros below prove that the call wrote both values.
    int dx = 9, dy = 9;
    DirectionToStep(direction, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
  }
}

TEST(CTextColor, PaletteIndexesByKind) {
  const int indexes[] = {158, 125, 251, 128, 251, 1, 251, 251, 87, 0, 0};
  for (int type = 0; type < 11; ++type) {
    EXPECT_EQ(CTextColor::GetColorIndex(type), indexes[type]) << type;
    const TextColorValue color = CTextColor::GetTextColor(type);
    // The index starts at bit 16. Type 6 also sets the lowest bit, giving 0x00FB0001, which tells
    // it from types 2, 4 and 7 with the same index 251.
    EXPECT_EQ(color.dwColor, static_cast<DWORD>(indexes[type]) << 16 | (type == 6 ? 1u : 0u));
    EXPECT_EQ(color.dwExtra, 0u);
  }
  EXPECT_EQ(CTextColor::GetColorIndex(-1), 0);
}

}  // namespace
