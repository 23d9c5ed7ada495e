// The body of a restaurant purchase or import: for each good a 16-bit goods id and a 32-bit
// amount, and the goods id ranges that tell food-stamp ingredients from garden fruit.
#pragma once

#include <string>

#include "platform/Types.h"

// Garden fruit imported into the restaurant: goods 1-100.
inline bool IsGardenGood(int id) { return id >= 1 && id <= 100; }
// Ingredients bought with food stamps: goods 101-500.
inline bool IsStampGood(int id) { return id >= 101 && id <= 500; }

class CGoodsBody {
 public:
  void Add(WORD id, DWORD amount) {
    m_bytes.append(reinterpret_cast<const char*>(&id), sizeof id);
    m_bytes.append(reinterpret_cast<const char*>(&amount), sizeof amount);
  }
  bool Empty() const { return m_bytes.empty(); }
  const std::string& Bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};
