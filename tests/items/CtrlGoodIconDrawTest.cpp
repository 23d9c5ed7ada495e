// The good icon of the packs drawn on the headless renderer.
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

}  // namespace
}  // namespace itemstest
