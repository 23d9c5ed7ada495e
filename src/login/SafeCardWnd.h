// The security-card window: a picture of the printed matrix card with the asked cell
// highlighted, three answer edits fed by the keyboard or the window's own digit buttons, and
// the answer request. It also builds the report text the server sends after a correct answer.
#pragma once

#include <cstddef>
#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;

// One asked cell: its label as sent (A1, H15 ...), its 0-based column and row.
class CCoordinate {
 public:
  CCoordinate& operator=(const std::string& text);

  std::string m_strLabel;
  int m_nColumn = 0;
  int m_nRow = 0;
};

class CSafeCardWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSafeCardWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCells = 3;
  static constexpr std::size_t kPieceBytes = 255;
  static constexpr std::size_t kReportBytes = 6;

  CSafeCardWnd();

  void OnCreate() override;
  void OnDraw() override;
  void OnSetFocus() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void ParseCoordinate(const BYTE* data, std::size_t length);
  void OnNumInput(int digit);
  bool OnLogin();
  void OnBack();
  void DrawCoordinate();
  // The answer text: label:digits of the three cells joined by '|'.
  std::string AnswerText() const;
  // The report text of a card report; false (and no text) for a report under 6 bytes.
  static bool ParseSecurity(const BYTE* report, std::size_t length, std::string& text);

  static int GetCardType() { return s_nCardType; }
  const CCoordinate& GetCell(int i) const { return m_cells[i]; }
  int GetColumns() const { return m_nColumns; }
  int GetRows() const { return m_nRows; }
  CCtrlEdit* GetEdit(int i) const { return i >= 0 && i < kCells ? m_pEdits[i] : nullptr; }
  CCtrlButtonS* GetDigitButton(int d) const { return d >= 0 && d <= 9 ? m_pDigitBtn[d] : nullptr; }
  CCtrlButtonS* m_pLoginBtn = nullptr;
  CCtrlButtonS* m_pBackBtn = nullptr;

 private:
  int CurrentCell() const;

  CCoordinate m_cells[kCells];
  int m_nColumns = 8;
  int m_nRows = 15;
  CCtrlEdit* m_pEdits[kCells] = {};
  CCtrlEdit* m_pCurrentEdit = nullptr;
  CCtrlButtonS* m_pDigitBtn[10] = {};

  static int s_nCardType;
};
