/*
 * Decodes the sample account's record bytes into the client's own structures and compares them
 * with the sample constants, then looks for the same looks bytes in the character list. The last
 * test writes the account's server script into a scratch installation, parses it back and walks
 * its steps, which ties the script's bodies to the records checked first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "SampleAccount.h"
#include "Script.h"
#include "WorldKit.h"
#include "support/TempDir.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace {

// A wrong size is reported but does not stop the test, so the copy is bounded by the smaller size
// and a short input leaves the rest of the record zero. The record must be a plain structure that
// can be filled by memcpy.
template <typename Record>
Record Decode(const std::string& bytes) {
  Record record{};
  EXPECT_EQ(bytes.size(), sizeof record);
  std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
  return record;
}

TEST(SampleAccountTest, RecordsCarryTheNamesLevelsHitPointsLooksAndTiles) {
  const auto own = Decode<CharacterRecord>(datakit::OwnCharacterRecordBytes());
  EXPECT_EQ(own.id, datakit::sample::kOwnId);
  EXPECT_STREQ(own.texts.name, datakit::sample::kCharacter);
  EXPECT_EQ(own.level, datakit::sample::kLevel);
  EXPECT_EQ(own.hp, datakit::sample::kHp);
  EXPECT_EQ(own.hpMax, datakit::sample::kHp);
  EXPECT_EQ(own.looks.kind, 0);
  const auto other = Decode<SimpleCharacterRecord>(datakit::OtherPlayerRecordBytes());
  EXPECT_EQ(other.id, datakit::sample::kOtherId);
  EXPECT_STREQ(other.texts.name, datakit::sample::kOtherPlayer);
  EXPECT_EQ(other.serverTileX, datakit::sample::kOtherX);
  EXPECT_EQ(other.looks.kind, 0);
  const auto monster = Decode<SimpleCharacterRecord>(datakit::MonsterRecordBytes());
  EXPECT_EQ(monster.id, datakit::sample::kMonsterId);
  EXPECT_EQ(monster.looks.kind & 0xF, 1);
  // Its figure is one the kit draws, with a code above 102: the world view shows the monster
  // pointer over it.
  EXPECT_EQ(monster.looks.body, 100 + datakit::world::kSlime.code);
  EXPECT_GT(monster.looks.body, 102);
  // Three characters, each "name/number/level/12 bytes/number/"; the sample character wears
  // in the list the looks it enters the world with, so that both screens show one figure.
  const std::string list = datakit::CharacterListText();
  // The star stands between characters, so three characters have two. The count runs over the raw
  // looks bytes as well, so none of them may equal a star.
  EXPECT_EQ(std::count(list.begin(), list.end(), '*'), 2);
  const std::string head = std::string("*") + datakit::sample::kCharacter + "/2/" + std::to_string(datakit::sample::kLevel) + "/";
  const std::size_t at = list.find(head);
  ASSERT_NE(at, std::string::npos);
  // The looks follow the level's slash as raw bytes, which may include zeros or slashes; they are
  // compared by length, once the list is known to reach that far.
  ASSERT_GE(list.size(), at + head.size() + sizeof own.looks);
  EXPECT_EQ(std::memcmp(list.data() + at + head.size(), &own.looks, sizeof own.looks), 0);
}

TEST(SampleAccountTest, WrittenScriptParsesWithItsBodiesAndServesAllPhasesOnOnePort) {
  TempInstall install;
  ASSERT_TRUE(datakit::WriteSampleAccount(install.Root()));
  const auto path = install.Root() / datakit::sample::kScriptFile;
  std::string error;
  const auto script = testserver::ParseScript(install.Read(datakit::sample::kScriptFile), &error,
                                              path.parent_path().string());
  ASSERT_TRUE(script.has_value()) << error;
  int accepts = 0;
  std::string ownBody;
  for (const testserver::Step& step : *script) {
    // Each accept step is one connection taken by the server; the script needs three.
    accepts += step.kind == testserver::StepKind::kAccept ? 1 : 0;
    if (step.kind == testserver::StepKind::kSend && step.header.id == 52) ownBody = step.body.value_or("");
    // The port placeholder must still be in these bodies after parsing. A step without a body
    // counts as empty and fails here.
    if (step.kind == testserver::StepKind::kSend && (step.header.id == 466 || step.header.id == 525)) {
      EXPECT_NE(step.body.value_or("").find("$PORT"), std::string::npos);
    }
  }
  EXPECT_EQ(accepts, 3);
  EXPECT_EQ(ownBody, datakit::OwnCharacterRecordBytes());
}

}  // namespace
