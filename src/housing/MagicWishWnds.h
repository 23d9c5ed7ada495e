// The magic wish windows: the wish window (4367) where the owner or a visitor starts the house's
// wish, the learning window (4368) where the owner picks it from scrolling offers, the settings
// window (4369) for visitors' use and fees, and the help window (4370).
#pragma once

#include <array>
#include <string>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CChoiceEdit;
class CCtrlWish;

class CMagicWishWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CMagicWishWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4367;
  enum Command : WPARAM { kUpdate = 6, kUse = 7, kPower = 8, kEnergyLink = 9 };

  void SetParam(LPARAM param) override { m_dwHouse = static_cast<DWORD>(param); }
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void Update();
  void UpdateMulti();
  void PopMulti();
  void UpdateVisitorPower();
  // The icon was clicked: used at once by the owner, after a confirmation by a visitor.
  void UseWish();

  int GetChoice() const { return m_nChoice; }
  void SetChoice(int choice) { m_nChoice = choice; }
  const std::string& GetPowerLine() const { return m_powerLine; }
  bool IsPowerShort() const { return m_bPowerShort; }
  CCtrlWish* GetIcon() const { return m_pIcon; }
  CCtrlButtonS* GetUse() const { return m_pUse; }
  CChoiceEdit* GetDurations() const { return m_pDurations; }

 private:
  DWORD m_dwHouse = 0;
  CCtrlWish* m_pIcon = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pSettings = nullptr;
  CChoiceEdit* m_pDurations = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CCtrlButtonS* m_pOil = nullptr;
  int m_nChoice = 0;
  bool m_bOpenedOnce = false;
  std::string m_powerLine;
  bool m_bPowerShort = false;
};

class CMagicWishLearnWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CMagicWishLearnWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4368;
  static constexpr int kIcons = 4;
  static constexpr RECT kStrip{21, 44, 21 + 346, 44 + 249};
  static constexpr int kStep = 12;
  static constexpr int kGap = 12;
  enum Command : WPARAM { kChosen = 6 };

  void SetParam(LPARAM param) override { m_dwHouse = static_cast<DWORD>(param); }
  void OnCreate() override;
  void OnMove() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void Update();
  void UpdateIconPos();
  bool IsScrolling() const;
  CCtrlWish* GetIcon(int i) const { return m_icons[static_cast<std::size_t>(i)]; }
  CCtrlWish* Selected() const;
  int GetOffset() const { return m_nOffset; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void OnOk();

  DWORD m_dwHouse = 0;
  std::array<CCtrlWish*, kIcons> m_icons{};
  CCtrlButtonS* m_pOk = nullptr;
  int m_nOffset = 0;
};

class CMagicWishCfgWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CMagicWishCfgWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4369;
  // The settings' skin draws the pictures 9980 and 9981 (skin numbers from 456 on draw the
  // picture 436 below them): 444, where skin 222 would draw, is the message board's background.
  static constexpr int kSkin = 10416;

  void SetParam(LPARAM param) override { m_dwHouse = static_cast<DWORD>(param); }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void Update();
  // Sends the house value and only the settings that differ from the house record.
  void SendChange();

  CCtrlButtonS* GetCheck() const { return m_pCheck; }
  CCtrlEdit* GetFeeEdit() const { return m_pFee; }
  CCtrlEdit* GetReceivedEdit() const { return m_pReceived; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetFeeButton() const { return m_pFeeButton; }

 private:
  DWORD m_dwHouse = 0;
  CCtrlButtonS* m_pCheck = nullptr;
  CCtrlEdit* m_pFee = nullptr;
  CCtrlEdit* m_pReceived = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pFeeButton = nullptr;
  bool m_bFirstFill = true;
};

class CMagicWishHelpWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CMagicWishHelpWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4370;

  CMagicWishHelpWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CCtrlButtonS* GetCloseButton() const { return m_pClose; }

 private:
  DWORD m_dwOpened = 0;
  CCtrlButtonS* m_pClose = nullptr;
};
