// The assistant: the queue of assistant tips that the HUD rotates every five seconds, and the
// state of the assistant figure that follows the front tip. The help-elf switch that shows the
// figure starts off and no part of the client turns it on, so the figure is never drawn in
// play; behind the switch the HUD draws it, opens the elf window on a click, and offers a menu
// to hide it or to move it.
#pragma once

#include "core/HelpElfSwitch.h"
#include "core/TagClass.h"
#include "platform/Types.h"
#include "quests/AssTipMgr.h"

class CControl;

class CAssistant : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CAssistant);

 public:
  // One animation range of the figure.
  struct Range {
    int first = 0;
    int last = 0;
    int weight = 0;
    int count = 0;
  };
  static constexpr int kRanges = 4;

  void Init();
  void SetState(int state);
  int GetState() const { return m_nState; }
  DWORD GetStateTick() const { return m_dwStateTick; }
  const Range& GetRange(int i) const { return m_ranges[i]; }
  // The state the figure takes for a tip kind.
  static int StateForTip(int kind);
  // Draws the figure (interface picture 2261, 2262 while hovered) at a point of a control in a
  // colour; answers the rectangle drawn, empty when the picture is missing.
  static RECT Draw(CControl* on, int x, int y, DWORD colour, bool hovered);

 private:
  int m_nState = 0;
  DWORD m_dwStateTick = 0;
  Range m_ranges[kRanges] = {};
};
