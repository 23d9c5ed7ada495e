// The recovery window of the selection screen: the account's recently deleted characters (at
// most four), one of which the player picks and asks to restore into a free slot. It asks for
// the deleted list when it is made; the confirmation box's OK comes back as 2822.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;

class CRecoverCharWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CRecoverCharWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 23;
  static constexpr int kFrameStyle = 36;
  static constexpr int kRows = 4;

  CRecoverCharWnd();
  ~CRecoverCharWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void OnRecover();

  // The row under a window point: -1 left of the rows or from their right end on; otherwise the
  // row offset from the top divided toward zero (not checked against the row count).
  int HitRow(int x, int y) const;
  int GetLastHitRow() const { return m_nLastHitRow; }

  CCtrlButtonS* m_pRecoverBtn = nullptr;
  CCtrlButtonS* m_pCancelBtn = nullptr;

 private:
  const char* m_sexTexts[2] = {"男", "女"};
  int m_nLastHitRow = -1;
  int m_nLeft = 34;
  int m_nTop = 82;
  int m_nRight = 314;
  int m_nPitch = 26;
};
