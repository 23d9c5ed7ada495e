// The cards of the guild functions window: a guild building (number 1-6), a guild skill
// (number 1-11, shown for upgrading the guild's skill or, with the class-wide mode flag, for
// learning it oneself) and a theocracy power (number 1-6). Each card draws its picture, name,
// level, wrapped effect text and requirements (red when unmet, green when met) from the guild
// card table and the guild state on every draw, and offers the leader (or a learning member)
// its upgrade or learn button with a confirmation. The guild skill button is the 40 x 40 icon
// of one guild skill with the own learned level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "items/CtrlTip.h"
#include "ui/ControlContainer.h"

class CCtrlButtonS;
class CCommenCard;
class CLvlDetail;
class ITexture;

class CGuildCardBase : public CControlContainer {
  DECLARE_TAGCLASS_ABSTRACT(CGuildCardBase);

 public:
  static constexpr int kUpgradeButton = 789;
  static constexpr int kLearnButton = 790;
  static constexpr POINT kButtonAt{51, 173};
  static constexpr DWORD kYellow = 0xFFFFFF00;
  static constexpr DWORD kWhite = 0xFFFFFFFF;
  static constexpr DWORD kUnmet = 0xFFFF0000;
  static constexpr DWORD kMet = 0xFF00FF00;

  explicit CGuildCardBase(int index) : m_wIndex(static_cast<WORD>(index)) {}

  using CControlContainer::Create;
  bool Create(CControl* parent, int x, int y, int width, int height);
  WORD GetIndex() const { return m_wIndex; }
  void SetIndex(int index) { m_wIndex = static_cast<WORD>(index); }
  // The upgrade button (null on a power card).
  CCtrlButtonS* GetActionButton() const { return m_pAction; }
  void EnableAction(bool on);

  // The lines a text wraps into: bytes are taken a whole character at a time (line feeds
  // skipped); a line ends after the character that makes it reach the width limit.
  static std::vector<std::string> WrapLines(const std::string& text, int limit);

 protected:
  // The card's background picture.
  virtual int BackgroundPicture() const = 0;
  void DrawBackground(int picture);
  void DrawWrapped(const std::string& text, int y, int lineHeight);
  // A requirement line centred on x 70.
  void DrawRequirement(int y, const std::string& text, bool met);
  void ShowButton(CCtrlButtonS* button, bool on);
  static bool OwnLeadsGuild();
  void Confirm(const std::string& text, int result);

  WORD m_wIndex;
  CCtrlButtonS* m_pAction = nullptr;
};

class CConstructionCard : public CGuildCardBase {
  DECLARE_TAGCLASS(CConstructionCard);

 public:
  static constexpr int kConfirmResult = 3123;

  explicit CConstructionCard(int building = 1) : CGuildCardBase(building) {}
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The level key of a building: its number for 1-3, the number + 1 above.
  static int LevelKey(int building);
  int CurrentLevel() const;

 protected:
  int BackgroundPicture() const override { return 4140; }
};

class CGuildSkillCard : public CGuildCardBase {
  DECLARE_TAGCLASS(CGuildSkillCard);

 public:
  static constexpr int kUpgradeResult = 3124;
  static constexpr int kLearnResult = 3125;

  explicit CGuildSkillCard(int skill = 1);
  // 0 upgrading the guild's skills, 1 learning them oneself; shared by all skill cards.
  static void SetViewFlag(int flag) { s_nViewFlag = flag; }
  static int GetViewFlag() { return s_nViewFlag; }

  void OnCreate() override;
  void OnDraw() override;
  // The card takes the pointer's move over its skill picture, where it shows the next level.
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void UpdateBtnState();
  // The own learned level of the card's skill is below the guild's.
  bool CanUpGradeSelfSkill() const;
  CCtrlButtonS* GetLearnButton() const { return m_pLearn; }
  int GuildLevel() const;
  int OwnLevel() const;

 protected:
  int BackgroundPicture() const override { return 4141; }

 private:
  void DrawLearnNeeds(const CLvlDetail& next);
  void DrawUpgradeNeeds(const CLvlDetail& next);
  bool HasNextStep() const;

  CCtrlButtonS* m_pLearn = nullptr;
  static int s_nViewFlag;
};

class CTheoPowerCard : public CGuildCardBase {
  DECLARE_TAGCLASS(CTheoPowerCard);

 public:
  explicit CTheoPowerCard(int power = 1) : CGuildCardBase(power) {}
  void SetParam(int param) { m_wParam = static_cast<WORD>(param); }
  WORD GetParam() const { return m_wParam; }
  void OnDraw() override;
  // The argument hint of a power's command (empty for 2 and unknown powers).
  static const char* ArgumentHint(int power);

 protected:
  int BackgroundPicture() const override { return 4142; }

 private:
  WORD m_wParam = 0;
};

class CCtrlGuildSkillButton : public CControl {
  DECLARE_TAGCLASS(CCtrlGuildSkillButton);

 public:
  CCtrlGuildSkillButton() = default;
  ~CCtrlGuildSkillButton() override;

  using CControl::Create;
  // Skills 1-11 take their place, name and pictures from the guild skill table.
  bool Create(CControl* parent, int x, int y, int skill);
  void LoadTexXML(int skill, int first);
  void ReleaseTex();
  void Draw() override;
  int GetSkill() const { return m_nSkill; }
  // The learned level shown; 0 without a guild or while the guild-skill flag is clear.
  int ShownLevel() const;

 private:
  int m_nSkill = 0;
  BYTE m_byLevel = 0;
  GuildSkillRef m_tipSkill;  // what the root's tip describes while the pointer rests here
  std::array<ITexture*, 3> m_pTex{};
};
