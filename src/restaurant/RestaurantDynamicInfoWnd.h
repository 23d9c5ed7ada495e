// The restaurant's news page: the business record lines of the player's own restaurant in a
// rich-text view ("当前没有记录" while there are none).
#pragma once

#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantRecordView.h"

class CRestaurantDynamicInfoWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantDynamicInfoWnd);

 public:
  CRestaurantDynamicInfoWnd() = default;
  // Tells the main window that the page is gone: with no other page open it shows the
  // information page again, from which the news were opened.
  ~CRestaurantDynamicInfoWnd() override;

  void OnCreate() override;
  void UpdateRecord();
  const CRestaurantRecordView& GetView() const { return m_view; }

 private:
  CRestaurantRecordView m_view;
};
