// The arena master's list windows and the competition ranking on the game stage, opened by the
// root's commands as the server's replies open them and pressed by the pointer.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "ArenaStream.h"
#include "events/ArenaWnds.h"
#include "events/VorelSortWndQ.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "world/Character.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"

namespace {

using testserver::SquadEntry;

class ArenaListsOnStage : public stagetest::GameStageRig {
 protected:
  static const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
  CPKMgr& Pk() { return g_pSelfData->m_pkMgr; }
  // The squad window opened in a mode by the root's command, its pictures loaded; null when it
  // did not open in that mode.
  CGroupArenaWndS* OpenSquadWindow(int mode) {
    root_->Msg(870, static_cast<WPARAM>(mode), 0);
    auto* window = Find<CGroupArenaWndS>();
    if (window == nullptr || window->GetMode() != mode) return nullptr;
    FrameWithPicturesLoaded();
    return window;
  }
  std::string SquadNames() {
    std::string names;
    for (int i = 0; i < Pk().m_group.GetGroupCount(); ++i) names += std::string(Pk().m_group.GetGroup(i)->m_szName) + " ";
    return names;
  }
};

// The match list shows its headers over the rows as the squad list does, and a press on one
// orders the squad list, which the squad window then shows in that order.
TEST_F(ArenaListsOnStage, TheMatchListsHeadersOrderTheSquadList) {
  const std::string squads = SquadEntry("S40", 3, 40, 1) + SquadEntry("S30", 2, 30, 2) + SquadEntry("S50", 2, 50, 1);
  Pk().ReadGroupList(Bytes(squads), squads.size(), 0, {21, 0, 0});
  const std::string matches = SquadEntry("M1", 2, 35, 1);
  Pk().ReadMatchList(Bytes(matches), matches.size(), 2, {22, 0, 0});
  CGroupArenaWndS* window = OpenSquadWindow(2);
  ASSERT_NE(window, nullptr);
  const std::string before = SquadNames();
  // The level header at (164, 73), pressed once: levels one way; again: the other way.
  ClickIn(*window, 164 + 8, 73 + 6);
  Frame();
  const std::string once = SquadNames();
  EXPECT_NE(once, before) << "the level header orders the squad list";
  ClickIn(*window, 164 + 8, 73 + 6);
  Frame();
  EXPECT_NE(SquadNames(), once);
  EXPECT_TRUE(SquadNames() == "S30 S40 S50 " || once == "S30 S40 S50 ") << once << "/" << SquadNames();
  EXPECT_EQ(Find<CGroupArenaWndS>(), window) << "a header keeps the window open";
}

// The squad window's buttons by pointer: a header orders the squads and 默认 puts them in the
// default order, by difficulty; a row clicked and 挑战 challenge that squad (279, sub-code 2, its name) and close
// the window; the close button closes it. The single arena window in its waiting mode closes by
// its own close button.
TEST_F(ArenaListsOnStage, TheSquadWindowsButtonsAndTheWaitingWindowsCloseTakeThePointer) {
  const std::string squads = SquadEntry("S40", 3, 40, 2) + SquadEntry("S30", 2, 30, 1) + SquadEntry("S50", 2, 50, 1);
  Pk().ReadGroupList(Bytes(squads), squads.size(), 0, {21, 0, 0});
  CGroupArenaWndS* window = OpenSquadWindow(1);
  ASSERT_NE(window, nullptr);
  ClickIn(*window, 164 + 8, 73 + 6);  // the level header
  Frame();
  ASSERT_TRUE(SquadNames() == "S30 S40 S50 " || SquadNames() == "S50 S40 S30 ") << SquadNames();
  ASSERT_GT(Pk().m_group.GetGroup(0)->DifficultyRank(), Pk().m_group.GetGroup(1)->DifficultyRank())
      << "the level order is not the difficulty order";
  ClickIn(*window, 34 + 8, 364 + 6);  // 默认
  Frame();
  for (int i = 1; i < Pk().m_group.GetGroupCount(); ++i)
    EXPECT_LE(Pk().m_group.GetGroup(i - 1)->DifficultyRank(), Pk().m_group.GetGroup(i)->DifficultyRank())
        << "the default order goes by difficulty: " << SquadNames();

  const POINT origin = window->GetListOrigin();
  ClickIn(*window, origin.x + 40, origin.y + window->GetRowHeight() + window->GetRowHeight() / 2);
  Frame();
  ASSERT_EQ(window->GetSelected(), 1);
  const std::string chosen = Pk().m_group.GetGroup(1)->m_szName;
  sent_.clear();
  ClickIn(*window, 197 + 8, 364 + 6);  // 挑战
  Frame();
  const std::vector<Sent> challenge = SentOf(279);
  ASSERT_EQ(challenge.size(), 1u);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&challenge[0].header)[6], 2) << "a squad challenge";
  EXPECT_EQ(challenge[0].body, chosen);
  EXPECT_EQ(Find<CGroupArenaWndS>(), nullptr) << "the challenge closes the window";

  window = OpenSquadWindow(1);
  ASSERT_NE(window, nullptr);
  ClickIn(*window, 278 + 8, 364 + 6);
  Frame();
  EXPECT_EQ(Find<CGroupArenaWndS>(), nullptr) << "the close button";

  root_->Msg(869, 2, 0);
  auto* waiting = Find<CSingleArenaWndS>();
  ASSERT_NE(waiting, nullptr);
  ASSERT_EQ(waiting->GetMode(), 2);
  FrameWithPicturesLoaded();
  ClickIn(*waiting, 278 + 8, 392 + 6);
  Frame();
  EXPECT_EQ(Find<CSingleArenaWndS>(), nullptr) << "the waiting window's close button";
}

// The watch list's tabs and its close button by pointer: each tab shows its own list, the close
// button closes the window.
TEST_F(ArenaListsOnStage, TheWatchListsTabsAndCloseTakeThePointer) {
  std::string singles;
  for (const char* name : {"a", "b", "c", "d"}) singles += testserver::ArenaEntry(name, 10, 1, 1);
  Pk().m_observe.m_nSection = 1;
  Pk().m_observe.ReadData(Bytes(singles), static_cast<int>(singles.size()));
  root_->Msg(872, 1, 0);
  auto* window = Find<CArenaOberveListWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  struct Tab {
    int x;
    int mode;
    int rows;  // two entries a row
  };
  for (const Tab& tab : {Tab{158, 2, 0}, Tab{208, 5, 0}, Tab{108, 1, 2}}) {
    ClickIn(*window, tab.x + 8, 72 + 6);
    Frame();
    EXPECT_EQ(window->GetTab(), tab.mode) << "the tab at " << tab.x;
    EXPECT_EQ(window->GetRowCount(), tab.rows) << "the tab at " << tab.x;
  }
  ClickIn(*window, 210 + 8, 365 + 6);  // 关闭
  Frame();
  EXPECT_EQ(Find<CArenaOberveListWnd>(), nullptr);
}

// The contest rooms' headers by pointer: the player-count header orders the rooms by their
// players, the state header by their state.
TEST_F(ArenaListsOnStage, TheContestRoomsHeadersOrderTheRooms) {
  const auto room = [](const char* name, std::uint32_t players, std::uint32_t state) {
    return testserver::Field(12, name) + testserver::Field(11, std::string("key-") + name) +
           testserver::NumberField(13, players, 2) + testserver::NumberField(14, state, 1);
  };
  const std::string rooms = room("R1", 4, 0) + room("R2", 9, 1) + room("R3", 2, 2);
  Pk().ReadMeleeMap(Bytes(rooms), rooms.size(), {30, 0, 0});
  ASSERT_EQ(Pk().m_room.GetCount(), 3);
  root_->Msg(873, 1, 0);
  auto* window = Find<CMeleeArenaWndS>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const auto ordered = [this](auto value) {
    std::vector<unsigned> values;
    for (int i = 0; i < Pk().m_room.GetCount(); ++i) values.push_back(value(*Pk().m_room.GetRoom(i)));
    return std::is_sorted(values.begin(), values.end()) || std::is_sorted(values.rbegin(), values.rend());
  };
  const auto players = [](const CMapBlock::CMapData& r) { return static_cast<unsigned>(r.m_wPlayerCount); };
  const auto state = [](const CMapBlock::CMapData& r) { return static_cast<unsigned>(r.m_byState); };
  ASSERT_FALSE(ordered(players));
  ClickIn(*window, 164 + 8, 73 + 6);
  Frame();
  EXPECT_TRUE(ordered(players)) << "the player-count header";
  ClickIn(*window, 218 + 8, 73 + 6);
  Frame();
  EXPECT_TRUE(ordered(state)) << "the state header";
  EXPECT_FALSE(ordered(players));
}

// The competition ranking by pointer: 下页 fetches ten rows at a time until the server's total is
// held, then sends nothing more; 上页 turns back; 我的信息 tells the player his standing from the
// rows held; the close box closes it.
class RankingOnStage : public ArenaListsOnStage {
 protected:
  RankingOnStage() { openBoxes_ = true; }  // the standing opens as the player sees it
};

TEST_F(RankingOnStage, ThePagesMyInfoAndCloseTakeThePointer) {
  root_->Msg(850, 1, 0);
  auto* window = Find<CVorelSortWndQ>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  auto& name = g_pSelfData->m_character.m_record.texts.name;
  std::snprintf(name, sizeof name, "Hero");
  const std::string own = SelfTextName();
  constexpr WORD kTotal = 25;
  const auto reply = [](int first, int count) {
    std::string rows;
    for (int i = first; i < first + count; ++i)
      rows += "p" + std::to_string(i) + "\x0c" "20\x0c" + std::to_string(1000 - i) + "\x0c" + std::to_string(i + 1) + "\x0d";
    return rows;
  };
  const auto pressNext = [&] {
    sent_.clear();
    ClickIn(*window, 291 + 8, 309 + 6);
    Frame();
    return SentOf(1304);
  };
  struct Ask {
    int first, end, rows;  // the rows asked and the rows the server then has for them
  };
  for (const Ask& ask : {Ask{0, 10, 10}, Ask{10, 20, 10}, Ask{20, 30, 5}}) {
    SCOPED_TRACE(ask.first);
    const auto asks = pressNext();
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].header.value, 1 << 1) << "the levelling competition";
    EXPECT_EQ(asks[0].header.at6, ask.first);
    EXPECT_EQ(asks[0].header.at8, ask.end);
    std::string rows = reply(ask.first, ask.rows);
    if (ask.first == 10) rows.replace(0, rows.find('\x0c'), own);  // the player stands 11th
    Handle(1303, rows, 1 << 1, 0, 0, kTotal);
  }
  const CRecvDataList& list = window->GetList(1);
  ASSERT_TRUE(list.IsComplete());
  EXPECT_TRUE(pressNext().empty()) << "nothing beyond the server's total";
  EXPECT_EQ(list.GetPage(), 2);
  ClickIn(*window, 118 + 8, 309 + 6);  // 上页
  Frame();
  EXPECT_EQ(list.GetPage(), 1);

  ClickIn(*window, 199 + 8, 309 + 6);  // 我的信息
  Frame();
  ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 1u);
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox()->GetRequest().strText, "您在疯狂练级榜的竞赛中\n得分990\n排名11");
  ClickOn(g_MsgBoxMgr.GetTopMsgBox()->m_pOkButton);
  Frame();
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());

  ASSERT_NE(window->m_pCloseBtn, nullptr);
  ClickOn(window->m_pCloseBtn);
  Frame();
  Frame();
  EXPECT_EQ(Find<CVorelSortWndQ>(), nullptr);
}

}  // namespace
