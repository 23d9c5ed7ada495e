// Storing the records of a table's child elements: in a map under a key the filled record
// carries (the first record of a key stays), or in a list in file order.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class TiXmlElement;

// Fills a record from the element and stores it under its key, unless the key is taken.
template <typename Record, auto Key>
void AddKeyed(std::map<int32_t, Record>& map, const TiXmlElement* element) {
  Record record;
  record.Init(element);
  map.emplace(record.*Key, record);
}

template <typename Record>
void AddListed(std::vector<Record>& list, const TiXmlElement* element) {
  Record record;
  record.Init(element);
  list.push_back(record);
}

// The record stored under a key, or null.
template <typename Record>
const Record* FindKeyed(const std::map<int32_t, Record>& map, int key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}
