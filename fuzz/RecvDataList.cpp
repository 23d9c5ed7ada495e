// Table replies of web fetches: split into records and fields, then every field looked up and
// searched for, including indexes beyond the records.
#include <string>

#include "core/RecvDataList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CRecvDataList list(5, nullptr, -1);
  list.AnalyseTheData(text.data(), static_cast<int>(text.size()));
  list.AnalyseTheData(text.c_str(), -1);
  for (int row = -1; row <= list.GetRowCount(); ++row) {
    for (int column = -1; column <= 6; ++column) {
      if (const char* field = list.GetField(row, column)) list.FindRow(field, column, row, row + 2);
    }
  }
  return 0;
}
