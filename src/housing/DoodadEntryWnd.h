// The ring menu (4358) round a function furniture piece inside a house (a fireplace, a magic
// crystal ball): transport search, skill search, appraisal, magic wish and description.
#pragma once

#include "housing/RingMenu.h"

class CDoodad;

class CDoodadEntryWnd : public CRingMenuWnd {
  DECLARE_TAGCLASS(CDoodadEntryWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4358;
  enum Button : int {
    kSearch = 0,
    kRandom = 1,
    kAppraise = 2,
    kWish = 3,
    kHelp = 4,
    kSkillSearch = 5,
    kButtonCount = 6,
  };
  static constexpr int kCrystalKind = 49;
  static constexpr int kPlainCrystal = 265;

  // The clicked piece; 0 keeps the one before.
  void SetParam(LPARAM param) override;
  DWORD GetElementId() const { return s_dwElement; }
  // The ring's mode for the piece: 0 a fireplace and the like, 2-4 crystal balls.
  static int ChooseMode(const CDoodad* doodad);

 protected:
  int RingId() const override { return kId; }
  const ButtonDesc* Buttons() const override;
  int ButtonCount() const override { return kButtonCount; }
  int InnerRadius() const override { return 44; }
  int OuterRadius() const override { return 132; }
  std::vector<int> ChooseButtons() override;
  POINT Centre() override;
  void OnButton(int index) override;

 private:
  CDoodad* Piece() const;

  static DWORD s_dwElement;
};
