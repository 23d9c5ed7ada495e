/*
 * Draws a titled dialog with three framed slots down its left side and puts it into the caller's
 * package.
 */
#include "PromptArt.h"

#include "HudArt.h"
#include "KitDraw.h"
#include "Packages.h"

namespace datakit {

namespace {

constexpr int kSlotBox = 40;
constexpr int kFirstSlotY = 110;
constexpr int kSlotX = 40;
constexpr int kRowPitch = 52;
constexpr WORD kPromptSlotFrame = 0xF888;

}  // namespace

void AddPromptArt(CSglWriter& package) {
  KitImage open = Dialog(skins::kSendItemWidth, skins::kSendItemHeight, U"交付物品");
  // Each frame lies one pixel outside its 40-pixel box, so the tops are at y 109, 161 and 213.
  for (int row = 0; row < 3; ++row)
    Outline(open, kSlotX - 1, kFirstSlotY + kRowPitch * row - 1, kSlotBox + 2, kSlotBox + 2, kPromptSlotFrame);
  PutSkin(package, skins::kSendItemSkin, open);
}

}  // namespace datakit
