// The name card's wire form: read into a card, written back and read again; the second
// reading must give the same card.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gamedata/NameCard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CNameCard card;
  card.ReadWire(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = card.WriteWire();
  CNameCard again;
  again.ReadWire(written);
  if (again.WriteWire() != written) std::abort();
  return 0;
}
