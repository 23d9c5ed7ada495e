// The skill buttons: CCtrlSkillButton shows one of the player's own skills (a magic id below
// 128) by its display kind, CCtrlPetSkillBt one skill of a pet by its 16-bit skill word. Both
// report presses to their parent (521 on press, 522 on release; the skill button also 513 on a
// click) with the skill's kind in the high word (1 own skill, 2 pet skill) and themselves as
// the sender, so that the parent can start dragging the skill onto a key. This is the part the
// shortcut bar uses: icons, display kinds, presses; the skill window's learning page, the
// cool-down sweep, level and key badges, tips and the pet skill clicks join these classes with
// the skill and pet windows.
#pragma once

#include "platform/Types.h"
#include "ui/Control.h"

class CCtrlSkillButton : public CControl {
  DECLARE_TAGCLASS(CCtrlSkillButton);

 public:
  static constexpr int kSize = 40;
  static constexpr int kFrameTexture = 3300;
  static constexpr WPARAM kNotifyWord = 0x10000;

  // Display kinds the shortcut bar and the skill window set.
  enum Kind : BYTE { kNone = 0, kOwned = 1, kLearnable = 2, kThird = 3, kHidden = 4, kUse = 5, kSwitchedOn = 6,
                     kSelected = 7 };

  bool Create(CControl* parent, int x, int y, int magicId);
  // Binds the button to a magic (0: none) and sizes it.
  void SetMagic(int magicId);
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnClick(int code) override;
  void Draw() override;

  // The icon the skill is drawn with elsewhere (icon base + 2), 0 without a definition.
  static int GetMagicTexIndex(int magicId);
  // The icon number the button draws now, 0 for none.
  int BackgroundTexture() const;

  BYTE m_byKind = kNone;
  BYTE m_byHasKey = 0;
  WORD m_wMagicId = 0;
  BYTE m_byLevel = 0;
  BYTE m_byKey = 0;
};

class CCtrlPetSkillBt : public CControl {
  DECLARE_TAGCLASS(CCtrlPetSkillBt);

 public:
  static constexpr int kSize = 40;
  static constexpr WPARAM kNotifyWord = 0x20000;
  static constexpr int kPlain = 2;  // display kind: the icon alone

  CCtrlPetSkillBt() { Clear(); }
  void SetSkill(WORD word);
  void Clear();
  WORD GetSkill() const { return m_wSkill; }
  int GetSkillId() const { return m_wSkill & 0x1F; }
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

  // The first of a pet skill's eight icons.
  static int GetTexIndexStart(int id);

  int m_nMode = 1;
  WORD m_wSkill = 0;
  int m_nDisplayKind = 0;
  DWORD m_dwPetId = 0;
};
