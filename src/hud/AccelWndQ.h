// The shortcut bars at the right edge of the screen. CAccelWndQ has seven slots on three
// pages: page 0 the item shortcut slots (pack 6), pages 1 and 2 the two rows of seven skill
// keys, each slot a skill button over a pet-skill button. The player drags skills between keys
// and off the bar; the keys are the skill book's, which the server keeps. CAccelExtWnd shows
// the first three item shortcut slots beside the skill pages while the player is in an arena.
// The root window opens the bar on command 804 and the extra bar on 882.
#pragma once

#include <array>

#include "ui/WindowS.h"

class CCtrlGoodIcon;
class CCtrlPetSkillBt;
class CCtrlSkillButton;

class CAccelWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CAccelWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSlots = 7;
  static constexpr int kPages = 3;
  static constexpr int kItemPack = 6;
  static constexpr int kNoPage = -1;

  // The slot places of a screen width's layout.
  struct Layout {
    int x;
    int firstY;
    int step;
    float scale;
    POINT iconShift;
    int skin;
  };
  static const Layout& LayoutFor(int screenWidth);

  CAccelWndQ();
  ~CAccelWndQ() override;

  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  // The next page (in an arena the first skill row is skipped); the last page closes the bar.
  void PageOver();
  // The key number of a slot 0-6 on the current page.
  int KeyOfSlot(int slot) const;

  CCtrlSkillButton* GetSkillButton(int slot) const { return m_skillButtons[static_cast<std::size_t>(slot)]; }
  CCtrlPetSkillBt* GetPetSkillButton(int slot) const { return m_petButtons[static_cast<std::size_t>(slot)]; }
  CCtrlGoodIcon* GetItemIcon(int slot) const { return m_itemIcons[static_cast<std::size_t>(slot)]; }

  // The page the bar showed before an arena switched it (class-wide; -1 none).
  static int s_nPrevPage;

 private:
  void RefreshSkills();
  void OnSkillListChanged();
  void EndDrag(LPARAM sender);
  void StartDrag(WPARAM first, LPARAM sender);
  // The slot 1-7 of this page's skill (kind 1) or pet-skill (kind 2) button under the pointer.
  int SlotUnderPointer(int kind, CControl*& button);
  void RootMsg(int code, WPARAM first, LPARAM second);

  const Layout* m_pLayout = nullptr;
  std::array<CCtrlGoodIcon*, kSlots> m_itemIcons{};
  std::array<CCtrlSkillButton*, kSlots> m_skillButtons{};
  std::array<CCtrlPetSkillBt*, kSlots> m_petButtons{};
};

class CAccelExtWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CAccelExtWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSlots = 3;

  CAccelExtWnd();
  void OnCreate() override;

  CCtrlGoodIcon* GetItemIcon(int slot) const { return m_itemIcons[static_cast<std::size_t>(slot)]; }

 private:
  std::array<CCtrlGoodIcon*, kSlots> m_itemIcons{};
};
