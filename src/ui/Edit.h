// The single-line text edit: a GBK byte string with one class per byte (so that the caret, a
// deletion or a selection never stops between the two bytes of a character), a caret, a
// selection and a horizontal view window. Pixel widths come from the byte classes, never from
// the font: 6 pixels a byte, 8 for the two bytes of a wide pair (lead byte 0xFF).
//
// Notifications to the parent: 514 Enter, 515 cleared by Escape, 516 focus gained, 517 focus
// lost (queued, only with the notify-lost-focus flag), 520 text changed; the first parameter
// is the edit's value (the number its digits form in number-only mode, else 0).
#pragma once

#include <string>
#include <vector>

#include "ui/Control.h"

// Layout flags of the edit's text.
enum EditLayout : DWORD {
  kEditAlignLeft = 1,
  kEditAlignCenter = 2,
  kEditAlignRight = 4,
  kEditFrame = 8,
};

class CCtrlEdit : public CControl {
  DECLARE_TAGCLASS(CCtrlEdit);

 public:
  static constexpr int kDefaultMaxLen = 512;

  // Byte classes.
  static constexpr BYTE kClassSingle = 0;
  static constexpr BYTE kClassLead = 16;
  static constexpr BYTE kClassTrail = 17;
  static constexpr BYTE kClassWideLead = 32;
  static constexpr BYTE kClassWideTrail = 33;

  CCtrlEdit();
  ~CCtrlEdit() override;

  void SetText(const char* text) override;
  const char* GetText() const override { return m_strEdit.c_str(); }
  // A disabled edit only shows its text: it takes no focus, and one disabled with the focus
  // (an edit takes it when created) gives it to its parent.
  bool SetFocus() override;
  void OnSetEnable(bool enable) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnChar(DWORD character) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void Draw() override;

  using CControl::Create;
  virtual bool Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                      int width, int height);
  virtual void OnCopy();
  virtual void OnEscape();
  virtual void OnCut();
  virtual void OnPaste();
  virtual void OnEntry();
  virtual void OnLeft();
  virtual void OnRight();
  virtual void OnDelete();
  virtual void OnBack();
  virtual void OnHome();
  virtual void OnEnd();
  virtual void OnSelectAll();
  virtual bool OnUp() { return false; }
  virtual bool OnDown() { return false; }
  virtual bool HasFocus() const { return m_bFocused != 0; }
  virtual void MsgToParent(int code, int value);
  virtual void ClearText();
  virtual bool IsCharStart(int index) const;
  virtual void InsertChar(BYTE byte);
  virtual void InsertStr(const char* text);
  virtual int DelStr(bool backward);
  virtual int GetMousePos(int x, int y, int& pixel) const;

  void SetMaxLen(int length);
  void SetCaretColor(DWORD colour) { m_dwCaretColor = colour; }
  void SetNumberOnly(bool on) { m_bNumberOnly = on ? 1 : 0; }
  // Typed spaces are refused.
  void SetNoSpace(bool on) { m_bNoSpace = on ? 1 : 0; }
  void SetPassword(bool on) { m_bPassword = on ? 1 : 0; }
  void RefreshSelect();
  bool CopyToClipboard(int a, int b);
  void UpdateView();

  int GetValue() const { return m_nValue; }
  int GetCaret() const { return m_nCaret; }
  int GetCaretPixel() const { return m_nCaretPixel; }
  int GetSelStart() const { return m_nSelStart; }
  int GetSelEnd() const { return m_nSelEnd; }
  int GetViewStart() const { return m_nViewStart; }
  int GetViewEnd() const { return m_nViewEnd; }
  int GetMaxLen() const { return m_nMaxLen; }
  const std::vector<BYTE>& GetClasses() const { return m_classes; }

  int m_nMaxLen = kDefaultMaxLen;
  BYTE m_bPassword = 0;
  BYTE m_bNumberOnly = 0;
  BYTE m_bNoSpace = 0;
  DWORD m_dwCaretColor = 0xFFFFFFFF;
  BYTE m_bSelecting = 0;
  int m_nSelStart = 0;
  int m_nSelEnd = 0;
  int m_nSelStartPixel = 0;
  int m_nSelEndPixel = 0;
  int m_nCaret = 0;
  int m_nCaretPixel = 0;
  int m_nViewStart = 0;
  int m_nViewEnd = 0;
  BYTE m_bNotifyLostFocus = 0;
  int m_nValue = 0;
  BYTE m_byLastClass = kClassSingle;
  std::vector<BYTE> m_classes;
  std::string m_strEdit;
  DWORD m_dwLayout = 0;
  DWORD m_dwTextColor = 0xFFFFFFFF;

 protected:
  // The class a byte takes after the byte inserted before it.
  static BYTE ClassAfter(BYTE previousClass, BYTE byte);
  static int ClassWidth(BYTE byteClass) { return byteClass == kClassWideLead || byteClass == kClassWideTrail ? 8 : 6; }
  int ByteWidth(int index) const { return ClassWidth(m_classes[static_cast<size_t>(index)]); }
  // Width of the character that starts at / ends before an index.
  int CharWidthAt(int index) const;
  int CharWidthBefore(int index) const;
  // Whether the class array matches the text and the caret and selection lie inside it.
  bool IsConsistent() const;
  int TextLength() const { return static_cast<int>(m_strEdit.size()); }
  bool HasSelection() const { return m_nSelStart != m_nSelEnd; }
  void UpdateValue();
  // Create without taking the focus: size, font, text colour and the control itself.
  bool CreateEdit(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                  int width, int height);

 private:
  // Set when a lead byte was refused, so that its second byte is refused as well.
  BYTE m_bSkipTrail = 0;
};
