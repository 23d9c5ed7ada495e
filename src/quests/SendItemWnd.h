// The server's hand-in window (root command 851): three item slots of the hand-in pack, each
// with a name input that offers the player's partner names. OK answers the NPC that asked
// with every row that holds both an item and a name; closing the window gives the items left
// in its slots back to their packs.
#pragma once

#include <array>
#include <string>

#include "quests/PromptFormWnd.h"

class CChoiceEdit;
class CCtrlGoodIcon;

class CSendItemWnd : public CPromptFormWnd {
  DECLARE_TAGCLASS(CSendItemWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kRows = 3;
  static constexpr int kNameBytes = 14;

  CSendItemWnd();
  ~CSendItemWnd() override;

  void OnCreate() override;

  CCtrlGoodIcon* GetSlot(int row) const { return m_slots.at(static_cast<std::size_t>(row)); }
  CChoiceEdit* GetName(int row) const { return m_names.at(static_cast<std::size_t>(row)); }

 protected:
  // For each row with an item and a name, in row order and NUL-separated: the item id in
  // decimal, a NUL and the name; empty when no row is complete.
  std::string BuildAnswer() const override;
  bool IsNameInput(const CControl* control) const override;

 private:
  std::array<CCtrlGoodIcon*, kRows> m_slots{};
  std::array<CChoiceEdit*, kRows> m_names{};
};
