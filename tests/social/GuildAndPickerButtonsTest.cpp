// Buttons that share their place with others, pressed where their windows open on the whole
// installation: the guild naming dialog's three choices stand beside its detect button, and the
// trade picker's lock toggle is a lock of its own.
#include <gtest/gtest.h>

#include "social/GuildCreateWndQ.h"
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

}  // namespace
