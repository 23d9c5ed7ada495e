// The tutorial-style message box: its OK picture by the tutorial that stands at its end, the
// house tutorial ended by it, its text as rich text across the box, and a picture mode that
// hides the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpKitRig.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "quests/NewbieMsgBox.h"
#include "ui/ButtonS.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

namespace {

// Queues a request in the global message box manager, opens the box on it and inspects the button,
// the text viewer and the drawn pixels. The box also looks at the two global tutorials as it
// opens, since one standing at its end changes the OK picture. Queue and tutorials outlive a
// single test, so they are cleared around each one.
class NewbieMsgBox : public queststest::HelpKitRig {
 protected:
  void SetUp() override {
    HelpKitRig::SetUp();
    g_MsgBoxMgr.Clear();
  }
  void TearDown() override {
    g_HomeGuide.Clear();
    g_GardenGuide.Clear();
    g_MsgBoxMgr.Clear();
    HelpKitRig::TearDown();
  }
  // The request must be queued before the box is opened, because the box takes its flags, picture
  // mode and text from there. The text comes from text_, which a test sets beforehand.
  CNewbieMsgBox* Show(DWORD flags, WORD pictureMode = 0) {
    tagMsgBoxInfo request;
    request.dwFlags = flags;
    request.wPicture = 4;
    request.wPictureMode = pictureMode;
    request.strText = text_;
    g_MsgBoxMgr.PushMsg(request);
    return Open<CNewbieMsgBox>();
  }
  std::string text_ = "欢迎";
};

TEST_F(NewbieMsgBox, TheOkPictureFollowsTheTutorialAtItsEnd) {
  struct Case {
    CNewbieGuide* guide;
    int key;
    DWORD flags;
    int picture;
  };
  // The garden tutorial ends at key 20, and key 19, one step earlier, still gives the plain OK.
  // The house tutorial ends at 26, but without the 0x100 bit in the flags its end picture is not
  // used.
  const Case cases[] = {
      {nullptr, 0, 0x180, CNewbieMsgBox::kOkPicture},
      {&g_GardenGuide, 20, 0x180, CNewbieMsgBox::kGardenEndPicture},
      {&g_GardenGuide, 19, 0x180, CNewbieMsgBox::kOkPicture},
      {&g_HomeGuide, 26, 0x180, CNewbieMsgBox::kHomeEndPicture},
      {&g_HomeGuide, 26, 0x80, 4},  // no tutorial button: the request's own OK type
  };
  for (const Case& c : cases) {
    // The step has to be set before the box opens, as the picture is chosen then.
    if (c.guide != nullptr) c.guide->GotoStep(c.key);
    CNewbieMsgBox* box = Show(c.flags);
    EXPECT_EQ(box->m_pOkButton->m_nButtonType, c.picture) << c.key;
    EXPECT_EQ(box->m_pOkButton->m_nY, 207);
    EXPECT_GT(box->m_pOkButton->m_nWidth, 0) << c.picture << " has no look";
    EXPECT_LE(box->m_pOkButton->m_nX + box->m_pOkButton->m_nWidth, box->m_nWidth);
    EXPECT_LE(box->m_pOkButton->m_nY + box->m_pOkButton->m_nHeight, box->m_nHeight) << "the frame holds the button";
    // Otherwise this tutorial would still be standing at its step when the next case opens its
    // box.
    if (c.guide != nullptr) c.guide->Clear();
  }
  g_HomeGuide.GotoStep(26);
  Show(0x180);
  EXPECT_FALSE(g_HomeGuide.IsRunning()) << "the box ends the house tutorial";
  DrawFrame();
  SaveScreen("newbie-box");
}

TEST_F(NewbieMsgBox, TheTextIsRichTextInAViewerAcrossTheBoxAndAPictureModeHidesIt) {
  // Each frame's pixels of the text area's right part, right of where a 243-pixel column ends.
  auto rightPart = [this](const std::string& text) {
    text_ = text;
    CNewbieMsgBox* box = Show(0x80);
    DrawFrame();
    // The band starts at 260, past the end of a 243-pixel column at 11 + 243 = 254, and stops at
    // the viewer's edges: 11 + 360 = 371 across and 17 + 185 = 202 down.
    const RECT band{box->m_nScreenX + 260, box->m_nScreenY + 17, box->m_nScreenX + 371, box->m_nScreenY + 202};
    std::vector<DWORD> pixels = rendertest::ReadBackBuffer(graphic_->GetDevice(), band);
    // Takes the box away so that the next frame shows just its own text.
    root_->DestroyChildren();
    return pixels;
  };
  // The box without text is the baseline, so any difference in the band comes from the long line.
  const std::vector<DWORD> empty = rightPart("");
  EXPECT_NE(rightPart(std::string(80, 'W')), empty)
      << "a long line runs on to the viewer's right edge";

  text_ = "欢迎";
  CNewbieMsgBox* box = Show(0x180);
  EXPECT_EQ(box->m_bDrawText, 0) << "the base box draws no lines of its own";
  CRichTextViewer* viewer = box->GetViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ((std::vector<int>{viewer->m_nX, viewer->m_nY, viewer->m_nWidth, viewer->m_nHeight}),
            (std::vector<int>{11, 17, 360, 185}));
  EXPECT_TRUE(viewer->m_bShow);
  ASSERT_NE(viewer->GetDoc(), nullptr);
  EXPECT_EQ(viewer->GetDoc()->GetParagraphCount(), 1);

  // The same flags and text as before, so the hidden viewer can be put down to the picture mode
  // alone.
  viewer = Show(0x180, 2)->GetViewer();
  EXPECT_FALSE(viewer->m_bShow) << "picture mode 2 shows neither text nor picture";
  EXPECT_FALSE(viewer->IsEnabled());
}

}  // namespace
