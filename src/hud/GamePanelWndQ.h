// The bottom panel of the game screen: the chat input line with the emoticon and chat-list
// buttons beside it, and the ten menu buttons that open the main game windows. A typed line is
// turned into its chat request here (see ChatSend.h); other windows reach the panel through the
// commands 2050-2061 and 3117. Creating the panel greets the game server and opens the shortcut
// bar and the external chat window; destroying it closes the stand-alone chat window.
#pragma once

#include <array>

#include "hud/ChatSend.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CPanelEdit;

class CGamePanelWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CGamePanelWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kMenuButtons = 10;
  static constexpr int kQuestButton = 7;
  static constexpr int kMaxChatChars = 100;
  static constexpr int kInitialChannel = 12;

  // Window commands of the panel.
  enum Command : int {
    kCmdFocusEdit = 2050,
    kCmdSetChannel = 2052,
    kCmdInsertShortCode = 2053,
    kCmdIconMode = 2054,
    kCmdPrivateLine = 2055,
    kCmdLightButton = 2056,
    kCmdReplaceText = 2057,
    kCmdInsertCode = 2058,
    kCmdPushItem = 2059,
    kCmdQuestHint = 2061,
    kCmdGuideStep = 3117,
  };

  // The placement of one screen width's layout.
  struct Layout {
    int rowOffset;
    POINT emoticonButton;
    POINT chatListButton;
    RECT edit;  // left, top, width, height
    int firstButtonX;
    int buttonStep;
    int textureAdd;
    int passThroughWidth;
    int skin;
  };
  static const Layout& LayoutFor(int screenWidth);

  CGamePanelWndQ();
  ~CGamePanelWndQ() override;

  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool IsInMask(int x, int y) override;
  bool OnRightButtonDown(int, int) override { return false; }
  bool OnRightButtonDClick(int, int) override { return false; }
  bool OnMiddleButtonDown(int, int) override { return false; }
  bool OnMiddleButtonUp(int, int) override { return false; }
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  bool IsEditFocus() const;
  void SetEditText(const char* text);
  CPanelEdit* GetEdit() const { return m_pEdit; }
  bool IsMouseOnChatListButton() const;
  // The home call of the house button and of the key 'X': the house is not open yet.
  static void CallHome();
  int GetChannel() const { return m_nChannel; }
  bool HasQuestHint() const { return m_bQuestHint != 0; }
  CCtrlButtonS* GetMenuButton(int index) const { return m_menuButtons[static_cast<std::size_t>(index)]; }
  CCtrlButtonS* GetEmoticonButton() const { return m_pEmoticonButton; }
  CCtrlButtonS* GetChatListButton() const { return m_pChatListButton; }
  int GetPanelHeight() const { return m_nPanelHeight; }

  // A non-negative number in the digit pictures 3101-3110 (10 pixels apart) or, large,
  // 3111-3120 (15 apart), centred on the screen point's x; a negative number draws nothing.
  static void DrawValue(int x, int y, int value, bool large);

 private:
  // The empty corner above the input row, left of the menu buttons (window coordinates).
  bool InPassThrough(int x, int y) const;
  bool OnButton(CControl* button);
  void ClickMenuButton(int index);
  // The typed line turned into its request (514).
  bool SendTypedLine();
  ChatSendContext MakeSendContext() const;
  // A private line to the private-chat target (2055).
  void StartPrivateLine(bool messenger);
  void FocusEdit();

  const Layout* m_pLayout = nullptr;
  CPanelEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pEmoticonButton = nullptr;
  CCtrlButtonS* m_pChatListButton = nullptr;
  std::array<CCtrlButtonS*, kMenuButtons> m_menuButtons{};
  int m_nChannel = kInitialChannel;
  BYTE m_bQuestHint = 0;
  int m_nPanelHeight = 0;
};
