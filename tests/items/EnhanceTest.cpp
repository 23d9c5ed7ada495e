// The enhancement windows: the decoration kinds and slot checks, the decoration's delayed
// request and its result, the degrade ticket, the top-attribute ball's levels and list, and
// the bless oil's preview, answer and counting.
#include <algorithm>

#include "items/EnhanceWnd.h"
#include "render/FontCache.h"
#include "support/FeatureFixture.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"

namespace itemstest {
namespace {

constexpr int kDeco = CCtrlGoodIcon::kPackDecoration;
// Id of the request the windows below send. Byte 10 tells the actions apart: 7 for the gem, 8 for
// the ticket, 5 for the ball, 3 for the bless oil's preview and 4 for its use. Dword 0 holds the
// equipment's id and Dword 6 the id of the good spent on it.
constexpr int kJewel = 4113;

class Enhance : public FeatureTest {
 protected:
  static constexpr int kBag = CCtrlGoodIcon::kPackWholeBag;
  void TearDown() override {
    // The class state is static and outlives the window, so a test that opened or moved a
    // decoration window would hand its state to the next one. These values put the start state
    // back.
    CDecoWnd::s_classState = WindowClassState{10, 100, 273, true, 0, 0};
    FeatureTest::TearDown();
  }
  // Clothing has the fixed id 10, which the request test looks for. Bit 0x02 of itemFlags marks it
  // as drilled, fengShui holds its gem (0 for none), and ex[4] a code that can rule it out as
  // decoration.
  static CGoodRecord Clothing(bool drilled, WORD gem = 0, BYTE code = 0) {
    CGoodRecord good;
    Make(good, {.id = 10, .stdMode = 28});
    EditWire(good, [&](GoodWire& w) {
      w.itemFlags = drilled ? 0x02 : 0;
      w.fengShui = gem;
      w.ex[4] = static_cast<char>(code);
    });
    return good;
  }
  static CGoodRecord Good(DWORD id, WORD stdMode, WORD shape = 0) {
    CGoodRecord good;
    Make(good, {.id = id, .stdMode = stdMode, .shape = shape});
    return good;
  }
  // A good of pack 41 that came from a bag slot.
  void PutDeco(int slot, const CGoodRecord& good, int bagSlot) {
    CGoodRecord& target = At(kDeco, slot);
    target.Copy(good);
    target.SetSrcPack(kBag);
    // The source pack and slot are the good's way home: a window that gives it back has to know
    // the bag cell. Writing the record directly does not count it, hence the increment by hand
    // below.
    target.SetSrcSlot(static_cast<DWORD>(bagSlot));
    ++CCtrlGoodIcon::PackCount(kDeco);
  }
  // The top-attribute ball window over three balls (id 80) of a template in the bag.
  CNonsuchBallWnd* OpenBall(WORD templateIndex) {
    // The ball has to lie in the bag with its template index set before the window is created,
    // since the window gets just the id 80 and looks up the rest.
    Put(kBag, 0, {.id = 80, .stdMode = 283, .count = 3}).SetIndex(templateIndex);
    auto* window = new CNonsuchBallWnd;
    window->SetParam(80);
    root_->AddControl(window, -1);
    return window->Create(root_.get(), 0) ? window : nullptr;
  }
  CDecoWnd* OpenDeco(int mode) {
    auto* window = new CDecoWnd;
    // The mode goes in before Create: 1 is for drilling undrilled clothing, 2 for setting a gem
    // into drilled clothing.
    window->SetParam(mode);
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
};

TEST_F(Enhance, DecorationKindOfAGood) {
  CGoodRecord pet = Clothing(true);
  pet.SetKind(1);
  const struct {
    CGoodRecord good;
    int mode;
  } cases[] = {
      {Clothing(false), 1},         {Clothing(true), 2},       {Clothing(true, 0, 52), 0}, {Clothing(true, 0, 49), 2},
      {Clothing(true, 0, 69), 0},   {pet, 1},                  {Good(3, 202, 7), 1},       {Good(3, 202, 6), 0},
      {Good(3, 350), 2},            {Good(3, 5), 0},           {CGoodRecord{}, 0},
  };
  // The table pairs near misses: code 49 leaves drilled clothing at mode 2 while 52 and 69 give 0,
  // kind 1 turns drilled clothing back to mode 1, and stdMode 202 counts with shape 7 but not with
  // 6. The index names the failing row.
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(GetDecoMode(&cases[i].good), cases[i].mode) << i;
  EXPECT_EQ(GetDecoMode(nullptr), 0);
}

TEST_F(Enhance, SlotChecksAndTheirTexts) {
  // Slot 0 takes the clothing, slot 1 the tool or gem. A null text means no alert, which is also
  // expected for two refusals: a slot of -1 and an empty record.
  const struct {
    int mode;
    int slot;
    CGoodRecord good;
    bool usable;
    const char* text;
  } cases[] = {
      {1, 0, Clothing(false), true, nullptr},
      {1, 0, Clothing(true), false, "请放入未打孔的装饰服饰。"},
      {2, 0, Clothing(false), false, "请放入已打孔的装饰服饰。"},
      {2, 0, Clothing(true, 7), false, "请放入未镶嵌宝石的装饰服饰。"},
      {2, 0, Clothing(true), true, nullptr},
      {1, 0, Good(3, 5), false, "请将装饰服饰放入服饰栏。"},
      {1, 1, Good(3, 202, 7), true, nullptr},
      {1, 1, Good(3, 350), false, "请在道具栏中放入金刚锥。"},
      {2, 1, Good(3, 350), true, nullptr},
      {2, 1, Good(3, 202, 7), false, "请在宝石栏中放入镶嵌宝石。"},
      {2, -1, Good(3, 350), false, nullptr},
      {2, 1, CGoodRecord{}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " slot " << c.slot);
    // IsUsable gets no mode and no window, so it judges by the mode of the window opened last.
    // Each row therefore opens its own before asking.
    OpenDeco(c.mode);
    EXPECT_EQ(CDecoWnd::IsUsable(c.good, c.slot), c.usable);
    EXPECT_EQ(TakeAlerts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
  }
}

TEST_F(Enhance, EnchaseNeedsBothSlotsAndGivesBackWhatDoesNotFit) {
  auto* window = OpenDeco(2);
  PutDeco(0, Clothing(true), 2);
  Click(window, window->m_pEnchase);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请在物品栏中放入相应物品。"});
  EXPECT_FALSE(window->IsRunning());

  // Id 0 makes the record empty, which leaves the gem alone in the window for the second half.
  // That case gives no alert: the gem goes back instead.
  At(kDeco, 0).SetId(0);
  PutDeco(1, Good(30, 350), 4);
  Click(window, window->m_pEnchase);
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_TRUE(At(kDeco, 1).IsEmpty());
  EXPECT_TRUE(InBag(30));  // the gem went back to the bag
}

TEST_F(Enhance, DecorationRequestLeavesThreeSecondsAfterTheClick) {
  auto* window = OpenDeco(2);
  PutDeco(0, Clothing(true), 2);
  PutDeco(1, Good(30, 350), 4);
  Click(window, window->m_pEnchase);
  EXPECT_TRUE(window->IsRunning());
  EXPECT_FALSE(window->m_pClothes->IsEnabled());
  EXPECT_FALSE(window->m_pEnchase->IsEnabled());
  // The wait must be longer than 3000 ms, not equal to it: the frame at 3000 sends nothing and the
  // one at 3001 does. The request leaves while a frame is drawn, so moving the clock alone would
  // not send it.
  now_ += 3000;
  DrawFrame();
  EXPECT_EQ(CountRequests(kJewel), 0);
  now_ += 1;
  DrawFrame();
  const Request* sent = LastRequest(kJewel);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Dword(0), 10u);
  EXPECT_EQ(sent->Dword(6), 30u);
  EXPECT_EQ(sent->Byte(10), 7);
  EXPECT_TRUE(window->m_pEnchase->IsEnabled());

  // The server's update gives the clothing its gem: the effect plays, the window stays.
  EditWire(At(kDeco, 0), [](GoodWire& w) { w.fengShui = 5; });
  // The message carries no outcome. The window reads it from the clothing in slot 0, so the record
  // has to be changed before the message is delivered.
  window->Msg(CDecoWnd::kId, CDecoWnd::kResult, 0);
  EXPECT_TRUE(window->IsResultShown());
  EXPECT_FALSE(Queued(CDecoWnd::kId, 0));
}

TEST_F(Enhance, BoredClothingClosesTheWindowAndABadModeToo) {
  auto* window = OpenDeco(1);
  PutDeco(0, Clothing(false), 2);
  // The first result finds the clothing still undrilled and leaves the window open; the same
  // message closes it once bit 0x02 is set.
  window->Msg(CDecoWnd::kId, CDecoWnd::kResult, 0);
  EXPECT_FALSE(Queued(CDecoWnd::kId, 0));
  EditWire(At(kDeco, 0), [](GoodWire& w) { w.itemFlags = 0x02; });
  window->Msg(CDecoWnd::kId, CDecoWnd::kResult, 0);
  EXPECT_TRUE(Queued(CDecoWnd::kId, 0));

  // Without this the close queued by the first window would satisfy the last check. Now it can
  // only come from SetParam(3), which refuses the mode before the window is even created.
  frames_.clear();
  CDecoWnd other;
  other.SetParam(3);
  EXPECT_TRUE(Queued(CDecoWnd::kId, 0));
}

TEST_F(Enhance, DegradeTicket) {
  // Shapes 1 to 4 name a level six higher, so shape 1 gives 7 and shape 4 gives 10. Shapes 0 and 5
  // lie outside and get the title without a number.
  for (const auto& [shape, title] : std::initializer_list<std::pair<int, const char*>>{
           {0, "降级属性"}, {1, "降7级属性"}, {4, "降10级属性"}, {5, "降级属性"}})
    EXPECT_STREQ(CDegradeTicketWnd::TitleOf(shape), title) << shape;

  CGoodRecord ticket = Good(60, 286, 2);
  auto* window = new CDegradeTicketWnd;
  // This window takes the address of the ticket's record, where the others take an id or a mode.
  // The record is a local of the test and lives as long as the test uses the window.
  window->SetParam(reinterpret_cast<LPARAM>(&ticket));
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->Create(root_.get(), 0));
  EXPECT_EQ(window->m_strTitle, "降8级属性");
  Click(window, window->m_pOk);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请放入需要降级的装备。"});
  Put(CDegradeTicketWnd::kPack, 0, {.id = 61, .stdMode = 5});
  Click(window, window->m_pOk);
  const Request* sent = LastRequest(kJewel);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Dword(0), 61u);
  EXPECT_EQ(sent->Dword(6), 60u);
  EXPECT_EQ(sent->Byte(10), 8);
  EXPECT_TRUE(Queued(CDegradeTicketWnd::kId, 0));
}

TEST_F(Enhance, BallTemplatesAndTheirLevels) {
  // The templates are matched one by one, not by range: 6180 lies between two known ones and still
  // has level 0.
  const std::pair<int, int> cases[] = {{6106, 60}, {6107, 80}, {6108, 90}, {6179, 99}, {6183, 90},
                                       {6194, 60}, {6195, 80}, {20086, 105}, {20087, 105}, {6180, 0}};
  for (const auto& [index, level] : cases) EXPECT_EQ(CNonsuchBallWnd::MaxLevelOf(index), level) << index;

  // A ball of unknown level does not make Create fail. The window exists and asks for its own
  // closing through the queue.
  CNonsuchBallWnd* window = OpenBall(6180);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetMaxLevel(), 0);
  EXPECT_TRUE(Queued(CNonsuchBallWnd::kId, 0));
}

TEST_F(Enhance, BallTakesEquipmentIntoTheBufferAndAsksForItBeforeUpgrading) {
  CNonsuchBallWnd* window = OpenBall(6107);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetMaxLevel(), 80);
  // Creating the window has already put the ball into cell 0 of the client buffer; the equipment
  // joins it there later.
  EXPECT_EQ(g_ClientGoodBufMgr.GetBuf()[0].Wire().id, 80u);
  Click(window, window->m_pUpgrade);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请放入需要升级的装备。"});

  Put(kBag, 5, {.id = 91, .stdMode = 15});
  // The buffer announces the new good by a command addressed to this window. The test delivers
  // that message itself, and only then does the window know its equipment.
  g_ClientGoodBufMgr.PutGood(91, true);
  EXPECT_EQ(g_ClientGoodBufMgr.GetNotify().command, CNonsuchBallWnd::kId);
  window->Msg(CNonsuchBallWnd::kId, CNonsuchBallWnd::kRefresh, 0);  // the buffer's notification
  EXPECT_EQ(window->GetEquipId(), 91u);
  EXPECT_EQ(window->m_pScroll->GetRange(), 0);  // no kind of the table: nothing to scroll
  DrawFrame();
  Click(window, window->m_pUpgrade);
  const Request* sent = LastRequest(kJewel);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Dword(0), 91u);
  EXPECT_EQ(sent->Dword(6), 80u);
  EXPECT_EQ(sent->Byte(10), 5);

  // The ball used up: the upgrade button goes.
  g_ClientGoodBufMgr.GetBuf()[0].SetId(0);
  // The window looks into the buffer's cell 0 when the message comes, so the ball has to be
  // emptied first.
  window->Msg(CNonsuchBallWnd::kId, CNonsuchBallWnd::kBallLeft, 0);
  EXPECT_FALSE(window->m_pUpgrade->m_bShow);
}

// Equipment that fits no kind of the top-attribute table (here the installation has none, and
// every item fits no kind) is told that nothing of it can be upgraded, in the window's list.
TEST_F(Enhance, BallSaysWhenTheEquipmentHasNothingToUpgrade) {
  g_pClientData->m_nonsuchBallMgr.LoadFile("../data/help/nonsuchball.xml");  // as the start-up loads it
  CNonsuchBallWnd* window = OpenBall(6107);
  ASSERT_NE(window, nullptr);
  Put(kBag, 5, {.id = 91, .stdMode = 15});
  g_ClientGoodBufMgr.PutGood(91, true);
  window->Msg(CNonsuchBallWnd::kId, CNonsuchBallWnd::kRefresh, 0);  // the buffer's notification
  ASSERT_EQ(window->GetEquipId(), 91u);
  // What the frame writes, noted on its way to the program's font cache.
  class CWrittenTexts : public CFontCacheD3D {
   public:
    void DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                   BYTE outline) override {
      texts.emplace_back(text);
      CFontCacheD3D::DrawTextA(x, y, text, colour, font, underline, background, outline);
    }
    std::vector<std::string> texts;
  } written;
  CFontCacheD3D* program = g_pFontCache;
  // The global pointer is swapped for one frame and put back before the check, because the
  // recorder is a local and must not stay behind in it.
  g_pFontCache = &written;
  DrawFrame();
  g_pFontCache = program;
  EXPECT_NE(std::ranges::find(written.texts, std::string("没有可升级的选项")), written.texts.end());
}

TEST_F(Enhance, BlessCountsFromTheOldValueToTheAnswer) {
  // A gain of 50 points at 25 ms each takes 1250 ms; a gain of 0 still takes 500.
  EXPECT_EQ(CBlessOilWnd::AnimLength(50), 1250u);
  EXPECT_EQ(CBlessOilWnd::AnimLength(0), 500u);
  const struct {
    DWORD elapsed;
    // The value is level times 100 plus percent, so the remainder by 100 is the percent. From 180,
    // 250 ms add 10 points and show 90; 500 ms reach 200, the next level, and show 0. After 1250
    // ms it stays at 230.
    int percent;
  } steps[] = {{0, 80}, {250, 90}, {500, 0}, {1000, 20}, {1250, 30}, {5000, 30}};
  for (const auto& s : steps) EXPECT_EQ(CBlessOilWnd::ShownValue(180, 50, s.elapsed) % 100, s.percent) << s.elapsed;
  // Past 255 the value is still right: level 2, 80 percent stays 80.
  EXPECT_EQ(CBlessOilWnd::ShownValue(280, 0, 0) % 100, 80);
}

TEST_F(Enhance, BlessOilPreviewAnswerAndApply) {
  Put(kBag, 0, {.id = 50, .stdMode = 276, .count = 4});
  CGoodRecord& equip = Put(kBag, 1, {.id = 51, .stdMode = 5});
  EditWire(equip, [](GoodWire& w) {
    w.refineLevel = 1;
    w.blessing = 80;
  });
  auto* window = new CBlessOilWnd;
  window->SetParam(50);
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->Create(root_.get(), 0));
  EXPECT_EQ(CountRequests(kJewel), 0);  // nothing to preview yet
  g_ClientGoodBufMgr.PutGood(51, true);
  window->Msg(CBlessOilWnd::kId, CBlessOilWnd::kRefresh, 0);  // the buffer's notification
  const Request* preview = LastRequest(kJewel);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Byte(10), 3);
  // Refine level 1 and blessing 80 make 1 * 100 + 80.
  EXPECT_EQ(window->GetOldValue(), 180);

  // Any answer bytes: level 2, 30 percent, no hand-back, a fourth byte.
  window->Msg(CBlessOilWnd::kId, CBlessOilWnd::kAnswer, static_cast<LPARAM>(0xEE001E02u));
  EXPECT_EQ(window->GetNewLevel(), 2);
  EXPECT_EQ(window->GetNewPercent(), 30);
  DrawFrame();
  Click(window, window->m_pBless);
  EXPECT_EQ(LastRequest(kJewel)->Byte(10), 4);
  EXPECT_TRUE(window->IsAnimating());
  DrawFrame();
  // The count runs from 180 to 230, which takes 1250 ms, so one more millisecond is past its end.
  // The frame that notices this also queues the refresh.
  now_ += 1251;
  DrawFrame();
  EXPECT_FALSE(window->IsAnimating());
  EXPECT_TRUE(Queued(CBlessOilWnd::kId, CBlessOilWnd::kRefresh));

  // A hand-back answer returns the equipment to the bag.
  window->Msg(CBlessOilWnd::kId, CBlessOilWnd::kAnswer, static_cast<LPARAM>(0x00FF0000u));
  EXPECT_TRUE(InBag(51));
}

}  // namespace
}  // namespace itemstest
