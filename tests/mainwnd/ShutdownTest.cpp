// The root window at shutdown, where the main input queue is freed before it.
#include <gtest/gtest.h>

#include <memory>

#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"

namespace {

TEST(RootShutdown, AHoveredChildGoesWithoutReadingTheFreedInputQueue) {
  auto input = std::make_unique<CInput>();
  g_pMainInput = input.get();
  auto root = std::make_unique<CMainWnd>();
  ASSERT_TRUE(root->Create());
  auto* child = new CControl();
  child->Create(root.get(), 0, 0, 10, 10, kStyleNoBack, 0xFFFFFFFF, nullptr);
  root->AddControl(child, -1);
  root->m_pHoverWnd = child;
  input.reset();  // the shutdown frees the queue first
  g_pMainInput = nullptr;
  root.reset();  // under AddressSanitizer a read of the queue fails here
}

}  // namespace
