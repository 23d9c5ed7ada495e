// The promotion forms open on their own skins at a size that holds their layout: every input lies
// inside the form above its OK and Cancel buttons, and a click on a text input's middle puts the
// typing there, not on a button.
#include <gtest/gtest.h>

#include <string>

#include "quests/ActivityWndQ.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"

namespace {

constexpr int kFormCommand = 834;

class PromotionFormLayout : public stagetest::GameStageRig {};

TEST_F(PromotionFormLayout, EveryInputLiesAboveTheButtonsAndTakesTheTyping) {
  for (int form = 2; form <= 5; ++form) {
    const std::string name = "form " + std::to_string(form);
    root_->Msg(kFormCommand, static_cast<WPARAM>(form), 0);
    FrameWithPicturesLoaded();
    auto* window = Find<CActivityWndQ>();
    ASSERT_NE(window, nullptr) << name;
    const CCtrlButtonS* ok = window->GetOkButton();
    ASSERT_NE(ok, nullptr) << name;
    for (const CControl* input : window->GetInputs()) {
      EXPECT_GT(input->m_nWidth, 0) << name;
      EXPECT_LE(input->m_nX + input->m_nWidth, window->m_nWidth) << name << ": an input reaches past the right edge";
      EXPECT_LE(input->m_nY + input->m_nHeight, ok->m_nY) << name << ": an input lies under the buttons";
      if (dynamic_cast<const CChoiceEdit*>(input) != nullptr) continue;
      ClickOn(input);
      EXPECT_NE(input->m_bFocused, 0) << name << ": a click on an input's middle";
    }
    EXPECT_LE(ok->m_nY + ok->m_nHeight, window->m_nHeight) << name;
    root_->Msg(kFormCommand, static_cast<WPARAM>(form), 0);
    Frame();
    ASSERT_EQ(Find<CActivityWndQ>(), nullptr) << name << " closes by its command";
  }
}

}  // namespace
