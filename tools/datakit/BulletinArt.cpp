/*
 * Paints three untitled notice panels and one titled dialog as skins; the writing entry point only
 * passes the drawing function on as a callback.
 */
#include "BulletinArt.h"

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kNoticeFace = 0xE235;
constexpr WORD kNoticeEdge = 0xFBCF;

KitImage NoticeBody(int w, int h) {
  KitImage image(w, h, kNoticeFace);
  Outline(image, 0, 0, w, h, kNoticeEdge);
  // Inset two pixels per side: at 176 by 80 it spans x 2 to 173, y 2 to 77.
  Outline(image, 2, 2, w - 4, h - 4, kNoticeEdge);
  return image;
}

}  // namespace

void AddBulletinArt(CSglWriter& package) {
  using namespace bulletinart;
  PutSkin(package, kTextSkin, NoticeBody(kTextWidth, kTextHeight));
  PutSkin(package, kPictureSkin, NoticeBody(kPictureWidth, kPictureHeight));
  // Shares the picture notice's size, so changing those constants resizes both.
  PutSkin(package, kCartoonSkin, NoticeBody(kPictureWidth, kPictureHeight));
  PutSkin(package, kElfSkin, Dialog(kElfWidth, kElfHeight, U"星澜精灵"));
}

bool WriteBulletinArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddBulletinArt); }

}  // namespace datakit
