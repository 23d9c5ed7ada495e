// Start-up cost of the static game data: loading the kit's sample installation, filling a bound
// table from an XML text of about 1 MiB, plain and packed, an item template table at the 1 MiB
// limit and the four skill tables from about 1 MiB each, read beside a 1 MiB memory copy as
// the reference.
#include <benchmark/benchmark.h>
#include <tinyxml.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BenchInstall.h"
#include "GameTables.h"
#include "HelpTables.h"
#include "gamedata/StaticData.h"
#include "gamedata/XmlGuildSkillMgr.h"
#include "gamedata/XmlMagicMgr.h"
#include "gamedata/XmlPKMagicMgr.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "gamedata/XmlObj.h"
#include "gamedata/XmlSimItemMgr.h"

namespace {

// Times the loading of XML tables, from files or from text in memory. For the bound table,
// CBenchTable makes a CBenchRow for each item element, and the row's attribute map says which
// member takes which attribute. Texts are generated before the timed loop and, where a file is
// wanted, written into a scratch installation, which must exist first because the loads use
// relative paths. Where a rate is reported it counts bytes of XML text, so it can be set beside
// the memory copy.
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

// Each entry ties an attribute name to a member and a default. The map below holds only a pointer
// to the first entry and no length, so the empty entry must stay last.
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
    // The row is added before it is read and stays even if its Init fails. Adding may also move
    // earlier rows, so no pointer to a row should be kept while the table loads.
    m_rows.emplace_back();
    return m_rows.back().Init(element);
  }
  std::vector<CBenchRow> m_rows;
};

// About 1 MiB of rows, under the packed table's limit.
std::string MegabyteTable() {
  std::string text = "<items>\n";
  // The size is checked before each row, so the text ends at most one row and the closing tag past
  // 1,000,000 bytes, well below 1 MiB (1,048,576).
  for (int i = 0; text.size() < 1000000; ++i)
    text += "  <item Name=\"物品" + std::to_string(i) + "\" StdMode=\"" + std::to_string(i % 300) +
            "\" Color=\"ff00ff\" Ratio=\"1.25\"/>\n";
  return text + "</items>\n";
}

std::string Packed(const std::string& text) {
  std::vector<Bytef> out(compressBound(text.size()));
  // Goes in as the capacity of the buffer, sized for the worst case, and comes back as the packed
  // length, to which the result is cut.
  uLongf size = out.size();
  compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
  return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
}

void BM_LoadGameStaticData(benchmark::State& state) {
  BenchInstall install;
  // No return is needed here: once the state is marked as skipped, the loop below runs no
  // iterations.
  if (!datakit::WriteGameTables(install.Root())) state.SkipWithError("the kit's tables were not written");
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadGameStaticData());
    // Freed inside the loop so that the next iteration loads again; the reported time therefore
    // includes the freeing.
    FreeGameStaticData();
  }
}
BENCHMARK(BM_LoadGameStaticData)->Unit(benchmark::kMillisecond);

void BM_LoadXmlTable(benchmark::State& state) {
  BenchInstall install;
  const std::string text = MegabyteTable();
  const bool packed = state.range(0) != 0;
  // Only one of the two files is written, since the load below names the table without an
  // extension.
  install.Write(packed ? "data/help/table.pkt" : "data/help/table.xml", packed ? Packed(text) : text);
  CBenchTable table;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.AutoLoadFile("../data/help/table"));
  }
  // Counts the unpacked text in both cases, so the plain and packed rates compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["rows"] = static_cast<double>(table.m_rows.size());
}
BENCHMARK(BM_LoadXmlTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An item template table whose text is as long as a packed table may inflate to: rows with
// every attribute, until the next row would pass 1 MiB.
std::string TemplateTableAtTheLimit(int* rows) {
  std::vector<datakit::KitItemTemplate> templates;
  const datakit::KitItemTemplate row = {"青铜剑", 0, 5, 513, 1201, 1, 0, 800, 0, "铁匠铺", 2450, 3000, {1, 2},
                                        {4, 9}, {3, 4}, {5, 6}, 0, "一把普通的青铜剑"};
  // Measured on a table of one row, so it includes the enclosing text and slightly overstates a
  // row.
  const std::size_t rowBytes = datakit::BuildItemTemplates(std::span(&row, 1)).size();
  // Rows are added 256 at a time because each check builds the whole text again. The last batch
  // may overshoot, which the trimming below corrects. With rows of 400 bytes, 1,000,000 bytes
  // would grow to 1,102,400, and 135 rows would then be dropped to reach 1,048,400.
  for (int index = 0; datakit::BuildItemTemplates(templates).size() + 2 * rowBytes < PackedXmlFile::kMaxBytes;) {
    for (int i = 0; i < 256; ++i, ++index) {
      templates.push_back(row);
      // Numbered from 0 without repeats, so the benchmark's FindItem(0) asks for the first row.
      templates.back().index = index;
    }
  }
  std::string text = datakit::BuildItemTemplates(templates);
  while (text.size() >= PackedXmlFile::kMaxBytes) {
    templates.pop_back();
    text = datakit::BuildItemTemplates(templates);
  }
  *rows = static_cast<int>(templates.size());
  return text;
}

void BM_LoadItemTemplatesAtTheLimit(benchmark::State& state) {
  BenchInstall install;
  int rows = 0;
  const std::string text = TemplateTableAtTheLimit(&rows);
  install.Write("data/help/itemtemplate.pkt", Packed(text));
  CXmlSimItemMgr mgr;
  for (auto _ : state) {
    mgr.LoadFile("../data/help/itemtemplate.pkt");
    benchmark::DoNotOptimize(mgr.FindItem(0));
  }
  // Keeps a load that stopped early from reporting a good rate, and would also show rows piling up
  // over repeated loads.
  if (static_cast<int>(mgr.GetItems().size()) != rows) state.SkipWithError("the table did not load whole");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["rows"] = rows;
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadItemTemplatesAtTheLimit)->Unit(benchmark::kMillisecond);

// About 1 MiB of skills of one element name, three levels each (ids repeat past 65535 rows).
std::string MegabyteSkillTable(const char* element) {
  std::string text = "<skills>\n";
  // A row takes over 100 bytes, so the text is full before 10,000 rows and the ids stay distinct.
  // The three levels carry two attributes, one and none, so missing attributes are loaded too.
  for (int i = 0; text.size() < 1000000; ++i)
    text += std::string("  <") + element + " Id=\"" + std::to_string(i % 65536) + "\" Name=\"技能" + std::to_string(i) +
            "\" PosX=\"40\" PosY=\"60\">说明<level Need=\"1\" Lvl=\"2\"/><level Need=\"3\"/><level/></" + element +
            ">\n";
  return text + "</skills>\n";
}

// Arg: 0 character, 1 arena, 2 guild, 3 pet skills.
void BM_LoadSkillTable(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::string text = MegabyteSkillTable(kind == 3 ? "petskill" : "magic");
  CXmlMagicMgr magic;
  CXmlPKMagicMgr arena;
  CXmlGuildSkillMgr guild;
  CXmlPetSkillMgr pet;
  // The order must match the argument values, as kind indexes this array directly.
  CXmlObj* tables[] = {&magic, &arena, &guild, &pet};
  for (auto _ : state) benchmark::DoNotOptimize(tables[kind]->LoadXmlText(text));
  // Only the chosen table was loaded and the others are empty, so the sum is that table's own
  // count.
  if (magic.GetCount() + arena.GetCount() + guild.GetCount() + static_cast<int>(pet.GetSkillIds().size()) == 0)
    state.SkipWithError("the table did not load");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadSkillTable)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The reference: copying 1 MiB once.
void BM_MemcpyReference(benchmark::State& state) {
  std::vector<char> from(PackedXmlFile::kMaxBytes, 'x');
  std::vector<char> to(PackedXmlFile::kMaxBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as read, so the copy is not optimised away.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
