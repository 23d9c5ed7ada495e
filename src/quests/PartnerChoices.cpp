/*
 * Builds each list afresh from numbered settings on every call and caches nothing. The list
 * functions differ just in key prefix and count, while ZoneGames first matches the shown text
 * against the two platform zones to decide which game list to read.
 */
#include "quests/PartnerChoices.h"

#include <cstdio>

#include "core/Settings.h"
#include "core/Trace.h"

namespace partnerchoices {

namespace {

constexpr DWORD kChoiceBytes = 64;

std::string Setting(const char* key) {
  char buffer[kChoiceBytes] = {};
  if (!GetGameConfigString(key, buffer, sizeof buffer, "")) return {};
  return buffer;
}

// The non-empty settings prefix1 to prefix<count>.
std::vector<std::string> Numbered(const char* prefix, int count) {
  TRACE_SCOPE("partnerchoices::Numbered");
  std::vector<std::string> choices;
  // A gap does not end the list: with keys 1 and 3 set and 2 empty, the result has two choices and
  // the second comes from key 3.
  for (int n = 1; n <= count; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", prefix, n);
    std::string choice = Setting(key);
    if (!choice.empty()) choices.push_back(std::move(choice));
  }
  return choices;
}

bool ShowsZone(std::string_view text, const std::string& zone) {
  // Without this test an unset zone would match an empty text.
  if (zone.empty()) return false;
  // Names that differ only after the ninth byte count as the same zone: "PlatformA1" and
  // "PlatformA2" both compare as "PlatformA". A shorter name is compared whole.
  return text.substr(0, kZoneNameBytes) == std::string_view(zone).substr(0, kZoneNameBytes);
}

}  // namespace

std::vector<std::string> PartnerZones() { return Numbered("PartnerZone", kPartnerZones); }

std::vector<std::string> AccountKinds() { return Numbered("PartnerAccountKind", kAccountKinds); }

std::vector<std::string> PlatformZones() { return Numbered("PlatformZone", kPlatformZones); }

std::vector<std::string> ZoneGames(std::string_view zoneText) {
  TRACE_SCOPE("partnerchoices::ZoneGames");
  if (ShowsZone(zoneText, Setting("PlatformZone1"))) return Numbered("PlatformGameA", kFirstZoneGames);
  if (ShowsZone(zoneText, Setting("PlatformZone2"))) return Numbered("PlatformGameB", kSecondZoneGames);
  return {};
}

}  // namespace partnerchoices
