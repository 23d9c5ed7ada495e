// The external chat window: the chat channels in one or two channel viewers, docked above the
// bottom panel (mode 1) or filling the pop-out chat window (mode 2, with an input line of its
// own). Its switch button moves the chat between the two places; sizes stay within limits and
// the split between two viewers settles half a second after the last resize.
#pragma once

#include <algorithm>
#include <string>

#include "ui/WindowS.h"

class CChannelViewer;
class CCtrlButtonS;
class CCtrlEdit;

class CExtraMsgWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CExtraMsgWnd);
  DECLARE_WINDOWS_STATE();

 public:
  enum Mode : int { kDocked = 1, kPopOut = 2 };
  static constexpr DWORD kTwoViewers = 0x10;
  static constexpr DWORD kBackColour = 0xE5656662;
  static constexpr int kMinWidth = 200;
  static constexpr int kDockedMinHeight = 52;
  static constexpr int kPopOutMinHeight = 200;
  static constexpr int kPanelGap = 70;
  static constexpr int kSplitMargin = 89;
  static constexpr int kBorderGrip = 4;  // rows below the docked bar's top edge that still grab it
  static constexpr DWORD kSettleMs = 500;
  static constexpr int kSwitchToPopOut = 449;
  static constexpr int kSwitchToDocked = 450;
  static constexpr int kHangUpButton = 454;
  static constexpr int kCmdExtraMsg = 857;
  static constexpr int kCmdDock = 1311;
  static constexpr int kCmdFocusInput = 2050;

  CExtraMsgWnd();
  ~CExtraMsgWnd() override;

  void OnCreate() override;
  void OnReSize() override;
  void OnDragBorder(int kind, int dragging) override;
  void OnDraw() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  // Sends a line typed into the window's own input.
  void SendMsg(const std::string& text);

  int GetMode() const { return m_nMode; }
  // The split is the window's splitter: the pop-out window's two viewers meet there.
  int GetSplit() const { return m_wHSplitter; }
  void SetSplit(int split) { m_wHSplitter = static_cast<WORD>(std::max(0, split)); }
  CChannelViewer* GetViewer(int index) const { return index >= 0 && index < 2 ? m_pViewers[index] : nullptr; }
  CCtrlButtonS* GetSwitchButton() const { return m_pSwitchButton; }
  CCtrlButtonS* GetHangUpButton() const { return m_pHangUpButton; }
  CCtrlEdit* GetInput() const { return m_pInput; }
  // The layout flags of the class (kTwoViewers: two viewers, the lower one for private chat).
  static DWORD s_dwLayout;
  // The docked height kept for the next docking (0: none yet).
  static int s_nDockedHeight;

 private:
  void Dock();
  int DockedWidth(const CControl& panel) const;
  void CreateViewers();
  void CreateInput();
  int InputTop() const;

  int m_nMode = kDocked;
  CChannelViewer* m_pViewers[2] = {};
  CCtrlButtonS* m_pSwitchButton = nullptr;
  CCtrlButtonS* m_pHangUpButton = nullptr;
  CCtrlEdit* m_pInput = nullptr;
  DWORD m_dwResizeTick = 0;
};
