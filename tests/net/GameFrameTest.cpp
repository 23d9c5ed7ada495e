/*
 * Feeds byte streams to CFrameReader and checks which messages reach the sink. A frame is a start
 * character, an optional sequence character, the message as armour text, and '!'; '#' marks a
 * plain message and '+' a transformed one, which the reader reports by kind without undoing the
 * transform. The reader keeps an unfinished frame between Feed calls, so each stream under test
 * gets a new one.
 */
#include "net/GameFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/MsgHeader.h"

namespace {

struct Received {
  int kind;
  std::string message;
  char sequence;
};

class RecordingSink : public IFrameSink {
 public:
  void OnFrame(int kind, unsigned char* message, std::size_t length, char sequence) override {
    // Copied by length, because the header contains zero bytes, and as a string of its own, so
    // that it outlives the callback.
    frames.push_back({kind, std::string(reinterpret_cast<char*>(message), length), sequence});
  }
  void OnFrameOversized(std::size_t chars) override { oversized.push_back(chars); }
  std::vector<Received> frames;
  std::vector<std::size_t> oversized;
};

// The header is copied as it lies in memory, 12 bytes ahead of the body; three fixed words follow
// value and id.
std::string Message(WORD id, const std::string& body) {
  MsgHeader header{0x01020304, id, 1, 2, 3};
  std::string m(reinterpret_cast<const char*>(&header), sizeof header);
  return m + body;
}

// Sequence 0 stands for no sequence character, the form that a default reader expects.
std::string Frame(char start, const std::string& message) {
  return BuildFrame(start, 0, message.data(), message.size());
}

}  // namespace

TEST(GameFrame, TwoFramesSplitAtEveryPositionYieldTheSameTwoMessages) {
  const std::string first = Message(40, "hello");
  const std::string second = Message(100, std::string(40, 'x'));
  const std::string stream = Frame('#', first) + "*" + Frame('+', second);
  // Both ends are included, so one of the two feeds may be empty. The lone star between the frames
  // must not count as data.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    CFrameReader reader;
    RecordingSink sink;
    reader.Feed(stream.data(), cut, sink);
    reader.Feed(stream.data() + cut, stream.size() - cut, sink);
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[0].message, first);
    EXPECT_EQ(sink.frames[0].kind, kFramePlain);
    EXPECT_EQ(sink.frames[1].message, second);
    EXPECT_EQ(sink.frames[1].kind, kFrameTransformed);
  }
}

TEST(GameFrame, StarsAnywhereAreIgnored) {
  const std::string message = Message(40, "abcdef");
  const std::string frame = Frame('#', message);
  std::string starred;
  for (char c : frame) starred += std::string("**") + c;
  CFrameReader reader;
  RecordingSink sink;
  reader.Feed(starred.data(), starred.size(), sink);
  ASSERT_EQ(sink.frames.size(), 1u);
  EXPECT_EQ(sink.frames[0].message, message);
}

TEST(GameFrame, FramesTooShortForAHeaderAreDiscardedAndDoNotDisturbTheNext) {
  const std::string next = Message(7, "");
  // Fifteen characters decode to 11 bytes, one short of the 12-byte header.
  for (const std::string& junk : {std::string("#!"), "#" + std::string(15, 'A') + "!", "+" + std::string(15, 'z') + "!"}) {
    SCOPED_TRACE(junk);
    CFrameReader reader;
    RecordingSink sink;
    const std::string stream = junk + Frame('#', next);
    reader.Feed(stream.data(), stream.size(), sink);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].message, next);
    EXPECT_EQ(sink.frames[0].kind, kFramePlain);
  }
}

TEST(GameFrame, SixteenAndSeventeenCharactersGiveTheSameHeader) {
  const std::string header = Message(5, "");
  const std::string text = ArmourEncode(header.data(), header.size());
  ASSERT_EQ(text.size(), 16u);
  CFrameReader reader;
  RecordingSink sink;
  // The 17th character is the start of an incomplete group and carries no bytes, so K changes
  // nothing.
  const std::string stream = "#" + text + "!#" + text + "K!";
  reader.Feed(stream.data(), stream.size(), sink);
  ASSERT_EQ(sink.frames.size(), 2u);
  EXPECT_EQ(sink.frames[0].message, header);
  EXPECT_EQ(sink.frames[1].message, header);
}

TEST(GameFrame, ClientFramesCarryTheirSequenceCharacter) {
  const std::string message = Message(209, "user/secret");
  std::string stream;
  for (char s = '1'; s <= '3'; ++s) stream += BuildFrame('#', s, message.data(), message.size());
  // With true the reader takes the character after '#' as the sequence instead of armour text.
  CFrameReader reader(true);
  RecordingSink sink;
  reader.Feed(stream.data(), stream.size(), sink);
  ASSERT_EQ(sink.frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sink.frames[i].sequence, '1' + i);
    EXPECT_EQ(sink.frames[i].message, message);
  }
}

TEST(GameFrame, FrameBeyondTheLimitIsDroppedWithoutDecodingAndTheNextArrives) {
  // The 72-byte message becomes 96 characters, above the limit of 64; the 14-byte one becomes 19.
  CFrameReader reader(false, 64);
  RecordingSink sink;
  const std::string big = Frame('#', Message(40, std::string(60, 'q')));
  const std::string small = Frame('#', Message(41, "ok"));
  const std::string stream = big + small;
  reader.Feed(stream.data(), stream.size(), sink);
  ASSERT_EQ(sink.oversized.size(), 1u);
  // Two less for '#' and '!'.
  EXPECT_EQ(sink.oversized[0], big.size() - 2);
  ASSERT_EQ(sink.frames.size(), 1u);
  EXPECT_EQ(sink.frames[0].message, Message(41, "ok"));
}

TEST(GameFrame, DefaultLimitAcceptsTheLargestMessageAndRefusesOneByteMore) {
  for (std::size_t size : {netproto::kScratchBufferSize, netproto::kScratchBufferSize + 1}) {
    SCOPED_TRACE(size);
    // The header takes 12 of the bytes, so the whole message has exactly the size under test.
    std::string message = Message(40, std::string(size - 12, 'm'));
    CFrameReader reader;
    RecordingSink sink;
    const std::string frame = Frame('#', message);
    reader.Feed(frame.data(), frame.size(), sink);
    EXPECT_EQ(sink.frames.size(), size == netproto::kScratchBufferSize ? 1u : 0u);
    EXPECT_EQ(sink.oversized.size(), size == netproto::kScratchBufferSize ? 0u : 1u);
  }
}
