// The partner profile's choice lists opened by the player's pointer on the game stage, where
// the root opens the profile's pages.
#include <algorithm>
#include <set>

#include "social/LoverPages.h"
#include "support/GameStageRig.h"
#include "ui/ChoiceEdit.h"

namespace {

class PartnerChoicesOnStage : public stagetest::GameStageRig {
 protected:
  template <typename Window>
  Window* Top() const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* window = dynamic_cast<Window*>(child); window != nullptr && window->m_bShow != 0) return window;
    return nullptr;
  }
};

// The contact page's online-days list stands on a box of its own: between its rows, where no
// choice is written, every pixel is the box's, whatever the page writes under the list (the
// page's orange and cyan lines would otherwise show through between the choices).
TEST_F(PartnerChoicesOnStage, TheOpenOnlineDaysListCoversThePageUnderIt) {
  root_->Msg(852, 1, 0);  // the contact page, as its step link opens it
  Frame();
  auto* page = Top<CRegister2>();
  ASSERT_NE(page, nullptr);
  CChoiceEdit* days = nullptr;
  for (CControl* child = page->m_pFirstChild; child != nullptr && days == nullptr; child = child->m_pNext)
    if (auto* edit = dynamic_cast<CChoiceEdit*>(child); edit != nullptr && edit->m_nY == 158 && edit->m_nX == 190) days = edit;
  ASSERT_NE(days, nullptr) << "the online-days choice";
  ClickOn(days);
  PointAt(0, 0);
  FrameWithPicturesLoaded();
  const auto* list = Top<CEditPoper>();
  ASSERT_NE(list, nullptr) << "the click opens the list";
  ASSERT_GT(list->m_nHeight, 14);
  std::set<DWORD> between;
  for (int row = 0; row + 14 <= list->m_nHeight; row += 14)
    for (int y = row + 12; y < std::min(row + 14, list->m_nHeight - 1); ++y)
      for (int x = list->m_nScreenX + 1; x < list->m_nScreenX + list->m_nWidth - 1; ++x) between.insert(Pixel(x, list->m_nScreenY + y));
  EXPECT_EQ(between.size(), 1u) << "the page shows through between the rows";
}

}  // namespace
