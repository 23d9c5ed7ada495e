// A row or column of standard buttons of which exactly one is selected: tabs and radio
// choices. The selected button is drawn pressed, is disabled and lies on top of its
// neighbours; the parent hears 513 with the selected index whenever a button is chosen.
#pragma once

#include <vector>

#include "ui/Window.h"

class CCtrlButtonS;

class CCtrlRadioGroup : public CCtrlWindow {
  DECLARE_TAGCLASS(CCtrlRadioGroup);

 public:
  CCtrlRadioGroup() = default;

  using CCtrlWindow::Create;
  virtual bool Create(CControl* parent, int x, int y, int firstType, int count, int selected, int spacing,
                      bool sameType);
  void OnCreate() override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int, int) override { return false; }
  // A row of tabs closes nothing: Escape and the other keys go on to the window that holds it.
  bool OnKeyDown(int, WPARAM) override { return false; }
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void SetState(int index);
  void SetRadioTips(const char* text, int index);
  void SetRadioText(const char* text, int index);
  void SetRadioByttonType(int type, int index);
  void SetRadioFlash(int index, bool on);
  int GetRadioCount() const { return static_cast<int>(m_buttons.size()); }
  int GetRadioSize(int index) const;
  int GetRadioPos(int index) const;
  CCtrlButtonS* GetRadio(int index) const;
  void ArrangeTabs();

  int m_nFirstType = 0;
  BYTE m_bSameType = 1;
  BYTE m_bPacked = 0;
  // Packed buttons overlapping the one before by this many pixels (a strip of tabs that share
  // their edge line).
  int m_nOverlap = 0;
  int m_nCount = 0;
  int m_nSelected = 0;
  int m_nSpacing = 0;
  std::vector<CCtrlButtonS*> m_buttons;
  BYTE m_bAsyncLoad = 1;

 private:
  void Select(int index);
  void LayOut();
};
