// The hardware-token window: it shows which digit positions of the token the server wants and
// one single-character box per wanted digit, and submits the digits. It serves the log-in
// screen (log-in mode) and the root window during play (game mode).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;

class CKelvoWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CKelvoWnd);
  DECLARE_WINDOWS_STATE()

 public:
  enum Mode : int { kLogin = 0, kGame = 1 };
  static constexpr int kBoxWidth = 22;
  static constexpr int kHeadingBytes = 40;

  explicit CKelvoWnd(int mode = kLogin);
  // The window of a mode, made by its class record.
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);
  ~CKelvoWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void SetDigitalPos(const BYTE* positions, int count);
  bool OnSubmit();
  // The heading drawn above the boxes; empty without positions.
  std::string Heading() const;
  // Whether the boxes of the digit count fit the window: at least one, and no wider than it.
  bool HasUsableDigits() const;

  // The number of digits the next window asks for (program-wide, set by the caller).
  static void SetDigitCount(int count) { s_nDigitCount = count; }
  static int GetDigitCount() { return s_nDigitCount; }

  const std::vector<CCtrlEdit*>& GetEdits() const { return m_edits; }
  CCtrlEdit* GetCurrentEdit() const { return m_pCurrentEdit; }
  CCtrlButtonS* m_pKeyboardBtn = nullptr;
  CCtrlButtonS* m_pSubmitBtn = nullptr;

 private:
  int Spacing() const;
  bool IsDigitEdit(const CControl* control) const;
  void OnKeyInput(WPARAM kind, LPARAM data);

  int m_nMode = kLogin;
  std::string m_strPositions;
  std::vector<CCtrlEdit*> m_edits;
  CCtrlEdit* m_pCurrentEdit = nullptr;
  bool m_bKeyboardHidden = true;
  ITexture* m_pBoxTex = nullptr;

  static int s_nDigitCount;
};
