// The quiz contest (4472): the server counts down to the start, sends the questions one by one
// with four choices and an answer time, tells each answer's result and keeps a live top list of
// 20 with the player's own rank and score. One answer and one double-score item per question.
#pragma once

#include <array>
#include <string>

#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;

// The controls are made in OnCreate, not in the constructor, so the button pointers are null until
// then and the methods check them.
class CWanrenDatiWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CWanrenDatiWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4472;
  static constexpr int kSkin = 415;
  static constexpr int kDataCommand = 3138;
  static constexpr WPARAM kQuitValue = 50000;
  static constexpr int kAnswers = 4;
  static constexpr int kItemSlots = 5;
  static constexpr int kTopRows = 20;
  // Fixed width of a name in a ranking record, not a limit that includes a NUL.
  static constexpr int kNameBytes = 16;
  // SetParam enters kWaiting, a question kAnswering, and a result kRight or kWrong; no step leads
  // back to kNone.
  enum Phase : int { kNone = 0, kWaiting = 1, kAnswering = 2, kRight = 3, kWrong = 4 };
  // These values go out in the header's at6, so they must agree with the server.
  enum Operation : int { kUseItem = 0, kAnswer = 1, kQuit = 2 };

  struct TopRow {
    std::string name;
    DWORD score = 0;
  };

  CWanrenDatiWnd() = default;
  void OnCreate() override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  void SetParam(LPARAM param) override;

  // length covers the header and the body together.
  void ParseData(const char* message, std::size_t length);
  void OnAnswerClick();
  void UseItem(int x, int y);
  // Takes window-relative coordinates and returns the slot, or -1 outside all of them.
  static int HitItem(int x, int y);

  int GetPhase() const { return m_nPhase; }
  int GetQuestion() const { return m_nQuestion; }
  int GetTotal() const { return m_nTotal; }
  int GetStartCount() const { return m_nStartCount; }
  int GetAnswerCount() const { return m_nAnswerCount; }
  int GetItemInUse() const { return m_nItemInUse; }
  int GetItemKind(int slot) const { return m_items[static_cast<std::size_t>(slot)]; }
  using CCtrlWindowSAuto::GetText;
  // Text 0 is the question and 1-4 are the choices; n is not checked. The using line above keeps
  // the base class's GetText from being hidden.
  const std::string& GetText(int n) const { return m_texts[static_cast<std::size_t>(n)]; }
  const TopRow& GetTopRow(int n) const { return m_top[static_cast<std::size_t>(n)]; }
  int GetScore() const { return m_nScore; }
  int GetRank() const { return m_nRank; }
  CCtrlButtonS* GetAnswerButton(int n) const { return m_answers[static_cast<std::size_t>(n)]; }

 private:
  static void Send(int operation, int first, int second);
  void CountDown(DWORD now);
  void DrawTopList();
  void DrawItems();

  std::array<CCtrlButtonS*, kAnswers> m_answers{};
  int m_nTotal = 0;
  int m_nQuestion = 0;
  int m_nStartCount = 0;
  // -1 until the first question; 0 means the time has run out.
  int m_nAnswerCount = -1;
  int m_nScore = 0;
  int m_nRank = 0;
  int m_nResultValue = 0;
  int m_nResultFlag = 0;
  int m_nPhase = kNone;
  // Set by the first ranking message and kept from then on.
  bool m_bTopList = false;
  bool m_bAnswered = false;
  std::array<std::string, 5> m_texts;
  std::array<int, kItemSlots> m_items{};
  // A slot index, not an item kind; -1 when none is in use.
  int m_nItemInUse = -1;
  CFrameAnim m_itemAnim;
  std::array<TopRow, kTopRows> m_top;
  // Clock value at which each count last dropped, kept apart so the two run independently.
  DWORD m_dwStartTick = 0;
  DWORD m_dwAnswerTick = 0;
};
