#include "GameTables.h"

#include "GardenTables.h"
#include "RestaurantTables.h"

#include <cstring>
#include <fstream>

#include "HandsFreeKit.h"
#include "HelpTables.h"
#include "SkillTables.h"
#include "WorldKit.h"
#include "core/Compression.h"
#include "gamedata/CharInfo.h"
#include "gamedata/XmlObj.h"

namespace datakit {

namespace {

// The row of an action kind within a figure group: idle images from 1, walking and running
// from 21, dying from 41, attacking from 61, being hurt from 81; four images for each of the
// five drawn directions, four frames; the step frames make idle slow, walking middling and
// running quick.
CharActionRow KitActionRow(int kind) {
  namespace w = world;
  DWORD first = w::kIdleFirst;
  if (kind == 1 || kind == 2) first = w::kWalkFirst;
  if (kind == 3) first = w::kAttackFirst;
  if (kind == 5) first = w::kHurtFirst;
  if (kind == 6) first = w::kDeathFirst;
  const DWORD step = kind == 0 ? 16 : kind == 1 ? 8 : kind == 2 ? 4 : kind == 6 ? 12 : 8;
  return CharActionRow{{first, w::kPerDirection, w::kFrames, w::kFrames, step}};
}

}  // namespace

bool WriteKitFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // Replaced, never written into: an installation may share the file with others by a link.
  std::filesystem::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

namespace {

// The chat's emote commands: a dozen emotes, the last one without a sentence aimed at oneself.
struct SampleEmote {
  const char* chn;
  const char* eng;
  const char* toNone;
  const char* toYou;
  const char* toMe;
};
constexpr SampleEmote kSampleEmotes[] = {
    {"微笑", "smile", "$N微笑着看着大家。", "$N对$n露出了微笑。", "$N对自己笑了笑。"},
    {"挥手", "wave", "$N向大家挥手。", "$N向$n挥手致意。", "$N对着镜子挥了挥手。"},
    {"鞠躬", "bow", "$N优雅地鞠了一躬。", "$N向$n深深地鞠了一躬。", "$N向自己鞠了一躬。"},
    {"大笑", "laugh", "$N哈哈大笑。", "$N指着$n哈哈大笑。", "$N笑自己太傻。"},
    {"哭泣", "cry", "$N伤心地哭了。", "$N在$n的肩上哭泣。", "$N为自己哭泣。"},
    {"拥抱", "hug", "$N张开双臂。", "$N紧紧地拥抱了$n。", "$N抱住了自己。"},
    {"跳舞", "dance", "$N跳起舞来。", "$N邀请$n一起跳舞。", "$N独自跳舞。"},
    {"鼓掌", "clap", "$N热烈地鼓掌。", "$N为$n鼓掌。", "$N为自己鼓掌。"},
    {"点头", "nod", "$N点了点头。", "$N向$n点头。", "$N对自己点点头。"},
    {"生气", "angry", "$N生气了！", "$N对$n很生气！", "$N生自己的气。"},
    {"睡觉", "sleep", "$N打了个哈欠，睡着了。", "$N靠着$n睡着了。", "$N给自己盖上被子。"},
    {"再见", "bye", "$N向大家道别。", "$N向$n说再见。", nullptr},
};

}  // namespace

std::string BuildEmotionXml() {
  std::string xml = "<emotion>\n";
  for (const SampleEmote& emote : kSampleEmotes) {
    xml += std::string("  <emote Chn=\"") + emote.chn + "\" Eng=\"" + emote.eng + "\">\n";
    xml += std::string("    <to_none>") + emote.toNone + "</to_none>\n";
    xml += std::string("    <to_you>") + emote.toYou + "</to_you>\n";
    if (emote.toMe) xml += std::string("    <to_me>") + emote.toMe + "</to_me>\n";
    xml += "  </emote>\n";
  }
  return xml + "</emotion>\n";
}

std::vector<BYTE> BuildCharInfo() {
  std::vector<BYTE> file(kCharInfoFileSize, 0);
  const auto putRows = [&](std::size_t offset, std::size_t size) {
    for (std::size_t at = offset, index = 0; at < offset + size; at += sizeof(CharActionRow), ++index) {
      const CharActionRow row = KitActionRow(static_cast<int>(index % CharInfoTables::kRowsPerTable));
      std::memcpy(&file[at], &row, sizeof(row));
    }
  };
  putRows(kCharInfoTablesOffset, kCharInfoTablesSize);
  putRows(kCharInfoLastTableOffset, kCharInfoLastTableSize);
  // Weapons facing up are drawn behind the body (both class tables).
  for (int half = 0; half < 2; ++half) {
    for (int first : {world::kIdleFirst, world::kWalkFirst, world::kDeathFirst, world::kAttackFirst, world::kHurtFirst})
      for (int frame = 0; frame < world::kFrames; ++frame)
        file[kCharInfoFrameFlagsOffset + half * CharInfoTables::kFrameFlagsPerHalf + first + frame] = 1;
  }
  return file;
}

bool WriteXmlTable(const std::filesystem::path& root, const std::string& base, const std::string& xml,
                   TableForm form) {
  if (form != TableForm::Plain) {
    const auto packed = CompMsg(xml.data(), xml.size());
    if (!packed || packed->size() >= PackedXmlFile::kMaxBytes) return false;
    if (!WriteKitFile(root / (base + ".pkt"), packed->data(), packed->size())) return false;
  }
  return form == TableForm::Packed || WriteKitFile(root / (base + ".xml"), xml.data(), xml.size());
}

bool WriteGameTables(const std::filesystem::path& root) {
  const std::vector<BYTE> charInfo = BuildCharInfo();
  const std::string emotions = BuildEmotionXml();
  return WriteKitFile(root / "data" / "charinfo.sbl", charInfo.data(), charInfo.size()) && WriteHelpTables(root) &&
         WriteKitFile(root / "data" / "help" / "emotion.xml", emotions.data(), emotions.size()) &&
         WriteGardenTables(root) && WriteRestaurantTables(root) && WriteHandsFreeTables(root) &&
         WriteSkillTables(root);
}

}  // namespace datakit
