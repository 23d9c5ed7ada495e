// Paged window R: window Q with one skin texture per page, state and interface colour
// variant, its own standard switch and close buttons, children that stay visible while the
// window is folded, six text colours and the window's focus records.
#pragma once

#include <vector>

#include "ui/WindowQ.h"

class CCtrlButtonS;
class CGoodRecord;

class CCtrlWindowR : public CCtrlWindowQ {
  DECLARE_TAGCLASS(CCtrlWindowR);

 public:
  static constexpr int kTextColorCount = 6;

  CCtrlWindowR();

  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  // While folded only the always-draw children are drawn and offered events.
  CControl* ChildMsg(int code, WPARAM first, LPARAM second) override;
  virtual bool IsFolded() const { return m_nState == kStateFolded; }
  void SetSwitchButton(int, int, int) override {}
  void SetCloseButton(int, int, int) override {}
  void RemoveBodyChildControl() override;
  void SwitchToPage(int page) override;
  int PointInPage(int x, int y) override;
  using CCtrlWindowQ::Create;
  bool Create(CControl* parent, int x, int y, int unusedTexture, int pageCount, int page) override;
  void OnClickSwitchButton() override;

  virtual void AddAlwaysDraw(CControl* control);
  virtual void RemoveAlwaysDraw(CControl* control);
  virtual void SetFocusGood(CGoodRecord* record, bool flag);
  // A record whose first 16-bit value is its kind (0 = empty).
  virtual void SetFocusData(void* record, bool flag);
  virtual void ClearFocus();
  virtual CGoodRecord* GetFocusGood() const { return m_pFocusGood; }
  virtual void* GetFocusData() const { return m_pFocusData; }
  virtual void OnLoadPage(int) {}

  void LoadPage();
  // Skin texture number of the current page, state and colour variant.
  int SkinNumber() const;

  int m_nSkinBase = 0;
  int m_nVariantsPerState = 4;
  int m_nColorVariant = 0;
  DWORD m_dwTextColors[kTextColorCount] = {};
  CCtrlButtonS* m_pSwitchBtn = nullptr;
  CCtrlButtonS* m_pCloseBtn = nullptr;
  std::vector<CControl*> m_alwaysDraw;
  CGoodRecord* m_pFocusGood = nullptr;
  void* m_pFocusData = nullptr;

 protected:
  bool IsBodyChild(const CControl* child) const override;
  void UpdateColorVariant();
  // The body drawing: everything when open, the skin and the always-draw list when folded.
  void DrawBody();
};
