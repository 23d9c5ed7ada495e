// An item icon that shows an item template (an offer of the item mall, the hot-sale windows, a
// ticket exchange or a garden tool card) rather than an item the player owns: its item is the
// template table's record for the template index the owner writes after Create. A left click
// only reports to the parent (519); the icon is never full; while selected it can draw a
// highlight frame.
#pragma once

#include "items/CtrlGoodIcon.h"

class CCtrlTemplateIcon : public CCtrlGoodIcon {
  DECLARE_TAGCLASS(CCtrlTemplateIcon);

 public:
  static constexpr int kHighlightTexture = 7391;
  static constexpr int kHighlightSelected = 1;

  CCtrlTemplateIcon();

  CGoodRecord* GetGood() override;
  int GetPackMaxNum(int packType = 0) override;
  void OnDraw() override;
  void SetHighlight(int flags) { m_nHighlightFlags = flags; }

  int m_nTemplate = 0;
  BYTE m_bSelected = 0;

 private:
  int m_nHighlightFlags = 0;
};
