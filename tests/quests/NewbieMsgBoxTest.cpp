// The tutorial-style message box: its OK picture by the tutorial that stands at its end, the
// house tutorial ended by it, and a picture mode that hides the text.
#include <gtest/gtest.h>

#include "HelpKitRig.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "quests/NewbieMsgBox.h"
#include "ui/ButtonS.h"

namespace {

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
  CNewbieMsgBox* Show(DWORD flags, WORD pictureMode = 0) {
    tagMsgBoxInfo request;
    request.dwFlags = flags;
    request.wPicture = 4;
    request.wPictureMode = pictureMode;
    request.strText = "欢迎";
    g_MsgBoxMgr.PushMsg(request);
    return Open<CNewbieMsgBox>();
  }
};

TEST_F(NewbieMsgBox, TheOkPictureFollowsTheTutorialAtItsEnd) {
  struct Case {
    CNewbieGuide* guide;
    int key;
    DWORD flags;
    int picture;
  };
  const Case cases[] = {
      {nullptr, 0, 0x180, CNewbieMsgBox::kOkPicture},
      {&g_GardenGuide, 20, 0x180, CNewbieMsgBox::kGardenEndPicture},
      {&g_GardenGuide, 19, 0x180, CNewbieMsgBox::kOkPicture},
      {&g_HomeGuide, 26, 0x180, CNewbieMsgBox::kHomeEndPicture},
      {&g_HomeGuide, 26, 0x80, 4},  // no tutorial button: the request's own OK type
  };
  for (const Case& c : cases) {
    if (c.guide != nullptr) c.guide->GotoStep(c.key);
    CNewbieMsgBox* box = Show(c.flags);
    EXPECT_EQ(box->m_pOkButton->m_nButtonType, c.picture) << c.key;
    EXPECT_EQ(box->m_pOkButton->m_nY, 207);
    EXPECT_GT(box->m_pOkButton->m_nWidth, 0) << c.picture << " has no look";
    EXPECT_LE(box->m_pOkButton->m_nX + box->m_pOkButton->m_nWidth, box->m_nWidth);
    EXPECT_LE(box->m_pOkButton->m_nY + box->m_pOkButton->m_nHeight, box->m_nHeight) << "the frame holds the button";
    if (c.guide != nullptr) c.guide->Clear();
  }
  g_HomeGuide.GotoStep(26);
  Show(0x180);
  EXPECT_FALSE(g_HomeGuide.IsRunning()) << "the box ends the house tutorial";
  DrawFrame();
  SaveScreen("newbie-box");
}

TEST_F(NewbieMsgBox, APictureModeHidesTheText) {
  EXPECT_EQ(Show(0x180)->m_bDrawText, 1);
  EXPECT_EQ(Show(0x180, 2)->m_bDrawText, 0);
}

}  // namespace
