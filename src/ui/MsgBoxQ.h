// The root window's own message box: a framed window centred on the screen with a text, an
// OK button or OK and Cancel, optionally an input edit (an edit with the symbol palette in the
// symbol variant) and a check box, and an optional automatic Cancel after a time-out shown as
// a shrinking bar. It answers by sending its reply
// command to the root window; for a server question it first sends the reply to the server.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CSymboledEdit;

// Box kinds.
enum MsgBoxQKind : int { kMsgBoxQOk = 1, kMsgBoxQOkCancel = 2, kMsgBoxQInput = 4, kMsgBoxQInputCancel = 8 };
// Box types with a meaning of their own.
constexpr int kMsgBoxQServerQuestion = 1572;
constexpr int kMsgBoxQSymbolVariant = 1573;

// The server's question, filled by the message-box message handler before it asks the main
// window for a box of type 1572.
struct ServerQuestion {
  DWORD okReplyId = 0;
  DWORD cancelReplyId = 0;
  BYTE answerMode = 0;  // 0 no text, 2 the fixed text, otherwise the typed text
  BYTE timeoutSeconds = 0;  // 0 = none
  std::string fixedText;
};

extern ServerQuestion g_ServerQuestion;

// One piece of a box text as it is drawn: its bytes, its line and its pen position.
struct MsgBoxTextPiece {
  std::string text;
  int line = 0;
  int x = 0;
  bool highlight = false;  // inside "<" ... ">"
};

// Cuts a box text into pieces: at 128 bytes (never inside a character), after a line feed
// (not drawn), before "<" and after ">". Pieces cut at "<" or ">" stay on the line.
std::vector<MsgBoxTextPiece> SplitMsgBoxText(const std::string& text);

class CCtrlMsgBoxQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCtrlMsgBoxQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kLineWidth = 128;

  // A message sent to the root window by OK or Cancel; code 0 = none.
  struct Func {
    int code = 0;
    WPARAM first = 0;
    LPARAM second = 0;
  };

  explicit CCtrlMsgBoxQ(int kind = kMsgBoxQOk, int replyCommand = 1537, int type = 0, int context = 0);
  ~CCtrlMsgBoxQ() override;

  void OnCreate() override;
  bool SetFocus() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  using CCtrlWindowS::Create;
  virtual bool Create(CControl* parent, int x, int y);
  virtual void OnClickOKButton();
  virtual void OnClickCancelButton();

  void ShowText(const char* text);
  void SetCheck(const char* caption);
  bool IsChecked() const;
  // Copies the input text with its terminator; the buffer holds the edit's maximum length + 1.
  void GetEditText(char* destination) const;
  bool SetEditText(const char* text);
  // The edit that takes the typed answer: the input edit, or the symbol input's edit; null
  // for a box without input.
  CCtrlEdit* GetInputEdit() const;
  void SetOkFunc(const Func& func) { m_okFunc = func; }
  void SetCancelFunc(const Func& func) { m_cancelFunc = func; }
  void SetDefaultControl(CControl* control) { m_pDefault = control; }

  int GetKind() const { return m_nKind2; }
  const std::string& GetMsgText() const { return m_strText; }
  DWORD GetTimeout() const { return m_dwTimeout; }

  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlEdit* m_pInputEdit = nullptr;
  CSymboledEdit* m_pSymbolInput = nullptr;
  CControl* m_pDefault = nullptr;
  int m_nContext = 0;
  CCtrlButtonS* m_pCheckBox = nullptr;
  std::string m_strCaption;
  DWORD m_dwCreateTick = 0;
  DWORD m_dwTimeout = 0;
  int m_nReplyCommand = 0;
  int m_nType = 0;
  std::string m_strText;
  int m_nKind2 = kMsgBoxQOk;  // the box kind (the control kind is the base's)
  Func m_cancelFunc;
  Func m_okFunc;
  BYTE m_bSymbol = 0;

 private:
  bool HasInput() const { return m_nKind2 == kMsgBoxQInput || m_nKind2 == kMsgBoxQInputCancel; }
  bool HasCancel() const { return m_nKind2 == kMsgBoxQOkCancel || m_nKind2 == kMsgBoxQInputCancel; }
  void CreateInput();
  bool OnEnter();
  void OnEscape();
  void DrawText();
  void CheckTimeout();
};
