#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "events/OVKCallBack.h"
#include "events/OVKMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "support/CompanionFixture.h"
#include "support/UiTestSupport.h"
#include "ui/TimerMsg.h"
#include "world/DrawCharacter.h"

namespace {

using LogFn = const char* (*)();
using ClearFn = void (*)();
using CallBackFn = OverlayKitCallBack* (*)();

// The root window as the visits reach it: the name is read while its message is delivered,
// as the main window does.
class VisitRoot : public uitest::TestRoot {
 public:
  bool Msg(int code, WPARAM first, LPARAM second) override {
    if (code == 3097 || code == 3098) visits.emplace_back(code, reinterpret_cast<const char*>(second));
    return TestRoot::Msg(code, first, second);
  }
  std::vector<std::pair<int, std::string>> visits;
};

// The stand-in framework lies in the suite's installation for the whole program: once
// loaded, the client keeps it.
class OverlayKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<TempInstall>();
    InstallFakeLibrary(*install_, "OverlayKit", "OverlayKit");
    // Held for the suite, so that the entries the tests read stay mapped before the client loads it.
    module_ = LoadLibraryA(kOverlayKitLibrary);
    ForgetTheLibrary();
  }
  static void TearDownTestSuite() {
    ForgetTheLibrary();
    FreeLibrary(module_);
    install_.reset();
  }
  // The manager looks for the library once per run: an earlier suite of this process may have
  // found none, and the suites after this one look again in an installation of their own.
  static void ForgetTheLibrary() { *COVKMgr::GetSingleton() = COVKMgr(); }

  void SetUp() override {
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    root_ = std::make_unique<VisitRoot>();
    Clear();
  }
  void TearDown() override {
    COVKMgr::GetSingleton()->CloseAirHaven();
    root_.reset();
    g_pSelfData = nullptr;
    self_.reset();
  }

  static std::string Log() {
    LogFn log = FakeEntry<LogFn>(kOverlayKitLibrary, "FakeOverlayKit_Log");
    return log ? log() : "(no fake library)";
  }
  static void Clear() {
    if (ClearFn clear = FakeEntry<ClearFn>(kOverlayKitLibrary, "FakeOverlayKit_Clear")) clear();
  }
  // The callback object the framework holds.
  static OverlayKitCallBack* Held() {
    CallBackFn held = FakeEntry<CallBackFn>(kOverlayKitLibrary, "FakeOverlayKit_CallBack");
    return held ? held() : nullptr;
  }
  static CGoodRecord& Put(int pack, int slot, DWORD id, WORD looks, WORD count, DWORD kind = 0) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    good.SetKind(kind);
    good.SetId(id);
    good.SetLooks(looks);
    good.SetCount(count);
    return good;
  }

  static std::unique_ptr<TempInstall> install_;
  static inline HMODULE module_ = nullptr;
  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<VisitRoot> root_;
};
std::unique_ptr<TempInstall> OverlayKit::install_;

TEST(OverlayKitAbsent, WithoutTheLibraryEverythingStaysOff) {
  // A fresh process: the library must never have been loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TempInstall install;
        COVKMgr* manager = COVKMgr::GetSingleton();
        const bool consumed = manager->WndProc(nullptr, 0x0477, 0, 0);
        manager->OpenAirHaven(COVKCallBack::Instance(), "甲");
        manager->Render();
        manager->Recv("123456789012", 12);
        manager->CloseAirHaven();
        std::exit(!consumed && !manager->IsAirHavenOpen() && !manager->IsLoaded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(OverlayKit, TheManagerSeesMessagesFirstAndItsSceneOpensAndCloses) {
  COVKMgr* manager = COVKMgr::GetSingleton();
  ASSERT_TRUE(manager->IsLoaded());
  EXPECT_TRUE(manager->WndProc(nullptr, 0x0477, 0, 0));
  EXPECT_FALSE(manager->WndProc(nullptr, WM_MOUSEMOVE, 0, 0));
  manager->CloseAirHaven();  // nothing open: nothing asked
  manager->OpenAirHaven(COVKCallBack::Instance(), "甲乙");
  EXPECT_TRUE(manager->IsAirHavenOpen());
  EXPECT_TRUE(GetRootServices().overlayOpen());
  EXPECT_EQ(Held(), COVKCallBack::Instance()->Table());
  GetRootServices().overlayRender();  // the framework draws with the game's services
  CGameControl().MSG_AirHaven("\x37\x03rest-of-it..", 14);  // the server's message 871
  GetRootServices().overlayClose();
  EXPECT_FALSE(manager->IsAirHavenOpen());
  EXPECT_EQ(Log(), "consumed;open(甲乙);render;callback;recv(14,55);close;");
}

TEST_F(OverlayKit, ArrivingOnAMapClosesTheScene) {
  using Handler = void (CGameControl::*)(const char*, int);
  const std::pair<Handler, WORD> arrivals[] = {{&CGameControl::MSG_Player_Position, 51},
                                               {&CGameControl::MSG_Magic_Quick_Move_Position, 0}};
  COVKMgr* manager = COVKMgr::GetSingleton();
  CGameControl control;
  for (const auto& [handler, id] : arrivals) {
    SCOPED_TRACE(id);
    manager->OpenAirHaven(COVKCallBack::Instance(), "甲");
    Clear();
    const MsgHeader header{1, id, 3, 4, 0};
    const std::string message = std::string(reinterpret_cast<const char*>(&header), sizeof header) + "12";
    (control.*handler)(message.data(), static_cast<int>(message.size()));
    EXPECT_FALSE(manager->IsAirHavenOpen());
    EXPECT_EQ(Log(), "close;");
  }
}

TEST_F(OverlayKit, DrawCharactersAreMadeUsedAndFreedOnlyByTheirMaker) {
  OverlayKitCallBack* callBack = COVKCallBack::Instance()->Table();
  OverlayKitDrawCharacter* figure =
      CallTableSlotResult<CbCreateDrawCharacterFn>(callBack, kCbCreateDrawCharacter, static_cast<OverlayKitDrawCharacter*>(nullptr));
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(COVKCallBack::Instance()->IsLive(figure));

  const BYTE looks[20] = {2, 0, 7, 0, 8, 0, 9, 0, 10, 11, 12, 13, 99, 99};
  struct Case {
    const BYTE* bytes;
    int length;
    int copied;
  };
  for (const Case& c : {Case{looks, 20, 12}, Case{looks, 5, 5}, Case{nullptr, 5, 0}, Case{looks, -3, 0}}) {
    EXPECT_EQ(CallTableSlotResult<DcSetLooksDataFn>(figure, kDcSetLooksData, -1, c.bytes, c.length), c.copied) << c.length;
  }
  const LooksRecord& record = COVKDrawCharacter::FromTable(figure)->Character().GetLooks();
  EXPECT_EQ(record.kind, 2);
  EXPECT_EQ(record.mount, 13) << "the twelfth byte";
  CallTableSlot<DcSetValueFn>(figure, kDcSetSex, 0);
  CallTableSlot<DcDrawFn>(figure, kDcDraw, 100, 100);  // no renderer: nothing drawn, nothing broken
  EXPECT_EQ(CallTableSlotResult<DcHasDrawStateFn>(figure, kDcHasDrawState, -1), 0);

  OverlayKitDrawCharacter stranger{nullptr, 0};
  CallTableSlot<CbDestroyDrawCharacterFn>(callBack, kCbDestroyDrawCharacter, &stranger);
  CallTableSlot<CbDestroyDrawCharacterFn>(callBack, kCbDestroyDrawCharacter, static_cast<OverlayKitDrawCharacter*>(nullptr));
  EXPECT_EQ(COVKCallBack::Instance()->GetLiveCount(), 1u);
  CallTableSlot<CbDestroyDrawCharacterFn>(callBack, kCbDestroyDrawCharacter, figure);
  CallTableSlot<CbDestroyDrawCharacterFn>(callBack, kCbDestroyDrawCharacter, figure);  // once only
  EXPECT_EQ(COVKCallBack::Instance()->GetLiveCount(), 0u);
}

TEST_F(OverlayKit, CountItemCountsEveryMatchingStackOfBothBags) {
  Put(1, 0, 1, 500, 3);
  Put(1, 35, 2, 500, 4);           // the bag's last slot
  Put(1, 7, 3, 501, 50);           // other looks
  Put(1, 8, 4, 500, 9, 1);         // a pet with the same looks
  Put(1, 9, 0, 500, 9);            // an empty slot keeps its old bytes
  Put(6, 0, 5, 500, 10);
  Put(6, 6, 6, 500, 1);            // the extra bag's last slot
  OverlayKitCallBack* callBack = COVKCallBack::Instance()->Table();
  EXPECT_EQ(CallTableSlotResult<CbCountItemFn>(callBack, kCbCountItem, WORD{0}, WORD{500}), 18);
  EXPECT_EQ(CallTableSlotResult<CbCountItemFn>(callBack, kCbCountItem, WORD{0}, WORD{777}), 0);
  Put(1, 1, 7, 500, 0xFFFF);
  EXPECT_EQ(CallTableSlotResult<CbCountItemFn>(callBack, kCbCountItem, WORD{0}, WORD{500}), 0xFFFF) << "no wrap";
}

TEST_F(OverlayKit, EachQueuedVisitCarriesItsOwnName) {
  OverlayKitCallBack* callBack = COVKCallBack::Instance()->Table();
  CallTableSlot<CbVisitFn>(callBack, kCbVisitRestaurant, "甲");
  CallTableSlot<CbVisitFn>(callBack, kCbVisitGarden, "乙乙");
  CallTableSlot<CbVisitFn>(callBack, kCbVisitGarden, static_cast<const char*>(nullptr));
  const std::string longName(40, 'n');
  CallTableSlot<CbVisitFn>(callBack, kCbVisitGarden, longName.c_str());
  for (int frame = 0; frame < 4; ++frame) g_TimerMsgMgr.Update();
  ASSERT_EQ(root_->visits.size(), 3u);
  EXPECT_EQ(root_->visits[0], std::make_pair(3097, std::string("甲")));
  EXPECT_EQ(root_->visits[1], std::make_pair(3098, std::string("乙乙")));
  EXPECT_EQ(root_->visits[2].second, std::string(COVKCallBack::kLongestName, 'n'));
}

// More visits than a frame loop delivers at once, the last with a name longer than the first:
// every message still carries the name it was queued with.
TEST_F(OverlayKit, AFloodOfVisitsKeepsEveryName) {
  OverlayKitCallBack* callBack = COVKCallBack::Instance()->Table();
  std::vector<std::string> names;
  for (int i = 0; i < 16; ++i) names.push_back("v" + std::to_string(i));
  names.push_back(std::string(COVKCallBack::kLongestName, 'z'));
  for (const std::string& name : names) CallTableSlot<CbVisitFn>(callBack, kCbVisitGarden, name.c_str());
  for (int frame = 0; frame < 4; ++frame) g_TimerMsgMgr.Update();
  ASSERT_EQ(root_->visits.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(root_->visits[i].second, names[i]) << i;
  EXPECT_EQ(g_TimerMsgMgr.GetCount(), 0u);
}

TEST_F(OverlayKit, MessagesGoOutOnlyWholeAndInGame) {
  OverlayKitCallBack* callBack = COVKCallBack::Instance()->Table();
  const std::string whole(12, '\0');
  // Not in game, a short header, no bytes, beyond the request limit: all refused.
  EXPECT_EQ(CallTableSlotResult<CbSendMsgFn>(callBack, kCbSendMsg, 0, whole.data(), 12), -1);
  EXPECT_EQ(CallTableSlotResult<CbSendMsgFn>(callBack, kCbSendMsg, 0, whole.data(), 11), -1);
  EXPECT_EQ(CallTableSlotResult<CbSendMsgFn>(callBack, kCbSendMsg, 0, static_cast<const char*>(nullptr), 12), -1);
  EXPECT_EQ(CallTableSlotResult<CbSendMsgFn>(callBack, kCbSendMsg, 0, whole.data(), 70000), -1);
}

TEST_F(OverlayKit, PlayerFactsAndMouseMoves) {
  OverlayKitCallBack* callBack = COVKCallBack::Instance()->Table();
  CharacterRecord& record = self_->m_character.m_record;
  std::memset(record.texts.name, 'x', sizeof record.texts.name);  // a full name without its terminator
  record.level = 42;
  EXPECT_EQ(std::string(CallTableSlotResult<CbGetPlayerNameFn>(callBack, kCbGetPlayerName, static_cast<const char*>(nullptr))),
            std::string(16, 'x'));
  EXPECT_EQ(CallTableSlotResult<CbGetPlayerLevelFn>(callBack, kCbGetPlayerLevel, 0), 42);

  CInput input;
  g_pMainInput = &input;
  input.m_dwLock = 1;
  CallTableSlot<CbPostMouseMoveFn>(callBack, kCbPostMouseMove, static_cast<LPARAM>(50 | 60 << 16));
  EXPECT_EQ(input.m_nMouseX, 0) << "a locked queue takes no moves";
  input.m_dwLock = 0;
  CallTableSlot<CbPostMouseMoveFn>(callBack, kCbPostMouseMove, static_cast<LPARAM>(50 | 60 << 16));
  EXPECT_EQ(input.m_nMouseX, 50);
  EXPECT_EQ(input.m_nMouseY, 60);
  g_pMainInput = nullptr;

  // Without a texture or a renderer the drawing and texture calls answer nothing.
  WORD width = 7;
  WORD height = 7;
  CallTableSlot<CbGetTexSizeFn>(callBack, kCbGetTexSize, 1, 3, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  CallTableSlot<CbGetTexSizeFn>(callBack, kCbGetTexSize, 1, 3, static_cast<WORD*>(nullptr), static_cast<WORD*>(nullptr));
  EXPECT_EQ(CallTableSlotResult<CbHitTexFn>(callBack, kCbHitTex, -1, 0, 0, 70000, 3), 0);
  const WORD templates[] = {1, 2};
  EXPECT_EQ(CallTableSlotResult<CbPackHasAnyTemplateFn>(callBack, kCbPackHasAnyTemplate, -1, 1, templates, -2), 0);
  EXPECT_EQ(CallTableSlotResult<CbPackHasAnyTemplateFn>(callBack, kCbPackHasAnyTemplate, -1, 1,
                                                        static_cast<const WORD*>(nullptr), 2),
            0);
}

// ---- The figure's animation ----

class DrawCharacterFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetFigureAnimTables().second;
    savedClient_ = g_pClientData;
    client_ = std::make_unique<CClientData>();
    g_pClientData = client_.get();
  }
  void TearDown() override {
    g_pClientData = savedClient_;
    GetFigureAnimTables().second = saved_;
  }
  // The drawn frames of `draws` draws of a figure of a kind (index 0 of its table).
  static std::vector<int> Frames(BYTE kind, int draws) {
    CDrawCharacter figure;
    const BYTE looks[12] = {kind};
    figure.SetLooksData(looks, 12);
    std::vector<int> frames;
    for (int i = 0; i < draws; ++i) {
      figure.Draw(0, 0);
      frames.push_back(figure.GetDrawnFrame());
    }
    return frames;
  }
  std::unique_ptr<CClientData> client_;
  CClientData* savedClient_ = nullptr;
  std::vector<FigureAnimRow> saved_;
};

TEST_F(DrawCharacterFrames, FramesFollowTheirTableRow) {
  struct Case {
    const char* name;
    BYTE kind;
    FigureAnimRow first;
    FigureAnimRow second;
    int draws;
    std::vector<int> frames;
  };
  // With the normal speed factor 2, a duration of 1 and a divisor of 2 advance on every draw.
  // Kind 0 reads row 0 of the character information file's action table.
  const Case cases[] = {
      {"kind 0 wraps at its count", 0, {0, 0, 3, 2, 1}, {}, 7, {1, 2, 0, 1, 2, 0, 1}},
      {"kind 1 reads the second table", 1, {}, {2, 2, 1}, 4, {1, 0, 1, 0}},
      {"kind 2 turns at 6 in a cycle of 12", 2, {}, {6, 12, 6}, 14, {1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, 0, 1, 2}},
      {"a divisor of 0 counts as 1", 0, {0, 0, 4, 0, 1}, {}, 6, {0, 1, 1, 2, 2, 3}},
      {"kind 0 advancing every third draw", 0, {0, 0, 5, 2, 3}, {}, 7, {0, 0, 1, 1, 1, 2, 2}},
      {"no row for the index: the first frame", 2, {}, {}, 3, {0, 0, 0}},
      {"another figure kind is not drawn", 3, {0, 0, 3, 2, 1}, {2, 2, 1}, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 5; ++i) client_->m_charInfo.rows[0].value[i] = static_cast<DWORD>(c.first[static_cast<std::size_t>(i)]);
    GetFigureAnimTables().second.clear();
    if (c.second != FigureAnimRow{}) GetFigureAnimTables().second.push_back(c.second);
    EXPECT_EQ(Frames(c.kind, c.draws), c.frames);
  }
}

// With the half-speed setting the client draws half as many frames a second: a figure steps in
// half the draws (duration 3, divisor 2: every third draw at full speed, every draw at half).
TEST_F(DrawCharacterFrames, WithTheHalfSpeedSettingAFigureStepsInHalfTheDraws) {
  for (int i = 0; i < 5; ++i) client_->m_charInfo.rows[0].value[i] = static_cast<DWORD>(FigureAnimRow{0, 0, 5, 2, 3}[i]);
  CGameData data;
  CGameData* const saved = g_pGameData;
  g_pGameData = &data;
  const struct {
    BYTE halfSpeed;
    std::vector<int> frames;
  } cases[] = {{0, {0, 0, 1, 1, 1, 2, 2}}, {1, {1, 2, 3, 4, 0, 1, 2}}};
  for (const auto& c : cases) {
    data.GetConfig().m_bHalfSpeed = c.halfSpeed;
    EXPECT_EQ(Frames(0, 7), c.frames) << "half speed " << int{c.halfSpeed};
  }
  g_pGameData = saved;
}

// A figure index past the action table, or a figure without client data, stands on frame 0.
TEST_F(DrawCharacterFrames, AnIndexOutsideTheTablesDrawsTheFirstFrame) {
  for (int i = 0; i < 5; ++i) client_->m_charInfo.rows[0].value[i] = 1;
  for (const int index : {-1, CharInfoTables::kRowCount, 100000}) {
    CDrawCharacter figure;
    const BYTE looks[12] = {0};
    figure.SetLooksData(looks, 12);
    figure.Params().kind = index;
    for (int i = 0; i < 3; ++i) figure.Draw(0, 0);
    EXPECT_EQ(figure.GetDrawnFrame(), 0) << index;
  }
  g_pClientData = nullptr;
  EXPECT_EQ(Frames(0, 3), (std::vector<int>{0, 0, 0}));
}

}  // namespace
