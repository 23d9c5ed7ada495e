/*
 * Scans C++ source as plain text and collects the numbers and help page names written in known
 * calls, each with the places that name it. The text of every file is first blanked of comments,
 * then all constants are gathered, and only then are the calls searched, because a call may use a
 * constant from any other file. A call's argument text is cut out by bracket matching and turned
 * into numbers by a small expression resolver. What the resolver cannot fix to a value is dropped
 * silently, so a caller sees a missing number only as a smaller result.
 */
#include "SourceNumbers.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace kittest {

namespace {

namespace fs = std::filesystem;

// The cast to unsigned char is needed because isalnum is undefined for negative values, which a
// plain char can hold for bytes above 127.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first])) != 0) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])) != 0) --last;
  return std::string(text.substr(first, last - first));
}

// The text with its comments blanked (line breaks kept), so that a call or a constant written in
// a comment is not read; string and character literals stay.
std::string WithoutComments(const std::string& text) {
  // Blanking overwrites characters in place and never removes them, so every position and line
  // break stays put and FileScan can still turn a position into the right line number.
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    // Literals are stepped over first, so that the "//" inside a string such as "a//b" does not
    // start a comment. A backslash skips the character after it, which keeps an escaped quote from
    // ending the literal.
    if (c == '"' || c == '\'') {
      for (++i; i < out.size() && out[i] != c; ++i)
        if (out[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
        if (out[i] != '\n') out[i] = ' ';
      // Both closing characters are blanked together; otherwise the slash left behind could join a
      // following slash or star and be read as the start of another comment.
      if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
    }
  }
  return out;
}

// The position after the bracket that closes the one at `open`, skipping literals; npos when the
// text ends first.
std::size_t AfterClosing(const std::string& text, std::size_t open) {
  // All three bracket kinds share one counter, which relies on the source being well nested. The
  // text at `open` must be a bracket: for "(a[1])" with open 0 the depth runs 1, 2, 1, 0 and the
  // result is 6, the length of the text.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) return i + 1;
    }
  }
  return std::string::npos;
}

// The parts of `text` between the top-level occurrences of `separator`.
std::vector<std::string> SplitTopLevel(std::string_view text, char separator) {
  // Starts with one part, so the result is never empty: an empty text gives a single empty string.
  // Calls depends on this to recognise a call without arguments.
  std::vector<std::string> parts(1);
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t start = i;
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      // The literal is copied whole, quotes included, so a separator or bracket inside it neither
      // splits the text nor changes the depth. At the end of the text substr shortens the piece by
      // itself.
      parts.back() += text.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    // A scope's "::" is no separator.
    const bool scope = c == ':' && ((i > 0 && text[i - 1] == ':') || (i + 1 < text.size() && text[i + 1] == ':'));
    // Separators inside brackets stay part of their piece: "f(a, b), c" split at the comma gives
    // "f(a, b)" and "c".
    if (c == separator && depth == 0 && !scope) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  for (std::string& part : parts) part = Trim(part);
  return parts;
}

// Reads a whole text as one non-negative integer that fits an int, else gives nothing. The first
// character must be a digit, so "-1" is not a literal here.
std::optional<int> Literal(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) == 0) return std::nullopt;
  std::size_t used = 0;
  long long value = 0;
  try {
    // Base 0 lets the prefix choose the base: "0x10" is 16 and "010" is 8. A value too large for
    // long long throws and counts as no literal.
    value = std::stoll(text, &used, 0);
  } catch (...) {
    return std::nullopt;
  }
  while (used < text.size() && (text[used] == 'u' || text[used] == 'U' || text[used] == 'l' || text[used] == 'L')) ++used;
  // After the suffix letters nothing may remain: "5u" is accepted, while "1.5" stops at the point
  // and is refused.
  if (used != text.size() || value > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int>(value);
}

// Accepts word characters and colons only, so member access, subscripts, calls and anything with a
// space or an operator are refused before the constant lookup.
bool IsQualifiedName(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) != 0) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return IsWordChar(c) || c == ':'; });
}

// The integer constants of the source: name -> the expressions it is defined with.
class Constants {
 public:
  // Must have been called for every file before the first Resolve, since a name not yet read
  // resolves to nothing. `place` is the key by which Nearest later compares files.
  void Read(const std::string& code, const std::string& place) {
    for (std::size_t at = code.find("constexpr "); at != std::string::npos; at = code.find("constexpr ", at + 1)) {
      if (at > 0 && IsWordChar(code[at - 1])) continue;
      const std::size_t end = code.find_first_of(";{", at);
      // Whichever of ';' and '{' comes first decides: a brace means a function body or a braced
      // initialiser, and neither is kept as a constant.
      if (end == std::string::npos || code[end] != ';') continue;
      const std::string statement = code.substr(at, end - at);
      const std::size_t equals = statement.find('=');
      // A bracket before the equals sign marks a function or an array. When there is no such
      // bracket, find gives npos, which is larger than any position, so the comparison is false
      // and the statement stays.
      if (equals == std::string::npos || statement.find('(') < equals || statement.find('[') < equals) continue;
      std::string left = Trim(std::string_view(statement).substr(0, equals));
      // Walks back over the last word on the left side: "constexpr int kWide" splits into the name
      // "kWide" and the type text "constexpr int ".
      std::size_t nameStart = left.size();
      while (nameStart > 0 && IsWordChar(left[nameStart - 1])) --nameStart;
      const std::string name = left.substr(nameStart);
      const std::string type = left.substr(0, nameStart);
      if (name.empty() || type.find("char") != std::string::npos || type.find("float") != std::string::npos ||
          type.find("double") != std::string::npos || type.find("bool") != std::string::npos)
        continue;
      // Definitions are appended and never replaced, because different files may use the same
      // name; Nearest chooses among them. The expression stays unresolved text until it is asked
      // for.
      definitions_[name].push_back({Trim(std::string_view(statement).substr(equals + 1)), place});
    }
    scopes_[place] = ScopesOf(code);
  }

  // The values the expression, written in the file at `place`, stands for; empty when it is not
  // one the source fixes.
  std::set<int> Resolve(const std::string& expression, const std::string& place, int depth = 0) const {
    std::string text = Trim(expression);
    // The depth limit ends chains that lead back to themselves, such as a constant defined by a
    // qualified name that Nearest finds to be that same constant. They come out as no value.
    if (depth > 8 || text.empty()) return {};
    while (text.front() == '(' && AfterClosing(text, 0) == text.size()) text = Trim(text.substr(1, text.size() - 2));
    // A cast is removed only when its bracket closes at the very end. "static_cast<int>(a) + 1"
    // fails that test and goes on to be split as a sum.
    for (const char* cast : {"static_cast<", "static_cast <"}) {
      if (text.rfind(cast, 0) != 0) continue;
      const std::size_t open = text.find('(');
      if (open != std::string::npos && AfterClosing(text, open) == text.size())
        return Resolve(text.substr(open + 1, text.size() - open - 2), place, depth + 1);
    }
    // The choice is tried before the sum because it binds more loosely: in "a ? b + 1 : c" the
    // plus belongs to one side only.
    if (const std::vector<std::string> choice = SplitTopLevel(text, '?'); choice.size() == 2) {
      const std::vector<std::string> sides = SplitTopLevel(choice[1], ':');
      std::set<int> values;
      // Both sides count, so "a ? 3 : 5" gives 3 and 5, and a side that cannot be resolved simply
      // adds nothing. Without exactly two sides the loop starts at its end and the result is
      // empty.
      for (std::size_t i = sides.size() == 2 ? 0 : sides.size(); i < sides.size(); ++i)
        values.merge(Resolve(sides[i], place, depth + 1));
      return values;
    }
    if (const std::vector<std::string> terms = SplitTopLevel(text, '+'); terms.size() > 1) {
      long long sum = 0;
      for (const std::string& term : terms) {
        const std::set<int> value = Resolve(term, place, depth + 1);
        // Each term must have exactly one value. With kFirst defined as 100, "kFirst + 2" gives
        // 102, while "kFirst + i" with a variable i gives nothing rather than a partial sum.
        if (value.size() != 1) return {};
        sum += *value.begin();
      }
      return {static_cast<int>(sum)};
    }
    if (const std::optional<int> value = Literal(text)) return {*value};
    if (!IsQualifiedName(text)) return {};
    // For "tk::kWide" the last colon is at 3, so the name starts at 4 and the qualifier is the
    // first two characters, "tk".
    const std::size_t colon = text.rfind(':');
    const auto found = definitions_.find(colon == std::string::npos ? text : text.substr(colon + 1));
    if (found == definitions_.end()) return {};
    std::set<int> values;
    for (const Definition* definition : Nearest(found->second, place, colon == std::string::npos ? "" : text.substr(0, colon - 1))) {
      // The expression is resolved from the file that defines it, not the one that uses it, so
      // names inside it are looked up from where they were written.
      const std::set<int> value = Resolve(definition->expression, definition->place, depth + 1);
      if (value.size() != 1) return {};
      values.insert(*value.begin());
    }
    // Several definitions are accepted when they agree, since equal values collapse in the set. If
    // they differ, the name is ambiguous and yields nothing.
    return values.size() == 1 ? values : std::set<int>{};
  }

 private:
  struct Definition {
    std::string expression;
    std::string place;
  };

  // The names of the namespaces, classes and structs a file opens.
  static std::set<std::string> ScopesOf(const std::string& code) {
    std::set<std::string> scopes;
    for (const char* keyword : {"namespace ", "class ", "struct "}) {
      const std::string word = keyword;
      for (std::size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
        std::size_t end = at + word.size();
        while (end < code.size() && IsWordChar(code[end])) ++end;
        // An unnamed namespace adds an empty name to the set, which is why Nearest must test that
        // the scope is not empty before looking it up.
        scopes.insert(code.substr(at + word.size(), end - at - word.size()));
      }
    }
    return scopes;
  }

  // Pairs a source file with its header in the same folder: "ui/ButtonS.cpp" and "ui/ButtonS.h"
  // both give "ui/ButtonS".
  static std::string Stem(const std::string& place) { return place.substr(0, place.rfind('.')); }

  // The definitions a name written at `place` (with the scope it is qualified by) most likely
  // means: the file's own, else its header's, else those of files that open the scope, else all.
  std::vector<const Definition*> Nearest(const std::vector<Definition>& all, const std::string& place,
                                         const std::string& qualifier) const {
    // Only the innermost scope is compared: the qualifier "A::B" becomes "B", and an unqualified
    // name gives an empty scope.
    const std::string scope = qualifier.substr(qualifier.rfind(':') == std::string::npos ? 0 : qualifier.rfind(':') + 1);
    const std::function<bool(const Definition&)> tests[] = {
        [&](const Definition& d) { return d.place == place; },
        [&](const Definition& d) { return Stem(d.place) == Stem(place); },
        [&](const Definition& d) {
          const auto scopes = scopes_.find(d.place);
          return !scope.empty() && scopes != scopes_.end() && scopes->second.count(scope) != 0;
        },
        [](const Definition&) { return true; },
    };
    // The tests run from closest to widest and the first that matches anything wins, so a file's
    // own constant hides equal names elsewhere. The pointers refer into `all` and hold only while
    // no further file is read.
    for (const auto& test : tests) {
      std::vector<const Definition*> chosen;
      for (const Definition& definition : all)
        if (test(definition)) chosen.push_back(&definition);
      if (!chosen.empty()) return chosen;
    }
    return {};
  }

  std::map<std::string, std::vector<Definition>> definitions_;
  std::map<std::string, std::set<std::string>> scopes_;
};

// Decides which collection of SourceNumbers a call's number goes to; FileScan::Target does the
// mapping, so a new kind needs a case there.
enum class Kind { kPicture, kEffect, kButton, kSlider, kOffer };

// A call and where its arguments stand: the package (for pictures) and the number.
struct CallRule {
  const char* name;
  Kind kind;
  std::size_t argumentCount;  // 0: any
  // Position of the package argument, counted from 0. It is read for pictures only, and the other
  // kinds carry -1.
  int packageArgument;
  std::size_t numberArgument;
};
// Positions refer to the arguments as written in the call. Declarations match by name too, but a
// parameter such as "int number" contains a space and resolves to no number.
constexpr CallRule kCallRules[] = {
    {"DrawTextureByNum", Kind::kPicture, 5, 3, 2},
    {"DrawScaled", Kind::kPicture, 5, 3, 2},
    {"DrawTextureZoom", Kind::kPicture, 7, 5, 4},
    {"GetTex", Kind::kPicture, 2, 0, 1},
    {"TexImm", Kind::kPicture, 2, 0, 1},
    {"LoadTexture", Kind::kPicture, 0, 1, 2},
    {"DrawImm", Kind::kPicture, 0, 3, 4},
    {"PictureSize", Kind::kPicture, 4, 0, 1},
    {"LoadTexRecolour", Kind::kPicture, 3, 0, 1},
    {"AddFrame", Kind::kEffect, 1, -1, 0},
    {"GetEffectEntry", Kind::kEffect, 0, -1, 0},
    {"GetEffectImages", Kind::kEffect, 2, -1, 0},
    {"DrawEffectFrame", Kind::kEffect, 5, -1, 0},
    {"AddButton", Kind::kButton, 0, -1, 3},
    {"new CCtrlScroll", Kind::kSlider, 1, -1, 0},
    {"ItemPromptRecord", Kind::kOffer, 4, -1, 0},
};

// Compares the spelling and does not resolve constants, so a package written in another way is not
// recognised and its picture is left out.
bool IsInterfacePackage(const std::string& argument) {
  return argument == "kInterfacePackage" || argument == "tk::kInterfacePackage" || argument == "kInterface" ||
         argument == "3";
}
bool IsItemPackage(const std::string& argument) {
  return argument == "kItemPackage" || argument == "CCtrlGoodIcon::kItemPackage" || argument == "5";
}

class FileScan {
 public:
  // Keeps a reference to the code, which must outlive the scan. The line starts are collected in
  // rising order, as the binary search in Where requires.
  FileScan(const std::string& code, std::string place) : code_(code), place_(std::move(place)) {
    for (std::size_t i = 0; i < code_.size(); ++i)
      if (code_[i] == '\n') lineStarts_.push_back(i + 1);
  }

  void Calls(const Constants& constants, SourceNumbers& found) const {
    for (const CallRule& rule : kCallRules) {
      const std::string name = rule.name;
      for (std::size_t at = code_.find(name); at != std::string::npos; at = code_.find(name, at + 1)) {
        // Rejects a match inside a longer word before the name. A longer word after it, as in
        // "GetTexture(" for "GetTex", fails below because no bracket follows.
        if ((at > 0 && IsWordChar(code_[at - 1])) || at + name.size() >= code_.size()) continue;
        std::size_t open = at + name.size();
        while (open < code_.size() && code_[open] == ' ') ++open;
        // A record made as a named variable: "ItemPromptRecord offer(...)".
        if (rule.kind == Kind::kOffer) {
          while (open < code_.size() && IsWordChar(code_[open])) ++open;
          while (open < code_.size() && code_[open] == ' ') ++open;
        }
        if (open >= code_.size() || code_[open] != '(') continue;
        const std::size_t close = AfterClosing(code_, open);
        if (close == std::string::npos) continue;
        // `close` is one past the bracket, so the length leaves out both brackets: in "f(a, b)"
        // open is 1 and close is 7, which gives the 4 characters "a, b".
        std::vector<std::string> arguments = SplitTopLevel(std::string_view(code_).substr(open + 1, close - open - 2), ',');
        // A bar made without an argument takes the factory's skin.
        if (rule.kind == Kind::kSlider && arguments.size() == 1 && arguments[0].empty()) arguments[0] = "CCtrlScroll::kFactorySkin";
        if (rule.argumentCount != 0 && arguments.size() != rule.argumentCount) continue;
        // Rules that allow any argument count still need this check before the number argument is
        // indexed.
        if (arguments.size() <= rule.numberArgument) continue;
        Places* places = Target(rule, arguments, found);
        if (places == nullptr) continue;
        // A choice can yield two numbers for one call, and both are recorded at the same place.
        // Zero is not recorded.
        for (const int number : constants.Resolve(arguments[rule.numberArgument], place_))
          if (number > 0) (*places)[number].insert(Where(at));
      }
    }
  }

  void HelpPages(SourceNumbers& found) const {
    const std::string prefix = "\"help/";
    for (std::size_t at = code_.find(prefix); at != std::string::npos; at = code_.find(prefix, at + 1)) {
      const std::size_t end = code_.find('"', at + 1);
      if (end == std::string::npos) break;
      const std::string path = code_.substr(at + 1, end - at - 1);
      // Only complete names ending in ".txt" count; a percent sign marks a format pattern whose
      // final name is known only at run time. The stored path keeps "help/" but not the opening
      // quote.
      if (path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0 && path.find('%') == std::string::npos)
        found.helpPages[path].insert(Where(at));
    }
  }

 private:
  static Places* Target(const CallRule& rule, const std::vector<std::string>& arguments, SourceNumbers& found) {
    switch (rule.kind) {
      case Kind::kPicture: {
        const auto package = static_cast<std::size_t>(rule.packageArgument);
        if (arguments.size() <= package) return nullptr;
        if (IsInterfacePackage(arguments[package])) return &found.interfacePictures;
        return IsItemPackage(arguments[package]) ? &found.itemPictures : nullptr;
      }
      case Kind::kEffect: return &found.effects;
      case Kind::kButton: return &found.buttonTypes;
      case Kind::kSlider: return &found.sliderTypes;
      case Kind::kOffer: return &found.offeredGoods;
    }
    return nullptr;
  }

  std::string Where(std::size_t at) const {
    const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), at) - lineStarts_.begin() + 1;
    return place_ + ":" + std::to_string(line);
  }

  const std::string& code_;
  std::string place_;
  std::vector<std::size_t> lineStarts_;
};

}  // namespace

SourceNumbers ScanSourceNumbers(const std::filesystem::path& sourceRoot) {
  std::vector<std::pair<std::string, std::string>> files;  // place, code
  // Throws when the folder does not exist. The order in which files are visited does not affect
  // the numbers found, as constants are read in a separate pass and the results are sorted.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceRoot)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    // The platform layer stands in for the system and draws no game picture.
    const std::string place = fs::relative(entry.path(), sourceRoot).generic_string();
    // The generic form uses forward slashes on every system, which this prefix test and the
    // reported places rely on.
    if (place.rfind("platform/", 0) == 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(place, WithoutComments(std::string(std::istreambuf_iterator<char>(in), {})));
  }
  Constants constants;
  for (const auto& [place, code] : files) constants.Read(code, place);
  SourceNumbers found;
  for (const auto& [place, code] : files) {
    // The scan refers to the text held in `files`, which is complete by now; adding to it during
    // this loop could move the strings.
    const FileScan scan(code, place);
    scan.Calls(constants, found);
    scan.HelpPages(found);
  }
  return found;
}

}  // namespace kittest
