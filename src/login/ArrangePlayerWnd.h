// The player ranking window (auto window 4435): the characters of the ranking the server sent
// last, ten rows of name, level and calling, and the figure of the chosen row playing on the
// right. The ranking list belongs to the client block; the window reads it and empties it when
// it closes, so a later open without a new ranking shows no rows.
#pragma once

#include "ui/WindowSAuto.h"
#include "world/ShowPlayer.h"

class CArrangePlayerWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CArrangePlayerWnd);
  DECLARE_WINDOWS_STATE()
  DECLARE_AUTO_HELP_FLAG()

 public:
  static constexpr int kId = 4435;
  static constexpr int kSkin = 237;
  static constexpr int kRows = 10;
  static constexpr int kRowLeft = 31;
  static constexpr int kRowTop = 104;
  static constexpr int kRowRight = 239;
  static constexpr int kRowHeight = 15;
  static constexpr int kRowPitch = 25;
  static constexpr int kLevelX = 112;
  static constexpr int kClassX = 145;
  static constexpr int kPreviewX = 220;
  static constexpr int kPreviewY = 100;
  static constexpr DWORD kNameColour = 0xFFFFFF00;
  static constexpr DWORD kHoverFill = 0x7FFFFFFF;
  // The close box at the top right corner.
  static constexpr int kCloseInset = 32;
  static constexpr int kCloseTop = 4;

  CArrangePlayerWnd();
  ~CArrangePlayerWnd() override;

  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  void OnDraw() override;

  // The row whose rectangle strictly holds a window point, or -1.
  int RowAt(int x, int y) const;
  int GetSelectedRow() const { return m_nSelectedRow; }
  const CShowPlayer& GetPreview() const { return m_preview; }
  const LooksRecord& GetShownLooks() const { return m_shownLooks; }

 private:
  // The preview takes the figure of ranking row `row` when the list holds one.
  void ShowRow(int row);

  CShowPlayer m_preview;
  RECT m_rows[kRows];
  int m_nSelectedRow = 0;
  // A copy of the shown record's looks: the list may grow while the window is open.
  LooksRecord m_shownLooks = {};
};
