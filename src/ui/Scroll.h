// The scroll bar: a track with a thumb whose pixel place stands for a position between 0 and
// a range. The owner sets range and position; every change the user makes (dragging, a click
// on the track, the wheel) reaches the parent as notification 518 with the new position. A
// bar with a skin draws its thumb from the three state textures of a button type; without a
// skin it is drawn with grey rectangles. The bars of skin 338 stand on the three track pieces
// of skin 339; a track picture given to Create lies along the bar between its end buttons, no
// thicker than half the thumb, so that the thumb stands out on it.
#pragma once

#include "ui/Control.h"

class CCtrlScroll : public CControl {
  DECLARE_TAGCLASS(CCtrlScroll);

 public:
  static constexpr int kFactorySkin = 115;

  explicit CCtrlScroll(int skin = kFactorySkin);
  ~CCtrlScroll() override;

  bool ReSize(int width, int height) override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnWheel(SHORT delta) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void Draw() override;
  bool AnalyseNewbieAim() override;
  bool AnalyseHomeGuideNewbieAim() override;
  bool AnalyseGardenGuideNewbieAim() override;
  bool AnalyseRestaurantGuideNewbieAim() override;

  using CControl::Create;
  virtual bool Create(CControl* parent, int x, int y, int width, int height, int trackSkin);

  void SetButtonHeight(int size);
  int SetPos(int position);
  int GetPos();
  void SetRange(int range);
  void GoUp();
  void GoDown();

  int GetRange() const { return m_nRange; }
  int GetTrackLength() const { return m_nTrackLength; }
  int ThumbOffset() const { return m_bVertical != 0 ? m_nThumbY : m_nThumbX; }

  int m_nThumbWidth = 0;
  int m_nThumbHeight = 0;
  int m_nThumbX = 0;
  int m_nThumbY = 0;
  int m_nButtonSize = 0;
  int m_nTrackLength = 1;
  int m_nRange = 0;
  int m_nStep = 4;
  BYTE m_bDragging = 0;
  BYTE m_bVertical = 1;
  ITexture* m_pThumbTex[3] = {nullptr, nullptr, nullptr};
  int m_nSkin = 0;

 private:
  int& Offset() { return m_bVertical != 0 ? m_nThumbY : m_nThumbX; }
  int ThumbLength() const { return m_bVertical != 0 ? m_nThumbHeight : m_nThumbWidth; }
  int BarLength() const { return m_bVertical != 0 ? m_nHeight : m_nWidth; }
  // Moves the thumb to an offset kept between the given bounds and reports a changed position.
  void MoveThumb(int offset, int low, int high);
  // Enables the bar exactly when the thumb is shorter than the bar.
  void UpdateEnable();
  // The three pieces of skin 339 down the bar: the top and bottom as they are, the middle
  // stretched between them, each centred across the bar.
  void DrawSkinTrack();
  // The track picture given to Create, laid along the bar between its end buttons: its ends as
  // they are, its middle stretched.
  void DrawTrackPicture();
};
