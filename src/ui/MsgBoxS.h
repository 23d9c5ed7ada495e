// The queued message box: every alert, confirmation, check-box prompt and input prompt that
// the game shows through the message-box manager. Its constructor takes the oldest queued
// request; when the player answers (OK, Cancel, Enter, Escape or the time-out), the box asks
// the main window to close it at the next frame (878 with the box) and sends the request's
// command: to the main window, or for a server-owned box as a reply to the server.
#pragma once

#include <string>

#include "ui/MsgBoxInfo.h"
#include "ui/ScrollingText.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;

constexpr int kCmdCloseMsgBox = 878;

class CCtrlMsgBoxS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCtrlMsgBoxS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr std::size_t kReplyBufferSize = 1024;

  CCtrlMsgBoxS();
  ~CCtrlMsgBoxS() override;

  void OnCreate() override;
  bool SetFocus() override;
  bool KillFocus(CControl* newFocus) override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void OnClickOkButton();
  void OnClickCancelBt();
  bool IsChecked() const;
  const char* GetInputString() const;
  int GetInputValue() const;
  void ToggleScroll();

  // The reply a server box sends: the input text, then byte 0x0C and the reply suffix, cut
  // at a character boundary to fit the 1024-byte reply buffer with its terminator.
  std::string BuildReplyText() const;
  const tagMsgBoxInfo& GetRequest() const { return m_info; }
  bool HasCancelButton() const { return (m_info.dwFlags & kMsgBoxCancel) != 0; }

  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlButtonS* m_pCheckBox = nullptr;
  CCtrlEdit* m_pInputEdit = nullptr;
  tagMsgBoxInfo m_info;
  int m_nTextLeft = 0;
  int m_nTextTop = 0;
  int m_nTextWidth = 0;
  int m_nTextHeight = 0;
  CScrollingText m_scroll;
  BYTE m_bDrawText = 1;

 private:
  // Sends one answer; a box answers once.
  void Answer(bool ok);
  // Marks the box answered and asks for its closing at the next frame; false when it was already.
  bool StartClosing();
  void PlaceBelow(const CCtrlMsgBoxS* other);

  BYTE m_bAnswered = 0;
};

// Queues a frame message for the main window (delivered at the next frame).
void PushMainFrameMsg(int code, int first, void* object);
