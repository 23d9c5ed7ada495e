// The fan of action buttons that flies out of a love board in the world (command 908): the
// buttons follow the board's writable flag and topic, leave one after another from a small arc
// round the board to a larger one, and stay there following the board on screen. A press
// anywhere else on the (screen-wide) window closes it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Types.h"
#include "ui/WindowS.h"

class CCtrlButtonS;

// A board as the board answer describes it.
struct BbsInfoRecord {
  std::int32_t owner = 0;
  std::int32_t value = 0;
  BYTE kind = 0;
  BYTE extra = 0;
};

class CLoveAdWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLoveAdWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 908;
  static constexpr int kDestroyConfirm = 1611;
  static constexpr int kSlots = 6;
  static constexpr int kMaxShown = 4;
  static constexpr int kFirstButtonType = 566;
  static constexpr int kInnerRadius = 44;
  static constexpr int kOuterRadius = 132;
  static constexpr int kStepDegrees = 24;
  static constexpr int kCentreShiftX = 16;
  static constexpr int kFlyPerButton = 80;  // ms of the whole fly-out per shown button
  static constexpr int kStartGap = 60;      // ms between two buttons' starts
  enum Action { kWrite = 0, kReadWrite = 1, kPlaceCake = 2, kRead = 3, kExplain = 4, kDestroy = 5 };

  // Copies the board answer into the browser singleton's board information.
  static void SetBoardInfo(const BbsInfoRecord* record);

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;

  // Places and shows the buttons for the time given: on their way while the fly-out runs, at
  // their end points after it (the opening tick is then cleared).
  void Place(DWORD now);
  // Runs a button's action and closes the window.
  void OnAction(int index);
  CCtrlButtonS* GetButton(int index) const { return index >= 0 && index < kSlots ? m_pButtons[index] : nullptr; }
  int GetShownCount() const { return m_nShown; }
  int GetShownIndex(int position) const { return m_shown[position]; }
  DWORD GetOpenTick() const { return m_dwOpenTick; }

 private:
  std::array<CCtrlButtonS*, kSlots> m_pButtons{};
  std::array<int, kMaxShown> m_shown{};
  int m_nShown = 0;
  std::array<POINT, kMaxShown> m_start{};
  std::array<POINT, kMaxShown> m_end{};
  DWORD m_dwOpenTick = 0;
};
