// Server texts through the GBK helpers and field readers: nothing may read past the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Compression.h"
#include "core/TextFields.h"
#include "core/TextHelpers.h"

// Passes one text through each helper in turn; the position-based readers share one counter, set
// back to zero before each loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // ends with a zero byte
  const char* c = text.c_str();

  STRLEN(c, 1);
  std::vector<std::string> lines;
  ParseStringToMultiLine(c, 50, 2, lines);
  std::string limited;
  LimitLineBreaks(c, limited);

  int position = 0;
  char field[kSlashFieldSize];
  while (ReadSlashField(c, position, field)) {
  }
  position = 0;
  int number = 0;
  // The last argument is true at even positions and false at odd ones.
  while (ReadSlashInt(c, position, number, position % 2 == 0)) {
  }
  position = 0;
  while (ReadTextLine(c, position)) {
  }
  std::vector<std::string> fields;
  // Gets the full length, so zero bytes inside the input count here, while c reads as ending at
  // the first.
  ParsePara(fields, text.data(), static_cast<int>(text.size()), '|');
  // ParseString has to shorten this copy on each call for the loop to end.
  std::string source = text;
  while (!source.empty()) ParseString(source, '/');

  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  GbkTruncate(copy.data(), static_cast<int>(size / 2));

  DeCompMsg(data, size);
  return 0;
}
