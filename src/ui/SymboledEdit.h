// A one-line edit with a button beside it for symbols the keyboard does not offer. The button
// shows while the edit, this control or the symbol palette has the focus; a click asks the
// root window (command 1307) to open the shared palette beside this edit, a second click closes
// it, and the palette inserts its symbols at the edit's caret within the edit's length limit.
// The edit's notices (Enter, Escape, changes, focus) go on to the window that holds this control,
// with the edit as their sender.
#pragma once

#include "ui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlEdit;

// The root command that opens (word 1, the edit as parameter) and closes (word 0) the palette.
inline constexpr int kCmdSymbolWnd = 1307;

class CSymboledEdit : public CControlContainer {
  DECLARE_TAGCLASS(CSymboledEdit);

 public:
  static constexpr int kButtonType = 208;
  static constexpr int kEditHeight = 16;

  CSymboledEdit();
  ~CSymboledEdit() override;

  using CControlContainer::Create;
  // The container at (x, y) with the edit's width; its height follows from the edit and button.
  bool Create(CControl* parent, int x, int y, int width);
  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  const char* GetText() const override;

  // Inserts a text at the inner edit's caret; an edit that cannot hold it refuses it whole.
  void InsSymbol(const char* text);

  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetButton() const { return m_pButton; }
  // The focus is on the edit, on this control or on the symbol palette.
  bool IsInUse() const;

 private:

  CCtrlButtonS* m_pButton = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  BYTE m_bPassingOn = 0;  // an edit's notice is on its way to the parent
};
