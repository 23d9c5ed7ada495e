#include "social/TextLinks.h"

#include <algorithm>
#include <cstring>

#include "social/SocialWndHelpers.h"

namespace {

constexpr int kMaxKind = 10;
constexpr int kHalfWidth = 6;
constexpr int kLineHeight = 12;
constexpr DWORD kHoverColour = 0xFF00FFFF;
constexpr DWORD kPressedColour = 0xFF526BA5;

}  // namespace

void AddTextLink(TextLinkList& links, int x, int y, const char* text, int kind, DWORD colour) {
  tagTextLink link;
  link.text = text != nullptr ? text : "";
  link.rect = RECT{x, y, x + kHalfWidth * static_cast<int>(link.text.size()), y + kLineHeight};
  link.kind = std::min(kind, kMaxKind);
  link.colours[0] = colour;
  link.colours[1] = kHoverColour;
  link.colours[2] = kPressedColour;
  links.push_back(std::move(link));
}

const tagTextLink* TextLinkAt(const TextLinkList& links, int x, int y) {
  for (const tagTextLink& link : links) {
    if (x >= link.rect.left && x < link.rect.right && y >= link.rect.top && y < link.rect.bottom) return &link;
  }
  return nullptr;
}

void DrawTextLinks(const CControl& window, const TextLinkList& links, int pointerX, int pointerY, bool pressed) {
  const tagTextLink* hovered = TextLinkAt(links, pointerX, pointerY);
  for (const tagTextLink& link : links) {
    const int state = &link == hovered ? (pressed ? 2 : 1) : 0;
    DrawWndText(window, link.rect.left, link.rect.top, link.text.c_str(), link.colours[state]);
  }
}
