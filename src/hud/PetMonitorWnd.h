// The pet monitor in the top-left corner: the summoned pet's picture (by pet type and mood),
// the latest pet status line with its count-down, and a click mask over the picture that opens
// the pet window. It also calls the pets of the pet slots in turn (a hotkey) and tells whether
// a pet skill is being cast. When the current pet changes, the root window's next frame closes
// the pet service window.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowS.h"

class CGoodRecord;
struct TalkLine;

class CPetMonitorWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPetMonitorWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kWidth = 144;
  static constexpr int kHeight = 64;
  static constexpr int kMaskPackage = 2;
  static constexpr int kMaskResource = 3143;
  static constexpr int kPetPack = 3;
  static constexpr int kCmdPetWnd = 797;

  CPetMonitorWnd() = default;

  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;
  void GetNewbieTipPos(POINT& point) override;
  bool IsInMask(int x, int y) override;

  // Sends the use request of the next pet of the pet slots.
  void CallPet();
  int GetCallCursor() const { return m_nCallCursor; }
  // The current pet has a skill of this slot number that is being cast.
  static bool IsCasting(int slot);
  // The picture frame: 1 normally, 0 while pressed; a pet's mood 1, 2 or 4 shows 3, 5 or 4,
  // and the first ten types take their mood frames 96 further on.
  static int PetFrame(int type, int mood, bool hasPet, bool pressed);
  // A status line as shown at `now`: its text and, while its duration (the line's extra word,
  // in seconds) runs, the seconds left, a started second counting whole.
  static std::string StatusLineText(const TalkLine& line, DWORD now);
  // The pet-changed flag, taken (and cleared) by the root window's frame.
  static bool TakePetChanged();

  // Mask bits of a width x height window, rows from the top, most significant bit first: a
  // resource one byte short reads its last byte as zero, a shorter one gives no mask.
  static std::vector<BYTE> ReadMask(const std::vector<BYTE>& resource, int width, int height);
  void SetClickMask(std::vector<BYTE> mask) { m_clickMask = std::move(mask); }
  // A window point of the click mask; points outside the window are none.
  bool IsMaskPixel(int x, int y) const;

 private:
  // The latest line of the pet status store, null without one.
  static const TalkLine* StatusLine();
  void DrawStatusLine();
  void NoteCurrentPet();

  std::vector<BYTE> m_clickMask;
  DWORD m_dwLastPetId = 0;
  bool m_bHadPet = false;
  int m_nCallCursor = 0;
  bool m_bPressed = false;
  static bool s_bPetChanged;
};
