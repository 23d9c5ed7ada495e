// What the wish windows read of the house record for a wish slot (the slot clamped to 0-2),
// the fixed duration multipliers, and the wish icon control.
#pragma once

#include "platform/Types.h"
#include "ui/Control.h"

class CMagicWish;
class CWishEffect;

namespace magicwish {

constexpr int kDurations = 7;
constexpr int kSlots = 3;

int ClampSlot(int slot);
// The multiplier of a duration choice, taken modulo 7 of {1, 2, 3, 4, 5, 6, 12}.
int Multiplier(int choice);
WORD WishId(int slot);
BYTE DisplayByte(int slot);
// The energy of one use: multiplier × (unit energy + base energy) of the slot.
DWORD UseEnergy(int slot, int choice);
// The wish held in a slot, or null.
const CMagicWish* SlotWish(int slot);
// The house's current wish level (0-based) of a wish, or null.
const CWishEffect* LevelEffect(const CMagicWish* wish, int level);

}  // namespace magicwish

// One wish's icon: dimmed while its display byte is 0, clipped to a rectangle while it scrolls
// in its window's strip, framed while selected; a click on an icon with a wish tells its parent.
class CCtrlWish : public CControl {
  DECLARE_TAGCLASS(CCtrlWish);

 public:
  static constexpr int kIconBase = 7200;
  static constexpr int kFrame = 4491;
  static constexpr int kSize = 68;
  static constexpr DWORD kDimmed = 0x50FFFFFF;

  void OnCreate() override;
  void OnDraw() override;
  bool OnClick(int index) override;

  void SetWish(int id) { m_nWishId = id & 0xFFFF; }
  int GetWishId() const { return m_nWishId; }
  void SetClip(int left, int top, int right, int bottom);
  bool HasClip() const { return m_clip[0] != -1; }
  // The picture number drawn for the current wish.
  int PictureNumber() const;

  bool m_bSelected = false;
  int m_nWishEnabled = 1;
  int m_nValue = 0;
  BYTE m_byDisplay = 1;

 private:
  int m_nWishId = 0;
  int m_clip[4] = {-1, -1, -1, -1};
};
