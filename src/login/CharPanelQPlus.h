// The upper panel of the selection screen: the selected character's name, level, sex and job
// over two fading ornaments, and the start button that enters the world with it.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
struct CharSlotRecord;

class CCharPanelQPlus : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCharPanelQPlus);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 22;
  static constexpr int kOrnament = 6339;
  static constexpr DWORD kOrnamentStart = 0x03FFFFFF;
  static constexpr DWORD kOrnamentStep = 0x06000000;

  CCharPanelQPlus();
  ~CCharPanelQPlus() override;

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void SetBtEnable(bool on);

  CCtrlButtonS* m_pStartBtn = nullptr;
  DWORD m_dwOrnamentColor = kOrnamentStart;

 private:
  void DrawDetails(const CharSlotRecord& record);
};
