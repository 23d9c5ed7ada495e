// The player's skill window (command 773): page 0 the skills of the player's job as a tree of
// skill buttons on the job's picture, with a toggle between viewing owned skills (dragged to the
// shortcut bar or bound to F1-F7) and learning new ones; page 1 the arena skills at the points
// the arena table gives. Learning asks for confirmation and sends the skill's magic id.
#pragma once

#include <array>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlSkillButton;

class CSkillWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSkillWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 773;
  static constexpr int kSkin = 66;
  static constexpr int kButtons = 20;
  static constexpr int kFirstButton = 4;
  static constexpr int kLearnAnswer = 1302;
  static constexpr int kSkillListChanged = 1301;
  static constexpr int kDrop = 1304;

  struct LayoutEntry {
    int magicId = 0;
    int x = 0;
    int y = 0;
  };

  ~CSkillWndS() override;

  void OnCreate() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;
  void UpdateSkillButtonState();

  // The layout of page 0 for a job; answers the entry count.
  static int FillLayout(int job, std::array<LayoutEntry, kButtons>& layout);
  int GetPage() const { return m_nPage; }
  CCtrlSkillButton* GetButton(int index) const { return m_buttons[static_cast<std::size_t>(index)]; }
  CCtrlButtonS* GetToggle() const { return m_pToggle; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  WORD GetPendingLearn() const { return m_wPendingLearn; }

 private:
  void BuildPage();
  void RemovePage();
  bool InViewMode() const;
  void ChooseTip();
  static int OwnJob();

  std::array<LayoutEntry, kButtons> m_layout{};
  int m_nCount = 13;
  std::array<CCtrlSkillButton*, kButtons> m_buttons{};
  CCtrlButtonS* m_pToggle = nullptr;
  WORD m_wPendingLearn = 0;
  int m_nJob = 0;
  int m_nGridX = 48;
  int m_nGridY = 70;
  CCtrlRadioGroup* m_pTabs = nullptr;
  int m_nPage = 0;
  int m_nBackground = 0;
  int m_nTipChoice = -1;
};
