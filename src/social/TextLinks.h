// Clickable texts drawn on a window: each link has a rectangle six pixels a byte wide and 12
// high, a kind (at most 10) and a colour per state (normal, hovered, pressed). The windows
// decide by the kind of the link under the pointer.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class CControl;

struct tagTextLink {
  RECT rect{};
  int kind = 0;
  std::string text;
  DWORD colours[3] = {};
};

using TextLinkList = std::vector<tagTextLink>;

void AddTextLink(TextLinkList& links, int x, int y, const char* text, int kind, DWORD colour);
// The link at a window-relative point, null when none.
const tagTextLink* TextLinkAt(const TextLinkList& links, int x, int y);
// Draws the links of a window, the one under the pointer (window-relative) in its hover colour.
void DrawTextLinks(const CControl& window, const TextLinkList& links, int pointerX, int pointerY, bool pressed);
