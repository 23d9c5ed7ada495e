// The cards of the guild main window: a construction (index 1-5), a guild skill (index 1-11,
// shown as the guild's level or, with the class-wide view flag, the player's own level) and the
// third card (index 1, a parameter). Each card holds its index, shows the card's name and
// level, and has an action button that the window enables for the leader.
#pragma once

#include "ui/ControlContainer.h"

class CCtrlButtonS;

class CGuildCardBase : public CControlContainer {
  DECLARE_TAGCLASS_ABSTRACT(CGuildCardBase);

 public:
  static constexpr int kActionButton = 789;

  explicit CGuildCardBase(int index) : m_wIndex(static_cast<WORD>(index)) {}

  bool Create(CControl* parent, int x, int y, int width, int height);
  void Draw() override;

  WORD GetIndex() const { return m_wIndex; }
  void SetIndex(int index) { m_wIndex = static_cast<WORD>(index); }
  CCtrlButtonS* GetActionButton() const { return m_pAction; }
  void EnableAction(bool on);

 protected:
  // The card's name and the level shown.
  virtual const char* CardName() const = 0;
  virtual int ShownLevel() const = 0;

  WORD m_wIndex;
  CCtrlButtonS* m_pAction = nullptr;
};

class CConstructionCard : public CGuildCardBase {
  DECLARE_TAGCLASS(CConstructionCard);

 public:
  explicit CConstructionCard(int index = 1) : CGuildCardBase(index) {}

 protected:
  const char* CardName() const override;
  int ShownLevel() const override;
};

class CGuildSkillCard : public CGuildCardBase {
  DECLARE_TAGCLASS(CGuildSkillCard);

 public:
  explicit CGuildSkillCard(int index = 1) : CGuildCardBase(index) {}

  // 0 the guild's skills, 1 the player's own.
  static void SetViewFlag(int flag) { s_nViewFlag = flag; }
  static int GetViewFlag() { return s_nViewFlag; }
  // The player's own level of the card's skill is below the guild's.
  bool CanUpGradeSelfSkill() const;

 protected:
  const char* CardName() const override;
  int ShownLevel() const override;

 private:
  static int s_nViewFlag;
};

class CTheoPowerCard : public CGuildCardBase {
  DECLARE_TAGCLASS(CTheoPowerCard);

 public:
  explicit CTheoPowerCard(int index = 1) : CGuildCardBase(index) {}
  void SetParam(int param) { m_wParam = static_cast<WORD>(param); }
  WORD GetParam() const { return m_wParam; }

 protected:
  const char* CardName() const override;
  int ShownLevel() const override { return 0; }

 private:
  WORD m_wParam = 0;
};
