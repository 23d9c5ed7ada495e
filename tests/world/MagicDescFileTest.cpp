// The magic description file: the reader's refusals, the stage trees, the key tables, and the
// bounds that keep a damaged file from crashing or half-filling the tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MagicKit.h"
#include "support/TempDir.h"
#include "world/MagicShowControl.h"

namespace {

using datakit::magic::BuildMagicFile;

// Stage lines give depth, effect id and flags, and belong to the magic line before them. A stage
// hangs under the nearest earlier stage one level up: 0x8 at depth 3 goes under 0x40 at depth 2,
// and 0x10 returns to depth 2 as the sibling of 0x40. The ids leave gaps on purpose, effects 2 to
// 4 and magic 11, for the null lookups.
constexpr const char kTwoMagics[] = R"(
effect 1 1 4 8 0 0 1 4 1 0
effect 5 11 6 12 -3 4 1 6 2 7
magic 10 0 甲 2 0 0
stage 1 1 0x80
stage 2 5 0x40
stage 3 1 0x8
stage 2 1 0x10
stage 1 5 0x20
magic 12 1 乙 0 3 9
)";

// Passes the exact byte count, because the data is binary and holds zero bytes that would end a C
// string.
int Load(CMagicShowControl& control, const std::string& bytes) {
  return control.LoadDescBuffer(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), "test.mag");
}

// Overwrites four bytes in host byte order. memcpy is used because the offset need not be aligned;
// the caller keeps offset + 4 within the string.
void SetU32(std::string& bytes, std::size_t offset, DWORD value) { std::memcpy(bytes.data() + offset, &value, 4); }

TEST(MagicDescFileTest, ReadsRecordsTreesAndEffects) {
  CMagicShowControl control;
  const std::string bytes = BuildMagicFile(kTwoMagics);
  // The result is the kind of the last magic, 12, and not the number of records, which is two.
  EXPECT_EQ(Load(control, bytes), 12);
  // ReadDescBuffer answers the bytes it consumed, so equality with the size means nothing is left
  // over. The control is filled three times in a row here, so a reload has to replace the tables
  // and not append to them.
  EXPECT_EQ(control.ReadDescBuffer(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), "t"),
            static_cast<int>(bytes.size()));
  control.LoadDescBuffer(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), "t");

  const MagicRecord* ten = control.GetMagic(10);
  ASSERT_NE(ten, nullptr);
  EXPECT_STREQ(ten->name, "甲");
  // Root (empty) -> first (effect 1) with children 5 (-> 1) and 1; sibling 5 after the subtree.
  const StageNode* first = ten->root->child;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ten->root->effect, 0u);
  EXPECT_EQ(first->effect, 1u);
  // Effect 1 appears in three stages of this tree, so the flags, which differ in each stage, tell
  // which one was reached.
  EXPECT_EQ(first->flags, 0x80u);
  ASSERT_NE(first->child, nullptr);
  EXPECT_EQ(first->child->effect, 5u);
  EXPECT_EQ(first->child->parent, first);
  ASSERT_NE(first->child->child, nullptr);
  EXPECT_EQ(first->child->child->flags, 0x8u);
  ASSERT_NE(first->child->sibling, nullptr);
  EXPECT_EQ(first->child->sibling->flags, 0x10u);
  EXPECT_EQ(first->child->sibling->parent, first);
  ASSERT_NE(first->sibling, nullptr);
  EXPECT_EQ(first->sibling->flags, 0x20u);
  // Stages of depth 1 have the empty root as their parent, not null.
  EXPECT_EQ(first->sibling->parent, ten->root);
  EXPECT_EQ(first->sibling->sibling, nullptr);

  const EffectRecord* effect = control.GetEffectEntry(5);
  ASSERT_NE(effect, nullptr);
  // The text counts images from 1 and the record keeps the offset before the first: 11 becomes 10.
  EXPECT_EQ(effect->base, 10);
  EXPECT_EQ(effect->dx, -3);
  EXPECT_EQ(effect->file, 2);
  EXPECT_EQ(effect->blend, 7);
  int count = 0;
  control.GetEffectEntry(1, count);
  // Five, although only two effects are described: the count spans ids 1 to 5 with the gap
  // included.
  EXPECT_EQ(count, 5);

  // Gaps look up as null, and so do ids outside the tables.
  EXPECT_EQ(control.GetMagic(11), nullptr);
  EXPECT_EQ(control.GetMagic(13), nullptr);
  EXPECT_EQ(control.GetMagic(0), nullptr);
  EXPECT_EQ(control.GetEffectEntry(3), nullptr);
  EXPECT_EQ(control.GetEffectEntry(6), nullptr);
  // The key tables: A by state bit, B by status bit, C by aura byte (with flag bit 0).
  EXPECT_EQ(control.GetMagicParam(10), 2);
  EXPECT_EQ(control.GetMagicParam(11), 0);
  EXPECT_EQ(control.GetKeyA(2), 10);
  EXPECT_EQ(control.GetKeyB(3), 12);
  EXPECT_EQ(control.GetKeyC(9), 12);
  // Takes a mask where GetKeyA takes the bit number: 0x4 is bit 2, the key of magic 10. Bit 0
  // finds nothing although magic 12 has 0 in that column, since 0 there means no key.
  EXPECT_EQ(control.GetStateMagic(0x4), 10);
  EXPECT_EQ(control.GetStateMagic(0x1), 0);
  // The root carries effect 0, so the first effect comes from the root's child.
  EXPECT_EQ(control.GetFirstEffect(10), control.GetEffectEntry(1));
  // A record without a tree keeps an empty root.
  ASSERT_NE(control.GetMagic(12), nullptr);
  EXPECT_EQ(control.GetMagic(12)->root->child, nullptr);
}

TEST(MagicDescFileTest, LaterRecordsWinTheKeyTables) {
  CMagicShowControl control;
  // Magics 20 and 21 both claim status bit 5, and 22 has an aura byte but flags 0.
  Load(control, BuildMagicFile("magic 20 0 a 0 5 0\nmagic 21 0 b 0 5 0\nmagic 22 0 c 0 0 4\n"));
  EXPECT_EQ(control.GetKeyB(5), 21);
  EXPECT_EQ(control.GetKeyC(4), 0);  // without flag bit 0 the aura byte is not a key
}

TEST(MagicDescFileTest, DamagedFilesAreRefusedWholeAndLeaveEmptyTables) {
  const std::string good = BuildMagicFile(kTwoMagics);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  std::string bad = good;
  bad[9] = 'x';  // "magic des" followed by a non-zero byte
  cases.push_back({"signature", bad});
  bad = good;
  // The version is the four bytes at offset 16, and 65537 is the one accepted value. The magic
  // count follows at offset 20.
  SetU32(bad, 16, 65538);
  cases.push_back({"version + 1", bad});
  bad = good;
  SetU32(bad, 16, 65536);
  cases.push_back({"version - 1", bad});
  bad = good;
  SetU32(bad, 20, 0x7FFFFFFF);
  cases.push_back({"magic count beyond the file", bad});
  bad = good;
  // The file ends with two effect records of 32 bytes, and their count stands in the four bytes
  // before them. A count of 3 asks for one record more than the bytes hold.
  SetU32(bad, good.size() - 2 * 32 - 4, 3);
  cases.push_back({"effect count beyond the file", bad});
  cases.push_back({"kind above 65535", BuildMagicFile("magic 70000 0 a 0 0 0\n")});
  // The cuts fall at nothing at all, inside the signature, between version and magic count, and
  // inside the records. Size - 33 drops the last effect and one byte of the effect before it; size
  // - 1 leaves the last effect one byte short.
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, std::size_t{20}, std::size_t{40}, good.size() - 33, good.size() - 1})
    cases.push_back({"cut", good.substr(0, cut)});

  for (const Case& c : cases) {
    CMagicShowControl control;
    // Good tables go in first, so the null lookups below prove that a refusal clears old data, not
    // merely that nothing was added.
    Load(control, good);
    ASSERT_NE(control.GetMagic(10), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(control.ReadDescBuffer(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size(), "x"), 0) << c.what;
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(control.GetMagic(10), nullptr) << c.what;
    EXPECT_EQ(control.GetEffectEntry(1), nullptr) << c.what;
    EXPECT_EQ(control.GetMagicCount(), 0) << c.what;
    if (std::string(c.what) == "version + 1") {
      EXPECT_NE(printed.find("ver 65538 error;current should be 65537"), std::string::npos);
    }
  }
}

// Kinds and ids the tables lack answer null and are reported once each, until the tables are
// read again; 0 (none) is never reported.
TEST(MagicDescFileTest, MissingRecordsAreSkippedWithOneLineEach) {
  CMagicShowControl control;
  Load(control, BuildMagicFile(kTwoMagics));
  // Runs the lookups with stdout captured and returns what they printed. Captures cannot nest, so
  // the lookups must not start one of their own.
  const auto printed = [&control](auto lookups) {
    testing::internal::CaptureStdout();
    lookups();
    return testing::internal::GetCapturedStdout();
  };
  const std::string first = printed([&control] {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(control.GetEffectEntry(3), nullptr);    // a hole between ids 1 and 5
      EXPECT_EQ(control.GetEffectEntry(6), nullptr);    // past the last id
      EXPECT_EQ(control.GetEffectEntry(-2), nullptr);
      EXPECT_EQ(control.GetMagic(70000), nullptr);
      EXPECT_EQ(control.GetFirstEffect(11), nullptr);   // no magic 11
      EXPECT_EQ(control.GetEffectEntry(0), nullptr);
      EXPECT_EQ(control.GetMagic(0), nullptr);
      EXPECT_NE(control.GetEffectEntry(5), nullptr);
    }
  });
  // Three rounds give one line per id, in the order of the first round. GetFirstEffect(11) is
  // reported as a magic, because the lookup already fails at the kind.
  EXPECT_EQ(first,
            "effect 3 is not in the magic table: skipped\n"
            "effect 6 is not in the magic table: skipped\n"
            "effect -2 is not in the magic table: skipped\n"
            "magic 70000 is not in the magic table: skipped\n"
            "magic 11 is not in the magic table: skipped\n");
  Load(control, BuildMagicFile(kTwoMagics));
  EXPECT_EQ(printed([&control] { control.GetEffectEntry(3); }), "effect 3 is not in the magic table: skipped\n");
}

TEST(MagicDescFileTest, DeepTreesAreRefusedAndSiblingChainsDoNotRecurse) {
  std::string deep = "effect 1 1 1 1 0 0 1 1 1 0\nmagic 3 0 a 0 0 0\n";
  // Each stage is one level below the one before, which makes a single chain whose last stage lies
  // one level past the limit.
  for (int depth = 1; depth <= CMagicShowControl::kMaxTreeDepth + 1; ++depth)
    deep += "stage " + std::to_string(depth) + " 1 0\n";
  CMagicShowControl control;
  EXPECT_EQ(Load(control, BuildMagicFile(deep)), 0);
  EXPECT_EQ(control.GetMagic(3), nullptr);

  // Ten thousand siblings in one row read without a recursion per sibling.
  std::string wide = "effect 1 1 1 1 0 0 1 1 1 0\nmagic 3 0 a 0 0 0\n";
  for (int i = 0; i < 10000; ++i) wide += "stage 1 1 0\n";
  // The result is again the kind, 3, however many stages the magic has.
  EXPECT_EQ(Load(control, BuildMagicFile(wide)), 3);
  int siblings = 0;
  for (const StageNode* node = control.GetMagic(3)->root->child; node != nullptr; node = node->sibling) ++siblings;
  EXPECT_EQ(siblings, 10000);
}

TEST(MagicDescFileTest, ReadsTheKitsFileFromDisk) {
  TempInstall install;
  ASSERT_TRUE(datakit::magic::WriteMagicKit(install.Root()));
  CMagicShowControl control;
  testing::internal::CaptureStdout();
  EXPECT_EQ(control.LoadDescFile("../data/magicfile.mag"), 566);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("file read end;ReadBytes"), std::string::npos);
  EXPECT_NE(control.GetMagic(datakit::magic::kProjectile), nullptr);
  EXPECT_EQ(control.GetKeyB(datakit::magic::kStatusBit), datakit::magic::kStatusAura);
  EXPECT_EQ(control.GetKeyC(datakit::magic::kAuraValue), datakit::magic::kAuraByte);

  testing::internal::CaptureStdout();
  // A file that cannot be opened also empties the tables: the projectile found above is gone
  // afterwards.
  EXPECT_EQ(control.LoadDescFile("../data/missing.mag"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find(":file open error!"), std::string::npos);
  EXPECT_EQ(control.GetMagic(datakit::magic::kProjectile), nullptr);
}

}  // namespace
