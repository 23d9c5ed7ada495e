// The restaurant's news page: the business record lines of the player's own restaurant in a
// rich-text view ("当前没有记录" while there are none).
#pragma once

#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantRecordView.h"

class CRestaurantDynamicInfoWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantDynamicInfoWnd);

 public:
  CRestaurantDynamicInfoWnd() = default;

  void OnCreate() override;
  void UpdateRecord();
  const CRestaurantRecordView& GetView() const { return m_view; }

 private:
  CRestaurantRecordView m_view;
};
