// The symbol palette: 129 GBK symbols in 11 rows of 12 beside the edit that opened it. One
// palette serves the whole process; the root window makes it on first use and hides it when
// it is done (command 1307). A click on a symbol inserts it into the target edit; a click
// beside the symbols, or the focus going elsewhere, closes it.
#pragma once

#include "platform/Types.h"
#include "ui/WindowS.h"

class CSymboledEdit;

class CSymbolWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSymbolWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSymbolCount = 129;
  static constexpr int kColumns = 12;
  static constexpr int kRows = 11;
  static constexpr int kSkin = 6;
  static constexpr DWORD kShade = 0xB0000000;

  CSymbolWndQ();
  ~CSymbolWndQ() override;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;

  // The edit that receives the symbols; the palette moves beside the window that holds the
  // edit, level with the edit (under the edit where the screen has no room beside the window).
  // Null only forgets the edit.
  void SetTarget(CSymboledEdit* edit);
  CSymboledEdit* GetTarget() const { return m_pTarget; }
  // An edit going away stops being the target; the palette then hides.
  void ForgetTarget(const CSymboledEdit* edit);

  // The symbol under a window point, or -1.
  int SymbolAt(int x, int y) const;
  int GetHovered() const { return m_nHovered; }
  int GetCellWidth() const { return m_nCellWidth; }
  int GetCellHeight() const { return m_nCellHeight; }

  // The two bytes of symbol i (0 to 128) as a terminated text.
  static void GetSymbol(int i, char text[3]);
  // The one palette of the process, or null.
  static CSymbolWndQ* s_pInstance;

 private:
  void Close();

  int m_nCellWidth;
  int m_nCellHeight;
  int m_nHovered = -1;
  RECT m_rcHover = {};
  CSymboledEdit* m_pTarget = nullptr;
};
