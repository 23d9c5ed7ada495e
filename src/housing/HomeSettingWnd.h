// The owner's house settings (4354): the house's name and introduction, who may enter, whether
// the house stays out while he is offline, and its password. Each group has its own apply
// button; a confirmed change goes to the server as house-record items and into the local
// record at once.
#pragma once

#include <string>

#include "housing/HouseWndBase.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;
class CChoiceEdit;

class CHomeSettingWnd : public CHouseWndBase {
  DECLARE_TAGCLASS(CHomeSettingWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4354;
  static constexpr int kNameBytes = 16;
  enum Group : int { kNames = 0, kPermission = 1, kKeepOffline = 2, kGroupCount = 3 };
  enum Command : WPARAM { kKeepAliveChanged = 10, kPasswordChanged = 11, kApply = 12 };
  // Where the typed fields stand in the window (the frame's picture puts its boxes behind them).
  static constexpr RECT kNameBox{40, 57, 40 + 118, 57 + 14};
  static constexpr RECT kIntroBox{38, 79, 38 + 112, 79 + 64};
  static constexpr RECT kPermissionBox{38, 372, 38 + 100, 372 + 14};

  CHomeSettingWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void InitSetting();
  // The house-record items of a group that differ from the record (the offline group always).
  std::string BuildSettingSpecified(int group) const;
  void UpdateKeepAlive();
  void UpdatePsw();
  void DoKeepAlive();
  void DoPsw();
  void RetrievePsw();
  void PopPrivacySelect();

  CCtrlEdit* GetNameEdit() const { return m_pName; }
  CCtrlMultiEdit* GetIntroEdit() const { return m_pIntro; }
  CChoiceEdit* GetPermissionEdit() const { return m_pPermission; }
  CCtrlButtonS* GetApply(int group) const { return m_pApply[group]; }
  CCtrlButtonS* GetKeepCheck() const { return m_pKeep; }
  CCtrlButtonS* GetPasswordButton() const { return m_pPassword; }
  CCtrlButtonS* GetRetrieveButton() const { return m_pRetrieve; }
  BYTE GetPermission() const { return m_byPermission; }

 private:
  void AskApply(int group);
  void Apply(int group);
  void SetPermission(BYTE value);

  CCtrlEdit* m_pName = nullptr;
  CCtrlButtonS* m_pApply[kGroupCount] = {};
  CCtrlMultiEdit* m_pIntro = nullptr;
  CChoiceEdit* m_pPermission = nullptr;
  CCtrlButtonS* m_pPermissionDrop = nullptr;
  CCtrlButtonS* m_pKeep = nullptr;
  CCtrlButtonS* m_pPassword = nullptr;
  CCtrlButtonS* m_pRetrieve = nullptr;
  BYTE m_byPermission = 0;
};
