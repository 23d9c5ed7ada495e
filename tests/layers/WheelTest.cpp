// The wheel on the game stage, turned as a player turns it with the pointer resting on a list:
// through the main window, the main input queue and the root to the list that the window under
// the pointer shows, which moves by a notch (or stays, where the window keeps its list still).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "hud/ChannelViewer.h"
#include "hud/ExtraMsgWnd.h"
#include "hud/MessageWndS.h"
#include "mainwnd/MainWnd.h"
#include "social/GuildFunWnds.h"
#include "social/GuildListWnds.h"
#include "social/GuildMgr.h"
#include "support/GameStageRig.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/richtext/RichTextViewer.h"

namespace {

constexpr int kCmdMessageWnd = 822;
constexpr int kCmdGuildMain = 4447;
constexpr int kCmdCoreRank = 4450;
constexpr int kCmdGuildRank = 4451;
constexpr int kAutoOpen = 1;

class StageWheel : public stagetest::GameStageRig {
 protected:
  struct Case {
    const char* what;
    std::function<CControl*()> open;  // opens and fills the window; the window the pointer rests on
    std::function<POINT()> at;        // where the pointer rests, in that window
    int notches;                      // away from the player when positive
    std::function<int()> view;        // the list's position
    bool scrolls;
  };

  void TearDown() override {
    CExtraMsgWnd::s_dwLayout = 0;
    CExtraMsgWnd::s_nDockedHeight = 0;
    GameStageRig::TearDown();
  }

  void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    CControl* window = c.open();
    ASSERT_NE(window, nullptr);
    FrameWithPicturesLoaded();
    const int before = c.view();
    const POINT at = c.at();
    WheelAt(window->m_nScreenX + at.x, window->m_nScreenY + at.y, c.notches);
    Frame();
    if (c.scrolls)
      EXPECT_NE(c.view(), before);
    else
      EXPECT_EQ(c.view(), before);
  }

  static CGuildMgr& Guild() { return g_pSelfData->m_guildMgr; }
  template <typename Window>
  Window* Auto(int id) {
    root_->Msg(id, kAutoOpen, 0);
    return stage_->AutoWnd<Window>(id);
  }
};

TEST_F(StageWheel, TheWheelScrollsTheListThePointerRestsOn) {
  CMessageWndS* pane = nullptr;
  CExtraMsgWnd* docked = nullptr;
  CGuildFunWnd* guild = nullptr;
  CRankTableWnd* ranks = nullptr;
  CRankTableWnd* cores = nullptr;
  const auto dockedView = [&] { return docked->GetViewer(0)->GetView(); };
  const Case cases[] = {
      {"the docked chat's channel view",
       [&] {
         for (int i = 0; i < 30; ++i) g_pClientData->m_extraMsgMgr.PushMsg(0, ("Ann: line " + std::to_string(i)).c_str(), 0, 0, nullptr, 0);
         // Docked again as the player left it, drawn up to a height that shows several lines.
         root_->Msg(kCmdExtraMsg, 0, 0);
         CExtraMsgWnd::s_nDockedHeight = 150;
         root_->Msg(kCmdExtraMsg, 1, 0);
         docked = dynamic_cast<CExtraMsgWnd*>(root_->m_pExtraMsgWnd);
         return docked;
       },
       [] { return POINT{60, 40}; },
       1,
       [&] { return dockedView()->GetScroll()->GetPos(); },
       true},
      {"the chat pane's lines",
       [&] {
         for (int i = 0; i < 12; ++i) g_pClientData->m_talkMgr.GetTalk(0)->PushLineMsg(0, "Ann:hello", 0xFFFFFFFF, 0, 0, 0, nullptr);
         root_->Msg(kCmdMessageWnd, 0, 0);
         pane = dynamic_cast<CMessageWndS*>(root_->m_pMessageWnd);
         return pane;
       },
       [&] { return POINT{60, pane->SlotTop(1) + 9}; },
       -1,
       [&] { return pane->GetFirstLine(); },
       true},
      {"the guild's events",
       [&] {
         for (int i = 0; i < 10; ++i) Guild().events.push_back("旅团事件：第" + std::to_string(i) + "条，成员加入了旅团并且参加了旅团战");
         guild = Auto<CGuildFunWnd>(kCmdGuildMain);
         return guild;
       },
       [] { return POINT{520, 200}; },
       1,
       [&] { return guild->GetEventView()->GetTopLine(); },
       true},
      {"the guild ranking's rows",
       [&] {
         for (int i = 0; i < 12; ++i) g_pGameData->m_guildRanks.push_back(GuildRankEntry{});
         ranks = Auto<CRankTableWnd>(kCmdGuildRank);
         return ranks;
       },
       [] { return POINT{60, 70}; },
       -1,
       [&] { return ranks->GetTable().m_nFirstRow; },
       true},
      {"the contribution ranking off its rows",
       [&] {
         for (int i = 0; i < 15; ++i) Guild().coreList.push_back(GuildCoreEntry{"员" + std::to_string(i), 0, 0});
         cores = Auto<CRankTableWnd>(kCmdCoreRank);
         return cores;
       },
       [] { return POINT{20, 20}; },
       -1,
       [&] { return cores->GetTable().m_nFirstRow; },
       false},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
