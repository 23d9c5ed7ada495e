// The magic crystal windows and the coat dye. The info window shows an upgrade's four values
// and bonuses and, for a plain upgrade, a five-second spin that claims the two extra points
// (request 866 op 0); the change window shows the values before and after a recombination and
// spins before it asks for one with a gem from the bag (866 op 1). The dye window shows the own
// figure in the colour chosen on its palette and, once confirmed, dyes the coat (868).
// DrawZoomNumber draws a signed number with the interface package's digit pictures.
#pragma once

#include <vector>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;

// The parameter of both crystal windows: four attribute pairs (physical attack, magic attack,
// physical defence, magic defence; value and bonus, or value before and after), the op (1
// plain upgrade, 2 reinforced, 3 recombined, 4 not yet recombined) and the gem's id.
struct CrystalParam {
  BYTE attributes[8] = {};
  BYTE op = 0;
  BYTE reserved[3] = {};
  DWORD gemId = 0;
};
static_assert(sizeof(CrystalParam) == 16, "the crystal parameter is 16 bytes");

// The digit pictures of a number's decimal text and their offsets from its first picture.
struct ZoomDigit {
  int picture;
  int offset;
};
std::vector<ZoomDigit> ZoomNumberLayout(int value, float scaleX);
void DrawZoomNumber(int x, int y, float scaleX, float scaleY, int value);

// The five-second count-down before a crystal request: the picture of the seconds left with
// sound 17 at each change, then the request once.
class CCrystalSpin {
 public:
  static constexpr DWORD kSpinTime = 5000;
  static constexpr int kFirstPicture = 7324;
  enum State : int { kIdle = 0, kCounting, kOver, kSent };

  void Start();
  // One frame: draws the count-down at the window point; true when the request is due now.
  bool Step(CControl& window, int x, int y, int& lastPicture);
  int GetState() const { return m_nState; }

 private:
  int m_nState = kIdle;
  DWORD m_dwTime = 0;
  DWORD m_dwStart = 0;
};

class CMagicCrystalInfoWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CMagicCrystalInfoWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4427;

  void SetParam(LPARAM param) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  const CCrystalSpin& GetSpin() const { return m_spin; }
  int GetValue(int k) const { return m_values[k]; }
  int GetBonus(int k) const { return m_bonuses[k]; }
  CCtrlButtonS* m_pStart = nullptr;

 private:
  void DrawPlainUpgrade(bool magic);
  void DrawReinforced(bool magic);

  int m_values[4] = {};
  int m_bonuses[4] = {};
  CCrystalSpin m_spin;
  CrystalParam m_param;
  static int s_nLastPicture;
};

class CMagicCrystalChangeWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CMagicCrystalChangeWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4428;

  CMagicCrystalChangeWnd();
  void SetParam(LPARAM param) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  static DWORD GetRecombineGemId() { return s_dwRecombineGemId; }
  static void SetRecombineGemId(DWORD id) { s_dwRecombineGemId = id; }
  const CCrystalSpin& GetSpin() const { return m_spin; }
  CCtrlButtonS* m_pStart = nullptr;

 private:
  bool FindGem();

  int m_values[4] = {};
  int m_after[4] = {};
  CCrystalSpin m_spin;
  CrystalParam m_param;
  static int s_nLastPicture;
  static DWORD s_dwRecombineGemId;
};

class CClothColorWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CClothColorWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4431;
  static constexpr int kConfirmCommand = 1623;

  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // The palette cell (column 0-4, row 0-1) at a window point; false outside the palette.
  static bool PaletteCell(int x, int y, int& column, int& row);
  int GetColourIndex() const { return m_nSelCol < 0 ? 0 : m_nSelRow * 5 + m_nSelCol + 1; }
  int GetDirection() const { return m_nDirection; }
  int GetAnimFrame() const { return m_nAnimFrame; }
  // The looks words of the preview: the own ones with the chosen coat colour.
  void PreviewLooks(BYTE looks[12]) const;

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;

 private:
  int m_nDirection = 4;
  int m_nAnimFrame = 0;
  int m_nSelCol = -1;
  int m_nSelRow = -1;
  static int s_nFrameCounter;
};
