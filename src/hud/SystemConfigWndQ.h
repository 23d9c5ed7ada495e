// The in-game settings dialog: three tabs (graphics, sound, game) that edit the edit copy of
// the settings, a live preview of the interface tint, Default, OK and Cancel. Closing the
// dialog (its destruction) saves what changed and applies it. Switching tabs takes the left
// tab's values; Cancel drops the open tab's changes and the tint preview.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScroll;
class CConfigData;

class CSystemConfigWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSystemConfigWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 385;  // one skin per tab: 385, 386, 387
  enum Tab : int { kGraphic = 0, kSound = 1, kGame = 2, kNoTab = 3 };
  static constexpr int kMaxTint = 8;
  static constexpr int kBesideMenuX = 124;
  static constexpr int kCmdRestartBox = 1548;
  static constexpr int kCmdDropAlert = 1320;
  static constexpr RECT kSwatch{156, 151, 195, 168};
  static constexpr char kRestartText[] =
      "您已经修改了图形显示模式，程序必须重新启动以应用新的的设置，现在就退出晴岚国度吗？";

  CSystemConfigWndQ();
  ~CSystemConfigWndQ() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  // Copies the current tab's controls into the edit copy.
  void OnOK();
  // Sets the current tab's controls to their defaults (the edit copy is left alone).
  void OnDefault();

  int GetTab() const { return m_nTab; }
  int GetTint() const { return m_nTint; }
  DWORD GetSwatchColor() const { return m_dwSwatch; }
  CCtrlButtonS* GetTabButton(int tab) const { return tab >= 0 && tab < 3 ? m_pTabs[tab] : nullptr; }
  CCtrlButtonS* GetDefaultButton() const { return m_pDefault; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  // The tab's toggles and sliders by their place in the tab's table (null when not on it).
  CCtrlButtonS* GetToggle(int index) const { return index >= 0 && index < kMaxToggles ? m_pToggles[index] : nullptr; }
  CCtrlScroll* GetSlider(int index) const { return index >= 0 && index < kMaxSliders ? m_pSliders[index] : nullptr; }
  CCtrlButtonS* GetTintButton(bool plus) const { return plus ? m_pTintPlus : m_pTintMinus; }

 private:
  static constexpr int kMaxToggles = 5;
  static constexpr int kMaxSliders = 2;

  void IniGeneral();
  void InitGraphic();
  void InitSound();
  void InitGame();
  // The swatch shows a tint; SetTint also previews it and puts it into the edit copy.
  void ShowTint(int tint);
  // The renderer and the interface shades take the tint at once.
  static void PreviewTint(int tint);
  void SetTint(int tint);
  void Cancel();
  void Close();
  CCtrlButtonS* AddToggle(int index, int x, int y, int buttonType, int value);
  CCtrlScroll* AddSlider(int index, int x, int y, int width, int value);
  int ToggleValue(int index) const;
  int SliderValue(int index) const;

  int m_nTab = kNoTab;
  int m_nTint = 0;
  DWORD m_dwSwatch = 0;
  int m_nScrSaverAtOpening = 100;
  int m_nTintAtOpening = 0;
  CCtrlButtonS* m_pTabs[3] = {};
  CCtrlButtonS* m_pDefault = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pToggles[kMaxToggles] = {};
  CCtrlScroll* m_pSliders[kMaxSliders] = {};
  CCtrlButtonS* m_pTintMinus = nullptr;
  CCtrlButtonS* m_pTintPlus = nullptr;
};
