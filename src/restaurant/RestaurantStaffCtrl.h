// The owner, chef and waiter figures of the dining room: animated figures the player turns
// with the mouse buttons (left turns left, right turns right) and hovers for a tip. The chef
// and waiter controls follow the employee of their id in the restaurant shown and draw nothing
// once it is gone; a chef shows its stamina face, and staff whose four kitchenware slots are
// all strengthened to 11 or more glow with an aura.
#pragma once

#include "restaurant/RestaurantEmployee.h"
#include "ui/ControlContainer.h"
#include "world/DrawCharacter.h"

class CRestaurantFigureCtrl : public CControlContainer {
  DECLARE_TAGCLASS(CRestaurantFigureCtrl);

 public:
  static constexpr int kWidth = 130;
  static constexpr int kHeight = 120;
  static constexpr int kDirections = 8;

  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;

  int GetDir() const { return m_nDir; }
  void TurnLeft() { SetDir((m_nDir + kDirections - 1) % kDirections); }
  void TurnRight() { SetDir((m_nDir + 1) % kDirections); }
  CDrawCharacter& Figure() { return m_figure; }

  // The aura effect of four kitchenware levels (0 for none: a slot below 11 or empty).
  static int AuraEffect(const int (&levels)[CRestaurantEmployee::kChujuSlots]);
  // The frame of an effect shown at a tick: frames are counted from the first frame + 1.
  static int AuraFrame(DWORD tick, int firstFrame, int frames, int speed);

 protected:
  virtual int StartDir() const { return 0; }
  void SetDir(int direction);
  void DrawFigure(const BYTE* looks, int sex, int state);
  void DrawAura(const CRestaurantEmployee& employee);

  CDrawCharacter m_figure;
  POINT m_pointer{};  // the root's pointer as the last draw tested it
  int m_nDir = 0;
};

class CRestaurantBossCtrl : public CRestaurantFigureCtrl {
  DECLARE_TAGCLASS(CRestaurantBossCtrl);

 public:
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
};

// A chef or a waiter: the employee of the id in the restaurant shown.
class CRestaurantStaffCtrl : public CRestaurantFigureCtrl {
  DECLARE_TAGCLASS(CRestaurantStaffCtrl);

 public:
  bool OnMouseMove(int x, int y) override;
  void Draw() override;

  const CRestaurantEmployee* GetEmployee() const;

  DWORD m_dwEmployeeId = 0;

 protected:
  virtual bool IsChefFigure() const { return false; }
};

class CRestaurantChefCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAGCLASS(CRestaurantChefCtrl);

 protected:
  int StartDir() const override { return 5; }
  bool IsChefFigure() const override { return true; }
};

class CRestaurantWaiterCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAGCLASS(CRestaurantWaiterCtrl);
};
