/*
 * Adds the item service windows' skins, caption buttons and greeting paper to a package under
 * fixed numbers. Each picture is drawn and stored on its own, so the order of the calls only
 * groups them.
 */
#include "ItemServiceArt.h"

#include "HudArt.h"
#include "KitDraw.h"
#include "Packages.h"

namespace datakit {

namespace {

constexpr WORD kGiftFace = 0xF846;
constexpr WORD kItemServicePaper = 0xFEDB;

}  // namespace

void AddItemServiceArt(CSglWriter& package) {
  PutSkin(package, 98, Dialog(200, 192, U"资源查询"));
  PutSkin(package, 99, Dialog(480, 384, U"配方"));
  PutSkin(package, 180, Dialog(200, 192, U""));
  PutSkin(package, 203, Dialog(272, 192, U""));
  PutCaptionButton(package, 370, 64, 24, kButtonFace, U"查询");
  PutCaptionButton(package, 574, 64, 32, kGiftFace, U"赠送");
  PutCaptionButton(package, 575, 64, 32, kGiftFace, U"再送");
  // The decoration window's drill and inlay buttons.
  PutCaptionButton(package, 771, 72, 24, kButtonFace, U"打孔");
  PutCaptionButton(package, 772, 72, 24, kButtonFace, U"镶嵌");
  KitImage paper = Square(100, 80, kItemServicePaper);
  // Writing lines at y 16, 32, 48 and 64, each 92 wide, leaving 4 pixels on both sides.
  for (int y = 16; y < 80; y += 16) Fill(paper, 4, y, 92, 1, 0xFCB9);
  PutPicture(package, 4456, paper);
}

}  // namespace datakit
