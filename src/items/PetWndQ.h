// The pet window: the current pet's two slots, picture and animated figure, name, level,
// intimacy, vitality, four attributes with their extra values, up to twelve active and twelve
// passive skills, ornament and background slots, and the switches for upgrading, forgetting,
// passive view and publishing. The talent window beside it shows a reincarnated pet's four
// talent skills and the bonuses they give the owner.
#pragma once

#include <array>
#include <string>

#include "items/PetMiscWndQ.h"
#include "items/PetSkillPanel.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlLockButtonS;
class CSimpleCharacter;

class CPetWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  ~CPetWndQ() override;
  static constexpr int kCmd = 797;
  static constexpr int kCmdChanged = 1306;
  enum SkillMode : int { kUse = 0, kUpgrade = 1, kForget = 2, kPassive = 3 };

  void OnCreate() override;
  bool OnKeyDown(int high, WPARAM key) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;
  void OnClickSwitchButton() override;
  void Update();

  int GetMode() const { return m_nMode; }
  CPetSkillPanel& Skills() { return m_skills; }
  CCtrlButtonS* m_pUpgrade = nullptr;
  CCtrlButtonS* m_pForget = nullptr;
  CCtrlButtonS* m_pSwitch = nullptr;
  CCtrlButtonS* m_pAutoCraft = nullptr;
  CCtrlLockButtonS* m_pLock = nullptr;
  // The icons of pack 5 (ornaments, 0-1) and pack 31 (backgrounds, 2-3).
  CCtrlGoodIcon* GetDressIcon(int i) const { return m_dress[static_cast<std::size_t>(i)]; }
  // The hover element of a window point: 0 name, 1 figure, 2 bar, 3-6 attributes, 8 level,
  // 10 intimacy, -1 none.
  static int HoverIndex(int x, int y);

  static int s_nFrameCounter;
  // Where the current pet is, as the server last told it; kept for the window between openings.
  static void SetPositionText(std::string text) { s_strPosition = std::move(text); }
  static const std::string& GetPositionText() { return s_strPosition; }

 private:
  static std::string s_strPosition;
  void ShowDressSlots(const CGoodRecord* pet);
  void DrawValues(const CGoodRecord& pet);
  void DrawFigure(const CGoodRecord& pet);
  // The glow of a pet of kind 9 while its map figure performs action 3 with state bit 0x400000.
  static void DrawPetEffect(const CSimpleCharacter* actor, int kind, int x, int y, float scale);

  std::array<CCtrlGoodIcon*, 2> m_petSlots{};
  std::array<CCtrlGoodIcon*, 4> m_dress{};
  std::array<int, 2> m_shownDress{-1, -1};
  CPetSkillPanel m_skills;
  int m_nMode = kUse;
  int m_nFrame = 0;
  int m_nTip = -1;
};

class CPetApendWndQ : public CPetMiscWndQ {
  DECLARE_TAGCLASS(CPetApendWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  ~CPetApendWndQ() override;
  void OnDraw() override;
  // Bonus i of a talent base, the packed factors word and a talent level.
  static int Bonus(int i, int base, WORD factors, int level);
};
