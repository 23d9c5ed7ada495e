// Clickable texts drawn on a window: each link has a rectangle six pixels a byte wide and 12
// high (edges included), a target (at most 10) that tells its window what a click means, and
// a colour per state (normal, under the pointer, and a third that no state selects).
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class CControl;

struct tagTextLink {
  static constexpr int kMaxTarget = 10;
  static constexpr int kByteWidth = 6;
  static constexpr int kHeight = 12;

  tagTextLink(DWORD normal, DWORD hover, DWORD third);
  tagTextLink(int x, int y, const char* text, int target, DWORD normal, DWORD hover, DWORD third);

  // Places the text at (x, y) and sizes the rectangle by its byte length.
  void Place(int x, int y, const char* text);
  bool Contains(int x, int y) const;

  std::string text;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int state = 0;  // 0 normal, 1 under the pointer
  DWORD colours[3] = {};
  int target = 0;
};

class CVTextLink {
 public:
  static constexpr DWORD kHoverColour = 0xFF00FFFF;
  static constexpr DWORD kThirdColour = 0xFF526BA5;

  void Add(const tagTextLink& link) { m_links.push_back(link); }
  void Clear() { m_links.clear(); }
  // Every link's text at (x + left, y + top) in the colour of its state.
  void Draw(int x, int y) const;
  // Links containing the point take the value as state, all others 0.
  void SetHover(int x, int y, int value);
  // The first link containing the point, or null.
  const tagTextLink* HitTest(int x, int y) const;

  std::size_t Size() const { return m_links.size(); }
  tagTextLink& operator[](std::size_t index) { return m_links[index]; }
  const tagTextLink& operator[](std::size_t index) const { return m_links[index]; }
  const std::vector<tagTextLink>& Links() const { return m_links; }

 private:
  std::vector<tagTextLink> m_links;
};

// Appends a link with the standard hover and third colours.
void AddTextLink(CVTextLink& links, int x, int y, const char* text, int target, DWORD colour);
// Draws a window's links at the window's place, the hover state taken from the pointer.
void DrawTextLinks(const CControl& window, CVTextLink& links, int pointerX, int pointerY);
