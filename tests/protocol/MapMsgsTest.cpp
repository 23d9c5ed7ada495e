// Entering and changing maps, teleports, server jumps, the small map, the weather and light
// of the hour, and the map music, with the fake audio library recording the sounds.
#include "core/Audio.h"
#include "gamedata/GameData.h"
#include "housing/HouseScene.h"
#include "quests/NewbieGuide.h"
#include "support/CompanionFixture.h"
#include "support/WorldMsgFixture.h"
#include "world/AutoPlay.h"
#include "world/MailWalker.h"
#include "world/PigState.h"

using namespace testserver;

namespace {

using LogFn = const char* (*)();
using ClearFn = void (*)();

class MapMsgs : public WorldMsgTest {
 protected:
  // Packs the weather into message 46: the kind is the low byte of the third number and byte9 the
  // high byte, so kind 2 with byte9 40 is sent as 10242. Masking the kind keeps a negative one
  // from overwriting byte9.
  void Weather(std::int32_t tint, WORD hour, int kind, int byte9 = 0, int byte10 = 0, const std::string& body = {}) {
    Handle(Message(46, body, tint, hour, static_cast<WORD>((kind & 0xFF) | byte9 << 8), static_cast<WORD>(byte10)));
  }
  // An opaque colour with red at the full level and the other two lowered: Grey(247, 35, 60) is
  // red 247, green 212, blue 187, or 0xFFF7D4BB. A drop must not exceed the level, or the negative
  // difference would spill into the neighbouring bytes.
  static DWORD Grey(int level, int greenDrop = 0, int blueDrop = 0) {
    return 0xFF000000u | static_cast<DWORD>(level) << 16 | static_cast<DWORD>(level - greenDrop) << 8 |
           static_cast<DWORD>(level - blueDrop);
  }
};

TEST_F(MapMsgs, AmbientOfTheHour) {
  struct Case {
    WORD hour;
    int kind;
    std::int32_t tint;
    DWORD colour;
    bool daylight;
  };
  // The rows sit on both sides of each change of light. Daylight holds at 28, 60 and 64 but not at
  // 24 or 72, and 96 + 24 must look like 24, as the hour wraps after 96. In rain the night level
  // 69 is not raised to 221, and at hour 72 the green and blue drops are taken from the limited
  // level: 221 - 35 = 186 and 221 - 60 = 161.
  const Case cases[] = {
      {0xFFFF, 0, -1, 0xFFFFFFFF, false},
      {0, 0, -1, Grey(69), false},
      {24, 0, -1, Grey(255), false},
      {28, 0, -1, Grey(255), true},
      {60, 0, -1, Grey(255), true},
      {64, 0, -1, Grey(255), true},
      {72, 0, -1, Grey(247, 35, 60), false},
      {79, 0, -1, Grey(193, 4, 7), false},
      {95, 0, -1, Grey(69), false},
      {96 + 24, 0, -1, Grey(255), false},
      {24, 1, -1, Grey(221), false},          // rain lowers by 34, not below 221
      {72, 1, -1, Grey(221, 35, 60), false},  // 247 - 34 = 213 stays 221
      {0, 1, -1, Grey(69), false},
      {24, 0, 0x00FF8000, 0xFFFF8000, false},  // tint bytes: blue 0, green 0x80, red 0xFF
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the same two checks.
    SCOPED_TRACE(std::to_string(c.hour) + " kind " + std::to_string(c.kind) + " tint " + std::to_string(c.tint));
    Weather(c.tint, c.hour, c.kind);
    EXPECT_EQ(light_.m_dwAmbient, c.colour);
    EXPECT_EQ(g_pGameData->IsDaylight(), c.daylight);
  }
}

TEST_F(MapMsgs, WeatherKindsAndTheirValues) {
  std::int32_t value = 0x00C0C0C0;
  // The four body bytes are the colour and byte9 is the brightness, which is why the later call
  // without a body falls back to -1.
  Weather(-1, 10, 2, 40, 0, Bytes(&value, 4));
  EXPECT_EQ(weather_.GetType(), 2);
  EXPECT_EQ(weather_.GetBrightness(), 40);
  EXPECT_EQ(weather_.GetColour(), 0x00C0C0C0);
  Weather(-1, 10, 3, 50, 77);
  EXPECT_EQ(weather_.GetType(), 3);
  EXPECT_FLOAT_EQ(weather_.GetStormStrength(), 17.7f) << "(77 + 100) / 10";
  EXPECT_EQ(weather_.GetColour(), -1) << "without a body the colour is -1";
  // Kinds 1 to 3 keep their number, while 4 and 11 come out 7 higher, as types 11 and 18.
  Weather(-1, 10, 4);
  EXPECT_EQ(weather_.GetType(), 11);
  EXPECT_TRUE(weather_.HasEffectFlag());
  Weather(-1, 10, 11);
  EXPECT_EQ(weather_.GetType(), 18);
  Weather(-1, 10, 1);
  EXPECT_EQ(weather_.GetType(), 1);
  // A kind outside the known ones gives type 0. That also sets up the next check: kind 1 made type
  // 1 a moment ago, so a type still 0 afterwards means the message was ignored.
  Weather(-1, 10, -3);
  EXPECT_EQ(weather_.GetType(), 0);
  g_pLight = nullptr;
  Weather(-1, 10, 1);
  EXPECT_EQ(weather_.GetType(), 0) << "without the light object nothing changes";
}

TEST_F(MapMsgs, EnteringAMapPlacesThePlayerAndTellsTheWalkers) {
  // An actor of the old map, there to be removed; without it the empty registry below would prove
  // nothing.
  Appear(900, 101, 101);
  g_pSelfData->m_nConnectPending = 1;
  // The player's sex is expected to come from the chosen slot of the character list, so slot 1 is
  // filled and selected; the message itself does not carry it.
  g_pClientData->m_selChar = 1;
  std::strcpy(g_pClientData->m_charList[1].name, "Hero");
  g_pClientData->m_charList[1].sex = 1;
  Self().SetWaitReply(1);
  CRouteWalker& assistantWalker = *GetAutoPlay().GetRouteWalker();
  // The walker is enabled just for this one message, so that it steps once and its deadline can be
  // compared exactly.
  assistantWalker.Enable(true);
  Handle(Message(51, "12", 4242, 321, 123));
  assistantWalker.Enable(false);
  EXPECT_EQ(Self().m_record.id, 4242u);
  EXPECT_EQ(Registry().GetCharacters().size(), 0u);
  EXPECT_EQ(std::string(grid_->GetMapName()), "12");
  EXPECT_EQ(g_pGameData->GetMapName(), "12");
  EXPECT_EQ(Self().GetTileX(), 321);
  EXPECT_EQ(Self().GetTileY(), 123);
  EXPECT_FALSE(Self().IsWaitingReply());
  EXPECT_EQ(g_pSelfData->m_nConnectPending, 0);
  EXPECT_EQ(Self().m_record.sex, 1);
  EXPECT_EQ(assistantWalker.GetDeadline(), now_ + 300) << "the assistant's walker heard of the move";
  // The message also carries id 1 and tile 2, 3. An id still at 4242 shows that it was dropped
  // before its fields were used.
  Handle(Message(51, std::string(256, '1'), 1, 2, 3));
  EXPECT_EQ(Self().m_record.id, 4242u) << "an overlong map text is ignored";
}

// Both position messages step the enabled walkers: the mail walker and the world view's walker
// wait for the next step; a disabled walker is left alone.
TEST_F(MapMsgs, PositionMessagesStepTheWalkers) {
  CMailWalker& mail = GetMailWalker();
  CRouteWalker viewWalker;
  OpenView("");
  view_->SetWalker(&viewWalker);
  mail.Enable(true);
  viewWalker.Enable(true);
  Handle(Message(51, "12", kSelfId, 321, 123));
  EXPECT_EQ(mail.GetDeadline(), now_ + 300);
  EXPECT_EQ(viewWalker.GetDeadline(), now_ + 300);
  // Moving the clock makes the two deadlines tell apart who stepped: the mail walker gets a new
  // one, while the disabled view walker keeps the one from 1000 ms earlier.
  now_ += 1000;
  viewWalker.Enable(false);
  Handle(Message(54, "12"));
  EXPECT_EQ(mail.GetDeadline(), now_ + 300);
  EXPECT_EQ(viewWalker.GetDeadline(), now_ - 1000 + 300) << "a disabled walker does not step";
  mail.Enable(false);
  mail.SetTimeout(0);
  // viewWalker is a local of this test, so the view must let go of it before it is destroyed.
  view_->SetWalker(nullptr);
}

// Entering a map empties the team list and the small map; the map's name notes the entry time.
TEST_F(MapMsgs, SimpleDataFollowsTheMap) {
  COtherSimpleData& data = g_pGameData->m_simpleData;
  data.m_teamMemberNames = {"Ann", "Bob"};
  data.m_nSmallMapId = 9;
  Handle(Message(51, "12", kSelfId, 10, 10));
  EXPECT_TRUE(data.m_teamMemberNames.empty());
  EXPECT_EQ(data.m_nSmallMapId, 0);
  // Without this step the tick left by message 51 could pass for the one message 54 has to write.
  now_ += 5;
  Handle(Message(54, "12"));
  EXPECT_EQ(data.m_dwMapEntryTick, now_);
}

TEST_F(MapMsgs, MapNameAndTheMeditationRoom) {
  CMainGuide.SetStep(2);
  g_HomeGuide.SetStep(2);
  // Both guides must really be running first, or the checks that the map change ended them would
  // pass for nothing.
  ASSERT_TRUE(CMainGuide.IsRunning() && g_HomeGuide.IsRunning());
  g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
  Handle(Message(54, "精神冥想屋"));
  EXPECT_EQ(g_pGameData->GetMapName(), "精神冥想屋");
  EXPECT_TRUE(Called("SEND_Message_Send(\xF9\xA8)")) << "the meditation room's chat line";
  EXPECT_FALSE(g_HouseScene.IsInHouse()) << "a map of its own leaves the house";
  EXPECT_FALSE(CMainGuide.IsRunning()) << "a map change ends both guides";
  EXPECT_FALSE(g_HomeGuide.IsRunning());
}

TEST_F(MapMsgs, MapChangeEmptiesTheWorldAndRevives) {
  Appear(900, 101, 101);
  weather_.SetType(13);
  // Death is kept twice, as a state bit and as a counter. Both are set so that a revival clearing
  // only one of them fails.
  Self().m_record.state = kStateDead;
  Self().m_nDead = 1;
  SNextAction walk{};
  walk.kind = kActWalk;
  Self().PushSNextAction(&walk, 0);
  // The pending command is separate from the action queue filled above, and the map change has to
  // empty both.
  Self().GetPendingCommand().kind = kActAttack;
  g_pGameData->m_simpleData.m_nSmallMapId = 4;
  g_pGameData->m_exchangeMenus[0].SetNpcId(9);
  Handle(Message(633));
  EXPECT_TRUE(Registry().GetCharacters().empty());
  EXPECT_FALSE(Self().IsDead());
  EXPECT_EQ(Self().m_record.state & kStateDead, 0u);
  EXPECT_EQ(Self().m_pQueueHead, nullptr);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
  EXPECT_EQ(weather_.GetType(), 0);
  EXPECT_NE(FindCommand(780), nullptr) << "the NPC windows close";
  EXPECT_EQ(g_pGameData->m_exchangeMenus[0].GetNpcId(), 0) << "and the NPC talked to is forgotten";
  EXPECT_EQ(g_pGameData->m_simpleData.m_nSmallMapId, 0) << "the simple data is cleared";
}

TEST_F(MapMsgs, TeleportJumpAndSmallMap) {
  Appear(900, 101, 101);
  Handle(Message(634, "7", 0, 50, 60));
  EXPECT_TRUE(Registry().GetCharacters().empty());
  EXPECT_EQ(Self().GetTileX(), 50);
  EXPECT_EQ(std::string(grid_->GetMapName()), "7");
  // 189 bytes of text with the 12 bytes of the header make 201, one over the limit.
  Handle(Message(634, std::string(200 - 12 + 1, '8'), 0, 1, 1));
  EXPECT_EQ(Self().GetTileX(), 50) << "over 200 bytes is ignored";

  g_pSelfData->m_nameHistories[0].PushName("Ann", 0, 0, 0);
  // TakeCalls() also empties the record. This call drops what came before, and the next one leaves
  // the record clean, so that the second 802 can be judged by Called() alone.
  TakeCalls();
  Handle(Message(802, "10.0.0.1/7000"));
  const std::vector<std::string> reports = TakeCalls();
  const auto goods = std::find(reports.begin(), reports.end(), "SEND_Objects_Position()");
  ASSERT_NE(goods, reports.end());
  ASSERT_NE(goods + 1, reports.end());
  EXPECT_EQ(*(goods + 1), "SEND_Chat_List()") << "the chat names follow the goods positions";
  Handle(Message(802, "10.0.0.1/7000"));
  EXPECT_FALSE(Called("SEND_Objects_Position()")) << "once per stay in a map";

  GetPigState().SetWarningOff(CPigState::kHungry);
  // The byte is read as signed before it goes out with the command: 0xFE is 254, which becomes -2.
  Handle(Message(708, "", 0xFE));
  const RootCommandSeen* jump = FindCommand(2312);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(static_cast<LPARAM>(jump->word), -2);
  EXPECT_NE(FindCommand(4471), nullptr);
  EXPECT_TRUE(GetPigState().IsWarningOn(CPigState::kHungry)) << "the pig monitor warns again";

  // The player is dead with hit points left; the small map's message is expected to bring the
  // player back to life.
  Self().m_nDead = 1;
  Self().m_record.hp = 5;
  Handle(Message(710, "", 0, 33));
  EXPECT_EQ(g_pGameData->m_simpleData.m_nSmallMapId, 33);
  EXPECT_TRUE(GetAutoPlay().IsSwitchedOn());
  EXPECT_NE(FindCommand(1285), nullptr);
  EXPECT_FALSE(Self().IsDead());
  Handle(Message(711));
  EXPECT_EQ(g_pGameData->m_simpleData.m_nSmallMapId, 0);

  // Drops the commands of the steps above, so that an empty list speaks for message 543 alone.
  commands_.clear();
  Handle(Message(543));
  EXPECT_TRUE(commands_.empty()) << "no jump is pending: neither a pause nor a reconnect";
}

// With a jump pending, the reconnect leaves the map (the closing commands, the map's actors
// gone), once: the flag is spent.
TEST_F(MapMsgs, AJumpReconnectWithItsFlagSetLeavesTheMapOnce) {
  Appear(900, 101, 101);
  g_pGameData->SetMapJumpPending(true);
  commands_.clear();
  Handle(Message(543));
  EXPECT_FALSE(g_pGameData->IsMapJumpPending());
  // Only these three commands are picked out. Others may come between them, but these must keep
  // their order and their values.
  std::vector<std::pair<int, WPARAM>> closing;
  for (const RootCommandSeen& c : commands_)
    if (c.id == 789 || c.id == 788 || c.id == 1287) closing.emplace_back(c.id, c.word);
  EXPECT_EQ(closing, (std::vector<std::pair<int, WPARAM>>{{789, 0}, {788, 1}, {1287, 0}}));
  EXPECT_TRUE(Registry().GetCharacters().empty());
  commands_.clear();
  Handle(Message(543));
  EXPECT_TRUE(commands_.empty());
}

// A sword skill the server says the player used turns on the skill bit its magic record names;
// a skill without a record leaves the bits alone.
TEST_F(MapMsgs, AUsedSwordSkillSetsTheBitItsMagicNames) {
  // The view reads its magic records from this text: skill 300 is a sword skill naming bit 9.
  // Skill 301 has no record, so the mask must stay at 1 << 9 = 512.
  OpenView("magic 300 0 sword 9 0 0\nstage 1 1 0\n");
  Self().m_dwSkillMask = 0;
  Handle(Message(34904, "", 0, 300));
  EXPECT_EQ(Self().m_dwSkillMask, 1u << 9);
  Handle(Message(34904, "", 0, 301));
  EXPECT_EQ(Self().m_dwSkillMask, 1u << 9);
}

TEST_F(MapMsgs, MusicAndSoundsReachTheAudioLibrary) {
  ScopedConfigDir config(install_);
  InstallFakeLibrary(install_, "Sonex", "Sonex");
  const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x99));
  ASSERT_TRUE(LoadAudio(window));
  auto log = FakeEntry<LogFn>(kSonexLibrary, "FakeSonex_Log");
  auto clear = FakeEntry<ClearFn>(kSonexLibrary, "FakeSonex_Clear");
  ASSERT_TRUE(log && clear);
  // Gives the music calls their map, the 3 in mapmusic(0,3). The clear() after it drops whatever
  // loading the map has logged.
  grid_->LoadMap("3");
  clear();
  // Three messages but only two groups of calls in the log: "sea" becomes the file sea.ogg, a
  // single letter removes the override, and the text of 252 letters is ignored.
  Handle(Message(1136, "sea"));
  Handle(Message(1136, "s"));
  Handle(Message(1136, std::string(252, 'm')));
  EXPECT_EQ(std::string(log()), "override(sea.ogg);switch(0);mapmusic(0,3);override((null));switch(0);mapmusic(0,3);");
  clear();
  // The literals are split because a hex escape takes every hex digit that follows: "\x0b" joined
  // to "b" or "42" would be read as one longer escape. The number is the third field. 0 stops the
  // sound, and a text with two fields does nothing.
  Handle(Message(12690, "a\x0b" "b\x0b" "42"));
  Handle(Message(12690, "a\x0b" "b\x0b" "9500"));
  Handle(Message(12690, "a\x0b" "b\x0b" "0"));
  Handle(Message(12690, "a\x0b" "42"));
  EXPECT_EQ(std::string(log()), "number(42);number(9500);stop(0);");
  clear();
  // The logged call pairs the player's and the monster's coordinates by axis: 100 and 104 for x,
  // 100 and 92 for y. The monster stands 4 and 8 tiles off; the other one, 9 tiles off, leaves no
  // line.
  Self().SetTile(100, 100);
  SimpleCharacterRecord near = Record(501, 1);
  near.looks.body = 6;
  Handle(Message(10, Bytes(&near, sizeof near), 501, 104, 92));
  SimpleCharacterRecord far = Record(502, 1);
  Handle(Message(10, Bytes(&far, sizeof far), 502, 109, 100));
  EXPECT_EQ(std::string(log()), "at(3,42,100,104,100,92,0,0,1,0);") << "only the monster within 9 tiles";
  clear();
  Handle(Message(633));
  EXPECT_EQ(std::string(log()), "stopmusic;");
  // The library is shut down while the test's configuration directory is still in place; that
  // object goes only at the end of the scope.
  ShutdownAudio("test");
}

}  // namespace
