// The character windows: the equipment window (on-demand id 4394) with the worn goods, a turning
// figure, the fourteen values, the portrait and temper and the buttons to the wardrobe and the
// two panels the root attaches to it (settings 4393, relations 4400); the property grid of the
// equipment. Everything shown is read from the own character's record every frame; requests
// change nothing locally.
#pragma once

#include <array>

#include "items/CtrlGoodIcon.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlGuildSkillButton;
class CCtrlLockButtonS;
class CChoiceEdit;
class CGoodRecord;

class CCharEquipWndS : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CCharEquipWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4394;
  static constexpr int kSkin = 11;
  static constexpr int kValueRows = 14;

  CCharEquipWndS();

  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnAfterOpen() override;
  void DoBeforeClose() override;

  void CreateInEquip();
  int GetDirection() const { return m_nDirection; }
  CCtrlGoodIcon* GetSlotIcon(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
  // The value row r (0-13) as it is shown.
  static std::string ValueText(int row);
  // The hover element under a window point: 0 the name, 1 the title, 2-15 the value rows, 19
  // the portrait box, -1 none.
  int HoverIndex(int x, int y) const;
  // The worn good that a described good would replace: the record of its kind's slot in an
  // equipment pack (the own one by default), when that holds another good; null for goods
  // that are not worn.
  static const CGoodRecord* ComparisonFor(const CGoodRecord& described, int pack = CCtrlGoodIcon::kPackEquip);

  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pSettings = nullptr;
  CCtrlButtonS* m_pRelations = nullptr;
  CCtrlButtonS* m_pPortraitLeft = nullptr;
  CCtrlButtonS* m_pPortraitRight = nullptr;
  CCtrlButtonS* m_pTemper = nullptr;
  CCtrlButtonS* m_pWardrobe = nullptr;
  // The guild skills 1-11, each placed by the guild skill table.
  std::array<CCtrlGuildSkillButton*, 11> m_guildSkills{};

  // The figure's animation counter, shared by the class.
  static int s_nFrameCounter;

 private:
  void ShowPairedSlots();
  void StepFigure();
  void UpdateTip();

  std::array<CCtrlGoodIcon*, 19> m_slots{};
  int m_nDirection = 4;
  int m_nFrame = 0;
  int m_nShownTemper = -1;
  int m_nNameLeft = 0;
  int m_nNameRight = 0;
  int m_nTitleLeft = 0;
  int m_nTitleRight = 0;
};

// The settings panel (4393): the seven lock options and, with own status 5, the shown ranking.
class CCharSettingWndS : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CCharSettingWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4393;
  static constexpr int kLockCount = 7;
  // The own status that shows the ranking.
  static constexpr int kRankStatus = 5;

  CCharSettingWndS();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void UpdateRank();
  void CallRankList();
  void ChangeRank(int index);
  CChoiceEdit* GetRankBox() const { return m_pRankBox; }
  CCtrlLockButtonS* GetLockBox(int i) const { return m_locks[static_cast<std::size_t>(i)]; }

 private:
  std::array<CCtrlLockButtonS*, kLockCount> m_locks{};
  CChoiceEdit* m_pRankBox = nullptr;
};

// The relations panel (4400): the partner's name, the relation and the guild.
class CRalationCharWndS : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CRalationCharWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4400;

  CRalationCharWndS();
  void OnCreate() override;
  void OnDraw() override;
};

// The property grid: the equipment pack through 36 lighter icons. Only its class name creates it.
class CCharPropWndS : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCharPropWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 79;

  void OnCreate() override;
  void OnClickCloseButton() override;
  ~CCharPropWndS() override;
};
