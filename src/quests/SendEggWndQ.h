// The gift form (root command 834, word 0): four details and a free text that an NPC event
// asks of the player. OK checks that everything is filled in and sends the five texts as one
// NUL-separated answer to the NPC of the current dialogue; Cancel only closes.
#pragma once

#include <array>
#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;

class CSendEggWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSendEggWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kFields = 4;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // All four details and the free text hold something.
  bool CheckBlank() const;
  void OnOK();
  void OnCancel();
  // The answer of the texts as they stand.
  std::string BuildAnswer() const;

  CCtrlEdit* GetField(int i) const { return m_fields[static_cast<std::size_t>(i)]; }
  CCtrlMultiEdit* GetFreeText() const { return m_pFreeText; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  std::array<CCtrlEdit*, kFields> m_fields{};
  CCtrlMultiEdit* m_pFreeText = nullptr;
};
