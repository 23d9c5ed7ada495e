/*
 * Runs the loading, resetting and freeing of the game's static data in scratch installations.
 * LoadGameStaticData creates the own-player and client blocks and fills them and several global
 * managers from files; ResetSessionData empties what belongs to a session and keeps the loaded
 * tables; FreeGameStaticData removes the blocks and nulls their pointers. A test has to write at
 * least the character information file before it loads, because start-up ends the process without
 * it. The parsing of that file and the sizes of the goods packs are also checked on their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameTables.h"
#include "HelpTexts.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/SkillServices.h"
#include "gamedata/AreaConfigMgrMgr.h"
#include "gamedata/GameData.h"
#include "gamedata/NpcListMgr.h"
#include "gamedata/StaticData.h"
#include "gamedata/TipsMgr.h"
#include "gamedata/WindowHelpMgr.h"
#include "gamedata/WishMgr.h"
#include "gamedata/XmlItemMgr.h"
#include "gamedata/XmlSimItemMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/AssTipMgr.h"
#include "quests/ImportHelpMgr.h"
#include "quests/MissionMgr.h"
#include "support/HookOverride.h"
#include "support/TempDir.h"
#include "ui/richtext/TextContext.h"
#include "world/ActionQueue.h"
#include "world/SelfHelper.h"

namespace {

// The root window's shortcut-bar refresh, the first refresh of the own skill windows.
constexpr int kShortcutBarRefresh = 1305;

// Keeps the text of the tip lines in the order they arrive and ignores the other arguments, so a
// test compares wording and order alone.
class TipLines : public ITipLines {
 public:
  void AddText(const char* text, DWORD, int, int) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

// A character information file whose every byte tells its own offset apart.
std::vector<BYTE> NumberedCharInfo(std::size_t size) {
  std::vector<BYTE> file(size);
  // Steps of 31 pass through all 256 byte values before repeating, and i / 256 shifts each
  // following block by one: offset 0 holds 0 and offset 256 holds 1. Data copied from a wrong
  // offset therefore shows up in the comparisons.
  for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<BYTE>(i * 31 + i / 256);
  return file;
}

TEST(CharInfoTest, TablesAndFrameFlagsComeFromTheirOffsets) {
  const std::vector<BYTE> file = NumberedCharInfo(kCharInfoFileSize);
  CharInfoTables tables{};
  ASSERT_TRUE(ParseCharInfo(file.data(), file.size(), tables));
  // The file holds the rows in two pieces with the frame flags between them; in memory they are
  // joined. The first 2640 bytes make 132 rows of 20 bytes, and the last 160 make 8 more.
  const auto* rows = reinterpret_cast<const BYTE*>(tables.rows);
  EXPECT_EQ(std::memcmp(rows, &file[8], 2640), 0);
  EXPECT_EQ(std::memcmp(rows + 2640, &file[4052], 160), 0);  // the last table follows the six
  EXPECT_EQ(std::memcmp(tables.frameFlags[0], &file[2652], 700), 0);
  EXPECT_EQ(std::memcmp(tables.frameFlags[1], &file[3352], 700), 0);
  DWORD first;
  std::memcpy(&first, &file[8], 4);
  EXPECT_EQ(tables.rows[0].value[0], first);
  // Row 132 is the first of the last piece, so row 133 starts 20 bytes into it.
  std::memcpy(&first, &file[4052 + 20], 4);
  EXPECT_EQ(tables.rows[133].value[0], first);
}

TEST(CharInfoTest, ShortDataIsRefusedWithoutTouchingTheTables) {
  const std::vector<BYTE> file = NumberedCharInfo(kCharInfoFileSize - 1);
  CharInfoTables tables{};
  // A marker that would be lost if a refused parse wrote to the tables, whether the data is one
  // byte short or the pointer is null.
  tables.rows[0].value[0] = 77;
  EXPECT_FALSE(ParseCharInfo(file.data(), file.size(), tables));
  EXPECT_FALSE(ParseCharInfo(nullptr, kCharInfoFileSize, tables));
  EXPECT_EQ(tables.rows[0].value[0], 77u);
}

TEST(DataBlocksTest, GoodsPacksHaveTheirSizes) {
  CSelfData self;
  for (int pack = 0; pack < CSelfData::kGoodsPackCount; ++pack)
    EXPECT_EQ(self.GetGoodsPack(pack).size(), static_cast<std::size_t>(CSelfData::kGoodsPackSizes[pack])) << pack;
  EXPECT_EQ(CSelfData::kGoodsPackCount, 21);
  EXPECT_EQ(self.GetBag().size(), 43u);
  // A pack number out of range gives an empty pack, while GetSingleGood throws for a bad index.
  EXPECT_TRUE(self.GetGoodsPack(21).empty());
  EXPECT_TRUE(self.GetGoodsPack(-1).empty());
  EXPECT_THROW(self.GetSingleGood(2), std::out_of_range);

  CClientData client;
  const std::size_t sizes[] = {19, 32, 2, 39, 5};
  for (int pack = 0; pack < 5; ++pack) EXPECT_EQ(client.GetGoodsPack(pack).size(), sizes[pack]);
  EXPECT_TRUE(client.GetGoodsPack(5).empty());
}

// Each test runs in a scratch installation and leaves no blocks behind.
class StaticDataTest : public ::testing::Test {
 protected:
  // Also runs after a test that has freed the blocks itself or never loaded them, so freeing has
  // to accept that there are none.
  void TearDown() override { FreeGameStaticData(); }
  TempInstall install_;
};

TEST_F(StaticDataTest, TheKitsSampleInstallationLoads) {
  ASSERT_TRUE(datakit::WriteGameTables(install_.Root()));
  ASSERT_TRUE(LoadGameStaticData());
  ASSERT_NE(g_pSelfData, nullptr);
  ASSERT_NE(g_pClientData, nullptr);
  // The sample file leaves no value at zero, so a zero here would be a part the loader did not
  // fill.
  for (const CharActionRow& row : g_pClientData->m_charInfo.rows)
    for (DWORD value : row.value) EXPECT_NE(value, 0u);

  // Every table of the help folder that the start-up loads.
  const auto& talks = g_pClientData->m_npcTalkMgr.GetTalks();
  ASSERT_EQ(talks.size(), 2u);
  EXPECT_EQ(talks.at("村长").size(), 2u);
  EXPECT_EQ(talks.at("铁匠").at(0).goods, (std::vector<int32_t>{1201, 1305}));
  EXPECT_EQ(g_XmlItemMgr.GetItems().count("青铜剑"), 1u);
  const CXmlSimItem* sword = g_XmlSimItemMgr.FindItem(1);
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(sword->GetGood(), nullptr);
  // The tip is made from the item table's good by the tips manager, so these lines depend on both
  // having loaded.
  TipLines tip;
  EXPECT_EQ(g_TipsMgr.DumpTips(sword->GetGood(), &tip), 1);
  EXPECT_EQ(tip.lines, (std::vector<std::string>{"近身武器", "攻击4-9", "耐久25/30", "品级0 "}));
  EXPECT_EQ(g_pSelfData->m_guildCardData.GetBuilding(1).GetLevelCount(), 3);
  EXPECT_EQ(g_pClientData->m_nonsuchBallMgr.GetItemNames(9), std::vector<std::string>{"幸运"});
  EXPECT_EQ(g_NpcListMgr.GetMapName(1), "新手村");
  EXPECT_EQ(g_WishMgr.GetWishCount(), 3);
  EXPECT_TRUE(g_WindowHelpMgr.HasHelp("CNpcListWnd"));
  // The online-award text is read on first use rather than at start-up.
  CAreaConfigMgrMgr award;
  award.LoadFile("../data/help/AreaConfigMgr.pkt");
  EXPECT_EQ(award.FormatContent("甲", 5), "甲 在线奖励剩余 5 分钟");

  FreeGameStaticData();
  EXPECT_EQ(g_pSelfData, nullptr);
  EXPECT_EQ(g_pClientData, nullptr);
}

TEST_F(StaticDataTest, ResetEmptiesTheSessionAndKeepsTheTables) {
  const std::vector<BYTE> file = NumberedCharInfo(kCharInfoFileSize);
  // Only the character file is written and the load still succeeds: the other tables may be
  // missing.
  install_.Write("data/charinfo.sbl", std::string(file.begin(), file.end()));
  ASSERT_TRUE(LoadGameStaticData());
  const CharInfoTables loaded = g_pClientData->m_charInfo;

  // Each record gets a non-zero id, so a pack that the reset passes over would show as not empty.
  for (int pack = 0; pack < CSelfData::kGoodsPackCount; ++pack)
    for (CGoodRecord& good : g_pSelfData->GetGoodsPack(pack)) good.SetId(5);
  for (int pack = 0; pack < CClientData::kGoodsPackCount; ++pack)
    for (CGoodRecord& good : g_pClientData->GetGoodsPack(pack)) good.SetId(6);
  g_pSelfData->GetSingleGood(0).SetId(7);
  g_pSelfData->GetSingleGood(1).SetId(7);
  g_pClientData->GetSingleGood().SetId(8);
  for (CharSlotRecord& slot : g_pClientData->m_charList) {
    std::strcpy(slot.name, "角色");
    slot.level = 30;
  }
  std::strcpy(g_pClientData->m_deletedChars[0].name, "旧角色");
  g_MsgBoxMgr.PopSimpleAlert("上一局", 0, 0, nullptr, false);  // no root window: it only queues

  ResetSessionData();
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 0u);
  for (int pack = 0; pack < CSelfData::kGoodsPackCount; ++pack)
    for (const CGoodRecord& good : g_pSelfData->GetGoodsPack(pack)) EXPECT_TRUE(good.IsEmpty());
  for (int pack = 0; pack < CClientData::kGoodsPackCount; ++pack)
    for (const CGoodRecord& good : g_pClientData->GetGoodsPack(pack)) EXPECT_TRUE(good.IsEmpty());
  EXPECT_TRUE(g_pSelfData->GetSingleGood(0).IsEmpty());
  EXPECT_TRUE(g_pSelfData->GetSingleGood(1).IsEmpty());
  EXPECT_TRUE(g_pClientData->GetSingleGood().IsEmpty());
  // The reset clears a character slot's name only; the level set above stays.
  for (const CharSlotRecord& slot : g_pClientData->m_charList) {
    EXPECT_STREQ(slot.name, "");
    EXPECT_EQ(slot.level, 30u);
  }
  EXPECT_EQ(std::memcmp(&g_pClientData->m_charInfo, &loaded, sizeof(loaded)), 0);

  // Emptied records are still constructed: emptying one again refreshes the counters.
  int refreshes = 0;
  // Installed after the reset so that it counts just the one SetId below. Setting id 0 on a bag
  // record that is already empty still sends the refresh, once.
  const HookOverride<void(int, WPARAM, LPARAM)> skillWindows{SkillServices().rootMsg, [&](int id, WPARAM, LPARAM) {
                                                             if (id == kShortcutBarRefresh) ++refreshes;
                                                           }};
  g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[0].SetId(0);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(StaticDataTest, TheChatLoadsItsEmotesAndEmptiesAtTheReset) {
  ASSERT_TRUE(datakit::WriteGameTables(install_.Root()));
  ASSERT_TRUE(LoadGameStaticData());
  CEmoteMgr& emotes = g_pClientData->m_emoteMgr;
  EXPECT_EQ(emotes.GetEmoteCount(), 12);
  EXPECT_NE(emotes.FindEmote("smile"), nullptr);
  // The result is an empty string and not null, which EXPECT_STREQ would tell apart.
  EXPECT_STREQ(CEmoteMgr::GetSentence(emotes.FindEmote("bye"), 2), "");
  EXPECT_EQ(g_pSelfData->m_nameHistories[0].GetCount(), 0);

  CTalkMgr& talk = g_pClientData->m_talkMgr;
  talk.InitTalkCols(60);
  tagTalkLineInfo info;
  info.type = 1;
  info.text = "guild";
  talk.PushLineMsg(info);
  const BYTE timers[6] = {1, 0, 9, 0, 0, 0};
  g_pClientData->m_blockData.SetData(timers, sizeof(timers));
  // Both stores must hold something before the reset, or the zero counts after it would prove
  // nothing.
  ASSERT_EQ(talk.GetTalk(1)->GetCount(), 1);
  ASSERT_EQ(g_pClientData->m_extraMsgMgr.GetChannel(5)->GetParagraphCount(), 1);

  ResetSessionData();
  EXPECT_EQ(talk.GetTalk(1)->GetCount(), 0);
  EXPECT_EQ(talk.GetTalk(0)->GetCount(), 0);
  EXPECT_EQ(g_pClientData->m_extraMsgMgr.GetChannel(5)->GetParagraphCount(), 0);
  EXPECT_EQ(g_pClientData->m_blockData.GetCount(), 0);
  // The emotes are a loaded table and not session data, so they survive.
  EXPECT_EQ(emotes.GetEmoteCount(), 12);
}

// What the start-up had read when it reached the tables after the NPC talk and the two help texts.
struct HelpTextsProbe {
  bool ran = false;
  bool importHelpRead = false;
  std::size_t localTips = 0;
  bool npcListRead = false;
};
// Global because the probe step's function captures nothing and needs a place to leave its
// findings.
HelpTextsProbe g_helpTextsProbe;
// A namespace-scope object, so the step takes part in the loads of the other tests too and must
// cope with help texts that are not there. Its order number, 125, places it after the two help
// texts and before the NPC list. It uses g_pClientData, which has to exist by then.
const DataStep kProbeHelpTexts{DataStage::Startup, 125, [] {
                                 g_helpTextsProbe.ran = true;
                                 g_helpTextsProbe.importHelpRead =
                                     g_pClientData->m_importHelpMgr.GetHelpScript(22, 1) != nullptr;
                                 g_helpTextsProbe.localTips = g_AssTipMgr.GetLocalTipCount();
                                 g_helpTextsProbe.npcListRead = !g_NpcListMgr.GetMapName(1).empty();
                               }};

TEST_F(StaticDataTest, TheHelpTextsLoadRightAfterTheNpcTalk) {
  ASSERT_TRUE(datakit::WriteGameTables(install_.Root()));
  ASSERT_TRUE(datakit::WriteHelpTexts(install_.Root()));
  // These managers are global objects outside the two blocks and may still hold what an earlier
  // test loaded. Both are emptied so that the probe sees only what this load has read.
  g_AssTipMgr.InitText("");
  g_NpcListMgr.Clear();
  g_helpTextsProbe = {};
  ASSERT_TRUE(LoadGameStaticData());
  ASSERT_TRUE(g_helpTextsProbe.ran);
  EXPECT_TRUE(g_helpTextsProbe.importHelpRead);
  EXPECT_GT(g_helpTextsProbe.localTips, 0u);
  // Still empty at the probe's step, although the sample installation has an NPC list: that table
  // is read later.
  EXPECT_FALSE(g_helpTextsProbe.npcListRead);
}

// A return to the character screen leaves nothing of the last session's own-player state.
TEST_F(StaticDataTest, ResetEndsTheLastSessionsPlayerState) {
  const std::vector<BYTE> file = NumberedCharInfo(kCharInfoFileSize);
  install_.Write("data/charinfo.sbl", std::string(file.begin(), file.end()));
  ASSERT_TRUE(LoadGameStaticData());
  const auto game = std::make_unique<CGameData>();
  g_pGameData = game.get();
  CConfigData& config = game->GetConfig();
  // 40 and 0 are the base values. The pushes lay 90 and 1 over them, and the reset has to bring
  // the base values back.
  config.SetScrSaver(40);
  config.SetLight(0);
  ASSERT_TRUE(config.PushScrSaver(90, true));
  ASSERT_TRUE(config.PushLight(1, true));

  CSelfHelper& helper = g_pSelfData->m_helper;
  CGoodRecord good;
  good.SetId(12);
  ASSERT_TRUE(helper.Submit(&good, 1, 0, 1, 1, false));
  helper.SetServerTime(500000);
  helper.SetAutoFightValue(600);
  ASSERT_GT(helper.GetStatusTimeLeft(CSelfHelper::kAutoFightStatus), 0u);
  helper.AddPetSaleEntry(9, 100);
  helper.SetUid("u1", 1, 2);
  // Both statuses are set against the state the reset gives them: 8 comes back on and 127 goes
  // off.
  helper.SetStatus(8, false);
  helper.SetStatus(127, true);
  g_pSelfData->m_character.m_nInputHold = 1;
  g_pSelfData->m_missionMgr.GetList(3).quests.emplace_back();
  g_pSelfData->m_missionMgr.GetList(3).page = 2;
  g_pClientData->GetWebText().PushMsg(0, "上一局的网页", 0, 0, nullptr, -1, 0);
  ASSERT_EQ(g_pClientData->GetWebText().GetParagraphCount(), 1);

  ResetSessionData();
  // The pointer must not outlast game, which is destroyed at the end of this test. Until then
  // config stays valid for the checks below.
  g_pGameData = nullptr;
  EXPECT_FALSE(helper.IsSubmitting());
  EXPECT_EQ(helper.GetServerTime(), 0u);
  // The reset put the server time to 0. Setting the earlier time again shows that the status
  // itself is gone, and that the zero does not merely come from the changed clock.
  helper.SetServerTime(500000);
  EXPECT_EQ(helper.GetStatusTimeLeft(CSelfHelper::kAutoFightStatus), 0u);
  EXPECT_EQ(helper.GetPetSaleEntry(0), nullptr);
  EXPECT_EQ(helper.GetUid(), "");
  EXPECT_TRUE(helper.IsStatusOn(8));
  EXPECT_FALSE(helper.IsStatusOn(127));
  EXPECT_FALSE(g_pSelfData->IsInputHeld());
  EXPECT_TRUE(g_pSelfData->m_missionMgr.GetList(3).quests.empty());
  EXPECT_EQ(g_pSelfData->m_missionMgr.GetList(3).page, 0u);
  EXPECT_EQ(g_pClientData->GetWebText().GetParagraphCount(), 0);
  EXPECT_EQ(config.m_nScrSaver, 40);
  EXPECT_EQ(config.m_nLight, 0);
}

TEST_F(StaticDataTest, ResetWithoutBlocksDoesNothing) {
  // Both block pointers are null here, and the reset must neither use them nor create the blocks.
  ResetSessionData();
  EXPECT_EQ(g_pSelfData, nullptr);
}

using StaticDataDeathTest = StaticDataTest;

TEST_F(StaticDataDeathTest, AMissingOrShortCharacterFileEndsTheProgram) {
  // The load calls for the end of the whole process, so each one runs in a child process. The
  // threadsafe style starts the test program afresh for it instead of continuing from a fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No character file has been written yet, so this is the missing case; the next one is a single
  // byte short.
  EXPECT_EXIT(LoadGameStaticData(), ::testing::ExitedWithCode(1), "");
  install_.Write("data/charinfo.sbl", std::string(kCharInfoFileSize - 1, '\0'));
  EXPECT_EXIT(LoadGameStaticData(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
