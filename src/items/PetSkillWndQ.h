// The pet skill learning window: a strip of five tabs over the skills the current pet can
// learn, five level rows of the selected skill with their texts and icons, and a learn button
// that shows the price and sends the request. A click on the next level's row asks first.
#pragma once

#include <array>
#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScroll;
class CXmlPetSkill;

class CPetSkillWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPetSkillWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  ~CPetSkillWndQ() override;
  static constexpr int kCmd = 835;
  static constexpr int kCmdRefresh = 1314;
  static constexpr int kCmdConfirmed = 1315;
  static constexpr int kTabs = 5;
  static constexpr int kRows = 5;

  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickSwitchButton() override;
  void OnClickCloseButton() override;
  void UpdatePage(bool keep);
  void SendLearn();

  // The selected skill's record, null without one; its current level.
  const CXmlPetSkill* Selected() const;
  static int CurrentLevel(const CXmlPetSkill& skill);
  static bool CanLearn(const CXmlPetSkill& skill);
  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetSelectedIndex() const { return m_nSelected; }
  CCtrlButtonS* GetLearn() const { return m_pLearn; }
  CCtrlButtonS* GetLeftArrow() const { return m_pLeft; }
  CCtrlButtonS* GetRightArrow() const { return m_pRight; }
  CCtrlButtonS* GetTab(int i) const { return m_tabs[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;

 private:
  bool LearnEnabled() const;

  int m_nSelected = 0;
  int m_nFirstVisible = 0;
  std::array<CCtrlButtonS*, kTabs> m_tabs{};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pLearn = nullptr;
};
