// The guild dialog of nine modes: naming a new guild (1), the confirmations of dissolving (2),
// handing over (6), being asked to lead (7) and leaving (9), naming a guild for a hostile (3)
// or friendly (4) relation, naming the new leader (5) and the participation switch (8). Names
// go back to the NPC that asked, relation proposals to the server; the detect button checks a
// typed name with the server first. Opened by the root window on 789 with the mode.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;

class CGuildCreateWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CGuildCreateWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 789;
  static constexpr int kNameLimit = 15;

  explicit CGuildCreateWndQ(int mode = 0);
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);

  // Chooses the mode's skin and creates the window.
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void OnOK();
  void OnDetect();
  int GetMode() const { return m_nMode; }
  bool WasOkPressed() const { return m_bOkPressed != 0; }
  CCtrlEdit* GetEdit() const { return m_pEdit; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  CCtrlButtonS* GetDetectButton() const { return m_pDetect; }
  CCtrlButtonS* GetCheckBox() const { return m_pCheck; }

 private:
  std::string EditText() const;
  void PlacePair(CCtrlButtonS* left, CCtrlButtonS* right, int y);

  int m_nMode;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pDetect = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlRadioGroup* m_pChoices = nullptr;
  CCtrlButtonS* m_pCheck = nullptr;
  BYTE m_bOkPressed = 0;
};
