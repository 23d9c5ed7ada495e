// The house ring menu (4357) that flies out of a house on the world map when the player clicks
// it: enter, details, and for his own house take back.
#pragma once

#include "housing/RingMenu.h"

class CHomeEntryWnd : public CRingMenuWnd {
  DECLARE_TAGCLASS(CHomeEntryWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4357;
  enum Button : int { kEnter = 0, kDetails = 1, kSettings = 2, kTakeBack = 3, kButtonCount = 4 };

  void OnTool();
  void OnTakeBack();

 protected:
  int RingId() const override { return kId; }
  const ButtonDesc* Buttons() const override;
  int ButtonCount() const override { return kButtonCount; }
  int InnerRadius() const override { return 46; }
  int OuterRadius() const override { return 140; }
  std::vector<int> ChooseButtons() override;
  POINT Centre() override;
  void OnButton(int index) override;
};
