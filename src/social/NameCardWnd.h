// A player's name card on two pages: read-only for other players, editable with a save button
// for the player's own card. Switching pages rebuilds the page's controls from the card, so
// only the save button keeps what was typed.
#pragma once

#include <array>

#include "ui/WindowS.h"

class CCtrlButtonS;

class CNameCardWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CNameCardWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 829;
  static constexpr int kFields = 16;
  enum Mode : int { kReadOnly = 1, kEditable = 3 };

  explicit CNameCardWnd(int mode = kReadOnly);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // Stores the current page's texts into the card and sends the player's card.
  void Save();
  void SwitchPage();
  int GetMode() const { return m_nMode; }
  CControl* GetFieldControl(int field) const { return m_controls[static_cast<std::size_t>(field)]; }
  CCtrlButtonS* GetSaveButton() const { return m_pSave; }

 private:
  int m_nMode;
  CCtrlButtonS* m_pSave = nullptr;
  CCtrlButtonS* m_pPageButton = nullptr;
  std::array<CControl*, kFields> m_controls{};
};
