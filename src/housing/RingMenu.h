// The ring of buttons that flies out round a point of the screen (a house on the world map, a
// function furniture piece in a house): the buttons leave one after another, 60 ms apart,
// sliding from an inner to an outer arc over the top in 80 ms per button, and stay on the outer
// arc afterwards. The whole-screen window that shows the ring closes on any press that no
// button takes. It lies over the world without hiding it: what lies under the pointer stays
// hovered with its tip, and the pointer's moves and the second half of a double click whose
// first click opened the ring (a double click on a house enters it) pass on to what lies
// beneath. CHomeEntryWnd and CDoodadEntryWnd are its two menus.
#pragma once

#include <vector>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;

class CRingMenuWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS_ABSTRACT(CRingMenuWnd);

 public:
  static constexpr int kStepDegrees = 24;
  static constexpr DWORD kMsPerButton = 80;
  static constexpr DWORD kMsBetweenButtons = 60;

  struct ButtonDesc {
    int type;
    const char* tip;
    const char* text;
  };

  void OnCreate() override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The indexes of the shown buttons in ring order, and the buttons (null when not shown).
  const std::vector<int>& GetShown() const { return m_shown; }
  CCtrlButtonS* GetButton(int index) const;
  bool IsFlying() const { return m_dwStart != 0; }
  // Places the buttons for the time now: sliding while the fly-out runs, else on the outer arc.
  void UpdateRing();

 protected:
  // The window's command id, its buttons' table and size, and its radii.
  virtual int RingId() const = 0;
  virtual const ButtonDesc* Buttons() const = 0;
  virtual int ButtonCount() const = 0;
  virtual int InnerRadius() const = 0;
  virtual int OuterRadius() const = 0;
  // The buttons to show, in ring order.
  virtual std::vector<int> ChooseButtons() = 0;
  // The screen point the ring surrounds this frame.
  virtual POINT Centre() = 0;
  // A button was clicked; the ring closes afterwards.
  virtual void OnButton(int index) = 0;
  void Close();

 private:
  std::vector<int> m_shown;
  std::vector<CCtrlButtonS*> m_buttons;
  std::vector<POINT> m_inner;
  std::vector<POINT> m_outer;
  POINT m_centre{0, 0};
  DWORD m_dwStart = 0;
};
