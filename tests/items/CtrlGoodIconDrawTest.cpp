// The good icon of the packs drawn on the headless renderer.
#include <cstring>

#include "support/ItemsFixture.h"

namespace itemstest {
namespace {

class CtrlGoodIconDrawing : public ItemWindowsTest {};

// A scaled icon (the house's decoration props) draws its picture at its scale: a 0.6 icon
// covers about a third of the pixels of a plain one.
TEST_F(CtrlGoodIconDrawing, AScaledIconDrawsItsPictureScaled) {
  Put(1, 0, {.id = 9, .stdMode = 10, .looks = 105});
  textures_->GetTexImm(0, 5, 105, 2);
  CCtrlGoodIcon* icons[2] = {};
  for (int i = 0; i < 2; ++i) {
    icons[i] = new CCtrlGoodIcon;
    root_->AddControl(icons[i], -1);
    icons[i]->Create(root_.get(), 100 + 200 * i, 200, 1, 0);
  }
  icons[1]->m_fScale = 0.6f;
  DrawFrame();
  const int plain = Changed(100, 200, 160, 260);
  const int scaled = Changed(300, 200, 360, 260);
  EXPECT_GT(scaled, 0);
  EXPECT_LT(scaled, plain / 2);
  EXPECT_EQ(Pixel(300 + 30, 200 + 30), rendertest::kBackground);  // beyond the scaled picture
}

// Furniture and furniture cards take the quality colour of their grade (byte 35, which also
// prefixes their names) for their frame, a ring round the picture cell on all four sides;
// grades outside 2 to 6, and goods of other kinds, draw no frame.
TEST_F(CtrlGoodIconDrawing, FurnitureFramesFollowTheirGrade) {
  struct Case {
    WORD stdMode;
    BYTE grade;
    bool framed;
    BYTE green;  // the green of the grade's colour, which tints the kit's white frame
  };
  const Case cases[] = {{209, 2, true, 0xD2},  {209, 6, true, 0x8B}, {274, 4, true, 0xB6}, {209, 0, false, 0},
                        {209, 1, false, 0},    {209, 7, false, 0},   {274, 0, false, 0},   {10, 4, false, 0}};
  textures_->GetTexImm(0, 3, 3258, 2);
  textures_->GetTexImm(0, 5, 105, 2);
  Icon(1, 0, 200, 200);
  for (const Case& c : cases) {
    CGoodRecord& good = Put(1, 0, {.id = 9, .stdMode = c.stdMode, .looks = 105});
    BYTE wire[CGoodRecord::kWireSize];
    std::memcpy(wire, &good.Wire(), sizeof wire);
    wire[35] = c.grade;
    good.SetWire(wire, false);
    DrawFrame();
    // The strips above and below the picture cell (200 to 240) hold nothing but the frame, which
    // has the grade's colour at the icon's four corners.
    EXPECT_EQ(Changed(196, 196, 244, 200) > 0, c.framed) << c.stdMode << " grade " << int{c.grade};
    EXPECT_EQ(Changed(196, 240, 244, 244) > 0, c.framed) << c.stdMode << " grade " << int{c.grade};
    if (c.framed) {
      for (const POINT corner : {POINT{198, 198}, POINT{241, 198}, POINT{198, 241}, POINT{241, 241}})
        EXPECT_EQ(Pixel(corner.x, corner.y) >> 8 & 0xFF, c.green)
            << c.stdMode << " grade " << int{c.grade} << " at " << corner.x << "," << corner.y;
    }
  }
}

}  // namespace
}  // namespace itemstest
