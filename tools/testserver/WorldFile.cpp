/*
 * Turns a world file's text into records and gives families checked access to their fields.
 * ParseWorldFile stamps each record with its file and line first, so Fail, which the parser and
 * the accessors all end in, can say where the trouble lies.
 */
#include "WorldFile.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "Script.h"
#include "platform/Encoding.h"

namespace testserver {

void WorldRecord::Fail(const std::string& what) const { throw WorldError(where + ": " + what); }

// Checks only key=value fields; bare words pass unexamined.
void WorldRecord::Allow(std::initializer_list<const char*> keys) const {
  for (const auto& field : fields) {
    const std::string& key = field.first;
    if (std::none_of(keys.begin(), keys.end(), [&key](const char* known) { return key == known; })) {
      Fail("\"" + kind + "\" has no field \"" + key + "\"");
    }
  }
}

long WorldRecord::Number(const std::string& key, long min, long max) const {
  const std::string& text = Text(key);
  char* end = nullptr;
  // Base 0 lets the prefix choose the radix: 0x10 reads as 16, 010 as 8.
  const long value = std::strtol(text.c_str(), &end, 0);
  // An empty text also leaves end on the terminator, so it needs its own test; "12a" stops at the
  // a.
  if (text.empty() || *end != '\0') Fail(key + "=" + text + " is not a number");
  if (value < min || value > max) {
    Fail(key + "=" + text + " is outside " + std::to_string(min) + "-" + std::to_string(max));
  }
  return value;
}

long WorldRecord::NumberOr(const std::string& key, long min, long max, long fallback) const {
  // The fallback is not held to min and max, but a field that is present must still pass.
  return fields.contains(key) ? Number(key, min, max) : fallback;
}

const std::string& WorldRecord::Text(const std::string& key) const {
  const auto found = fields.find(key);
  if (found == fields.end()) Fail("\"" + kind + "\" needs " + key + "=");
  return found->second;
}

std::string WorldRecord::TextOr(const std::string& key, const std::string& fallback) const {
  const auto found = fields.find(key);
  return found == fields.end() ? fallback : found->second;
}

const std::string& WorldRecord::TextWithout(const std::string& key, const char* marks) const {
  const std::string& text = Text(key);
  if (text.empty() || text.find_first_of(marks) != std::string::npos) {
    Fail(key + "= needs a text without any of " + marks);
  }
  return text;
}

std::vector<WorldRecord> ParseWorldFile(const std::string& name, const std::string& text) {
  std::vector<WorldRecord> records;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    WorldRecord record;
    record.where = name + ":" + std::to_string(number);
    std::vector<std::string> words;
    if (!Tokenize(line, words)) record.Fail("a quote is left open");
    if (words.empty()) continue;
    // Converting before the split is sound because no GBK trail byte equals '='.
    for (std::string& word : words) word = platform::Utf8ToGbk(word);
    record.kind = words.front();
    record.line = words;
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
      const std::size_t equals = word->find('=');
      if (equals == std::string::npos) {
        record.words.push_back(*word);
      } else if (equals == 0 || !record.fields.emplace(word->substr(0, equals), word->substr(equals + 1)).second) {
        record.Fail("\"" + *word + "\" is not a new key=value field");
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace testserver
