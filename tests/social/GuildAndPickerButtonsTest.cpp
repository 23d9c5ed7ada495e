// Buttons that share their place with others, pressed where their windows open on the whole
// installation: the guild naming dialog's three choices stand beside its detect button, and the
// trade picker's lock toggle is a lock of its own.
#include <gtest/gtest.h>

#include "social/GuildCards.h"
#include "social/GuildCreateWndQ.h"
#include "social/GuildFunWnds.h"
#include "social/NameLists.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/LockButtonS.h"
#include "ui/RadioGroup.h"

namespace {

constexpr WORD kDetectRequest = 2320;
constexpr WORD kLockRequest = 1019;
constexpr int kTradePickerCommand = 828;

class SharedPlaces : public stagetest::GameStageRig {
 protected:
  template <typename Control>
  static Control* Child(const CControlContainer& window) {
    for (CControl* child = window.m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* found = dynamic_cast<Control*>(child)) return found;
    return nullptr;
  }
  int SentCount(WORD id) const {
    int count = 0;
    for (const Sent& sent : sent_) count += sent.header.id == id ? 1 : 0;
    return count;
  }
};

TEST_F(SharedPlaces, TheGuildNameChoicesLeaveTheDetectButtonFree) {
  root_->Msg(CGuildCreateWndQ::kCommand, 1, 0);
  FrameWithPicturesLoaded();
  auto* dialog = Find<CGuildCreateWndQ>();
  ASSERT_NE(dialog, nullptr);
  auto* choices = Child<CCtrlRadioGroup>(*dialog);
  ASSERT_NE(choices, nullptr);
  sent_.clear();
  for (int i = 0; i < 3; ++i) {
    ClickOn(choices->GetRadio(i));
    EXPECT_EQ(choices->m_nSelected, i) << "choice " << i;
  }
  EXPECT_EQ(SentCount(kDetectRequest), 0) << "a click on a choice reached the detect button";
  dialog->GetEdit()->SetText("Rosen");
  ClickOn(dialog->GetDetectButton());
  EXPECT_EQ(SentCount(kDetectRequest), 1) << "a click on the detect button's middle checks the name";
}

// Each mode's buttons pressed by the pointer where the dialog opens: OK, cancel and the close
// button close it, sending only what the mode sends; the participation box sends its new state.
TEST_F(SharedPlaces, TheGuildDialogsButtonsCloseItAndSendByMode) {
  enum Press { kOk, kCancel, kClose, kCheck };
  struct Case {
    int mode;
    Press press;
    WORD request;  // 0: none
    bool closes;
  };
  for (const Case& c : {Case{2, kOk, 0, true}, Case{9, kCancel, 0, true}, Case{3, kOk, 2064, true},
                        Case{4, kClose, 0, true}, Case{5, kOk, 26769, true}, Case{8, kCheck, kLockRequest, false},
                        Case{8, kClose, 0, true}}) {
    root_->Msg(CGuildCreateWndQ::kCommand, static_cast<WPARAM>(c.mode), 0);
    FrameWithPicturesLoaded();
    auto* dialog = Find<CGuildCreateWndQ>();
    ASSERT_NE(dialog, nullptr) << c.mode;
    if (dialog->GetEdit() != nullptr) dialog->GetEdit()->SetText("Rosen");
    sent_.clear();
    CCtrlButtonS* button = c.press == kOk       ? dialog->GetOkButton()
                           : c.press == kCancel ? dialog->GetCancelButton()
                           : c.press == kCheck  ? dialog->GetCheckBox()
                                                : dialog->m_pCloseBtn;
    ASSERT_NE(button, nullptr) << "mode " << c.mode << " press " << c.press;
    ClickOn(button);
    Frame();
    if (c.request != 0) {
      EXPECT_EQ(SentCount(c.request), 1) << "mode " << c.mode << " press " << c.press;
    }
    EXPECT_EQ(sent_.size(), c.request != 0 ? 1u : 0u) << "mode " << c.mode << " press " << c.press;
    EXPECT_EQ(Find<CGuildCreateWndQ>() == nullptr, c.closes) << "mode " << c.mode << " press " << c.press;
    if (!c.closes) root_->Msg(CGuildCreateWndQ::kCommand, 0, CtrlParam(dialog));
    Frame();
  }
}

TEST_F(SharedPlaces, TheTradePickersLockIsPressedWhereItStands) {
  root_->Msg(kTradePickerCommand, 1, 0);
  FrameWithPicturesLoaded();
  auto* picker = Find<CNameListWndS>();
  ASSERT_NE(picker, nullptr);
  auto* lock = Child<CCtrlLockButtonS>(*picker);
  ASSERT_NE(lock, nullptr);
  EXPECT_LE(lock->m_nX + lock->m_nWidth, picker->m_nWidth);
  EXPECT_LE(lock->m_nY + lock->m_nHeight, picker->m_nHeight);
  sent_.clear();
  ClickOn(lock);
  EXPECT_EQ(SentCount(kLockRequest), 1);
}

// The guild window's tip tells how to read older events while the pointer rests on the event
// list, and goes once the pointer moves on to the magic cores' button beside it; over a skill
// card's picture the card tells what the next level gives.
TEST_F(SharedPlaces, TheGuildWindowsTipsShowWhereThePointerRests) {
  g_pSelfData->m_guildCardData.AutoLoadFile("../data/help/guildcard");  // as the start-up loads it
  root_->Msg(CGuildFunWnd::kId, 1, 0);
  FrameWithPicturesLoaded();
  auto* guild = Find<CGuildFunWnd>();
  ASSERT_NE(guild, nullptr);
  // Every construction the cards page through has its name in the installation's table.
  const auto& buildings = g_pSelfData->m_guildCardData.GetBuildings();
  for (int index = 1; index <= CGuildFunWnd::kLastConstruction; ++index) {
    const auto found = buildings.find(index);
    EXPECT_TRUE(found != buildings.end() && !found->second.m_name.empty()) << "construction " << index;
  }
  RestAt(guild->m_nScreenX + 560, guild->m_nScreenY + 260);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"使用鼠标滑轮可查阅历史旅团事件。"});
  RestOn(guild->GetCoresButton());
  EXPECT_TRUE(HoverTipLines().empty()) << "the event list's tip shows over the magic cores' button";

  ClickOn(guild->GetTabs()->GetRadio(1));
  FrameWithPicturesLoaded();
  const CGuildSkillCard* card = guild->GetSkillCard(0);
  ASSERT_NE(card, nullptr);
  RestAt(card->m_nScreenX + 69, card->m_nScreenY + 26);
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("下一级：", 0), 0u) << lines.front();
}

}  // namespace
