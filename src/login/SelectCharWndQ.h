// The character selection screen: the backdrop scene scrolled one screen on, the three slot
// windows laid out around the upper panel, the lower panel, and in their place the creation or
// the recovery window. It shows the verification picture the server may demand, plays the
// rainbow once the game server's address came, and connects to the game server at its end.
// The root window routes the commands 2817-2827 to it.
#pragma once

#include "ui/WindowS.h"

class CCharWndQ;
class CCharPanelQ;
class CCharPanelQPlus;
class CCreateCharWndQ;
class CRecoverCharWnd;
class ITexture;

class CSelectCharWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSelectCharWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  // The commands the root window routes to the screen.
  enum Command : int {
    kCmdCreateWnd = 2817,
    kCmdCloseRecover = 2818,
    kCmdNameRefused = 2820,
    kCmdRecoverWnd = 2821,
    kCmdRestore = 2822,
    kCmdCheckCode = 2823,
    kCmdRunServer = 2824,
    kCmdNoChars = 2826,
    kCmdChars = 2827,
  };

  static constexpr int kSlots = 3;
  static constexpr int kRainbowEnd = 29;
  // The rainbow pictures of the small and of the large screen.
  static constexpr int kSmallRainbow = 5352;
  static constexpr int kLargeRainbow = 5353;
  // A launch for the internal network sends the choice again after this long without answer.
  static constexpr DWORD kIntranetResendMs = 10000;

  CSelectCharWndQ();
  ~CSelectCharWndQ() override;

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnSetFocus() override;

  void ShowPanel(bool show);
  void ShowRainbow(bool on);

  // The verification picture of the screen that exists, null when none.
  static ITexture* GetCheckCodeTex();

  CCharWndQ* GetSlotWnd(int i) const { return i >= 0 && i < kSlots ? m_pCharWnd[i] : nullptr; }
  CCharPanelQ* GetPanel() const { return m_pPanel; }
  CCharPanelQPlus* GetPanelPlus() const { return m_pPanelPlus; }
  CCreateCharWndQ* GetCreateWnd() const { return m_pCreateWnd; }
  CRecoverCharWnd* GetRecoverWnd() const { return m_pRecoverWnd; }
  bool IsRainbowRunning() const { return m_bRainbow; }
  int GetRainbowStep() const { return m_nRainbowStep; }

 private:
  void LayoutSlots();
  void DrawRainbow(int base);
  void DrawCheckCode();
  void IntranetEntry();
  void OnCreateWnd(WPARAM open);
  void CloseCreateWnd();
  void OnRecoverWnd();
  void CloseRecoverWnd();
  void LoadCheckCode(const BYTE* bytes, int length);
  template <typename T>
  void OpenInPlace(T*& member, int position, int fairyStep);

  CCreateCharWndQ* m_pCreateWnd = nullptr;
  CRecoverCharWnd* m_pRecoverWnd = nullptr;
  CCharWndQ* m_pCharWnd[kSlots] = {};
  CCharPanelQ* m_pPanel = nullptr;
  CCharPanelQPlus* m_pPanelPlus = nullptr;
  bool m_bRainbow = false;
  int m_nRainbowStep = 1;
  int m_nPrevSlot = -1;
  ITexture* m_pCheckCodeTex = nullptr;
  bool m_bIntranetSent = false;
  DWORD m_dwIntranetTick = 0;

  static CSelectCharWndQ* s_pCurrent;
};
