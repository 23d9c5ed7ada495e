// Two small windows of the magic house functions: the introduction of a function (4384) with
// where the house has its piece, and the house jump (4373) that searches houses by the wish
// they offer and jumps into one of them.
#pragma once

#include <memory>
#include <string>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CChoiceEdit;
class CDoodad;
class CCardHelper;

class CFireplaceIntroWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CFireplaceIntroWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4384;
  static constexpr RECT kPicture{25, 87, 134, 193};

  CFireplaceIntroWnd();
  ~CFireplaceIntroWnd() override;
  void SetParam(LPARAM param) override { m_nKind = static_cast<int>(param); }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  const CDoodad* GetDoodad() const { return m_pDoodad.get(); }
  // The help card of the kind (8 + kind mod 5), or null.
  const CCardHelper* Card() const;

 private:
  void DrawFallbackPicture();

  int m_nKind = 0;
  DWORD m_dwOpened = 0;
  std::unique_ptr<CDoodad> m_pDoodad;
};

class CFireplaceJumpWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CFireplaceJumpWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4373;
  static constexpr int kRows = 5;
  static constexpr int kHighestLevel = 17;

  ~CFireplaceJumpWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void PopWishNameSel();
  void PopWishLvlSel();
  void Search();
  void Jump();
  void StepPage(int delta);
  // The row rectangle of a row on the page.
  static RECT RowRect(int row);

  bool HasSelection() const { return m_bSelected; }
  int GetSelectedIndex() const { return m_nSelected; }
  CChoiceEdit* GetNameEdit() const { return m_pName; }
  CChoiceEdit* GetLevelEdit() const { return m_pLevel; }
  CCtrlButtonS* GetSearchButton() const { return m_pSearch; }
  CCtrlButtonS* GetJumpButton() const { return m_pJump; }
  CCtrlButtonS* GetCloseButton() const { return m_pClose; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }
  CCtrlButtonS* GetNameArrow() const { return m_pNameArrow; }
  CCtrlButtonS* GetLevelArrow() const { return m_pLevelArrow; }

 private:
  void ClearSelection();

  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pJump = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CChoiceEdit* m_pName = nullptr;
  CCtrlButtonS* m_pNameArrow = nullptr;
  CChoiceEdit* m_pLevel = nullptr;
  CCtrlButtonS* m_pLevelArrow = nullptr;
  int m_nSelected = -1;
  bool m_bSelected = false;
  int m_nSelectedRow = -1;
};
