#include "restaurant/RestaurantDynamicInfoWnd.h"

#include "core/Trace.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "ui/richtext/RichTextViewer.h"

// Registered so that the main window makes it by name like its other pages.
IMPLEMENT_TAGCLASS(CRestaurantDynamicInfoWnd, CRestaurantContainer)

void CRestaurantDynamicInfoWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantDynamicInfoWnd::OnCreate");
  SetPageSkin(8523, 0);
  SetCloseButton(m_nWidth - 31, 4, 1);
  m_view.Create(this, 22, 46, 655, 455);
  if (m_view.GetViewer() != nullptr) m_view.GetViewer()->SetFocus();
  UpdateRecord();
}

void CRestaurantDynamicInfoWnd::UpdateRecord() { m_view.SetLines(restaurant_ui::OwnRestaurant().m_recordLines); }
