// Start-up cost of the static game data: loading it from a scratch installation, and filling
// a bound table from an XML text of about 1 MiB, plain and packed.
#include <benchmark/benchmark.h>
#include <tinyxml.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchInstall.h"
#include "gamedata/CharInfo.h"
#include "gamedata/StaticData.h"
#include "gamedata/XmlObj.h"

namespace {

class CBenchRow : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  std::string m_name;
  int32_t m_stdMode = 0;
  uint32_t m_color = 0;
  double m_ratio = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

const XmlAttrEntry CBenchRow::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CBenchRow::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "StdMode", XmlStore<&CBenchRow::m_stdMode>, XmlIntDefault(0)},
    {XML_ATTR_HEX, "Color", XmlStore<&CBenchRow::m_color>, XmlHexDefault(0)},
    {XML_ATTR_REAL, "Ratio", XmlStore<&CBenchRow::m_ratio>, XmlRealDefault(0)},
    {}};
const CXmlAttrMap CBenchRow::kAttrMap = {&CXmlObj::kXmlObjMap, CBenchRow::kAttrs};

class CBenchTable : public CXmlObj {
 public:
  void Clear() override { m_rows.clear(); }
  bool InitChildElement(const TiXmlElement* element) override {
    if (!CmpName(element, "item", true)) return false;
    m_rows.emplace_back();
    return m_rows.back().Init(element);
  }
  std::vector<CBenchRow> m_rows;
};

// About 1 MiB of rows, under the packed table's limit.
std::string MegabyteTable() {
  std::string text = "<items>\n";
  for (int i = 0; text.size() < 1000000; ++i)
    text += "  <item Name=\"物品" + std::to_string(i) + "\" StdMode=\"" + std::to_string(i % 300) +
            "\" Color=\"ff00ff\" Ratio=\"1.25\"/>\n";
  return text + "</items>\n";
}

std::string Packed(const std::string& text) {
  std::vector<Bytef> out(compressBound(text.size()));
  uLongf size = out.size();
  compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
  return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
}

void BM_LoadGameStaticData(benchmark::State& state) {
  BenchInstall install;
  install.Write("data/charinfo.sbl", std::string(kCharInfoFileSize, '\x04'));
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadGameStaticData());
    FreeGameStaticData();
  }
}
BENCHMARK(BM_LoadGameStaticData);

void BM_LoadXmlTable(benchmark::State& state) {
  BenchInstall install;
  const std::string text = MegabyteTable();
  const bool packed = state.range(0) != 0;
  install.Write(packed ? "data/help/table.pkt" : "data/help/table.xml", packed ? Packed(text) : text);
  CBenchTable table;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.AutoLoadFile("../data/help/table"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["rows"] = static_cast<double>(table.m_rows.size());
}
BENCHMARK(BM_LoadXmlTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
