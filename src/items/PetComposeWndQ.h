// The pet's making windows: materials on eight slots round the pet's figure, a countdown while
// the server works and a result animation (CPetComposeWndQ, making skills 10-13 and 19); the
// direct making window adds decomposing, the product picture and the cooking tutorial's check
// (CDirectComposeWnd, skill 18). The slots, countdown, burst and result text are the shared
// compose frame's.
#pragma once

#include "items/PetMiscWndQ.h"
#include "world/FrameAnim.h"

class CComposeFrame;
class CCtrlButtonS;

class CPetComposeWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetComposeWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  enum State : int { kIdle = 0, kMaking = 1, kDone = 2, kFailed = 3 };
  static constexpr int kCmdPressOk = 3841;
  static constexpr int kCmdStarted = 3842;
  static constexpr int kCmdResult = 3843;
  static constexpr int kCmdNoFit = 3844;

  CPetComposeWndQ();
  ~CPetComposeWndQ() override;

  using CPetMiscWndQ::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickSwitchButton() override;
  void OnClickCloseButton() override;
  std::size_t OnOk() override;

  void SwitchCompState(int state, int value);
  void SetWndTip(const char* text, DWORD colour);
  // Whether closing must wait: a made good still in a slot, a pending move out of the
  // compose pack, the countdown running or the skill busy.
  bool MustStayOpen() const;
  int GetState() const { return m_nState; }
  CComposeFrame* GetFrame() const { return m_pFrame; }
  bool ShowsFigure() const { return m_bShowFigure; }

  static int FrameSkin(int skill);
  static int s_nFrameCounter;

 protected:
  // The making body: the count of goods in the slots and their ids.
  std::size_t WriteBody();
  void DrawPet(int action);

  CComposeFrame* m_pFrame = nullptr;
  CCtrlButtonS* m_pQuery = nullptr;
  CFrameAnim m_result;
  bool m_bResultAnim = false;
  bool m_bShowFigure = true;
  int m_nState = kIdle;
  int m_nFrame = 0;
};

class CDirectComposeWnd : public CPetComposeWndQ {
  DECLARE_TAGCLASS(CDirectComposeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  std::size_t OnOk() override;

  static int ProductPicture(int kind);
  int GetProductKind() const { return m_nProductKind; }

 private:
  CCtrlButtonS* m_pAutoCraft = nullptr;
  CCtrlButtonS* m_pDecompose = nullptr;
  int m_nProductKind = 0;
};
