// The small panel of sub-operations that pops up above an operation button of the garden
// window while the pointer rests on it: tending (water, weed, catch insects) and picking
// (pick, while visiting, and the picking status, which only shows a tip). A choice selects
// the garden window's tool; the player then clicks plots to apply it.
#pragma once

#include <vector>

#include "garden/GardenUi.h"
#include "ui/ControlContainer.h"

class CCtrlButtonS;

class CGardenSubOperWnd : public CControlContainer {
 public:
  enum Group : int { kNone = 0, kTending = 1, kPicking = 2 };
  // Each is also its button's type.
  enum Func : int {
    kWater = garden::kWaterButtonType,
    kWeed = garden::kWeedButtonType,
    kBugs = 859,
    kSteal = 860,
    kStealStatus = 861
  };

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseLeaveChild(CControl* child, CControl* next) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void SetOperType(int group, CControl* operButton);
  int GetGroup() const { return m_nGroup; }
  std::vector<int> GetFuncs() const;
  CCtrlButtonS* GetButton(int func) const;
  // The picking status lines (the shared multi-line tip gets them on hover).
  static std::vector<std::string> StealStatusLines();

 private:
  struct Entry {
    CCtrlButtonS* button;
    int func;
  };
  void CreateSubFunc(int func, const char* caption);
  void ArrangeSubPos(CControl* operButton);
  void ClearSubFunc();
  void OnClickSubFunc(int func);
  void Hide();

  int m_nGroup = kNone;
  std::vector<Entry> m_entries;
};
