// The combo box: a single-line edit that, when it gains the focus, asks its window to fill
// the one shared choice list (826) and to open the one shared drop-down under it (825 to the
// main window). A click on a choice puts its text into the edit and tells the edit's parent
// which choice was taken (523). Hovering reports the row under the pointer (524) and leaving
// the drop-down reports 525.
#pragma once

#include <string>
#include <vector>

#include "ui/Edit.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScroll;

constexpr int kCmdChoicePoper = 825;
constexpr int kNtChoiceFill = 826;

class CChoiceEdit : public CCtrlEdit {
  DECLARE_TAGCLASS(CChoiceEdit);

 public:
  CChoiceEdit();
  ~CChoiceEdit() override;

  void OnSetFocus() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnChar(DWORD character) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y, int width,
              int height) override;

  BYTE m_bTypingAllowed = 1;
};

class CEditPoper : public CCtrlWindowS {
  DECLARE_TAGCLASS(CEditPoper);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kMaxRows = 20;
  static constexpr int kRowHeight = 14;
  static constexpr int kUpButtonType = 86;
  static constexpr int kDownButtonType = 87;

  struct Choice {
    std::string text;
    DWORD colour = 0xFFFFFFFF;
  };

  CEditPoper();
  ~CEditPoper() override;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnWheel(SHORT delta) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // Opens the drop-down under an edit; null, or the edit it already serves, closes it.
  void ReloadChoice(CChoiceEdit* edit);
  int GetChoice(int x, int y) const;

  // Drops an edit that is going away as the owner.
  void ForgetOwner(const CChoiceEdit* edit);
  // Closes the list while it is open for the edit (Escape), the edit's text kept; false when it
  // serves another or is closed.
  bool CloseFor(const CChoiceEdit* edit);

  static void PushChoice(const char* text, DWORD colour = 0xFFFFFFFF);
  static void ClearChoice();
  static const std::vector<Choice>& GetChoices();
  // Where the choice texts stand in their rows: 0 left, 1 centred, 2 right.
  static int s_nAlignment;
  // The one drop-down of the process, or null.
  static CEditPoper* s_pInstance;

  CCtrlButtonS* m_pUpButton = nullptr;
  CCtrlButtonS* m_pDownButton = nullptr;
  int m_nRows = kMaxRows;
  int m_nCount = 0;
  int m_nHover = -1;
  int m_nTop = 0;
  CChoiceEdit* m_pOwner = nullptr;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  bool IsValidChoice(int index) const;
  // Moves the shown rows by a count, within the choices; the scroll bar follows.
  void ScrollRows(int rows);
  // The list goes from under the pointer: a choice it rested on is left, for the owner too.
  void LeaveChoices();
  void Close();
  void ShowScrolling(bool on);
  // The screen point the list opens at for an edit, once it has its size.
  POINT ListPlace(const CControl& edit) const;
};
