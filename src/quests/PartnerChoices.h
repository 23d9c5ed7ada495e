// The choice lists of the partner-promotion forms. They are the partner service's own data and
// come from the installation settings ("game.ini", section Config), one key a choice:
//   PartnerZone1..5          zones of the partner's game
//   PartnerAccountKind1..2   account kinds of the partner service
//   PlatformZone1..2         zones of the partner's platform
//   PlatformGameA1..22       games of the first platform zone
//   PlatformGameB1..5        games of the second platform zone
// A key that is missing or empty gives no choice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace partnerchoices {

inline constexpr int kPartnerZones = 5;
inline constexpr int kAccountKinds = 2;
inline constexpr int kPlatformZones = 2;
inline constexpr int kFirstZoneGames = 22;
inline constexpr int kSecondZoneGames = 5;
// A zone is recognised by the first bytes of its name.
inline constexpr std::size_t kZoneNameBytes = 9;

std::vector<std::string> PartnerZones();
std::vector<std::string> AccountKinds();
std::vector<std::string> PlatformZones();
// The games of the platform zone whose name the text shows; none for any other text.
std::vector<std::string> ZoneGames(std::string_view zoneText);

}  // namespace partnerchoices
