// The furniture catalogue tables: the first byte picks the series file or the contents file,
// the rest is its XML text; then every lookup over what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "housing/HomeHelpMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    CHomeHelpMgr furniture;
    furniture.LoadXmlText(text);
    for (const auto& [id, series] : furniture.GetSeries())
      for (const CFurniture& piece : series.m_furniture)
        for (const CFurnitureGrade& grade : piece.m_grades) furniture.SetGradeCardNum(grade.m_itemIndex, 5);
    furniture.UpdateTotalCardNum();
    furniture.ClearCardInfo();
  } else {
    CSeriesContentMgr content;
    content.LoadXmlText(text);
    for (int i = -1; i < 4; ++i) {
      if (const CSeriesFolder* folder = content.GetFolder(i))
        for (const CSeriesIdInContent& series : folder->m_series) {
          content.FindSeriesById(series.m_seriesId);
          series.GetPicture();
        }
      content.GetHelpText(i);
      content.GetGradeTab(i);
    }
  }
  return 0;
}
