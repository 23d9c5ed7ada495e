// The sample world's files: the repository's world loads, and a malformed one is refused with
// the file and line of its fault before the server starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "World.h"
#include "support/TempDir.h"

using namespace testserver;

namespace {

const std::string kWorldFolder = std::string(VOREL_SOURCE_DIR) + "/tools/testserver/world";

class CRecordedOutput : public IWorldOutput {
 public:
  void Send(const MsgHeader& header, const std::string& body) override { sent.push_back({header, body}); }
  std::vector<WorldMessage> sent;
};

// The repository's world with one file replaced; the error of loading it.
std::string LoadError(const std::string& file, const std::string& text) {
  TempInstall install;
  const std::filesystem::path folder = install.Root() / "world";
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(kWorldFolder)) {
    std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
  }
  if (text.empty()) {
    std::filesystem::remove(folder / file);
  } else {
    std::ofstream(folder / file, std::ios::trunc) << text;
  }
  std::string error;
  EXPECT_EQ(CWorld::Load(folder.string(), &error), nullptr) << file << ": " << text;
  return error;
}

WorldMessage Message(WORD id, std::string body = {}, WORD p1 = 0) {
  WorldMessage m;
  m.header.id = id;
  m.header.param1 = p1;
  m.body = std::move(body);
  return m;
}

}  // namespace

TEST(TestServerWorld, TheRepositorysWorldLoads) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  EXPECT_EQ(world->State().player.id, 4242);
  EXPECT_EQ(world->State().player.name, "Hero");
  EXPECT_STREQ(world->State().goods.Template(2003)->name.c_str(), "红药水");
}

TEST(TestServerWorld, AMalformedWorldNamesItsFileAndLine) {
  const struct {
    const char* file;
    const char* text;  // empty: the file is missing
    const char* error;
  } cases[] = {
      {"chat.world", "", "chat.world: cannot be read"},
      {"chat.world", "speaker id=1 name=A\nshout text=x\n", "chat.world:2: unknown line \"shout\""},
      {"chat.world", "speaker id=x name=A\n", "chat.world:1: id=x is not a number"},
      {"chat.world", "# one\nspeaker name=A\n", "chat.world:2: \"speaker\" needs id="},
      {"chat.world", "speaker id=1 name=A colour=3\n", "chat.world:1: \"speaker\" has no field \"colour\""},
      {"chat.world", "speaker id=1 name=\"A\n", "chat.world:1: a quote is left open"},
      {"chat.world", "answer after=10 text=hi\n", "chat.world: answers without a speaker"},
      {"player.world", "player id=0 name=Hero gold=1\n", "player.world:1: id=0 is outside 1-2147483647"},
      {"player.world", "player id=1 name=A gold=1\nplayer id=2 name=B gold=1\n", "player.world:2: a second player"},
      {"movement.world", "on 3011 send 416\non 3011 send 417\n", "movement.world:2: message 3011 has a fixed reply already"},
      {"movement.world", "on 3011 sendd 416\n", "movement.world:1: not a fixed reply (on ID send ...)"},
      {"movement.world", "grant 3011\n", "movement.world:1: only fixed replies (on ID send ...) belong here"},
      {"items.world", "item id=1 name=\"a name far too long\" mode=0 looks=1 price=1\n", "items.world:1: name= takes 1-15 bytes"},
      {"items.world", "item id=2003 name=a mode=0 looks=1 price=1\nitem id=2003 name=b mode=0 looks=1 price=1\n",
       "items.world:2: item 2003 is defined twice"},
      {"bag.world", "carry item=2003\ncarry item=9999\n", "bag.world:2: no item 9999 in the world"},
      {"bag.world", "carry item=2003 count=21\n", "bag.world:1: count=21 is more than a slot of it holds"},
      {"bag.world", "wear item=2001 slot=1\nwear item=2002 slot=1\n", "bag.world:2: no free slot for it"},
      {"bag.world", "wear item=2001 slot=19\n", "bag.world:1: slot=19 is outside 0-18"},
      {"arena.world", "fighter name=A level=1 job=0 difficulty=0\n", "arena.world: fighters without an arena"},
      {"arena.world", "arena link=@a npc=7 fight=30 level=30\narena link=@b npc=7 fight=30 level=30\n",
       "arena.world:2: a second arena"},
      {"arena.world", "arena link=@a npc=7 fight=30 level=30\nfighter name=\"a name far too long\" level=1 job=0 difficulty=0\n",
       "arena.world:2: name= takes 1-15 bytes"},
      {"events.world", "question text=q a=1 b=2 c=3 d=4 right=1\n", "events.world:1: no quiz above this line"},
      {"events.world", "quiz link=@q start=1 answer=1 pause=1 points=1 result=r\n", "events.world: a quiz without questions"},
      {"events.world", "quiz link=@q start=1 answer=1 pause=1 points=1 result=r\nquestion text=q a=1 b=2 c=3 d=4 right=5\n",
       "events.world:2: right=5 is outside 1-4"},
      {"events.world", "bulletin colour=1\n", "events.world:1: \"bulletin\" needs text="},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadError(c.file, c.text), c.error) << c.file << ": " << c.text;
}

TEST(TestServerWorld, ACatalogNameWithoutItsDefinitionIsRefused) {
  WorldRecord definer{"items.world:4", "item", {}, {}, {}};
  WorldRecord user{"mall.world:7", "good", {}, {}, {}};
  CWorldCatalog catalog;
  catalog.Define("item", 2001, definer);
  catalog.Refer("item", 2001, user);
  EXPECT_NO_THROW(catalog.Check());
  EXPECT_THROW(catalog.Define("item", 2001, user), WorldError);
  catalog.Refer("item", 2002, user);
  try {
    catalog.Check();
    FAIL() << "a missing item was accepted";
  } catch (const WorldError& e) {
    EXPECT_STREQ(e.what(), "mall.world:7: no item 2002 in the world");
  }
}

TEST(TestServerWorld, FixedRepliesAnswerAndTheRestIsLoggedUnanswered) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  std::vector<std::string> log;
  world->SetLog([&](const std::string& line) { log.push_back(line); });
  CRecordedOutput out;
  EXPECT_TRUE(world->Handle(Message(3011, "\x01\x02"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 416);
  EXPECT_FALSE(world->Handle(Message(60000, "abc"), out));
  EXPECT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"world: no answer to message 60000 (3 body bytes)"});
}

TEST(TestServerWorld, ChannelLinesComeBackUnderThePlayersNameAndAnnAnswersLater) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(Message(3030, "!!你好", 100), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 40);
  EXPECT_EQ(out.sent[0].header.value, 4242);
  EXPECT_EQ(out.sent[0].body, "Hero: 你好");
  world->Tick(WorldClock::now(), out);
  EXPECT_EQ(out.sent.size(), 1u) << "the answer waits its moment";
  world->Tick(WorldClock::now() + std::chrono::seconds(5), out);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[1].header.value, 5001);
  EXPECT_EQ(out.sent[1].body, "Ann: 你好！欢迎来到小镇。");
  EXPECT_FALSE(world->Handle(Message(3030, "/Ann hi"), out)) << "a private line is not a channel line";
}

TEST(TestServerWorld, TheBagIsSentWholeAndGoodsMoveBetweenBagAndEquipment) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  world->Start(out);
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 201);
  const std::string& snapshot = out.sent[0].body;
  constexpr std::size_t kEntry = 1 + sizeof(GoodWire);
  ASSERT_EQ(snapshot.size(), 2 + 3 * kEntry + 2 + kEntry);
  EXPECT_EQ(snapshot.substr(0, 2), std::string("\x01\x03", 2)) << "three goods in the bag";
  GoodWire potion{};
  std::memcpy(&potion, snapshot.data() + 3, sizeof potion);
  EXPECT_EQ(snapshot[2], 0) << "the first free slot";
  EXPECT_EQ(potion.count, 5);
  EXPECT_EQ(potion.Looks, 103);
  EXPECT_EQ(snapshot.substr(2 + 3 * kEntry, 3), std::string("\x04\x01\x01", 3)) << "the sword worn in slot 1";

  // The coat (bag slot 2) put on in equipment slot 3: the answer places it, and the bag keeps it there.
  GoodWire coat{};
  std::memcpy(&coat, snapshot.data() + 3 + 2 * kEntry, sizeof coat);
  out.sent.clear();
  WorldMessage move = Message(1000, {}, static_cast<WORD>(1 | 4 << 8));
  move.header.value = static_cast<std::int32_t>(coat.id);
  move.header.param2 = static_cast<WORD>(2 | 3 << 8);
  ASSERT_TRUE(world->Handle(move, out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 601);
  EXPECT_EQ(out.sent[0].header.param3, 0);
  EXPECT_EQ(out.sent[1].header.id, 200);
  EXPECT_EQ(out.sent[1].header.param1, 4);
  EXPECT_EQ(out.sent[1].header.param3, 3);
  EXPECT_TRUE(world->State().goods.SlotTaken(4, 3));

  // Refused: the same move again (the good is no longer in the bag), onto the worn sword's slot,
  // and a use.
  const struct {
    WORD packs;
    WORD slots;
  } refusals[] = {{1 | 4 << 8, 2 | 5 << 8}, {4 | 4 << 8, 3 | 1 << 8}, {4 | 253 << 8, 3}};
  for (const auto& r : refusals) {
    out.sent.clear();
    move.header.param1 = r.packs;
    move.header.param2 = r.slots;
    ASSERT_TRUE(world->Handle(move, out));
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0].header.param3, 2) << r.packs;
  }
}

TEST(TestServerWorld, TheMallSellsForGoldIntoTheBagAllOrNothing) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(Message(1011, "@dianquan"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 653);
  EXPECT_EQ(out.sent[0].body.substr(0, 2), std::string("\x01\x02", 2)) << "two kinds in category 1";
  WorldMessage ask = Message(1015);
  ask.header.param2 = 1 | 8 << 8;
  out.sent.clear();
  ASSERT_TRUE(world->Handle(ask, out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 645);
  EXPECT_EQ(out.sent[0].header.param1, 2) << "the sword and the coat";
  EXPECT_EQ(out.sent[0].header.value, 4000);

  const auto entry = [](DWORD item, WORD count) {
    std::string bytes(12, '\0');
    std::memcpy(bytes.data(), &item, 4);
    std::memcpy(bytes.data() + 4, &count, 2);
    return bytes;
  };
  const struct {
    std::string body;
    WORD entries;
    WORD mode;
    WORD reply;
    std::int32_t value;  // gold left, or the refusal's reason
    std::size_t goods;   // goods placed in the bag
  } purchases[] = {
      {entry(2003, 4) + entry(2001, 1), 2, 1, 650, 1000 - 4 * 5 - 30, 2},
      {entry(9999, 1), 1, 1, 651, 1, 0},               // on no shelf: sold
      {entry(2003, 100), 1, 1, 651, 1, 0},             // more than the shelf holds
      {entry(2002, 1), 2, 1, 651, 1, 0},               // the count names more entries than came
      {entry(2003, 25), 1, 1, 650, 950 - 25 * 5, 2},   // 25 potions: a slot of 20 and one of 5
      {entry(2001, 1) + "Ann", 1, 1 | 1 << 8, 650, 825 - 30, 0},  // a gift: paid, nothing placed
  };
  for (const auto& p : purchases) {
    WorldMessage buy = Message(1014, p.body, p.entries);
    buy.header.value = 4000;
    buy.header.param3 = p.mode;
    out.sent.clear();
    ASSERT_TRUE(world->Handle(buy, out));
    ASSERT_EQ(out.sent.size(), 1 + p.goods) << p.entries;
    EXPECT_EQ(out.sent[0].header.id, p.reply);
    EXPECT_EQ(out.sent[0].header.value, p.value);
    for (std::size_t i = 1; i < out.sent.size(); ++i) EXPECT_EQ(out.sent[i].header.id, 200);
  }
  EXPECT_EQ(world->State().player.gold, 795);
}

TEST(TestServerWorld, AMallPurchaseBeyondTheGoldOrTheBagIsRefused) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  const auto entries = [](DWORD item, int n) {
    std::string bytes(12 * static_cast<std::size_t>(n), '\0');
    const WORD one = 1;
    for (int i = 0; i < n; ++i) {
      std::memcpy(bytes.data() + 12 * i, &item, 4);
      std::memcpy(bytes.data() + 12 * i + 4, &one, 2);
    }
    return bytes;
  };
  const struct {
    DWORD item;
    int count;
    std::int32_t reason;
  } cases[] = {
      {2002, 26, 0},  // 26 coats cost 1040 gold of 1000
      {2004, 41, 2},  // 41 potions cost 328 gold, but 40 bag slots are free
  };
  for (const auto& c : cases) {
    WorldMessage buy = Message(1014, entries(c.item, c.count), static_cast<WORD>(c.count));
    buy.header.value = 4000;
    buy.header.param3 = 1;
    CRecordedOutput out;
    ASSERT_TRUE(world->Handle(buy, out));
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0].header.id, 651);
    EXPECT_EQ(out.sent[0].header.value, c.reason);
  }
  EXPECT_EQ(world->State().player.gold, 1000);
  EXPECT_EQ(world->State().goods.FreeSlots(1), 40);
}
