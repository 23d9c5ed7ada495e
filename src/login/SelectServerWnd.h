// The server list of the log-in screen: one button per server group with a load light beside
// it. Choosing a group sends it to the log-in server, which answers with the character
// server's address; a watchdog turns a silent server into a connection error after 10 s. A
// server name among the launch parameters chooses its group without a click.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;

class CSelectServerWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSelectServerWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kMaxGroups = 8;
  static constexpr DWORD kWatchdogMs = 10000;
  static constexpr int kLoadQueryFrames = 500;
  static constexpr WORD kConnectErrorId = 0xFFFD;

  CSelectServerWnd();
  ~CSelectServerWnd() override;

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // The text the log-in reply carried (2564's data).
  void SetLoginText(const char* text);
  // Chooses group i: ignored while a choice is pending.
  void ChooseGroup(int index);

  // The load light of a load value: its picture and its tip.
  static int LoadPicture(int load);
  static const char* LoadTip(int load);

  // Program-wide: a choice waits for the character server's address.
  static bool IsChoicePending() { return s_bChoicePending; }
  static void ClearChoicePending() { s_bChoicePending = false; }
  static void ResetLoadQuery() { s_nLoadFrame = 0; }

  CCtrlButtonS* GetGroupButton(int i) const { return i >= 0 && i < kMaxGroups ? m_pGroupBtn[i] : nullptr; }
  int GetGroupCount() const { return m_nGroups; }
  const std::string& GetLoginText() const { return m_strLoginText; }

 private:
  void AutoChoose();
  // The place and load of a group's light; false for a group without a button.
  bool LightOf(int group, POINT& at, int& load) const;
  void DrawLoadLights();
  void TakeLightTip();

  CCtrlButtonS* m_pGroupBtn[kMaxGroups] = {};
  int m_nGroups = 0;
  DWORD m_dwChoiceTick = 0;
  std::string m_strLoginText;
  bool m_bNoAutoMatch = false;

  static bool s_bChoicePending;
  static int s_nLoadFrame;
};
