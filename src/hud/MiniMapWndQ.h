// The circular minimap in the upper-right corner of the game screen: the part of the current
// map's minimap raster around the player, dots for monsters, NPCs, team members and the
// player, the map name and the own tile in a name bar, the PK-state button, the garden weather
// button and a sparkle running round the rim while the player carries the sparkle item. A
// click into the map opens the zoomed map on large maps; a click on the name bar opens or
// closes the minimap. The texture is rewritten only when the player's raster pixel moves.
#pragma once

#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CControl;
class ITexture;

class CMiniMapWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMiniMapWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kTextureSide = 256;
  static constexpr int kRimPoints = 60;
  static constexpr int kRimRadius = 53;
  static constexpr int kRimStep = 6;  // degrees between rim points
  static constexpr int kSparkleSteps = 240;
  static constexpr int kMaskEntry = 10000;
  static constexpr int kFrameStyle = 8;  // numbers the frame's hit masks
  static constexpr int kSkin = 430;
  static constexpr int kZoomCommand = 814;
  static constexpr int kPKStateCommand = 1332;
  static constexpr WORD kSparkleLooks = 2103;
  static constexpr int kPassThrough = 50;  // the window's lowest pixels leave clicks alone, but the name bar's
  enum State : int { kOpen = 0, kClosed = 1 };
  struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  };

  CMiniMapWndQ();
  ~CMiniMapWndQ() override;

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void ChangeState(int state) override;
  void OnClickCloseButton() override {}
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  void DrawMiniMap(int tileX, int tileY);
  bool SwitchState();
  void UpdatePKStatus();
  bool SetMiniBitMask(int entry);
  bool GetBitMaskOffset(int& x, int& y, int& width, int& height) const;
  bool IsInShapeMask(int x, int y) const;
  bool ApplyMaskToTexture();
  void ResetDrawnPosition(int tileX, int tileY, int originX, int originY);

  // Where a tile's dot stands relative to the window, for a player at (tileX, tileY).
  POINT DotPoint(int x, int y, int tileX, int tileY) const;
  const Box& GetView() const { return m_rcView; }
  const POINT& GetRimPoint(int i) const { return m_rim[i]; }
  int GetSparkleStep() const { return m_nSparkleStep; }
  int GetTextureWrites() const { return m_nTextureWrites; }
  bool HasShapeMask() const { return !m_shapeMask.empty(); }
  const std::vector<WORD>& GetPixels() const { return m_pixels; }
  CCtrlButtonS* GetPKButton() const { return m_pPKButton; }
  CControl* GetWeatherButton() const { return m_pWeatherButton; }
  const Box& GetNameBar() const { return m_rcNameBar; }

  // The player's wish to see the map (name-bar clicks); back to 1 when the window goes.
  static int s_nWantedOpen;
  static const char* const kTips[4];

 private:
  bool MaskBit(int x, int y) const;
  bool LeftToTheWorld(int x, int y) const;
  void PlaceButtons(int state);
  void PlaceChildren();
  void CopyRaster(int px, int py);
  void DrawDots(int tileX, int tileY);
  void DrawDot(ITexture* picture, POINT point, DWORD colour);
  void DrawNameBar();
  void UpdateTip();

  std::vector<BYTE> m_shapeMask;
  int m_nShapeWidth = 0;
  int m_nShapeHeight = 0;
  Box m_rcView{27, 7, 110, 109};
  POINT m_lastTile{-1000, -1000};
  POINT m_lastOrigin{-1000, -1000};
  Box m_rcNameBar{6, 5, 111, 17};
  POINT m_ptLabel{6, 7};
  CCtrlButtonS* m_pPKButton = nullptr;
  CControl* m_pWeatherButton = nullptr;
  POINT m_rim[kRimPoints] = {};
  int m_nSparkleStep = 0;
  ITexture* m_pTexture = nullptr;
  std::vector<WORD> m_pixels;
  int m_nTextureWrites = 0;
  int m_nRasterId = -1;
  int m_nTip = -1;
};
