// One character figure of the selection screen: a slot of the account's list (kind 0), drawn
// small in its frame and large when it is the selected one, or the creation window's live
// preview (kind 1). The figure stands and, when selected, plays its selected animation.
#pragma once

#include "ui/WindowS.h"
#include "gamedata/CharInfo.h"
#include "world/Character.h"
#include "world/FigureDraw.h"

class CCharWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCharWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  enum Kind : int { kListSlot = 0, kPreview = 1 };
  static constexpr int kSlotSide = 87;
  static constexpr int kPreviewSide = 123;
  static constexpr int kSelectedFrame = 6318;
  static constexpr int kPlainFrame = 6319;

  CCharWndQ();
  ~CCharWndQ() override;

  void SetKind(int kind, int slot) {
    m_nCharKind = kind;
    m_nSlot = slot;
  }
  void OnCreate() override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  void DrawChar(bool small);

  // Draws per animation frame for an action row's frame count words: P of 0 counts as 1.
  static int FrameTime(const CharActionRow& row, bool doubleRate, bool selected);

  int GetSlot() const { return m_nSlot; }
  int GetFrame() const { return m_nFrame; }
  const FigureDrawParams& GetFigure() const { return m_figure; }

 private:
  // The figure's sex, kind and looks from the slot or the preview; false when nothing shows.
  bool TakeFigure(int& sex, int& kind, LooksRecord& looks, int& selected) const;
  void Animate(int selected, int sex, const LooksRecord& looks);

  int m_nCharKind = -1;
  int m_nSlot = 0;
  FigureDrawParams m_figure{};
  FigureDrawArea m_area{};
  LooksRecord m_looks{};
  int m_nFrame = 0;
  int m_nFrameCounter = 0;
  int m_nLastSelected = 0;
  int m_nLastLooksByte = 0;
};
