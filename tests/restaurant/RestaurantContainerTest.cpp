// The base of the restaurant pages on the real renderer: page skins, page switches, the close
// button's deferred close, dragging by pointer inside the parent, tab groups, the focus rule and the bars.
#include <gtest/gtest.h>

#include <memory>

#include "Skins.h"
#include "gamedata/DataBlocks.h"
#include "restaurant/RestaurantContainer.h"
#include "support/RootPointer.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kSkin = 2 * datakit::skins::kWindowSkin;  // 320 x 240

// A page that counts its rebuilds, each adding one body child.
class CountingPage : public CRestaurantContainer {
 public:
  explicit CountingPage(int pages) { m_nPageCount = pages; }
  void OnCreate() override {
    ++creates;
    auto* body = new CRestaurantContainer();
    AddControl(body, -1);
    body->Create(this, 0, 0, 10, 10, kStyleNoBack, 0, nullptr);
  }
  int creates = 0;
};

// A focus page whose answer to losing the focus the test sets.
class StubbornPage : public CRestaurantContainer {
 public:
  bool KillFocus(CControl*) override {
    if (throws) throw 1;
    return letGo;
  }
  bool letGo = false;
  bool throws = false;
};

class RestaurantPages : public uitest::UiRig {
 protected:
  void SetUp() override {
    uitest::UiRig::SetUp();
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
  }
  void TearDown() override {
    CRestaurantContainer::s_pRestaurantWnd = nullptr;
    root_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    uitest::UiRig::TearDown();
  }
  template <typename Page = CRestaurantContainer, typename... Args>
  Page* AddPage(CControlContainer* parent, int x, int y, Args... args) {
    auto* page = new Page(args...);
    parent->AddControl(page, -1);
    page->Create(parent, x, y, 0, 0, kStyleNoBack, 0, nullptr);
    page->SetPageSkin(kSkin, 0);
    return page;
  }

  std::unique_ptr<CSelfData> self_;
};

TEST_F(RestaurantPages, TheSkinSizesThePageAndIsDrawnAtItsPlace) {
  CRestaurantContainer* page = AddPage(root_.get(), 100, 50);
  EXPECT_EQ(page->m_nWidth, 320);
  EXPECT_EQ(page->m_nHeight, 240);
  page->SetPageSkin(2 * datakit::skins::kPagedWindowSkin, 0);  // the page keeps its first skin
  EXPECT_EQ(page->m_nWidth, 320);
  DrawFrame();
  EXPECT_GT(Changed(100, 50, 420, 290), 0);
  EXPECT_EQ(Changed(0, 0, 100, 50), 0);
}

TEST_F(RestaurantPages, SwitchingRebuildsOnlyForAnotherExistingPage) {
  auto* page = AddPage<CountingPage>(root_.get(), 0, 0, 3);
  CCtrlButtonS* close = page->SetCloseButton(290, 4, datakit::skins::kCloseButton);
  EXPECT_EQ(page->SetCloseButton(0, 0, datakit::skins::kCloseButton), close);  // the first one stays
  ASSERT_EQ(page->creates, 1);  // the creation builds the first page
  page->SwitchToPage(0);  // the current page
  page->SwitchToPage(3);  // the page count
  EXPECT_EQ(page->creates, 1);
  page->SwitchToPage(2);
  EXPECT_EQ(page->creates, 2);
  EXPECT_EQ(page->GetCurPage(), 2);
  int children = 0;
  for (CControl* child = page->m_pFirstChild; child != nullptr; child = child->m_pNext) ++children;
  EXPECT_EQ(children, 2);  // the close button and the new body
  EXPECT_TRUE(page->HasChild(close));
}

TEST_F(RestaurantPages, TheCloseButtonClosesOneFrameLater) {
  CRestaurantContainer* page = AddPage(root_.get(), 0, 0);
  CCtrlButtonS* close = page->SetCloseButton(290, 4, datakit::skins::kCloseButton);
  EXPECT_TRUE(page->Msg(kNtClicked, 0, CtrlParam(close)));
  EXPECT_EQ(self_->m_helper.CountFrameMsg(4471, 101, static_cast<LPARAM>(page->GetSerial())), 1);
  EXPECT_TRUE(root_->HasChild(page));  // nothing is deleted inside the handler
}

TEST_F(RestaurantPages, DraggingStaysInsideTheParentAndMovesTheGroup) {
  auto* parent = AddPage(root_.get(), 100, 50);  // 320 x 240
  CRestaurantContainer::s_pRestaurantWnd = parent;  // pages take the focus under the main window
  auto* page = AddPage(parent, 10, 10);
  page->ReSize(100, 100);
  auto* tab = AddPage(root_.get(), 0, 0);
  ASSERT_TRUE(page->AddTabTarget(tab));
  EXPECT_FALSE(page->AddTabTarget(tab));
  EXPECT_EQ(tab->m_nScreenX, page->m_nScreenX + tab->m_nWidth);
  const int tabX = tab->m_nX;
  CRootPointer pointer(*root_);
  pointer.PressAt(115, 65);  // the page's point (5, 5)
  pointer.PointAt(415, 65);  // to the parent's right edge: the page stops at 320 - 100
  EXPECT_EQ(page->m_nX, 220);
  EXPECT_EQ(page->m_nY, 10);
  EXPECT_EQ(tab->m_nX, tabX + 210);
  pointer.PointAt(102, 52);  // to the parent's corner
  EXPECT_EQ(page->m_nX, 0);
  EXPECT_EQ(page->m_nY, 0);
  pointer.ReleaseAt(102, 52);
  page->m_bFixedPos = 1;  // locked: no drag
  pointer.PressAt(105, 55);
  pointer.PointAt(155, 105);
  pointer.ReleaseAt(155, 105);
  EXPECT_EQ(page->m_nX, 0);
  EXPECT_EQ(page->m_nY, 0);
  // A holder that goes leaves its pages without a holder.
  parent->OnCloseChildControl(page);
  EXPECT_EQ(tab->GetTabHolder(), nullptr);
}

TEST_F(RestaurantPages, FocusFollowsTheMainWindowsFocusPage) {
  CRestaurantContainer* page = AddPage(root_.get(), 0, 0);
  EXPECT_FALSE(page->SetFocus());  // no restaurant window yet
  auto* main = AddPage(root_.get(), 0, 0);
  CRestaurantContainer::s_pRestaurantWnd = main;
  auto* focus = AddPage<StubbornPage>(root_.get(), 0, 0);
  main->m_pFocusPage = focus;
  EXPECT_FALSE(page->SetFocus());
  focus->throws = true;
  EXPECT_FALSE(page->SetFocus());
  focus->throws = false;
  focus->letGo = true;
  EXPECT_TRUE(page->SetFocus());
  // The focus page going clears the main window's record of it.
  CControl* gone = focus;
  root_->RemoveControl(&gone);
  EXPECT_EQ(main->m_pFocusPage, nullptr);
  EXPECT_TRUE(page->SetFocus());
}

}  // namespace
