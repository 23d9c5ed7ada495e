// The auto-fight reminder: an icon under the HUD's timer block that suggests auto fight. It
// shows for 21 seconds once the player becomes eligible and again each time the interval (half
// an hour to three hours, by level) has passed; any ineligible frame restarts the wait.
#pragma once

#include <ctime>

#include "platform/Types.h"

class CControl;

class CAutoFightHint {
 public:
  static constexpr int kPicture = 7735;
  static constexpr long kShowSeconds = 20;

  // What the reminder asks of the player's situation.
  struct Situation {
    int level = 0;
    bool mapLoaded = false;
    bool guideRunning = false;
    bool inHouse = false;
    bool volcano = false;  // volcano state flag 5 or 6
    bool mailing = false;  // automatic mailing on
    bool autoFight = false;
  };
  static bool IsEligible(const Situation& situation);
  static DWORD IntervalFor(int level);
  // The row under the last used row of the timer block's row mask.
  static int IconRow(int rowMask);
  // The situation of the own character now.
  static Situation Current();

  // Draws the icon at (x - 5, y + row * rowHeight) while it is due; true when drawn.
  bool ShowAutoFightHint(CControl* control, int x, int y, int rowHeight, int rowMask);
  bool Update(const Situation& situation, std::time_t now);
  void Reset(std::time_t now) { m_lastReset = now; }
  void SetInterval(DWORD seconds) { m_dwInterval = seconds; }
  DWORD GetInterval() const { return m_dwInterval; }

 private:
  DWORD m_dwInterval = 0;
  std::time_t m_lastReset = 0;
};
