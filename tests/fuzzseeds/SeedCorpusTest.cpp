/*
 * Checks the seed inputs that BuildSeedCorpus makes for the fuzz targets. One test compares them
 * byte for byte with the files stored under fuzz/corpus, and compares the target names with the
 * .cpp files in fuzz. The other hands each seed to the parser of its target and asks for a result
 * that only an accepted input gives. Several targets choose between parsers or formats by a seed's
 * name or first byte, so the checks here must choose in the same way as the seeds were built.
 */
#include "SeedCorpus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/RecvDataList.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/CharInfo.h"
#include "gamedata/NpcTalkMgr.h"
#include "gamedata/TipsMgr.h"
#include "gamedata/XmlObj.h"
#include "gamedata/XmlSimItemMgr.h"
#include "gamedata/TaskTrace.h"
#include "gamedata/XmlTaskTraceParse.h"
// The house.
#include "housing/HEMgr.h"
#include "housing/HomeHelpMgr.h"
#include "login/RememberedId.h"
#include "login/SafeCardWnd.h"
#include "login/WebWnds.h"
#include "ui/TreeNode.h"
#include "net/Compress.h"
#include "net/DynTransform.h"
#include "net/Relay.h"
#include "net/Tlv.h"
#include "render/Stream.h"
#include "render/TexImage.h"
#include "render/TexPackRecord.h"
#include "ui/AutoTip.h"
#include "world/JumpPointGraph.h"
#include "world/MagicShowControl.h"
#include "world/RouteFiles.h"
#include "support/TestPaths.h"

namespace {

using fuzzseeds::Seed;

// Holds one .cpp file for each target and, below corpus, one folder for each target with a file
// for each seed.
const std::filesystem::path kFuzzDir = testpaths::SourceDir() / "fuzz";

// Starts with a space because it is streamed straight after the path of the file that differs.
constexpr const char* kRewrite =
    " is out of date: write the corpus again with  cmake --build build/asan --target fuzz_corpus";

// Reads in binary mode, since seeds hold arbitrary bytes. A file that can't be opened gives an
// empty string, which then differs from the seed, as seeds must not be empty.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Points into the seed's own string, so it is valid only while the seed lives.
const BYTE* Bytes(const Seed& seed) { return reinterpret_cast<const BYTE*>(seed.bytes.data()); }

// With an extension the names come back without it, so ".cpp" turns "Dxt1.cpp" into "Dxt1", ready
// to compare with a target name. With an empty extension each entry counts under its full file
// name.
std::set<std::string> Names(const std::filesystem::path& folder, const std::string& extension) {
  std::set<std::string> names;
  // With an error code, a folder that is missing gives an empty set and so a readable mismatch,
  // where the other form of the iterator would throw and end the test.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (extension.empty() || entry.path().extension() == extension) {
      names.insert(extension.empty() ? entry.path().filename().string() : entry.path().stem().string());
    }
  }
  return names;
}

TEST(SeedCorpus, EveryFuzzTargetHasSeedsAndTheCommittedCorpusHoldsThem) {
  const fuzzseeds::SeedCorpus corpus = fuzzseeds::BuildSeedCorpus();
  std::set<std::string> targets;
  for (const auto& [target, seeds] : corpus) {
    targets.insert(target);
    EXPECT_FALSE(seeds.empty()) << target;
    std::set<std::string> seedNames;
    for (const Seed& seed : seeds) {
      EXPECT_FALSE(seed.bytes.empty()) << target << "/" << seed.name;
      EXPECT_EQ(ReadFile(kFuzzDir / "corpus" / target / seed.name), seed.bytes)
          << "fuzz/corpus/" << target << "/" << seed.name << kRewrite;
      seedNames.insert(seed.name);
    }
    // The loop above looks only at files that a seed names. Comparing the whole folder also finds
    // a stored file whose seed was renamed or removed.
    EXPECT_EQ(Names(kFuzzDir / "corpus" / target, ""), seedNames) << "fuzz/corpus/" << target << kRewrite;
  }
  // Fails in both directions: for a fuzz source without seeds and for seeds whose fuzz source is
  // gone.
  EXPECT_EQ(Names(kFuzzDir, ".cpp"), targets);
}

// Each seed passes its parser's checks, so that fuzzing starts behind them.
TEST(SeedCorpus, SeedsGetPastTheChecksOfTheirParser) {
  // Maps a target to the check that its seeds must pass. The keys must be spelled as in the
  // corpus.
  const std::map<std::string, std::function<bool(const Seed&)>> accepted = {
      {"AuthenResult",
       [](const Seed& s) {
         CAuthenRequestWnd status;
         status.OnCallbackDocComplete(s.bytes.c_str());
         // The seed "open-only" may leave the result empty; the others must produce one.
         return s.name == "open-only" || !status.GetResult().empty();
       }},
      {"RememberedId", [](const Seed& s) { return !DecodeRememberedId(Bytes(s), s.bytes.size()).empty(); }},
      {"SafeCardChallenge",
       [](const Seed& s) {
         std::string text;
         // The first byte picks the message: 1 is read as the security text, another value as the
         // coordinates. The parser gets only the bytes after it.
         if (s.bytes[0] == 1) return CSafeCardWnd::ParseSecurity(Bytes(s) + 1, s.bytes.size() - 1, text);
         CSafeCardWnd card;
         card.ParseCoordinate(Bytes(s) + 1, s.bytes.size() - 1);
         // ParseCoordinate's effect is read from the card, where a label in cell 2 shows that
         // cells were filled.
         return !card.GetCell(2).m_strLabel.empty();
       }},
      {"AutoTipBody",
       [](const Seed& s) {
         AutoTipEntry entry;
         return ParseTipBuffer(s.bytes.data(), s.bytes.size(), entry) && !entry.lines.empty();
       }},
      {"CharInfo",
       [](const Seed& s) {
         // Static, so the tables are made once and each further seed is parsed into the same ones.
         static CharInfoTables tables;
         // The size must match exactly, so a seed that is too long fails here even if the parser
         // would take it.
         return s.bytes.size() == kCharInfoFileSize && ParseCharInfo(Bytes(s), s.bytes.size(), tables);
       }},
      {"CommandLine",
       [](const Seed& s) {
         LaunchParams params;
         ParseCommandLine(s.bytes.c_str(), params);
         return params.bLaunched == 1 && params.port != 0;
       }},
      {"Dxt1",
       [](const Seed& s) {
         TexImage16 image;
         // Either decoder may accept the seed, so the target can hold both DXT1 and 24-bit BMP
         // images.
         return DecodeDxt1(Bytes(s), s.bytes.size(), image) || DecodeBmp24(Bytes(s), s.bytes.size(), image);
       }},
      {"NetCompressedBody",
       [](const Seed& s) {
         std::vector<unsigned char> out(kDefaultCompressBufferSize);
         unsigned long length = 0;
         // The answer 0 means success, so it is compared here and not used as a truth value.
         return UncompressBuffer(out.data(), &length, s.bytes.data(), static_cast<unsigned long>(s.bytes.size())) == 0;
       }},
      {"NetRelayReply",
       [](const Seed& s) {
         return ParseRelayHeader(s.bytes.data(), s.bytes.size()) == static_cast<int>(kRelayReplySize);
       }},
      {"NetTlvSplit",
       [](const Seed& s) {
         std::vector<TlvView> items;
         return TlvSplitBuffer(s.bytes.data(), s.bytes.size(), items) >= 3;
       }},
      {"NetTransformInstall",
       [](const Seed& s) {
         CDynTransform transform;
         return transform.OnDynEnDeMsg(Bytes(s), s.bytes.size());
       }},
      {"ItemTemplates",
       [](const Seed& s) {
         CXmlSimItemMgr mgr;
         // Only the seed "packed" goes through Unpack; the others are already XML text. Both
         // branches become an optional string, and a failed unpacking leaves it empty, which the
         // next line turns into a failed check.
         const auto text = s.name == "packed" ? PackedXmlFile::Unpack(Bytes(s), s.bytes.size()) : s.bytes;
         return text && mgr.LoadXmlText(*text) && mgr.FindItem(1) && mgr.FindItem(1)->GetGood();
       }},
      {"ItemTipRules",
       [](const Seed& s) {
         // The seed is a goods record of kWireSize bytes followed by the rule table. A seed of
         // exactly that size has no table and is refused; this test also keeps the substr below
         // within range.
         if (s.bytes.size() <= CGoodRecord::kWireSize) return false;
         const std::string table = s.bytes.substr(CGoodRecord::kWireSize);
         // Here only the table is packed, never the record before it, so unpacking starts at
         // kWireSize and takes the table's size.
         const auto text = s.name == "record-packed" ? PackedXmlFile::Unpack(Bytes(s) + CGoodRecord::kWireSize, table.size())
                                                     : table;
         CTipsMgr mgr;
         CGoodRecord record;
         record.SetWire(Bytes(s), true);
         // Loading the table is not enough: the rules must also match the record, which gives the
         // flag value 3.
         return text && mgr.LoadXmlText(*text) && mgr.GetTipsFlag(&record) == 3;
       }},
      {"JumpPointFile",
       [](const Seed& s) {
         JumpPointGraph graph;
         graph.LoadBytes(s.bytes);
         std::vector<WalkLeg> legs;
         // The route from 101 to 103 shows that the two nodes are joined, not merely that both
         // were read.
         return graph.GetNodes().size() == 2 && graph.FindRoute(101, 0, 0, 103, 0, 0, legs);
       }},
      {"MagicDescFile",
       [](const Seed& s) {
         CMagicShowControl control;
         return control.LoadDescBuffer(Bytes(s), s.bytes.size(), "seed") >= 4;
       }},
      {"PatrolFile",
       [](const Seed& s) {
         std::vector<WalkDest> points;
         return ParsePatrolRoute(s.bytes, points) >= 2;
       }},
      {"NpcTalkText",
       [](const Seed& s) {
         CNpcTalkMgr mgr;
         mgr.Parse(s.bytes);
         return mgr.GetTalks().size() == 2;
       }},
      {"RecvDataList",
       [](const Seed& s) {
         CRecvDataList list(5, nullptr, -1);
         return list.AnalyseTheData(s.bytes.data(), static_cast<int>(s.bytes.size())) > 0;
       }},
      {"TreeText",
       [](const Seed& s) {
         CTreeFolder folder;
         folder.SetText(s.bytes);
         return !folder.GetChildren().empty();
       }},
      {"TaskTrace",
       [](const Seed& s) {
         // The seed "trace-records" is binary and goes to ReadTaskTrace. The others are task XML,
         // and their last element must be one that the parser has a part for.
         if (s.name == "trace-records") return ReadTaskTrace(Bytes(s), s.bytes.size()).entries.size() == 1;
         CXmlTaskTraceParse parse;
         return parse.ParseTaskXml(s.bytes.c_str()) && parse.GetLastPart() != nullptr;
       }},
      {"PktFile",
       [](const Seed& s) {
         // Only the seed "packed" has to unpack. The others pass without being parsed here.
         return s.name != "packed" || PackedXmlFile::Unpack(Bytes(s), s.bytes.size()).has_value();
       }},
      {"SglIndex",
       [](const Seed& s) {
         // fmemopen takes a writable pointer, so it gets a copy. The stream reads straight from
         // that copy, which must outlive it; the stream is closed before the function returns.
         std::string copy = s.bytes;
         std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
         std::vector<DWORD> offsets;
         const bool ok = file && ReadSglIndex(file, offsets) == SglIndexStatus::Ok;
         if (file) std::fclose(file);
         return ok;
       }},
      {"TexturePack",
       [](const Seed& s) {
         TexParseOptions options;
         // The prefix "memory-" in a seed's name selects the record layout, so renaming a seed can
         // make its check fail.
         options.layout = s.name.starts_with("memory-") ? TexRecordLayout::Memory : TexRecordLayout::Package;
         options.strict = true;
         CMemoryRecordSource source(Bytes(s), s.bytes.size());
         TexFrameSet set;
         return ParseTexPackRecord(source, options, set) == TexRecordStatus::Ok && set.frames.size() == 2;
       }},
      // The house.
      {"HouseElements",
       [](const Seed& s) {
         CHEMgr elements;
         return elements.LoadBytes(Bytes(s), s.bytes.size(), "seed") > 0 &&
                (s.name == "empty" || elements.Find(110) != nullptr);
       }},
      {"HouseCatalogue",
       [](const Seed& s) {
         // The first byte selects the catalogue, 0 for the furniture and another value for the
         // series content, and the XML follows it. The seed must hold at least that byte, as
         // substr(1) throws on an empty string.
         const std::string text = s.bytes.substr(1);
         if (s.bytes[0] == 0) {
           CHomeHelpMgr furniture;
           return furniture.LoadXmlText(text) && furniture.FindSeries(1) != nullptr;
         }
         CSeriesContentMgr content;
         return content.LoadXmlText(text) && content.FindSeriesById(1) != nullptr;
       }},
  };
  const fuzzseeds::SeedCorpus corpus = fuzzseeds::BuildSeedCorpus();
  // Goes through the map, not the corpus, so a new target is checked here only once it has an
  // entry above.
  for (const auto& [target, check] : accepted) {
    // Stops the test with the target's name before at() would throw for a missing key.
    ASSERT_TRUE(corpus.contains(target)) << target;
    for (const Seed& seed : corpus.at(target)) EXPECT_TRUE(check(seed)) << target << "/" << seed.name;
  }
}

}  // namespace
