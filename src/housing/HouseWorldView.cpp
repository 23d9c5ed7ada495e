// The house scene as the world view sees it: drawn inside the view's frame, handed the mouse
// and keys first, asked which tiles its floor blocks. Installed at start-up; the root window's
// frame moves the piece being dragged.
#include "core/Trace.h"
#include "housing/HouseScene.h"
#include "items/CtrlTip.h"
#include "mainwnd/MainWnd.h"
#include "world/HouseView.h"
#include "housing/Wiring.h"

namespace {

class CHouseWorldView final : public IHouseView {
 public:
  bool IsShown() const override { return g_HouseScene.IsInHouse(); }

  void DrawScene(const HouseFrame& frame, bool mouseOverView, int mouseX, int mouseY) override {
    TRACE_SCOPE("CHouseWorldView::DrawScene");
    CHouseScene& scene = g_HouseScene;
    scene.SetViewOrigin({frame.col0, frame.row0, frame.x, frame.y});
    scene.SetDrawColour(frame.light);
    scene.SetMouse(mouseX, mouseY, mouseOverView);
    scene.DrawScene();
  }

  bool IsFloorBlocked(int x, int y) const override { return (g_HouseScene.GetCellFlags(x, y) & 1) != 0; }
  bool IsWalkable(int x, int y) const override { return g_HouseScene.IsWalkable(x, y); }

  void DrawGroundPieces(int col0, int row0, int col1, int row1) override {
    TRACE_SCOPE("CHouseWorldView::DrawGroundPieces");
    CHouseScene& scene = g_HouseScene;
    scene.DrawFloorAndWall();
    for (int row = row0; row <= row1; ++row)
      for (int column = col0; column <= col1; ++column) scene.DrawCellSlot(column, row, kLyingSlot);
  }

  void DrawStandingPiece(int column, int row) override { g_HouseScene.DrawCellSlot(column, row, kStandingSlot); }

  const DoodadTipInfo* PickedElementTip() override {
    const CDoodad* piece = g_HouseScene.GetPickedElement();
    if (piece == nullptr) return nullptr;
    m_pickedTip = TipOf(*piece);
    return &m_pickedTip;
  }

  void DrawPlaceHint() override { g_HouseScene.DrawPlaceHint(); }

  bool OnLeftButtonDown(int x, int y) override { return g_HouseScene.OnLeftButtonDown(x, y); }
  bool OnLeftButtonUp(int x, int y) override { return g_HouseScene.OnLeftButtonUp(x, y); }
  bool OnRightButtonUp(int x, int y) override { return g_HouseScene.OnRightButtonUp(x, y); }
  bool OnKeyDown(int key) override { return g_HouseScene.OnKeyDown(key); }
  bool IsPlacing() const override { return g_HouseScene.IsDragging(); }

  bool MayWalkOntoPicked() override {
    CHouseScene& scene = g_HouseScene;
    return scene.WalkOnPiece(scene.GetPickedElement()) != nullptr;
  }

 private:
  // Pieces lying on the floor are drawn before the actors, standing ones among them.
  static constexpr int kLyingSlot = 0;
  static constexpr int kStandingSlot = 2;

  // What the tip tells of a placed piece: the record carries the good's appraisal word (its
  // AC2) and furniture flags; a piece has no variant, so no prefix.
  static DoodadTipInfo TipOf(const CDoodad& piece) {
    const DoodadRecord& record = piece.Record();
    DoodadTipInfo tip;
    tip.shape = record.shape;
    tip.dura = record.dura;
    tip.duraMax = record.duraMax;
    tip.name = piece.GetName();
    tip.furnitureFlags = record.goodWord132;
    tip.appraisal = record.goodAC2;
    tip.growth = piece.GetGrowth();
    for (int element = 0; element < 5; ++element) tip.fengShui[element] = piece.GetFengShui(element);
    return tip;
  }

  DoodadTipInfo m_pickedTip;
};

CHouseWorldView g_HouseWorldView;

}  // namespace

void InstallHouseWorldView() {
  SetHouseView(&g_HouseWorldView);
  GetRootServices().houseUpdateDrag = [] { g_HouseScene.UpdateDrag(); };
}
