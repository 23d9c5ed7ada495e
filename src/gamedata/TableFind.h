// Looking a key up in one of the tables' maps.
#pragma once

// The value stored under the key, or null; const for a const map.
template <typename Map, typename Key>
auto* FindInTable(Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}
