// The creation window of the selection screen: four choices turned with arrows (job, sex, hair
// style, hair colour) on a live figure preview, a name checked on the client before it goes
// out, a name query and the creation request. The choices live in the window; the preview's
// looks go to the client data block, where the preview slot window reads them.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CSymboledEdit;
class CCtrlMultiEdit;
class CCharWndQ;

class CCreateCharWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCreateCharWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  enum Row : int { kRowRandom = -1, kRowJob = 0, kRowSex = 1, kRowHairStyle = 2, kRowHairColor = 3 };
  static constexpr int kRows = 4;
  static constexpr int kSkin = 24;
  static constexpr int kFrameStyle = 39;
  static constexpr int kHairCount = 10;
  static constexpr int kHairColors = 16;
  static constexpr int kRandomColors = 15;
  static constexpr int kJobs = 4;
  static constexpr int kNameLimit = 14;
  static constexpr int kAnswerRefused = 2820;
  static constexpr WORD kModeBeginner = 1;
  static constexpr WORD kModeJobs = 9;

  CCreateCharWndQ();
  ~CCreateCharWndQ() override;

  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void SetCreateCharTypes(int row);
  // True when the name is refused (the player is told why); false when it may be sent.
  bool InvalidName(const char* text);
  void OnSubmit();
  void DrawCaption();

  // The value text of a row, or its label when the value has none.
  std::string GetRowText(int row) const;
  // The description of the current job, or the beginner description in creation mode 1.
  std::string GetDescText() const;
  // The element under a window point (0 none, 1 OK ... 8 hair colour row).
  int HoverElement(int x, int y) const;
  // The figure kind and job number the choices send.
  void GetKindAndJob(int& figureKind, int& jobNumber) const;
  // The hair part of a style for a sex (0 for style 0).
  static int HairPart(int style, int sex);

  int GetSex() const { return m_chSex; }
  int GetHairStyle() const { return m_nHairStyle; }
  int GetHairColor() const { return m_nHairColor; }
  int GetJob() const { return m_nJob; }
  int GetHovered() const { return m_nHovered; }
  int GetDescribedRow() const { return m_nDescribedRow; }
  CCtrlButtonS* GetArrow(int row, bool right) const { return right ? m_pRight[row] : m_pLeft[row]; }
  CSymboledEdit* GetNameEdit() const { return m_pNameEdit; }
  CCtrlMultiEdit* GetDescBox() const { return m_pDescBox; }
  CCharWndQ* GetPreview() const { return m_pPreview; }

  CCtrlButtonS* m_pOkBtn = nullptr;
  CCtrlButtonS* m_pCancelBtn = nullptr;
  CCtrlButtonS* m_pCheckBtn = nullptr;

 private:
  static WORD Mode();
  void OnArrow(int row, int delta);
  void ShowDescText(const std::string& text);
  void SelectName();

  CCtrlButtonS* m_pLeft[kRows] = {};
  CCtrlButtonS* m_pRight[kRows] = {};
  CSymboledEdit* m_pNameEdit = nullptr;
  CCtrlMultiEdit* m_pDescBox = nullptr;
  CCharWndQ* m_pPreview = nullptr;
  int m_nHovered = 0;
  signed char m_chSex = 0;
  int m_nHairStyle = 0;
  int m_nHairColor = 0;
  int m_nJob = 0;
  POINT m_anchors[kRows] = {{98, 66}, {98, 92}, {98, 118}, {98, 144}};
  const char* m_labels[kRows] = {"人族", "性别", "发型", "发色"};
  int m_nDescribedRow = 0;
  std::string m_strShownDesc;
};
