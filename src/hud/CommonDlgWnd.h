// A small dialog whose whole content the server describes (message 2812): a scrolling text, up
// to two buttons, an optional edit or choice field, an optional time limit and data that goes
// back unchanged. The answer (request 2015) names the pressed button and carries the edit text
// and the echoed data. Several dialogs may stand at once; each new one is placed 12 pixels
// right of and below the previous one. The root window makes and removes them (command 861).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/ScrollingText.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
struct CommonDlgHandOver;

class CCommonDlgWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCommonDlgWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr DWORD kFlagOk = 0x01;
  static constexpr DWORD kFlagCancel = 0x02;
  static constexpr DWORD kFlagEdit = 0x04;
  static constexpr DWORD kFlagChoice = 0x08;
  static constexpr DWORD kFlagCapture = 0x100;
  static constexpr DWORD kFlagFocus = 0x10000;
  static constexpr DWORD kFlagNoSpace = 0x40000;
  static constexpr int kStylePlain = 44;
  static constexpr int kStyleField = 45;
  static constexpr int kCascadeStep = 12;
  static constexpr int kAnswerOk = 1;
  static constexpr int kAnswerCancel = 2;

  // The description.
  struct tagWndStyle {
    enum ItemType : WORD { kFlags = 0, kText = 1, kChoice = 2, kDefButton = 3, kTimeLimit = 4, kEcho = 5 };

    DWORD dwFlags = kFlagOk;
    std::string strText = "无标题";
    std::string strChoice;  // choices separated by zero bytes
    WORD wDefButton = 2;
    WORD wTimeLimit = 0;  // seconds, 0 none
    std::string strEcho;
    std::int32_t nDialogId = 0;

    // Applies the items {u16 type, u16 length, data} of a description. Reading stops at an
    // unknown type, when fewer than 4 bytes remain or when an item runs past the end; a
    // number item shorter than its width is skipped.
    void InitialData(const BYTE* data, std::size_t length);
  };

  // The factory of command 861: the parameter points at the hand-over record (0: the default
  // description).
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param);

  void SetWndStyle(const CommonDlgHandOver& record);
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  bool OnLeftButtonUp(int x, int y) override;

  // The answer's items 7 (button), 6 (edit text, when there is an edit field) and 5 (echo).
  static std::string BuildAnswer(int button, const std::optional<std::string>& editText, const std::string& echo);
  // Where the next dialog stands on one axis: 12 further on, wrapped into the free space (0
  // when there is none).
  static int CascadeAxis(int previous, int freeSpace);
  // Forgets the previous dialog's place: the next one is centred.
  static void ResetCascade();

  const tagWndStyle& GetStyle() const { return m_style; }
  CCtrlButtonS* GetOkButton() const { return m_pOkButton; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancelButton; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  const RECT& GetTextRect() const { return m_rcText; }
  const CScrollingText& GetScroll() const { return m_scroll; }

 private:
  bool HasField() const { return (m_style.dwFlags & (kFlagEdit | kFlagChoice)) != 0; }
  void CreateButtons();
  void CreateField();
  void Place();
  void Answer(int button);
  void PressDefault();
  void FillChoices();

  tagWndStyle m_style;
  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  RECT m_rcText{};
  CScrollingText m_scroll;
  DWORD m_dwLimitStart = 0;
  bool m_bAnswered = false;
};
