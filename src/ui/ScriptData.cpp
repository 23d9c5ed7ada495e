/*
 * Parses a page's text into paragraphs of runs and breaks those into lines for a given width.
 * SetScript runs the Parser, measures the pictures and calls Format, which can run again alone for
 * another width, since it only reads the paragraphs and rebuilds the lines. Format places whole
 * runs while they fit and hands a text run that does not fit to SplitRun. The page scripts are
 * static objects that the installed services fill by target number, so pointers to them stay valid
 * while the program runs.
 */
#include "ui/ScriptData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

namespace {

void ToLower(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// Text without hex digits gives 0, which Link then replaces with the default colour.
DWORD Hex(const std::string& text) { return static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 16)); }

int DecimalNumber(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// The comma-separated parts of a picture's arguments: package, number, scale.
struct PictureArgs {
  int package = 0;
  int number = 0;
  double scale = 1.0;
};
// "12,340,0.5" gives package 12, number 340 and half scale. Parts left out keep their defaults, as
// does a scale that strtod cannot read or reads as infinity or NaN.
PictureArgs ReadPictureArgs(const std::string& arguments) {
  PictureArgs args;
  const std::size_t first = arguments.find(',');
  args.package = DecimalNumber(arguments.substr(0, first));
  if (first == std::string::npos) return args;
  const std::size_t second = arguments.find(',', first + 1);
  const std::size_t length = second == std::string::npos ? std::string::npos : second - first - 1;
  args.number = DecimalNumber(arguments.substr(first + 1, length));
  if (second != std::string::npos) {
    char* end = nullptr;
    const double scale = std::strtod(arguments.c_str() + second + 1, &end);
    if (end != arguments.c_str() + second + 1 && std::isfinite(scale)) args.scale = scale;
  }
  return args;
}

// Bytes of the character at `at`: two for a lead byte followed by a non-zero byte.
std::size_t CharBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // A lead byte at the very end counts as one, so stepping by the result never passes the end of
  // the text.
  return lead >= 0x80 && at + 1 < text.size() && text[at + 1] != '\0' ? 2 : 1;
}

// A picture side scaled; a scale that is negative, not a number or huge never yields a side
// outside 0 .. kLongestSide.
int ScaledSide(int side, double scale) {
  constexpr double kLongestSide = 1 << 20;
  const double scaled = std::trunc(side * scale);
  // Written this way round so that a NaN, which fails the comparison, also gives 0.
  if (!(scaled > 0)) return 0;
  // The cap comes before the cast, as converting a double outside the range of int is undefined.
  return static_cast<int>(std::min(scaled, kLongestSide));
}

// The width STRLEN gives one character in the pages' 12-pixel font: 6 a byte, 16 for a pair led
// by 0xFF.
int CharPixels(std::string_view text, std::size_t at, std::size_t bytes) {
  constexpr int kByteWidth = 6;
  constexpr int kIconWidth = 16;
  if (bytes == 2 && static_cast<unsigned char>(text[at]) == 0xFF) return kIconWidth;
  return kByteWidth * static_cast<int>(bytes);
}

// The label of a web or local link may itself be a picture reference, marked by "@=". Such a link
// is measured and placed like a picture and is not split across lines.
bool IsPictureRun(const ScriptRun& run) {
  return run.kind == ScriptRun::kPicture ||
         ((run.kind == ScriptRun::kHttp || run.kind == ScriptRun::kLocal) && run.text.rfind("@=", 0) == 0);
}

}  // namespace

// Packs scale, package and number into one value. For "5,300,0.5" the scale is 32 in 64ths, the
// package word 0x2005 and the result 0x2005012C, whose lower 24 bits give back package 5 and
// number 300. Scales from 1/64 to just below 4 fit the byte.
DWORD ScriptPictureRef(const std::string& arguments) {
  const PictureArgs args = ReadPictureArgs(arguments);
  DWORD package = static_cast<DWORD>(args.package);
  if (args.scale != 1.0) {
    const double scaled = std::trunc(args.scale * 64.0);
    const DWORD scale = scaled > 0 && scaled < 256 ? static_cast<DWORD>(scaled) : 0;
    package |= scale << 8;
  }
  return (package & 0xFFFF) << 16 | (static_cast<DWORD>(args.number) & 0xFFFF);
}

// The parse of one text into the script's paragraphs.
class CScriptData::Parser {
 public:
  Parser(CScriptData& data, std::string_view text) : m_data(data), m_text(text) {}

  // m_pending marks where unflushed plain text begins. It is set again after each paragraph end or
  // tag, which keeps their characters out of the text. Only a CR ends a paragraph; an LF right
  // after it is skipped, and an LF elsewhere in plain text stays in the run.
  void Run() {
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      if (c == '\r') {
        Flush();
        EndParagraph();
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
        m_pending = m_pos;
      } else if (c == '<') {
        Flush();
        ++m_pos;
        Tag();
        m_pending = m_pos;
      } else {
        ++m_pos;
      }
    }
    Flush();
    if (!m_paragraph.runs.empty()) m_data.m_paragraphs.push_back(std::move(m_paragraph));
  }

 private:
  // The text up to a delimiter: the first character is always taken; later ones stop at the
  // delimiter (true) or at CR, LF, "<", ">" or the end (false). The stop is consumed unless the
  // text ended.
  bool ReadToken(char delimiter, std::string& token) {
    token.clear();
    const std::size_t start = m_pos;
    if (m_pos >= m_text.size()) return false;
    for (std::size_t at = m_pos + 1;; ++at) {
      if (at >= m_text.size()) {
        Take(token, start, at);
        m_pos = at;
        return false;
      }
      const char c = m_text[at];
      if (c == delimiter || c == '\r' || c == '\n' || c == '<' || c == '>') {
        Take(token, start, at);
        m_pos = at + 1;
        return c == delimiter;
      }
    }
  }
  void Take(std::string& token, std::size_t start, std::size_t end) const {
    token.assign(m_text.substr(start, std::min(end - start, kLongestToken)));
  }

  void Flush() {
    if (m_pos <= m_pending) return;
    ScriptRun run;
    run.kind = ScriptRun::kText;
    run.text.assign(m_text.substr(m_pending, m_pos - m_pending));
    run.value = m_data.m_dwDefaultColor;
    m_paragraph.runs.push_back(std::move(run));
    m_pending = m_pos;
  }

  void EndParagraph() {
    // Format makes no line from a paragraph without runs, so a blank line of the page needs this
    // empty run to appear at all.
    if (m_paragraph.runs.empty()) {
      ScriptRun empty;
      empty.kind = ScriptRun::kEmpty;
      empty.value = m_data.m_dwDefaultColor;
      m_paragraph.runs.push_back(std::move(empty));
    }
    m_data.m_paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = ScriptLine{};
  }

  // In "<next/local:a.txt>" the label "next" is read up to "/"; Link then reads "local" up to ":"
  // and "a.txt" up to ">".
  void Tag() {
    std::string first;
    ReadToken('/', first);
    if (first == "option") {
      Options();
    } else {
      Link(std::move(first));
    }
  }

  void Options() {
    std::string name;
    std::string value;
    // "color:FFFFFFFF/height:16>" runs the loop twice: the "/" after a value leads to the next
    // name and the ">" ends the tag. An unknown name drops the options after it.
    while (ReadToken(':', name)) {
      ToLower(name);
      if (name == "color") {
        const bool more = ReadToken('/', value);
        m_data.m_dwDefaultColor = Hex(value);
        if (!more) break;
      } else if (name == "height") {
        const bool more = ReadToken('/', value);
        m_data.m_nLineHeight = DecimalNumber(value);
        if (!more) break;
      } else {
        ReadToken('>', value);
        break;
      }
    }
    // An option tag on a line of its own leaves no empty paragraph.
    if (m_pos < m_text.size() && m_text[m_pos] == '\r') ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
  }

  void Link(std::string text) {
    std::string word;
    std::string argument;
    ReadToken(':', word);
    ToLower(word);
    ReadToken('>', argument);
    ScriptRun run;
    run.text = std::move(text);
    run.value = m_data.m_dwDefaultColor;
    run.kind = ScriptRun::kText;
    if (word == "color") {
      run.kind = ScriptRun::kColour;
      run.value = Hex(argument);
    } else if (word == "pic") {
      run.kind = ScriptRun::kPicture;
      run.text = "@=" + argument;
      run.value = 0;
    } else if (word == "http") {
      run.kind = ScriptRun::kHttp;
      // The ":" that ended the word was consumed, so the scheme is put back here and the argument
      // brings its own slashes. A browser link is written without them.
      run.target = "http:" + argument;
    } else if (word == "local") {
      run.kind = ScriptRun::kLocal;
      run.target = argument;
    } else if (word == "background") {
      run.kind = ScriptRun::kBackground;
      const PictureArgs args = ReadPictureArgs(argument);
      run.value = static_cast<DWORD>(args.package) << 16 | (static_cast<DWORD>(args.number) & 0xFFFF);
      m_data.m_dwBackground = run.value;
    } else if (word == "area") {
      run.kind = ScriptRun::kArea;
      run.target = argument;
      run.value = static_cast<DWORD>(DecimalNumber(run.text));
    } else if (word == "back") {
      run.kind = ScriptRun::kBack;
    } else if (word == "ie") {
      run.kind = ScriptRun::kBrowser;
      run.target = "http://" + argument;
    }
    const bool keepsValue =
        run.kind == ScriptRun::kPicture || run.kind == ScriptRun::kBackground || run.kind == ScriptRun::kArea;
    // A colour whose top byte is 0, such as 00FF00, falls back to the default, while FF00FF00 is
    // kept. The excepted kinds hold references or numbers here, not colours.
    if (!keepsValue && (run.value >> 24) == 0) run.value = m_data.m_dwDefaultColor;
    m_paragraph.runs.push_back(std::move(run));
  }

  CScriptData& m_data;
  std::string_view m_text;
  std::size_t m_pos = 0;
  std::size_t m_pending = 0;
  ScriptLine m_paragraph;
};

int CScriptData::SetScript(const char* text) {
  TRACE_SCOPE("CScriptData::SetScript");
  m_dwDefaultColor = 0xFFFFFFFF;
  m_paragraphs.clear();
  Parser(*this, text != nullptr ? std::string_view(text) : std::string_view()).Run();
  // Pictures are measured once per parse; every layout after it reuses their sizes.
  for (ScriptLine& paragraph : m_paragraphs) {
    for (ScriptRun& run : paragraph.runs) {
      if (IsPictureRun(run)) MeasurePicture(run);
    }
  }
  Format(m_nWidth);
  return 0;
}

void CScriptData::MeasurePicture(ScriptRun& run) const {
  const PictureArgs args = ReadPictureArgs(run.text.substr(2));
  run.value = ScriptPictureRef(run.text.substr(2));
  const DWORD key = run.value & 0xFFFFFF;
  // The texture is loaded just to learn its size and is then deleted; when loading fails the run
  // keeps its earlier size and its new reference.
  ITexture* texture = tk::NewTexture();
  if (texture == nullptr) return;
  if (tk::LoadTexture(texture, static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF))) {
    run.width = ScaledSide(texture->GetImageWidth(), args.scale);
    run.height = ScaledSide(texture->GetImageHeight(), args.scale);
  }
  tk::DeleteTexture(texture);
}

void CScriptData::Format(int width) {
  TRACE_SCOPE("CScriptData::Format");
  m_nWidth = width;
  m_lines.clear();
  ScriptLine line;
  auto closeLine = [this, &line] {
    m_lines.push_back(std::move(line));
    line = ScriptLine{};
  };
  for (const ScriptLine& paragraph : m_paragraphs) {
    int x = 0;
    for (const ScriptRun& source : paragraph.runs) {
      const bool picture = IsPictureRun(source);
      const int runWidth = picture ? source.width : STRLEN(source.text.c_str(), kScriptFont);
      if (picture && runWidth > width) continue;  // too wide for any line
      if (x + runWidth <= width) {
        x += runWidth;
        ScriptRun& run = line.runs.emplace_back(source);
        run.width = runWidth;
        // A full line is closed at once, so the next run starts at 0 and a paragraph that ends
        // here adds no blank line.
        if (x == width) {
          closeLine();
          x = 0;
        }
      } else if (picture) {
        // At x 250 of 300, a picture 80 wide does not fit and starts the next line.
        closeLine();
        line.height = source.height;
        x = runWidth;
        line.runs.push_back(source);
      } else {
        SplitRun(source, width, x, line, closeLine);
      }
    }
    if (!line.runs.empty()) closeLine();
  }
}

// With 6-pixel characters, width 30 and x 12, "abcdef" puts "abc" on the open line and "def" on
// the next, leaving x at 18. Each piece carries the run's target, so every part of a broken link
// can be followed.
template <typename CloseLine>
void CScriptData::SplitRun(const ScriptRun& run, int width, int& x, ScriptLine& line, CloseLine& closeLine) {
  const std::string_view text(run.text);
  auto addPiece = [&run, &line](std::string_view piece) {
    ScriptRun& part = line.runs.emplace_back();
    part.kind = run.kind;
    part.text.assign(piece);
    part.target = run.target;
    part.value = run.value;
  };
  std::size_t start = 0;
  int pieceWidth = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = at + CharBytes(text, at);
    const int charWidth = CharPixels(text, at, next - at);
    if (x + pieceWidth + charWidth <= width) {
      pieceWidth += charWidth;
      at = next;
      continue;
    }
    // When the line is empty and no character has been taken, closing it would add a blank line.
    if (at > start || !line.runs.empty()) {
      addPiece(text.substr(start, at - start));
      closeLine();
    }
    // The position in the text stays put, so the same character is tried again on the fresh line.
    x = 0;
    start = at;
    pieceWidth = 0;
    if (charWidth > width) {
      // A character wider than the whole line stands on a line of its own.
      addPiece(text.substr(at, next - at));
      closeLine();
      at = next;
      start = at;
    }
  }
  if (start < text.size()) {
    addPiece(text.substr(start));
    x += pieceWidth;
  }
}

CScriptData* GetPageScript(int target) {
  static std::array<CScriptData, 4> s_scripts;
  if (target < 0 || target >= static_cast<int>(s_scripts.size())) return nullptr;
  return &s_scripts[static_cast<std::size_t>(target)];
}

void InstallPageScriptServices() {
  ToolkitServices& services = GetToolkitServices();
  services.setPageScript = [](int page, const char* text) {
    if (CScriptData* script = GetPageScript(page)) script->SetScript(text);
  };
  // Pages 2 and 3 are the ones a script box of target 2 or 3 switches to after following a link.
  services.setLinkedHelp = [](const char* text) { GetPageScript(2)->SetScript(text); };
  services.setLinkedNewBie = [](const char* text) { GetPageScript(3)->SetScript(text); };
}
