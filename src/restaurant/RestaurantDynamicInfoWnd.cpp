#include "restaurant/RestaurantDynamicInfoWnd.h"

#include "core/Trace.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "ui/richtext/RichTextViewer.h"

// Registered so that the main window makes it by name like its other pages.
IMPLEMENT_TAGCLASS(CRestaurantDynamicInfoWnd, CRestaurantContainer)

namespace {

// The main window's notice for a page that went: it opens the information page when none is open.
constexpr WPARAM kGoneNotice = 126;

}  // namespace

void CRestaurantDynamicInfoWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantDynamicInfoWnd::OnCreate");
  SetPageSkin(8523, 0);
  SetCloseButton(m_nWidth - 31, 4, 1);
  m_view.Create(this, 22, 46, 655, 455);
  if (m_view.GetViewer() != nullptr) m_view.GetViewer()->SetFocus();
  UpdateRecord();
}

CRestaurantDynamicInfoWnd::~CRestaurantDynamicInfoWnd() {
  restaurant_ui::PushFrameMsg(restaurant_ui::kRestaurantWndCmd, kGoneNotice, CtrlParam(this));
}

void CRestaurantDynamicInfoWnd::UpdateRecord() { m_view.SetLines(restaurant_ui::OwnRestaurant().m_recordLines); }
