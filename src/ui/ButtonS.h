// The standard button: the texture button with the toolkit's button numbering (a button type
// names three consecutive textures), radio behaviour, a flashing overlay, captions in state
// colours and the tutorial-guide rule that an aim stops blinking once it was clicked. It never
// holds the focus itself: its window does.
#pragma once

#include "ui/ButtonR.h"

class CControlContainer;

namespace tk {

// Button types of the stock buttons.
constexpr int kCloseButtonType = 1;
constexpr int kOkButtonType = 4;
constexpr int kCancelButtonType = 5;
constexpr int kCheckBoxType = 146;
// The close button of the home windows.
constexpr int kHomeCloseButtonType = 455;

}  // namespace tk

class CCtrlButtonS : public CCtrlButtonR {
  DECLARE_TAGCLASS(CCtrlButtonS);

 public:
  CCtrlButtonS();

  using CCtrlButtonR::Create;
  bool Create(CControl* parent, int x, int y, int buttonType, int stateCount) override;
  // A new button added to `parent` and created there with one state and the tip (may be null).
  static CCtrlButtonS* AddTo(CControlContainer* parent, int x, int y, int buttonType, const char* tip = nullptr);
  // A button with no picture of its own over a part of its window's picture, added to `parent`:
  // it keeps the given size through every change of state.
  static CCtrlButtonS* AddHotSpot(CControlContainer* parent, int x, int y, int width, int height);
  void ChangeType(int type);
  // The caption (set before) left-aligned at x from the button's left edge, centred on its
  // height: a check box with its caption beside it.
  void PlaceCaptionAt(int x);

  void SetEnable(bool enable) override;
  bool OnMouseMove(int x, int y) override;
  bool OnClick(int index) override;
  void Draw() override;
  bool AnalyseNewbieAim() override;
  bool AnalyseHomeGuideNewbieAim() override;
  bool AnalyseGardenGuideNewbieAim() override;
  bool AnalyseRestaurantGuideNewbieAim() override;
  void SetState(int state) override;
  void RelaseseTex() override;
  void LoadTex() override;

  // First texture number (normal) of a button type; hover and pressed follow it.
  static int ButtonTexIndex(int type);

  int m_nButtonType = 0;
  BYTE m_bRadio = 0;
  BYTE m_bAsyncLoad = 1;
  BYTE m_bFlashing = 0;
  BYTE m_bAlwaysHighlight = 0;
  int m_nCaptionOffsetY = 0;
  int m_nCaptionOffsetX = 0;
  int m_nAppTextOffsetX = 0;
  int m_nAppTextOffsetY = 0;
  BYTE m_bScrollCaption = 0;
  int m_nLook = 0;
  DWORD m_dwTextColor[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

 private:
  void DrawFlash();
  void DrawCaption();

  BYTE m_bCaptionLeft = 0;  // set by PlaceCaptionAt
};
