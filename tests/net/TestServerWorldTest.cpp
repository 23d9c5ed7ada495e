// The sample world's files: the repository's world loads, and a malformed one is refused with
// the file and line of its fault before the server starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <cstddef>
#include <filesystem>
#include <cstring>
#include <fstream>

#include "SampleAccount.h"
#include "World.h"
#include "gamedata/MagicDataMgr.h"
#include "support/TempDir.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"
#include "garden/GardenMgr.h"
#include "housing/Doodad.h"
#include "support/TestPaths.h"
#include "support/RecordedWorldOutput.h"
#include "trade/TradeHelper.h"

using namespace testserver;

namespace {

// The tests that load a world start from this folder, and the ids, prices, slots and tiles they
// expect are the ones in its files. Changing a file there can therefore break a test here that
// does not mention it.
const std::string kWorldFolder = (testpaths::SourceDir() / "tools/testserver/world").string();

// The repository's world with one file replaced (an empty text: the file is missing), loaded;
// null with the error of loading it.
std::unique_ptr<CWorld> LoadWith(const std::string& file, const std::string& text, std::string* error) {
  // The install lives only as long as this function, while the world it returns is used
  // afterwards, so a test must not count on the folder being there after the call.
  TempInstall install;
  const std::filesystem::path folder = install.Root() / "world";
  std::filesystem::create_directories(folder);
  // The world's files lie directly in the folder, so one flat pass copies them; folders inside it
  // would not be entered.
  for (const auto& entry : std::filesystem::directory_iterator(kWorldFolder)) {
    std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
  }
  if (text.empty()) {
    std::filesystem::remove(folder / file);
  } else {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(folder / file, std::ios::trunc) << text;
  }
  return CWorld::Load(folder.string(), error);
}

// The error of loading the repository's world with one file replaced.
std::string LoadError(const std::string& file, const std::string& text) {
  std::string error;
  // An EXPECT, because ASSERT cannot be used in a function that returns a value. If the world
  // loads after all, the error text that comes back is compared by the caller as well.
  EXPECT_EQ(LoadWith(file, text, &error), nullptr) << file << ": " << text;
  return error;
}

// Builds a message as the client would send it. p1 goes into the header word at 6; tests that need
// the value or the words at 8 and 10 set them afterwards.
WorldMessage ClientMessage(WORD id, std::string body = {}, WORD p1 = 0) {
  WorldMessage m;
  m.header.id = id;
  m.header.at6 = p1;
  m.body = std::move(body);
  return m;
}

// The records of a skill book (211).
std::vector<MagicAbilityRecord> BookOf(const WorldMessage& book) {
  // The size is rounded down to whole records, so a body with a few bytes left over fails the
  // check below but the copy still stays inside the body. The bytes are copied rather than cast,
  // since a string's buffer need not be aligned for the record.
  std::vector<MagicAbilityRecord> skills(book.body.size() / sizeof(MagicAbilityRecord));
  EXPECT_EQ(book.body.size() % sizeof(MagicAbilityRecord), 0u);
  std::memcpy(skills.data(), book.body.data(), skills.size() * sizeof(MagicAbilityRecord));
  return skills;
}

// A learning of a skill, as the skill window sends it: the skill in +6 and two zero bytes.
WorldMessage Learning(WORD skill) { return ClientMessage(928, std::string(2, '\0'), skill); }

// The skill book a connection is given as the world takes it.
std::string BookSent(CWorld& world) {
  // Start plays a new connection and may be called repeatedly on one world, so comparing two
  // results of this function shows what the world kept in between.
  CRecordedOutput out;
  world.Start(out);
  const auto book = std::find_if(out.sent.begin(), out.sent.end(), [](const WorldMessage& m) { return m.header.id == 211; });
  EXPECT_NE(book, out.sent.end());
  // Without a book the result is empty, so a missing message fails one check here instead of
  // dereferencing the end iterator.
  return book != out.sent.end() ? book->body : std::string();
}

// A cast of a skill at the Slime: the world's answer's id (416 a hit, 418 refused).
WORD CastAtTheSlime(CWorld& world, WORD skill) {
  // This is no mere query: a cast that is granted takes health from the Slime, and enough of them
  // kill it. 6001 is the Slime's id.
  WorldMessage cast = ClientMessage(3017, {}, skill);
  cast.header.value = 6001;
  CRecordedOutput out;
  EXPECT_TRUE(world.Handle(cast, out));
  // The first message is the answer to the cast; messages about a kill would come after it. 0
  // stands for a cast that sent nothing.
  return out.sent.empty() ? 0 : out.sent[0].header.id;
}


// The world's record of a good the player holds (the good must be held).
HeldGood HeldOf(const CWorldGoods& goods, long item) {
  // Returns a copy, so a record taken before a request keeps the old slot and count for
  // comparison. To see the new state a test has to call this again.
  return *std::ranges::find_if(goods.Held(), [&](const HeldGood& g) { return g.item == item; });
}

}  // namespace

// The id 4242 and the name Hero come back in the tests below, as the header value of patches to
// his record and in front of his chat lines. Gold and skill points are compared with the data
// kit's sample constants, so the world's files and those constants have to change together.
TEST(TestServerWorld, TheRepositorysWorldLoads) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  EXPECT_EQ(world->State().player.id, 4242);
  EXPECT_EQ(world->State().player.name, "Hero");
  // What the kit's greeting gives him.
  EXPECT_EQ(world->State().player.gold, static_cast<long>(datakit::sample::kGold));
  EXPECT_EQ(world->State().player.skillPoints, datakit::sample::kSkillPoints);
  EXPECT_STREQ(world->State().goods.Template(2003)->name.c_str(), "红药水");
}

// Each case swaps one file and keeps the repository's others, so references between files, such as
// an npc's goods to the items, still resolve unless the case breaks them. A fault found while
// reading a line is reported as file and line; one that only shows when the file has been read,
// such as pets without an owner tile, names the file alone.
TEST(TestServerWorld, AMalformedWorldNamesItsFileAndLine) {
  std::string tenOffers = "partner id=5001 name=Ann after=0\n";
  for (int i = 0; i < 10; ++i) tenOffers += "offer item=2003\n";
  // Many cases sit one step outside a range, so that they pin the limit itself: key=15 for 0-14,
  // plus=16 for 0-15, cell=100 for 0-99, right=5 for 1-4. Names are measured in bytes: "a name far
  // too long" has 19, more than the 15 or 17 the fields take.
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
      {"player.world", "player id=1 name=A gold=1 points=256\n", "player.world:1: points=256 is outside 0-255"},
      {"movement.world", "on 3011 send 416\non 3011 send 417\n", "movement.world:2: message 3011 has a fixed reply already"},
      {"movement.world", "on 3011 sendd 416\n", "movement.world:1: not a fixed reply (on ID send ...)"},
      {"movement.world", "grant 3011\n", "movement.world:1: only fixed replies (on ID send ...) belong here"},
      {"items.world", "item id=1 name=\"a name far too long\" mode=0 looks=1 price=1\n", "items.world:1: name= takes 1-15 bytes"},
      {"items.world", "item id=2003 name=a mode=0 looks=1 price=1\nitem id=2003 name=b mode=0 looks=1 price=1\n",
       "items.world:2: item 2003 is defined twice"},
      {"items.world", "item id=1 name=a mode=209 looks=1 price=1 grade=3\n", "items.world:1: grade= is for kitchenware (mode 60-63)"},
      {"items.world", "item id=1 name=a mode=63 looks=1 price=1 plus=16\n", "items.world:1: plus=16 is outside 0-15"},
      {"bag.world", "carry item=2003\ncarry item=9999\n", "bag.world:2: no item 9999 in the world"},
      {"bag.world", "carry item=2003 count=21\n", "bag.world:1: count=21 is more than a slot of it holds"},
      {"bag.world", "wear item=2001 slot=1\nwear item=2002 slot=1\n", "bag.world:2: no free slot for it"},
      {"bag.world", "wear item=2001 slot=19\n", "bag.world:1: slot=19 is outside 0-18"},
      // A part the frame of its kind would not let the player lay in: the potions' mode 0.
      {"crafting.world", "recipe kind=18 item=2402 seconds=3\npart item=2701\npart item=2003 count=2\n",
       "crafting.world:3: item 2003 (mode 0) does not go into the frame of kind 18"},
      {"combat.world", "slime id=1\n", "combat.world:1: unknown line \"slime\""},
      {"combat.world", "monster id=1 name=A looks=1 level=1 x=1 y=1 health=0 damage=1 respawn=0 exp=0 gold=0\n",
       "combat.world:1: health=0 is outside 1-65535"},
      {"combat.world", "monster id=1 name=A looks=1 level=1 x=1 y=1 health=5 respawn=0 exp=0 gold=0\n",
       "combat.world:1: \"monster\" needs damage="},
      {"combat.world", "monster id=1 name=\"a name far too long\" looks=1 level=1 x=1 y=1 health=5 damage=1 respawn=0 exp=0 gold=0\n",
       "combat.world:1: name= takes at most 15 bytes"},
      {"combat.world",
       "monster id=1 name=A looks=1 level=1 x=1 y=1 health=5 damage=1 respawn=0 exp=0 gold=0\n"
       "monster id=1 name=B looks=1 level=1 x=2 y=2 health=5 damage=1 respawn=0 exp=0 gold=0\n",
       "combat.world:2: monster 1 is defined twice"},
      {"skills.world", "spell id=50 name=a damage=1\n", "skills.world:1: unknown line \"spell\""},
      {"skills.world", "skill id=50 name=a\n", "skills.world:1: \"skill\" needs damage="},
      {"skills.world", "skill id=50 name=a damage=1 key=15\n", "skills.world:1: key=15 is outside 0-14"},
      {"skills.world", "skill id=200 name=a damage=1 key=1\n", "skills.world:1: a skill above 127 sits on no key"},
      {"skills.world", "skill id=50 name=a damage=1 key=1\nskill id=62 name=b damage=1 key=1\n", "skills.world:2: key 1 is taken"},
      {"skills.world", "skill id=50 name=a damage=1\nskill id=50 name=b damage=2\n", "skills.world:2: skill 50 is defined twice"},
      {"skills.world", "skill id=61 name=a damage=1 key=4 learnable\n", "skills.world:1: a skill still to learn sits on no key"},
      {"skills.world", "skill id=61 name=a damage=1 learned\n", "skills.world:1: unknown word \"learned\""},
      {"pets.world", "owner x=24 y=20\nfeed pet=900\n", "pets.world:2: unknown line \"feed\""},
      {"pets.world", "pet slot=0 id=900 name=A kind=5 level=1\n", "pets.world: pets without an owner tile"},
      {"pets.world", "owner x=24 y=20\npet slot=2 id=900 name=A kind=5 level=1\n", "pets.world:2: slot=2 is outside 0-1"},
      {"pets.world", "owner x=24 y=20\npet slot=0 id=900 name=A kind=5 level=1\npet slot=0 id=901 name=B kind=5 level=1\n",
       "pets.world:3: slot 0 holds a pet already"},
      {"pets.world", "owner x=24 y=20\nskill id=1 level=1\n", "pets.world:2: no pet above this line"},
      {"pets.world", "owner x=24 y=20\npet slot=0 id=900 name=A kind=5 level=1 hatched=101\n",
       "pets.world:2: hatched=101 is outside 0-100"},
      {"pets.world", "owner x=24 y=20\npet slot=0 id=900 name=A kind=5 level=1\nskill id=32 level=1\n",
       "pets.world:3: id=32 is outside 1-31"},
      {"pets.world", "owner x=24 y=20\npet slot=0 id=900 name=A kind=5 level=1\npet slot=1 id=900 name=B kind=5 level=1\n",
       "pets.world:3: pet 900 is defined twice"},
      {"pets.world", "owner x=24 y=20\npet slot=0 id=900 name=A kind=0 level=1\n", "pets.world:2: kind=0 is outside 1-65535"},
      {"pets.world", "owner x=24 y=20\npet slot=0 id=900 name=A kind=5 level=1 intimacy=101\n", "pets.world:2: intimacy=101 is outside 0-100"},
      {"pets.world", "owner x=24 y=20\npet slot=0 id=900 name=\"a name far too long\" kind=5 level=1\n",
       "pets.world:2: name= takes 1-15 bytes"},
      {"npc.world", "page id=a text=b\n", "npc.world:1: no npc above this line"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\n", "npc.world: npc 7003 has no page"},
      {"npc.world", "npc id=7003 name=\"A/B\" x=1 y=1\n", "npc.world:1: name= needs a text without any of /<>$"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=\"<b\"\n",
       "npc.world:2: text= needs a text without any of <>$"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\nlink text=c word=@c\n", "npc.world:2: no page above this line"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=b\nlink text=c word=@c page=z\n",
       "npc.world:3: no page z of this npc"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=b\nlink text=c word=@c shop quest=1\n",
       "npc.world:3: a link leads to one place"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=b\nlink text=c word=@c buy\n",
       "npc.world:3: unknown word \"buy\""},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=b\nlink text=c word=@c\nlink text=d word=@c\n",
       "npc.world:4: word @c is taken"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=b\nlink text=c word=@exit\n",
       "npc.world:3: word @exit is taken"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=b\nlink text=c word=@c quest=9\n",
       "npc.world:3: no quest 9 in the world"},
      {"npc.world", "npc id=7003 name=A x=1 y=1\npage id=a text=b\ngood item=9999\n", "npc.world:3: no item 9999 in the world"},
      {"quests.world", "quest id=1 to=9 name=a text=b done=c\n", "quests.world:1: no npc 9 in the world"},
      {"quests.world", "quest id=1 to=7003 name=a text=\"<b>\" done=c\n",
       "quests.world:1: text= needs a text without any of \x0c<>$"},
      {"restaurant.world", "staff id=7 name=Cook job=chef level=1 talent=1 stamina=9\n",
       "restaurant.world: no restaurant"},
      {"restaurant.world", "restaurant name=Inn level=9 funds=0 stamps=0 fame=0\n",
       "restaurant.world:1: level=9 is outside 1-8"},
      {"restaurant.world", "restaurant name=\"a name far too long\" level=1 funds=0 stamps=0 fame=0\n",
       "restaurant.world:1: name= takes at most 15 bytes"},
      {"restaurant.world",
       "restaurant name=Inn level=3 funds=0 stamps=0 fame=0\n"
       "staff id=7 name=Cook job=cook level=1 talent=1 stamina=9\n",
       "restaurant.world:2: job=cook is neither chef nor waiter"},
      {"restaurant.world",
       "restaurant name=Inn level=3 funds=0 stamps=0 fame=0\n"
       "recipe staff=7 dish=2002\n",
       "restaurant.world:2: no staff 7 above this line"},
      {"restaurant.world",
       "restaurant name=Inn level=3 funds=0 stamps=0 fame=0\n"
       "staff id=7 name=Cook job=chef level=1 talent=1 stamina=9\n"
       "recipe staff=7 dish=2000\nrecipe staff=7 dish=2001\nrecipe staff=7 dish=2002\nrecipe staff=7 dish=2003\n"
       "recipe staff=7 dish=2004\nrecipe staff=7 dish=2005\nrecipe staff=7 dish=2006\nrecipe staff=7 dish=2007\n"
       "recipe staff=7 dish=2008\n",
       "restaurant.world:11: a staff member knows at most 8 recipes"},
      {"restaurant.world",
       "restaurant name=Inn level=3 funds=0 stamps=0 fame=0\n"
       "staff id=7 name=Cook job=chef level=1 talent=1 stamina=9\n"
       "dish id=2002 price=80 cook=10 chef=7\n",
       "restaurant.world:3: staff 7 is no chef with the recipe of dish 2002"},
      {"restaurant.world",
       "restaurant name=Inn level=3 funds=0 stamps=0 fame=0\n"
       "dish id=2002 price=80 cook=10\ndish id=2002 price=80 cook=10\n",
       "restaurant.world:3: dish 2002 is there twice"},
      {"restaurant.world",
       "restaurant name=Inn level=3 funds=0 stamps=0 fame=0\n"
       "stock good=501 count=1\n",
       "restaurant.world:2: good=501 is outside 1-500"},
      {"house.world", "house id=1 name=A map=101 x=1 y=1\nhouse id=2 name=B map=101 x=1 y=1\n", "house.world:2: a second house"},
      {"house.world", "piece id=1 element=101 name=A x=1 y=1\n", "house.world: furniture without a house"},
      {"house.world", "house id=1 name=A map=101 x=1 y=1\npiece id=5 element=101 name=A x=1 y=1\npiece id=5 element=102 name=B x=2 y=2\n",
       "house.world:3: piece 5 is there twice"},
      {"house.world", "house id=1 name=A map=101 x=1 y=1\npiece id=1 element=101 name=A x=1 y=1 direction=3\n",
       "house.world:2: direction=3 is outside 0-2"},
      {"house.world", "house id=1 name=\"a cottage name too long\" map=101 x=1 y=1\n", "house.world:1: name= takes at most 15 bytes"},
      {"house.world", "furniture item=9999 element=110\n", "house.world:1: no item 9999 in the world"},
      {"garden.world", "plot id=11\n", "garden.world:1: id=11 is outside 1-10"},
      {"garden.world", "plot id=1\nplot id=1\n", "garden.world:2: plot 1 is there twice"},
      {"garden.world", "plot id=1\ncrop plot=2 plant=1\n", "garden.world:2: no plot 2 above this line"},
      {"garden.world", "plot id=1\ncrop plot=1 plant=1\n", "garden.world:2: no plant 1 above this line"},
      {"garden.world", "plot id=1\nplant id=1 hours=5 price=10 stages=6 seconds=5 item=2003 count=1\ncrop plot=1 plant=1 stage=7\n",
       "garden.world:3: stage=7 is outside 0-6"},
      {"garden.world", "plant id=1 hours=5 price=10 stages=6 seconds=5 item=9999 count=1\n", "garden.world:1: no item 9999 in the world"},
      {"garden.world", "seed plant=3 count=1\n", "garden.world: seeds of plant 3 that no plant line grows"},
      {"garden.world", "weather kind=0 light=1 humidity=1 temperature=3\n", "garden.world: the weather takes four lines, now and three forecasts"},
      {"garden.world", "weather kind=7 light=1 humidity=1 temperature=3\n", "garden.world:1: kind=7 is outside 0-6"},
      {"social.world", "player id=1 name=A\nwave name=A\n", "social.world:2: unknown line \"wave\""},
      {"social.world", "player id=1 name=A\nplayer id=2 name=A\n", "social.world:2: player A is there twice"},
      {"social.world", "player id=1 name=A\nplayer id=1 name=B\n", "social.world:2: player 1 is defined twice"},
      {"social.world", "player id=1 name=\"a name far too long\"\n", "social.world:1: name= takes 1-15 bytes"},
      {"social.world", "player id=1 name=A online=2\n", "social.world:1: online=2 is outside 0-1"},
      {"social.world", "friend name=Zed\n", "social.world:1: no player Zed above this line"},
      {"social.world", "player id=1 name=A\nfriend name=A\nfriend name=A\n", "social.world:3: friend A is there twice"},
      {"social.world", "team after=70000\n", "social.world:1: after=70000 is outside 0-60000"},
      {"social.world", "group name=G\n", "social.world:1: no guild above this line"},
      {"social.world", "guild name=G notice=N\nmember name=Hero level=1\n", "social.world:2: no group above this line"},
      {"social.world", "guild name=G notice=N\nguild name=H notice=N\n", "social.world:2: a second guild"},
      {"social.world", "guild name=\"a guild name too long\" notice=N\n", "social.world:1: name= takes 1-17 bytes"},
      {"social.world", "guild name=G notice=N\ngroup name=A\nmember name=Zed level=1\n",
       "social.world:3: no player Zed above this line"},
      {"social.world", "guild name=G notice=N\ngroup name=A\nmember name=Hero level=0\n",
       "social.world:3: level=0 is outside 1-255"},
      {"trade.world", "", "trade.world: cannot be read"},
      {"trade.world", "partner id=5001 name=Ann after=0\nswap item=2003\n", "trade.world:2: unknown line \"swap\""},
      {"trade.world", "offer gold=5\n", "trade.world: offers without a partner"},
      {"trade.world", "partner id=5001 name=Ann after=0\noffer item=2003 gold=5\n",
       "trade.world:2: an offer is either item= or gold="},
      {"trade.world", "partner id=5001 name=Ann after=0\noffer gold=5 count=2\n", "trade.world:2: count= goes with item="},
      {"trade.world", "partner id=5001 name=Ann after=0\noffer item=2001 count=2\n",
       "trade.world:2: count=2 is more than a slot of it holds"},
      {"trade.world", "partner id=5001 name=Ann after=0\noffer item=9999\n", "trade.world:2: no item 9999 in the world"},
      {"trade.world", "partner id=5001 name=Ann after=70000\n", "trade.world:1: after=70000 is outside 0-60000"},
      {"trade.world", tenOffers.c_str(), "trade.world:11: more than nine goods on the table"},
      {"shop.world", "sell item=2003 count=1 price=1\n", "shop.world:1: no shop above this line"},
      {"shop.world", "shop id=1 owner=Ann name=\"a name far too long\" category=0 date=d\n", "shop.world:1: name= takes 1-17 bytes"},
      {"shop.world", "shop id=1 owner=Ann name=A category=2 date=d\n", "shop.world:1: category=2 is outside 0-1"},
      {"shop.world", "shop id=1 owner=Ann name=A category=0 date=d\nshop id=1 owner=Bo name=B category=0 date=d\n",
       "shop.world:2: shop 1 is there twice"},
      {"shop.world", "shop id=1 owner=Ann name=A category=0 date=d\nsell item=9999 count=1 price=1\n",
       "shop.world:2: no item 9999 in the world"},
      {"shop.world", "shop id=1 owner=Ann name=A category=0 date=d\nsell item=2003 price=1\n", "shop.world:2: \"sell\" needs count="},
      {"market.world", "offer item=2003 count=1 price=1 kind=9 seller=A\n", "market.world:1: kind=9 is outside 1-8"},
      {"market.world", "offer item=9999 count=1 price=1 kind=1 seller=A\n", "market.world:1: no item 9999 in the world"},
      {"market.world", "offer item=2003 count=1 price=1 kind=1 seller=\"a seller far too long\"\n",
       "market.world:1: seller= takes at most 15 bytes"},
      {"market.world", "sell item=2003 count=1 price=1\n", "market.world:1: unknown line \"sell\""},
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
      {"grid.world", "prize item=2003\n", "grid.world: no grid line names the voucher"},
      {"grid.world", "grid voucher=2301\n", "grid.world: a grid without prizes"},
      {"grid.world", "grid voucher=2301\ngrid voucher=2301\n", "grid.world:2: a second grid"},
      {"grid.world", "grid voucher=2301\nprize item=2003\ndug cell=100 by=Ann item=2003\n",
       "grid.world:3: cell=100 is outside 0-99"},
      {"grid.world", "grid voucher=2301\nprize item=2003\ndug cell=1 by=Ann item=2003\ndug cell=1 by=Bob item=2004\n",
       "grid.world:4: cell 1 is dug twice"},
      {"grid.world", "grid voucher=9999\nprize item=2003\n", "grid.world:1: no item 9999 in the world"},
  };
  // EXPECT keeps the loop going, so one run lists every case that differs, each with its file and
  // text. Each case also makes its own copy of the folder, so none sees the replaced file of
  // another.
  for (const auto& c : cases) EXPECT_EQ(LoadError(c.file, c.text), c.error) << c.file << ": " << c.text;
}

// Refer only notes that a record uses an id; whether the id exists is settled in Check. So the
// order in which files define and use names does not matter, as long as Check runs after the last
// of them.
TEST(TestServerWorld, ACatalogNameWithoutItsDefinitionIsRefused) {
  // The first field is the place in the form file:line, and the error starts with it.
  WorldRecord definer{"items.world:4", "item", {}, {}, {}};
  WorldRecord user{"mall.world:7", "good", {}, {}, {}};
  CWorldCatalog catalog;
  catalog.Define("item", 2001, definer);
  catalog.Refer("item", 2001, user);
  EXPECT_NO_THROW(catalog.Check());
  // A second definition is refused at once and does not wait for Check.
  EXPECT_THROW(catalog.Define("item", 2001, user), WorldError);
  catalog.Refer("item", 2002, user);
  try {
    catalog.Check();
    FAIL() << "a missing item was accepted";
  } catch (const WorldError& e) {
    EXPECT_STREQ(e.what(), "mall.world:7: no item 2002 in the world");
  }
}

// Handle's result tells whether the world took the message, not whether it sent something: other
// tests here get true with nothing sent, for instance for a private chat line. A message that is
// not taken returns false and leaves one line in the log with its id and the length of its body.
TEST(TestServerWorld, FixedRepliesAnswerAndTheRestIsLoggedUnanswered) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  std::vector<std::string> log;
  world->SetLog([&](const std::string& line) { log.push_back(line); });
  CRecordedOutput out;
  EXPECT_TRUE(world->Handle(ClientMessage(3011, "\x01\x02"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 416);
  EXPECT_FALSE(world->Handle(ClientMessage(60000, "abc"), out));
  EXPECT_EQ(out.sent.size(), 1u);
  // The comparison with a one-line list also shows that the answered message 3011 was not logged.
  EXPECT_EQ(log, std::vector<std::string>{"world: no answer to message 60000 (3 body bytes)"});
}

TEST(TestServerWorld, ChannelLinesComeBackUnderThePlayersNameAndAnnAnswersLater) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  // The leading "!!" belongs to the request and is gone from the line that comes back, which
  // carries the speaker's id in the header value and his name before the text.
  ASSERT_TRUE(world->Handle(ClientMessage(3030, "!!你好", 100), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 40);
  EXPECT_EQ(out.sent[0].header.value, 4242);
  EXPECT_EQ(out.sent[0].body, "Hero: 你好");
  // Delayed work hangs on the time handed to Tick, so the test passes a later moment instead of
  // sleeping. Nothing is due yet at the present time; five seconds on, Ann's answer is.
  world->Tick(WorldClock::now(), out);
  EXPECT_EQ(out.sent.size(), 1u) << "the answer waits its moment";
  world->Tick(WorldClock::now() + std::chrono::seconds(5), out);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[1].header.value, 5001);
  EXPECT_EQ(out.sent[1].body, "Ann: 你好！欢迎来到小镇。");
  EXPECT_EQ(out.sent.size(), 2u);
}

// A private line reaches an online player (Ann answers it privately, Cid stays silent); to an
// offline player or a name the world does not know it comes back as not delivered.
TEST(TestServerWorld, PrivateLinesReachTheOnlinePlayersAndComeBackFromTheOthers) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  // A private line is a slash, the name, a space and the text. Both lines are taken, although only
  // Ann will answer.
  ASSERT_TRUE(world->Handle(ClientMessage(3030, "/Ann 你好呀"), out));
  ASSERT_TRUE(world->Handle(ClientMessage(3030, "/Cid hi"), out));
  EXPECT_TRUE(out.sent.empty()) << "the client shows its own line";
  world->Tick(WorldClock::now() + std::chrono::seconds(5), out);
  ASSERT_EQ(out.sent.size(), 1u);
  // Ann's text is the one she gives on the channel, but it arrives as message 103 instead of 40,
  // which is what marks it as private.
  EXPECT_EQ(out.sent[0].header.id, 103);
  EXPECT_EQ(out.sent[0].body, "Ann: 你好！欢迎来到小镇。");

  // The two names stand for the two reasons a line cannot be delivered, offline and unknown, and
  // the client gets the same answer for both: message 39 with the name, a slash and the text it
  // had sent.
  for (const char* name : {"Bob", "Zed"}) {
    out.sent.clear();
    ASSERT_TRUE(world->Handle(ClientMessage(3030, std::string("/") + name + " are you there"), out)) << name;
    ASSERT_EQ(out.sent.size(), 1u) << name;
    EXPECT_EQ(out.sent[0].header.id, 39);
    EXPECT_EQ(out.sent[0].body, std::string(name) + "/are you there");
  }
  EXPECT_FALSE(world->Handle(ClientMessage(3030, "/Ann"), out)) << "no text";
}

TEST(TestServerWorld, TheBagIsSentWholeAndGoodsMoveBetweenBagAndEquipment) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  world->Start(out);
  const auto bag = std::find_if(out.sent.begin(), out.sent.end(), [](const WorldMessage& m) { return m.header.id == 201; });
  // Several 201 messages may follow one another; find_if stops at the first, and the check of the
  // first body byte below makes sure that it is the bag's.
  ASSERT_NE(bag, out.sent.end()) << "the bag comes first of the packages";
  const std::string snapshot = bag->body;
  // An entry of a snapshot is one slot byte followed by the good's record.
  constexpr std::size_t kEntry = 1 + sizeof(GoodWire);
  ASSERT_GE(snapshot.size(), 2u);
  // The count is read through BYTE because char may be signed, and a count above 127 would
  // otherwise turn into a huge size.
  const std::size_t carried = static_cast<BYTE>(snapshot[1]);
  // The body has two sections, each a pack byte, a count byte and the entries. The bag is pack 1
  // with the carried goods, and behind it comes pack 4, the equipment, with a single entry, hence
  // 2 + carried * kEntry + 2 + kEntry bytes.
  ASSERT_EQ(snapshot.size(), 2 + carried * kEntry + 2 + kEntry);
  EXPECT_EQ(snapshot[0], 1) << "the bag first";
  EXPECT_GE(carried, 3u) << "the potions and the coat among the bag's goods";
  GoodWire potion{};
  // Offset 3 skips the pack byte, the count byte and the first entry's slot byte.
  std::memcpy(&potion, snapshot.data() + 3, sizeof potion);
  EXPECT_EQ(snapshot[2], 0) << "the first free slot";
  EXPECT_EQ(potion.count, 5);
  EXPECT_EQ(potion.Looks, 103);
  EXPECT_EQ(snapshot.substr(2 + carried * kEntry, 3), std::string("\x04\x01\x01", 3)) << "the sword worn in slot 1";

  // The coat (bag slot 2) put on in equipment slot 3: the answer places it, and the bag keeps it there.
  GoodWire coat{};
  // The goods lie in the order of their slots here, so the coat's record is two whole entries
  // behind the first.
  std::memcpy(&coat, snapshot.data() + 3 + 2 * kEntry, sizeof coat);
  out.sent.clear();
  // The word at 6 holds two packs, the source in the low byte and the target in the high byte:
  // from the bag (1) to the equipment (4) is 0x0401. The word at 8 holds the two slots in the same
  // way, 2 to 3 being 0x0302.
  WorldMessage move = ClientMessage(1000, {}, static_cast<WORD>(1 | 4 << 8));
  move.header.value = static_cast<std::int32_t>(coat.id);
  move.header.at8 = static_cast<WORD>(2 | 3 << 8);
  ASSERT_TRUE(world->Handle(move, out));
  // A granted move is answered twice: 601 with 0 in the word at 10, then 200 with the good itself,
  // its pack in the word at 6 and its slot in the word at 10.
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 601);
  EXPECT_EQ(out.sent[0].header.at10, 0);
  EXPECT_EQ(out.sent[1].header.id, 200);
  EXPECT_EQ(out.sent[1].header.at6, 4);
  EXPECT_EQ(out.sent[1].header.at10, 3);
  EXPECT_TRUE(world->State().goods.SlotTaken(4, 3));

  // Refused: the same move again (the good is no longer in the bag), onto the worn sword's slot,
  // and a use.
  const struct {
    // The message still carries the coat's id in its value; only packs and slots change. The first
    // row looks for the coat in the bag it has left, the second aims at slot 1 where the sword is,
    // and the third has 253 as its target pack, which stands for using a good.
    WORD packs;
    WORD slots;
  } refusals[] = {{1 | 4 << 8, 2 | 5 << 8}, {4 | 4 << 8, 3 | 1 << 8}, {4 | 253 << 8, 3}};
  for (const auto& r : refusals) {
    out.sent.clear();
    move.header.at6 = r.packs;
    move.header.at8 = r.slots;
    ASSERT_TRUE(world->Handle(move, out));
    // A refusal is a single 601 with 2 in the word at 10; no 200 follows, so the client has
    // nothing to move.
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0].header.at10, 2) << r.packs;
  }
}

// The client moves goods within its bag without telling the world: a good taken off into a bag
// slot the world still fills goes into the first free one. A part split off a stack goes into
// the first free slot as a good of its own; a split of the whole stack, of a good that is not in
// the bag, or a merge gets no answer.
TEST(TestServerWorld, AGoodTakenOffOrSplitOffGoesIntoTheFirstFreeBagSlot) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  const CWorldGoods& goods = world->State().goods;
  // Looks the good up anew on each call, so held(2003) below shows the state after the latest
  // request, while red and sword keep what was true at the start.
  const auto held = [&](long item) { return HeldOf(goods, item); };
  const HeldGood red = held(2003), sword = held(2001);
  ASSERT_EQ(red.slot, 0);
  ASSERT_EQ(red.count, 5);
  CRecordedOutput out;

  // The sword (worn in slot 1) taken off into bag slot 0, where the world still has the potions.
  const int free = goods.FirstFreeSlot(CWorldGoods::kBagPack);
  ASSERT_GT(free, 0);
  WorldMessage takeOff = ClientMessage(1000, {}, static_cast<WORD>(4 | 1 << 8));
  takeOff.header.value = static_cast<std::int32_t>(sword.instance);
  // Only the low byte is filled, with the slot the sword leaves. The high byte stays 0, so the
  // client names bag slot 0 as the target.
  takeOff.header.at8 = static_cast<WORD>(sword.slot);
  ASSERT_TRUE(world->Handle(takeOff, out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 601);
  EXPECT_EQ(out.sent[0].header.at10, 0) << "granted";
  EXPECT_EQ(out.sent[1].header.id, 200);
  EXPECT_EQ(out.sent[1].header.at6, CWorldGoods::kBagPack);
  // The answer names the slot the world chose, not the one the client asked for, so the client has
  // to follow this word.
  EXPECT_EQ(out.sent[1].header.at10, free);
  EXPECT_EQ(held(2001).slot, free);
  EXPECT_EQ(held(2003).slot, 0) << "the potions stay where they were";

  // Two of the five potions split off.
  out.sent.clear();
  // Asked again after the sword has taken the earlier free slot; the old number would be wrong by
  // now.
  const int next = goods.FirstFreeSlot(CWorldGoods::kBagPack);
  WorldMessage split = ClientMessage(4112, std::string(2, '\0'));
  split.header.value = static_cast<std::int32_t>(red.instance);
  // For a split the word at 10 is the number of pieces to take off, and the word at 6 stays 0
  // because no second good is involved.
  split.header.at10 = 2;
  ASSERT_TRUE(world->Handle(split, out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 945);
  EXPECT_EQ(out.sent[0].header.value, static_cast<std::int32_t>(red.instance));
  // The old stack keeps its id and only its count field is patched, 5 - 2 = 3. The part split off
  // then arrives whole as a new good with its own id and a count of 2.
  EXPECT_EQ(out.sent[0].body, FieldPatch(offsetof(GoodWire, count), WORD{3}));
  EXPECT_EQ(out.sent[1].header.id, 200);
  EXPECT_EQ(out.sent[1].header.at8, 1) << "a move, not a gain";
  EXPECT_EQ(out.sent[1].header.at10, next);
  GoodWire part{};
  ASSERT_EQ(out.sent[1].body.size(), sizeof part);
  std::memcpy(&part, out.sent[1].body.data(), sizeof part);
  EXPECT_EQ(part.count, 2);
  EXPECT_NE(part.id, red.instance);
  EXPECT_EQ(part.Looks, 103);

  // These run after the split, so the stack holds 3 and asking for 3 would leave nothing behind.
  // The last row names a second good in the word at 6, which turns the same message into a merge.
  const struct {
    const char* name;
    DWORD id;
    WORD second;  // the low word of the second good's id
    WORD count;
  } unanswered[] = {{"the whole stack", red.instance, 0, 3},
                    {"no piece", red.instance, 0, 0},
                    {"a good the world does not hold", 777, 0, 1},
                    {"a merge", red.instance, static_cast<WORD>(part.id), 1}};
  for (const auto& c : unanswered) {
    SCOPED_TRACE(c.name);
    out.sent.clear();
    split.header.value = static_cast<std::int32_t>(c.id);
    split.header.at6 = c.second;
    split.header.at10 = c.count;
    // The result is left out on purpose of the check: what counts is that nothing is sent and,
    // after the loop, that the count is still 3.
    world->Handle(split, out);
    EXPECT_TRUE(out.sent.empty());
  }
  EXPECT_EQ(held(2003).count, 3);
}

// The client's report of where its goods lie, as it sends it when the player leaves a map.
WorldMessage PositionReport(const std::vector<std::pair<DWORD, WORD>>& entries) {
  WorldMessage report = ClientMessage(69);
  // The count stands in the header and the body is the bare entries, six bytes each, so a reader
  // has to compare the two before it trusts the count.
  report.header.at10 = static_cast<WORD>(entries.size());
  for (const auto& [id, slot] : entries) {
    // Id and slot are appended one after the other, because a struct of a DWORD and a WORD would
    // carry two bytes of padding.
    report.body.append(reinterpret_cast<const char*>(&id), sizeof id);
    report.body.append(reinterpret_cast<const char*>(&slot), sizeof slot);
  }
  return report;
}

TEST(TestServerWorld, TheClientsReportOfItsGoodsPlacesIsKeptWithoutAnAnswer) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  const CWorldGoods& goods = world->State().goods;
  const auto held = [&](long item) { return HeldOf(goods, item); };
  // Copies taken before the reports: their instance ids name the goods in the messages, and the
  // sword's slot is compared again afterwards.
  const HeldGood red = held(2003), blue = held(2004), sword = held(2001);
  ASSERT_EQ(red.slot, 0);
  ASSERT_EQ(blue.slot, 1);
  CRecordedOutput out;

  // The potions swapped in the bag, then the entries of the client's other packs (slots from 0
  // again, ids the world does not hold) and the worn sword, which is no bag good.
  ASSERT_TRUE(world->Handle(PositionReport({{red.instance, 1}, {blue.instance, 0}, {777, 0}, {sword.instance, 5}}), out));
  EXPECT_TRUE(out.sent.empty()) << "a report has no answer";
  // Both potions end in each other's slot although the first entry aims at a slot that is still
  // filled at that moment, so the entries cannot be judged one at a time against the old places.
  EXPECT_EQ(held(2003).slot, 1);
  EXPECT_EQ(held(2004).slot, 0);
  // The report named slot 5 for the sword, but a report only places goods of the bag; the
  // equipment changes through move requests.
  EXPECT_EQ(held(2001).pack, CWorldGoods::kEquipPack);
  EXPECT_EQ(held(2001).slot, sword.slot);

  // Kept as it was: a slot beyond the bag, a body shorter than its count.
  ASSERT_TRUE(world->Handle(PositionReport({{red.instance, 0xFFFF}}), out));
  WorldMessage cut = PositionReport({{red.instance, 3}, {blue.instance, 4}});
  // Two entries need 12 bytes and only 11 are left. The first entry is still complete, yet it is
  // not applied either: the potions would otherwise move to slot 3.
  cut.body.resize(cut.body.size() - 1);
  ASSERT_TRUE(world->Handle(cut, out));
  EXPECT_TRUE(out.sent.empty());
  EXPECT_EQ(held(2003).slot, 1);
  EXPECT_EQ(held(2004).slot, 0);
}

// The graded table and the pot of the bag carry what the client reads of them: the table its
// grade in the item level byte, the pot its grade, needed level, strengthening and base value.
TEST(TestServerWorld, GradedFurnitureAndKitchenwareCarryTheirGradesOnTheWire) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  const CWorldGoods& goods = world->State().goods;
  // Builds the record as it would be sent. For a good that is not held it reports the failure and
  // returns an empty record, so the comparisons after it fail too instead of reading past the end
  // of the list.
  const auto wireOf = [&](long item) {
    const auto held = std::ranges::find_if(goods.Held(), [&](const HeldGood& g) { return g.item == item; });
    EXPECT_NE(held, goods.Held().end()) << item;
    return held == goods.Held().end() ? GoodWire{} : goods.Wire(*held);
  };
  const GoodWire plain = wireOf(2101);
  const GoodWire table = wireOf(2102);
  EXPECT_EQ(plain.itemLevel, 0);
  EXPECT_EQ(table.StdMode, 209);
  EXPECT_EQ(table.itemLevel, 3);
  const GoodWire pot = wireOf(2801);
  EXPECT_EQ(pot.StdMode, 63);
  EXPECT_EQ(pot.AC2, 3) << "the grade";
  EXPECT_EQ(pot.needLevel, 5);
  EXPECT_EQ(pot.bytes140[1], 2) << "the strengthening level";
  WORD base = 0;
  // The two bytes sit inside a byte array, so they are copied into a WORD rather than read through
  // a cast pointer.
  std::memcpy(&base, &pot.bytes140[2], sizeof base);
  EXPECT_EQ(base, 12);
}

TEST(TestServerWorld, TheMallSellsForGoldIntoTheBagAllOrNothing) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(ClientMessage(1011, "@dianquan"), out));
  // Opening the mall brings three messages in a fixed order: the kinds of goods, the shelf shown
  // first and the ranking. Shelf and ranking share the id 645, and 128 in the word at 8 marks the
  // ranking.
  ASSERT_EQ(out.sent.size(), 3u);
  EXPECT_EQ(out.sent[0].header.id, 653);
  EXPECT_EQ(out.sent[0].body.substr(0, 2), std::string("\x01\x02", 2)) << "two kinds in category 1";
  EXPECT_EQ(out.sent[1].header.id, 645) << "the shelf of category 1's first kind, where the mall opens";
  EXPECT_EQ(out.sent[1].header.at8, 2);
  EXPECT_EQ(out.sent[1].header.at10, 3);
  EXPECT_EQ(out.sent[1].header.at6, 2) << "the two potions";
  EXPECT_EQ(out.sent[2].header.id, 645) << "the ranking";
  EXPECT_EQ(out.sent[2].header.at8, 128);
  EXPECT_EQ(out.sent[2].body.size(), 3 * sizeof(MallRankRow));
  WorldMessage ask = ClientMessage(1015);
  // The category is in the low byte and the kind in the high byte: kind 8 of category 1.
  ask.header.at8 = 1 | 8 << 8;
  out.sent.clear();
  ASSERT_TRUE(world->Handle(ask, out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 645);
  EXPECT_EQ(out.sent[0].header.at6, 2) << "the sword and the coat";
  EXPECT_EQ(out.sent[0].header.value, 4000);

  // An entry of a purchase has 12 bytes: the item in the first four, the count in the next two,
  // the rest left zero.
  const auto entry = [](DWORD item, WORD count) {
    std::string bytes(12, '\0');
    std::memcpy(bytes.data(), &item, 4);
    std::memcpy(bytes.data() + 4, &count, 2);
    return bytes;
  };
  // The rows run one after another on the same world, so each starts from the gold the last one
  // left: 1000 - 20 - 30 = 950, three refusals that cost nothing, 950 - 125 = 825, and 825 - 30 =
  // 795. Changing or reordering a row moves the numbers of those after it.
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
    WorldMessage buy = ClientMessage(1014, p.body, p.entries);
    // Repeats the number that came in the header value of the shelf asked for above.
    buy.header.value = 4000;
    // The low byte is 1 for each of these purchases. The gift sets the high byte as well and puts
    // the receiver's name behind the entries.
    buy.header.at10 = p.mode;
    out.sent.clear();
    ASSERT_TRUE(world->Handle(buy, out));
    // One message for the purchase and one per slot that was filled: 25 potions make two slots, 20
    // and 5, while a gift or a refusal fills none.
    ASSERT_EQ(out.sent.size(), 1 + p.goods) << p.entries;
    EXPECT_EQ(out.sent[0].header.id, p.reply);
    EXPECT_EQ(out.sent[0].header.value, p.value);
    for (std::size_t i = 1; i < out.sent.size(); ++i) EXPECT_EQ(out.sent[i].header.id, 200);
  }
  // 1000 - 20 - 30 - 125 - 30, so the refused rows took nothing.
  EXPECT_EQ(world->State().player.gold, 795);
}

// A player who opens the mall and presses the tab of what he wants finds goods there: the tabs
// 综合, 时装, 药品 and 装备 each hold kinds whose shelves are not empty, and the featured goods
// beside the shelf each name a kind whose shelf holds them.
TEST(TestServerWorld, TheMallsTabsAndFeaturedGoodsLeadToGoods) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(ClientMessage(1011, "@dianquan"), out));
  ASSERT_FALSE(out.sent.empty());
  // This is a reference into out, so out must not be cleared or appended to while it is in use.
  // The shelf requests below therefore write into an output of their own.
  const std::string& body = out.sent[0].body;
  constexpr std::size_t kFeaturedBytes = CTradeHelper::kFeaturedBytes;
  // The body is the list of kinds with the featured goods behind it. Only the number of featured
  // goods is given, so the length of the list is what is left after taking their fixed size off
  // the end.
  const std::size_t featured = out.sent[0].header.at10;
  ASSERT_GE(featured, 1u);
  ASSERT_GE(body.size(), featured * kFeaturedBytes);
  const std::size_t typesLength = body.size() - featured * kFeaturedBytes;
  std::map<int, std::vector<WORD>> kinds;  // category -> kind ids
  // Each round reads a category byte and a count byte and then steps over that many entries, so
  // the position moves on even when a category is empty.
  for (std::size_t at = 0; at + 2 <= typesLength;) {
    const int category = static_cast<BYTE>(body[at]);
    const std::size_t count = static_cast<BYTE>(body[at + 1]);
    at += 2;
    // Checked before the entries are read, so that a wrong count ends the test here instead of
    // reading into the featured goods or past the body.
    ASSERT_LE(at + count * sizeof(MallTypeEntry), typesLength);
    for (std::size_t i = 0; i < count; ++i, at += sizeof(MallTypeEntry)) {
      MallTypeEntry entry;
      std::memcpy(&entry, body.data() + at, sizeof entry);
      kinds[category].push_back(entry.id);
    }
  }
  // Asks for one shelf and returns the ids of its goods. An answer that is not exactly one message
  // gives an empty list, which the callers then report as an empty shelf.
  const auto shelf = [&](int category, WORD kind) {
    WorldMessage ask = ClientMessage(1015);
    ask.header.at8 = static_cast<WORD>(category | kind << 8);
    CRecordedOutput answer;
    EXPECT_TRUE(world->Handle(ask, answer));
    std::vector<DWORD> goods;
    if (answer.sent.size() != 1) return goods;
    for (std::size_t at = 0; at + sizeof(GoodWire) <= answer.sent[0].body.size(); at += sizeof(GoodWire)) {
      GoodWire wire;
      std::memcpy(&wire, answer.sent[0].body.data() + at, sizeof wire);
      goods.push_back(wire.id);
    }
    return goods;
  };
  // Two conditions per tab: it has kinds at all, and each of those kinds leads to a shelf with
  // goods. operator[] adds an empty list for a category that was not sent, so the first check also
  // catches a missing tab.
  for (const int tab : {1, 2, 3, 4}) {
    ASSERT_FALSE(kinds[tab].empty()) << "tab " << tab << " has no kinds";
    for (const WORD kind : kinds[tab]) EXPECT_FALSE(shelf(tab, kind).empty()) << "kind " << kind;
  }
  for (std::size_t i = 0; i < featured; ++i) {
    // Each featured good is a record followed by a key that packs the category and the kind under
    // which the good can be found.
    const std::size_t at = typesLength + i * kFeaturedBytes;
    GoodWire wire;
    std::memcpy(&wire, body.data() + at, sizeof wire);
    MallFeaturedKey key;
    std::memcpy(&key.value, body.data() + at + sizeof wire, sizeof key.value);
    const std::vector<DWORD> goods = shelf(key.Category(), key.Subcategory());
    // The good must be on the very shelf its key names; a key that leads to a shelf with other
    // goods would fail here.
    EXPECT_NE(std::ranges::find(goods, wire.id), goods.end()) << "featured good " << wire.id;
  }
}

TEST(TestServerWorld, AMallPurchaseBeyondTheGoldOrTheBagIsRefused) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // Makes n entries of one piece each rather than one entry of n pieces, so that the number of
  // entries, and with it the slots needed, can be chosen freely.
  const auto entries = [](DWORD item, int n) {
    std::string bytes(12 * static_cast<std::size_t>(n), '\0');
    const WORD one = 1;
    for (int i = 0; i < n; ++i) {
      std::memcpy(bytes.data() + 12 * i, &item, 4);
      std::memcpy(bytes.data() + 12 * i + 4, &one, 2);
    }
    return bytes;
  };
  // Read from the world rather than written as a number, so that adding goods to the bag's file
  // does not spoil the second case.
  const int free = world->State().goods.FreeSlots(1);
  // The reason in the answer tells the two refusals apart: 0 for too little gold, 2 for too little
  // room. The second case also shows that single potions in separate entries are not gathered into
  // one slot, or they would have fitted.
  const struct {
    DWORD item;
    int count;
    std::int32_t reason;
  } cases[] = {
      {2002, 26, 0},  // 26 coats cost 1040 gold of 1000
      {2004, free + 1, 2},  // a potion more than the bag's free slots, well within the gold
  };
  for (const auto& c : cases) {
    WorldMessage buy = ClientMessage(1014, entries(c.item, c.count), static_cast<WORD>(c.count));
    buy.header.value = 4000;
    buy.header.at10 = 1;
    CRecordedOutput out;
    ASSERT_TRUE(world->Handle(buy, out));
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0].header.id, 651);
    EXPECT_EQ(out.sent[0].header.value, c.reason);
  }
  // Each purchase was refused as a whole: neither the coats that the gold would have covered nor
  // the potions that would have found a slot were handed over.
  EXPECT_EQ(world->State().player.gold, 1000);
  EXPECT_EQ(world->State().goods.FreeSlots(1), free);
}

namespace {

// A garden request of the own garden: the code, the plot and the seed.
WorldMessage GardenRequest(WORD code, WORD plot, WORD seed = 0, std::string owner = {}) {
  // The code travels in the word at 6, the plot at 8 and the seed at 10. Some codes use the last
  // two for other numbers: buying seeds puts the plant and the amount there. The body names the
  // garden's owner where the request has one.
  WorldMessage m = ClientMessage(884, std::move(owner), code);
  m.header.at8 = plot;
  m.header.at10 = seed;
  return m;
}

// The plant and the seconds grown of a plot reply's crop (502 with one item {13, length, record}).
std::pair<WORD, DWORD> SentCrop(const WorldMessage& sent) {
  EXPECT_EQ(sent.header.id, 884);
  EXPECT_EQ(sent.header.at6, 502);
  GardenCropRecord crop{};
  EXPECT_EQ(sent.body.size(), 4 + sizeof crop);
  // Copied only when the size is right, so a short reply leaves a zeroed crop and fails the
  // comparisons without reading past its end.
  if (sent.body.size() == 4 + sizeof crop) std::memcpy(&crop, sent.body.data() + 4, sizeof crop);
  const WORD plant = crop.plantId;  // copied out of the packed record
  const DWORD grown = crop.growSeconds;
  return {plant, grown};
}

}  // namespace

TEST(TestServerWorld, ASownSeedGrowsStageByStageOnTheGardenClockAndIsHarvestedIntoTheBag) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  // Taken just before the sowing, so the world's own start time is the same or a little later. The
  // steps below leave a margin for that: 11 seconds are used to be sure of two stages of 5.
  const WorldClock::time_point sown = WorldClock::now();
  // Code 6 sows: plot 2, seed of plant 1.
  ASSERT_TRUE(world->Handle(GardenRequest(6, 2, 1), out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(SentCrop(out.sent[0]), (std::pair<WORD, DWORD>(1, 0))) << "a radish, just sown";
  EXPECT_EQ(out.sent[1].header.at6, 505);
  // The store is a list of pairs of 16-bit words, low byte first: plant 1 with 4 seeds, plant 2
  // with 3.
  EXPECT_EQ(out.sent[1].body, std::string("\x01\x00\x04\x00\x02\x00\x03\x00", 8)) << "a radish seed fewer";

  // Radishes: 5 hours in six stages of 5 seconds; the client reads the stage from the seconds.
  out.sent.clear();
  world->Tick(sown, out);
  EXPECT_TRUE(out.sent.empty()) << "nothing grows before its seconds";
  // The request is taken but nothing is sent, and the crop goes on growing below.
  ASSERT_TRUE(world->Handle(GardenRequest(13, 2, 0, "Hero"), out));
  EXPECT_TRUE(out.sent.empty()) << "an unripe crop is not harvested";
  world->Tick(sown + std::chrono::seconds(11), out);
  ASSERT_EQ(out.sent.size(), 1u) << "two stages grown, sent once";
  // The seconds sent are the crop's share of its five hours and not the time that passed: two of
  // six stages are 2 * 18000 / 6 = 6000, although only 11 seconds went by.
  EXPECT_EQ(SentCrop(out.sent[0]).second, 2u * 5 * 3600 / 6);
  // An hour is far more than the four stages still missing, and yet a single message comes, with
  // the full 18,000 seconds: the growth stops at the last stage.
  world->Tick(sown + std::chrono::hours(1), out);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(SentCrop(out.sent[1]).second, 5u * 3600) << "ripe";
  world->Tick(sown + std::chrono::hours(2), out);
  EXPECT_EQ(out.sent.size(), 2u) << "a ripe crop grows no more";

  out.sent.clear();
  // Counted just before the harvest, to show that the three radishes take one slot together.
  const int free = world->State().goods.FreeSlots(1);
  ASSERT_TRUE(world->Handle(GardenRequest(13, 2, 0, "Hero"), out));
  // The goods come first, then 507 with the amount harvested, then 502 that clears the plot. Its
  // body is one item of three 16-bit words: type 21, length 2 and the plot.
  ASSERT_EQ(out.sent.size(), 3u);
  EXPECT_EQ(out.sent[0].header.id, 200);
  GoodWire radishes{};
  std::memcpy(&radishes, out.sent[0].body.data(), sizeof radishes);
  EXPECT_STREQ(radishes.name, "萝卜");
  EXPECT_EQ(radishes.count, 3);
  EXPECT_EQ(out.sent[1].header.at6, 507);
  EXPECT_EQ(out.sent[1].header.at8, 3);
  EXPECT_EQ(out.sent[2].header.at6, 502);
  EXPECT_EQ(out.sent[2].body, std::string("\x15\x00\x02\x00\x02\x00", 6)) << "the crop leaves plot 2";
  EXPECT_EQ(world->State().goods.FreeSlots(1), free - 1);
  out.sent.clear();
  // The plot is empty now, so the same request is taken but brings nothing.
  ASSERT_TRUE(world->Handle(GardenRequest(13, 2, 0, "Hero"), out));
  EXPECT_TRUE(out.sent.empty()) << "harvested once";
}

// Seeds are paid from the garden's wealth at the table's price and join the store; what the
// wealth does not pay for, or a plant the garden does not grow, is left unanswered. The nursery
// lists the plants; the forecast is the four weather lines after the server's clock.
TEST(TestServerWorld, SeedsArePaidFromTheGardensWealthAndTheWeatherIsSentWhenAsked) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(GardenRequest(1, 2, 4), out)) << "four cabbages at 20";
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at6, 503);
  // For code 1 the plot word names the plant and the seed word the amount, so this bought four of
  // plant 2 for 4 * 20 = 80, and 500 - 80 = 420 is left.
  EXPECT_EQ(out.sent[0].header.value, 420) << "the wealth left";
  out.sent.clear();
  ASSERT_TRUE(world->Handle(GardenRequest(16, 0, 0), out));
  // Code 16 asks for the store: five seeds of plant 1 and seven of plant 2, the four just bought
  // among them.
  EXPECT_EQ(out.sent[0].body, std::string("\x01\x00\x05\x00\x02\x00\x07\x00", 8));
  out.sent.clear();
  // At 10 each, 43 radish seeds cost 430 while 420 is left. The 42 bought further down cost
  // exactly 420, so a price equal to the wealth is still paid.
  EXPECT_FALSE(world->Handle(GardenRequest(1, 1, 43), out)) << "430 is more than the wealth";
  EXPECT_FALSE(world->Handle(GardenRequest(1, 9, 1), out)) << "a plant the garden does not grow";
  EXPECT_FALSE(world->Handle(GardenRequest(1, 1, 0), out)) << "none";
  EXPECT_TRUE(world->Handle(GardenRequest(1, 1, 42), out)) << "all the wealth";
  // The first message since the store was cleared from the output, so none of the three refused
  // purchases sent one.
  EXPECT_EQ(out.sent[0].header.value, 0);

  out.sent.clear();
  ASSERT_TRUE(world->Handle(GardenRequest(15, 0, 0), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at6, 504);
  EXPECT_EQ(out.sent[0].body, std::string("\x01\x00\x02\x00", 4)) << "the nursery's radish and cabbage";

  out.sent.clear();
  ASSERT_TRUE(world->Handle(GardenRequest(29, 0, 0), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at6, 521);
  // Four bytes of clock and four weather lines of four 16-bit words make 4 + 4 * 8 = 36; with the
  // 12 bytes of the header that is 48.
  ASSERT_EQ(out.sent[0].body.size(), 36u) << "the 48 bytes the client takes";
  // Offset 4 skips the clock, so these eight bytes are the first weather line, the present one:
  // kind 0, then 7, 3 and 0x18 = 24.
  EXPECT_EQ(out.sent[0].body.substr(4, 8), std::string("\x00\x00\x07\x00\x03\x00\x18\x00", 8)) << "clear, 7, 3, 24 degrees";
}

TEST(TestServerWorld, TheGardenRefusesASowingThatDoesNotFitAndKeepsToTheOwnGarden) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  const struct {
    WORD plot;
    WORD seed;
    const char* why;
  } refusals[] = {{1, 1, "plot 1 holds ripe radishes"}, {7, 1, "plot 7 is not open"},
                  {2, 3, "no seeds of plant 3 in the store"}, {60000, 1, "no such plot"}};
  for (const auto& r : refusals) {
    CRecordedOutput out;
    // A sowing that does not fit the own garden is taken and stays silent, whereas a request that
    // names another player's garden is not taken at all, as the loop further down shows. The plot
    // 60000 checks that a number far outside the garden is turned away before it is used.
    ASSERT_TRUE(world->Handle(GardenRequest(6, r.plot, r.seed), out)) << r.why;
    EXPECT_TRUE(out.sent.empty()) << r.why;
  }
  CRecordedOutput out;
  for (WORD code : {4, 6, 13}) EXPECT_FALSE(world->Handle(GardenRequest(code, 1, 1, "Bob"), out)) << "Bob's garden, " << code;
  EXPECT_TRUE(out.sent.empty());
}

TEST(TestServerWorld, AHarvestWithoutRoomInTheBagLeavesTheCropStanding) {
  std::string error;
  // Loaded only to count the bag's free slots, which tells how many lines the changed copy needs.
  const auto repository = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(repository, nullptr) << error;
  TempInstall install;
  const std::filesystem::path folder = install.Root() / "world";
  std::filesystem::copy(kWorldFolder, folder);
  {
    // The inner block closes the stream before the changed folder is loaded. The lines are
    // appended, so the goods the repository's bag holds keep their slots.
    std::ofstream bag(folder / "bag.world", std::ios::app);
    // Each line takes a slot of its own, even for a good that could be stacked, so one line per
    // free slot fills the bag exactly.
    for (int n = repository->State().goods.FreeSlots(1); n > 0; --n) bag << "carry item=2003\n";
  }
  const auto world = CWorld::Load(folder.string(), &error);
  ASSERT_NE(world, nullptr) << error;
  // The second round is the real proof: it gets the same answer as the first, which it could not
  // if the first had removed the crop from plot 1.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CRecordedOutput out;
    ASSERT_TRUE(world->Handle(GardenRequest(13, 1, 0, "Hero"), out));
    ASSERT_EQ(out.sent.size(), 1u) << "no goods, no harvest";
    EXPECT_EQ(out.sent[0].header.at6, 502);
    // The 502 message is used for news of a plot in general; item type 15 is a text shown over it,
    // where a harvest would have sent type 21 to clear it.
    EXPECT_EQ(out.sent[0].body.substr(0, 2), std::string("\x0f\x00", 2)) << "a word over the plot";
    EXPECT_NE(out.sent[0].body.find("包裹已满"), std::string::npos);
  }
}

TEST(TestServerWorld, TheSkillBookArrivesWithItsKeys) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  world->Start(out);
  const auto book = std::find_if(out.sent.begin(), out.sent.end(), [](const WorldMessage& m) { return m.header.id == 211; });
  ASSERT_NE(book, out.sent.end());
  const std::vector<MagicAbilityRecord> skills = BookOf(*book);
  // Three skills the player holds and one he may learn share the book, told apart by kind: 1 is
  // held, 2 is offered.
  ASSERT_EQ(skills.size(), 4u);
  const MagicAbilityRecord& first = skills[0];
  EXPECT_EQ(first.id, 34);
  EXPECT_EQ(first.kind, 1) << "the player's own skill";
  EXPECT_EQ(first.level, 2);
  EXPECT_EQ(first.key, 1);
  EXPECT_EQ(first.mpCost, 8);
  EXPECT_STREQ(first.name, "诱惑");
  const MagicAbilityRecord& toLearn = skills[3];
  EXPECT_EQ(toLearn.id, 61);
  EXPECT_EQ(toLearn.kind, 2) << "a skill the player may learn";
  // For an offered skill the level is the one he would get, so it must not be read as something he
  // has already.
  EXPECT_EQ(toLearn.level, 1) << "the level he learns";
  EXPECT_EQ(toLearn.key, 0);
  EXPECT_STREQ(toLearn.name, "影斩");
  // The message directly behind the book, not just any later one, so another message sent between
  // the two would fail the check.
  const auto keys = std::next(book);
  ASSERT_NE(keys, out.sent.end());
  EXPECT_EQ(keys->header.id, 210) << "the keys follow the book they name";
  // One byte per key, 14 in all, with the skill's id at index key - 1. The bytes 0x22, 0x32 and
  // 0x3e are the skills 34, 50 and 62, and a zero is an empty key.
  EXPECT_EQ(keys->body, std::string("\x22\x32\x3e", 3) + std::string(11, '\0')) << "34, 50 and 62 on keys 1-3";
}

// The Slime of combat.world: health 30, a plain blow 10; skill 62 deals 12, skill 50 15, and
// skill 34 20 (skills.world).
TEST(TestServerWorld, BlowsAndSkillsWearTheSlimeDownAndItComesBackWhole) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  std::vector<std::string> log;
  world->SetLog([&](const std::string& line) { log.push_back(line); });
  // Sends one blow or cast and returns whether it was taken together with the messages it brought,
  // so that a silent refusal and an empty answer can be told apart.
  const auto attack = [&](WORD id, std::int32_t target, WORD skill) {
    WorldMessage m = ClientMessage(id, {}, skill);
    m.header.value = target;
    CRecordedOutput out;
    return std::make_pair(world->Handle(m, out), out.sent);
  };
  // The blows add up on one Slime of 30: 30 - 10 = 20 gives 66.7, rounded up to 67; 20 - 12 = 8
  // gives 26.7, so 27; the last 15 is more than the 8 left, so the bar is 0 and the death flag
  // joins the number flag, 2 + 1 = 3.
  const struct {
    WORD request;
    WORD skill;
    WORD damage;
    WORD bar;     // the health left in hundredths, rounded up
    BYTE flags;   // 2 the number, 1 the death
  } strikes[] = {
      {3014, 0, 10, 67, 2},
      {3014, 62, 12, 27, 2},
      {3017, 50, 15, 0, 3},
  };
  for (const auto& s : strikes) {
    SCOPED_TRACE(s.skill);
    const auto [answered, sent] = attack(s.request, 6001, s.skill);
    ASSERT_TRUE(answered);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].header.id, 416);
    // The low byte is the phase and the high byte the skill, so skill 62 gives 0x3E01 and a plain
    // blow just 1.
    EXPECT_EQ(sent[0].header.at6, 1 | s.skill << 8) << "the first phase of the skill";
    // Eight bytes come before the entry, with the target's id in the first four; one target makes
    // one entry.
    ASSERT_EQ(sent[0].body.size(), 8 + sizeof(STargetEntry));
    std::int32_t target = 0;
    std::memcpy(&target, sent[0].body.data(), 4);
    EXPECT_EQ(target, 6001);
    STargetEntry hit{};
    std::memcpy(&hit, sent[0].body.data() + 8, sizeof hit);
    EXPECT_EQ(hit.id, 6001u);
    EXPECT_EQ(hit.kind, 2) << "a hit that sets the bar";
    EXPECT_EQ(hit.damage, s.damage);
    EXPECT_EQ(hit.value, s.bar);
    EXPECT_EQ(hit.flags, s.flags);
  }
  // 1000 at the start and 5 for the kill.
  EXPECT_EQ(world->State().player.gold, 1005) << "the Slime's gold";

  // The body lies: blows at it, like blows at what is no monster, go unanswered.
  EXPECT_FALSE(attack(3014, 6001, 0).first);
  EXPECT_FALSE(attack(3014, 7777, 0).first);
  // Both unanswered blows were logged, while the three that hit left no line.
  EXPECT_EQ(log.size(), 2u);
  CRecordedOutput out;
  world->Tick(WorldClock::now(), out);
  EXPECT_TRUE(out.sent.empty()) << "not back before its delay";
  // The return depends on the time given to Tick, so four seconds are handed over rather than
  // waited for.
  world->Tick(WorldClock::now() + std::chrono::seconds(4), out);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 30) << "the body goes";
  EXPECT_EQ(out.sent[1].header.id, 10);
  EXPECT_EQ(out.sent[1].header.value, 6001);
  // The words at 6 and 8 are the tile, 22 and 24, the place the strikes in the next tests are
  // measured from.
  EXPECT_EQ(out.sent[1].header.at6, 22);
  EXPECT_EQ(out.sent[1].header.at8, 24);
  ASSERT_EQ(out.sent[1].body.size(), sizeof(SimpleCharacterRecord));
  SimpleCharacterRecord back{};
  std::memcpy(&back, out.sent[1].body.data(), sizeof back);
  EXPECT_STREQ(back.texts.name, "Slime");
  EXPECT_EQ(back.barValue, 100);
  EXPECT_EQ(back.looks.kind, 1) << "a monster";
  const auto [answered, sent] = attack(3014, 6001, 0);
  ASSERT_TRUE(answered);
  STargetEntry hit{};
  std::memcpy(&hit, sent[0].body.data() + 8, sizeof hit);
  // 30 - 10 = 20 again gives 67, which only holds if the Slime came back with its full health.
  EXPECT_EQ(hit.value, 67) << "whole again";
}

TEST(TestServerWorld, AKillGivesExperienceAndGoldAndASkillNotHeldIsRefused) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // Skill 99 is not in the player's book. The refusal 418 carries the skill in the high byte and 2
  // for a cast in the low one, where a plain blow would have 1.
  WorldMessage cast = ClientMessage(3017, {}, 99);
  cast.header.value = 6001;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(cast, out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 418);
  EXPECT_EQ(out.sent[0].header.at6, 2 | 99 << 8) << "a cast of skill 99 refused";
  // Two casts of skill 34 (20 each) kill it.
  out.sent.clear();
  cast.header.at6 = 34;
  ASSERT_TRUE(world->Handle(cast, out));
  ASSERT_TRUE(world->Handle(cast, out));
  // Two hits, then the experience, then the patch of the gold: the rewards come only after the
  // blow that killed.
  ASSERT_EQ(out.sent.size(), 4u);
  EXPECT_EQ(out.sent[2].header.id, 44);
  // The value is the new total and the word at 6 the gain. Both are 20 because the player starts
  // with none.
  EXPECT_EQ(out.sent[2].header.value, 20) << "the experience now";
  EXPECT_EQ(out.sent[2].header.at6, 20) << "the experience gained";
  EXPECT_EQ(out.sent[3].header.id, 689);
  EXPECT_EQ(out.sent[3].header.value, 4242);
  // Put together by hand to pin the layout: a 16-bit length, the 16-bit offset of the field in the
  // character record, then the field's bytes. Other tests use FieldPatch for the same form.
  std::string patch(4, '\0');
  const WORD length = 4;
  const WORD offset = offsetof(CharacterRecord, money);
  const DWORD gold = 1005;
  std::memcpy(patch.data(), &length, 2);
  std::memcpy(patch.data() + 2, &offset, 2);
  patch.append(reinterpret_cast<const char*>(&gold), 4);
  EXPECT_EQ(out.sent[3].body, patch) << "the player's gold field patched";
}

// The Slime fights back once hurt: 40 of Hero's 320 every 1.5 s while he stands beside it.
TEST(TestServerWorld, TheHurtSlimeStrikesHeroBesideItUntilHeFallsAndGivingUpRevivesHim) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // The three words go to 6, 8 and 10 of the header. The pair that comes back holds whether the
  // world took the message and what it sent.
  const auto send = [&](WORD id, std::int32_t value, WORD p1, WORD p2 = 0, WORD p3 = 0) {
    WorldMessage m = ClientMessage(id, {}, p1);
    m.header.value = value;
    m.header.at8 = p2;
    m.header.at10 = p3;
    CRecordedOutput out;
    const bool answered = world->Handle(m, out);
    return std::make_pair(answered, out.sent);
  };
  // A step names the tile reached in the words at 8 and 10. The distance to the Slime on 22,24
  // decides whether it can strike.
  const auto walkTo = [&](WORD x, WORD y) { EXPECT_TRUE(send(3011, 0, 0, x, y).first); };
  const auto blow = [&] { return send(3014, 6001, 0); };
  auto clock = WorldClock::now();
  const auto tick = [&] {
    // Each tick moves the test's own clock by 1.6 s, a little more than the 1.5 s between two
    // strikes, so one tick brings at most one strike and the ticks can be counted.
    clock += std::chrono::milliseconds(1600);
    CRecordedOutput out;
    world->Tick(clock, out);
    return out.sent;
  };
  // Checks the parts that are the same for each strike and returns the two that change: the health
  // left and whether the strike killed.
  const auto health = [](const WorldMessage& strike) {
    EXPECT_EQ(strike.header.id, 417);
    EXPECT_EQ(strike.header.value, 6001) << "the Slime strikes";
    EXPECT_EQ(strike.header.at6, 1) << "a plain attack";
    EXPECT_EQ(strike.header.at8, 22);
    EXPECT_EQ(strike.header.at10, 24);
    STargetEntry hit{};
    EXPECT_EQ(strike.body.size(), 8 + sizeof hit);
    std::int32_t target = 0;
    std::memcpy(&target, strike.body.data(), 4);
    EXPECT_EQ(target, 4242);
    // The length is limited to what the body holds after its first eight bytes, since the size
    // check above is an EXPECT and does not stop a short message.
    std::memcpy(&hit, strike.body.data() + 8, std::min(sizeof hit, strike.body.size() - 8));
    EXPECT_EQ(hit.id, 4242u);
    EXPECT_EQ(hit.kind, 1) << "the player's health";
    EXPECT_EQ(hit.damage, 40);
    EXPECT_EQ(hit.value2, 320);
    EXPECT_EQ(hit.flags & 2, 2) << "the number shows";
    return std::make_pair(hit.value, (hit.flags & 1) != 0);
  };

  ASSERT_TRUE(send(3017, 6001, 62).first);  // skill 62: 12 of its 30
  EXPECT_TRUE(tick().empty()) << "Hero stands at his start, out of its reach";
  // One tile beside the Slime. It was hurt before, but the tick while Hero was out of reach made
  // it forget, so standing next to it is not enough now.
  walkTo(23, 24);
  EXPECT_TRUE(tick().empty()) << "it calmed down when he was out of reach";
  // 30 - 12 from the skill - 10 from the blow leaves 8, so the next blow will kill it.
  ASSERT_TRUE(blow().first);  // 8 left
  auto sent = tick();
  ASSERT_EQ(sent.size(), 1u);
  // 320 - 40. The Slime was hurt again while Hero stood beside it, which is what it takes for a
  // strike.
  EXPECT_EQ(health(sent[0]), std::make_pair(WORD{280}, false));
  walkTo(24, 20);
  EXPECT_TRUE(tick().empty()) << "he walked away";
  // Beside it once more, this time diagonally; walking away has calmed it, and coming back does
  // not rouse it.
  walkTo(21, 23);
  EXPECT_TRUE(tick().empty()) << "calm until hurt again";

  // This blow of 10 is more than the 8 it has left. The tick after it brings the removal of the
  // body and the return, and no strike.
  ASSERT_TRUE(blow().first);
  sent = tick();
  ASSERT_EQ(sent.size(), 2u) << "no strike from the body, and back whole";
  EXPECT_EQ(sent[1].header.id, 10);
  // The new Slime has to be hurt too before it fights back; from here on Hero stays beside it.
  ASSERT_TRUE(blow().first);
  sent = tick();
  ASSERT_EQ(sent.size(), 1u);
  // The round checks the strike already received and then fetches the next one. Starting from 280,
  // the checks run 240, 200, 160, 120, 80, 40, and when the loop ends sent holds the strike that
  // brings him to 0. As left is unsigned, it has to reach 0 exactly, which it does because 240 is
  // a multiple of 40.
  for (WORD left = 240; left > 0; left -= 40) {
    SCOPED_TRACE(left);
    EXPECT_EQ(health(sent[0]), std::make_pair(left, false));
    sent = tick();
    ASSERT_EQ(sent.size(), 1u);
  }
  EXPECT_EQ(health(sent[0]), std::make_pair(WORD{0}, true)) << "the last strike kills him";

  const auto refused = blow();
  // A blow by the dead player is taken and refused with 418, not left unanswered.
  ASSERT_TRUE(refused.first);
  ASSERT_EQ(refused.second.size(), 1u);
  EXPECT_EQ(refused.second[0].header.id, 418) << "a dead man's blow";
  // The word at 6 chooses the way back: 1 is giving up, 2 the revival by a team, which the world
  // does not take.
  EXPECT_FALSE(send(840, 0, 2).first) << "a team revive is no giving up";

  // A moment later he lies dead and the count-down opens; no more strikes.
  sent = tick();
  // Death is told in two steps: the strike above carried the death flag, and only the next tick
  // changes the state in his record and opens the count-down.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].header.id, 689);
  EXPECT_EQ(sent[0].body, FieldPatch(offsetof(CharacterRecord, state), DWORD{0x600000}));
  EXPECT_EQ(sent[1].header.id, 841);
  EXPECT_EQ(sent[1].header.at6, 0) << "the large count-down";
  EXPECT_TRUE(tick().empty());

  const auto revived = send(840, 0, 1);
  ASSERT_TRUE(revived.first);
  ASSERT_EQ(revived.second.size(), 1u);
  EXPECT_EQ(revived.second[0].header.id, 689);
  EXPECT_EQ(revived.second[0].header.value, 4242);
  // Two patches in one body, the state first and then the full health of 320, so the client gets
  // both in the same message.
  EXPECT_EQ(revived.second[0].body, FieldPatch(offsetof(CharacterRecord, state), DWORD{0}) +
                                        FieldPatch(offsetof(CharacterRecord, hp), WORD{320}))
      << "out of the dead state, whole";
  // Sent a second time, the request finds him alive and is not taken, so it cannot be used to
  // heal.
  EXPECT_FALSE(send(840, 0, 1).first) << "only the dead give up";
  const auto again = blow();
  ASSERT_EQ(again.second.size(), 1u);
  EXPECT_EQ(again.second[0].header.id, 416) << "his blows land again";
  // The blow just landed roused the Slime again. The revived player is struck as before, so no
  // trace of his death is left in the fight.
  ASSERT_EQ(tick().size(), 1u) << "and it fights back again";
}

TEST(TestServerWorld, PetsArriveAfterTheBagAndAPetUseThatIsNoReleaseIsRefused) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  world->Start(out);
  std::vector<WorldMessage> packages;
  // Start sends two snapshots under the same id, first the bag with the equipment and then the
  // pets; copy_if keeps their order.
  std::copy_if(out.sent.begin(), out.sent.end(), std::back_inserter(packages),
               [](const WorldMessage& m) { return m.header.id == 201; });
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[1].header.at6, 1) << "placed without emptying the bag the first snapshot filled";
  // Pack 3, two pets, and the slot byte of the first entry, in the same section form as the bag's
  // snapshot.
  EXPECT_EQ(packages[1].body.substr(0, 3), std::string("\x03\x02\x00", 3)) << "two pets, the first in slot 0";

  const struct {
    std::int32_t pet;
    WORD packs;
  } refusals[] = {
      {999, 3 | 253 << 8},  // no such pet
      {900, 3 | 1 << 8},    // a pet does not go into the bag
  };
  for (const auto& r : refusals) {
    WorldMessage use = ClientMessage(1000, {}, r.packs);
    use.header.value = r.pet;
    out.sent.clear();
    ASSERT_TRUE(world->Handle(use, out));
    // A single 601 with 2 in the word at 10, the same refusal a good gets.
    ASSERT_EQ(out.sent.size(), 1u) << r.pet;
    EXPECT_EQ(out.sent[0].header.id, 601);
    EXPECT_EQ(out.sent[0].header.at10, 2) << r.pet;
  }
}

// The world's state names the pet that is out: the first use releases it, the second recalls it,
// releasing the other pet recalls the one out.
TEST(TestServerWorld, TheStateNamesThePetThatIsOut) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  world->Start(out);
  // One world is used for the whole list, so each row depends on the one before: 900 out, 900 back
  // (0 means none is out), 900 out again, 901 takes its place, 901 back.
  const struct {
    std::int32_t pet;
    long out;
  } uses[] = {{900, 900}, {900, 0}, {900, 900}, {901, 901}, {901, 0}};
  for (const auto& use : uses) {
    WorldMessage message = ClientMessage(1000, {}, 3 | 253 << 8);
    message.header.value = use.pet;
    ASSERT_TRUE(world->Handle(message, out));
    EXPECT_EQ(world->State().petOut, use.out) << use.pet;
  }
}

// Hero has one skill point and may learn 影斩 (skill 61, 18 damage): the learning spends the point
// in his record and sends the book again with the skill held at the level offered, on no key,
// and from then on it is cast like the skills he started with.
TEST(TestServerWorld, ALearningWithAPointLeftSpendsItAndTheSkillIsHeld) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // The refused cast costs nothing and leaves the Slime whole, so the cast after the learning
  // meets the same conditions.
  EXPECT_EQ(CastAtTheSlime(*world, 61), 418) << "not his before the learning";
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(Learning(61), out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 689);
  EXPECT_EQ(out.sent[0].header.value, 4242);
  // Length 1, offset 14 and the new value 0, so only this one byte of the record changes.
  const std::string pointsLeft("\x01\x00\x0e\x00\x00", 5);  // one byte at 14: none left
  // The patch above is written out in bytes; this ties its offset to the structure, so a moved
  // field is reported here and not as a puzzling difference in the text.
  ASSERT_EQ(offsetof(CharacterRecord, byte14), 14u);
  EXPECT_EQ(out.sent[0].body, pointsLeft);
  // The point comes first and the book second, and the book is sent whole, not just the skill that
  // changed.
  ASSERT_EQ(out.sent[1].header.id, 211);
  const std::vector<MagicAbilityRecord> skills = BookOf(out.sent[1]);
  ASSERT_EQ(skills.size(), 4u) << "the whole book";
  EXPECT_EQ(skills[3].id, 61);
  EXPECT_EQ(skills[3].kind, 1) << "held";
  EXPECT_EQ(skills[3].level, 1);
  EXPECT_EQ(skills[3].key, 0);
  EXPECT_EQ(skills[0].kind, 1) << "the others as they were";
  EXPECT_EQ(world->State().player.skillPoints, 0);
  EXPECT_EQ(CastAtTheSlime(*world, 61), 416);

  // Compared byte for byte: the book sent after the learning and the one a new connection gets
  // come from the same state.
  EXPECT_EQ(BookSent(*world), out.sent[1].body) << "the next connection is given the book with it";
}

// The player's key changes stay: the book sent again after a learning and the keys of the next
// connection carry them, a skill moved to a taken key takes it and a key emptied stays empty.
TEST(TestServerWorld, KeyChangesStayInTheBookAndTheKeysSentAgain) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // The value names whose key it is, the player's id or a pet's, the word at 6 the skill and the
  // word at 8 the key, where 0 takes the skill off its key.
  const auto keyChange = [](std::int32_t owner, WORD skill, BYTE key) {
    WorldMessage m = ClientMessage(1008, {}, skill);
    m.header.value = owner;
    m.header.at8 = key;
    return m;
  };
  CRecordedOutput out;
  EXPECT_TRUE(world->Handle(keyChange(4242, 62, 0), out)) << "串串烧 off key 3";
  EXPECT_TRUE(world->Handle(keyChange(4242, 34, 0), out)) << "诱惑 off key 1 before it moves";
  EXPECT_TRUE(world->Handle(keyChange(4242, 50, 1), out)) << "抓狂 from key 2 to key 1";
  EXPECT_TRUE(world->Handle(keyChange(4242, 34, 9), out)) << "诱惑 to key 9";
  // The client has already changed its own keys, so the world only remembers them; what it kept
  // shows in the book and the keys sent later.
  EXPECT_TRUE(out.sent.empty()) << "nothing is answered";
  EXPECT_FALSE(world->Handle(keyChange(77, 34, 4), out)) << "a pet's key";
  EXPECT_FALSE(world->Handle(keyChange(4242, 34, 15), out)) << "no key 15";

  // A learning is used here because it makes the world send the book again within the same
  // connection.
  ASSERT_TRUE(world->Handle(Learning(61), out));
  ASSERT_EQ(out.sent.size(), 2u);
  const std::vector<MagicAbilityRecord> skills = BookOf(out.sent[1]);
  ASSERT_EQ(skills.size(), 4u);
  EXPECT_EQ(skills[0].key, 9) << "诱惑";
  EXPECT_EQ(skills[1].key, 1) << "抓狂";
  EXPECT_EQ(skills[2].key, 0) << "串串烧";

  CRecordedOutput next;
  world->Start(next);
  const auto keys = std::find_if(next.sent.begin(), next.sent.end(), [](const WorldMessage& m) { return m.header.id == 210; });
  ASSERT_NE(keys, next.sent.end());
  // The index is the key less one: skill 50 on key 1 is at 0 and skill 34 on key 9 at 8. The keys
  // 2 and 3, which had skills at the start, have to be zero again.
  std::string expected(CMagicDataMgr::kKeyCount, '\0');
  expected[0] = 50;
  expected[8] = 34;
  EXPECT_EQ(keys->body, expected);
}

// A learning of a skill that is not to learn, or without a point left, is left unanswered
// and changes nothing: the points, the book and what may be cast stay as they were.
TEST(TestServerWorld, ALearningOfASkillNotToLearnOrWithoutAPointChangesNothing) {
  // Three rows have a point to spend and a skill that cannot be learned, the last has the right
  // skill and no point, so each condition is shown to be enough for a refusal.
  const struct {
    const char* why;
    long points;
    WORD skill;
  } refusals[] = {
      {"a skill he holds", 1, 34},
      {"a skill not in the world", 1, 99},
      {"no skill", 1, 0},
      {"no point left", 0, 61},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.why);
    // Each row loads a world of its own, with the points written into player.world, so nothing one
    // row does can carry over to the next.
    std::string error;
    const auto world =
        LoadWith("player.world", "player id=4242 name=Hero gold=1000 points=" + std::to_string(r.points) + "\n", &error);
    ASSERT_NE(world, nullptr) << error;
    // The book before the attempt, to be compared with the one a connection gets after it.
    const std::string book = BookSent(*world);
    std::vector<std::string> log;
    world->SetLog([&](const std::string& line) { log.push_back(line); });
    CRecordedOutput out;
    EXPECT_FALSE(world->Handle(Learning(r.skill), out));
    EXPECT_TRUE(out.sent.empty());
    // Only the learning is counted: the log is set after the first book was fetched, and the cast
    // comes after this check.
    EXPECT_EQ(log.size(), 1u) << "the server's log shows it unanswered";
    EXPECT_EQ(world->State().player.skillPoints, r.points);
    EXPECT_EQ(CastAtTheSlime(*world, 61), 418) << "still not his";
    EXPECT_EQ(BookSent(*world), book);
  }
}

// What the windows read from the world's records: the coat is worn in the clothes place (the
// equipment's first), the pets are hatched and hold their skills, and the cottage is the
// player's own house, named in what entering it sends.
TEST(TestServerWorld, TheRecordsCarryWhatTheirWindowsShow) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  EXPECT_EQ(world->State().goods.Template(2002)->wear, 0);
  CRecordedOutput out;
  world->Start(out);
  // The bag's snapshot has the same id, so the package is picked by its first byte, the pack
  // number 3. The test for an empty body comes before that byte is read.
  const auto pets = std::find_if(out.sent.begin(), out.sent.end(), [](const WorldMessage& m) {
    return m.header.id == 201 && !m.body.empty() && m.body[0] == 3;
  });
  ASSERT_NE(pets, out.sent.end());
  constexpr std::size_t kEntry = 1 + sizeof(GoodWire);
  ASSERT_EQ(pets->body.size(), 2 + 2 * kEntry);
  GoodWire dog{};
  GoodWire cat{};
  std::memcpy(&dog, pets->body.data() + 3, sizeof dog);
  // The second pet's record is one whole entry further on, slot byte included.
  std::memcpy(&cat, pets->body.data() + 3 + kEntry, sizeof cat);
  EXPECT_EQ(dog.rcvHP, 100);
  EXPECT_EQ(cat.rcvHP, 100);
  // A pet's skill is packed into one number, the id in the low ten bits and the level above them:
  // skill 1 at level 2 is 1 + 2 * 1024 = 2049. A zero is an empty place.
  EXPECT_EQ(dog.petSkills[0], 1 | 2 << 10);
  EXPECT_EQ(dog.petSkills[1], 2 | 1 << 10);
  EXPECT_EQ(cat.petSkills[0], 16 | 1 << 10);
  EXPECT_EQ(cat.petSkills[1], 0);

  const std::string ownHouse = FieldPatch(static_cast<WORD>(offsetof(CharacterRecord, cottageState)), DWORD{7101});
  // Start may patch several fields of his record under the same id, so the search asks for the
  // whole body and not just for a 689.
  EXPECT_TRUE(std::any_of(out.sent.begin(), out.sent.end(), [&](const WorldMessage& m) {
    return m.header.id == 689 && m.header.value == 4242 && m.body == ownHouse;
  })) << "the player's record names his house";

  out.sent.clear();
  // The body is the house's id, 7101, the same number his record was patched with; the request's
  // code stays 0, which is entering.
  WorldMessage enter = ClientMessage(1428, RecordBytes(DWORD{7101}));
  ASSERT_TRUE(world->Handle(enter, out));
  ASSERT_FALSE(out.sent.empty());
  EXPECT_EQ(out.sent[0].header.at6, 7);
  const std::string name = "Hero的小屋";
  // The name is looked for with its item head, type 1 and its length, so that the same words in
  // another field would not pass.
  EXPECT_NE(out.sent[0].body.find(RecordBytes(WORD{1}) + RecordBytes(static_cast<WORD>(name.size())) + name), std::string::npos)
      << "the house's name";
}

// A window opened for the first time is recorded as seen: the status bit goes into the
// player's record, in the first mask for statuses 1-31 and the second from 32 on.
TEST(TestServerWorld, AWindowSeenSetsItsStatusBitInThePlayersRecord) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // The kind says which group of windows is meant and the value counts within it. Kind 23 gives
  // the status directly, while kind 42 starts after 32: its value 1 is status 33.
  const auto seen = [](WORD kind, WORD value) {
    WorldMessage m = ClientMessage(1538, {}, kind);
    m.header.at8 = value;
    return m;
  };
  // Writes the patch byte by byte: length 4, the offset low byte first, then the mask.
  const auto patch = [](std::size_t offset, DWORD mask) {
    return std::string("\x04\x00", 2) + std::string(1, static_cast<char>(offset & 0xFF)) +
           std::string(1, static_cast<char>(offset >> 8)) + std::string(reinterpret_cast<const char*>(&mask), 4);
  };
  // The masks add up, since the rows share one world. Status 3 is bit 2, so 0x4; status 1 adds bit
  // 0, so 0x5. Status 32 starts the second mask with bit 0, and kind 42 with value 1 is status 33,
  // bit 1, so 0x1 becomes 0x3. The patch carries the whole mask each time, not the new bit alone.
  const struct {
    WORD kind, value;
    std::size_t offset;
    DWORD mask;
  } cases[] = {
      {23, 3, offsetof(CharacterRecord, statusMask1), 0x4},
      {23, 1, offsetof(CharacterRecord, statusMask1), 0x5},
      {23, 32, offsetof(CharacterRecord, statusMask2), 0x1},
      {42, 1, offsetof(CharacterRecord, statusMask2), 0x3},
  };
  for (const auto& c : cases) {
    CRecordedOutput out;
    ASSERT_TRUE(world->Handle(seen(c.kind, c.value), out)) << c.kind << "/" << c.value;
    ASSERT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(out.sent[0].header.id, 689);
    EXPECT_EQ(out.sent[0].header.value, 4242);
    EXPECT_EQ(out.sent[0].body, patch(c.offset, c.mask)) << c.kind << "/" << c.value;
  }
  CRecordedOutput out;
  EXPECT_FALSE(world->Handle(seen(23, 0), out));
  // 32 + 24 = 56, a status the world does not record. The value 0 and the kind 7 name no status
  // either.
  EXPECT_FALSE(world->Handle(seen(42, 24), out)) << "status 56";
  EXPECT_FALSE(world->Handle(seen(7, 1), out));
}

// The restaurant's settings (its slogan and wash reward) are acknowledged for the next day; a
// body of other items is left unanswered.
TEST(TestServerWorld, TheRestaurantsNewSloganIsAcknowledgedForTheNextDay) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // The reward is sent as four raw bytes in item 2 and the slogan as text in item 1. The reward
  // stands first in the body, so the world must not rely on the items' order.
  const DWORD reward = 3;
  const std::string settings =
      TlvItem(2, std::string(reinterpret_cast<const char*>(&reward), sizeof reward)) + TlvItem(1, "欢迎光临！");
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(ClientMessage(886, settings, 30), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 886);
  EXPECT_EQ(out.sent[0].header.at6, 32);
  // 81 bytes are one more than 40 characters of two bytes each would take.
  EXPECT_FALSE(world->Handle(ClientMessage(886, TlvItem(1, std::string(81, 'a')), 30), out)) << "over 40 characters";
  EXPECT_FALSE(world->Handle(ClientMessage(886, TlvItem(5, "x"), 30), out));
  // An empty body has no setting in it, so there is nothing to acknowledge.
  EXPECT_FALSE(world->Handle(ClientMessage(886, {}, 30), out));
}

// The portrait's arrows and temper button: style and temper go into the player's record.
TEST(TestServerWorld, ThePortraitStyleAndTemperGoIntoThePlayersRecord) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // The style goes in the word at 6 and the temper in the word at 8, the message has no body.
  const auto portrait = [](WORD style, WORD temper) {
    WorldMessage m = ClientMessage(26, {}, style);
    m.header.at8 = temper;
    return m;
  };
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(portrait(8, 3), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 689);
  // Holds the offset that the bytes below spell out: 284 is 0x011C, written low byte first as 1C
  // 01. The patch is four bytes long and covers two 16-bit words at once, the style 8 and the
  // temper 3.
  ASSERT_EQ(offsetof(CharacterRecord, unknown284), 284u);
  EXPECT_EQ(out.sent[0].body, std::string("\x04\x00\x1c\x01\x08\x00\x03\x00", 8)) << "style 8, temper 3 at 284";
  // Each refused request has one value out of range and the other within it, so both are shown to
  // be checked.
  EXPECT_FALSE(world->Handle(portrait(10, 0), out));
  EXPECT_FALSE(world->Handle(portrait(0, 5), out));
}

// The talent page asks for the current pet's extra data: its talent levels, base and factors.
TEST(TestServerWorld, TheTalentPageIsSentTheCurrentPetsTalents) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(ClientMessage(874), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 875);
  const std::string& extra = out.sent[0].body;
  ASSERT_EQ(extra.size(), 65u);
  // From byte 8 on: four talent levels of one byte each, the base 0x28 = 40 and the factors as one
  // 16-bit word, 28 43, which is 0x4328 = 17192.
  EXPECT_EQ(extra.substr(8, 7), std::string("\x03\x02\x00\x01\x28\x28\x43", 7)) << "旺财: 3/2/0/1, base 40, factors 17192";
}

// A group the leader creates is announced and kept; an empty name, one too long or one a group
// has already is left unanswered.
TEST(TestServerWorld, ANewGuildGroupIsAddedUnlessItsNameIsTaken) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  // The third name has 16 bytes, the first length that is too much if 15 fit. The second is a
  // group the guild in the world's file has.
  for (const std::string& name : {std::string(), std::string("猎手组"), std::string(16, 'g')})
    EXPECT_FALSE(world->Handle(ClientMessage(883, name, 104), out)) << name;
  EXPECT_TRUE(out.sent.empty());
  ASSERT_TRUE(world->Handle(ClientMessage(883, "后勤组", 104), out));
  ASSERT_EQ(out.sent.size(), 1u);
  // The word at 6 is 303 for a new group, and the body is its bare name without an item head.
  EXPECT_EQ(out.sent[0].header.at6, 303);
  EXPECT_EQ(out.sent[0].body, "后勤组");
  EXPECT_FALSE(world->Handle(ClientMessage(883, "后勤组", 104), out)) << "created once";
  out.sent.clear();
  // Code 100 asks for the whole guild, which comes as two messages; the groups are in the second.
  ASSERT_TRUE(world->Handle(ClientMessage(883, {}, 100), out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_NE(out.sent[1].body.find("后勤组"), std::string::npos) << "the guild asked for again holds it";
}

// A circle the player adds is there to move a friend to; a move names where the friend stands;
// the block list comes back with the next connection.
TEST(TestServerWorld, FriendsMoveBetweenCirclesAndTheBlockListIsKept) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(ClientMessage(70, "同学"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 455);
  EXPECT_EQ(out.sent[0].header.at8, 1);
  // Names in these messages end with a slash, including the last one.
  EXPECT_EQ(out.sent[0].body, "同学/");
  // The circle just added, the circle that was there from the start, a blank name, and a name with
  // a slash, which could not be told from the separator between names.
  for (const char* refused : {"同学", "游戏圈", "  ", "a/b"}) EXPECT_FALSE(world->Handle(ClientMessage(70, refused), out)) << refused;

  out.sent.clear();
  // A move is the friend, the circle he leaves and the circle he joins. The second text is refused
  // only because Bob is not in that circle yet: the same text is accepted below, once he has been
  // moved there. The last one lacks its target.
  for (const char* refused : {"Ann/游戏圈/同学", "Bob/同学/游戏圈", "Bob/游戏圈/邻居", "Bob/游戏圈"})
    EXPECT_FALSE(world->Handle(ClientMessage(73, refused), out)) << refused;
  ASSERT_TRUE(world->Handle(ClientMessage(73, "Bob/游戏圈/同学"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 458);
  EXPECT_EQ(out.sent[0].body, "Bob/游戏圈/同学/");
  EXPECT_TRUE(world->Handle(ClientMessage(73, "Bob/同学/游戏圈"), out)) << "and back";

  // The list replaces nothing visible in this connection, so it is read back from the start of the
  // next one, where the names come with the closing slash the client left out.
  ASSERT_TRUE(world->Handle(ClientMessage(76, "Zed/Kim"), out));
  CRecordedOutput next;
  world->Start(next);
  const auto blocked = std::find_if(next.sent.begin(), next.sent.end(), [](const WorldMessage& m) { return m.header.id == 461; });
  ASSERT_NE(blocked, next.sent.end());
  EXPECT_EQ(blocked->body, "Zed/Kim/");
}

// A medicine put on the quick bar (the bag's slot 36 on) and used by its key is used up where it
// lies: the use is granted and the count goes down, the last one leaves the slot.
TEST(TestServerWorld, AMedicineOnTheQuickBarIsUsedUpWhereItLies) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  // A copy, because its id is needed after the last potion is gone and the world's own record with
  // it.
  const HeldGood potions = world->State().goods.Held().front();  // five red potions in bag slot 0
  ASSERT_EQ(potions.count, 5);
  CRecordedOutput out;
  WorldMessage toBar = ClientMessage(1000, {}, static_cast<WORD>(1 | 1 << 8));
  toBar.header.value = static_cast<std::int32_t>(potions.instance);
  // From slot 0 to slot 36, both in pack 1: for the world the quick bar is a part of the bag.
  toBar.header.at8 = static_cast<WORD>(0 | 36 << 8);
  ASSERT_TRUE(world->Handle(toBar, out));
  ASSERT_EQ(out.sent[0].header.at10, 0) << "onto the quick bar's first cell";

  // The client calls the quick bar pack 6 when it uses a good from there, while the world has it
  // in the bag. So the good has to be found by its id, and the slots in the message are left
  // unset.
  WorldMessage use = ClientMessage(1000, {}, static_cast<WORD>(6 | 253 << 8));
  use.header.value = static_cast<std::int32_t>(potions.instance);
  // Five potions, five uses. The loop's number is the count that must remain, 4 down to 0.
  for (int left = 4; left >= 0; --left) {
    out.sent.clear();
    ASSERT_TRUE(world->Handle(use, out)) << left;
    ASSERT_EQ(out.sent.size(), 2u);
    EXPECT_EQ(out.sent[0].header.id, 601);
    EXPECT_EQ(out.sent[0].header.at6, 6 | 253 << 8) << "the answer names the quick bar";
    EXPECT_EQ(out.sent[0].header.at10, 0);
    if (left > 0) {
      // While some are left the count field is patched; when none is, the good itself is removed
      // with 202, so the client is not told of a stack of zero.
      EXPECT_EQ(out.sent[1].header.id, 945);
      EXPECT_EQ(out.sent[1].body, FieldPatch(static_cast<WORD>(offsetof(GoodWire, count)), static_cast<WORD>(left)));
    } else {
      EXPECT_EQ(out.sent[1].header.id, 202) << "the last one";
    }
  }
  out.sent.clear();
  ASSERT_TRUE(world->Handle(use, out));
  // The same request once more is refused with 2, as for any good the world does not hold.
  EXPECT_EQ(out.sent[0].header.at10, 2) << "none left to use";
}

namespace {

// House requests carry their code in the word at 10, unlike the garden's, which have it at 6.
WorldMessage HouseRequest(WORD code, std::string body = {}) {
  WorldMessage m = ClientMessage(1428, std::move(body));
  m.header.at10 = code;
  return m;
}

// The house's id as the four raw bytes a request to enter has for its body.
std::string HouseId() {
  const DWORD id = 7101;
  return std::string(reinterpret_cast<const char*>(&id), sizeof id);
}

}  // namespace

// Re-placing all takes the table back into the bag and leaves the fittings; the settings
// applied come back in the house record and stay for the next entry.
TEST(TestServerWorld, TheHousesFurnitureIsTakenBackForReplacingAndItsSettingsApplied) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  // The world remembers whether the player is in the house, so the same request is refused before
  // the entry and granted after it.
  EXPECT_FALSE(world->Handle(HouseRequest(8), out)) << "only inside";
  ASSERT_TRUE(world->Handle(HouseRequest(0, HouseId()), out));
  out.sent.clear();
  // Counted after entering, so the difference below comes from the table alone.
  const int free = world->State().goods.FreeSlots(1);
  ASSERT_TRUE(world->Handle(HouseRequest(8), out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 1427);
  EXPECT_EQ(out.sent[0].header.value, 3) << "the table";
  EXPECT_EQ(out.sent[1].header.id, 200);
  // One slot fewer: the table is a good in the bag again.
  EXPECT_EQ(world->State().goods.FreeSlots(1), free - 1);
  EXPECT_FALSE(world->Handle(HouseRequest(8), out)) << "nothing left to take back";

  // The settings window sends the permission and the keep-offline switch as one byte each.
  const std::string permissionItem = TlvItem(5, std::string(1, '\x02'));
  // The items are type 1 for the name, 5 for the permission and 31 for the keep-offline switch.
  // Each is found by its type, so a setting can be looked for in the answer on its own.
  const std::string settings = TlvItem(1, "新家") + permissionItem + TlvItem(31, std::string(1, '\x01'));
  out.sent.clear();
  ASSERT_TRUE(world->Handle(HouseRequest(4, settings), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at6, 5);
  EXPECT_NE(out.sent[0].body.find(TlvItem(1, "新家")), std::string::npos);
  EXPECT_NE(out.sent[0].body.find(permissionItem), std::string::npos);
  // In turn: an unknown type, a name of 16 bytes, a permission of two bytes, a switch of four and
  // no item at all. The lengths are part of the rule, so a switch sent as a four-byte number is
  // refused too.
  for (const std::string& refused :
       {TlvItem(9, "x"), TlvItem(1, std::string(16, 'n')), TlvItem(5, "ab"), TlvItem(31, std::string(4, '\0')), std::string()})
    EXPECT_FALSE(world->Handle(HouseRequest(4, refused), out));

  out.sent.clear();
  ASSERT_TRUE(world->Handle(HouseRequest(0, HouseId()), out));
  EXPECT_NE(out.sent[0].body.find(TlvItem(1, "新家")), std::string::npos) << "kept";
  // Entering sends one 1426 per piece that stands in the house. The table would have been a
  // fourth, but it was taken back above.
  EXPECT_EQ(std::count_if(out.sent.begin(), out.sent.end(), [](const WorldMessage& m) { return m.header.id == 1426; }), 3)
      << "the fittings stand";
}

// A table placed from the bag comes back as the good it was placed from when the furniture is
// taken back, though two goods place the same element.
TEST(TestServerWorld, APlacedGoodComesBackAsItselfWhenTheFurnitureIsTakenBack) {
  std::string error;
  const auto world = CWorld::Load(kWorldFolder, &error);
  ASSERT_NE(world, nullptr) << error;
  const CWorldGoods& goods = world->State().goods;
  const auto held = std::ranges::find_if(goods.Held(), [](const HeldGood& g) { return g.item == 2102; });
  ASSERT_NE(held, goods.Held().end());
  // The id is copied out before the table is placed, because placing removes the record from the
  // list and the iterator must not be used after that.
  const DWORD graded = held->instance;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(HouseRequest(0, HouseId()), out));
  DoodadPosition position{};
  // The piece to place is named by the id of the good in the bag, not by its element, which the
  // plain table shares.
  position.id = graded;
  position.cellX = 22;
  position.cellY = 18;
  ASSERT_TRUE(world->Handle(HouseRequest(1, std::string(reinterpret_cast<const char*>(&position), sizeof position)), out));
  ASSERT_TRUE(std::ranges::none_of(goods.Held(), [&](const HeldGood& g) { return g.instance == graded; })) << "placed";
  // Code 8 takes back both tables that stand in the house now: the one just placed and the house's
  // own.
  ASSERT_TRUE(world->Handle(HouseRequest(8), out));
  // Counts in the bag only, pack 1, so a table held elsewhere would not be mistaken for one that
  // was returned.
  const auto count = [&](long item) {
    return std::ranges::count_if(goods.Held(), [&](const HeldGood& g) { return g.item == item && g.pack == 1; });
  };
  // If the world rebuilt goods from their element alone, the graded table could return as a plain
  // one: the counts would then be 0 and 3 instead of 1 and 2.
  EXPECT_EQ(count(2102), 1) << "the graded table, not a plain one";
  EXPECT_EQ(count(2101), 2) << "the bag's table and the house's own";
}
