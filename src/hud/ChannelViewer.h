// One view of the external chat channels: a row of channel tabs over the selected channel's
// rich text, and a function button whose menu clears the channel, moves it in or out of the
// public channel, shows or hides the time of private lines and, in the pop-out chat window,
// changes its backgrounds. The channels themselves live in CExtraMsgMgr.
#pragma once

#include <string>
#include <vector>

#include "ui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRichTextViewer;
struct MenuItem;

class CChannelViewer : public CControlContainer {
  DECLARE_TAGCLASS(CChannelViewer);

 public:
  static constexpr int kFirstTabType = 441;  // the tab of channel c is button type 441 + c
  static constexpr int kFunctionButtonType = 448;
  static constexpr int kNoChannel = 9;
  static constexpr int kOptionSwitchInput = 0x1;  // a chosen tab also switches the chat input
  static constexpr int kDefaultTabHeight = 25;
  enum Command : int {
    kCmdClearChannel = 3085,
    kCmdShowTime = 3086,
    kCmdSetPublic = 3087,
    kCmdFlash = 3088,
    kCmdBackground = 3089,
    kCmdMessengerMenu = 3090,
  };

  CChannelViewer() = default;
  ~CChannelViewer() override;

  // The channels of the tabs, the options and the tab height; before Create.
  void SetChannels(std::vector<int> channels, int options, int tabHeight);
  void OnCreate() override;
  void OnReSize() override;
  bool OnKeyDown(int high, WPARAM first) override;
  // Only the tabs, the view and the button take the pointer: beside them the window under the
  // viewer does (its top edge and its splitter drag there).
  bool IsInMask(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void ArrrangePos();

  // The channel of a tab (kNoChannel outside the list), the chat-input channel of a channel.
  int TabChannel(int tab) const;
  static int InputChannel(int channel);
  int GetSelectedChannel() const;
  bool HasChannel(int channel) const;
  // The function menu of a channel: the commands and texts, in the order shown.
  static std::vector<MenuItem> FunctionMenu(int channel, bool popOut);

  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CRichTextViewer* GetView() const { return m_pView; }
  CCtrlButtonS* GetFunctionButton() const { return m_pFunctionButton; }

 private:
  void ShowTab(int tab);
  void OpenFunctionMenu();
  bool InPopOutRoot() const;

  CCtrlRadioGroup* m_pTabs = nullptr;
  CRichTextViewer* m_pView = nullptr;
  CCtrlButtonS* m_pFunctionButton = nullptr;
  std::vector<int> m_channels;
  int m_nOptions = kOptionSwitchInput;
  int m_nTabHeight = kDefaultTabHeight;
};
