// The multi-line text box: message bodies, notes and board posts, editable or read-only. The
// text is GBK with CR LF line breaks and one start flag per byte (0 for the second byte of a
// double-byte character and for a line feed), so that the caret never stops inside a
// character or between CR and LF. Display lines are cut at line breaks and at a fixed wrap
// width (columns x 6 pixels) and shown from a top line. The parent hears only about Enter
// (514) and double clicks (264 with the click's y).
#pragma once

#include <string>
#include <vector>

#include "ui/Control.h"

class CCtrlMultiEdit : public CControl {
  DECLARE_TAGCLASS(CCtrlMultiEdit);

 public:
  enum LineKind : BYTE { kLineEnd = 0, kLineBreak = 1, kLineWrapped = 2 };
  struct LineData {
    int start = 0;
    int end = 0;  // one past the last byte, line-break bytes excluded
    BYTE kind = kLineEnd;
  };
  static constexpr int kMaxCopyBytes = 1024;

  CCtrlMultiEdit(int maxLength = 12288, int columns = 80, int visibleLines = 20, bool editable = true);
  ~CCtrlMultiEdit() override;

  void SetText(const char* text) override;
  const char* GetText() const override { return m_strEdit.c_str(); }
  void OnSetFocus() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnChar(DWORD character) override;
  bool OnMouseMove(int x, int y) override;
  bool OnWheel(SHORT delta) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void Draw() override;

  using CControl::Create;
  virtual bool Create(CControl* parent, int unused, int x, int y, int width, int height);

  void SetInitText(const char* text);
  // Whether the text is still the prompt that the first focus clears.
  bool ShowsInitText() const { return m_bInitText != 0; }
  bool InsertChar(BYTE byte);
  bool InsertStr(int position, const char* text);
  bool DelStr(int position, int count);
  void UpdateLineData();
  void ClearLineData();
  int GetCaretLine();
  bool IsCaretInLine(int line) const;
  // Column of the point (x, y) in its row; the row is counted from the top line.
  void GetMousePos(int& column, int& row, int x, int y) const;
  void UpdateSelect();
  void DrawHighArea(int x, int line, int y);

  void OnEntry();
  void OnBack();
  void OnDel();
  void OnLeft();
  void OnRight();
  void OnUp();
  void OnDown();
  void OnHome();
  void OnEnd();
  void OnSelectAll();
  void OnCopy();
  void OnCut();
  void OnPaste();
  bool CopyToClipboard(int start, int end);

  int GetLineCount() const { return m_nLineCount; }
  void SetTopLine(int line) {
    if (line >= 0 && line < m_nLineCount) m_nTopLine = line;
  }
  int GetTopLine() const { return m_nTopLine; }
  int GetPageLines() const { return m_nVisibleLines; }
  void SetEditable(bool on) { m_bEditable = on ? 1 : 0; }
  bool IsEditable() const { return m_bEditable != 0; }
  void SetTightLines(bool on) { m_bTightLines = on ? 1 : 0; }
  bool IsModified() const { return m_bModified != 0; }
  void SetNoFocus() { m_bFocusToParent = 1; }
  int GetCaret() const { return m_nCaret; }
  void SetCaret(int caret) { m_nCaret = caret; }
  const LineData& GetLine(int line) const { return m_lines[static_cast<size_t>(line)]; }
  const std::vector<BYTE>& GetStartFlags() const { return m_flags; }

  std::string m_strEdit;
  std::vector<BYTE> m_flags;
  std::vector<LineData> m_lines;
  int m_nMaxLen;
  int m_nColumns;
  BYTE m_bEditable;
  int m_nVisibleLines;
  int m_nCaret = 0;
  int m_nLineCount = 0;
  int m_nTopLine = 0;
  DWORD m_dwSelColor = 0xFF0000FF;
  DWORD m_dwCaretColor = 0xFFFFFFFF;
  BYTE m_bSelecting = 0;
  int m_nSelStart = 0;
  int m_nSelEnd = 0;
  BYTE m_bPendingSecond = 0;
  BYTE m_bModified = 0;
  BYTE m_bTightLines = 0;
  BYTE m_bInitText = 0;
  BYTE m_byEffectKind = 0;
  DWORD m_dwEffectColor = 0;
  BYTE m_byEffectExtra = 0;
  DWORD m_dwTextColor = 0xFFFFFFFF;

 private:
  int TextLength() const { return static_cast<int>(m_strEdit.size()); }
  bool IsStart(int index) const {
    return index < 0 || index >= static_cast<int>(m_flags.size()) || m_flags[static_cast<size_t>(index)] != 0;
  }
  bool HasSelection() const;
  int Width(int from, int to) const;
  int LinePitch() const { return m_bTightLines != 0 ? 12 : 16; }
  // Start flags of a text walked on its own.
  static void ClassifyInto(const char* text, std::size_t length, std::vector<BYTE>& flags);
  // The caret on another display line at the same offset from the line start.
  void MoveToLine(int line);
  void KeepTopAboveCaret();
  void KeepCaretVisible();
  void DeleteSelectionOrChar(bool backward);
  int CaretFromPoint(int x, int y) const;
};
