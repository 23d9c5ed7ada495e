// The multi-line tip panel: one process-wide panel of text lines that follows the pointer.
// Hover handlers empty it with Reset and fill it with AddLine; the main window draws it on top
// of everything once per frame. A line is written in a small colour mark-up: "$" and up to
// three digits select one of 13 text colours for the run of text that follows, "$000" (or a
// lone "$") goes back to the line's default colour and "$$" is a literal "$".
#pragma once

#include <list>
#include <string>

#include "platform/Types.h"

// A run of text in one colour.
struct TextSegment {
  std::string text;
  int x = 0;
  int y = 0;
  int colour = 1;  // colour code; a code above 12 is stored as 1
  int font = 1;    // 2 is the large font
  BYTE outline = 0;
  int width = 0;
  int height = 0;
};

struct TextLine {
  std::list<TextSegment> segments;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int alignment = 0;  // 0 left, 1 centred, 2 right

  // Reads the mark-up of a text into segments.
  static TextLine Parse(int defaultColour, const std::string& text, int alignment, int font, BYTE outline);
};

class CMultiLineTip {
 public:
  static constexpr int kColorCount = 13;

  CMultiLineTip() { Reset(); }

  void Reset();
  void AddLine(int defaultColour, const std::string& text, int alignment = 0, int font = 1, BYTE outline = 0);
  void AddLabelLine(int defaultColour, const std::string& label, int valueColour, const std::string& value,
                    int alignment = 0, int font = 1, BYTE outline = 0);
  void AddLabelNumLine(int defaultColour, const std::string& label, int valueColour, int value, int alignment = 0,
                       int font = 1, BYTE outline = 0);
  // Draws the panel at the root window's pointer plus (dx, dy), kept on the screen.
  void Draw(int dx, int dy) const;
  // Where Draw puts the panel's top-left corner on a screen of the given size.
  void PanelPosition(int pointerX, int pointerY, int screenWidth, int screenHeight, int& left, int& top) const;

  static std::string MakeColorCode(int colour);
  static std::string MakeColorEnd() { return "$000"; }
  static std::string MakeColorText(int colour, const std::string& text);
  static std::string MakeLabelText(const std::string& label, int colour, const std::string& text);
  static std::string MakeLabelNumText(const std::string& label, int colour, int number);
  static DWORD GetColor(int colour);

  const std::list<TextLine>& GetLines() const { return m_lines; }
  // How many lines were ever added: a handler that adds one has built the panel.
  unsigned GetLinesAdded() const { return m_nLinesAdded; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 private:
  void PlaceLines();

  std::list<TextLine> m_lines;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nMarginX = 4;
  int m_nMarginY = 4;
  unsigned m_nLinesAdded = 0;
};

// The panel of the process.
extern CMultiLineTip g_MultiLineTip;

// Posts a pointer move at the cursor's current place to the main window, so that the controls
// under a pointer that has not moved recompute their hover state and their tips.
void RefreshPointerHover();

// Lets controls empty the panel when the pointer leaves them, unless the control the pointer
// enters has just built it.
void InstallMultiLineTipServices();
