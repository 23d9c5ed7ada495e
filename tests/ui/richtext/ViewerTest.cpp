// The rich-text viewer inside a root window: following the end, scrolling back, clicks against
// drags, copying to the clipboard, drawing, and attaching and detaching documents.
#include <filesystem>
#include <string>
#include <vector>

#include "HudArt.h"
#include "RichTextTestSupport.h"
#include "WidgetArt.h"
#include "core/ClipboardText.h"
#include "platform/Win32.h"
#include "support/ClipboardFixture.h"
#include "support/RootPointer.h"
#include "support/UiRig.h"
#include "support/UiTestSupport.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/Window.h"
#include "ui/richtext/LinkBlocks.h"
#include "ui/richtext/RichTextViewer.h"

namespace {

class ViewerTest : public RichTextTest {
 protected:
  void SetUp() override {
    RichTextTest::SetUp();
    doc.SetOption(0);
    viewer = new CRichTextViewer();
    root.AddControl(viewer, -1);
    // A 200-pixel view, three lines high, at (100, 50).
    viewer->Create(&root, 100, 50, 216, 48, kStyleNoBack, 0xFFFFFFFF, nullptr);
    viewer->SetDoc(&doc);
  }
  void TearDown() override {
    platform::InjectKey(nullptr, VK_CONTROL, false);
    RichTextTest::TearDown();
  }
  void Lines(int count, const char* text = "line") {
    for (int i = 0; i < count; ++i) doc.PushMsg(kPlainMsgKind, text, 255, 0, nullptr, -1, 1);
  }
  int Top() const { return doc.GetViewUpLeft().y; }

  uitest::ServicesGuard guard;
  CTextContext doc;  // outlives the root: the viewer is deleted first
  uitest::TestRoot root;
  CRichTextViewer* viewer = nullptr;
};

TEST_F(ViewerTest, ScrollBarAndViewFollowTheControlSize) {
  CCtrlScroll* scroll = viewer->GetScroll();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->m_nX, 200);
  EXPECT_EQ(scroll->m_nWidth, 16);
  EXPECT_EQ(scroll->m_nHeight, 48);
  EXPECT_EQ(scroll->m_nStep, 5);
  EXPECT_EQ(doc.GetViewSize().cx, 200);
  EXPECT_EQ(doc.GetViewSize().cy, 48);
  EXPECT_EQ(doc.GetAttatchedViewer(), viewer);
  viewer->SetScrollStep(0);
  EXPECT_EQ(scroll->m_nStep, 5);
  viewer->SetScrollStep(9);
  EXPECT_EQ(scroll->m_nStep, 9);
}

TEST_F(ViewerTest, FollowsTheEndUnlessScrolledBack) {
  Lines(2);
  EXPECT_EQ(viewer->GetScroll()->GetRange(), 0) << "a short document does not scroll";
  EXPECT_EQ(Top(), 0);
  Lines(3);
  EXPECT_EQ(viewer->GetScroll()->GetRange(), 32);
  EXPECT_EQ(Top(), 32);
  Lines(1);
  EXPECT_EQ(Top(), 48);
  // The player scrolls back: the view keeps its lines.
  EXPECT_TRUE(viewer->Msg(kNtScrollPos, 16, CtrlParam(viewer->GetScroll())));
  EXPECT_EQ(Top(), 16);
  Lines(1);
  EXPECT_EQ(Top(), 16);
  // Lines dropped at the top take the view up with them.
  doc.SetParagraphLimit(7);
  Lines(1);
  EXPECT_EQ(Top(), 0);
  viewer->ScrollToTop();
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(viewer->GetDocHeight(), 112);
}

TEST_F(ViewerTest, ClickWithoutMovementReachesTheLinkOnce) {
  int walks = 0;
  RichServices().walkToNpc = [&](const std::string&) { ++walks; };
  CLinkNPCBlock::ResetLastWalk();
  doc.PushMsg(kPlainMsgKind, "#pOld#uvillage elder#n#t", 255, 0, nullptr, -1, 1);
  root.Down(110, 55);
  root.Pointer(113, 55);  // a 3-pixel wiggle is still a click
  root.Up(113, 55);
  EXPECT_EQ(walks, 1);
  EXPECT_FALSE(doc.HasSelection());
}

TEST_F(ViewerTest, DragSelectsAndCtrlCCopiesTheGbkBytes) {
  doc.PushMsg(kPlainMsgKind, "第一行文字", 255, 0, nullptr, -1, 1);
  doc.PushMsg(kPlainMsgKind, "second", 255, 0, nullptr, -1, 1);
  ASSERT_TRUE(CopyTextToClipboard("untouched", 9));
  platform::InjectKey(nullptr, VK_CONTROL, true);
  EXPECT_FALSE(viewer->OnKeyDown(0, 'C')) << "nothing selected: not handled";
  EXPECT_EQ(ClipboardText(), "untouched");

  root.Down(113, 55);      // inside the second character
  root.Pointer(113, 56);   // any vertical movement starts the drag at the press point
  root.Pointer(110, 70);   // into "second": 'c' is the first middle character reaching x 10
  root.Up(110, 70);
  EXPECT_TRUE(doc.HasSelection());
  EXPECT_TRUE(viewer->OnKeyDown(0, 'c'));
  EXPECT_EQ(ClipboardText(), "一行文字\nse");
  platform::InjectKey(nullptr, VK_CONTROL, false);
  EXPECT_FALSE(viewer->OnKeyDown(0, 'C')) << "without Ctrl";
  // A new press clears the selection.
  root.Down(110, 55);
  EXPECT_FALSE(doc.HasSelection());
  root.Up(110, 55);
}

TEST_F(ViewerTest, DrawsTheVisibleLinesAtItsPosition) {
  Lines(4, "chat");
  renderer.calls.clear();
  viewer->Draw();
  const auto texts = renderer.Of("text");
  ASSERT_EQ(texts.size(), 3u) << "the view shows the last three lines";
  EXPECT_EQ(texts[0].x, 100);
  EXPECT_EQ(texts[0].y, 54);
  EXPECT_EQ(texts[2].y, 86);
}

TEST_F(ViewerTest, SetDocNullDetachesAndKeepsTheDocument) {
  Lines(5);
  doc.SetSelAnchor(1, 0, 0);
  doc.SetSelEnd(1, 2, 12);
  viewer->SetDoc(nullptr);
  EXPECT_EQ(doc.GetAttatchedViewer(), nullptr);
  EXPECT_EQ(doc.GetParagraphCount(), 5);
  EXPECT_FALSE(doc.HasSelection());
  EXPECT_EQ(Top(), 0);
  EXPECT_FALSE(viewer->CopyToClipboard());
}

TEST_F(ViewerTest, ADocumentDeletedBeforeItsViewerIsForgotten) {
  auto* temporary = new CTextContext();
  viewer->SetDoc(temporary);
  delete temporary;
  EXPECT_EQ(viewer->GetDoc(), nullptr);
  viewer->Draw();
  root.Click(110, 55);
}

TEST_F(ViewerTest, FactoryBuildsAViewer) {
  const CTagClass* record = CTagClass::FindType("CRichTextViewer");
  ASSERT_NE(record, nullptr);
  std::unique_ptr<CCtrlBaseTag> made(record->CreateObject());
  EXPECT_TRUE(made->IsKindOf(TAGCLASS(CControlContainer)));
}

// The viewer's scroll bar, on the installation's pictures, has no track picture of its own: with
// the view at a long document's end (the thumb at the bottom), the middle of the bar's upper part
// shows what its skin draws there: the track of skin 339 under a 338 thumb, nothing under a 115
// thumb (not the thumb's look stretched along the bar).
class ViewerOnTheKit : public uitest::UiRig {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>(
        [](const std::filesystem::path& root) { return datakit::WriteHudArt(root) && datakit::WriteWidgetArt(root); });
  }
};

TEST_F(ViewerOnTheKit, TheScrollBarLaysNoTrackPictureOfItsOwn) {
  Preload({CCtrlButtonS::ButtonTexIndex(339), CCtrlButtonS::ButtonTexIndex(339) + 1,
           CCtrlButtonS::ButtonTexIndex(339) + 2});
  const struct {
    int style;
    bool track;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    CTextContext doc;
    doc.SetOption(0);
    auto* viewer = new CRichTextViewer(c.style);
    root_->AddControl(viewer, -1);
    ASSERT_TRUE(viewer->Create(root_.get(), 100, 50, 216, 200, kStyleNoBack, 0xFFFFFFFF, nullptr));
    viewer->SetDoc(&doc);
    for (int i = 0; i < 40; ++i) doc.PushMsg(kPlainMsgKind, "line", 255, 0, nullptr, -1, 1);
    const CCtrlScroll* scroll = viewer->GetScroll();
    ASSERT_GT(scroll->ThumbOffset(), scroll->m_nHeight / 2) << "the view follows the end";
    DrawFrame();
    const DWORD middle = Pixel(scroll->m_nScreenX + scroll->m_nWidth / 2, scroll->m_nScreenY + scroll->m_nHeight / 4);
    EXPECT_EQ(middle != rendertest::kBackground, c.track) << std::hex << middle;
    viewer->SetDoc(nullptr);
    root_->RemoveControlVar(viewer);
  }
}

// A long document in a viewer scrolled as a player scrolls it: a wheel notch over the text
// moves the view back towards the start and the other way back to the end; scrolled to the top,
// a press on the track below the thumb moves the view by the bar's step, which the owner sets.
TEST_F(ViewerOnTheKit, TheWheelAndTheTrackScrollTheTextByTheStepTheOwnerSets) {
  CTextContext doc;
  doc.SetOption(0);
  // The viewer in a window, as the game's windows hold it: the window is the hover window.
  auto* window = new CCtrlWindow();
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->CControl::Create(root_.get(), 100, 50, 216, 200, kStyleNoBack, 0xFFFFFFFF, nullptr));
  auto* viewer = new CRichTextViewer(0);
  window->AddControl(viewer, -1);
  ASSERT_TRUE(viewer->Create(window, 0, 0, 216, 200, kStyleNoBack, 0xFFFFFFFF, nullptr));
  viewer->SetDoc(&doc);
  for (int i = 0; i < 40; ++i) doc.PushMsg(kPlainMsgKind, "line", 255, 0, nullptr, -1, 1);
  CCtrlScroll* scroll = viewer->GetScroll();
  const int end = viewer->GetDocHeight() - viewer->m_nHeight;
  ASSERT_GT(end, 200);
  const auto top = [&] { return static_cast<int>(doc.GetViewUpLeft().y); };
  ASSERT_EQ(top(), end);
  CRootPointer pointer(*root_);
  pointer.WheelIn(*viewer, 50, 100, 2);
  EXPECT_LT(top(), end) << "away from the player: back towards the start";
  EXPECT_EQ(top(), scroll->GetPos());
  pointer.WheelIn(*viewer, 50, 100, -10);
  EXPECT_EQ(top(), end) << "towards the player: down to the end";

  viewer->ScrollToTop();
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(scroll->GetPos(), 0);
  const int trackX = scroll->m_nScreenX + scroll->m_nWidth / 2;
  const int trackY = scroll->m_nScreenY + scroll->m_nHeight - 10;
  pointer.ClickAt(trackX, trackY);
  const int byDefault = top();
  EXPECT_GT(byDefault, 0);
  EXPECT_LE(byDefault, 10) << "the viewer's step of five";
  viewer->SetScrollStep(100);
  pointer.ClickAt(trackX, trackY);
  EXPECT_GE(top() - byDefault, 90) << "a step of a hundred";
  EXPECT_EQ(top(), scroll->GetPos());
  viewer->SetDoc(nullptr);
  root_->RemoveControlVar(window);
}

}  // namespace
