// The server's input window (root command 860): the NPC's prompt above an input with a
// drop-down of the player's partner names. OK answers the NPC that asked with the typed text;
// an empty input, like Cancel, only closes the window.
#pragma once

#include <string>

#include "quests/PromptFormWnd.h"

class CChoiceEdit;
class CCtrlMultiEdit;

class CEditPopWnd : public CPromptFormWnd {
  DECLARE_TAGCLASS(CEditPopWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kPromptBytes = 127;

  CEditPopWnd();

  void OnCreate() override;
  // Shows the first `length` bytes of the text as the prompt; nothing for no text, a length
  // of 0 or a prompt longer than the view holds.
  void SetTipText(int length, const char* text);

  CCtrlMultiEdit* GetPrompt() const { return m_pPrompt; }
  CChoiceEdit* GetInput() const { return m_pInput; }

 protected:
  std::string BuildAnswer() const override;
  bool IsNameInput(const CControl* control) const override;

 private:
  CCtrlMultiEdit* m_pPrompt = nullptr;
  CChoiceEdit* m_pInput = nullptr;
};
