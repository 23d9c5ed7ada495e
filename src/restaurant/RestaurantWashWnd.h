// The dish-washing page of the restaurant window, and the page of special events that a visitor
// meets while washing. A washing pass runs 2,000 ms on the replaceable clock; its wash request
// goes out once, when the pass has run. The buttons follow the step (idle, washing, finished,
// no dirty plates, no energy) and show only while the restaurant has two or more open tables.
#pragma once

#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

class CRestaurantWashWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantWashWnd);

 public:
  enum Step : int { kIdle = 0, kWashing = 1, kFinished = 2, kNoPlates = 3, kNoEnergy = 4 };
  static constexpr DWORD kPassMs = 2000;

  CRestaurantWashWnd() = default;

  void OnCreate() override;
  // Shown, the window lies above the restaurant window's open page; hidden, under it.
  void OnSetShow(bool shown) override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void OnBtStart();
  void UpdateBotton();
  void UpdateWash() { UpdateBotton(); }
  void ClickUpdateWash();
  void SwitchRestaurant();
  // A washing notice of the restaurant state (reply code 50, 51 or 52).
  void OnWashNotice(int replyCode);

  int GetStep() const { return m_nStep; }
  BYTE IsSent() const { return m_bSent; }
  CCtrlButtonS* GetButton(int i) const;

  enum ButtonIndex : int { kSet = 0, kStart, kStop, kHide, kContinue, kConfirm, kButtonCount };

 private:
  void SetStep(int step);
  void DrawPass();
  void OnClose();

  int m_nStep = kIdle;
  CCtrlButtonS* m_pButtons[kButtonCount] = {};
  WORD m_wPlates = 0;
  DWORD m_dwStart = 0;
  DWORD m_dwDuration = kPassMs;
  BYTE m_bSent = 0;
};

class CRestaurantWashEventWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantWashEventWnd);

 public:
  CRestaurantWashEventWnd() = default;
  ~CRestaurantWashEventWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void OnNewEvent();
  void OnBtPrev();
  void OnBtNext();

  int GetPos() const { return m_nPos; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  std::string GetShownText() const;
  std::string GetTitle() const;

 private:
  void ShowEvent(int position);
  static int Count();

  int m_nPos = -1;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlMultiEdit* m_pText = nullptr;
};
