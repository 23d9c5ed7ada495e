// A page script: help and activity pages in a small mark-up of their own. The text is parsed
// into paragraphs of runs (plain and coloured text, pictures, links of several kinds, a
// background picture), with a default colour and a line height the text itself can set, and
// the paragraphs are laid out into lines of a pixel width. Drawing is the script box's.
//
// Mark-up: CR ends a paragraph; "<option/color:AARRGGBB/height:N>" sets the default colour and
// the line height; "<text/word:argument>" is a run whose word selects its kind (ScriptRun).
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

struct ScriptRun {
  // Kinds: 0 text, 1 empty paragraph, 2 coloured text, 3 picture, 4 web link, 5 local link,
  // 6 background, 7 area, 8 back link, 9 browser link.
  enum Kind : int {
    kText = 0,
    kEmpty = 1,
    kColour = 2,
    kPicture = 3,
    kHttp = 4,
    kLocal = 5,
    kBackground = 6,
    kArea = 7,
    kBack = 8,
    kBrowser = 9,
  };
  int kind = -1;
  std::string text;
  std::string target;
  // A colour for texts, a picture reference for pictures and backgrounds (bits 0-15 number,
  // 16-23 package, 24-31 scale times 64, 0 meaning 1), a number for areas.
  DWORD value = 0;
  int width = 0;
  int height = 0;
};

struct ScriptLine {
  std::vector<ScriptRun> runs;
  int height = 16;
};

class CScriptData {
 public:
  static constexpr std::size_t kLongestToken = 2047;
  // The font script texts are measured and drawn in.
  static constexpr int kScriptFont = 1;

  void SetSize(int width, int lineHeight) {
    m_nWidth = width;
    m_nLineHeight = lineHeight;
  }
  // Parses a text (null counts as empty) and lays it out at the stored width; answers 0.
  int SetScript(const char* text);
  // Lays the paragraphs out into lines of a width.
  void Format(int width);

  DWORD GetDefaultColor() const { return m_dwDefaultColor; }
  DWORD GetBackground() const { return m_dwBackground; }
  int GetWidth() const { return m_nWidth; }
  int GetLineHeight() const { return m_nLineHeight; }
  const std::vector<ScriptLine>& GetLines() const { return m_lines; }
  const std::vector<ScriptLine>& GetParagraphs() const { return m_paragraphs; }

 private:
  class Parser;
  void MeasurePicture(ScriptRun& run) const;
  // Splits a text run at character boundaries into the pieces that fit the lines.
  template <typename CloseLine>
  static void SplitRun(const ScriptRun& run, int width, int& x, ScriptLine& line, CloseLine& closeLine);

  DWORD m_dwDefaultColor = 0xFF000000;
  DWORD m_dwBackground = 0;
  int m_nWidth = 240;
  int m_nLineHeight = 16;
  std::vector<ScriptLine> m_lines;
  std::vector<ScriptLine> m_paragraphs;
};

// The page scripts the page targets name: 0 and 1 the game data's first and second page
// scripts, 2 the imported help's linked help, 3 its linked newbie help; null for any other.
CScriptData* GetPageScript(int target);

// Puts the page texts of the toolkit's services (SetPageTargetText) into these scripts.
void InstallPageScriptServices();

// A picture reference from "package,number,scale" (missing parts 0, 0 and 1.0).
DWORD ScriptPictureRef(const std::string& arguments);
