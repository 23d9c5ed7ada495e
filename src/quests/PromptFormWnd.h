// What the server's prompt windows share: they answer the NPC of the dialogue that was current
// when they opened (request 26769), OK sends their answer when there is one and closes them,
// Cancel only closes them (each through its own root command with 0), and their name inputs
// offer the player's partners in the drop-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/WindowS.h"

class CChoiceEdit;
class CCtrlButtonS;

class CPromptFormWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS_ABSTRACT(CPromptFormWnd);

 public:
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The names of the second to fourth partner slots, in that order, that are set and have a
  // partner record; the record's own name is listed.
  static std::vector<std::string> PartnerNameChoices();

  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  std::int32_t GetNpcId() const { return m_nNpcId; }

 protected:
  explicit CPromptFormWnd(int command) : m_nCommand(command) {}

  // Takes the NPC of the current dialogue and the window's OK and Cancel buttons.
  void SetUpAnswer(CCtrlButtonS* ok, CCtrlButtonS* cancel);
  // The bytes OK sends; nothing is sent for an empty answer.
  virtual std::string BuildAnswer() const = 0;
  // The window's inputs whose drop-down lists the partner names.
  virtual bool IsNameInput(const CControl* control) const = 0;

 private:
  void OnOk();
  void Close();

  int m_nCommand;
  std::int32_t m_nNpcId = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};
