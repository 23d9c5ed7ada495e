/*
 * Covers the message transform that is installed at run time: encoding and decoding with one
 * derived key, and the checks that an install message must pass before the mode changes. The
 * helpers build the definition and the message around it byte by byte, so that a single field can
 * be made wrong.
 */
#include "net/DynTransform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/ProtocolValues.h"

namespace {

std::vector<BYTE> Definition(const std::string& key) {
  std::vector<BYTE> d{netproto::kTransformKindKeyStream};
  d.insert(d.end(), key.begin(), key.end());
  return d;
}

// Layout: mode at 0, message id at 4, definition length at 8, definition from 12; the bytes
// between stay zero. lengthSkew makes the declared length differ from the real one.
std::vector<BYTE> InstallMessage(DWORD mode, const std::vector<BYTE>& definition, int lengthSkew = 0) {
  std::vector<BYTE> m(12 + definition.size());
  const DWORD length = static_cast<DWORD>(definition.size() + lengthSkew);
  std::memcpy(m.data(), &mode, 4);
  m[4] = 0xFE;
  m[5] = 0xFF;
  std::memcpy(m.data() + 8, &length, 4);
  // data() of an empty vector may be null, which memcpy does not accept even for zero bytes.
  if (!definition.empty()) std::memcpy(m.data() + 12, definition.data(), definition.size());
  return m;
}

}  // namespace

TEST(DynTransform, EncoderAndDecoderAreInversesAndKeepTheLength) {
  const auto t = CMsgTransform::Derive(Definition("k3y").data(), 4);
  ASSERT_TRUE(t.has_value());
  std::vector<BYTE> message(700);
  for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<BYTE>(i * 7);
  std::vector<BYTE> work = message;
  t->Encode(work.data(), work.size());
  EXPECT_NE(work, message);
  t->Decode(work.data(), work.size());
  EXPECT_EQ(work, message);
}

TEST(DynTransform, InstallMessagesAreCheckedBeforeTheModeChanges) {
  CDynTransform transform;
  const auto good = Definition("secret");
  struct Case {
    const char* name;
    std::vector<BYTE> message;
    bool accepted;
    DWORD modeAfter;
  };
  // The rows share one object and run in order: the mode left by one is the starting point of the
  // next, which is how the failed install is seen to keep mode 2.
  const Case cases[] = {
      {"mode 3", InstallMessage(3, good), false, 0},
      {"length does not add up", InstallMessage(2, good, 1), false, 0},
      {"unknown definition kind", InstallMessage(2, {9, 1, 2}), false, 0},
      {"definition without key", InstallMessage(2, {netproto::kTransformKindKeyStream}), false, 0},
      {"mode 2", InstallMessage(2, good), true, 2},
      {"failed install keeps mode 2", InstallMessage(1, {9}), false, 2},
      {"mode 1", InstallMessage(1, good), true, 1},
      {"mode 0 switches off", InstallMessage(0, {}), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transform.OnDynEnDeMsg(c.message.data(), c.message.size()), c.accepted);
    EXPECT_EQ(transform.Mode(), c.modeAfter);
  }
  // The decoder installed earlier stays for '+' frames; the encoder only works in mode 2.
  EXPECT_NE(transform.Decoder(), nullptr);
  EXPECT_EQ(transform.Encoder(), nullptr);
}

TEST(DynTransform, DefinitionsMustStayBelow20480Bytes) {
  CDynTransform transform;
  // The kind byte and 20478 key bytes make 20479, the largest size accepted; one more byte gives
  // the refused 20480.
  std::vector<BYTE> definition = Definition(std::string(20478, 'k'));
  ASSERT_EQ(definition.size(), 20479u);
  EXPECT_TRUE(transform.SetDynEnDe(1, definition.size(), definition.data()));
  definition.push_back('k');
  EXPECT_FALSE(transform.SetDynEnDe(2, definition.size(), definition.data()));
  EXPECT_EQ(transform.Mode(), 1u);
  const auto message = InstallMessage(2, definition);
  EXPECT_FALSE(transform.OnDynEnDeMsg(message.data(), message.size()));
}
