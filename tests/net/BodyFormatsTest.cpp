/*
 * Checks the formats that message bodies are built from: the 12-byte header, lists of
 * type-length-value records, and zlib packing. The tests build their inputs in memory, pass them
 * through the packing and unpacking calls, and probe the sizes where a result turns into a
 * refusal. The length arguments of the compression calls go both ways: capacity in, bytes produced
 * out.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "net/Compress.h"
#include "net/MsgHeader.h"
#include "net/Tlv.h"

TEST(MsgHeaderLayout, FieldsSitAtTheirByteOffsets) {
  // The fields are little-endian: 78 56 34 12 reads as 0x12345678 and D1 00 as 209.
  const unsigned char bytes[12] = {0x78, 0x56, 0x34, 0x12, 0xD1, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  const MsgHeader h = ReadMsgHeader(bytes);
  EXPECT_EQ(h.value, 0x12345678);
  EXPECT_EQ(h.id, 209);
  EXPECT_EQ(h.at6, 0x0201);
  EXPECT_EQ(h.at8, 0x0403);
  EXPECT_EQ(h.at10, 0x0605);
  // The id occupies bytes 4 and 5, so six bytes suffice for it and five give 0.
  EXPECT_EQ(ReadMsgId(bytes, 6), 209);
  EXPECT_EQ(ReadMsgId(bytes, 5), 0);
}

TEST(Tlv, AppendedRecordsSplitBackIntoTheSameItems) {
  std::string list;
  TlvAppend(list, 7, "abc", 3);
  TlvAppend(list, 0xFFFF, nullptr, 0);
  TlvAppend(list, 0, "\x01\x02\x03\x04", 4);
  std::vector<TlvView> items;
  ASSERT_EQ(TlvSplit(list, items), 3);
  EXPECT_EQ(items[0].type, 7);
  EXPECT_EQ(std::string(items[0].data, items[0].length), "abc");
  EXPECT_EQ(items[1].type, 0xFFFF);
  EXPECT_EQ(items[1].length, 0);
  EXPECT_STREQ(items[1].data, "");  // an empty text, not the next record
  EXPECT_EQ(std::string(items[2].data, items[2].length), "\x01\x02\x03\x04");
}

TEST(Tlv, SplitStopsAtTheEndOfTheBuffer) {
  std::string list;
  TlvAppend(list, 1, "xy", 2);
  // Starts with a stale item to show that a split clears the list even when it finds nothing.
  std::vector<TlvView> items{{9, 9, nullptr}};
  EXPECT_EQ(TlvSplitBuffer(list.data(), 0, items), 0);
  EXPECT_TRUE(items.empty());
  // A record whose declared length runs past the end, or a head cut short, is not reported.
  EXPECT_EQ(TlvSplitBuffer(list.data(), list.size() - 1, items), 0);
  // Three bytes are less than the four-byte type and length head.
  EXPECT_EQ(TlvSplitBuffer(list.data(), 3, items), 0);
  std::string two = list;
  TlvAppend(two, 2, "longer", 6);
  // The records take 6 and 10 bytes. With 15 of the 16 passed, the second declares 6 data bytes
  // but has 5, so only the first is reported.
  EXPECT_EQ(TlvSplitBuffer(two.data(), two.size() - 1, items), 1);
  EXPECT_EQ(items[0].type, 1);
}

TEST(Tlv, DataTooLongForTheLengthFieldIsNotAppended) {
  std::string list = "keep";
  // One more than a 16-bit length can hold; cut to 16 bits it would be written as 0.
  const std::string big(65536, 'b');
  TlvAppend(list, 1, big.data(), big.size());
  EXPECT_EQ(list, "keep");
  TlvAppend(list, 1, big.data(), 65535);
  EXPECT_EQ(list.size(), 4u + 4u + 65535u);
}

TEST(Compress, EveryModeRoundTrips) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "garden plot " + std::to_string(i % 17) + ";";
  for (int mode : {0, 1, 2, 3, 9}) {
    SCOPED_TRACE(mode);
    std::vector<char> packed(text.size() + 1024);
    unsigned long packedLength = packed.size();
    ASSERT_EQ(CompressBuffer(packed.data(), &packedLength, text.data(), text.size(), mode), Z_OK);
    ASSERT_LT(packedLength, text.size());
    std::vector<char> out(text.size());
    unsigned long outLength = out.size();
    ASSERT_EQ(UncompressBuffer(out.data(), &outLength, packed.data(), packedLength), Z_OK);
    EXPECT_EQ(std::string(out.data(), outLength), text);
  }
}

TEST(Compress, DefaultDestinationHoldsExactly256KiB) {
  std::vector<char> out(kDefaultCompressBufferSize + 1);
  for (std::size_t size : {std::size_t{kDefaultCompressBufferSize}, std::size_t{kDefaultCompressBufferSize} + 1}) {
    SCOPED_TRACE(size);
    const std::string text(size, 'a');
    std::vector<char> packed(4096);
    unsigned long packedLength = packed.size();
    ASSERT_EQ(CompressBuffer(packed.data(), &packedLength, text.data(), text.size(), 2), Z_OK);
    // A capacity of 0 on entry selects the default one of 256 KiB.
    unsigned long outLength = 0;
    const int status = UncompressBuffer(out.data(), &outLength, packed.data(), packedLength);
    if (size == kDefaultCompressBufferSize) {
      EXPECT_EQ(status, Z_OK);
      EXPECT_EQ(outLength, size);
    } else {
      EXPECT_EQ(status, Z_BUF_ERROR);
    }
  }
}

TEST(Compress, DamagedStreamsFailWithTheirStatus) {
  const std::string text(5000, 'z');
  std::vector<char> packed(4096);
  unsigned long packedLength = packed.size();
  ASSERT_EQ(CompressBuffer(packed.data(), &packedLength, text.data(), text.size(), 3), Z_OK);
  std::vector<char> out(text.size());
  unsigned long outLength = out.size();
  // The cut takes three bytes of zlib's four-byte checksum trailer; the text itself is complete,
  // yet the call must fail.
  EXPECT_EQ(UncompressBuffer(out.data(), &outLength, packed.data(), packedLength - 3), Z_DATA_ERROR);
  packed[0] = 0;  // not a zlib header
  outLength = out.size();
  EXPECT_EQ(UncompressBuffer(out.data(), &outLength, packed.data(), packedLength), Z_DATA_ERROR);
  // A destination too small for mode 0's output reports Z_BUF_ERROR.
  std::mt19937 random(3);
  std::string noise(4000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // Random bytes do not compress, so 4000 of them cannot fit into 100.
  unsigned long small = 100;
  EXPECT_EQ(CompressBuffer(packed.data(), &small, noise.data(), noise.size(), 0), Z_BUF_ERROR);
}
