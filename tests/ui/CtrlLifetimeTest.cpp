// Controls removed while their own code runs: they are kept, hidden and deaf, until the next
// frame. Under the address sanitizer a window deleted at once shows up as a use after free in
// the click of the button that closed it.
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "ui/ButtonR.h"
#include "ui/ControlContainer.h"
#include "ui/CtrlLifetime.h"

using uitest::Probe;
using uitest::TestRoot;

namespace {

// A window with a button; a click on the button removes the chosen window from the root.
class CClosingWindow : public CControlContainer {
 public:
  ~CClosingWindow() override { ++s_destroyed; }
  bool Msg(int code, WPARAM first, LPARAM second) override {
    if (code == kNtClicked && ParamCtrl(second) == m_pButton) {
      static_cast<CControlContainer*>(m_pParent)->RemoveControl(&m_pClosed);
      return true;
    }
    return CControlContainer::Msg(code, first, second);
  }
  Probe<CCtrlButtonR>* m_pButton = nullptr;
  CControl* m_pClosed = nullptr;
  static inline int s_destroyed = 0;
};

CClosingWindow* AddWindow(TestRoot& root, int x, int y) {
  auto* window = new CClosingWindow();
  root.AddControl(window, -1);
  window->Create(&root, x, y, 200, 100, kStyleNoBack, 0xFFFFFFFF, nullptr);
  window->m_pButton = new Probe<CCtrlButtonR>();
  window->m_pButton->m_nPresetWidth = 40;
  window->m_pButton->m_nPresetHeight = 20;
  window->AddControl(window->m_pButton, -1);
  window->m_pButton->Create(window, 10, 10, 0, 1);
  return window;
}

TEST(ControlLifetime, WindowClosedByItsOwnButtonIsDeletedAtTheNextFrame) {
  TestRoot root;
  CClosingWindow* window = AddWindow(root, 100, 100);
  window->m_pClosed = window;
  CClosingWindow::s_destroyed = 0;
  root.Click(120, 120);
  EXPECT_EQ(window->m_pClosed, nullptr);
  EXPECT_EQ(CClosingWindow::s_destroyed, 0);
  EXPECT_TRUE(root.HasChild(window));
  EXPECT_FALSE(window->IsVisible());
  EXPECT_FALSE(window->IsAncestorOf(root.GetFocus()));
  EXPECT_TRUE(CCtrlLifetime::IsRetired(window));
  root.Click(120, 120);  // deaf while it waits
  EXPECT_EQ(window->m_pButton->clicks.size(), 1u);

  CControlContainer::DeleteRetiredControls();
  EXPECT_EQ(CClosingWindow::s_destroyed, 1);
  EXPECT_FALSE(root.HasChild(window));
}

TEST(ControlLifetime, WindowClosedFromAnotherWindowIsDeletedAtOnce) {
  TestRoot root;
  CClosingWindow* clicked = AddWindow(root, 100, 100);
  CClosingWindow* other = AddWindow(root, 400, 300);
  clicked->m_pClosed = other;
  CClosingWindow::s_destroyed = 0;
  root.Click(120, 120);
  EXPECT_EQ(CClosingWindow::s_destroyed, 1);
  EXPECT_FALSE(root.HasChild(other));
  EXPECT_TRUE(clicked->IsVisible());
}

TEST(ControlLifetime, RetiredChildGoesWithItsContainer) {
  TestRoot root;
  CClosingWindow* window = AddWindow(root, 100, 100);
  window->m_pClosed = window;
  root.Click(120, 120);
  ASSERT_TRUE(CCtrlLifetime::IsRetired(window));
  CControl* doomed = window;
  root.DestroyChildren();  // before the next frame: the list forgets it
  EXPECT_FALSE(CCtrlLifetime::IsRetired(doomed));
  CControlContainer::DeleteRetiredControls();
}

}  // namespace
