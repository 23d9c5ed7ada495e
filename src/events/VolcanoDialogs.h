// The volcano island's speech-bubble dialogs: a framed window with a script of the volcano
// table, an arrow that points at the spot that opened it, and one or two buttons. The base
// class places the window so that the arrow's corner lies on its anchor, replaces
// "[TargetName]" by the name passed with wparam 7 and draws the text; the derived dialogs add
// their buttons, item icons and extra texts. The buy prompt (4414) also serves other features
// with an ItemPromptRecord; the message dialog (4423) shows the server's texts of message 865.
#pragma once

#include <string>

#include "items/WindowText.h"
#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;

// The item frame of the buy prompts and the revive count-down: slot picture, count plate and
// the item's picture.
void DrawItemFrame(CControl& window, int x, int y, int picture);

class CVolcanoScriptBassWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CVolcanoScriptBassWnd);
  DECLARE_WINDOWS_STATE();

 public:
  enum Arrow : int { kNoArrow = -1, kArrowLeft = 0, kArrowAbove = 1 };
  static constexpr int kNameMsg = 7;
  static constexpr int kScreenMargin = 20;

  // The shape of a dialog: its script, size, text box and arrow.
  struct Shape {
    int script;
    int width;
    int height;
    TextBox text;
    int arrow;
  };

  CVolcanoScriptBassWnd() = default;
  explicit CVolcanoScriptBassWnd(const Shape& shape);
  ~CVolcanoScriptBassWnd() override;

  void SetParam(LPARAM value) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;

  const std::string& GetShownText() const { return m_strShown; }
  const std::string& GetTargetName() const { return m_strTarget; }
  POINT GetAnchor() const { return m_anchor; }
  POINT GetArrowOffset() const { return m_arrowOffset; }
  int GetScript() const { return m_nScript; }

 protected:
  // The command id of the dialog (its auto-window id).
  int OwnId() const { return m_nAutoId; }
  // Sends the team request of an operation for the target name and closes the dialog.
  void SendTeamAndClose(int operation);
  // Opens another dialog at this one's anchor and hands it the target name.
  void OpenWithTarget(int id) const;
  void CloseSelf() const;
  void SetShownText(std::string text);
  void DrawExpLine(std::uint32_t exp);

  std::string m_strTarget;
  TextBox m_textBox{};
  POINT m_anchor{};
  int m_nWndWidth = 0;
  int m_nWndHeight = 0;
  int m_nScript = -1;
  POINT m_arrowOffset{};
  ITexture* m_pArrow = nullptr;
  int m_nArrowWidth = 0;
  int m_nArrowHeight = 0;
  int m_nArrow = kNoArrow;
  std::string m_strShown;

 private:
  void Place();
};

#define VOLCANO_DIALOG_BODY(Class)   \
  DECLARE_TAGCLASS(Class);           \
  DECLARE_WINDOWS_STATE();           \
                                     \
 public:                             \
  Class();

class CSoleBallWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CSoleBallWnd)
  void OnDraw() override;
};

class CAltarBasicWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CAltarBasicWnd)
  void OnDraw() override;
};

// The two public soul-ball dialogs: "[AltarTIME]" is the minutes left of the altar's
// count-down, renewed once a second; the dialog closes itself at 0 minutes.
class CPubSoulBallWnd : public CVolcanoScriptBassWnd {
 public:
  CPubSoulBallWnd(const Shape& shape, int countDown);
  void OnCreate() override;
  void OnDraw() override;

 private:
  // False once the dialog asked to close.
  bool UpdateTime();
  int m_nCountDown;
  DWORD m_dwLastTick;
  std::string m_strScript;
  bool m_bClosing = false;
};

class CPubSoulBallCloseWnd : public CPubSoulBallWnd {
  VOLCANO_DIALOG_BODY(CPubSoulBallCloseWnd)
};

class CPubSoulBallOpenWnd : public CPubSoulBallWnd {
  VOLCANO_DIALOG_BODY(CPubSoulBallOpenWnd)
};

class CPubSoulBallExpWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CPubSoulBallExpWnd)
  void OnDraw() override;
};

class CProtectionWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CProtectionWnd)
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CCtrlButtonS* m_pProtect = nullptr;
  CCtrlButtonS* m_pDetail = nullptr;
};

class CProtectionDetailWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CProtectionDetailWnd)
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CCtrlButtonS* m_pProtect = nullptr;
};

class CUnprotectionWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CUnprotectionWnd)
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CCtrlButtonS* m_pNext = nullptr;
};

class CConfirmUnprotectionWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CConfirmUnprotectionWnd)
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pUnprotect = nullptr;
  CCtrlTemplateIcon* m_pIcon = nullptr;
};

// The buy prompt: one item with its icon and a buy button (request 848).
class CAutoSaleWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CAutoSaleWnd)
  static constexpr std::size_t kPromptBytes = 255;

  // Takes an ItemPromptRecord; its text is kept to 255 bytes, cut on a character boundary.
  void SetParam(LPARAM value) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  int GetItem() const { return m_nItem; }
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlTemplateIcon* m_pIcon = nullptr;

 private:
  int m_nItem = 0;
};

// The message dialog of message 865: wparam 8 brings its text, 9 its display time in seconds.
class CCommonVolcanoMsgWnd : public CVolcanoScriptBassWnd {
  VOLCANO_DIALOG_BODY(CCommonVolcanoMsgWnd)
  void SetParam(LPARAM value) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  DWORD GetDisplayTime() const { return m_dwDisplay; }

 private:
  DWORD m_dwOpened;
  DWORD m_dwDisplay = 0;
  bool m_bClosing = false;
};
