// The chat partner list (rows, blocking, restoring and deleting), the emote picker (icon codes,
// sub-pages, emotion keys), the registration notice, and the class records of the in-game
// windows.
#include "HudFixture.h"
#include "core/TagClass.h"
#include "gamedata/NameHistory.h"
#include "hud/FaceWndQ.h"
#include "hud/HudServices.h"
#include "hud/LowerRightWndQ.h"
#include "hud/MiniMapWndQ.h"
#include "hud/MiniZoomMapQ.h"
#include "hud/MonitorWndQ.h"
#include "hud/RegisterSuccess.h"
#include "hud/TalkNameWndQ.h"
#include "mainwnd/FeatureWndCommands.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"

namespace hudtest {
namespace {

// Fixture for the tests here that open windows; icon codes, time texts and class records need no
// window and use plain TEST.
class ChatPickers : public HudArtTest {
 protected:
  void TearDown() override {
    // The class state is static, so a value changed by one test would carry over into the next
    // one's windows; the whole record is put back, not single fields.
    CTalkNameWndQ::s_classState = WindowClassState{5, -25, 86, true, 0, 0};
    HudArtTest::TearDown();
  }
  // Copies the names in list order, so a comparison checks the order as well as the membership,
  // and a failure prints both lists whole.
  static std::vector<std::string> Names(const CNameHistory& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetName(i));
    return names;
  }
  // The body of the server's block list (1072) with one block and its seconds.
  static std::string BlockList(WORD block, DWORD seconds) {
    return std::string(reinterpret_cast<const char*>(&block), 2) + std::string(reinterpret_cast<const char*>(&seconds), 4);
  }
  // The block-list uploads (request 76) sent so far.
  std::vector<Request> Uploads() const { return Requests(76); }
};

// Every change of the block list uploads it (request 76); "丙" stays blocked throughout, as
// an empty list is never uploaded.
TEST_F(ChatPickers, BlockingAndRestoringMoveNamesBetweenTheLists) {
  // The first argument of kCmdBlock picks the action (0 blocks, 1 restores, 2 deletes) and the
  // second is an index. For blocking it counts in the recent list, for the other two in the block
  // list.
  CNameHistory& recent = self_->m_nameHistories[0];
  CNameHistory& blocked = self_->m_blockList;
  recent.PushName("甲", 0, 0, 0);
  recent.PushName("乙", 0, 0, 0);
  blocked.PushName("丙", 0, 0, 0);
  auto* list = Open<CTalkNameWndQ>();
  // Index 0 of the recent list is "甲", pushed first. It leaves that list and goes to the end of
  // the block list, behind "丙".
  list->Msg(CTalkNameWndQ::kCmdBlock, 0, 0);
  EXPECT_EQ(Names(recent), std::vector<std::string>{"乙"});
  EXPECT_EQ(Names(blocked), (std::vector<std::string>{"丙", "甲"}));
  ASSERT_EQ(Uploads().size(), 1u);
  EXPECT_NE(Uploads()[0].body.find("甲"), std::string::npos);
  // "甲" now has index 1 of the block list, because "丙" holds 0. Restoring appends it, so it comes
  // back behind "乙" and not in its old first place.
  list->Msg(CTalkNameWndQ::kCmdBlock, 1, 1);  // restore
  EXPECT_EQ(Names(recent), (std::vector<std::string>{"乙", "甲"}));
  EXPECT_EQ(Names(blocked), std::vector<std::string>{"丙"});
  ASSERT_EQ(Uploads().size(), 2u);
  // An upload carries the list as it stands after the change, so the restored name must be missing
  // from the second body.
  EXPECT_EQ(Uploads()[1].body.find("甲"), std::string::npos);
  // The restore left "乙" at 0 and "甲" at 1, so index 1 blocks the same name again and gives the
  // delete below something to remove.
  list->Msg(CTalkNameWndQ::kCmdBlock, 0, 1);
  list->Msg(CTalkNameWndQ::kCmdBlock, 2, 1);  // delete
  EXPECT_EQ(Names(recent), std::vector<std::string>{"乙"}) << "a deleted name does not come back";
  EXPECT_EQ(Names(blocked), std::vector<std::string>{"丙"});
  // Block, restore, block and delete made one upload each.
  EXPECT_EQ(Uploads().size(), 4u);
  list->Msg(CTalkNameWndQ::kCmdBlock, 2, 7);  // no such entry
  // An unknown action with an index that does exist: only the action number can be the cause of
  // the refusal. Neither this nor the bad index may add a fifth upload.
  list->Msg(CTalkNameWndQ::kCmdBlock, 9, 0);
  EXPECT_EQ(Uploads().size(), 4u);
}

// The names lie in two different histories: blocking index 0 takes the one in history 0, and the
// target set in history 1 is no part of it.
TEST_F(ChatPickers, ABlockedNameGoesToTheServerAsTheBlockList) {
  self_->m_nameHistories[0].PushName("甲", 0, 0, 0);
  self_->m_nameHistories[1].SetLastTarget("乙", 0, 0);
  auto* list = Open<CTalkNameWndQ>();
  list->Msg(CTalkNameWndQ::kCmdBlock, 0, 0);
  const std::vector<Request> uploads = Requests(76);
  ASSERT_EQ(uploads.size(), 1u);
  // Position 0, not merely found: the body begins with the name, with nothing in front of it.
  EXPECT_EQ(uploads[0].body.find("甲"), 0u);
  EXPECT_EQ(self_->m_nameHistories[1].FindName("乙"), 0) << "the last whisper target stays apart";
}

TEST_F(ChatPickers, TenRowsAndTheScrollBar) {
  CNameHistory& recent = self_->m_nameHistories[0];
  // Fourteen names are four more than the ten rows hold, so the list has to scroll.
  for (int i = 0; i < 14; ++i) recent.PushName(("名" + std::to_string(i)).c_str(), 0, 0, 0);
  auto* list = Open<CTalkNameWndQ>();
  // The list opens at its end: 14 names less 10 rows puts row 4 at the top, and the last name,
  // index 13, is the hovered one.
  EXPECT_EQ(list->GetFirstRow(), 4);
  EXPECT_EQ(list->GetHovered(), 13);
  // The scroll bar reports its new position as a notification that carries its own pointer;
  // position 1 becomes the first row directly.
  list->Msg(kNtScrollPos, 1, CtrlParam(list->GetScroll()));
  EXPECT_EQ(list->GetFirstRow(), 1);
}

// ---- Emote picker -----------------------------------------------------------------------

TEST(FaceWndCodes, IconCodesCoverEveryCodeOnce) {
  // One counter more than there are codes, so that a code is its own index; element 0 stays
  // unused.
  std::vector<int> seen(157, 0);
  for (int cell = 0; cell < CFaceWndQ::kIconCount; ++cell) {
    const int code = CFaceWndQ::IconCode(cell);
    // The range is asserted, not just expected, because the code indexes the vector two lines
    // down.
    ASSERT_GE(code, 1);
    ASSERT_LE(code, 156);
    ++seen[static_cast<std::size_t>(code)];
  }
  // One hit for each of the 156 codes also proves that there are exactly 156 cells, which makes
  // cell 155 below the last. The order is not the plain one: the first cell has code 37 and the
  // last 36.
  for (int code = 1; code <= 156; ++code) EXPECT_EQ(seen[static_cast<std::size_t>(code)], 1) << code;
  EXPECT_EQ(CFaceWndQ::IconCode(0), 37);
  EXPECT_EQ(CFaceWndQ::IconCode(155), 36);
}

// Two neighbouring units are shown, beginning with the largest that is not zero: 183600 seconds
// are 2 days and 3 hours, 307 seconds are 5 minutes and 7 seconds.
TEST(FaceWndCodes, TimeLeftTexts) {
  EXPECT_EQ(CFaceWndQ::TimeLeftText(2 * 86400 + 3 * 3600), "2天3时");
  EXPECT_EQ(CFaceWndQ::TimeLeftText(3 * 3600 + 5 * 60), "3时5分");
  EXPECT_EQ(CFaceWndQ::TimeLeftText(5 * 60 + 7), "5分7秒");
}

TEST_F(ChatPickers, SubPagesStopAtTheEnds) {
  auto* face = Open<CFaceWndQ>();
  EXPECT_EQ(RootCommands(CFaceWndQ::kCmdIconPage).back().first, 1);
  // The icon page holds everything on one sub-page: neither button moves it.
  root_->ClickOn(face->GetNextButton());
  root_->ClickOn(face->GetPrevButton());
  EXPECT_EQ(face->GetSubPage(), 0);
  face->SwitchToPage(CFaceWndQ::kEmotes);
  // On sub-page 0 the back button neither goes below zero nor wraps round to the last sub-page.
  root_->ClickOn(face->GetPrevButton());
  EXPECT_EQ(face->GetSubPage(), 0);
  root_->ClickOn(face->GetNextButton());
  EXPECT_EQ(face->GetSubPage(), 1);
  // A sub-page holds 20 emotes, so sub-page 1 begins at index 20.
  EXPECT_EQ(face->GetFirstIndex(), 20);
  root_->ClickOn(face->GetNextButton());
  EXPECT_EQ(face->GetSubPage(), 1) << "the last sub-page";
}

TEST_F(ChatPickers, EmotionKeyMovesBetweenEmotions) {
  COtherSimpleData& data = gameData_->m_simpleData;
  auto* face = Open<CFaceWndQ>();
  // BindKey takes the emotion first and the key slot second. The binding can be read from both
  // sides, GetFaceKey by slot and the emotion's own slot field, and the two must agree after each
  // change.
  face->BindKey(3, 4);
  EXPECT_EQ(data.GetFaceKey(4), 3);
  // Slot 4 is taken by emotion 3. A slot holds one emotion, so the newcomer replaces it and
  // emotion 3 must fall back to -1.
  face->BindKey(5, 4);
  EXPECT_EQ(data.GetFaceKey(4), 5);
  EXPECT_EQ(data.GetEmotions()[3].slot, -1) << "the old emotion lost its key";
  // The slots run from 0 to 9; 10 stands for no key and clears the binding on both sides.
  face->BindKey(5, 10);
  EXPECT_EQ(data.GetFaceKey(4), -1);
  EXPECT_EQ(data.GetEmotions()[5].slot, -1);
  // "无" on an emotion without a key changes no other binding.
  for (int slot = 0; slot < 10; ++slot)
    if (data.GetFaceKey(slot) == 6) data.SetActionKey(slot, -1);
  // Taken after emotion 6 was removed from any slot it held, so the call below has nothing to
  // clear and every slot must read the same afterwards.
  std::vector<int> keys;
  for (int slot = 0; slot < 10; ++slot) keys.push_back(data.GetFaceKey(slot));
  face->BindKey(6, 10);
  EXPECT_EQ(data.GetEmotions()[6].slot, -1);
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(data.GetFaceKey(slot), keys[static_cast<std::size_t>(slot)]) << slot;
}

// ---- Registration notice ----------------------------------------------------------------

TEST_F(ChatPickers, RegistrationNoticeShowsTheAccountAndClosesWithIts805) {
  // The creation argument is the address of this pair, with the account text in its first half, so
  // the pair has to live until CreateObject returns.
  const WndParamPair pair{reinterpret_cast<WPARAM>("player"), CRegisterSuccess::kCommand};
  std::unique_ptr<CCtrlBaseTag> made(TAGCLASS(CRegisterSuccess)->CreateObject(reinterpret_cast<std::uintptr_t>(&pair)));
  // From here until AddControl no smart pointer holds the notice. Checks in between are EXPECT,
  // since a failing ASSERT would leave the test at once and leak it.
  auto* notice = static_cast<CRegisterSuccess*>(made.release());
  EXPECT_EQ(notice->GetAccount(), "player");
  InstallHudServices();
  // The phone number arrives through the feature window calls, not through a method of the notice,
  // so this also tests what InstallHudServices put in place.
  FeatureWndCalls().registerSetContent(notice, reinterpret_cast<WPARAM>("player"),
                                       reinterpret_cast<LPARAM>("13800000000"));
  EXPECT_EQ(notice->GetPhone(), "13800000000");
  root_->AddControl(notice, -1);
  ASSERT_TRUE(notice->Create(root_.get(), 170, 208));
  EXPECT_EQ(notice->m_nX, 170);
  ASSERT_NE(notice->m_pOkButton, nullptr);
  // Sends the notification of a click on the OK button straight to the notice; the button's
  // pointer tells it which control was clicked.
  notice->Msg(kNtClicked, 0, CtrlParam(notice->m_pOkButton));
  ASSERT_EQ(RootCommands(CRegisterSuccess::kCommand).size(), 1u);
  EXPECT_EQ(RootCommands(CRegisterSuccess::kCommand)[0].first, 0);
  DrawFrame();
}

// ---- Class records ----------------------------------------------------------------------

TEST(ClassRecords, EveryInGameClassIsFoundWithItsBase) {
  // The base named in a row may be any ancestor, not only the direct one.
  struct Row {
    const char* name;
    const char* base;
  };
  const Row rows[] = {
      {"CChatMainWnd", "CCtrlMainWin"},         {"CMainWnd", "CCtrlMainWin"},
      {"CMsgBoxMgr", "CCtrlBaseTag"},           {"CTalkMgr", "CCtrlBaseTag"},
      {"CTargetMgr", "CCtrlBaseTag"},           {"CExtraMsgMgr", "CCtrlBaseTag"},
      {"CChannelViewer", "CControlContainer"},  {"CExtraMsgWnd", "CCtrlWindowS"},
      {"CAccelWndQ", "CCtrlWindowS"},           {"CAccelExtWnd", "CCtrlWindowS"},
      {"CPetMonitorWnd", "CCtrlWindowS"},       {"CPlayerMonWnd", "CCtrlWindowS"},
      {"CGamePanelWndQ", "CCtrlWindowS"},       {"CCommonDlgWnd", "CCtrlWindowS"},
      {"CCountDownReliveWnd", "CCtrlWindowSAuto"}, {"CQuestionBarWnd", "CCtrlWindowSAuto"},
      {"CNpcListWnd", "CCtrlWindowSAuto"},      {"CActivityTraceWnd", "CCtrlWindowSAuto"},
      {"CTaskTraceWnd", "CCtrlWindowSAuto"},    {"CPointingTransportWnd", "CCtrlWindowSAuto"},
      {"CPTIntroduceWnd", "CCtrlWindowSAuto"},  {"CPTLearderWnd", "CCtrlWindowSAuto"},
      {"CNewbiePromptMsgWnd", "CCtrlWindowSAuto"}, {"CCountDownWnd", "CCtrlWindowSAuto"},
      {"CWndHelpWnd", "CCtrlWindowSAuto"},      {"CHealthNoticeWnd", "CCtrlWindowS"},
      {"CSystemYesNoWndQ", "CCtrlWindowS"},     {"CMicVolWndQ", "CCtrlWindowS"},
      {"CMiniZoomMapQ", "CCtrlWindowS"},        {"CMiniMapWndQ", "CCtrlWindowS"},
      {"CMonitorWndQ", "CCtrlWindowS"},         {"CAssistant", "CCtrlBaseTag"},
      {"CLowerRightWndQ", "CCtrlWindowS"},      {"CTalkNameWndQ", "CCtrlWindowS"},
      {"CFaceWndQ", "CCtrlWindowS"},
  };
  for (const Row& row : rows) {
    const CTagClass* record = CTagClass::FindType(row.name);
    ASSERT_NE(record, nullptr) << row.name;
    EXPECT_STREQ(record->m_lpszTagName, row.name);
    // The base is looked up by name too, so the walk below can compare record addresses: it relies
    // on one record for each class.
    const CTagClass* base = CTagClass::FindType(row.base);
    ASSERT_NE(base, nullptr) << row.base;
    bool derives = false;
    // Starts at the parent, so a class does not count as its own base, and ends at the root's null
    // pointer.
    for (const CTagClass* up = record->m_pBaseClass; up != nullptr; up = up->m_pBaseClass) derives |= up == base;
    EXPECT_TRUE(derives) << row.name << " from " << row.base;
  }
}

}  // namespace
}  // namespace hudtest
