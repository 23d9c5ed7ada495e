#include "Install.h"
#include "ScriptBoxArt.h"
#include "GardenArt.h"  // the garden screen's pictures
#include "VolcanoArt.h"  // the volcano island's pictures
#include "BulletinArt.h"  // the notice windows' and the help elf's skins

#include <cstdio>
#include <fstream>
#include <system_error>

#include "FeatureArt.h"
#include "Fonts.h"
#include "GameTables.h"
#include "GuildArt.h"
#include "HudArt.h"
#include "WidgetArt.h"
#include "LoginArt.h"
#include "NpcArt.h"
#include "MagicKit.h"
#include "Packages.h"
#include "RouteFiles.h"
#include "SampleAccount.h"
#include "SocialArt.h"
// The social panel's pictures.
#include "ClubArt.h"
// The restaurant windows' pictures.
#include "RestaurantArt.h"
#include "Skins.h"
#include "SoundKit.h"
#include "WorldKit.h"
// The house kit.
#include "HouseKit.h"
#include "CatalogueArt.h"
#include "HouseMagicArt.h"
#include "HouseWindowArt.h"  // the house windows' pictures
#include "HouseUpkeepArt.h"
// The promotion forms' choice lists.
#include "GiftFormArt.h"
// The help texts.
#include "HelpTexts.h"
// The dating centre's help texts and the web help menu.
#include "HelpPages.h"
// The arena windows' pictures.
#include "ArenaArt.h"

namespace datakit {

namespace {

constexpr char kEngineLibrary[] = "libSonex.so";

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (out) return true;
  std::fprintf(stderr, "datakit: cannot write %s\n", path.string().c_str());
  return false;
}

// Copies a file of the build into bin/ when it exists; a missing one is said and left out.
bool CopyBuilt(const std::filesystem::path& built, const std::filesystem::path& target, const char* what) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(built, error)) {
    std::fprintf(stderr, "datakit: no %s at %s; bin/ stays without it\n", what, built.string().c_str());
    return true;
  }
  // Copied beside the target and renamed over it, so that a client still running from bin/
  // keeps its file and the new one takes its place.
  std::filesystem::path fresh = target;
  fresh += ".new";
  std::filesystem::copy_file(built, fresh, std::filesystem::copy_options::overwrite_existing, error);
  if (!error) std::filesystem::rename(fresh, target, error);
  if (error) {
    std::fprintf(stderr, "datakit: cannot copy the %s to %s: %s\n", what, target.string().c_str(),
                 error.message().c_str());
    std::filesystem::remove(fresh, error);
    return false;
  }
  return true;
}

// The client and, built beside it, the audio engine library it loads.
bool CopyClient(const std::filesystem::path& client, const std::filesystem::path& bin) {
  if (client.empty()) return true;
  return CopyBuilt(client, bin / "vorel", "client") &&
         CopyBuilt(client.parent_path() / kEngineLibrary, bin / kEngineLibrary, "audio engine");
}

}  // namespace

std::filesystem::path FindKitClient() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path().parent_path().parent_path() / "src" / "vorel";
}

std::string SampleConfigIni() {
  return "[Config]\r\n"
         "FullScreen=No\r\n"
         "ScreenMode=800\r\n"
         "ColorDepth=32\r\n"
         "VSync=No\r\n"
         "HalfSpeed=No\r\n"
         "SelfCursor=Yes\r\n"
         "MemoryCost=Auto\r\n"
         "Sound=Yes\r\n"
         "MusicOn=Yes\r\n"
         "Light=Yes\r\n"
         "Weather=Yes\r\n"
         // The interface colours of a new installation: the default scheme.
         "CtrlColor0=0\r\n"
         "CtrlColor1=0\r\n"
         "CtrlColor2=0\r\n"
         "CtrlColor3=0\r\n"
         "CtrlColor4=0\r\n";
}

std::string SampleGameIni(int serverPort) {
  // The feedback service is left empty, so that a crash report of the sample installation is
  // never posted anywhere.
  return "[Config]\r\n"
         "AreaID=1\r\n"
         "Area=Sample\r\n"
         "ServerIP=127.0.0.1\r\n"
         "ServerPort=" +
         std::to_string(serverPort) +
         "\r\n"
         "UseProxy=No\r\n"
         "GroupNum=2\r\n"
         "Group0=Sample\r\n"
         "GroupNick0=sample1\r\n"
         "Group1=Meadow\r\n"
         "GroupNick1=meadow2\r\n"
         "Help=help/start.txt\r\n"
         // The help service's host (its library is not part of the sample installation).
         "VorelHD=127.0.0.1\r\n"
         "FeedBack=\r\n"
         "FDFileName=\r\n"
         // The service centre's support pages, mail address and hotline: sample values on the
         // reserved example domain, so that its buttons open something that reaches no one.
         "ServiceHost=http://support.example\r\n"
         "ServiceSite=http://www.support.example\r\n"
         "ServiceMail=help@support.example\r\n"
         "ServiceHotline=000-0000-0000\r\n"
         // The log-in screen's pages: the support site behind 帮助, and the account site's
         // registration and password pages behind 新帐户 and 修改密码.
         "Support=http://support.example/help\r\n"
         "RegisterPageURL=http://www.account.example/register\r\n"
         "PasswordPageURL=http://www.account.example/password\r\n"
         // The events board's server, which it asks for the day's events, and its link to the
         // web site, on the same domain.
         "EventsHost=http://www.events.example\r\n"
         "EventsSite=http://www.events.example\r\n" +
         SamplePartnerChoices();
}

bool WriteSampleInstall(const std::filesystem::path& root, const std::filesystem::path& client, int serverPort) {
  std::error_code error;
  std::filesystem::create_directories(root / "bin", error);
  if (error) return false;
  return CopyClient(client, root / "bin") && WriteText(root / "data" / "config.ini", SampleConfigIni()) &&
         WriteText(root / "data" / "game.ini", SampleGameIni(serverPort));
}

namespace {

bool AssembleKit(const std::filesystem::path& root, const std::filesystem::path& client, int serverPort) {
  WriteFontFiles(root);
  // The house kit: its elements, pictures, animations and catalogue.
  if (!WriteHouseKit(root)) return false;
  return WriteGameTables(root) && WriteKitPackages(root) && world::WriteWorldKit(root) && WriteInterfaceSkins(root) &&
         WriteLoginPictures(root) && magic::WriteMagicKit(root) && WriteHudArt(root) && WriteWidgetArt(root) && WriteScriptBoxKit(root) &&
         WriteSocialArt(root) && WriteGuildArt(root) && WriteClubArt(root) && WriteRouteFiles(root) && WriteSampleAccount(root) &&
         // The NPC windows' pictures and the NPC table.
         WriteNpcArt(root) &&
         // The restaurant windows' pictures.
         WriteRestaurantArt(root) &&
         WriteSampleInstall(root, client, serverPort) &&
         // The garden screen's pictures.
         WriteGardenArt(root) &&
         // The house magic windows' pictures and the fireplace's home map.
         WriteHouseMagicArt(root) &&
         // The house detail, edit and settings windows' pictures and the house tab strip.
         WriteHouseWindowArt(root) &&
         // The house upkeep windows' pictures: repair, energy and recycle bin.
         WriteHouseUpkeepArt(root) &&
         // The furniture catalogue's windows and series pictures.
         WriteCatalogueArt(root) &&
         // The volcano island's pictures.
         WriteVolcanoArt(root) &&
         // The imported help, the tutorial pages and the assistant's little tips.
         WriteHelpTexts(root) &&
         // The activity notice windows' and the help elf's skins.
         WriteBulletinArt(root) &&
         // The dating centre's help texts and the web help menu.
         WriteHelpPages(root) &&
         // The arena list's and the fight banner's skins and buttons.
         WriteArenaArt(root) &&
         // The item feature windows' pictures, last: their stand-ins fill only free numbers.
         WriteFeatureArt(root) &&
         // The interface, figure and skill sounds and the maps' music.
         WriteSoundKit(root);
}

}  // namespace

bool AssembleSampleInstallation(const std::filesystem::path& root, const std::filesystem::path& client,
                                int serverPort, KitNumbers* numbers) {
  // The writers below extend the same packages in turn; they are written once, at the end.
  CPackageBatch packages;
  if (!AssembleKit(root, client, serverPort) || !packages.Commit()) return false;
  if (numbers != nullptr) {
    numbers->clashes = packages.Clashes();
    if (const CSglWriter* interfacePackage = packages.Find(root / "data" / "interface.sgl"))
      numbers->interfacePackage = *interfacePackage;
  }
  return true;
}

}  // namespace datakit
