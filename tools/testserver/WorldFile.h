// The sample world's files: one per family under tools/testserver/world/, in the script's
// syntax. Each line is a record: a kind word, then words and key=value fields
//   good item=2001 price=30     # the mall sells item 2001 for 30 gold
// The files are UTF-8; their words are read as the GBK the client speaks.
// Readers take fields through the accessors below, which throw a WorldError naming the file
// and line of the record, so a malformed world stops the server before it starts.
#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace testserver {

class WorldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WorldRecord {
  std::string where;                          // "mall.world:3"
  std::string kind;                           // the first word
  std::vector<std::string> words;             // the other words without '='
  std::map<std::string, std::string> fields;  // key=value words
  std::vector<std::string> line;              // every word as written

  [[noreturn]] void Fail(const std::string& what) const;
  // Refuses a field this kind of record does not know.
  void Allow(std::initializer_list<const char*> keys) const;
  long Number(const std::string& key, long min, long max) const;
  long NumberOr(const std::string& key, long min, long max, long fallback) const;
  const std::string& Text(const std::string& key) const;
  std::string TextOr(const std::string& key, const std::string& fallback) const;
  // A text that is not empty and holds none of `marks` (what a message reads as its structure).
  const std::string& TextWithout(const std::string& key, const char* marks) const;
};

// The records of one file; `name` is what errors call it.
std::vector<WorldRecord> ParseWorldFile(const std::string& name, const std::string& text);

}  // namespace testserver
