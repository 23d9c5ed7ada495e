// The catalogue's page of one furniture series (4375): the series' pieces as a grid of pictures
// (fifteen a page), the current piece with one button per grade, the grade's picture and texts,
// copying white bookmarks into furniture cards of the current grade, and crafting that grade.
#pragma once

#include <string>

#include "housing/FurnitureBaseWnd.h"

class CCtrlRadioGroup;
class CFurniture;
class CFurnitureGrade;
class CFurnitureSeries;

class CFurnitureHelpWnd : public CFurnitureBaseWnd {
  DECLARE_TAGCLASS(CFurnitureHelpWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4375;
  static constexpr int kPiecesPerPage = 15;
  enum Command : int { kRebuildGrid = 10, kPickPiece = 11, kBackToContents = 12, kPickGrade = 13 };
  static constexpr int kCopyRequest = 25;
  static constexpr int kBookmarkStdMode = 274;
  static constexpr int kLinkTextLength = 36;

  CFurnitureHelpWnd();
  void SetParam(LPARAM param) override { SetSeriesId(static_cast<int>(param)); }
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;

  void SetSeriesId(int seriesId);
  void Scan1stFurniture();
  void UpdateCurPage();
  void UpdateCurFurniture();
  void UpdateCurGrade();
  void OnCopy();
  const CFurnitureGrade* FindCurGrade() const;
  bool CheckGrade(int grade) const;

  // A grid entry's text: the name padded with "-" to 36 characters, its 1-based number
  // written over the end.
  static std::string PieceLinkText(const std::string& name, int number);
  // The look of a grade button by the grade's GradeButtonIndex (0 for none).
  static int GradeButtonLook(int gradeButtonIndex);

  int GetSeriesId() const { return m_nSeriesId; }
  int GetCurPiece() const { return m_nCurPiece; }
  int GetCurGrade() const { return m_nCurGrade; }
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  bool IsHighlighted() const { return m_bHighlight != 0; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetCopy() const { return m_pCopy; }
  CCtrlButtonS* GetBackButton() const { return m_pBack; }
  CCtrlRadioGroup* GetGrades() const { return m_pGrades; }

 private:
  const CFurnitureSeries* Series() const;
  const CFurniture* CurPiece() const;
  void OnGradeClick(int grade);
  // The group shows the current grade; grades without cards stay disabled.
  void SelectGrade(int grade);
  bool SendCopy(DWORD goodId, int itemIndex);

  int m_nSeriesId = 0;
  int m_nCurPiece = -1;
  int m_nCurGrade = 0;
  int m_nPage = 0;
  int m_nPageCount = 0;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlRadioGroup* m_pGrades = nullptr;
  CCtrlButtonS* m_pCopy = nullptr;
  CCtrlButtonS* m_pBack = nullptr;
  int m_bHighlight = 0;
};
