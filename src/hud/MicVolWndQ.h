// The microphone of the messenger's voice talk (command 840): a switch ticked while voice
// talk is off, a vertical volume bar (top = loudest) and a hang-up button shown only while a
// talk runs.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScroll;

class CMicVolWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMicVolWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kVolumeRange = 100;
  static constexpr int kSkin = 351;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  CCtrlButtonS* GetVoiceBox() const { return m_pVoiceBox; }
  CCtrlScroll* GetVolumeBar() const { return m_pVolumeBar; }
  CCtrlButtonS* GetHangUpButton() const { return m_pHangUp; }

 private:
  CCtrlButtonS* m_pVoiceBox = nullptr;
  CCtrlScroll* m_pVolumeBar = nullptr;
  CCtrlButtonS* m_pHangUp = nullptr;
};
