// A shelf slot of the classic item mall, 174 x 94: the good's icon (pack 18), and under it a
// buy, a gift and a try-on button; the good's name and price beside the icon over the
// category's background picture. A derived shelf (the wardrobe's) builds its own children in
// its own OnCreate; the messages it does not handle end here.
#pragma once

#include "ui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CGoodRecord;

class CCtrlGoodShelf : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlGoodShelf);

 public:
  static constexpr int kWidth = 174;
  static constexpr int kHeight = 94;
  static constexpr int kBackgroundBase = 4300;

  using CControlContainer::Create;
  virtual bool Create(CControl* parent, int x, int y);
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  // Shows shelf slot i.
  void SetIndex(int index);
  CGoodRecord* GetShelfGood() const;
  CCtrlGoodIcon* GetShelfIcon() const { return m_pShelfIcon; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuyBtn; }
  CCtrlButtonS* GetGiftButton() const { return m_pGiftBtn; }
  CCtrlButtonS* GetTryButton() const { return m_pTryBtn; }
  int GetBackground() const { return m_nBackground; }

 private:
  void TryOn();

  CCtrlGoodIcon* m_pShelfIcon = nullptr;
  CCtrlButtonS* m_pBuyBtn = nullptr;
  CCtrlButtonS* m_pGiftBtn = nullptr;
  CCtrlButtonS* m_pTryBtn = nullptr;
  int m_nBackground = 0;
};
