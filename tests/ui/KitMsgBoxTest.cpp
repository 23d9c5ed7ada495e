// The queued message box on the sample installation's skins: every kind of box opens inside
// the screen with the buttons and check box it needs, drawn where they are hit.
#include <gtest/gtest.h>

#include <vector>

#include "support/FakeMsgBoxQueue.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"

namespace skins = datakit::skins;
using uitest::UiRig;

namespace {

class KitMsgBox : public UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    SetMsgBoxQueue(&queue_);
  }
  void TearDown() override {
    root_->DestroyChildren();
    SetMsgBoxQueue(nullptr);
    UiRig::TearDown();
  }
  CCtrlMsgBoxS* Open(DWORD flags) {
    tagMsgBoxInfo request;
    request.dwFlags = flags;
    request.strText = "由于您开启多个游戏程序";
    request.strCheckCaption = "不再提示";
    queue_.queued.push_back(request);
    auto* box = new CCtrlMsgBoxS();
    root_->AddControl(box, -1);
    EXPECT_TRUE(box->Create(root_.get(), 0));
    return box;
  }
  // A child that has a picture and lies wholly inside the box.
  static void ExpectInside(const CCtrlMsgBoxS* box, const CControl* child) {
    ASSERT_NE(child, nullptr);
    EXPECT_GT(child->m_nWidth, 0);
    EXPECT_GT(child->m_nHeight, 0);
    EXPECT_GE(child->m_nX, 0);
    EXPECT_GE(child->m_nY, 0);
    EXPECT_LE(child->m_nX + child->m_nWidth, box->m_nWidth);
    EXPECT_LE(child->m_nY + child->m_nHeight, box->m_nHeight);
  }

  CFakeMsgBoxQueue queue_;
};

TEST_F(KitMsgBox, EveryKindOpensCentredWithItsButtonsInside) {
  struct Case {
    const char* name;
    DWORD flags;
  };
  const Case cases[] = {
      {"alert", 0},
      {"confirmation", kMsgBoxCancel},
      {"check-box prompt", kMsgBoxCancel | kMsgBoxCheck},
      {"input prompt", kMsgBoxCancel | kMsgBoxInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCtrlMsgBoxS* box = Open(c.flags);
    EXPECT_EQ(box->m_nWidth, skins::kMsgBoxWidth);
    EXPECT_EQ(box->m_nHeight, skins::kMsgBoxHeight);
    EXPECT_EQ(box->m_nScreenX, (800 - skins::kMsgBoxWidth) / 2);
    EXPECT_EQ(box->m_nScreenY, (600 - skins::kMsgBoxHeight) / 2);
    ExpectInside(box, box->m_pOkButton);
    if ((c.flags & kMsgBoxCancel) != 0) {
      ExpectInside(box, box->m_pCancelButton);
      EXPECT_LE(box->m_pOkButton->m_nX + box->m_pOkButton->m_nWidth, box->m_pCancelButton->m_nX);
    }
    if ((c.flags & kMsgBoxCheck) != 0) ExpectInside(box, box->m_pCheckBox);
    root_->DestroyChildren();
  }
}

TEST_F(KitMsgBox, OkButtonShowsOnTheBox) {
  CCtrlMsgBoxS* box = Open(0);
  DrawFrame();
  const CCtrlButtonS* ok = box->m_pOkButton;
  ASSERT_NE(ok, nullptr);
  // Where the button stands the picture differs from the bare box beside it.
  const int y = box->m_nScreenY + ok->m_nY + ok->m_nHeight / 2;
  const DWORD face = Pixel(ok->m_nScreenX + 8, y);
  const DWORD body = Pixel(ok->m_nScreenX - 8, y);
  EXPECT_NE(face, rendertest::kBackground);
  EXPECT_NE(body, rendertest::kBackground);
  EXPECT_NE(face, body);
}

TEST_F(KitMsgBox, TickedCheckBoxLooksDifferentFromAClearOne) {
  CCtrlMsgBoxS* box = Open(kMsgBoxCancel | kMsgBoxCheck);
  ASSERT_NE(box->m_pCheckBox, nullptr);
  const auto picture = [&] {
    DrawFrame();
    std::vector<DWORD> pixels;
    const CControl* check = box->m_pCheckBox;
    for (int y = 0; y < check->m_nHeight; ++y) {
      for (int x = 0; x < check->m_nWidth; ++x) pixels.push_back(Pixel(check->m_nScreenX + x, check->m_nScreenY + y));
    }
    return pixels;
  };
  const std::vector<DWORD> clear = picture();
  box->m_pCheckBox->SetState(1);
  const std::vector<DWORD> ticked = picture();
  EXPECT_NE(clear, ticked);
}

// The caption is drawn beside the box, wider than the box as it is: the box's own pixels stay
// as they are without a caption, and the caption shows to its right.
TEST_F(KitMsgBox, TheCheckCaptionStandsBesideTheBox) {
  CCtrlMsgBoxS* box = Open(kMsgBoxCancel | kMsgBoxCheck);
  CCtrlButtonS* check = box->m_pCheckBox;
  ASSERT_NE(check, nullptr);
  const auto pixels = [&](int left, int width) {
    DrawFrame();
    std::vector<DWORD> shown;
    for (int y = 0; y < check->m_nHeight; ++y) {
      for (int x = left; x < left + width; ++x) shown.push_back(Pixel(check->m_nScreenX + x, check->m_nScreenY + y));
    }
    return shown;
  };
  const int beside = check->m_nWidth + 5;
  const int captionWidth = 48;  // four characters
  const std::vector<DWORD> boxWithCaption = pixels(0, check->m_nWidth);
  const std::vector<DWORD> besideWithCaption = pixels(beside, captionWidth);
  check->SetText("");
  EXPECT_EQ(pixels(0, check->m_nWidth), boxWithCaption);
  EXPECT_NE(pixels(beside, captionWidth), besideWithCaption);
}

}  // namespace
