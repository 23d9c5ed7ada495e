// The skill buttons: CCtrlSkillButton shows one of the player's own skills (a magic id below
// 128) by its display kind with its cool-down sweep, ready flash, level and key badges;
// CCtrlPetSkillBt one skill of a pet by its 16-bit skill word, and casts or confirms it on a
// click; CCtrlPsvPetSkillBt a passive pet skill as a centred icon. The skill and pet skill
// buttons report presses to their parent (521 on press, 522 on release; the skill button also
// 513 on a click) with the skill's kind in the high word (1 own skill, 2 pet skill) and
// themselves as the sender, so that the parent can start dragging the skill onto a key. While
// hovered each registers itself with the root window under its tip code (-4, -5, -7).
#pragma once

#include <string>

#include "platform/Types.h"
#include "ui/Control.h"

class CCtrlSkillButton : public CControl {
  DECLARE_TAGCLASS(CCtrlSkillButton);

 public:
  static constexpr int kSize = 40;
  static constexpr int kFrameTexture = 3300;
  static constexpr int kSweepTexture = 3193;
  static constexpr int kBadgeTexture = 3216;
  static constexpr DWORD kFlashMs = 200;
  static constexpr WPARAM kNotifyWord = 0x10000;

  // Display kinds the shortcut bar and the skill window set.
  enum Kind : BYTE { kNone = 0, kOwned = 1, kLearnable = 2, kThird = 3, kHidden = 4, kUse = 5, kSwitchedOn = 6,
                     kSelected = 7 };

  using CControl::Create;
  // Resets kind, level, key, the show-level flag and the name, then sets the button up from
  // the magic's definition: an arena skill from the arena table (placed at its own point), any
  // other from the built-in skill table.
  bool Create(CControl* parent, int x, int y, int magicId);
  // Binds the button to a magic (0: none) and sizes it.
  void SetMagic(int magicId);
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnClick(int code) override;
  void Draw() override;
  // Whether a key can be bound here: an owned active skill of level above 0 shown for binding
  // (kind 5) under the point (screen coordinates, edges included).
  bool CanBindKeyAt(int x, int y) const;

  // The icon the skill is drawn with elsewhere (icon base + 2), 0 without a definition.
  static int GetMagicTexIndex(int magicId);
  // The icon number the button draws now, 0 for none.
  int BackgroundTexture() const;
  // "F1" to "F7" for key numbers 1-14 (both rows), empty otherwise.
  static std::string KeyLabel(int key);
  // The frame of the cool-down sweep at a tick, -1 when none is drawn (also for a window whose
  // end is not after its start).
  static int SweepFrame(DWORD now, DWORD start, DWORD end, int frames);
  // The alpha of the ready flash at a tick, -1 outside the 200 ms after the cool-down end.
  static int FlashAlpha(DWORD now, DWORD end);

  BYTE m_byKind = kNone;
  BYTE m_byHasKey = 0;
  WORD m_wMagicId = 0;
  BYTE m_byLevel = 0;
  BYTE m_byKey = 0;
  std::string m_strName;
  int m_nHitInsetX = 0;
  int m_nHitInsetY = 0;
  BYTE m_bShowLevel = 0;
  BYTE m_bLevelDrawn = 0;
  BYTE m_bKeyDrawn = 0;
  BYTE m_byLayout = 0;  // bit 0: compact (the arena page)

 private:
  bool IsHovered() const;
  void DrawCoolDown();
  void DrawBadges(bool backgroundDrawn);
};

class CCtrlPetSkillBt : public CControl {
  DECLARE_TAGCLASS(CCtrlPetSkillBt);

 public:
  static constexpr int kSize = 40;
  static constexpr WPARAM kNotifyWord = 0x20000;
  static constexpr int kPlain = 2;  // display kind: the icon alone
  static constexpr int kConfirmAnswer = 1576;
  // The gathering skill, shown as the super gathering of a super pet.
  static constexpr int kGatheringSkill = 16;

  CCtrlPetSkillBt() { Clear(); }
  // Stores the word, enables the button for a non-zero word and takes the skill's text as tip.
  void SetSkill(WORD word);
  void Clear();
  WORD GetSkill() const { return m_wSkill; }
  int GetSkillId() const { return m_wSkill & 0x1F; }
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnClick(int code) override;
  void Draw() override;
  // Casts the skill (mode 1) or, confirmed, upgrades or deletes it.
  void SendSkill();
  // Asks for confirmation of a learning-type action (result 1576 to the root window).
  void StudySkill();

  // The first of a pet skill's eight icons.
  static int GetTexIndexStart(int id);
  // The icon drawn now: the first icon plus the variant of the mode and the word's bits.
  int IconNumber() const;
  // The tip text of a pet skill id; empty for 0.
  static std::string GetPetSkillText(int id);
  // The verb of a confirmation mode, or null.
  static const char* GetStudyVerb(int mode);

  int m_nMode = 1;
  WORD m_wSkill = 0;
  int m_nDisplayKind = 0;
  DWORD m_dwPetId = 0;
  BYTE m_bHover = 0;
};

class CCtrlPsvPetSkillBt : public CControl {
  DECLARE_TAGCLASS(CCtrlPsvPetSkillBt);

 public:
  static constexpr int kIconBase = 3500;

  using CControl::Create;
  bool Create(CControl* parent, int centreX, int centreY, int skillId);
  // Takes the skill's icon (through the passive table when the map flag is set) and centres
  // the control on its point; the control is hidden while it has no icon.
  void SetSkill(int skillId);
  void Clear() { SetSkill(0); }
  bool OnClick(int code) override;
  void Draw() override;

  int m_nSkill = 0;
  int m_nCentreX = 0;
  int m_nCentreY = 0;
  BYTE m_bMap = 0;
  int m_nIcon = 0;
};
