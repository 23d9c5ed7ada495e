/*
 * Keeps each link's rectangle relative to its window and turns a pointer position into a text
 * colour. After a caller has added links, DrawTextLinks refreshes every link's state from the
 * pointer and then paints the list at the window's screen corner. HitTest works from the same
 * rectangles and reads no state, so a click can be resolved without a draw before it.
 */
#include "social/TextLinks.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/Control.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr int kLinkFont = 1;

}  // namespace

tagTextLink::tagTextLink(DWORD normal, DWORD hover, DWORD third) : colours{normal, hover, third} {}

tagTextLink::tagTextLink(int x, int y, const char* text, int target, DWORD normal, DWORD hover, DWORD third)
    : colours{normal, hover, third}, target(std::min(target, kMaxTarget)) {
  Place(x, y, text);
}

void tagTextLink::Place(int x, int y, const char* newText) {
  text = newText != nullptr ? newText : "";
  left = x;
  top = y;
  // Counts bytes, not characters: four bytes placed at x 20 end at 44. Null text is stored as
  // empty and gets zero width.
  right = x + kByteWidth * static_cast<int>(text.size());
  bottom = y + kHeight;
}

bool tagTextLink::Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }

void CVTextLink::Draw(int x, int y) const {
  TRACE_SCOPE("CVTextLink::Draw");
  for (const tagTextLink& link : m_links) {
    tk::DrawText(x + link.left, y + link.top, link.text.c_str(), link.colours[link.state == 1 ? 1 : 0], kLinkFont, 0, 0,
                 0);
  }
}

void CVTextLink::SetHover(int x, int y, int value) {
  for (tagTextLink& link : m_links) link.state = link.Contains(x, y) ? value : 0;
}

const tagTextLink* CVTextLink::HitTest(int x, int y) const {
  const auto at = std::find_if(m_links.begin(), m_links.end(), [x, y](const tagTextLink& link) { return link.Contains(x, y); });
  return at != m_links.end() ? &*at : nullptr;
}

void AddTextLink(CVTextLink& links, int x, int y, const char* text, int target, DWORD colour) {
  links.Add(tagTextLink(x, y, text, target, colour, CVTextLink::kHoverColour, CVTextLink::kThirdColour));
}

void DrawTextLinks(const CControl& window, CVTextLink& links, int pointerX, int pointerY) {
  // The pointer must be window-relative here, because it is compared with the links' own
  // rectangles; the screen position enters only when drawing.
  links.SetHover(pointerX, pointerY, 1);
  links.Draw(window.m_nScreenX, window.m_nScreenY);
}
