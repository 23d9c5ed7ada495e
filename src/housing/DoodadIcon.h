// The furniture icons of the house windows: CDoodadIcon tells its window which good was
// clicked, and CRepairIcon shows one entry of a furniture list of the house (placed, in the bag
// or in the recycle bin) with its durability under it.
#pragma once

#include <string>

#include "items/CtrlGoodIcon.h"

class CDoodadIcon : public CCtrlGoodIcon {
  DECLARE_TAGCLASS(CDoodadIcon);

 public:
  static constexpr DWORD kDuraLabel = 0x1;

  bool OnLeftButtonUp(int x, int y) override;

  DWORD m_dwLabelFlags = 0;
};

class CRepairIcon : public CDoodadIcon {
  DECLARE_TAGCLASS(CRepairIcon);

 public:
  // The pack the icons are made with; their goods come from the lists, not from the pack.
  static constexpr int kPack = 52;
  // The list of the house's furniture the icon shows (CHouseMiscMgr::ListType).
  int m_nListType = 0;

  CGoodRecord* GetGood() override;
  int GetPackMaxNum(int packType = 0) override;
  void OnDraw() override;
  // The durability label of a good: "%d/%d" in whole points, rounded.
  static std::string DuraText(const CGoodRecord& good);
};
