// The player monitor in the top-left corner: the own character's portrait on a button that
// opens the character window, with health, mana and energy bars, the level and the share of
// experience gained.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonR;

class CPlayerMonWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPlayerMonWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kWidth = 168;
  static constexpr int kHeight = 72;
  static constexpr POINT kPortraitOrigin{6, 5};
  static constexpr int kPortraitSize = 64;
  static constexpr int kPortraitButton = 456;
  static constexpr int kCmdEquipWnd = 4394;

  CPlayerMonWnd() = default;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  bool OnLeftButtonDown(int, int) override { return false; }
  bool IsInMask(int x, int y) override;

  CCtrlButtonR* GetPortraitButton() const { return m_pPortraitButton; }

 private:
  CCtrlButtonR* m_pPortraitButton = nullptr;
};
