// The safe box, the pig and the decoration window against the scripted game server: the box
// opened by a package list of kind 2 and its layout on closing, the binding form's request,
// the pig window opened through the monitor, a coin, a number game played to its stop, and
// the decoration request three seconds after the click.
#include <cstring>
#include <optional>

#include "events/TreasureBoxMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/EnhanceWnd.h"
#include "items/PigPlayWnd.h"
#include "items/PigWnd.h"
#include "items/SafePackWnd.h"
#include "platform/Time.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "world/PigState.h"

using namespace testserver;

namespace {

using wirebytes::U16;
using wirebytes::U32;

// A good's 156-byte wire record.
std::string FlaggedGood(DWORD id, WORD stdMode, BYTE flags = 0) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = stdMode;
  wire.itemFlags = flags;
  wire.count = 1;
  return std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
}

Step ExpectGivenFields(WORD id, std::optional<std::string> body, std::optional<WORD> p1 = {},
                       std::optional<WORD> p2 = {}, std::optional<WORD> p3 = {},
                       std::optional<std::int32_t> value = {}) {
  Step step = Expect(id, std::move(body));
  step.check.at6 = p1;
  step.check.at8 = p2;
  step.check.at10 = p3;
  step.check.value = value;
  return step;
}

Step SendHeader(WORD id, std::string body, WORD p1 = 0, WORD p2 = 0) {
  Step step = Send(id, std::move(body));
  step.header.at6 = p1;
  step.header.at8 = p2;
  return step;
}

std::string PigRecordBody() {
  std::string body(75, '\0');
  body[0] = 0x01;  // level 1, status normal
  const WORD satiety = 800;
  std::memcpy(body.data() + 16, &satiety, 2);
  body[14] = 100;  // the experience coin can be taken
  return body;
}

class SafeBoxPigEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  static constexpr DWORD kOwnId = 4242;
  void TearDown() override {
    g_TreasureBoxMgr = CTreasureBoxMgr();
    GetPigState() = CPigState();
    KitScreenFixture::TearDown();
  }
  template <typename Window>
  Window* Auto(int id) const {
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(id);
    return slot != nullptr ? dynamic_cast<Window*>(*slot) : nullptr;
  }
  std::string Ids() const {
    std::string ids;
    for (const ReceivedMessage& m : server_->Received()) ids += std::to_string(m.header.id) + " ";
    return ids;
  }
  bool Received(std::size_t n) {
    return Pump([&] { return server_->Received().size() >= n; });
  }
  void Click(CControl* control) { screen_->ClickOn(control); }
  // A click inside a window at a window point.
  void PressAt(CControl* window, int x, int y) { screen_->ClickIn(window, x, y); }
};

TEST_F(SafeBoxPigEndToEnd, BoxPigAndDecorationTalkToTheServerByteForByte) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  g_pSelfData->m_character.m_record.id = kOwnId;

  const std::string box = std::string{30, 2} + '\0' + FlaggedGood(70, 5) + '\3' + FlaggedGood(73, 5);
  const std::string layout = U32(70) + U16(0) + U32(73) + U16(3);
  const std::string binding = std::string("张三\0" "13912345678\0" "li@mail.cn", 27);
  Script script = {
      Accept(),
      ExpectConnect("**acc/Hero/12/20031111/0"),
      SendHeader(201, box, 2, 5),
      ExpectGivenFields(290, layout, {}, {}, 1),
      ExpectGivenFields(290, binding, {}, {}, 2),
      Send(1714, PigRecordBody()),
      ExpectGivenFields(1713, std::string{}, 0, 0),
      Send(1714, PigRecordBody()),
      ExpectGivenFields(1715, std::string{}, 0),
      ExpectGivenFields(836, std::string(8, '\0'), 6, {}, {}, kOwnId),
      SendHeader(837, {}, 7),
      ExpectGivenFields(836, std::string{}, 4, 3),
      SendHeader(837, {}, 3),
      ExpectGivenFields(836, std::string(8, '\0'), 5, {}, {}, kOwnId),
      ExpectGivenFields(4113, std::string{}, 31, 0, 7, 10),
      WaitClose(),
  };
  StartServer(script);
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  // The box opens with five slots and reports its layout when it closes.
  ASSERT_TRUE(Pump([&] { return Find<CSafePackWnd>() != nullptr; })) << ServerErrors();
  EXPECT_EQ(g_pSelfData->m_bySafeBoxSize, 5);
  root_->Msg(CSafePackWnd::kCommand, 0, 0);
  ASSERT_TRUE(Received(2)) << ServerErrors();
  EXPECT_EQ(Find<CSafePackWnd>(), nullptr);

  // The binding form, confirmed through the root's answer routing.
  root_->Msg(CSafePackInfoWnd::kCommand, 1, 0);
  auto* form = Find<CSafePackInfoWnd>();
  ASSERT_NE(form, nullptr);
  form->GetEdit(0)->SetText("张三");
  form->GetEdit(1)->SetText("13912345678");
  form->GetEdit(2)->SetText("li@mail.cn");
  Click(form->m_pOk);
  root_->Msg(CSafePackSubmitWnd::kAnswerCommand, 0, CtrlParam(form));
  ASSERT_TRUE(Received(3)) << ServerErrors();

  // The monitor's click asks for the record; the record opens the pig window.
  CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip)[CPigState::kPigSlot].SetId(9);
  ASSERT_TRUE(Pump([&] { return GetPigState().HasRecord(); }, 5000)) << ServerErrors() << Ids();
  root_->Msg(CPigMonitorWnd::kId, 1, 0);
  auto* monitor = Auto<CPigMonitorWnd>(CPigMonitorWnd::kId);
  ASSERT_NE(monitor, nullptr);
  PressAt(monitor, 12, 12);  // on the round face, whose pixels take the click
  ASSERT_TRUE(Pump([&] { return Auto<CPigWnd>(CPigWnd::kId) != nullptr; })) << ServerErrors();
  auto* pig = Auto<CPigWnd>(CPigWnd::kId);
  PressAt(pig, 40, 368);  // the experience coin
  ASSERT_TRUE(Received(5)) << ServerErrors();
  Click(pig->m_pPlay);

  // Sub-type 7 opens the number game; a bet on 3, the winning answer, the run and its stop.
  ASSERT_TRUE(Pump([&] { return Auto<CPigPlayWnd>(CPigPlayWnd::kId) != nullptr; })) << ServerErrors();
  auto* game = Auto<CPigPlayWnd>(CPigPlayWnd::kId);
  PressAt(game, 70, 380);
  root_->Msg(CPigPlayWnd::kId, CPigPlayWnd::kBetConfirmed, 0);
  ASSERT_TRUE(Pump([&] { return g_TreasureBoxMgr.NumberResult() != 0; })) << ServerErrors();
  Click(game->m_pStart);
  EXPECT_EQ(game->GetTarget(), 2);
  ASSERT_TRUE(Pump([&] {
    game->Draw();
    return game->GetState() == CPigPlayWnd::kStopped;
  }, 10000));
  ASSERT_TRUE(Received(8)) << ServerErrors();

  // The decoration request leaves three seconds after the click.
  root_->Msg(CDecoWnd::kId, 1, 2);
  auto* deco = Auto<CDecoWnd>(CDecoWnd::kId);
  ASSERT_NE(deco, nullptr);
  CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackDecoration);
  slots[0].SetWire(reinterpret_cast<const BYTE*>(FlaggedGood(10, 28, 0x02).data()), true);
  slots[1].SetWire(reinterpret_cast<const BYTE*>(FlaggedGood(31, 350).data()), true);
  const DWORD clicked = GetTickCount();
  Click(deco->m_pEnchase);
  ASSERT_TRUE(Pump([&] {
    deco->Draw();
    return server_->Received().size() >= 9;
  }, 10000)) << ServerErrors();
  EXPECT_GE(GetTickCount() - clicked, CDecoWnd::kWaitTime);

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
